/*
 * Carries a command line through to a finished game, a report or a one-line refusal. runDesktop
 * parses the arguments, answers the options that only print, loads a tuning file, finds the
 * resources and then picks between report, balance run and game. runGame locks the data folder,
 * stores the options in one shared static that currentRunOptions hands out, seeds the random
 * numbers and enters the engine's loop, where a per-frame hook plays the scripted touches. The
 * order matters: the lock comes before the folder is used, and options and writable path are set
 * before the application launches and reads them.
 */
#include "hosts/desktop/DesktopRunner.h"

#include "engine/app/Platform.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/DataFolderLock.h"
#include "engine/files/FileUtils.h"
#include "game/tuning/TuningFile.h"
#include "game/tuning/TuningTable.h"
#include "hosts/desktop/ReportFromRows.h"
#include "hosts/desktop/ResourceFolder.h"
#include "hosts/desktop/Simulation.h"
#include "hosts/desktop/WindowMemory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace desktop {
namespace {

// Made on first use, so it is ready whichever static asks first. runGame fills it before the main
// loop and resets it afterwards; in between, DesktopGame reads it at launch.
RunOptions& activeOptions() {
    static RunOptions options;
    return options;
}

// Called from the frame hook and not while parsing, because both the centre and the conversion to
// points need the Director's frame size. In a 540x960 frame a centre tap is pixel (270, 480).
void injectScripted(const ScriptedTouch& touch) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const engine::Vec2 pixel =
        touch.atCentre ? engine::Vec2{frame.width / 2, frame.height / 2} : engine::Vec2{touch.x, touch.y};
    const engine::Vec2 at = director->convertFramePixelToPoints(pixel);
    if (touch.down) {
        director->getEventDispatcher()->injectTouchBegan(touch.touchId, at);
    } else {
        director->getEventDispatcher()->injectTouchEnded(touch.touchId, at);
    }
}

}  // namespace

const RunOptions& currentRunOptions() { return activeOptions(); }

engine::MainLoopConfig loopConfigFor(const RunOptions& options) {
    engine::MainLoopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.headless = options.headless;
    config.fullscreen = options.fullscreen;
    config.renderer = options.renderer;
    config.title = "Halvern Sports";
    config.iconPath = HALVERN_WINDOW_ICON;
    // Left alone without --frames, so the config's own default stands.
    if (options.frames) config.frames = static_cast<std::uint64_t>(*options.frames);
    config.fixedDt = options.fixedDt;
    config.screenshotPath = options.screenshot;
    config.screenshotEvery = static_cast<std::uint64_t>(options.screenshotEvery);
    config.screenshotFolder = options.screenshotFolder;
    // The lambda owns a copy of the script and its position in it, so the config does not depend
    // on `options` staying alive. It has to be mutable for `next` to advance from frame to frame.
    if (!options.script.empty()) {
        // The script is in frame order; the hook walks it once.
        config.beforeFrame = [script = options.script, next = size_t{0}](std::uint64_t frame) mutable {
            // Needs the script sorted by frame, which parseRunOptions sees to. With entries at
            // frames 5, 5 and 6, frame 5 plays two and leaves `next` at the third; an entry whose
            // frame was passed over is skipped, not played late.
            while (next < script.size() && static_cast<std::uint64_t>(script[next].frame) <= frame) {
                if (static_cast<std::uint64_t>(script[next].frame) == frame) injectScripted(script[next]);
                ++next;
            }
        };
    }
    return config;
}

int runDesktop(int argc, char** argv, engine::Application& app) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "halvern-sports";
    // With argc 0 there is no program name to skip, and the range from argv to argv is an empty
    // list.
    return runDesktop(program, std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), app);
}

