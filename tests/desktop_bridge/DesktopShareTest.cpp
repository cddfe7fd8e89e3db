// The desktop's share: the picture and its message saved where the player finds
// them, only from the game's own folder, and the share always reported finished.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/EventDispatcher.h"
#include "game/core/PlatformManager.h"
#include "hosts/desktop/bridge/DesktopHost.h"
#include "hosts/desktop/bridge/DesktopShare.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary, so the bytes come back unchanged. A file that cannot be opened gives an empty
// string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Keeps the game's data folder and the player's pictures folder in separate temporary places, so a
// test can tell which of them a file came from and which it was saved to.
class DesktopShareTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        picture = data->dir().write("snapshot.png", "picture bytes");
        // Only the path is set; the folder itself does not exist until a share or a test creates
        // it.
        pictures = outside.file("Pictures");
    }

    void installHost() {
        desktop::DesktopHostSettings settings;
        settings.dataFolder = data->dir().path();
        settings.picturesFolder = pictures;
        HostBridge::install(std::make_unique<desktop::DesktopHost>(settings));
    }

    // Shares as the game does: input off until the host reports the share finished.
    std::vector<bool> shareLikeTheGame(const std::string& path, const std::string& text) {
        std::vector<bool> reports;
        auto* input = director->getEventDispatcher();
        input->setEnabled(false);
        // The callback adds to this call's own list, so the report has to arrive within the two
        // frames stepped below.
        PlatformManager::setShareDidFinishCallBack([&reports, input](bool done) {
            reports.push_back(done);
            input->setEnabled(true);
        });
        PlatformManager::share(path, text);
        // The report must come after the call has returned, not from inside it.
        EXPECT_TRUE(reports.empty()) << "reported inside the call";
        stepFrames(2);
        return reports;
    }

    std::vector<fs::path> saved(const std::string& folder) const {
        std::vector<fs::path> files;
        // A folder that was never created counts as empty; iterating over it would throw.
        if (!fs::exists(folder)) return files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        // Directory order is unspecified, and the tests pick files by index.
        std::sort(files.begin(), files.end());
        return files;
    }

    testing_support::TempDir outside;
    std::string picture;
    std::string pictures;
};

// Shares the same picture twice in quick succession. Both may fall in the same second, and the
// names must still differ.
TEST_F(DesktopShareTest, ASharedPictureAndItsMessageLandInThePicturesFolderUnderNewNames) {
    installHost();
    EXPECT_EQ(shareLikeTheGame(picture, "Join me in this new game! #Olympics"), std::vector<bool>{true});
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(shareLikeTheGame(picture, "Again, ünïcode ✓"), std::vector<bool>{true});

    const auto files = saved(pictures);
    ASSERT_EQ(files.size(), 4u);
    // Sorted, each picture is followed by its message, since ".png" comes before ".txt". Files 0
    // and 1 are one share, 2 and 3 the other.
    EXPECT_NE(files[0].stem(), files[2].stem());
    for (const auto& file : files) {
        // A search from position 0 that finds the text at 0 means the name starts with it.
        EXPECT_EQ(file.filename().string().rfind("halvern-sports-", 0), 0u) << file;
        if (file.extension() == ".png") {
            EXPECT_EQ(contents(file), "picture bytes");
        } else {
            ASSERT_EQ(file.extension(), ".txt");
        }
    }
    std::vector<std::string> messages{contents(files[1]), contents(files[3])};
    // The files are in order of name, which need not be the order of the shares, so the messages
    // are compared sorted.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"Again, ünïcode ✓", "Join me in this new game! #Olympics"}));
}

// A link to nowhere at the next name takes that name as a file would: the share goes
// to the name after it, and the link stays as it was.
TEST_F(DesktopShareTest, ADanglingLinkAtTheNextNameIsSteppedOver) {
    installHost();
    fs::create_directories(pictures);
    std::vector<fs::path> links;
    const std::time_t now = std::time(nullptr);
    // The name carries the second of the share, which the test cannot know beforehand. Links for
    // this second and the next three cover a slow run.
    for (std::time_t second = now; second <= now + 3; ++second) {
        std::tm local{};
        localtime_r(&second, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        links.push_back(fs::path(pictures) / (std::string("halvern-sports-") + stamp + ".png"));
        fs::create_symlink(outside.file("nowhere/picture.png"), links.back());
    }
    EXPECT_EQ(shareLikeTheGame(picture, "Past the link"), std::vector<bool>{true});
    size_t shared = 0;
    for (const auto& file : saved(pictures)) {
        // symlink_status looks at the link itself; following it would lead to a target that does
        // not exist.
        if (fs::is_symlink(fs::symlink_status(file))) continue;
        if (file.extension() == ".png") {
            EXPECT_EQ(contents(file), "picture bytes") << file;
        }
        ++shared;
    }
    // One picture and one message, next to the links.
    EXPECT_EQ(shared, 2u);
    for (const auto& link : links) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
    // Nothing was written through a link to the place it points to.
    EXPECT_FALSE(fs::exists(outside.file("nowhere")));
}

// Tries several ways to name something other than a file in the game's folder. Each share is
// reported once, as failed, and input comes back on, so the game is not left waiting.
TEST_F(DesktopShareTest, APictureFromOutsideTheGamesFolderIsRefusedButTheShareStillEnds) {
    installHost();
    const std::string elsewhere = outside.write("private.png", "not the game's");
    fs::create_symlink(elsewhere, data->dir().file("link.png"));
    // The second path begins with the data folder and climbs out of it with "..", and the link
    // sits inside it, so comparing the start of the path would not be enough to refuse them.
    const std::string refused[] = {
        elsewhere,
        data->dir().path() + "/../" + fs::path(outside.path()).filename().string() + "/private.png",
        data->dir().file("link.png"),  // a link inside leading out
        data->dir().file("missing.png"),
        data->dir().path(),  // the folder itself
        "",
    };
    for (const std::string& path : refused) {
        EXPECT_EQ(shareLikeTheGame(path, "text"), std::vector<bool>{false}) << path;
        EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    }
    // The message is held back too, not just the picture.
    EXPECT_TRUE(saved(pictures).empty());
}

TEST_F(DesktopShareTest, AnUnwritablePicturesFolderFallsBackToTheDataFolder) {
    // A plain file stands where the parent folder should be, so the pictures folder cannot be
    // created under it.
    const std::string blocked = outside.write("blocked", "a file where the folder should be");
    desktop::DesktopShare share(data->dir().path(), blocked + "/Pictures");
    const std::string savedAs = share.save("message", picture);
    ASSERT_FALSE(savedAs.empty());
    EXPECT_EQ(fs::path(savedAs).parent_path(), fs::path(data->dir().path()));
    // The path returned is the picture's, not that of the message.
    EXPECT_EQ(contents(savedAs), "picture bytes");
}

}  // namespace
