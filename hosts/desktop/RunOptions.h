#pragma once
// The command line of the desktop and headless runner. Every option is one row of
// the table in RunOptions.cpp: --help, the man page's OPTIONS and the README's usage
// block are all printed from it (a test holds the README to it).
//
// Options also take the "--name=value" form; a value of the form "--..." after an
// option that needs one is taken for a forgotten value, not swallowed. A bad value
// gives one line saying what is wrong and exit code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RendererChoice.h"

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
    engine::RendererChoice renderer = engine::RendererChoice::Automatic;  // of the window
    std::optional<int> frames;
    std::optional<double> fixedDt;
    std::string screenshot;
    int screenshotEvery = 0;  // 0: no series
    std::string screenshotFolder;
    std::optional<std::uint32_t> seed;
    bool offline = false;
    bool adStandIns = false;         // the phone's ad surfaces drawn as labelled stand-ins
    std::vector<BotSkill> autoplay;  // the bot plays when set; more than one only to simulate
    std::optional<int> simulate;     // attempts per skill of the balance run
    std::string reportFolder;
    int jobs = 0;  // 0: the processors this process may run on
    int career = 100;
    double attemptLimitSeconds = 600;
    std::string tuningFile;  // empty: the game as it ships
    bool tuningList = false;
    int shardIndex = 1;  // --shard K/N: K from 1
    int shardCount = 1;
    std::vector<std::string> reportFrom;  // attempts.csv files to report on
    std::vector<ScriptedTouch> script;    // in frame order, lifts before touches of one frame
    bool verbose = false;                 // the log's info lines too, not only warnings and errors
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

// What the command line's table says of one option.
struct OptionHelp {
    std::string name;    // "--size"
    std::string values;  // what follows the name, as shown ("WxH", "N DIR"); empty for a flag
    std::string help;    // what it does; "\n" breaks it into lines
};
std::vector<OptionHelp> optionHelp();

// The text --help prints.
std::string usageText(const std::string& program);

// The OPTIONS section of the man page, in roff (man(7)).
std::string manPageOptions();

}  // namespace desktop
