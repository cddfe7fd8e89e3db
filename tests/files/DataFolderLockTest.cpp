// One game per data folder: the lock a copy of the game holds while it runs.
#include "engine/files/DataFolderLock.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using engine::DataFolderLock;

TEST(DataFolderLock, ASecondHolderOfTheSameFolderIsToldItIsTakenUntilTheFirstLetsGo) {
    testing_support::TempDir folder;
    const std::string data = folder.file("data");
    // The folder does not exist yet, so acquire() has to create it before it can hold anything
    // there.
    DataFolderLock first = DataFolderLock::acquire(data);
    EXPECT_EQ(first.outcome(), DataFolderLock::Outcome::Held);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    // The second try comes from the same process, so the lock must tell two holders apart even
    // there. A POSIX fcntl lock would not, since one process may always take it again.
    EXPECT_EQ(DataFolderLock::acquire(data).outcome(), DataFolderLock::Outcome::Taken);
    // A trailing slash must not make the same folder look like another one.
    EXPECT_EQ(DataFolderLock::acquire(data + "/").outcome(), DataFolderLock::Outcome::Taken);
    EXPECT_EQ(DataFolderLock::acquire(folder.file("other")).outcome(), DataFolderLock::Outcome::Held);

    // A move hands the lock over: the folder stays taken although `first` gave it up, and is free
    // again only after release().
    DataFolderLock moved = std::move(first);
    EXPECT_EQ(DataFolderLock::acquire(data).outcome(), DataFolderLock::Outcome::Taken);
    moved.release();
    EXPECT_EQ(DataFolderLock::acquire(data).outcome(), DataFolderLock::Outcome::Held);
}

TEST(DataFolderLock, ALinkOrAFifoAtTheLockFilesNameIsNotFollowedAndLocksNothing) {
    testing_support::TempDir folder;
    std::filesystem::create_directories(folder.file("linked"));
    // The link's target does not exist, so following the link while creating the lock file would
    // make `elsewhere` appear.
    std::filesystem::create_symlink(folder.file("elsewhere"), folder.file("linked/halvern-sports.lock"));
    const DataFolderLock linked = DataFolderLock::acquire(folder.file("linked"));
    EXPECT_EQ(linked.outcome(), DataFolderLock::Outcome::Unlockable);
    EXPECT_NE(linked.problem().find("halvern-sports.lock"), std::string::npos) << linked.problem();
    EXPECT_FALSE(std::filesystem::exists(folder.file("elsewhere")));

    std::filesystem::create_directories(folder.file("fifo"));
    ASSERT_EQ(::mkfifo(folder.file("fifo/halvern-sports.lock").c_str(), 0600), 0);
    // Returns at once rather than waiting for a writer.
    EXPECT_NE(DataFolderLock::acquire(folder.file("fifo")).outcome(), DataFolderLock::Outcome::Taken);
}
