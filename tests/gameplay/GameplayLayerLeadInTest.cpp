// The first seconds of an attempt: how long after the start tap, and at what speed,
// the first judged mark reaches the athlete. A gold rush starts as fairly as a
// normal attempt of any first discipline.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/track/Track.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

using gameplay_testing::GameplayLayerFixture;

constexpr float kDt = 1.0f / 60;

struct LeadIn {
    float seconds = -1;
    float startSpeeds = 0;  // the world speed then, in start speeds
};

class GameplayLayerLeadInTest : public GameplayLayerFixture {
protected:
    // From the start tap until the left edge of the first judged mark reaches the athlete.
    LeadIn measure() {
        LeadIn lead;
        if (!build()) return lead;
        const TrackPartElement* first = nullptr;
        for (trackpart_element kind : {ELEMENT_BOOST, ELEMENT_HURDLE, ELEMENT_BONUS_HURDLE, ELEMENT_BUILD_UP_START}) {
            for (const TrackPartElement* mark : elementsOf(kind)) {
                if (!first || leftEdge(mark) < leftEdge(first)) first = mark;
            }
        }
        EXPECT_NE(first, nullptr);
        if (!first) return lead;
        layer->start();
        const int frames = stepUntil([&] { return athleteX() >= leftEdge(first); }, 60 * 20);
        if (frames < 0) return lead;
        lead.seconds = frames * kDt;
        lead.startSpeeds = layer->world_speed / layer->get_speed_start();
        return lead;
    }
};

TEST_F(GameplayLayerLeadInTest, TheGoldRushFirstHurdleComesAsLateAfterTheStartTapAsANormalFirstMark) {
    // A fresh player's attempt opens with running, a later one with hurdles.
    const LeadIn running = measure();
    layer->removeFromParent();
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 900);
    const LeadIn hurdles = measure();
    layer->removeFromParent();
    Game::getInstance()->setIsGoldRush(true);
    const LeadIn goldRush = measure();
    std::printf(
        "first judged mark after the start tap: running %.2f s at %.2f start speeds, hurdles %.2f s at %.2f, "
        "gold rush %.2f s at %.2f\n",
        running.seconds, running.startSpeeds, hurdles.seconds, hurdles.startSpeeds, goldRush.seconds,
        goldRush.startSpeeds);
    ASSERT_GT(running.seconds, 2.0f);
    EXPECT_NEAR(goldRush.seconds, running.seconds, 0.1f);
    EXPECT_NEAR(goldRush.startSpeeds, 2.0f, 0.05f) << "the gold rush keeps its own speed";
}

}  // namespace
