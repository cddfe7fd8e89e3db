/*
 * Turns the stored checkpoint index and score into the record the checkpoints line draws. Targets
 * come from a table derived from the tuning and kept between calls, and the lookup clamps any
 * index to that table.
 */
#include "game/checkpoints/CheckPoints.h"

#include <array>

#include "game/core/Progress.h"
#include "game/tuning/Tuning.h"

int CheckPoints::get_checkpoint_index() { return Progress::getInstance().count(Progress::Count::CHECKPOINT_INDEX); }

const std::vector<int>& CheckPoints::get_checkpoint_ranges() {
    // From the tuning: 50, 75, ..., 450, then 500; built again when the tuning changes.
    static std::vector<int> ranges;
    static std::array<int, 4> builtFrom{};
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    const std::array<int, 4> now = {tuning.checkpointFirstTarget, tuning.checkpointTargetStep, tuning.checkpointSteps,
                                    tuning.checkpointLastTarget};
    // Compares the four tuning values with those last used. A rebuild refills the same vector, so
    // a reference to it stays valid but one to an element may not.
    if (ranges.empty() || now != builtFrom) {
        ranges.clear();
        // Inclusive bound: a first target of 50, a step of 25 and 16 steps give 17 targets, 50 to
        // 450, before the last one is added.
        for (int step = 0; step <= tuning.checkpointSteps; ++step) {
            ranges.push_back(tuning.checkpointFirstTarget + step * tuning.checkpointTargetStep);
        }
        ranges.push_back(tuning.checkpointLastTarget);
        builtFrom = now;
    }
    return ranges;
}

int CheckPoints::target_for_index(int index) {
    const std::vector<int>& ranges = get_checkpoint_ranges();
    // A damaged negative index counts as the first checkpoint.
    if (index < 0) return ranges.front();
    // With those 18 targets, index 2 gives 100, and 17 or more gives 500.
    return static_cast<size_t>(index) < ranges.size() ? ranges[static_cast<size_t>(index)] : ranges.back();
}

std::unique_ptr<CheckPointsData> CheckPoints::getCheckPointsData() {
    auto data = std::make_unique<CheckPointsData>();
    data->checkpointScore = Progress::getInstance().checkpointScore();
    data->checkpointIndex = get_checkpoint_index();
    data->targetScore = target_for_index(data->checkpointIndex);
    data->nextCheckpointIndex = data->checkpointIndex + 1;
    return data;
}
