// The catalogue: every discipline's layout in order, the plan laid into the generic
// parts, the start coins, the distance marks, the gold rush rows and what an
// exhausted plan, a missing plan or an unknown id give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Label.h"
#include "game/core/Progress.h"
#include "game/track/BonusTrackManager.h"
#include "game/track/TrackConfig.h"
#include "game/track/TrackLayouts.h"
#include "game/track/TrackList.h"
#include "game/track/TrackPartBuildUp.h"
#include "tests/track/TrackScene.h"

namespace track_tests {
namespace {

using engine::Size;

// W is 540 and H is 540 * 1.77 * 0.1325, about 126.64. Expected places and sizes below are written
// as multiples of these two, so they follow if the test frame changes.
constexpr float W = kWorldWidth;
constexpr float H = kTrackHeight;
constexpr Size kWorld{W, H};

// One expected entry of a layout: the part's id and its width in points. Heights are left out
// because each laid part must be exactly H high.
struct LaidPart {
    int id;
    float width;
};

std::vector<LaidPart> times(int n, int id, float width) {
    return std::vector<LaidPart>(static_cast<std::size_t>(n), {id, width});
}

// Flattens the pieces in the order given, so a layout can mix single parts with runs made by
// times(). The result is compared with the track index by index.
std::vector<LaidPart> join(std::initializer_list<std::vector<LaidPart>> pieces) {
    std::vector<LaidPart> all;
    for (const auto& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// The numbers on a part's distance signs, left to right.
std::vector<int> signNumbers(const TrackPart* part) {
    // A sign is recognised by its shape alone: a direct child at z 9999 whose single child is a
    // Label. The numbers come out in child order without sorting, and std::stoi throws on a label
    // that does not start with a number, which fails the test.
    std::vector<int> numbers;
    for (const engine::Node* child : part->getChildren()) {
        if (child->getLocalZOrder() != 9999 || child->getChildrenCount() != 1) continue;
        if (const auto* label = dynamic_cast<const engine::Label*>(child->getChildren()[0])) {
            numbers.push_back(std::stoi(label->getString()));
        }
    }
    return numbers;
}

int countOf(const TrackPart* part, trackpart_element kind) {
    int n = 0;
    // The comparison yields 0 or 1, so the sum is the number of matching elements.
    for (const auto& element : part->getElements()) n += element->getKind() == kind;
    return n;
}

class TrackCatalogue : public TrackScene {
protected:
    // Builds a track through the catalogue and puts it on the scene. The default index of -1
    // leaves out the start coins, which keeps the start part the same from run to run. A test that
    // wants coins has to pass an index of 0.
    Track* lay(TRACK_BY_SPORT_DISCIPLINE discipline, int score = 0, int index = -1) {
        Track* track = TrackList::get_track(discipline, score, kWorld, index);
        scene->addChild(track);
        return track;
    }
};

TEST_F(TrackCatalogue, EachDisciplineLaysItsPartsInOrder) {
    // Twelve gold rush rows share this width, 24 * 540 / 13 or about 996.9 points. The thirteenth
    // is one and a half times as wide, about 1495.4.
    const float coinsPart = 24 * W / 13;
    // The ids from 100 up are the generic parts, which split a fixed stretch evenly. Running
    // spreads 8.5 W over eight parts of 573.75 points, and hurdles 12.25 W over ten parts of
    // 661.5. Changing the number of parts therefore changes each width but not the length of the
    // stretch.
    const std::vector<std::pair<TRACK_BY_SPORT_DISCIPLINE, std::vector<LaidPart>>> layouts = {
        {DISCIPLINE_TUTORIAL,
         {{21, 1.5f * W},
          {0, W},
          {22, W},
          {0, W},
          {23, W},
          {0, W},
          {22, W},
          {0, W},
          {23, W},
          {0, W},
          {24, 1.75f * W},
          {0, W},
          {25, 2 * W},
          {0, W}}},
        {DISCIPLINE_JAVELIN_FIELD, {{9, 5.041f * H}}},
        {DISCIPLINE_GOLD_RUSH, join({{{1, W}, {19, W}, {0, kGoldRushLeadIn * W}},
                                     times(12, 18, coinsPart),
                                     {{18, 1.5f * coinsPart}, {0, 3 * W}, {20, 1.5f * W}}})},
        {DISCIPLINE_RUNNING,
         join({{{1, W}, {3, W}}, times(8, 100, 8.5f * W / 8), {{0, 0.25f * W}, {2, 2 * W}, {6, W}}})},
        {DISCIPLINE_HURDLES,
         join({{{1, W}, {4, W}}, times(10, 200, 12.25f * W / 10), {{0, 0.25f * W}, {2, 2 * W}, {6, W}}})},
        {DISCIPLINE_JAVELIN, join({{{1, W}, {5, W}, {11, 0.5f * W}},
                                   times(7, 300, 6.5f * W / 7),
                                   {{0, 0.5f * W}, {7, 1.75f * W}, {17, 0.85f * W}, {8, 15.125f * H}}})},
        {DISCIPLINE_LONG_JUMP, join({{{1, 0.65f * W}, {13, W}},
                                     times(7, 400, 0.7f * W),
                                     {{0, 0.5f * W}, {7, 1.75f * W}, {16, W}, {15, 3.85f * W}, {6, W}}})},
    };
    for (const auto& [discipline, expected] : layouts) {
        SCOPED_TRACE("discipline " + std::to_string(discipline));
        Track* track = lay(discipline, 0, 0);
        EXPECT_EQ(track->getDiscipline(), discipline);
        EXPECT_EQ(track->getIndex(), 0);
        EXPECT_EQ(track->getAnchorPoint(), engine::Vec2(0, 0.5f));
        // This has to stop the test on a mismatch, because the loop below indexes the track's
        // parts by the expected count.
        ASSERT_EQ(track->getParts().size(), expected.size());
        float right = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TrackPart* part = track->getParts()[i].get();
            EXPECT_EQ(part->getTrackpart_id(), expected[i].id) << "part " << i;
            EXPECT_NEAR(part->getContentSize().width, expected[i].width, 1e-2) << "part " << i;
            EXPECT_FLOAT_EQ(part->getContentSize().height, H);
            // A part's position is its centre, so its right edge lies half a width further on.
            // After the loop this holds the edge of the last part, which must be the width the
            // track reports for itself.
            right = part->getPositionX() + 0.5f * part->getContentSize().width;
        }
        EXPECT_NEAR(track->getContentSize().width, right, 1e-3);
        EXPECT_FLOAT_EQ(track->getContentSize().height, H);
    }
    // A discipline without a layout still gives a track object, only with no parts in it, so
    // callers can use the result without a null check.
    EXPECT_TRUE(lay(DISCIPLINE_OVERALL)->getParts().empty());
    EXPECT_TRUE(lay(static_cast<TRACK_BY_SPORT_DISCIPLINE>(8))->getParts().empty());
}

TEST_F(TrackCatalogue, OnlyTheLastGenericPartOfTimedRacesShowsTheTimer) {
    // The value is an index into the track's parts. Running has two parts before its eight generic
    // ones, so the last of these is 2 + 8 - 1 = 9; hurdles has ten, which gives 11. No index
    // equals -1, so the javelin and long jump tracks must have no flagged part at all.
    const std::vector<std::pair<TRACK_BY_SPORT_DISCIPLINE, int>> lastGeneric = {
        {DISCIPLINE_RUNNING, 9}, {DISCIPLINE_HURDLES, 11}, {DISCIPLINE_JAVELIN, -1}, {DISCIPLINE_LONG_JUMP, -1}};
    for (const auto& [discipline, flagged] : lastGeneric) {
        Track* track = lay(discipline);
        for (std::size_t i = 0; i < track->getParts().size(); ++i) {
            EXPECT_EQ(track->getParts()[i]->getIsLastElementPart(), static_cast<int>(i) == flagged)
                << "discipline " << discipline << ", part " << i;
        }
    }
}

// The elements of the generic parts, part after part: "3:0" is a speed-up mark at level 0.
std::vector<std::string> plannedMarks(const Track* track) {
    std::vector<std::string> marks;
    for (const auto& part : track->getParts()) {
        // Fixed parts such as starts, spacers and finishes have ids below the generic ones and
        // carry nothing from the plan.
        if (part->getTrackpart_id() < PART_RUN_ELEMENT) continue;
        // The planned element is added last, after its helpers: a hurdle part holds its perfect
        // zone, then its bar, then the hurdle. Calling back() needs at least one element, which
        // holds here because get_track supplies a plan; a generic part built without one is empty.
        const TrackPartElement* mark = part->getElements().back().get();
        marks.push_back(std::to_string(mark->getKind()) + ":" + std::to_string(mark->getLevel()));
    }
    return marks;
}

TEST_F(TrackCatalogue, GenericPartsCarryThePlanInTrackOrder) {
    // Never finished: the easiest plan, whatever the score.
    EXPECT_EQ(plannedMarks(lay(DISCIPLINE_RUNNING, 90)), std::vector<std::string>(8, "3:0"));
    // This must come after the check above, since Progress is shared and a stored best time ends
    // the never finished case. The same score of 90 now gives four marks of level 1 and then four
    // of level 2.
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1234);
    EXPECT_EQ(plannedMarks(lay(DISCIPLINE_RUNNING, 90)),
              (std::vector<std::string>{"3:1", "3:1", "3:1", "3:1", "3:2", "3:2", "3:2", "3:2"}));

    Progress::getInstance().setBestTime(DISCIPLINE_HURDLES, 2000);
    Track* hurdles = lay(DISCIPLINE_HURDLES, 45);
    // Speed-ups and hurdles alternate, starting with a speed-up, and the level of each kind never
    // falls along the track. Kind 6 is the hurdle, as the elements of part 3 confirm below.
    EXPECT_EQ(plannedMarks(hurdles),
              (std::vector<std::string>{"3:0", "6:0", "3:1", "6:0", "3:1", "6:1", "3:2", "6:1", "3:2", "6:2"}));
    // Parts 0 and 1 are the start parts, so part 2 carries the first planned mark, a speed-up, and
    // part 3 the second, a hurdle.
    const TrackPart* firstHurdle = hurdles->get_trackpart(3);
    EXPECT_EQ(kindsOf(firstHurdle), (std::vector{ELEMENT_HURDLE_PERFECT, ELEMENT_HURDLE_BAR, ELEMENT_HURDLE}));
    EXPECT_EQ(kindsOf(hurdles->get_trackpart(2)), (std::vector{ELEMENT_BOOST_PERFECT, ELEMENT_BOOST}));

    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 6.5f);
    Track* longJump = lay(DISCIPLINE_LONG_JUMP, 45);
    // The cast gives null both when the track has no such part and when the part is of another
    // class, so the one assertion below covers both.
    auto* buildUp = dynamic_cast<TrackPartBuildUp*>(longJump->get_track_part_by_id(PART_BUILD_UP));
    ASSERT_NE(buildUp, nullptr);
    EXPECT_EQ(buildUp->getLevel(), PART_LEVEL_HARD);
    // That is 2160 points. No long jump part in the layout table above is this wide, because the
    // build-up takes its width from the plan and not from a fixed layout.
    EXPECT_NEAR(buildUp->getContentSize().width, 4 * W, 1e-2);
    EXPECT_FLOAT_EQ(buildUp->getSkewX(), 25);
    const TrackPart* takeOff = longJump->get_track_part_by_id(PART_TAKEOFF);
    ASSERT_NE(takeOff, nullptr);
    EXPECT_EQ(takeOff->getElements().back()->getKind(), ELEMENT_TAKEOFF_BOOST);
    EXPECT_EQ(takeOff->getElements().back()->getLevel(), PART_LEVEL_MEDIUM);
}

TEST_F(TrackCatalogue, StartCoinsFollowTheChainOfDrawsAndAreLeftOutForIndexMinusOne) {
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1000);  // plan from the run's score
    for (int score : {0, 40, 201}) {
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE("score " + std::to_string(score) + ", seed " + std::to_string(seed));
            // Seeding twice with the same value lets the test walk the chain first and then have
            // the catalogue walk the same numbers. Had the draws been 1, 2, 2, for example, the
            // loop would pass 0 < 1 and 1 < 2 and stop at 2 < 2: two coins from three draws.
            engine::Random::seed(seed);
            int expected = 0;
            while (expected < TrackConfig::can_add_coin(score)) ++expected;  // a draw before every coin, and one more
            // Peeks at the number that follows the chain. It serves as a bookmark for how far the
            // sequence has moved.
            const int nextDraw = engine::Random::randomInt(0, 99);
            engine::Random::seed(seed);
            const TrackPart* start = lay(DISCIPLINE_RUNNING, score, 0)->get_trackpart(0);
            ASSERT_EQ(countOf(start, ELEMENT_COIN), expected);
            // If the track had drawn once more or once less, the sequence would stand elsewhere
            // and this draw would normally differ. Nothing between laying the track and this line
            // may use Random.
            EXPECT_EQ(engine::Random::randomInt(0, 99), nextDraw) << "the track drew as many numbers as the chain";
            // Fractions of the world's width: 108, 189 and 270 points. The index advances on coins
            // only, so other elements in the start part do not shift the pairing.
            const float xs[] = {0.2f, 0.35f, 0.5f};
            int i = 0;
            for (const auto& element : start->getElements()) {
                if (element->getKind() != ELEMENT_COIN) continue;
                EXPECT_NEAR(element->getPositionX(), xs[i++] * W, 1e-3);
                EXPECT_EQ(element->getContentSize(), Size(0.35f * H, H));
                EXPECT_FLOAT_EQ(element->getSkewX(), 0);
            }
        }
    }
    // Neither case depends on the draws: index -1 leaves the coins out, and the gold rush start
    // has none even with index 0.
    EXPECT_EQ(countOf(lay(DISCIPLINE_RUNNING, 0, -1)->get_trackpart(0), ELEMENT_COIN), 0);
    EXPECT_EQ(countOf(lay(DISCIPLINE_GOLD_RUSH, 0, 0)->get_trackpart(0), ELEMENT_COIN), 0);
}

