/*
 * Turns the command line into RunOptions, driven by one table whose rows hold an option's name,
 * value names, help sentence and reader. parseRunOptions finds the row, collects as many values as
 * its value names call for, and lets the reader check and store them. The first error, kept in
 * ParsedOptions, ends the parse. Once all options are read, checkTogether tests the combinations
 * and sorts the scripted touches. --help and the manual page are written from the same table, so a
 * new row shows up in both.
 */
#include "hosts/desktop/RunOptions.h"

#include "engine/app/MainLoop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace desktop {
namespace {

// The limits of each --size side, both of them allowed values.
constexpr int kLargestSide = 8192;
constexpr int kSmallestSide = 16;

// Accepts the text only when the number uses all of it: "12x", " 12" and "+12" are refused, and so
// is a number too large for the type. After a refusal `out` may still hold the leading digits, 12
// for "12x", so the result must be checked before `out` is used. An unsigned type refuses a minus
// sign.
template <typename Number>
bool parseWhole(std::string_view text, Number& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", which would slip through range checks such as
    // `seconds <= 0`; isfinite keeps them out.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out);
}

// "A<sep>B" split at the first separator.
bool splitPair(std::string_view text, char separator, std::string_view& first, std::string_view& second) {
    // The two parts are views into `text`, so they live only as long as it does. Without a
    // separator both are left untouched, which readTap relies on.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    first = text.substr(0, at);
    second = text.substr(at + 1);
    return true;
}

// What a row's reader works with: the options being filled, the values that followed
// the option's name, and the first thing found wrong.
struct Reading {
    RunOptions& options;
    // Filled before the reader runs, with as many entries as the row's value names ask for.
    std::vector<std::string> values;
    // Refers to ParsedOptions' error, so a failure here is what stops the parse loop.
    std::string& error;
    int& gestures;  // taps and holds so far, to give each finger its id

    // Only for rows that take a value; for a flag the list is empty and front() would be
    // undefined.
    const std::string& value() const { return values.front(); }
    void fail(const std::string& message) {
        // Keeps the first message, so a later complaint cannot hide the original cause.
        if (error.empty()) error = message;
    }
};

using Reader = void (*)(Reading&);

// One option: its name, the values that follow it (as --help shows them; their
// number is how many the reader gets), what it does, and the reader.
struct OptionRow {
    const char* name;
    // Read by code as well as by people: spaces separate the values, so "N DIR" asks for two, and
    // a trailing "..." asks for a list.
    const char* values;
    const char* help;  // one sentence; --help wraps it
    // A plain function pointer, so the lambdas in the table cannot capture; what they need reaches
    // them through Reading.
    Reader read;
};

// Stores the two halves of a gesture. The lift is a copy of the press, so both carry the same
// finger id and place. Ids run from 0 to 9 and then start over: the eleventh gesture is finger 0
// again.
void addGesture(Reading& r, ScriptedTouch down, int liftFrame) {
    down.touchId = r.gestures++ % 10;
    ScriptedTouch up = down;
    up.down = false;
    up.frame = liftFrame;
    r.options.script.push_back(down);
    r.options.script.push_back(up);
}

// FRAME or FRAME:X,Y
void readTap(Reading& r) {
    const std::string& value = r.value();
    // Starts as the whole value, because without a colon splitPair leaves it so, and "30" is then
    // read as a frame alone.
    std::string_view frameText = value, place;
    const bool placed = splitPair(value, ':', frameText, place);
    int frame = 0;
    if (!parseWhole(frameText, frame) || frame < 0) return r.fail("--tap: '" + value + "' is not FRAME or FRAME:X,Y");
    // The finger lifts a frame later, and that frame must be a number too.
    if (frame == std::numeric_limits<int>::max()) {
        return r.fail("--tap: frame " + std::to_string(frame) + " leaves no frame to lift the finger in");
    }
    ScriptedTouch touch;
    touch.frame = frame;
    if (placed) {
        std::string_view xText, yText;
        double x = 0, y = 0;
        if (!splitPair(place, ',', xText, yText) || !parseReal(std::string(xText), x) ||
            !parseReal(std::string(yText), y)) {
            return r.fail("--tap: '" + value + "' is not FRAME or FRAME:X,Y");
        }
        // Whether the point lies in the frame is checked in checkTogether, since a --size may
        // still follow.
        touch.atCentre = false;
        touch.x = static_cast<float>(x);
        touch.y = static_cast<float>(y);
    }
    addGesture(r, touch, frame + 1);
}

// FROM:TO
void readHold(Reading& r) {
    const std::string& value = r.value();
    std::string_view fromText, toText;
    int from = 0, to = 0;
    if (!splitPair(value, ':', fromText, toText) || !parseWhole(fromText, from) || !parseWhole(toText, to) ||
        from < 0) {
        return r.fail("--hold: '" + value + "' is not FROM:TO");
    }
    // As FROM is already known not to be negative, this also rules out a negative TO. "5:5" is
    // refused; "5:6" is the shortest hold.
    if (to <= from) return r.fail("--hold: the finger must lift after it goes down (" + value + ")");
    ScriptedTouch touch;
    touch.frame = from;
    addGesture(r, touch, to);
}

// MS[:AIM] or, for a balance run, a list of them; AIM is safe, strip or both.
void readAutoplay(Reading& r) {
    const std::string& value = r.value();
    const std::string wrong =
        "--autoplay: '" + value + "' is not MS[:AIM] (MS from 0 to 1000, AIM safe, strip or both), or a list of them";
    // A repeated --autoplay replaces the earlier list instead of adding to it.
    r.options.autoplay.clear();
    std::string_view rest = value;
    while (true) {
        // Takes one item per round. "0:both,40" gives {0, safe}, {0, strip} and {40, safe}. With
        // no comma left, substr takes all the rest. An empty item, as after a trailing comma,
        // fails because parseWhole refuses empty text.
        const size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma), msText = item, aim = "safe";
        if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
            msText = item.substr(0, colon);
            aim = item.substr(colon + 1);
        }
        int milliseconds = 0;
        if (!parseWhole(msText, milliseconds) || milliseconds < 0 || milliseconds > 1000) return r.fail(wrong);
        if (aim != "safe" && aim != "strip" && aim != "both") return r.fail(wrong);
        // Two separate tests, not an either-or: "both" passes each of them and adds two skills,
        // safe first.
        if (aim != "strip") r.options.autoplay.push_back({milliseconds, false});
        if (aim != "safe") r.options.autoplay.push_back({milliseconds, true});
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
}

