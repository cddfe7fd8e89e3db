/*
 * Builds the track of a discipline, part by part from left to right. get_track prepares a manager
 * with the plan and walks the layout rows; each row becomes one or more get_trackpart calls, which
 * create a part, place its fixed elements and then add what is planned or drawn. Plan entries are
 * taken while the parts are laid, so the row order decides which part gets which entry. The
 * manager lives only until get_track returns.
 */
#include "game/track/TrackList.h"

#include <cmath>
#include <memory>

#include "game/core/Game.h"
#include "game/track/BonusTrackManager.h"
#include "game/track/TrackConfig.h"
#include "game/track/TrackLayouts.h"
#include "game/track/TrackPartBuildUp.h"
#include "game/track/TrackSprites.h"
#include "game/tuning/Tuning.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
// Ten metres of javelin throw, in track heights.
constexpr float kTenMetresOfH = 5.04f;
// Must match the rows of BonusTrackManager's plan and the 13 that divides the layout's width.
// Extra parts would come out as empty areas; fewer would leave records unused.
constexpr int kGoldRushCoinParts = 13;

// A discipline never finished plans from the easiest band, whatever the run's score.
int planningScore(TRACK_BY_SPORT_DISCIPLINE discipline, int score) {
    // Disciplines outside these four have no best result to ask for and keep the given score.
    switch (discipline) {
        case DISCIPLINE_RUNNING: return Game::getRunBestTime() == 0 ? 0 : score;
        case DISCIPLINE_HURDLES: return Game::getHurdlesBestTime() == 0 ? 0 : score;
        case DISCIPLINE_JAVELIN: return Game::getJavelinThrowBestDistance() == 0.0f ? 0 : score;
        case DISCIPLINE_LONG_JUMP: return Game::getLongJumpBestDistance() == 0.0f ? 0 : score;
        default: return score;
    }
}

void place(TrackPart* part, const Placement& placement) {
    const Size partSize = part->getContentSize();
    // A size in track heights is scaled by the part's height: {0.5, 1} on a part 100 high gives 50
    // by 100. A zero size stays zero, which keeps the kind's own size.
    const Size size = placement.partSized ? partSize : placement.ofTrackHeight * partSize.height;
    part->add_element(placement.kind, placement.pos, size, placement.level, placement.tilt);
}

// Where a plan has run out, the part is an empty area.
void placePlain(TrackPart* part) {
    part->add_element(ELEMENT_PLAIN, kCentre, part->getContentSize(), PART_LEVEL_NONE, true);
}

// A generic part's element, or the empty area once the plan is exhausted.
void placePlanned(TrackPart* part, trackpart_element kind, track_part_level level) {
    if (level == PART_LEVEL_NONE) return placePlain(part);
    // Speed-up and hurdle marks sit where the tuning puts them (the middle of the part);
    // the take-off mark places itself (at the part's right end).
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    const float x = kind == ELEMENT_HURDLE  ? tuning.hurdleMarkPlace
                    : kind == ELEMENT_BOOST ? tuning.speedUpMarkPlace
                                            : kCentre.x;
    part->add_element(kind, {x, kCentre.y}, Size::ZERO, level, true);
}

// Callers give either `pos`, a fraction of the part, or `point`, a place in the part's own units,
// and leave the other at zero.
void placeCoin(TrackPart* part, Vec2 pos, Vec2 point = Vec2::ZERO) {
    const float h = part->getContentSize().height;
    part->add_element(ELEMENT_COIN, pos, {0.35f * h, h}, PART_LEVEL_NONE, false, point);
}

// The count is drawn again before each coin, so it follows the chain of draws.
void placeStartCoins(TrackPart* part, int coinScore) {
    // Returning here also skips the random draw, which can_add_coin makes even for a negative
    // score.
    if (coinScore < 0) return;
    constexpr float kCoinX[] = {0.2f, 0.35f, 0.5f};
    // Coin i is laid only if its own draw gives more than i. At score 0 the first coin is certain,
    // the second needs p >= 80, and a third cannot come because that band gives 2 at most. The
    // draw runs before the i < 3 test, so swapping the two can change how many numbers are taken
    // from the shared random engine.
    for (int i = 0; i < TrackConfig::can_add_coin(coinScore) && i < 3; ++i) placeCoin(part, {kCoinX[i], 0.5f});
}

