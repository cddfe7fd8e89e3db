/*
 * Feeds argument lists to the desktop command-line parser and checks what comes back, either
 * filled-in options or an error message. A successful parse is asserted with ok() before its
 * options are read; a refused one is checked by a fragment of its error, so the rest of the
 * wording can change. Later tests go beyond parsing and hold the README, the usage text and the
 * man page options to the same option table. No fixture or state is shared, so the tests can run
 * in any order.
 */
#include "hosts/desktop/RunOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using desktop::parseRunOptions;
using desktop::RunOptions;

namespace {

// Frames, step and seed are optionals, so an option left out stays distinguishable from one given
// a value. Changing 540 x 960 here also moves the bounds that the out-of-window tap cases rely on.
TEST(RunOptions, DefaultsAreAPortraitWindow) {
    const auto parsed = parseRunOptions({});
    ASSERT_TRUE(parsed.ok());
    const RunOptions& o = parsed.options;
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.fixedDt.has_value());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.offline);
    EXPECT_FALSE(o.adStandIns);
    EXPECT_FALSE(o.help);
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_TRUE(o.script.empty());
}

// Covers both spellings, the value as the next word and the value after an equals sign, and then
// the options whose values have a form of their own.
TEST(RunOptions, EveryOptionIsRead) {
    const auto parsed = parseRunOptions(
        {"--data-dir", "/tmp/save",  "--res-dir", "/opt/res",   "--version", "--size",       "720x1280",
         "--headless", "--frames",   "120",       "--fixed-dt", "0.02",      "--screenshot", "out.png",
         "--seed",     "4294967295", "--offline", "--autoplay", "40",        "--help",       "--ad-stand-ins"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const RunOptions& o = parsed.options;
    EXPECT_EQ(o.dataDir, "/tmp/save");
    EXPECT_EQ(o.resDir, "/opt/res");
    EXPECT_TRUE(o.version);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // The floating-point macro compares plain doubles, so the optional has to be dereferenced
    // here, while frames and seed can be compared as optionals.
    EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
    EXPECT_EQ(o.screenshot, "out.png");
    // 4294967295 is the largest 32-bit unsigned value and must pass whole; one more is among the
    // refused command lines below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.offline);
    EXPECT_TRUE(o.adStandIns);
    // A bare number gives one skill whose second member is false; the suffix ":strip" turns that
    // member true.
    EXPECT_EQ(o.autoplay, (std::vector<desktop::BotSkill>{{40, false}}));
    EXPECT_TRUE(o.help);

    const auto joined = parseRunOptions({"--frames=5", "--size=100x200", "--seed=7"});
    ASSERT_TRUE(joined.ok()) << joined.error;
    EXPECT_EQ(joined.options.frames, 5);
    EXPECT_EQ(joined.options.width, 100);
    EXPECT_EQ(joined.options.seed, 7u);

    using desktop::BotSkill;
    EXPECT_EQ(parseRunOptions({"--autoplay", "40:strip"}).options.autoplay, (std::vector<BotSkill>{{40, true}}));
    const auto balance = parseRunOptions({"--simulate", "2000", "--autoplay", "0,60:both,120:strip", "--report", "out",
                                          "--jobs", "6", "--career", "50", "--attempt-limit", "90"});
    ASSERT_TRUE(balance.ok()) << balance.error;
    EXPECT_EQ(balance.options.simulate, 2000);
    // The arguments hold no --headless: --simulate switches it on by itself.
    EXPECT_TRUE(balance.options.headless);
    // Three items become four skills, in the order written: 0 gives {0, false}, 60:both gives {60,
    // false} and then {60, true}, and 120:strip gives {120, true}.
    EXPECT_EQ(balance.options.autoplay, (std::vector<BotSkill>{{0, false}, {60, false}, {60, true}, {120, true}}));
    EXPECT_EQ(balance.options.reportFolder, "out");
    EXPECT_EQ(balance.options.jobs, 6);
    EXPECT_EQ(balance.options.career, 50);
    EXPECT_DOUBLE_EQ(balance.options.attemptLimitSeconds, 90);

    EXPECT_EQ(parseRunOptions({}).options.renderer, engine::RendererChoice::Automatic);
    EXPECT_EQ(parseRunOptions({"--renderer", "software"}).options.renderer, engine::RendererChoice::Software);
    EXPECT_EQ(parseRunOptions({"--renderer=accelerated"}).options.renderer, engine::RendererChoice::Accelerated);

    // This option takes two words, an interval and a folder. The --headless behind them shows that
    // parsing resumes at the right word.
    const auto series = parseRunOptions({"--screenshot-every", "30", "shots", "--headless"});
    ASSERT_TRUE(series.ok()) << series.error;
    EXPECT_EQ(series.options.screenshotEvery, 30);
    EXPECT_EQ(series.options.screenshotFolder, "shots");
    EXPECT_TRUE(series.options.headless);
}

// A tap at frame N is a press at N and a lift at N + 1, while a hold names both frames. The
// options are given out of order on purpose, so the script has to be sorted by frame.
TEST(RunOptions, TapsAndHoldsBecomeFingerEventsInFrameOrder) {
    const auto parsed = parseRunOptions({"--hold", "10:40", "--tap", "3", "--tap", "11:100,200.5", "--tap", "4"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    struct Expected {
        int frame;
        bool down;
        // True when the option named no point; only the tap with coordinates, 11:100,200.5,
        // expects false.
        bool atCentre;
    };
    // Traced: tap 3 gives 3 and 4, tap 4 gives 4 and 5, hold 10:40 gives 10 and 40, and tap 11
    // gives 11 and 12. At frame 4 the lift must come before the new press.
    const Expected expected[] = {
        {3, true, true},  {4, false, true},  {4, true, true},    {5, false, true},
        {10, true, true}, {11, true, false}, {12, false, false}, {40, false, true},
    };
    const auto& script = parsed.options.script;
    // Fatal on a mismatch, because the loop below indexes the expected table by the script's
    // length.
    ASSERT_EQ(script.size(), std::size(expected));
    for (size_t i = 0; i < script.size(); ++i) {
        EXPECT_EQ(script[i].frame, expected[i].frame) << i;
        EXPECT_EQ(script[i].down, expected[i].down) << i;
        EXPECT_EQ(script[i].atCentre, expected[i].atCentre) << i;
    }
    // Entry 5 is the press at frame 11, the one tap that was given a point.
    EXPECT_FLOAT_EQ(script[5].x, 100.0f);
    EXPECT_FLOAT_EQ(script[5].y, 200.5f);
    // The tap at frame 4 lifts the tap of frame 3 before going down: two fingers.
    EXPECT_NE(script[1].touchId, script[2].touchId);
    // The hold keeps one finger from frame 10 to frame 40, even though another tap begins and ends
    // in between.
    EXPECT_EQ(script[4].touchId, script[7].touchId);
}

TEST(RunOptions, BadCommandLinesSayWhatIsWrongInOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Several cases sit right on a limit. With --frames 10 the frames are 0 to 9, so a tap at 10
    // is too late; a headless run defaults to 60 frames, so 59 is the last. A tap at x 600 falls
    // outside the default width of 540. 2147483647 is the largest 32-bit int, which leaves no next
    // frame for the lift. A word that is itself an option, as in --frames --headless, is not taken
    // as the missing value.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"extra"}, "unknown option 'extra'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--data-dir", "--offline"}, "--data-dir needs a value"},
        {{"--res-dir="}, "--res-dir"},
        {{"--frames", "0"}, "--frames"},
        {{"--renderer", "opengl"}, "--renderer: 'opengl' is not software or accelerated"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--size", "540"}, "--size"},
        {{"--size", "540x"}, "--size"},
        {{"--size", "0x960"}, "between"},
        {{"--size", "540x100000"}, "between"},
        {{"--size", "-540x960"}, "--size"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "2"}, "--fixed-dt"},
        {{"--fixed-dt", "fast"}, "--fixed-dt"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--screenshot="}, "--screenshot"},
        {{"--headless=yes"}, "takes no value"},
        {{"--tap", "x"}, "--tap"},
        {{"--tap", "-1"}, "--tap"},
        {{"--tap", "5:10"}, "--tap"},
        {{"--tap", "5:10,"}, "--tap"},
        {{"--tap", "5:600,10"}, "outside"},
        {{"--tap", "5:-1,10"}, "outside"},
        {{"--hold", "5"}, "--hold"},
        {{"--hold", "9:3"}, "lift after"},
        {{"--hold", "4:4"}, "lift after"},
        {{"--frames", "10", "--tap", "10"}, "after the last frame"},
        {{"--screenshot-every", "0", "shots"}, "--screenshot-every"},
        {{"--screenshot-every", "ten", "shots"}, "--screenshot-every"},
        {{"--screenshot-every", "10"}, "two values"},
        {{"--screenshot-every=10", "shots"}, "two values"},
        {{"--screenshot-every", "10", ""}, "folder"},
        {{"--autoplay", "40:wild"}, "--autoplay"},
        {{"--autoplay", "40,"}, "--autoplay"},
        {{"--autoplay", "40,80"}, "--simulate"},
        {{"--simulate", "10", "--report", "out"}, "--autoplay"},
        {{"--simulate", "10", "--autoplay", "40"}, "--report"},
        {{"--simulate", "0", "--autoplay", "40", "--report", "out"}, "--simulate"},
        {{"--simulate", "10", "--autoplay", "40", "--report", "out", "--tap", "5"}, "plays on its own"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--career", "-3"}, "--career"},
        {{"--attempt-limit", "0"}, "--attempt-limit"},
        {{"--autoplay", "fast"}, "--autoplay"},
        {{"--autoplay", "5000"}, "--autoplay"},
        {{"--autoplay", "-1"}, "--autoplay"},
        {{"--tap", "2147483647"}, "no frame to lift"},
        {{"--headless", "--tap", "60"}, "after the last frame (59)"},
        {{"--headless", "--hold", "75:80"}, "after the last frame (59)"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseRunOptions(c.args);
        std::string joined;
        for (const auto& arg : c.args) joined += arg + " ";
        EXPECT_FALSE(parsed.ok()) << joined;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << joined << "-> " << parsed.error;
        // The message must stay on one line, even when it quotes what the user typed.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << joined;
    }
}

// The accepted side of the limits above. A tap at 59 passes although its lift would fall on frame
// 60, and 2147483646 still leaves one frame number for the lift.
TEST(RunOptions, TouchesInsideTheRunAreAccepted) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--headless", "--tap", "59"},  // the last of the default 60 frames
                                               {"--headless", "--frames", "600", "--tap", "300"},
                                               {"--tap", "2147483646"},  // a window runs until it is closed
                                               {"--autoplay", "0"}}) {
        // The message prints the second word, so every list added here needs at least two.
        EXPECT_TRUE(parseRunOptions(args).ok()) << args[1] << " " << parseRunOptions(args).error;
    }
}

// --help, the man page and the README all come from one table; the README is written
// by hand, so it is held to the table here.
TEST(RunOptions, TheReadmeShowsWhatHelpPrints) {
    // The program name is printed in the usage text, so it must be the very path that the README
    // block shows.
    const std::string usage = desktop::usageText("build/bin/halvern-sports");
    std::ifstream file(HALVERN_SOURCE_DIR "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t start = readme.find("```\nUsage: ");
    ASSERT_NE(start, std::string::npos) << "README.md has no usage block";
    // The search starts behind the three opening backticks, or it would find them again. The
    // comparison then also skips the newline after them, hence the offset of 4.
    const size_t end = readme.find("```", start + 3);
    EXPECT_EQ(readme.substr(start + 4, end - start - 4), usage)
        << "README.md's usage block differs from --help; paste in the output of "
           "build/bin/halvern-sports --help";
}

TEST(RunOptions, EveryOptionOfTheTableIsReadAndShown) {
    const std::string usage = desktop::usageText("halvern-sports");
    const std::string manual = desktop::manPageOptions();
    for (const desktop::OptionHelp& row : desktop::optionHelp()) {
        // The spaces on both sides make it match a whole name: a row for --report is not satisfied
        // by --report-from.
        EXPECT_NE(usage.find("  " + row.name + " "), std::string::npos) << row.name;
        std::string escaped;
        // The man page writes each hyphen as a backslash and a hyphen, so the name is escaped the
        // same way before the search.
        for (const char c : row.name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find(escaped), std::string::npos) << row.name;
        // The name alone is understood as a name, not as an unknown option.
        const auto parsed = parseRunOptions({row.name});
        // Other errors are fine here, since an option given without its value is refused for that
        // reason instead.
        EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << row.name << ": " << parsed.error;
        EXPECT_FALSE(row.help.empty()) << row.name;
    }
    std::istringstream lines(usage);
    // Lines are split at the newline, which does not count towards the 100 characters.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
}

}  // namespace

namespace {

TEST(RunOptions, TheBalanceToolsTakeATuningFileAShardAndFilesToReportFrom) {
    using desktop::parseRunOptions;
    const auto sharded = parseRunOptions(
        {"--simulate", "20", "--autoplay", "40", "--report", "out", "--shard", "3/8", "--tuning", "wide.json"});
    ASSERT_TRUE(sharded.ok()) << sharded.error;
    // Shards count from 1: 3/8 is kept as 3, and both 0/4 and 5/4 are refused below.
    EXPECT_EQ(sharded.options.shardIndex, 3);
    EXPECT_EQ(sharded.options.shardCount, 8);
    EXPECT_EQ(sharded.options.tuningFile, "wide.json");
    EXPECT_EQ(parseRunOptions({"--tuning=wide.json"}).options.tuningFile, "wide.json");
    EXPECT_TRUE(parseRunOptions({"--tuning-list"}).options.tuningList);

    // --report-from collects words until the next option, so --report ends the list and still gets
    // its own folder.
    const auto merged = parseRunOptions({"--report-from", "a/attempts.csv", "b/attempts.csv", "--report", "out"});
    ASSERT_TRUE(merged.ok()) << merged.error;
    EXPECT_EQ(merged.options.reportFrom, (std::vector<std::string>{"a/attempts.csv", "b/attempts.csv"}));
    EXPECT_EQ(merged.options.reportFolder, "out");

    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Some of these are well formed but wrong in combination: 2/4 is a valid shard yet needs a
    // balance run, and --report-from needs a --report folder and cannot be joined with --simulate.
    // Followed directly by --report, --report-from has no files at all.
    for (const Case& c : std::vector<Case>{
             {{"--shard", "0/4"}, "--shard"},
             {{"--shard", "5/4"}, "--shard"},
             {{"--shard", "2"}, "--shard"},
             {{"--shard", "2/4"}, "for a balance run"},
             {{"--tuning", ""}, "--tuning"},
             {{"--report-from", "--report", "out"}, "--report-from"},
             {{"--report-from", "a.csv"}, "--report DIR"},
             {{"--report-from", "a.csv", "--simulate", "5", "--autoplay", "40", "--report", "out"}, "--simulate"},
         }) {
        const auto parsed = parseRunOptions(c.args);
        EXPECT_FALSE(parsed.ok()) << c.args.front();
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

}  // namespace