// The command line, one row per option, in the order --help lists them. A new option
// is one more row here (and its field in RunOptions).
const std::vector<OptionRow>& optionTable() {
    // Built once and then constant; findOption hands out pointers into it, which stay good for the
    // whole process.
    static const std::vector<OptionRow> table = {
        {"--data-dir", "DIR", "where progress and settings are kept (default $XDG_DATA_HOME/halvern-sports)",
         [](Reading& r) {
             if (r.value().empty()) return r.fail("--data-dir needs a folder");
             r.options.dataDir = r.value();
         }},
        {"--res-dir", "DIR", "the game's resources (else $HALVERN_RES_DIR, else the installed ones, else build/res)",
         [](Reading& r) {
             if (r.value().empty()) return r.fail("--res-dir needs a folder");
             r.options.resDir = r.value();
         }},
        {"--size", "WxH",
         "frame size in pixels (default 540x960); the size picks the picture class: up to 320 wide SD, "
         "up to 768 HD, above HDR",
         [](Reading& r) {
             // The separator is a small x, so "540X960" is refused. Width and height are stored
             // only after both have passed, never one without the other.
             std::string_view w, h;
             int width = 0, height = 0;
             if (!splitPair(r.value(), 'x', w, h) || !parseWhole(w, width) || !parseWhole(h, height)) {
                 return r.fail("--size: '" + r.value() + "' is not WIDTHxHEIGHT, e.g. 540x960");
             }
             if (width < kSmallestSide || height < kSmallestSide || width > kLargestSide || height > kLargestSide) {
                 return r.fail("--size: each side must be between " + std::to_string(kSmallestSide) + " and " +
                               std::to_string(kLargestSide) + " pixels");
             }
             r.options.width = width;
             r.options.height = height;
         }},
        {"--fullscreen", "", "start fullscreen (F11 switches back and forth)",
         [](Reading& r) { r.options.fullscreen = true; }},
        {"--renderer", "KIND",
         "software or accelerated (default: a graphics card's renderer where there is one, else SDL's "
         "software renderer drawn straight into the window)",
         [](Reading& r) {
             if (r.value() == "software") {
                 r.options.renderer = engine::RendererChoice::Software;
             } else if (r.value() == "accelerated") {
                 r.options.renderer = engine::RendererChoice::Accelerated;
             } else {
                 r.fail("--renderer: '" + r.value() + "' is not software or accelerated");
             }
         }},
        {"--headless", "", "no window and no audio device; only the frames asked for are drawn",
         [](Reading& r) { r.options.headless = true; }},
        {"--frames", "N", "run N frames, then quit (headless default: 60)",
         [](Reading& r) {
             int count = 0;
             if (!parseWhole(r.value(), count) || count < 1) {
                 return r.fail("--frames: '" + r.value() + "' is not a whole number of at least 1");
             }
             r.options.frames = count;
         }},
        {"--fixed-dt", "S", "every frame advances S seconds (headless default: 1/60)",
         [](Reading& r) {
             double seconds = 0;
             if (!parseReal(r.value(), seconds) || seconds <= 0 || seconds > 1) {
                 return r.fail("--fixed-dt: '" + r.value() + "' is not a number of seconds above 0 and at most 1");
             }
             r.options.fixedDt = seconds;
         }},
        {"--screenshot", "FILE", "write the last frame as a PNG",
         [](Reading& r) {
             if (r.value().empty()) return r.fail("--screenshot needs a file name");
             r.options.screenshot = r.value();
         }},
        {"--screenshot-every", "N DIR",
         "write every Nth frame (0, N, 2N, ...) to DIR as frame-NNNNNN.png "
         "(headless, no other frame is drawn)",
         [](Reading& r) {
             // Both values are checked before either is stored, so the interval and the folder are
             // set together.
             int frames = 0;
             if (!parseWhole(r.values[0], frames) || frames < 1) {
                 return r.fail("--screenshot-every: '" + r.values[0] +
                               "' is not a whole number of frames of at least 1");
             }
             if (r.values[1].empty()) return r.fail("--screenshot-every needs a folder after the number of frames");
             r.options.screenshotEvery = frames;
             r.options.screenshotFolder = r.values[1];
         }},
        {"--seed", "N", "seed of the random numbers; a headless run with a seed is a replay",
         [](Reading& r) {
             // Read as an unsigned 32-bit number, so "-1" and "4294967296" fail in the parse
             // itself and need no range test.
             std::uint32_t number = 0;
             if (!parseWhole(r.value(), number)) {
                 return r.fail("--seed: '" + r.value() + "' is not a whole number from 0 to 4294967295");
             }
             r.options.seed = number;
         }},
        {"--offline", "",
         "the network check answers offline: no videos, banners or interstitials are fetched, and a video offer asks "
         "the player to check the connection",
         [](Reading& r) { r.options.offline = true; }},
        {"--ad-stand-ins", "",
         "draw labelled stand-ins where a phone shows its banner, interstitial and rewarded video "
         "(to test those flows; the desktop shows none by default)",
         [](Reading& r) { r.options.adStandIns = true; }},
        {"--tap", "FRAME[:X,Y]",
         "scripted tap at frame FRAME (0 is the first), at the centre or at pixel X,Y "
         "(origin top-left); the finger lifts a frame later",
         readTap},
        {"--hold", "FROM:TO", "scripted finger down at frame FROM, lifted at frame TO", readHold},
        {"--autoplay", "MS[:AIM]",
         "the bot plays attempt after attempt, tapping within MS ms of the right moment "
         "(0: perfect), aiming safe (default) or at the perfect strip (strip)",
         readAutoplay},
        {"--simulate", "N",
         "the balance run: N attempts for each skill of --autoplay MS[:AIM],... (AIM may also be "
         "both), headless and undrawn, written to --report DIR",
         [](Reading& r) {
             int attempts = 0;
             if (!parseWhole(r.value(), attempts) || attempts < 1) {
                 return r.fail("--simulate: '" + r.value() + "' is not a whole number of attempts of at least 1");
             }
             r.options.simulate = attempts;
             // No option switches headless off again, so a balance run is headless wherever
             // --simulate stands on the line.
             r.options.headless = true;
         }},
        {"--report", "DIR", "the balance run's folder: attempts.csv, charts and a README.md",
         [](Reading& r) {
             if (r.value().empty()) return r.fail("--report needs a folder");
             r.options.reportFolder = r.value();
         }},
        {"--jobs", "J",
         "the balance run's simulated players at a time (default: the processors this process may run on)",
         [](Reading& r) {
             // Reads straight into the option, so a refused number can stay there. That does no
             // harm as long as callers test ok() before using the options, as runDesktop does.
             if (!parseWhole(r.value(), r.options.jobs) || r.options.jobs < 1 || r.options.jobs > 256) {
                 return r.fail("--jobs: '" + r.value() + "' is not a number of players at a time from 1 to 256");
             }
         }},
        {"--career", "K", "attempts each simulated player plays from a fresh install (default 100)",
         [](Reading& r) {
             if (!parseWhole(r.value(), r.options.career) || r.options.career < 1) {
                 return r.fail("--career: '" + r.value() + "' is not a whole number of attempts of at least 1");
             }
         }},
        {"--attempt-limit", "S", "game seconds after which a simulated attempt counts as still running (600)",
         [](Reading& r) {
             if (!parseReal(r.value(), r.options.attemptLimitSeconds) || r.options.attemptLimitSeconds <= 0) {
                 return r.fail("--attempt-limit: '" + r.value() + "' is not a number of seconds above 0");
             }
         }},
        {"--shard", "K/N",
         "the balance run plays only the K-th of N slices of its simulated players (the slices' rows in order are "
         "the whole run's)",
         [](Reading& r) {
             std::string_view k, n;
             int index = 0, count = 0;
             // K counts from 1, so "1/8" is the first slice and "8/8" the last, while "0/8" and
             // "9/8" are refused. N may be at most 100000.
             if (!splitPair(r.value(), '/', k, n) || !parseWhole(k, index) || !parseWhole(n, count) || count < 1 ||
                 count > 100000 || index < 1 || index > count) {
                 return r.fail("--shard: '" + r.value() + "' is not K/N with K from 1 to N, e.g. 2/8");
             }
             r.options.shardIndex = index;
             r.options.shardCount = count;
         }},
        {"--report-from", "CSV...",
         "the balance report, written to --report DIR, of rows already played: one run's attempts.csv, the "
         "shards of one run in order, or several variants' files, compared",
         [](Reading& r) { r.options.reportFrom.insert(r.options.reportFrom.end(), r.values.begin(), r.values.end()); }},
        {"--tuning", "FILE",
         "the numbers a designer tunes, from a JSON file naming only what it changes (--tuning-list), for the game "
         "and a balance run alike",
         [](Reading& r) {
             if (r.value().empty()) return r.fail("--tuning needs a JSON file");
             r.options.tuningFile = r.value();
         }},
        {"--tuning-list", "", "print every number a tuning file may change, with its default and range, and quit",
         [](Reading& r) { r.options.tuningList = true; }},
        {"--verbose", "", "log what happens as well as what goes wrong (ads shown, files read, shares saved)",
         [](Reading& r) { r.options.verbose = true; }},
        {"--version", "", "print the version and quit", [](Reading& r) { r.options.version = true; }},
        {"--help", "", "print this and quit (also -h)", [](Reading& r) { r.options.help = true; }},
    };
    return table;
}

