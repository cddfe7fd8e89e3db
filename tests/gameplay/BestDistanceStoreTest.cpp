// The best distances of a perfect attempt from a fresh profile under the real HUD:
// while the javelin and the athlete fly, the display counts up every frame; the
// store takes each best once, as it lands, and what it keeps is what was shown.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/files/KeyValueStore.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/AutoplayBot.h"
#include "game/hud/GameplayTimer.h"
#include "game/hud/HudLayer.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

constexpr float kDt = 1.0f / 60;

class BestDistanceStoreTest : public gameplay_testing::GameplayLayerFixture {};

TEST_F(BestDistanceStoreTest, EachBestDistanceIsStoredOnceAsItLands) {
    SpaceDirector::getInstance()->preload_spine_json_data("spine/confeti/confeti");
    ASSERT_NE(build(), nullptr);
    HudLayer* realHud = HudLayer::create();
    ASSERT_NE(realHud, nullptr);
    scene->addChild(realHud, 1);
    layer->hud_delegate = realHud;
    layer->start();
    AutoplayBot bot(layer, {0, 0}, 1);

    struct Kept {
        int changes = 0;
        float stored = 0;   // none yet
        std::string shown;  // the distance on the panel as the stored best changed
    };
    std::map<TRACK_BY_SPORT_DISCIPLINE, Kept> bests{{DISCIPLINE_JAVELIN, {}}, {DISCIPLINE_LONG_JUMP, {}}};
    int distanceFrames = 0;
    std::string lastShown;
    for (int frame = 0; frame < 60 * 150 && !layer->is_finished; ++frame) {
        bot.beforeFrame(kDt);
        stepFrames(1, kDt);
        const std::string shown = realHud->getGameplayTimer()->getDistanceLabel()->getString();
        distanceFrames += shown != lastShown;
        lastShown = shown;
        for (auto& [discipline, kept] : bests) {
            const float stored = Progress::getInstance().bestDistance(discipline);
            if (stored == kept.stored) continue;
            ++kept.changes;
            kept.stored = stored;
            kept.shown = shown;
        }
        if (bests[DISCIPLINE_LONG_JUMP].changes > 0) break;
    }
    ASSERT_FALSE(layer->is_finished);
    EXPECT_GT(distanceFrames, 60) << "the panel counted the flights up frame by frame";
    for (const auto& [key, kept] : bests) {
        EXPECT_EQ(kept.changes, 1) << key;
        char text[32];
        std::snprintf(text, sizeof text, "%.2fm", static_cast<double>(kept.stored));
        EXPECT_EQ(kept.shown, text) << key;
        EXPECT_GT(kept.stored, 0) << key;
    }
}

}  // namespace
