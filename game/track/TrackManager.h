#pragma once
// The plan of one track: how many generic parts it has, which element each carries
// (a speed-up mark or a hurdle) at which difficulty, and the special parts whose level
// depends on the score (build-up, take-off). The plan depends only on the discipline
// and the score; the catalogue then takes the entries one by one in track order.
#include <vector>

#include "engine/core/Size.h"
#include "game/core/GameTypes.h"
#include "game/track/TrackTypes.h"

// One planned entry. A level of -1 tells the catalogue the plan is exhausted.
struct part_struct {
    trackpart_ids trackpart_id = PART_NONE;  // the special part it is for; -1 for a generic entry
    trackpart_element element = ELEMENT_NONE;
    track_part_level level = PART_LEVEL_NONE;
    engine::Size size;  // width and height factors, filled in by some getters
    int index = 0;      // running number within one manager
};

class TrackManager {
public:
    TrackManager() = default;
    virtual ~TrackManager() = default;

    // Appends `count` entries numbered on from the last.
    void add_track_part_level(int count, trackpart_element element, track_part_level level, trackpart_ids id);
    // Plans running (4), hurdles (5), javelin (6) and long jump (7) by score band; any
    // other discipline, or a negative score, plans nothing.
    void configureWithScore(TRACK_BY_SPORT_DISCIPLINE discipline, int score);

    // Each getter removes and returns the entry it picks, or returns the default entry
    // (level -1) when none fits.
    part_struct get_random_RUN_element();  // the first entry
    // Marks and hurdles by turns, easier entries of each first.
    part_struct get_random_HURDLES_element();
    part_struct get_random_JAVELIN_speedup();                  // the first speed-up mark
    part_struct get_random_LONG_JUMP_speedup();                // the first speed-up mark, size left as planned
    part_struct get_random_LONG_JUMP_speedup_after_buildup();  // the take-off entry
    part_struct get_random_buildup();                          // the build-up entry, with its size factors

    const std::vector<part_struct>& getItems() const { return items_; }
    // Generic entries planned: the catalogue lays exactly this many generic parts.
    int getElementPartCount() const { return elementPartCount_; }
    int getSpecialPartCount() const { return specialPartCount_; }

protected:
    int takeNextIndex() { return nextIndex_++; }

private:
    // Removes the entry with that index and returns it.
    part_struct take(std::vector<part_struct>::const_iterator entry);

    std::vector<part_struct> items_;
    int elementPartCount_ = 0;
    int specialPartCount_ = 0;
    int nextIndex_ = 0;
    bool hurdleToggle_ = false;  // the next hurdles pick should be a hurdle
};