// Names must match in full; a shortened one is unknown and gives null. "-h" is the one short form,
// turned into --help before the search.
const OptionRow* findOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionRow& row : optionTable()) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

// "CSV...": every value up to the next option, one at least.
bool takesList(const OptionRow& row) { return std::string_view(row.values).ends_with("..."); }

// Counts the spaces between the value names: "" gives 0, "DIR" gives 1 and "N DIR" gives 2.
// "CSV..." would also give 1, so the caller asks takesList before it relies on this number.
size_t valueCount(const OptionRow& row) {
    const std::string_view values = row.values;
    if (values.empty()) return 0;
    return 1 + static_cast<size_t>(std::count(values.begin(), values.end(), ' '));
}

// What is checked once every option is read: the options that go together.
void checkTogether(RunOptions& options, std::string& error) {
    // Overwrites `error` without a check, which is fine because every use returns at once; the
    // first rule broken is the one reported.
    auto fail = [&](const std::string& message) { error = message; };
    // A report plays nothing, so the checks on bots, shards and touches are skipped, and with them
    // the sorting of the script.
    if (!options.reportFrom.empty()) {
        if (options.simulate) return fail("--report-from reports rows already played: --simulate does not go with it");
        if (options.reportFolder.empty()) return fail("--report-from needs a folder for its report: --report DIR");
        return;
    }
    // "--shard 1/1" is the whole run and passes even without --simulate.
    if (options.shardCount > 1 && !options.simulate) return fail("--shard is for a balance run (--simulate N)");
    if (options.simulate) {
        if (options.autoplay.empty()) return fail("--simulate needs the bot's skill: --autoplay MS[:AIM],...");
        if (options.reportFolder.empty()) return fail("--simulate needs a folder for its report: --report DIR");
        if (!options.script.empty() || options.frames || !options.screenshot.empty()) {
            return fail("--simulate plays on its own: --tap, --hold, --frames and --screenshot do not go with it");
        }
    } else if (options.autoplay.size() > 1) {
        // Counts skills, not items, so a single "20:both" is refused here as well: a game has one
        // bot with one aim.
        return fail("--autoplay: a list of skills is for a balance run (--simulate N)");
    }
    // A headless run without --frames still ends, after its default count; a window
    // runs until it is closed (-1).
    const int frames = options.frames     ? *options.frames
                       : options.headless ? static_cast<int>(engine::kHeadlessFrames)
                                          : -1;
    // Runs after the whole line is read, so the final frame size and frame count apply wherever
    // they were given.
    for (const ScriptedTouch& touch : options.script) {
        // Pixels count from 0, so in a 540 wide frame an X of 539 is inside and 540 is outside.
        if (!touch.atCentre && (touch.x < 0 || touch.y < 0 || touch.x >= options.width || touch.y >= options.height)) {
            return fail("--tap at frame " + std::to_string(touch.frame) + ": the point lies outside the " +
                        std::to_string(options.width) + "x" + std::to_string(options.height) + " frame");
        }
        // Only the press must fall within the run. With --frames 60 the last frame is 59, and a
        // tap there is accepted although its lift at 60 is never reached.
        if (frames >= 0 && touch.down && touch.frame >= frames) {
            return fail("scripted touch at frame " + std::to_string(touch.frame) + " is after the last frame (" +
                        std::to_string(frames - 1) + ")");
        }
    }
    // Lifts first, so a tap may follow the previous one's lift in the same frame.
    std::stable_sort(options.script.begin(), options.script.end(), [](const ScriptedTouch& a, const ScriptedTouch& b) {
        // The frame hook in loopConfigFor walks the script once and needs this order. Entries that
        // compare equal keep their command-line order, because the sort is stable.
        if (a.frame != b.frame) return a.frame < b.frame;
        return !a.down && b.down;
    });
}