int runDesktop(const std::string& program, const std::vector<std::string>& args, engine::Application& app,
               const std::function<void(engine::MainLoopConfig&)>& adjust) {
    const ParsedOptions parsed = parseRunOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), parsed.error.c_str());
        return 2;
    }
    const RunOptions& options = parsed.options;
    engine::setLogThreshold(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    // The three printing options return before the resource search, so they work without any
    // resources installed. When several are given, help wins over version, and version over the
    // tuning list.
    if (options.help) {
        std::fputs(usageText(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("halvern-sports %s\n", HALVERN_VERSION);
        return 0;
    }
    if (options.tuningList) {
        std::fputs(game_tuning::tuningListText().c_str(), stdout);
        return 0;
    }
    if (!options.tuningFile.empty()) {
        // The game and a balance run alike play the file's numbers (a run's players inherit them).
        game_tuning::Tuning tuning;
        std::string error;
        if (!game_tuning::readTuningFile(options.tuningFile, tuning, error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 2;
        }
        // Reached only when the whole file was read, so a refused file ends the run with code 2
        // and changes no number.
        game_tuning::setTuning(tuning);
    }
    // The option wins over the environment. A variable that is set but empty counts as not naming
    // a folder.
    const char* namedByEnvironment = std::getenv("HALVERN_RES_DIR");
    const ResourceSearch resources = findResourceFolder(!options.resDir.empty() ? options.resDir
                                                        : namedByEnvironment    ? namedByEnvironment
                                                                                : "",
                                                        engine::paths::executableFolder());
    if (!resources.found()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), resources.failureLine().c_str());
        return 1;
    }
    engine::FileUtils::getInstance().setResourceRoot(resources.folder);
    if (!options.reportFrom.empty()) return runReportFromRows(program, options);
    if (options.simulate) return runSimulation(program, options);
    return runGame(program, options, app, adjust);
}

int runGame(const std::string& program, const RunOptions& options, engine::Application& app,
            const std::function<void(engine::MainLoopConfig&)>& adjust) {
    if (!options.screenshotFolder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshotFolder, error);
        if (error || !std::filesystem::is_directory(options.screenshotFolder)) {
            std::fprintf(stderr, "%s: cannot make the folder %s for --screenshot-every\n", program.c_str(),
                         options.screenshotFolder.c_str());
            return 1;
        }
    }
    // A screenshot makes a new file or replaces a file; a device or a link in its place
    // is somebody else's and stays as it is.
    if (std::error_code error;
        !options.screenshot.empty() &&
        std::filesystem::exists(std::filesystem::symlink_status(options.screenshot, error)) &&
        !std::filesystem::is_regular_file(std::filesystem::symlink_status(options.screenshot, error))) {
        // symlink_status looks at the link itself, so even a link to a regular file is refused
        // here. A path where nothing exists yet passes.
        std::fprintf(stderr, "%s: --screenshot %s is not a regular file; it is left as it is\n", program.c_str(),
                     options.screenshot.c_str());
        return 1;
    }
    // Taken before anything reads or writes the folder, held until the game ends.
    const std::string dataFolder =
        options.dataDir.empty() ? engine::paths::defaultWritableDirectory() : options.dataDir;
    // Held by a local declared before `window`, so it also covers window.save() after the loop.
    // Only the outcome Taken stops the run; with any other the game goes on.
    const engine::DataFolderLock folderLock = engine::DataFolderLock::acquire(dataFolder);
    if (folderLock.outcome() == engine::DataFolderLock::Outcome::Taken) {
        const std::string line = "game is already running with the data folder " + dataFolder;
        std::fprintf(stderr, "%s: the %s\n", program.c_str(), line.c_str());
        if (!options.headless) engine::Platform::showStartupError("Halvern Sports", "The " + line + ".");
        return kFolderTakenExitCode;
    }
    activeOptions() = options;
    if (!options.dataDir.empty()) engine::FileUtils::getInstance().setWritablePath(options.dataDir);
    // Asks whether a seed was given, not whether it is nonzero, so --seed 0 is a real seed.
    // Without one each run draws its own.
    engine::Random::seed(options.seed ? *options.seed : std::random_device{}());

    engine::MainLoopConfig config = loopConfigFor(options);
    WindowMemory window(dataFolder);
    if (!options.headless) window.applyTo(config);
    // Comes last, so the caller's changes win over both the command line and the remembered
    // window.
    if (adjust) adjust(config);
    const int code = engine::runMainLoop(app, config);
    if (!options.headless) window.save();
    // Back to defaults, so a later run in the same process does not inherit these options.
    activeOptions() = RunOptions{};
    return code;
}

}  // namespace desktop
