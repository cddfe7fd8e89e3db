/*
 * Keeps a discipline's plan as an ordered list and hands its entries out one at a time, removing
 * each as it goes. Configuring appends the entries; every getter then takes the first one that
 * fits, so the order of the plan calls, not a draw made here, decides the result. When nothing
 * fits, the caller gets a default entry.
 */
#include "game/track/TrackManager.h"

#include <algorithm>

#include "game/track/TrackPlans.h"

namespace {

template <class Match>
std::vector<part_struct>::const_iterator firstWhere(const std::vector<part_struct>& items, Match match) {
    return std::find_if(items.begin(), items.end(), match);
}

bool isBoost(const part_struct& entry) { return entry.element == ELEMENT_BOOST; }
bool isHurdle(const part_struct& entry) { return entry.element == ELEMENT_HURDLE; }

}  // namespace

void TrackManager::add_track_part_level(int count, trackpart_element element, track_part_level level,
                                        trackpart_ids id) {
    // Entries with PART_NONE raise elementPartCount_, which sets how many generic parts are laid;
    // a negative count would lower the sums.
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) items_.push_back({id, element, level, engine::Size::ZERO, nextIndex_++});
    (id == PART_NONE ? elementPartCount_ : specialPartCount_) += count;
}

void TrackManager::configureWithScore(TRACK_BY_SPORT_DISCIPLINE discipline, int score) {
    for (const PlanCall& call : planCallsFor(discipline, score)) {
        add_track_part_level(call.count, call.element, call.level, call.id);
    }
}

part_struct TrackManager::take(std::vector<part_struct>::const_iterator entry) {
    if (entry == items_.end()) return {};
    // Copied first, since erasing invalidates the iterator.
    part_struct taken = *entry;
    items_.erase(entry);
    return taken;
}

part_struct TrackManager::get_random_RUN_element() {
    part_struct entry = take(items_.begin());
    markSizeFactors(entry.level, entry.size);
    return entry;
}

part_struct TrackManager::get_random_HURDLES_element() {
    const auto boost = firstWhere(items_, isBoost);
    const auto hurdle = firstWhere(items_, isHurdle);
    part_struct entry;
    // Boosts and hurdles alternate while both last: from a clear toggle, two boosts and three
    // hurdles come out as boost, hurdle, boost, hurdle, hurdle.
    if (!hurdleToggle_ && boost != items_.end()) {
        entry = take(boost);
        hurdleToggle_ = true;
    } else if (hurdle != items_.end()) {
        entry = take(hurdle);
        if (entry.element == ELEMENT_HURDLE) hurdleToggle_ = false;
    } else {
        return {};
    }
    markSizeFactors(entry.level, entry.size);
    entry.index = 0;
    return entry;
}

part_struct TrackManager::get_random_JAVELIN_speedup() {
    part_struct entry = take(firstWhere(items_, isBoost));
    markSizeFactors(entry.level, entry.size);
    return entry;
}

part_struct TrackManager::get_random_LONG_JUMP_speedup() { return take(firstWhere(items_, isBoost)); }

part_struct TrackManager::get_random_LONG_JUMP_speedup_after_buildup() {
    return take(firstWhere(items_, [](const part_struct& entry) { return entry.trackpart_id == PART_TAKEOFF; }));
}

part_struct TrackManager::get_random_buildup() {
    part_struct entry =
        take(firstWhere(items_, [](const part_struct& entry) { return entry.trackpart_id == PART_BUILD_UP; }));
    // get_trackpart multiplies the part's size by these factors, so they must be filled in before
    // the entry is returned.
    buildUpSizeFactors(entry.level, entry.size);
    return entry;
}
