// A tuning changes what the game does: the laid track takes its marks and strips from
// it, and the same bot plays the tuned track differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/core/Progress.h"
#include "game/gameplay/AutoplayBot.h"
#include "game/track/Track.h"
#include "game/tuning/Tuning.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

using game_tuning::Tuning;
using gameplay_testing::GameplayLayerFixture;

// Checks that the values of a tuning reach the track that is laid and change how an attempt goes.
// Each case sets a tuning and then builds a new layer, in that order, because the track is laid
// from the tuning in force at the time. The layout tests measure marks, strips, spacers and coins
// and turn the distances back into the tuning's own units. The last test lets the bot play whole
// attempts and compares its perfect taps under two tunings.
class TuningPlayTest : public GameplayLayerFixture {
protected:
    // The strip of `kind` nearest to the mark.
    TrackPartElement* stripOf(const TrackPartElement* mark, trackpart_element kind) const {
        // Compares distances in world space; at equal distance the strip found first stays. With
        // no strip of the kind the result is null.
        TrackPartElement* nearest = nullptr;
        for (TrackPartElement* strip : elementsOf(kind)) {
            if (!nearest || std::abs(worldX(strip) - worldX(mark)) < std::abs(worldX(nearest) - worldX(mark))) {
                nearest = strip;
            }
        }
        return nearest;
    }
    float trackHeight() const { return layer->tracks.front()->getBoundingBox().size.height; }
};

TEST_F(TuningPlayTest, TheLaidMarksAndStripsTakeTheirWidthsAndPlacesFromTheTuning) {
    struct Case {
        const char* what;
        Tuning tuning;
    };
    Tuning hurdleMiddle;
    hurdleMiddle.hurdleStripPlace = 0.5f;
    hurdleMiddle.hurdleStripWidth = 0.4f;
    Tuning wideMarks;
    wideMarks.speedUpMarkWidth = 1.5f;
    wideMarks.hurdleMarkWidth = 1.5f;
    // Place 0 puts the strip at the near end of its mark, the lowest end of the range.
    wideMarks.speedUpStripPlace = 0;
    Tuning early;
    early.speedUpMarkPlace = 0.3f;
    early.hurdleMarkPlace = 0.3f;
    const Tuning shipped;
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1000);  // hurdles first
    // Zero means not yet measured. The first case fills it in, so the shipped tuning must stay
    // first in the list: the mark widths of the other cases are judged against it.
    float shippedMarkWidth = 0;
    for (const Case& c : {Case{"shipped", shipped}, Case{"hurdle strip in the middle", hurdleMiddle},
                          Case{"wide marks", wideMarks}, Case{"marks early on their parts", early}}) {
        SCOPED_TRACE(c.what);
        game_tuning::setTuning(c.tuning);
        if (layer) layer->removeFromParent();
        ASSERT_NE(build(), nullptr);
        layOnly(DISCIPLINE_HURDLES, 0);
        const float h = trackHeight();
        const auto hurdles = elementsOf(ELEMENT_HURDLE);
        const auto boosts = elementsOf(ELEMENT_BOOST);
        // A hurdles track carries both kinds of mark, so one layout serves both loops below.
        ASSERT_FALSE(hurdles.empty());
        ASSERT_FALSE(boosts.empty());
        for (TrackPartElement* mark : hurdles) {
            const TrackPartElement* strip = stripOf(mark, ELEMENT_HURDLE_PERFECT);
            ASSERT_NE(strip, nullptr);
            const float stripWidth = rightEdge(strip) - leftEdge(strip);
            // Strip widths are given in track heights: 0.4 on a track 500 high makes 200.
            EXPECT_NEAR(stripWidth, c.tuning.hurdleStripWidth * h, 0.5f);
            // Along the mark from its near end (0) to its far end (1), kept whole on it.
            const float place =
                (worldX(strip) - leftEdge(mark) - stripWidth / 2) / (rightEdge(mark) - leftEdge(mark) - stripWidth);
            // A mark from 100 to 400 with a strip 100 wide centred at 250 gives (250 - 100 - 50) /
            // (300 - 100) = 0.5. Half the strip is taken off so that 0 and 1 stand for a strip
            // flush with either end.
            EXPECT_NEAR(place, c.tuning.hurdleStripPlace, 0.02f);
            const TrackPart* part = static_cast<const TrackPart*>(mark->getParent());
            // The mark's own place is measured to its middle, as a share of the part's width.
            EXPECT_NEAR(mark->getPositionX() / part->getContentSize().width, c.tuning.hurdleMarkPlace, 0.001f);
        }
        for (TrackPartElement* mark : boosts) {
            const TrackPartElement* strip = stripOf(mark, ELEMENT_BOOST_PERFECT);
            const float stripWidth = rightEdge(strip) - leftEdge(strip);
            const float place =
                (worldX(strip) - leftEdge(mark) - stripWidth / 2) / (rightEdge(mark) - leftEdge(mark) - stripWidth);
            // For the place 0 a strip 60 wide on the same mark is centred at 130, and (130 - 100 -
            // 30) / 240 = 0.
            EXPECT_NEAR(place, c.tuning.speedUpStripPlace, 0.02f);
        }
        const float markWidth = rightEdge(boosts.front()) - leftEdge(boosts.front());
        if (shippedMarkWidth == 0) shippedMarkWidth = markWidth;
        // The mark's width in the tuning is a factor on the shipped one: the shipped case gives 1
        // and the wide marks 1.5.
        EXPECT_NEAR(markWidth / shippedMarkWidth, c.tuning.speedUpMarkWidth, 0.02f);
    }
}

