/*
 * Pins down how FileUtils finds, reads and writes files, using a temporary resource root and data
 * folder for each fixture test. Lookups go through the search paths and then the root, names that
 * climb out of the game's folders are refused, and writes replace a whole file or leave the old
 * one as it was. Tests outside the fixture cover the default folders, the size-limited read, the
 * path helper and the clean-up that the first use of the data folder sets off. Where a refusal or
 * failure must be reported, LogCapture counts the lines.
 */
#include "engine/files/FileUtils.h"

#include "tests/fixtures/LogCapture.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include <stdlib.h>

using engine::FileUtils;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null `value` unsets the variable for the scope. The old value is copied before setenv
    // runs, because the text getenv points to may change with it. `name` is kept as a bare
    // pointer, so it must outlive the object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set before, which differs from being set to an empty text:
    // the destructor then unsets it again.
    std::optional<std::string> old_;
};

class FileUtilsTest : public ::testing::Test {
protected:
    // The data folder is a `save` subfolder that does not exist yet, so the tests also rely on it
    // being created on first use.
    void SetUp() override {
        files.setResourceRoot(root.path());
        files.setWritablePath(data.file("save"));
    }
    TempDir root;
    TempDir data;
    FileUtils files;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    // logo.png lies in both folders, so the answer shows the order: HD wins while it is listed
    // first. only_sd.png is found in the second path, and fonts/title.ttf in the root, which needs
    // no entry in the list.
    const std::string hd = root.write("HD/logo.png", "hd");
    const std::string sd = root.write("SD/logo.png", "sd");
    const std::string rootOnly = root.write("fonts/title.ttf", "font");
    root.write("SD/only_sd.png", "sd");

    files.setSearchPaths({"HD", "SD"});
    EXPECT_EQ(files.fullPathForFilename("logo.png"), hd);
    EXPECT_EQ(files.fullPathForFilename("fonts/title.ttf"), rootOnly);
    EXPECT_EQ(files.fullPathForFilename("only_sd.png"), root.file("SD/only_sd.png"));
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files.isFileExist("missing.png"));

    // The new list replaces the old one, so an answer remembered from the first list would fail
    // here.
    files.setSearchPaths({"SD"});
    EXPECT_EQ(files.fullPathForFilename("logo.png"), sd);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsBytesAndText) {
    // The explicit length 3 keeps the zero byte, where a string built from the bare literal would
    // stop. Both readers have to go by size, not by a terminator.
    root.write("data/blob.bin", std::string("a\0b", 3));
    const auto bytes = files.getDataFromFile("data/blob.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{'a', 0, 'b'}));
    EXPECT_EQ(files.getStringFromFile("data/blob.bin"), std::string("a\0b", 3));

    // An empty file gives an empty vector and a missing one gives no value. getStringFromFile
    // returns an empty string for a missing file, so only getDataFromFile can tell the two apart.
    root.write("empty.txt", "");
    ASSERT_TRUE(files.getDataFromFile("empty.txt").has_value());
    EXPECT_TRUE(files.getDataFromFile("empty.txt")->empty());

    EXPECT_FALSE(files.getDataFromFile("nothing.txt").has_value());
    EXPECT_EQ(files.getStringFromFile("nothing.txt"), "");
}

TEST_F(FileUtilsTest, NamesThatLeaveTheGameFoldersAreRefusedWithOneLogLine) {
    TempDir outside;
    const std::string secret = outside.write("secret.txt", "no");
    root.write("HD/a.png", "a");
    files.setSearchPaths({"HD"});

    // `secret` is the full path of a file that does exist, so its refusal cannot come from a
    // failed search. HD/../../x starts in a valid folder and then climbs out of the root.
    for (const std::string& name : {std::string("../secret.txt"), std::string("HD/../../x"), std::string(".."), secret,
                                    std::string("/etc/passwd")}) {
        LogCapture log;
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files.getDataFromFile(name).has_value()) << name;
        EXPECT_EQ(log.lines.size(), 2u) << name;  // one line per refused call
    }
}

