// The game's window as a player's desktop treats it: on an X server of the test's own
// (so no other test's window takes the focus) with a window manager that honours
// fullscreen requests, the window is resized to 800x900 and to 1920x1080, switched to
// fullscreen with F11 and back, and each time photographed from outside the program
// (ImageMagick's import) into build/test-screenshots/: the whole 540x960 frame shows
// centred, the bars beside it are the neutral colour, and nothing is drawn on them.
#include "engine/render/FrameFit.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "tests/fixtures/ProgramRun.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kScreen = 2000;
const engine::Size kFrame{540, 960};
const std::string kShots = std::string(HALVERN_RES_DIR) + "/../test-screenshots";

bool haveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null").c_str()) == 0;
}

std::string output(const std::string& command) {
    std::string result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) result += buffer;
        pclose(pipe);
    }
    while (!result.empty() && (result.back() == '\n' || result.back() == ' ')) result.pop_back();
    return result;
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

pid_t spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    std::vector<std::string> environment = testing_support::environmentWith(env);
    std::vector<char*> argv, envp;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    for (auto& line : environment) envp.push_back(line.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Whether the child still runs; one that ended is reaped and forgotten.
bool stillRunning(pid_t& pid) {
    if (pid <= 0) return false;
    if (waitpid(pid, nullptr, WNOHANG) == 0) return true;
    pid = -1;
    return false;
}

// Xvfb on a display number of its own choosing, with openbox managing its windows.
class PrivateDisplay {
public:
    PrivateDisplay() {
        for (int number = 90; number < 140 && name_.empty(); ++number) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) continue;
            const std::string candidate = ":" + std::to_string(number);
            server_ = spawn({"Xvfb", candidate, "-screen", "0",
                             std::to_string(kScreen) + "x" + std::to_string(kScreen) + "x24", "-nolisten", "tcp",
                             // Without it the server resets when its last client leaves, and a
                             // client connecting during the reset is turned away.
                             "-noreset"},
                            {});
            // The server answering must be ours, not another one that took the number first.
            if (waitFor([&] { return run("xdpyinfo >/dev/null 2>&1", candidate) == 0; }, 5s) && stillRunning(server_)) {
                name_ = candidate;
            } else {
                stop(server_);
            }
        }
        if (name_.empty()) return;
        // A window manager that could not connect on a loaded machine is started again.
        for (int attempt = 0; attempt < 3 && !managed_; ++attempt) {
            stop(manager_);
            manager_ = spawn({"openbox"}, {{"DISPLAY", name_}});
            managed_ =
                waitFor([&] { return run("xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'", name_) == 0; });
        }
    }
    ~PrivateDisplay() {
        stop(manager_);
        stop(server_);
    }
    bool ready() const { return !name_.empty() && managed_; }
    const std::string& name() const { return name_; }

    // A command's output with DISPLAY set to this server.
    std::string x(const std::string& command) const { return output("DISPLAY=" + name_ + " " + command); }

private:
    static int run(const std::string& command, const std::string& display) {
        return std::system(("DISPLAY=" + display + " " + command).c_str());
    }

    std::string name_;
    pid_t server_ = -1;
    pid_t manager_ = -1;
    bool managed_ = false;
};

class WindowFitTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xdpyinfo", "import"}) {
            if (!haveTool(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
        ASSERT_TRUE(display_.ready()) << "no private X server with a window manager";
        game_ = spawn({HALVERN_SPORTS_BIN, "--data-dir", data_.file("data")},
                      {{"DISPLAY", display_.name()},
                       {"SDL_VIDEODRIVER", "x11"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       // X and GL libraries leave blocks at exit no one can name.
                       {"ASAN_OPTIONS", "detect_leaks=0"}});
        ASSERT_GT(game_, 0);
        window_ = display_.x("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(game_) +
                             " | head -n 1");
        ASSERT_FALSE(window_.empty()) << "the game's window never showed";
        display_.x("xdotool windowfocus --sync " + window_);
        std::filesystem::create_directories(kShots);
    }
    void TearDown() override { stop(game_); }

    engine::Size windowSize() const {
        const std::string geometry = display_.x("xdotool getwindowgeometry --shell " + window_);
        int width = 0, height = 0;
        std::sscanf(geometry.c_str() + geometry.find("WIDTH="), "WIDTH=%d", &width);
        std::sscanf(geometry.c_str() + geometry.find("HEIGHT="), "HEIGHT=%d", &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    bool sizeBecomes(engine::Size size) const {
        return waitFor([&] { return windowSize().width == size.width && windowSize().height == size.height; });
    }

    struct Look {
        int onBars = 0, drawnOnBars = 0, barsInFrame = 0;
        bool right() const { return onBars > 0 && drawnOnBars == 0 && barsInFrame == 0; }
    };

    // Photographs the window into `photo` and counts, on a grid of pixels, the bars'
    // pixels not in the neutral colour and the frame's pixels that are.
    Look photograph(const std::string& photo) const {
        display_.x("import -window " + window_ + " png24:" + photo);
        const engine::Image image = engine::Image::loadFromFile(photo);
        Look look;
        if (image.isEmpty()) return look;
        const engine::Size shown(static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
        const engine::FrameFit fit = engine::FrameFit::of(kFrame, shown);
        const engine::Color4B bar = engine::Renderer::kBarColour;
        for (int y = 0; y < image.getHeight(); y += 3) {
            for (int x = 0; x < image.getWidth(); x += 3) {
                const engine::Color4B c = image.getPixel(x, y);
                const bool isBar = c.r == bar.r && c.g == bar.g && c.b == bar.b;
                // A pixel's width of slack at the frame's edges, where rounding decides.
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                if (fx < fit.area.getMinX() - 1 || fx > fit.area.getMaxX() + 1 || fy < fit.area.getMinY() - 1 ||
                    fy > fit.area.getMaxY() + 1) {
                    ++look.onBars;
                    look.drawnOnBars += !isBar;
                } else if (fx > fit.area.getMinX() + 1 && fx < fit.area.getMaxX() - 1) {
                    look.barsInFrame += isBar;
                }
            }
        }
        return look;
    }

    // The frame sits centred between bars of the neutral colour with nothing drawn on
    // them, once the game has drawn a frame at the new size (a loaded machine may take
    // a while); the photo is kept in build/test-screenshots/.
    void expectFrameBetweenBars(const std::string& name) {
        const std::string photo = kShots + "/window-fit-" + name + ".png";
        Look look;
        for (int attempt = 0; attempt < 40 && !look.right(); ++attempt) {
            std::this_thread::sleep_for(250ms);
            look = photograph(photo);
        }
        EXPECT_GT(look.onBars, 0) << name << ": no bars";
        EXPECT_EQ(look.drawnOnBars, 0) << name << ": drawn outside the frame";
        EXPECT_EQ(look.barsInFrame, 0) << name << ": the frame does not fill its place";
    }

    PrivateDisplay display_;
    testing_support::TempDir data_;
    pid_t game_ = -1;
    std::string window_;
};

TEST_F(WindowFitTest, ResizedTheFrameStaysWholeBetweenBarsAndF11SwitchesFullscreenAndBack) {
    EXPECT_TRUE(sizeBecomes(kFrame)) << "the window opens at the frame's size";
    EXPECT_NE(display_.x("xprop -id " + window_ + " _NET_WM_ICON").find("Icon (128 x 128)"), std::string::npos)
        << "the window shows the game's icon";
    // Past the splash: the first screen over its scenery, which is wider than the frame.
    std::this_thread::sleep_for(2500ms);

    for (engine::Size size : {engine::Size(800, 900), engine::Size(1920, 1080)}) {
        const std::string name =
            std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
        display_.x("xdotool windowsize " + window_ + " " + name.substr(0, name.find('x')) + " " +
                   name.substr(name.find('x') + 1));
        ASSERT_TRUE(sizeBecomes(size)) << name;
        expectFrameBetweenBars(name);
    }

    display_.x("xdotool key --clearmodifiers F11");
    ASSERT_TRUE(sizeBecomes({kScreen, kScreen})) << "F11 makes the window fullscreen";
    EXPECT_NE(display_.x("xprop -id " + window_ + " _NET_WM_STATE").find("FULLSCREEN"), std::string::npos);
    expectFrameBetweenBars("fullscreen");
    display_.x("xdotool key --clearmodifiers F11");
    EXPECT_TRUE(sizeBecomes({1920, 1080})) << "F11 again gives the window back its size";

    kill(game_, SIGTERM);  // SDL makes it a quit request
    int status = 0;
    ASSERT_EQ(waitpid(game_, &status, 0), game_);
    game_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
