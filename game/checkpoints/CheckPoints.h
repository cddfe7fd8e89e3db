#pragma once
// Progress toward the next gold rush: the target score of each checkpoint and the
// record the game-over screen's line shows. The stored values are read when asked.
#include <memory>
#include <vector>

// What the checkpoints line shows of the progress; -1 until read from the store.
struct CheckPointsData {
    int checkpointScore = -1;      // points gathered toward the current checkpoint
    int targetScore = -1;          // the current checkpoint's target
    int checkpointIndex = -1;      // checkpoints completed so far
    int nextCheckpointIndex = -1;  // checkpointIndex + 1
    int lastScore = 0;             // the attempt just finished (set by the end of the attempt)
    bool completed = false;        // the target is reached (set by the end of the attempt)
};

class CheckPoints {
public:
    // The stored number of checkpoints completed.
    static int get_checkpoint_index();
    // The target of each checkpoint, by index; an index past the end has the last target.
    static const std::vector<int>& get_checkpoint_ranges();
    // The target for checkpoint `index`.
    static int target_for_index(int index);
    // A fresh record of the stored progress.
    static std::unique_ptr<CheckPointsData> getCheckPointsData();
};
