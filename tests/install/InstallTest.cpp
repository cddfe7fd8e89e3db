// Installs the build into a fresh prefix as a packager would (cmake --install) and
// starts the installed game from another folder: it must find everything under its
// own prefix and nothing of the build tree. The desktop entry, the AppStream file
// and the icons must be where desktops look, and pass the freedesktop validators.
#include "engine/render/Image.h"
#include "tests/fixtures/ProgramRun.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using testing_support::ProgramOutcome;
using testing_support::runProgram;

namespace {

// Every test works on its own install: SetUp fills a new prefix under work_, and play() starts the
// installed program with elsewhere_ as its working folder, so the screenshot and the player data
// land apart from the installed files. Results are read from exit codes, from the captured output
// and from the files left in the two folders. Because the prefix is made anew, one test can move
// the resources out of it without disturbing the others. Checks that need an outside tool come
// last in their tests, so a machine without the tool still runs the rest before it skips.
const std::string kAppId = HALVERN_APP_ID;
// The installed game may only find what it was given, never the build's resources.
const std::vector<std::string> kUnset = {"HALVERN_RES_DIR"};
// SDL's dummy driver takes the place of a sound device, so the runs also work on machines that
// have none.
const std::map<std::string, std::string> kHeadless = {{"SDL_AUDIODRIVER", "dummy"}};

// The shell's own lookup answers through its exit status, 0 when the name is found; the printed
// path is thrown away. The name goes into the command unquoted, so it must be a plain program
// name.
bool haveTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null").c_str()) == 0; }

class InstallTest : public testing::Test {
protected:
    void SetUp() override {
        const ProgramOutcome install =
            runProgram(HALVERN_CMAKE_COMMAND, {"--install", HALVERN_BUILD_DIR, "--prefix", prefix()}, {}, work_);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // take a complete prefix for granted.
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }

    std::string prefix() const { return work_.file("prefix"); }
    std::string installed(const std::string& path) const { return prefix() + "/" + path; }

