/*
 * Turns the argument list into a filled RunOptions or a one-line error. parseRunOptions creates
 * the result and hands it to a Parser, which walks the arguments from left to right, looks each
 * name up in three tables (no value, two values, one value) and calls the handler found there.
 * Handlers check their text and write straight into the shared options; the first failure ends the
 * walk. Rules that involve several options wait for finish(), which runs after a walk without
 * errors, because options may come in any order.
 */
#include "hosts/desktop/RunOptions.h"

#include "engine/app/MainLoop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace desktop {
namespace {

// Both limits are inclusive. size() builds its error message from them, so changing a number here
// keeps the check and the text in step.
constexpr int kLargestSide = 8192;
constexpr int kSmallestSide = 16;

// Succeeds only if the whole text is one number that fits the type. from_chars stops at the first
// character it cannot use, so "12x" parses as 12 and is refused by the end-pointer test. It skips
// no blanks, takes no plus sign, and accepts a minus only for signed types. After a failure `out`
// may still have changed, as with "12x".
template <typename Number>
bool parseWhole(std::string_view text, Number& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Same whole-text rule as parseWhole. from_chars also reads "inf" and "nan" as valid numbers,
// hence the extra isfinite test: a NaN would slip through range checks such as `seconds <= 0`.
bool parseReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out);
}

// "A<sep>B" split at the first separator.
bool splitPair(std::string_view text, char separator, std::string_view& first, std::string_view& second) {
    // Without a separator both outputs stay untouched, which tap() relies on. Either half may be
    // empty, and a further separator stays in the second: "1x2x3" gives "1" and "2x3", which
    // parseWhole then refuses. The views point into the caller's text.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return false;
    first = text.substr(0, at);
    second = text.substr(at + 1);
    return true;
}

// Holds references to the caller's result, so it must not outlive it. Adding an option takes a
// handler, an entry in the table that fits its number of values, and a line in usageText().
class Parser {
public:
    explicit Parser(ParsedOptions& parsed) : parsed_(parsed), options_(parsed.options) {}

    void run(const std::vector<std::string>& args) {
        for (size_t i = 0; i < args.size() && parsed_.ok(); ++i) {
            std::string name = args[i];
            std::optional<std::string> value;
            // Only names that begin with "--" are split, so "-h=1" stays whole and ends as an
            // unknown option. "--size=540x960" gives the name "--size" and the value "540x960".
            // "--seed=" gives a value that is present but empty, which the handler has to refuse.
            if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
                // The value must be copied out before the name is cut, since both come from the
                // same string.
                value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
            const auto flag = flags().find(name);
            if (flag != flags().end()) {
                if (value) return fail(name + " takes no value");
                (this->*flag->second)();
                continue;
            }
            if (const auto pair = twoValued().find(name); pair != twoValued().end()) {
                // Both values must be separate arguments, so the "=" form is refused. With three
                // arguments and the option at index 0, i + 2 is 2 and still in range; with two
                // arguments it is not.
                if (value || i + 2 >= args.size()) return fail(name + " needs two values, e.g. " + name + " 60 shots");
                (this->*pair->second)(args[i + 1], args[i + 2]);
                i += 2;
                continue;
            }
            const auto option = valued().find(name);
            // Quotes the argument as typed, including an "=value" part that has already been cut
            // from `name`.
            if (option == valued().end()) return fail("unknown option '" + args[i] + "' (try --help)");
            // A value given with "=" skips this check, so "--data-dir=--odd" is accepted. A single
            // dash passes too: "--tap -5" reaches tap(), which refuses the negative frame itself.
            if (!value) {
                // "--frames --headless": the value was forgotten, the next option is not it.
                if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return fail(name + " needs a value");
                // Advancing i here keeps the loop from reading the value as the next option.
                value = args[++i];
            }
            (this->*option->second)(*value);
        }
        if (parsed_.ok()) finish();
    }

private:
    using Flag = void (Parser::*)();
    using Valued = void (Parser::*)(const std::string&);
    using TwoValued = void (Parser::*)(const std::string&, const std::string&);

    // Built on the first call and shared from then on. It is returned by reference because run()
    // compares an iterator from one call with end() from another, which is valid only within the
    // same map.
    static const std::map<std::string, Flag>& flags() {
        static const std::map<std::string, Flag> table = {
            {"--headless", &Parser::headless}, {"--offline", &Parser::offline}, {"--fullscreen", &Parser::fullscreen},
            {"--help", &Parser::help},         {"--version", &Parser::version}, {"-h", &Parser::help}};
        return table;
    }
    static const std::map<std::string, Valued>& valued() {
        static const std::map<std::string, Valued> table = {{"--data-dir", &Parser::dataDir},
                                                            {"--res-dir", &Parser::resDir},
                                                            {"--size", &Parser::size},
                                                            {"--frames", &Parser::frames},
                                                            {"--fixed-dt", &Parser::fixedDt},
                                                            {"--screenshot", &Parser::screenshot},
                                                            {"--seed", &Parser::seed},
                                                            {"--tap", &Parser::tap},
                                                            {"--hold", &Parser::hold},
                                                            {"--autoplay", &Parser::autoplay},
                                                            {"--simulate", &Parser::simulate},
                                                            {"--report", &Parser::report},
                                                            {"--jobs", &Parser::jobs},
                                                            {"--career", &Parser::career},
                                                            {"--attempt-limit", &Parser::attemptLimit}};
        return table;
    }