// A line and a numbered sign every ten metres of throw.
void placeDistanceMarks(TrackPart* part, int firstLabel) {
    const Size size = part->getContentSize();
    const float step = kTenMetresOfH * size.height;
    // A part without height would make the division below divide by zero.
    if (step <= 0) return;
    // Only whole steps count: the first field, 15.125 heights wide, gives 15.125 / 5.04 = 3.001,
    // so 3 marks. A width just under a multiple of the step would lose its last mark.
    const int marks = static_cast<int>(std::floor(size.width / step));
    for (int k = 1; k <= marks; ++k) {
        const float x = static_cast<float>(k) * step;
        part->add_element(ELEMENT_LINE, Vec2::ZERO, Size::ZERO, PART_LEVEL_NONE, true, {x, 0.5f * size.height});
        engine::Sprite* sign =
            createNumberedSign("track_parts/javelin_throw_marks.png", 0.2f * size.height, firstLabel + 10 * (k - 1));
        sign->setPosition(x, 1.05f * size.height);
        part->addChild(sign, 9999);
    }
}

// A gold rush hurdle, then its row of coins d track heights further on.
void placeGoldRushCoins(TrackPart* part, BonusTrackManager* plan) {
    const bonus_part_struct record = plan->get_bonus_coins_object();
    if (record.level == PART_LEVEL_NONE) return placePlain(part);
    const Size size = part->getContentSize();
    part->add_element(ELEMENT_BONUS_HURDLE, {0.1f, 0.5f}, Size::ZERO, record.level, true);
    for (int i = 0; i < record.coinCount; ++i) {
        // The hurdle's place, the gap, then half a track height per coin. On a part 1000 wide and
        // 100 high with factor 3, the coins stand at 400, 450, 500 and so on.
        const float x =
            0.1f * size.width + record.distanceFactor * size.height + 0.5f * size.height * static_cast<float>(i);
        placeCoin(part, Vec2::ZERO, {x, 0.5f * size.height});
    }
}

TrackPart* createBuildUp(Size size, track_part_level level) {
    TrackPart* part = TrackPartBuildUp::createWithSize(size, level);
    part->setSkewX(kTrackTiltDegrees);
    return part;
}

void placeFromPlan(TrackPart* part, int id, TrackManager* manager) {
    switch (id) {
        case PART_RUN_ELEMENT: {
            const part_struct entry = manager->get_random_RUN_element();
            return placePlanned(part, ELEMENT_BOOST, entry.level);
        }
        case PART_HURDLES_ELEMENT: {
            // The hurdles plan decides the kind as well as the level, so the entry's element is
            // passed on here; the other cases fix the kind themselves.
            const part_struct entry = manager->get_random_HURDLES_element();
            return placePlanned(part, entry.element, entry.level);
        }
        case PART_JAVELIN_ELEMENT: {
            const part_struct entry = manager->get_random_JAVELIN_speedup();
            return placePlanned(part, ELEMENT_BOOST, entry.level);
        }
        case PART_LONG_JUMP_ELEMENT: {
            const part_struct entry = manager->get_random_LONG_JUMP_speedup();
            return placePlanned(part, ELEMENT_BOOST, entry.level);
        }
        case PART_TAKEOFF: {
            // The take-off mark places itself at the part's right end.
            const part_struct entry = manager->get_random_LONG_JUMP_speedup_after_buildup();
            return placePlanned(part, ELEMENT_TAKEOFF_BOOST, entry.level);
        }
        case PART_BONUS_COINS:
            // With any other manager the part simply stays without coins.
            if (auto* plan = dynamic_cast<BonusTrackManager*>(manager)) placeGoldRushCoins(part, plan);
            return;
        default: return;
    }
}