TEST_F(TrackCatalogue, JavelinFieldsCarryAMarkEveryTenMetres) {
    const TrackPart* field = lay(DISCIPLINE_JAVELIN)->get_track_part_by_id(PART_JAVELIN_FIELD);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(signNumbers(field), (std::vector{10, 20, 30}));
    std::vector<float> lines;
    for (const auto& element : field->getElements()) {
        if (element->getKind() == ELEMENT_LINE) lines.push_back(element->getPositionX());
    }
    ASSERT_EQ(lines.size(), 3u);
    // Ten metres are 5.04 track heights, about 638.3 points, so the marks stand near 638, 1277 and
    // 1915. The third, at 15.12 H, falls just inside the field's 15.125 H.
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(lines[static_cast<std::size_t>(k - 1)], k * 5.04f * H, 1e-2);
    EXPECT_EQ(field->getElements().front()->getKind(), ELEMENT_JAVELIN_FIELD);

    // The first field ends with the 30 metre mark, so stretch n carries the single mark 10 * (n +
    // 3): index 1 gives 40 and index 5 gives 80.
    for (const auto& [index, mark] : std::vector<std::pair<int, int>>{{1, 40}, {2, 50}, {5, 80}}) {
        const TrackPart* stretch = lay(DISCIPLINE_JAVELIN_FIELD, 0, index)->get_trackpart(0);
        EXPECT_EQ(signNumbers(stretch), std::vector{mark}) << "stretch " << index;
        EXPECT_EQ(stretch->getElements().front()->getKind(), ELEMENT_JAVELIN_FIELD_MORE);
    }
}