    static const std::map<std::string, TwoValued>& twoValued() {
        static const std::map<std::string, TwoValued> table = {{"--screenshot-every", &Parser::screenshotEvery}};
        return table;
    }

    void fail(const std::string& message) {
        // Keeps the first message if fail() is called again, so the user sees the earliest cause.
        if (parsed_.ok()) parsed_.error = message;
    }

    void headless() { options_.headless = true; }
    void offline() { options_.offline = true; }
    void fullscreen() { options_.fullscreen = true; }
    void help() { options_.help = true; }
    void version() { options_.version = true; }

    void dataDir(const std::string& value) {
        // An empty dataDir stands for the default directory, so accepting "--data-dir=" would
        // quietly select the default instead of reporting the missing folder.
        if (value.empty()) return fail("--data-dir needs a folder");
        options_.dataDir = value;
    }

    void resDir(const std::string& value) {
        if (value.empty()) return fail("--res-dir needs a folder");
        options_.resDir = value;
    }

    void size(const std::string& value) {
        std::string_view w, h;
        int width = 0, height = 0;
        // The tests run left to right, so w and h are parsed only once the split has filled them.
        // "540x960" gives 540 and 960; "540x" fails on the empty height.
        if (!splitPair(value, 'x', w, h) || !parseWhole(w, width) || !parseWhole(h, height)) {
            return fail("--size: '" + value + "' is not WIDTHxHEIGHT, e.g. 540x960");
        }
        if (width < kSmallestSide || height < kSmallestSide || width > kLargestSide || height > kLargestSide) {
            return fail("--size: each side must be between " + std::to_string(kSmallestSide) + " and " +
                        std::to_string(kLargestSide) + " pixels");
        }
        // Stored only after both sides have passed. A repeated --size replaces the earlier one,
        // and finish() checks tap positions against the final size.
        options_.width = width;
        options_.height = height;
    }

    void frames(const std::string& value) {
        int count = 0;
        if (!parseWhole(value, count) || count < 1) {
            return fail("--frames: '" + value + "' is not a whole number of at least 1");
        }
        options_.frames = count;
    }

    void fixedDt(const std::string& value) {
        double seconds = 0;
        // Exactly 1 is allowed and 0 is not: a frame that advances no time would keep the game
        // clock still.
        if (!parseReal(value, seconds) || seconds <= 0 || seconds > 1) {
            return fail("--fixed-dt: '" + value + "' is not a number of seconds above 0 and at most 1");
        }
        options_.fixedDt = seconds;
    }

    void screenshot(const std::string& value) {
        if (value.empty()) return fail("--screenshot needs a file name");
        options_.screenshot = value;
    }

    void screenshotEvery(const std::string& every, const std::string& folder) {
        int frames = 0;
        if (!parseWhole(every, frames) || frames < 1) {
            return fail("--screenshot-every: '" + every + "' is not a whole number of frames of at least 1");
        }
        // Reached with "--screenshot-every 60 ''", an argument that exists but is empty. Both
        // values are checked before either is stored.
        if (folder.empty()) return fail("--screenshot-every needs a folder after the number of frames");
        options_.screenshotEvery = frames;
        options_.screenshotFolder = folder;
    }

    void seed(const std::string& value) {
        std::uint32_t number = 0;
        // The unsigned type does the range check: from_chars takes no minus sign for it, and
        // 4294967296 is reported as out of range.
        if (!parseWhole(value, number)) {
            return fail("--seed: '" + value + "' is not a whole number from 0 to 4294967295");
        }
        options_.seed = number;
    }

