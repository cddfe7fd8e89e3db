#include "game/track/TrackLayouts.h"

#include <map>

namespace {

using Repeat = LayoutRow::Repeat;

constexpr LayoutWidth W(float k) { return {k, 0}; }
constexpr LayoutWidth H(float k) { return {0, k}; }

LayoutRow part(trackpart_ids id, LayoutWidth width) { return {id, width}; }
LayoutRow partWithPlan(trackpart_ids id, LayoutWidth width) {
    LayoutRow row{id, width};
    row.takesPlan = true;
    return row;
}
LayoutRow startWithoutCoins(LayoutWidth width) {
    LayoutRow row{PART_START, width};
    row.withoutStartCoins = true;
    return row;
}
// n × part `id`, each total/n wide; `lastMarked` flags the last one.
LayoutRow genericParts(trackpart_ids id, LayoutWidth total, bool lastMarked) {
    LayoutRow row{id, total, Repeat::EachGenericPart, true};
    row.marksLastGeneric = lastMarked;
    return row;
}
LayoutRow goldRushCoinParts(LayoutWidth each) { return {PART_BONUS_COINS, each, Repeat::GoldRushCoinParts, true}; }

// clang-format off
const std::map<TRACK_BY_SPORT_DISCIPLINE, std::vector<LayoutRow>> kLayouts = {
    // 1 tutorial: 21 (1.5·W), 0 (W), 22 (W), 0 (W), 23 (W), 0 (W), 22 (W), 0 (W), 23 (W), 0 (W),
    //             24 (W), 0 (W), 25 (2·W), 0 (W)
    {DISCIPLINE_TUTORIAL, {
        part(PART_TUTORIAL_START, W(1.5f)),  part(PART_SPACER, W(1)),
        part(PART_TUTORIAL_BOOST, W(1)),     part(PART_SPACER, W(1)),
        part(PART_TUTORIAL_HURDLE, W(1)),    part(PART_SPACER, W(1)),
        part(PART_TUTORIAL_BOOST, W(1)),     part(PART_SPACER, W(1)),
        part(PART_TUTORIAL_HURDLE, W(1)),    part(PART_SPACER, W(1)),
        part(PART_TUTORIAL_BUILD_UP, W(1)),  part(PART_SPACER, W(1)),
        part(PART_TUTORIAL_FINISH, W(2)),    part(PART_SPACER, W(1)),
    }},
    // 2 field stretch: 9 (5.041·H), with index passed on
    {DISCIPLINE_JAVELIN_FIELD, {
        part(PART_JAVELIN_FIELD_MORE, H(5.041f)),
    }},
    // 3 gold rush: 1 (W, coinScore −1), 19 (W), the tuned lead-in 0 (0.75·W), 13 × part 18
    //              (each 24·W/13, the thirteenth 1.5 times that; with the gold rush plan), 0 (3·W),
    //              20 (1.5·W)
    {DISCIPLINE_GOLD_RUSH, {
        startWithoutCoins(W(1)),
        part(PART_BONUS_START, W(1)),
        part(PART_SPACER, {0, 0, [] { return game_tuning::tuning().goldRushLeadIn; }}),
        goldRushCoinParts(W(24.0f / 13)),
        part(PART_SPACER, W(3)),
        part(PART_BONUS_END, W(1.5f)),
    }},
    // 4 running: 1 (W), 3 (W), n × part 100 (each 8.5·W/n), 0 (0.25·W), 2 (2·W), 6 (W)
    {DISCIPLINE_RUNNING, {
        part(PART_START, W(1)),
        part(PART_RUN_START, W(1)),
        genericParts(PART_RUN_ELEMENT, W(8.5f), true),
        part(PART_SPACER, W(0.25f)),
        part(PART_FINISH, W(2)),
        part(PART_END, W(1)),
    }},
    // 5 hurdles: 1 (W), 4 (W), n × part 200 (each 12.25·W/n), 0 (0.25·W), 2 (2·W), 6 (W)
    {DISCIPLINE_HURDLES, {
        part(PART_START, W(1)),
        part(PART_HURDLES_START, W(1)),
        genericParts(PART_HURDLES_ELEMENT, W(12.25f), true),
        part(PART_SPACER, W(0.25f)),
        part(PART_FINISH, W(2)),
        part(PART_END, W(1)),
    }},
    // 6 javelin: 1 (W), 5 (W), 11 (0.5·W), n × part 300 (each 6.5·W/n), 0 (0.5·W), 7 (W, with the
    //            manager), 17 (0.85·W), 8 (15.125·H)
    {DISCIPLINE_JAVELIN, {
        part(PART_START, W(1)),
        part(PART_JAVELIN_START, W(1)),
        part(PART_JAVELIN_PICKUP, W(0.5f)),
        genericParts(PART_JAVELIN_ELEMENT, W(6.5f), false),
        part(PART_SPACER, W(0.5f)),
        partWithPlan(PART_BUILD_UP, W(1)),
        part(PART_THROW, W(0.85f)),
        part(PART_JAVELIN_FIELD, H(15.125f)),
    }},
    // 7 long jump: 1 (0.65·W), 13 (W), n × part 400 (each 0.7·W·7/n), 0 (0.5·W), 7 (W, with the
    //              manager), 16 (W, with the manager), 15 (3.85·W), 6 (W)
    {DISCIPLINE_LONG_JUMP, {
        part(PART_START, W(0.65f)),
        part(PART_LONG_JUMP_START, W(1)),
        genericParts(PART_LONG_JUMP_ELEMENT, W(0.7f * 7), false),
        part(PART_SPACER, W(0.5f)),
        partWithPlan(PART_BUILD_UP, W(1)),
        partWithPlan(PART_TAKEOFF, W(1)),
        part(PART_SAND_PIT, W(3.85f)),
        part(PART_END, W(1)),
    }},
};
// clang-format on

Placement at(trackpart_element kind, float x, float y) { return {kind, {x, y}}; }

// clang-format off
// The finish part (kind 2): lines narrowing toward the finish line, the line, the flag.
const std::vector<Placement> kFinish = {
    at(ELEMENT_LINE, 0.5f, 0.5f),
    at(ELEMENT_LINE, 0.75f, 0.5f),
    at(ELEMENT_LINE, 0.875f, 0.5f),
    at(ELEMENT_LINE, 0.9375f, 0.5f),
    at(ELEMENT_LINE, 0.96875f, 0.5f),
    at(ELEMENT_FINISH_LINE, 1.0f, 0.5f),
    at(ELEMENT_FINISH_FLAG, 1.0f, 0.5f).sized(0.5f, 1),
};

std::vector<Placement> finishThen(std::vector<Placement> more) {
    std::vector<Placement> all = kFinish;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// A start line with the discipline's flag above the track.
std::vector<Placement> startWithFlag(trackpart_element flag) {
    return {at(ELEMENT_LINE, 0, 0.5f), at(flag, 0.125f, 1.66f).noTilt()};
}

const std::map<int, std::vector<Placement>> kPlacements = {
    // 0 spacer: element 23 at (0.5, 0.5), size = the part's size
    {PART_SPACER,            {at(ELEMENT_PLAIN, 0.5f, 0.5f).wholePart()}},
    // 1 start: element 23 at (0.5, 0.5); the start coins follow in code
    {PART_START,             {at(ELEMENT_PLAIN, 0.5f, 0.5f)}},
    // 2 finish: element 0 at x = 0.5, 0.75, 0.875, 0.9375, 0.96875; element 1 at 1.0; element 9 at 1.0, (0.5·H, H)
    {PART_FINISH,            kFinish},
    // 3, 4, 5, 13, 19: element 0 at (0, 0.5); the flag at (0.125, 1.66), no tilt
    {PART_RUN_START,         startWithFlag(ELEMENT_FLAG_RUNNING)},
    {PART_HURDLES_START,     startWithFlag(ELEMENT_FLAG_HURDLES)},
    {PART_JAVELIN_START,     startWithFlag(ELEMENT_FLAG_JAVELIN)},
    {PART_LONG_JUMP_START,   startWithFlag(ELEMENT_FLAG_LONG_JUMP)},
    {PART_BONUS_START,       startWithFlag(ELEMENT_FLAG_BONUS)},
    // 6 end: element 22 at (0.5, 0.5), size = the part's size
    {PART_END,               {at(ELEMENT_TRACK_END, 0.5f, 0.5f).wholePart()}},
    // 11 javelin pick-up: element 17 at (0.5, 0.5), size (0.2·H, H), no tilt
    {PART_JAVELIN_PICKUP,    {at(ELEMENT_JAVELIN_PICKUP, 0.5f, 0.5f).sized(0.2f, 1).noTilt()}},
    // 12 four boosts: element 3 at level 0 at x = 0, 0.15, 0.55, 0.85
    {PART_FOUR_BOOSTS,       {at(ELEMENT_BOOST, 0, 0.5f).atLevel(0),    at(ELEMENT_BOOST, 0.15f, 0.5f).atLevel(0),
                              at(ELEMENT_BOOST, 0.55f, 0.5f).atLevel(0), at(ELEMENT_BOOST, 0.85f, 0.5f).atLevel(0)}},
    // 15 sand pit: element 19 at (0.5, 0.5), size = the part's size
    {PART_SAND_PIT,          {at(ELEMENT_SAND_PIT, 0.5f, 0.5f).wholePart()}},
    // 17 throw: element 16 at (0.2, 0.5), size (0.5·H, H); element 1 at (1.0, 0.5)
    {PART_THROW,             {at(ELEMENT_THROW_MARK, 0.2f, 0.5f).sized(0.5f, 1), at(ELEMENT_FINISH_LINE, 1.0f, 0.5f)}},
    // 20 gold rush end: element 1 at (0.35, 0.5); element 27 at (0.15, 0.5), size (0.3·H, H)
    {PART_BONUS_END,         {at(ELEMENT_FINISH_LINE, 0.35f, 0.5f), at(ELEMENT_BONUS_END, 0.15f, 0.5f).sized(0.3f, 1)}},
    // 21 tutorial start: element 1 at (0.8, 0.5)
    {PART_TUTORIAL_START,    {at(ELEMENT_FINISH_LINE, 0.8f, 0.5f)}},
    // 22 tutorial boost: element 3 at level 0 at (0.5, 0.5)
    {PART_TUTORIAL_BOOST,    {at(ELEMENT_BOOST, 0.5f, 0.5f).atLevel(0)}},
    // 23 tutorial hurdle: element 6 at level 0 at (0.5, 0.5)
    {PART_TUTORIAL_HURDLE,   {at(ELEMENT_HURDLE, 0.5f, 0.5f).atLevel(0)}},
    // 25 tutorial finish: as 2, then element 30 at (0.85, 0.5), size (0.3·H, H)
    {PART_TUTORIAL_FINISH,   finishThen({at(ELEMENT_TUTORIAL_END, 0.85f, 0.5f).sized(0.3f, 1)})},
};
// clang-format on

}  // namespace

const std::vector<LayoutRow>* layoutOf(TRACK_BY_SPORT_DISCIPLINE discipline) {
    const auto found = kLayouts.find(discipline);
    return found == kLayouts.end() ? nullptr : &found->second;
}

const std::vector<Placement>* placementsOf(int id) {
    const auto found = kPlacements.find(id);
    return found == kPlacements.end() ? nullptr : &found->second;
}