TEST_F(TrackCatalogue, GoldRushRowsGrowTowardTheEnd) {
    Track* track = lay(DISCIPLINE_GOLD_RUSH);
    std::vector<int> coins;
    const TrackPart* last = nullptr;
    for (const auto& part : track->getParts()) {
        if (part->getTrackpart_id() != PART_BONUS_COINS) continue;
        coins.push_back(countOf(part.get(), ELEMENT_COIN));
        EXPECT_EQ(countOf(part.get(), ELEMENT_BONUS_HURDLE), 1);
        last = part.get();
    }
    // A row of n coins comes n times, for n from 1 to 4, which fills ten parts. Two rows of five
    // complete the twelve equal parts, and the wider last part has ten, 50 coins in all.
    EXPECT_EQ(coins, (std::vector{1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 10}));
    ASSERT_NE(last, nullptr);
    // The last row starts eight track heights after its hurdle, a coin every half height.
    const float width = last->getContentSize().width;
    // Counts coins only, so the hurdle does not take a place in the row. The first coin stands
    // near 149.5 + 1013.1 = 1162.7 and the tenth near 1732.6. That is past the part's own right
    // edge at 1495.4, so the row runs on over the plain part that follows.
    int i = 0;
    for (const auto& element : last->getElements()) {
        if (element->getKind() == ELEMENT_BONUS_HURDLE) {
            EXPECT_NEAR(element->getPositionX(), 0.1f * width, 1e-3);
            EXPECT_EQ(element->getLevel(), PART_LEVEL_HARD);
        }
        if (element->getKind() != ELEMENT_COIN) continue;
        EXPECT_NEAR(element->getPositionX(), 0.1f * width + 8 * H + 0.5f * H * static_cast<float>(i++), 1e-2);
        EXPECT_FLOAT_EQ(element->getPositionY(), 0.5f * H);
    }
}

