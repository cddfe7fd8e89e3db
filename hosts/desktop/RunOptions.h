#pragma once
// The command line of the desktop and headless runner.
//
//   --data-dir DIR       where progress and settings are kept
//   --res-dir DIR        the game's resources (else $HALVERN_RES_DIR, the installed
//                        place, res/ beside bin/; see ResourceFolder.h)
//   --size WxH           frame size in pixels (default 540x960, portrait)
//   --headless           no window and no audio device; software drawing
//   --fullscreen         the window starts fullscreen (F11 switches back and forth)
//   --frames N           run N frames, then quit (headless default: 60)
//   --fixed-dt S         every frame advances S seconds (headless default: 1/60)
//   --screenshot FILE    write the last frame as a PNG
//   --screenshot-every N DIR  write every Nth frame to DIR (headless draws no other)
//   --seed N             seed of the engine's random numbers
//   --offline            the network check answers offline
//   --tap FRAME[:X,Y]    scripted tap at frame FRAME (0 = the first frame), at the
//                        frame centre or at pixel X,Y (origin top-left)
//   --hold FROM:TO       scripted finger down at frame FROM, lifted at frame TO
//   --autoplay MS[:AIM]  the bot plays every attempt, with a timing error of MS ms,
//                        aiming safe (the default: its whole scatter on the safe side) or
//                        at the strip (what the screen invites)
//   --simulate N         the balance run: N attempts for each skill of --autoplay (a list
//                        MS[:AIM],... where AIM may also be "both"), headless and undrawn,
//                        written to --report DIR (Simulation.h); with --jobs J players at
//                        a time, --career K attempts per simulated player (default 100),
//                        --attempt-limit S game seconds at most per attempt (default 600)
//   --version            print the game's version and quit
//   --help               print this and quit
//
// Options also take the "--name=value" form; a value of the form "--..." after an
// option that needs one is taken for a forgotten value, not swallowed. A bad value
// gives one line saying what is wrong and exit code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// One scripted finger event, delivered just before the frame's step.
struct ScriptedTouch {
    int frame = 0;
    int touchId = 0;
    bool down = true;  // false: the finger lifts
    bool atCentre = true;
    float x = 0, y = 0;  // frame pixels, origin top-left, when not at the centre
};

// How the bot plays: its timing error and where it aims.
struct BotSkill {
    int errorMs = 0;
    bool aimAtStrip = false;
    bool operator==(const BotSkill&) const = default;
};

struct RunOptions {
    std::string dataDir;  // empty: the default writable directory
    std::string resDir;   // empty: looked for (ResourceFolder.h)
    int width = 540;
    int height = 960;
    bool headless = false;
    bool fullscreen = false;
    std::optional<int> frames;
    std::optional<double> fixedDt;
    std::string screenshot;
    int screenshotEvery = 0;  // 0: no series
    std::string screenshotFolder;
    std::optional<std::uint32_t> seed;
    bool offline = false;
    std::vector<BotSkill> autoplay;  // the bot plays when set; more than one only to simulate
    std::optional<int> simulate;     // attempts per skill of the balance run
    std::string reportFolder;
    int jobs = 0;  // 0: half the processors
    int career = 100;
    double attemptLimitSeconds = 600;
    std::vector<ScriptedTouch> script;  // in frame order, lifts before touches of one frame
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    RunOptions options;
    std::string error;  // one line; empty when the command line is good
    bool ok() const { return error.empty(); }
};

// `args` without the program name.
ParsedOptions parseRunOptions(const std::vector<std::string>& args);

// The text --help prints.
std::string usageText(const std::string& program);

}  // namespace desktop
