#include "game/checkpoints/CheckPoints.h"

#include "game/core/Progress.h"

int CheckPoints::get_checkpoint_index() { return Progress::getInstance().count(Progress::Count::CHECKPOINT_INDEX); }

const std::vector<int>& CheckPoints::get_checkpoint_ranges() {
    static const std::vector<int> ranges = {50,  75,  100, 125, 150, 175, 200, 225, 250,
                                            275, 300, 325, 350, 375, 400, 425, 450, 500};
    return ranges;
}

int CheckPoints::target_for_index(int index) {
    const std::vector<int>& ranges = get_checkpoint_ranges();
    // A damaged negative index counts as the first checkpoint.
    if (index < 0) return ranges.front();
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
