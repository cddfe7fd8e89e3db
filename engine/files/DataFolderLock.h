#pragma once
// One game per data folder. Two copies of the game on one folder would each serve
// reads from their own memory and overwrite each other's progress, so a copy holds
// an exclusive lock on "halvern-sports.lock" in the folder for as long as it runs,
// and a second copy asking for the same folder is told that it is taken.
//
// The lock is the system's (flock): it goes with the process, however the process
// ends, so a killed game never leaves its folder locked. The lock file itself stays
// in the folder; it holds nothing.
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Outcome {
        Held,        // this process holds the folder
        Taken,       // another process holds it
        Unlockable,  // no lock file could be made (a read-only folder): nothing is held
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates `folder` when missing and takes its lock without waiting.
    static DataFolderLock acquire(const std::string& folder);

    Outcome outcome() const { return outcome_; }
    // Why the lock file could not be made, when Unlockable.
    const std::string& problem() const { return problem_; }
    void release();

    static constexpr const char* kFileName = "halvern-sports.lock";

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unlockable;
    std::string problem_;
};

}  // namespace engine