// Text broken at spaces into lines of at most `width` characters, the first of them
// at most `firstWidth`.
std::vector<std::string> wrapped(std::string_view text, size_t firstWidth, size_t width) {
    // Begins with one empty line, so the result has at least one line even for empty text.
    std::vector<std::string> lines{""};
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        const size_t room = lines.size() == 1 ? firstWidth : width;
        // The 1 is the space that would join the word on. With room for 10, "aaaa bbbb" (9) cannot
        // take "cc", as 9 + 1 + 2 is 12. A word longer than the room gets a line of its own and is
        // not cut.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > room) lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
    }
    return lines;
}

// Roff: a leading dot or quote would start a request, a backslash an escape, and a
// hyphen must be a real minus to be searched for and copied.
std::string roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '-') {
            out += "\\-";
        } else if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    // The inserted escape has no width, so it moves the character away from the start of the line
    // and prints nothing.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

// Reads the options from left to right until the first error. Flags such as --help are only
// recorded, so a wrong option after --help still makes the whole line an error.
ParsedOptions parseRunOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    // Lives outside the loop because taps and holds share one count of finger ids across all their
    // options.
    int gestures = 0;
    for (size_t i = 0; i < args.size() && parsed.ok(); ++i) {
        std::string name = args[i];
        std::optional<std::string> joined;
        // Splits "--size=540x960" at the first equals sign, so the value may itself contain more
        // of them. Only names with two dashes are split. "--data-dir=" gives an empty value, not a
        // missing one, and the reader then refuses it.
        if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            joined = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const OptionRow* row = findOption(name);
        if (!row) {
            // Quotes the argument as typed, including any "=value" part.
            parsed.error = "unknown option '" + args[i] + "' (try --help)";
            break;
        }
        Reading reading{parsed.options, {}, parsed.error, gestures};
        const size_t count = valueCount(*row);
        if (count == 0) {
            if (joined) reading.fail(name + " takes no value");
        } else if (takesList(*row)) {
            // A joined value is the first of the list and the following arguments still join it:
            // "--report-from=a.csv b.csv" gives two files. The list ends at the next argument that
            // starts with two dashes.
            if (joined) reading.values.push_back(*joined);
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) reading.values.push_back(args[++i]);
            if (reading.values.empty()) reading.fail(name + " needs one value or more: " + name + " " + row->values);
        } else if (count == 1 && joined) {
            // A value joined with "=" is taken as it stands, so this is the way to pass one that
            // starts with two dashes.
            reading.values.push_back(*joined);
        } else if (count == 1) {
            // "--frames --headless": the value was forgotten, the next option is not it.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                reading.fail(name + " needs a value");
            else
                reading.values.push_back(args[++i]);
        } else if (joined || i + count >= args.size()) {
            // Indexed by the number of values; 0 and 1 are blank because the branches above deal
            // with them. An option with several values does not accept the "=" form.
            static const char* const kCounts[] = {"", "", "two", "three", "four"};
            reading.fail(name + " needs " + (count < std::size(kCounts) ? kCounts[count] : "more") +
                         " values: " + name + " " + row->values);
        } else {
            // For an option at index 0 with two values this copies arguments 1 and 2; the step
            // below then moves i to 2, and the loop goes on at 3.
            reading.values.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                  args.begin() + static_cast<std::ptrdiff_t>(i + count) + 1);
            i += count;
        }
        // Skipped after a failure above, so a reader can count on having its values.
        if (parsed.ok()) row->read(reading);
    }
    if (parsed.ok()) checkTogether(parsed.options, parsed.error);
    return parsed;
}