    // The installed game, headless, started in a folder of its own.
    ProgramOutcome play(const std::vector<std::string>& extra = {},
                        const std::map<std::string, std::string>& env = kHeadless) const {
        // The relative shot.png resolves against the working folder, which is why tests look for
        // it in elsewhere_. The data folder is named outright so that a run never touches the real
        // player data of whoever runs the tests.
        std::vector<std::string> args = {
            "--headless", "--frames", "150", "--screenshot", "shot.png", "--data-dir", elsewhere_.file("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(installed("bin/halvern-sports"), args, env, elsewhere_, kUnset);
    }

    testing_support::TempDir work_;
    testing_support::TempDir elsewhere_;
};

TEST_F(InstallTest, TheInstalledGamePlaysFromAnotherFolderWithItsOwnResources) {
    for (const char* path : {"bin/halvern-sports", "share/halvern-sports/HDR", "share/halvern-sports/fonts",
                             "share/halvern-sports/Sounds_Android/OGG"}) {
        EXPECT_TRUE(fs::exists(installed(path))) << path;
    }
    const ProgramOutcome run = play();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The program prints "(missing)" beside a resource folder it looked for in vain, as the next
    // test shows, so the word must not turn up in a good run.
    EXPECT_EQ(run.err.find("missing"), std::string::npos) << run.err;

    // Past the splash: the first launch's screen, drawn from the installed pictures.
    const engine::Image shot = engine::Image::loadFromFile(elsewhere_.file("shot.png"));
    ASSERT_EQ(shot.getWidth(), 540);
    int dark = 0, splashRed = 0, samples = 0;
    for (int y = 0; y < shot.getHeight(); y += 8) {
        // Every eighth pixel each way is enough: a row 540 wide gives 68 samples, x = 0 to 536.
        // Counting in the loop header keeps samples equal to the pixels looked at.
        for (int x = 0; x < shot.getWidth(); x += 8, ++samples) {
            const engine::Color4B c = shot.getPixel(x, y);
            // Each comparison adds 0 or 1. The channels are summed as int, so 10+10+10 = 30 counts
            // as dark and 20+10+10 = 40 does not.
            dark += c.r + c.g + c.b < 40;
            splashRed += c.r == 213 && c.g == 1 && c.b == 1;
        }
    }
    // A black frame would make nearly all samples dark, and one still filled with the splash
    // colour nearly all red; half leaves room for pictures that contain some of either.
    EXPECT_LT(dark, samples / 2);
    EXPECT_LT(splashRed, samples / 2);
}

TEST_F(InstallTest, WithoutItsResourcesItSaysWhereItLookedAndHALVERN_RES_DIRCanNameACopy) {
    const std::string copy = elsewhere_.file("copied-res");
    // Moving rather than copying leaves the prefix without resources while keeping a full set to
    // point at later. A rename cannot cross file systems, so both folders must be on the same one.
    fs::rename(installed("share/halvern-sports"), copy);

    const ProgramOutcome lost = play();
    EXPECT_EQ(lost.exitCode, 1);
    // Exactly one newline: both places searched are reported together on a single line.
    EXPECT_EQ(std::count(lost.err.begin(), lost.err.end(), '\n'), 1) << lost.err;
    EXPECT_NE(lost.err.find(installed("share/halvern-sports") + " (missing)"), std::string::npos) << lost.err;
    EXPECT_NE(lost.err.find(installed("res") + " (missing)"), std::string::npos) << lost.err;
    // This is the first run in this folder, so the absent picture shows that the program stopped
    // before drawing one.
    EXPECT_FALSE(fs::exists(elsewhere_.file("shot.png")));

    // play() passes kUnset, which names this very variable, so the run that sets it calls
    // runProgram directly.
    std::map<std::string, std::string> env = kHeadless;
    env["HALVERN_RES_DIR"] = copy;
    const ProgramOutcome found =
        runProgram(installed("bin/halvern-sports"),
                   {"--headless", "--frames", "5", "--data-dir", elsewhere_.file("data")}, env, elsewhere_);
    EXPECT_EQ(found.exitCode, 0) << found.err;
    // Here the variable is unset again, so the option alone has to lead to the copy.
    const ProgramOutcome named = play({"--res-dir", copy});
    EXPECT_EQ(named.exitCode, 0) << named.err;
}

TEST_F(InstallTest, TheDesktopEntryAppStreamFileAndIconsAreWhereDesktopsLookAndValid) {
    const std::string entry = installed("share/applications/" + kAppId + ".desktop");
    const std::string metainfo = installed("share/metainfo/" + kAppId + ".metainfo.xml");
    const std::string text = testing_support::readWholeText(entry);
    // The newlines on both sides match the whole line, so an Exec with a path or extra arguments
    // would fail.
    EXPECT_NE(text.find("\nExec=halvern-sports\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=" + kAppId + "\n"), std::string::npos) << text;
    EXPECT_NE(testing_support::readWholeText(metainfo).find("version=\"" HALVERN_VERSION "\""), std::string::npos);

    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const engine::Image icon =
            engine::Image::loadFromFile(installed("share/icons/hicolor/" + name + "/apps/" + kAppId + ".png"));
        // The picture must have the size its folder promises: the one under 48x48 is 48 pixels
        // each way.
        EXPECT_EQ(icon.getWidth(), size) << name;
        EXPECT_EQ(icon.getHeight(), size) << name;
    }
    EXPECT_TRUE(fs::exists(installed("share/icons/hicolor/scalable/apps/" + kAppId + ".svg")));

    // Skipping returns from the test here, but a failure already recorded above still counts as a
    // failure.
    if (!haveTool("desktop-file-validate") || !haveTool("appstreamcli")) {
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed (scripts/install-deps.sh installs them)";
    }
    const ProgramOutcome desktop = runProgram("/usr/bin/desktop-file-validate", {entry}, {}, work_);
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out << desktop.err;
    // The validator can print warnings and still exit with 0, so its silence is checked too.
    EXPECT_EQ(desktop.out + desktop.err, "");
    const ProgramOutcome appstream =
        runProgram("/usr/bin/appstreamcli", {"validate", "--no-net", "--explain", metainfo}, {}, work_);
    EXPECT_EQ(appstream.exitCode, 0) << appstream.out << appstream.err;
}

// The manual page reads without a warning and lists the command line's options; the
// licences and the changelog sit where a distribution looks for them.
TEST_F(InstallTest, TheManualPageLicencesAndChangelogAreInstalled) {
    for (const char* path : {"share/doc/halvern-sports/copyright", "share/doc/halvern-sports/LICENSE",
                             "share/doc/halvern-sports/changelog.gz", "share/man/man6/halvern-sports.6.gz"}) {
        EXPECT_TRUE(fs::exists(installed(path))) << path;
    }
    EXPECT_NE(
        testing_support::readWholeText(installed("share/doc/halvern-sports/copyright")).find("License: CC-BY-4.0"),
        std::string::npos);
    if (!haveTool("man")) GTEST_SKIP() << "man-db is not installed (scripts/install-deps.sh installs it)";
    // The -l option reads the given file instead of searching the installed manuals. The fixed
    // width keeps line breaks the same everywhere; a break inside a phrase would defeat the
    // searches below.
    const ProgramOutcome page =
        runProgram("/usr/bin/man", {"--warnings", "-l", installed("share/man/man6/halvern-sports.6.gz")},
                   {{"MANWIDTH", "100"}}, work_);
    EXPECT_EQ(page.exitCode, 0) << page.err;
    EXPECT_EQ(page.err, "");
    // Bold and underlined letters come as "x\bx" where a terminal would draw them.
    std::string text;
    for (const char c : page.out) {
        // A backspace takes back the letter before it: "x\bx" becomes "x", and an underlined
        // "_\bx" also becomes "x". One with nothing before it is dropped, since popping an empty
        // string is undefined.
        if (c == '\b' && !text.empty()) {
            text.pop_back();
        } else if (c != '\b') {
            text += c;
        }
    }
    for (const char* shown : {"HALVERN-SPORTS(6)", "--screenshot-every N DIR", "--verbose", "EXIT STATUS"}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
}

}  // namespace