    // MS[:AIM] or, for a balance run, a list of them; AIM is safe, strip or both.
    void autoplay(const std::string& value) {
        const std::string wrong = "--autoplay: '" + value +
                                  "' is not MS[:AIM] (MS from 0 to 1000, AIM safe, strip or both), or a list of them";
        // A second --autoplay replaces the first list, whereas repeated --tap and --hold options
        // add to the script.
        options_.autoplay.clear();
        std::string_view rest = value;
        while (true) {
            const size_t comma = rest.find(',');
            // Without a comma the count is npos, and substr then takes the rest of the text, so
            // the last item needs no special case. The aim stays "safe" unless a colon follows.
            std::string_view item = rest.substr(0, comma), msText = item, aim = "safe";
            if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
                msText = item.substr(0, colon);
                aim = item.substr(colon + 1);
            }
            int milliseconds = 0;
            // Empty items fail here, because parseWhole refuses empty text: "40," leaves an empty
            // second item.
            if (!parseWhole(msText, milliseconds) || milliseconds < 0 || milliseconds > 1000) return fail(wrong);
            if (aim != "safe" && aim != "strip" && aim != "both") return fail(wrong);
            // "both" passes this test and the next, adding two skills. "40:both,80:strip" becomes
            // 40 safe, 40 strip, 80 strip, in that order.
            if (aim != "strip") options_.autoplay.push_back({milliseconds, false});
            if (aim != "safe") options_.autoplay.push_back({milliseconds, true});
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
    }

    void simulate(const std::string& value) {
        int attempts = 0;
        if (!parseWhole(value, attempts) || attempts < 1) {
            return fail("--simulate: '" + value + "' is not a whole number of attempts of at least 1");
        }
        options_.simulate = attempts;
        // A balance run implies --headless, so the user need not give it as well.
        options_.headless = true;
    }

    void report(const std::string& value) {
        if (value.empty()) return fail("--report needs a folder");
        options_.reportFolder = value;
    }

    void jobs(const std::string& value) {
        // Parses straight into the option, so a refused value can remain there; the error set
        // below makes the whole result unusable. An explicit 0 is refused, although 0 is the
        // default that leaves the choice to the program.
        if (!parseWhole(value, options_.jobs) || options_.jobs < 1 || options_.jobs > 256) {
            return fail("--jobs: '" + value + "' is not a number of players at a time from 1 to 256");
        }
    }

    void career(const std::string& value) {
        if (!parseWhole(value, options_.career) || options_.career < 1) {
            return fail("--career: '" + value + "' is not a whole number of attempts of at least 1");
        }
    }

    void attemptLimit(const std::string& value) {
        if (!parseReal(value, options_.attemptLimitSeconds) || options_.attemptLimitSeconds <= 0) {
            return fail("--attempt-limit: '" + value + "' is not a number of seconds above 0");
        }
    }

    // FRAME or FRAME:X,Y
    void tap(const std::string& value) {
        // Starts as the whole value, so that "12" without a colon still leaves the frame text in
        // place when splitPair fails.
        std::string_view frameText = value, place;
        const bool placed = splitPair(value, ':', frameText, place);
        int frame = 0;
        if (!parseWhole(frameText, frame) || frame < 0) {
            return fail("--tap: '" + value + "' is not FRAME or FRAME:X,Y");
        }
        // The finger lifts a frame later, and that frame must be a number too.
        if (frame == std::numeric_limits<int>::max()) {
            return fail("--tap: frame " + std::to_string(frame) + " leaves no frame to lift the finger in");
        }
        ScriptedTouch touch;
        touch.frame = frame;
        touch.touchId = nextTouchId();
        if (placed) {
            std::string_view xText, yText;
            double x = 0, y = 0;
            // The point is checked here for form only. A --size further along the command line may
            // still change the frame, so finish() tests whether the point lies inside it.
            if (!splitPair(place, ',', xText, yText) || !parseReal(std::string(xText), x) ||
                !parseReal(std::string(yText), y)) {
                return fail("--tap: '" + value + "' is not FRAME or FRAME:X,Y");
            }
            touch.atCentre = false;
            touch.x = static_cast<float>(x);
            touch.y = static_cast<float>(y);
        }
        // "--tap 10" puts the finger down at frame 10 and lifts it at frame 11.
        addGesture(touch, frame + 1);
    }

    // FROM:TO
    void hold(const std::string& value) {
        std::string_view fromText, toText;
        int from = 0, to = 0;
        if (!splitPair(value, ':', fromText, toText) || !parseWhole(fromText, from) || !parseWhole(toText, to) ||
            from < 0) {
            return fail("--hold: '" + value + "' is not FROM:TO");
        }
        // Equal frames must be refused: finish() sorts lifts before touches within a frame, so the
        // lift would come before its own touch and the finger would stay down.
        if (to <= from) return fail("--hold: the finger must lift after it goes down (" + value + ")");
        ScriptedTouch touch;
        touch.frame = from;
        touch.touchId = nextTouchId();
        addGesture(touch, to);
    }

    void addGesture(ScriptedTouch down, int liftFrame) {
        // The copy gives the lift the same touch id and position as the touch it ends.
        ScriptedTouch up = down;
        up.down = false;
        up.frame = liftFrame;
        options_.script.push_back(down);
        options_.script.push_back(up);
    }

    // Taps and holds share one counter. Ids run from 0 to 9 and then repeat, so the eleventh
    // gesture gets 0 again.
    int nextTouchId() { return gestures_++ % 10; }