TEST_F(TrackCatalogue, ExhaustedOrMissingPlansAndUnknownIdsGiveEmptyParts) {
    // Managers that were never filled stand for a plan with nothing left to hand out. This differs
    // from passing null, which means there is no plan at all.
    TrackManager empty;
    BonusTrackManager emptyBonus;
    const Size size{W, H};
    for (int id : {100, 200, 300, 400, 16}) {
        SCOPED_TRACE("part " + std::to_string(id));
        const TrackPart* exhausted = TrackList::get_trackpart(id, &empty, size, 0, 0);
        EXPECT_EQ(exhausted->getTrackpart_id(), id);
        // An exhausted plan still gives ground to run on, one plain element the size of the part,
        // while a null plan leaves the part without elements. The assertion must stop the test on
        // failure, since the next line reads element 0.
        ASSERT_EQ(kindsOf(exhausted), std::vector{ELEMENT_PLAIN});
        EXPECT_EQ(exhausted->getElements()[0]->getContentSize(), size);
        EXPECT_TRUE(TrackList::get_trackpart(id, nullptr, size, 0, 0)->getElements().empty());
    }
    EXPECT_EQ(kindsOf(TrackList::get_trackpart(PART_BONUS_COINS, &emptyBonus, size, 0, 0)), std::vector{ELEMENT_PLAIN});
    // A coin part needs the bonus plan. Given the ordinary one, it behaves as if the plan were
    // missing and stays empty.
    EXPECT_TRUE(TrackList::get_trackpart(PART_BONUS_COINS, &empty, size, 0, 0)->getElements().empty());

    auto* buildUp = dynamic_cast<TrackPartBuildUp*>(TrackList::get_trackpart(PART_BUILD_UP, &empty, size, 0, 0));
    ASSERT_NE(buildUp, nullptr);
    // With no plan entry to size it, the build-up ignores the size passed in and takes up no room
    // on the track.
    EXPECT_EQ(buildUp->getContentSize(), Size::ZERO);
    EXPECT_EQ(buildUp->getLevel(), PART_LEVEL_NONE);
    EXPECT_FLOAT_EQ(buildUp->getFilledPercent(), 0);

    // Ids without a recipe keep the id and size they were asked for, so a layout naming one would
    // get a gap of the right width and not a crash.
    for (int id : {10, 14, 26, 99, 1000}) {
        const TrackPart* bare = TrackList::get_trackpart(id, &empty, size, 0, 0);
        EXPECT_EQ(bare->getTrackpart_id(), id);
        EXPECT_EQ(bare->getContentSize(), size);
        EXPECT_TRUE(bare->getElements().empty()) << "part " << id;
    }
}