// Lays all parts of one layout row. `width` is the total to share out for generic parts, but the
// width of a single part for the gold rush coins.
void layRow(Track* track, const LayoutRow& row, TrackManager* manager, Size size, int index, int coinScore) {
    const float width = row.width.of(size);
    TrackManager* plan = row.takesPlan ? manager : nullptr;
    switch (row.repeat) {
        case LayoutRow::Repeat::Once:
            track->add_track_part(TrackList::get_trackpart(row.id, plan, {width, size.height}, index,
                                                           row.withoutStartCoins ? -1 : coinScore));
            return;
        case LayoutRow::Repeat::EachGenericPart: {
            // The count comes from the manager even when the row takes no plan. More parts make
            // the marks denser, not the track longer: 8.5 W over 10 parts is 0.85 W each. With n =
            // 0 the loop never reaches the division.
            const int n = manager->getElementPartCount();
            for (int i = 0; i < n; ++i) {
                TrackPart* part = TrackList::get_trackpart(row.id, plan, {width / static_cast<float>(n), size.height},
                                                           index, coinScore);
                if (row.marksLastGeneric && i == n - 1) part->setIsLastElementPart(true);
                track->add_track_part(part);
            }
            return;
        }
        case LayoutRow::Repeat::GoldRushCoinParts:
            for (int i = 0; i < kGoldRushCoinParts; ++i) {
                // The last part holds the longest row, 10 coins after a gap of 8 heights before
                // tuning.
                const float partWidth = i == kGoldRushCoinParts - 1 ? 1.5f * width : width;
                track->add_track_part(
                    TrackList::get_trackpart(row.id, plan, {partWidth, size.height}, index, coinScore));
            }
            return;
    }
}

}  // namespace

Track* TrackList::get_track(TRACK_BY_SPORT_DISCIPLINE discipline, int score, Size size, int index) {
    const bool goldRush = discipline == DISCIPLINE_GOLD_RUSH;
    std::unique_ptr<TrackManager> manager =
        goldRush ? std::make_unique<BonusTrackManager>() : std::make_unique<TrackManager>();
    const int planScore = planningScore(discipline, score);
    manager->configureWithScore(discipline, planScore);
    // The one-argument overload queues the coin records that the call above knows nothing of. The
    // cast holds because the same flag chose the manager's type.
    if (goldRush) static_cast<BonusTrackManager*>(manager.get())->configureWithScore(planScore);

    Track* track = Track::create();
    // Anchored at its left end, so the track grows only to the right as add_track_part widens it
    // from zero.
    track->setAnchorPoint({0, 0.5f});
    track->setContentSize({0, size.height});
    track->setDiscipline(discipline);
    track->setIndex(index);
    // Index -1 turns start coins off for the whole track. Otherwise the planning score is used, so
    // a discipline never finished also draws its coins from the lowest band.
    const int coinScore = index == -1 ? -1 : planScore;
    if (const std::vector<LayoutRow>* layout = layoutOf(discipline)) {
        for (const LayoutRow& row : *layout) layRow(track, row, manager.get(), size, index, coinScore);
    }
    return track;
}

// `manager` may be null: planned contents are then left out. `index` matters only to the further
// javelin field and `coinScore` only to the start part.
TrackPart* TrackList::get_trackpart(int id, TrackManager* manager, Size size, int index, int coinScore) {
    TrackPart* part = nullptr;
    if (id == PART_BUILD_UP) {
        // An exhausted plan (or none) gives a build-up of no size at level -1.
        const part_struct entry = manager ? manager->get_random_buildup() : part_struct{};
        // The entry's size is a fraction of the slot: {0.5, 1} in a slot of 1000 by 100 gives 500
        // by 100.
        part = createBuildUp({size.width * entry.size.width, size.height * entry.size.height}, entry.level);
    } else if (id == PART_TUTORIAL_BUILD_UP) {
        part = createBuildUp({1.75f * size.width, size.height}, PART_LEVEL_EASY);
    } else {
        part = TrackPart::createWithSize(size);
    }
    part->setTrackpart_id(static_cast<trackpart_ids>(id));

    if (const std::vector<Placement>* placements = placementsOf(id)) {
        for (const Placement& placement : *placements) place(part, placement);
    }
    switch (id) {
        case PART_START: placeStartCoins(part, coinScore); break;
        case PART_JAVELIN_FIELD:
            part->add_element(ELEMENT_JAVELIN_FIELD, {0.504f, 0.5f}, size, PART_LEVEL_NONE, true);
            placeDistanceMarks(part, 10);
            break;
        case PART_JAVELIN_FIELD_MORE:
            part->add_element(ELEMENT_JAVELIN_FIELD_MORE, kCentre, size, PART_LEVEL_NONE, true);
            // Carries on from the first field, whose signs end at 30: index 1 starts at 10 * (1 +
            // 3) = 40, index 2 at 50.
            placeDistanceMarks(part, 10 * (index + 3));
            break;
        default:
            // A build-up with a manager comes through here too, but placeFromPlan has no case for
            // it, so no second entry is taken.
            if (manager) placeFromPlan(part, id, manager);
            break;
    }
    return part;
}