    // Checks the rules between options, then puts the script in the order that ScriptedTouch
    // readers are promised. The sort comes last, so a failed check leaves the script as typed.
    void finish() {
        if (options_.simulate) {
            if (options_.autoplay.empty()) return fail("--simulate needs the bot's skill: --autoplay MS[:AIM],...");
            if (options_.reportFolder.empty()) return fail("--simulate needs a folder for its report: --report DIR");
            if (!options_.script.empty() || options_.frames || !options_.screenshot.empty()) {
                return fail("--simulate plays on its own: --tap, --hold, --frames and --screenshot do not go with it");
            }
        } else if (options_.autoplay.size() > 1) {
            return fail("--autoplay: a list of skills is for a balance run (--simulate N)");
        }
        // A headless run without --frames still ends, after its default count; a window
        // runs until it is closed (-1).
        const int frames = options_.frames     ? *options_.frames
                           : options_.headless ? static_cast<int>(engine::kHeadlessFrames)
                                               : -1;
        for (const ScriptedTouch& touch : options_.script) {
            // Valid pixels run from 0 up to but not including the side: at width 540, x = 539.5
            // passes and 540 does not.
            if (!touch.atCentre &&
                (touch.x < 0 || touch.y < 0 || touch.x >= options_.width || touch.y >= options_.height)) {
                return fail("--tap at frame " + std::to_string(touch.frame) + ": the point lies outside the " +
                            std::to_string(options_.width) + "x" + std::to_string(options_.height) + " frame");
            }
            // Only the touch must fall within the run. With --frames 60 the last frame is 59, so
            // "--tap 59" is accepted although its lift belongs to frame 60. A window's -1 turns
            // the check off.
            if (frames >= 0 && touch.down && touch.frame >= frames) {
                return fail("scripted touch at frame " + std::to_string(touch.frame) + " is after the last frame (" +
                            std::to_string(frames - 1) + ")");
            }
        }
        // Lifts first, so a tap may follow the previous one's lift in the same frame.
        std::stable_sort(options_.script.begin(), options_.script.end(),
                         [](const ScriptedTouch& a, const ScriptedTouch& b) {
                             // "--tap 11 --tap 10" is stored as down 11, up 12, down 10, up 11 and
                             // sorted to down 10, up 11, down 11, up 12. Events equal in frame and
                             // kind keep their command-line order because the sort is stable.
                             if (a.frame != b.frame) return a.frame < b.frame;
                             return !a.down && b.down;
                         });
    }

    ParsedOptions& parsed_;
    RunOptions& options_;
    int gestures_ = 0;
};

}  // namespace

ParsedOptions parseRunOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    // After an error the options may be partly filled, so callers must look at ok() before using
    // them.
    Parser(parsed).run(args);
    return parsed;
}

std::string usageText(const std::string& program) {
    // The defaults in this text are typed by hand. They have to follow the initial values in
    // RunOptions and, for headless frames, engine::kHeadlessFrames.
    return "Usage: " + program +
           " [options]\n"
           "  --data-dir DIR       where progress and settings are kept\n"
           "  --res-dir DIR        the game's resources (else $HALVERN_RES_DIR, then the installed ones)\n"
           "  --size WxH           frame size in pixels (default 540x960)\n"
           "  --headless           no window and no audio device\n"
           "  --fullscreen         start fullscreen (F11 switches back and forth)\n"
           "  --frames N           run N frames, then quit (headless default: 60)\n"
           "  --fixed-dt S         every frame advances S seconds (headless default: 1/60)\n"
           "  --screenshot FILE    write the last frame as a PNG\n"
           "  --screenshot-every N DIR  write every Nth frame (0, N, 2N, ...) to DIR as frame-NNNNNN.png\n"
           "  --seed N             seed of the random numbers\n"
           "  --offline            the network check answers offline\n"
           "  --tap FRAME[:X,Y]    scripted tap at frame FRAME (0 is the first), at the centre or at pixel X,Y\n"
           "  --hold FROM:TO       scripted finger down at frame FROM, lifted at frame TO\n"
           "  --autoplay MS[:AIM]  the bot plays, tapping within MS milliseconds of the right moment,\n"
           "                       aiming safe (default) or at the strip\n"
           "  --simulate N         balance run: N attempts for each skill of --autoplay MS[:AIM],... (AIM may\n"
           "                       be both), headless, written to --report DIR; --jobs J players at a time,\n"
           "                       --career K attempts per player (100), --attempt-limit S seconds (600)\n"
           "  --version            print the version and quit\n"
           "  --help               print this and quit\n"
           "In a window: the mouse is the finger, Space taps the centre, Escape or Backspace is the back key,\n"
           "F11 switches fullscreen.\n";
}

}  // namespace desktop