TEST_F(TrackCatalogue, FixedPartsCarryTheirElements) {
    const Size size{W, H};
    // The lists are compared in order, and the checks further down pick elements by index, so
    // reordering how a part adds its elements breaks both. No plan is passed because these parts
    // do not need one, and index -1 keeps random coins out of the start part.
    const std::vector<std::pair<int, std::vector<trackpart_element>>> parts = {
        {PART_SPACER, {ELEMENT_PLAIN}},
        {PART_FINISH,
         {ELEMENT_LINE, ELEMENT_LINE, ELEMENT_LINE, ELEMENT_LINE, ELEMENT_LINE, ELEMENT_FINISH_LINE,
          ELEMENT_FINISH_FLAG}},
        {PART_RUN_START, {ELEMENT_LINE, ELEMENT_FLAG_RUNNING}},
        {PART_HURDLES_START, {ELEMENT_LINE, ELEMENT_FLAG_HURDLES}},
        {PART_JAVELIN_START, {ELEMENT_LINE, ELEMENT_FLAG_JAVELIN}},
        {PART_LONG_JUMP_START, {ELEMENT_LINE, ELEMENT_FLAG_LONG_JUMP}},
        {PART_BONUS_START, {ELEMENT_LINE, ELEMENT_FLAG_BONUS}},
        {PART_END, {ELEMENT_TRACK_END}},
        {PART_JAVELIN_PICKUP, {ELEMENT_JAVELIN_PICKUP}},
        {PART_FOUR_BOOSTS,
         {ELEMENT_BOOST_PERFECT, ELEMENT_BOOST, ELEMENT_BOOST_PERFECT, ELEMENT_BOOST, ELEMENT_BOOST_PERFECT,
          ELEMENT_BOOST, ELEMENT_BOOST_PERFECT, ELEMENT_BOOST}},
        {PART_SAND_PIT, {ELEMENT_SAND_PIT}},
        {PART_THROW, {ELEMENT_THROW_MARK, ELEMENT_THROW_MARK, ELEMENT_FINISH_LINE}},
        {PART_BONUS_END, {ELEMENT_FINISH_LINE, ELEMENT_BONUS_END}},
        {PART_TUTORIAL_START, {ELEMENT_FINISH_LINE}},
        {PART_TUTORIAL_BOOST, {ELEMENT_BOOST_PERFECT, ELEMENT_BOOST}},
        {PART_TUTORIAL_HURDLE, {ELEMENT_HURDLE_PERFECT, ELEMENT_HURDLE_BAR, ELEMENT_HURDLE}},
        {PART_TUTORIAL_FINISH,
         {ELEMENT_LINE, ELEMENT_LINE, ELEMENT_LINE, ELEMENT_LINE, ELEMENT_LINE, ELEMENT_FINISH_LINE,
          ELEMENT_FINISH_FLAG, ELEMENT_TUTORIAL_END}},
    };
    for (const auto& [id, kinds] : parts) {
        EXPECT_EQ(kindsOf(TrackList::get_trackpart(id, nullptr, size, 0, -1)), kinds) << "part " << id;
    }
    // The flags stand above the track, upright; everything else lies in the track's tilt.
    const TrackPart* start = TrackList::get_trackpart(PART_RUN_START, nullptr, size, 0, -1);
    const TrackPartElement* flag = start->getElements()[1].get();
    EXPECT_EQ(flag->getPosition(), engine::Vec2(0.125f * W, 1.66f * H));
    EXPECT_FLOAT_EQ(flag->getSkewX(), 0);
    EXPECT_FLOAT_EQ(start->getElements()[0]->getSkewX(), 25);
    EXPECT_EQ(start->getElements()[0]->getPosition(), engine::Vec2(0, 0.5f * H));
    const TrackPart* finish = TrackList::get_trackpart(PART_FINISH, nullptr, size, 0, -1);
    // Element 6 is the flag, after five lines and the finish line. Element 4 below is the last of
    // those lines, at 0.96875 * 540 = 523.125 points.
    EXPECT_EQ(finish->getElements()[6]->getContentSize(), Size(0.5f * H, H));
    EXPECT_FLOAT_EQ(finish->getElements()[4]->getPositionX(), 0.96875f * W);
    const TrackPart* tutorialBuildUp = TrackList::get_trackpart(PART_TUTORIAL_BUILD_UP, nullptr, size, 0, -1);
    ASSERT_NE(dynamic_cast<const TrackPartBuildUp*>(tutorialBuildUp), nullptr);
    // The tutorial's build-up has a fixed level and works without a plan, unlike the ordinary one,
    // which reports no level when its plan is empty.
    EXPECT_EQ(static_cast<const TrackPartBuildUp*>(tutorialBuildUp)->getLevel(), PART_LEVEL_EASY);
    EXPECT_FLOAT_EQ(tutorialBuildUp->getSkewX(), 25);
}

}  // namespace
}  // namespace track_tests