std::vector<OptionHelp> optionHelp() {
    std::vector<OptionHelp> rows;
    // Hands out what the table says about each option but not its reader, which stays private to
    // this code.
    for (const OptionRow& row : optionTable()) rows.push_back({row.name, row.values, row.help});
    return rows;
}

std::string usageText(const std::string& program) {
    constexpr size_t kHelpColumn = 23, kWidth = 100;
    std::string text = "Usage: " + program + " [options]\n";
    for (const OptionRow& row : optionTable()) {
        std::string head = std::string("  ") + row.name;
        if (*row.values) head += std::string(" ") + row.values;
        // Pads the name to the help column, with two spaces at least. "  --size WxH" has 12
        // characters and gets 11 more, reaching 23; "  --screenshot-every N DIR" has 26, already
        // past the column, and gets 2.
        head += std::string(head.size() + 1 < kHelpColumn ? kHelpColumn - head.size() : 2, ' ');
        bool first = true;
        // The first line has only the room its head leaves: 77 characters after a head of 23, but
        // 72 after one of 28. The lines below it start at the help column and have 77.
        for (const std::string& line : wrapped(row.help, kWidth - head.size(), kWidth - kHelpColumn)) {
            text += (first ? head : std::string(kHelpColumn, ' ')) + line + "\n";
            first = false;
        }
    }
    for (const std::string& line : wrapped("In a window: the mouse is the finger, Space taps the centre, Tab and the "
                                           "arrows move the focus between buttons, Enter (or Space) presses the "
                                           "focused one, Escape or Backspace is the back key, F11 switches "
                                           "fullscreen; a game controller's A, B, d-pad and Start do the same.",
                                           kWidth, kWidth)) {
        text += line + "\n";
    }
    return text;
}

std::string manPageOptions() {
    std::string text;
    for (const OptionRow& row : optionTable()) {
        // The name in bold, what follows it in italics.
        text += std::string(".TP\n") + (*row.values ? ".BI " : ".B ") + roff(row.name);
        // The quotes make the values one argument of .BI, leading space included; unquoted, "N
        // DIR" would be two arguments, and the second would come out bold. For --size the line
        // reads: .BI \-\-size " WxH"
        if (*row.values) text += std::string(" \" ") + roff(row.values) + "\"";
        text += "\n";
        // The help starts a line of its own, the place where a leading dot or quote would be taken
        // for a request, so it goes through roff too.
        text += roff(row.help) + "\n";
    }
    return text;
}

}  // namespace desktop