TEST_F(FileUtilsTest, FullPathsInsideTheRootOrTheDataFolderAreAccepted) {
    const std::string asset = root.write("HD/a.png", "a");
    EXPECT_EQ(files.fullPathForFilename(asset), asset);
    // A `.` component is dropped and the normal path comes back; unlike `..` it is no reason to
    // refuse.
    EXPECT_EQ(files.fullPathForFilename(root.path() + "/./HD/a.png"), asset);

    const std::string saved = files.getWritablePath() + "progress.json";
    ASSERT_TRUE(files.writeStringToFile("{}", saved));
    EXPECT_EQ(files.getStringFromFile(saved), "{}");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
    const std::string path = files.getWritablePath();
    // The path was set without a slash and comes back with one, so callers may append a file name
    // directly, as these tests do.
    EXPECT_EQ(path, data.file("save") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(FileUtilsDefaults, WritableDirectoryFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(engine::paths::defaultWritableDirectory(), "/xdg/data/halvern-sports");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(engine::paths::defaultWritableDirectory(), "/home/player/.local/share/halvern-sports");
    }
    {
        // The XDG base directory rules call a relative path invalid, so it counts as unset and
        // HOME decides.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(engine::paths::defaultWritableDirectory(), "/home/player/.local/share/halvern-sports");
    }
}

TEST(FileUtilsDefaults, ResourceRootIsTheResFolderBesideThePrograms) {
    FileUtils files;
    // lexically_normal folds `..` in the text alone: /opt/game/bin/../res becomes /opt/game/res.
    // The disk is not consulted, so the folder need not exist.
    const std::filesystem::path beside = std::filesystem::path(engine::paths::executableFolder()) / ".." / "res";
    EXPECT_EQ(files.getResourceRoot(), beside.lexically_normal().string());
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    // The second text is shorter, so writing over the old bytes without truncating would leave
    // `secondversion, long`.
    ASSERT_TRUE(files.writeStringToFile("first version, long", "settings/sound.json"));
    ASSERT_TRUE(files.writeStringToFile("second", "settings/sound.json"));
    const std::string full = files.getWritablePath() + "settings/sound.json";
    EXPECT_EQ(files.getStringFromFile(full), "second");

    // Hidden names are counted too, so a leftover temporary file starting with a dot would make
    // this 2.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(files.getWritablePath() + "settings")) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// A new file gets what the player's umask lets through, as any program's would; a pipe
// or a folder at the name is not replaced (a link is replaced as a link).
TEST_F(FileUtilsTest, AtomicWritesFollowTheUmaskAndReplaceOnlyFiles) {
    // umask can only be read by setting it, so a placeholder goes in and the old mask comes
    // straight back. With a mask of 022 the new file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(files.writeStringToFile("x", "mode.txt"));
    EXPECT_EQ(std::filesystem::status(files.getWritablePath() + "mode.txt").permissions(),
              static_cast<std::filesystem::perms>(0666 & ~mask));

    // A rename would quietly put a plain file in the pipe's place, so the target's type has to be
    // known before anything is replaced.
    const std::string pipe = files.getWritablePath() + "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directories(files.getWritablePath() + "folder");
    LogCapture log;
    EXPECT_FALSE(files.writeStringToFile("x", pipe));
    EXPECT_FALSE(files.writeStringToFile("x", "folder"));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("not a regular file"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    // The link itself gives way to a new file; mode.txt still reading `x` shows that the write did
    // not pass through to the target.
    std::filesystem::create_symlink(files.getWritablePath() + "mode.txt", files.getWritablePath() + "link");
    EXPECT_TRUE(files.writeStringToFile("replaced", "link"));
    EXPECT_EQ(files.getStringFromFile(files.getWritablePath() + "mode.txt"), "x");
}

TEST_F(FileUtilsTest, FailedWritesKeepTheOldFileAndSayWhy) {
    ASSERT_TRUE(files.writeStringToFile("kept", "keep.txt"));
    LogCapture log;
    // `../escape.txt` would land beside `save`, which is where the last check looks. The second
    // name is a full path outside `save`, and the third is empty; each refusal logs its own line.
    EXPECT_FALSE(files.writeStringToFile("x", "../escape.txt"));
    EXPECT_FALSE(files.writeStringToFile("x", data.file("no/such/folder/file.txt")));
    EXPECT_FALSE(files.writeStringToFile("x", ""));
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(files.getStringFromFile(files.getWritablePath() + "keep.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(data.file("escape.txt")));
}

// Writes killed half-way leave ".NAME.tmp-XXXXXX" files; the first use of the data
// folder removes those older than this process, and only those.
TEST(FileUtilsLeftovers, TheFirstUseOfTheDataFolderRemovesTemporaryFilesOfEarlierRuns) {
    TempDir data;
    const std::string stale[] = {".m52a52a113.tmp-Ab12Cd", ".gameSoundSettings.json.tmp-xYz789"};
    // Each of these misses one condition: no temporary suffix, five characters instead of six
    // after `.tmp-`, no leading dot, and a matching name that is too new.
    const std::string kept[] = {"m52a52a113", ".m52a52a113.tmp-short", "notes.tmp-Ab12Cd", ".fresh.tmp-Qw12Er"};
    for (const std::string& name : stale) data.write(name, "half");
    for (const std::string& name : kept) data.write(name, "mine");
    const auto earlier = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& name : stale) std::filesystem::last_write_time(data.file(name), earlier);
    // The other kept files are aged as well, so only their names can save them from the clean-up.
    for (const std::string& name : kept) {
        if (name != ".fresh.tmp-Qw12Er") std::filesystem::last_write_time(data.file(name), earlier);
    }
    FileUtils files;
    files.setWritablePath(data.path());
    // Called for its side effect: this is the first use that sets off the clean-up.
    files.getWritablePath();
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(data.file(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(data.file(name))) << name;
}

TEST(FileUtilsLeftovers, AFolderThatCannotBeMadeIsToldOncePerProblem) {
    TempDir data;
    // A plain file in the way makes creating the folder fail for every user, whatever their
    // permissions.
    data.write("blocked", "a file where a folder should be");
    FileUtils files;
    LogCapture log;
    files.setWritablePath(data.file("blocked/save"));
    // Eighteen failures on one path give one line, and the new path gives the second; a line for
    // each call would make 20.
    for (int call = 0; call < 18; ++call) files.getWritablePath();
    files.setWritablePath(data.file("blocked/other"));
    files.getWritablePath();
    files.getWritablePath();
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(FileUtilsRead, AWholeReadTellsMissingUnreadableAndTooLargeApart) {
    TempDir data;
    data.write("small", "{}");
    data.write("big", std::string(2000, 'x'));
    std::filesystem::create_directory(data.file("folder"));
    using Outcome = engine::FileRead::Outcome;
    const struct {
        const char* name;
        Outcome outcome;
    } cases[] = {{"small", Outcome::Read},
                 {"missing", Outcome::Missing},
                 {"folder", Outcome::Unreadable},
                 {"big", Outcome::TooLarge}};
    for (const auto& c : cases) {
        // With a limit of 1000, the 2000 bytes of `big` must come back as no bytes at all, not as
        // the first 1000.
        const engine::FileRead read = FileUtils::readWholeFile(data.file(c.name), 1000);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        EXPECT_EQ(read.bytes, c.outcome == Outcome::Read ? "{}" : "") << c.name;
        // A missing file carries no problem text; Unreadable and TooLarge have to explain
        // themselves.
        EXPECT_EQ(read.problem.empty(), c.outcome == Outcome::Read || c.outcome == Outcome::Missing) << c.name;
    }
    // The limit is inclusive: exactly 2000 bytes pass a limit of 2000.
    EXPECT_EQ(FileUtils::readWholeFile(data.file("big"), 2000).bytes.size(), 2000u);
}

// Only a whole component equal to `..` counts. a..b and ..a hold the dots inside a longer name, so
// a plain text search for `..` would wrongly match them.
TEST(FileUtilsPaths, ParentComponentsAreFoundAnywhere) {
    struct Case {
        const char* path;
        bool hasParent;
    };
    const Case cases[] = {
        {"a/b.png", false}, {"..", true},     {"../a", true},    {"a/../b", true}, {"a/..", true},
        {"a..b/c", false},  {"..a/b", false}, {"/x/../y", true}, {"./a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::paths::hasParentComponent(c.path), c.hasParent) << c.path;
    }
}

}  // namespace
