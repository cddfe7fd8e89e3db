#pragma once
// Runs an Application on the desktop from the command line (see RunOptions.h): finds
// the resources (ResourceFolder.h), sets the data folder and the random seed, turns scripted taps and holds into
// touches, and hands the rest to the engine's main loop.
//
// A host's main() is one line: `return desktop::runDesktop(argc, argv, app);`
#include "engine/app/MainLoop.h"
#include "hosts/desktop/RunOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace desktop {

// A second copy of the game asked for a data folder another copy is running with.
constexpr int kFolderTakenExitCode = 3;

// The process exit code: 0 fine, 1 failure (no complete resource folder: one line on
// stderr), 2 a bad command line (one line on stderr), kFolderTakenExitCode when another
// copy of the game holds the data folder (one line on stderr; a window also shows it
// in a message box). `adjust` may change the loop's
// settings once the command line has made them (a test that looks at frames of its own).
int runDesktop(int argc, char** argv, engine::Application& app);
int runDesktop(const std::string& program, const std::vector<std::string>& args, engine::Application& app,
               const std::function<void(engine::MainLoopConfig&)>& adjust = {});

// Plays the game as `options` (already checked) ask, the resources already found.
int runGame(const std::string& program, const RunOptions& options, engine::Application& app,
            const std::function<void(engine::MainLoopConfig&)>& adjust = {});

// The options of the run in progress (defaults before and after one), e.g. for the
// desktop host's network check (--offline).
const RunOptions& currentRunOptions();

// The loop settings for `options`, scripted touches included.
engine::MainLoopConfig loopConfigFor(const RunOptions& options);

}  // namespace desktop