TEST_F(TuningPlayTest, TheTakeOffMarkEndsWhereTheTuningPutsItOnItsPart) {
    for (const float place : {1.0f, 0.7f}) {
        Tuning tuning;
        tuning.takeoffMarkPlace = place;
        tuning.takeoffStripPlace = 0.5f;
        game_tuning::setTuning(tuning);
        if (layer) layer->removeFromParent();
        ASSERT_NE(build(), nullptr);
        layOnly(DISCIPLINE_LONG_JUMP, 0);
        const auto marks = elementsOf(ELEMENT_TAKEOFF_BOOST);
        ASSERT_EQ(marks.size(), 1u);
        const TrackPart* part = static_cast<const TrackPart*>(marks[0]->getParent());
        // The content size is unscaled, so the scale is multiplied in. A mark centred at 850, 200
        // wide and scaled by 1.5 ends at 1000, which is place 1 on a part 1000 wide. Unlike the
        // hurdle mark, this one is placed by its far end.
        const float farEnd = marks[0]->getPositionX() + 0.5f * marks[0]->getContentSize().width * marks[0]->getScaleX();
        EXPECT_NEAR(farEnd / part->getContentSize().width, place, 0.001f);
        const TrackPartElement* strip = stripOf(marks[0], ELEMENT_TAKEOFF_BOOST_PERFECT);
        ASSERT_NE(strip, nullptr);
        EXPECT_NEAR(worldX(strip), worldX(marks[0]), 0.5f) << "the strip in the middle of its mark";
    }
}

TEST_F(TuningPlayTest, TheGoldRushLaysTheTunedLeadInAndCoins) {
    for (const float leadIn : {game_tuning::Tuning{}.goldRushLeadIn, 2.0f}) {
        Tuning tuning;
        tuning.goldRushLeadIn = leadIn;
        // Doubles the coins along with the longer lead-in, so one pass covers both values. The
        // exact comparison holds because 2.0 is stored without rounding.
        tuning.goldRushCoinsFactor = leadIn == 2.0f ? 2.0f : 1.0f;
        game_tuning::setTuning(tuning);
        if (layer) layer->removeFromParent();
        ASSERT_NE(build(), nullptr);
        layOnly(DISCIPLINE_GOLD_RUSH, 0);
        const Track* track = layer->tracks.front();
        // The start, the start flag, then the lead-in.
        EXPECT_EQ(track->get_trackpart(2)->getTrackpart_id(), PART_SPACER);
        // Dividing the start speed in units by its tuned value gives the width that the lead-in is
        // a multiple of: 600 / 0.6 = 1000, so a lead-in of 2 is 2000 long.
        EXPECT_FLOAT_EQ(track->get_trackpart(2)->getContentSize().width,
                        leadIn * layer->get_speed_start() / tuning.startSpeed);  // W
        // The plan's 50 coins behind the thirteen hurdles, times the factor.
        EXPECT_EQ(elementsOf(ELEMENT_COIN).size(), static_cast<std::size_t>(50 * tuning.goldRushCoinsFactor));
    }
}

TEST_F(TuningPlayTest, AWiderStripGivesTheSameBotMorePerfectTaps) {
    // The ±40 ms bot aiming safe taps the strip only where its whole scatter fits on it.
    Tuning wide;
    wide.speedUpStripWidth = 0.6f;
    wide.hurdleStripWidth = 0.6f;
    int perfects[2] = {0, 0};
    for (int variant = 0; variant < 2; ++variant) {
        game_tuning::setTuning(variant == 0 ? Tuning{} : wide);
        // Both tunings get the same six seeds, so the bot's scatter starts alike and the
        // difference comes from the strips.
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            if (layer) layer->removeFromParent();
            ASSERT_NE(build(), nullptr);  // a fresh install: the running track comes first
            // Emptied for each attempt, so the count added below covers this attempt alone.
            hud.calls.clear();
            layer->start();
            AutoplayBot bot(layer, {0.040f, 0.1f}, seed);
            // The limit of 2400 frames is 40 seconds of play, for an attempt in which the bot does
            // not fall.
            for (int frame = 0; frame < 60 * 40 && !layer->is_finished; ++frame) {
                // The bot acts before the frame, so its touch is judged in that same frame.
                bot.beforeFrame(1.0f / 60);
                stepFrames(1, 1.0f / 60);
            }
            perfects[variant] += static_cast<int>(std::count(hud.calls.begin(), hud.calls.end(), "status PERFECT!"));
            stepFrames(1);
        }
    }
    std::printf("PERFECT! taps of the +-40 ms bot in 6 attempts: %d with the shipped strips, %d with 0.6 wide ones\n",
                perfects[0], perfects[1]);
    // At least six more are needed, one per attempt on average: with 10 for the shipped strips, 15
    // fails and 16 passes.
    EXPECT_GT(perfects[1], perfects[0] + 5);
}

}  // namespace
