// The balance run as a designer's tool, through the built program: tuning files, shards
// and reports drawn from rows already played.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/fixtures/ProgramRun.h"
#include "tests/fixtures/TempDir.h"

namespace {

using Outcome = testing_support::ProgramOutcome;
using testing_support::readWholeText;

// SDL's dummy audio driver lets the program run on a machine without a sound device. Every run in
// this file gets this environment through runProgram.
const std::map<std::string, std::string> kHeadlessEnv = {{"SDL_AUDIODRIVER", "dummy"}};

// The qualified call below reaches the fixture's four-argument function, so this two-argument
// helper of the same name doesn't call itself.
Outcome runProgram(const std::vector<std::string>& args, const testing_support::TempDir& folder) {
    return testing_support::runProgram(HALVERN_SPORTS_BIN, args, kHeadlessEnv, folder);
}

// A clumsy bot falls fast: six players of two attempts for each aim.
std::vector<std::string> smallRun(const std::string& report) {
    // Six players times two attempts make 12 rows. The fixed seed is what lets separate runs be
    // compared byte for byte. The report folder comes last, so options added by withArgs follow a
    // complete option and value pair.
    return {"--simulate", "6", "--career", "2", "--autoplay", "200:both",
            "--seed",     "5", "--jobs",   "3", "--report",   report};
}

// The first list is taken by value, so the caller's copy stays as it was. Order is kept, which
// also lets an option be put in front of a list of files, as with --report-from.
std::vector<std::string> withArgs(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Splits at every comma and knows nothing of quotes, so it suits only rows whose cells hold no
// commas. An empty cell in the middle is kept, but one at the very end is lost: "a,,b" gives three
// cells and "a,b," gives two.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// The page without the line of wall time, which only the run itself knows.
std::string pageWithoutWallTime(const std::string& page) {
    // The leading newline ties the match to the start of a line. The cut drops that newline and
    // everything after it, so text following the wall time would be left out of the comparison
    // too.
    const std::size_t at = page.find("\nPlayed in ");
    return at == std::string::npos ? page : page.substr(0, at);
}

TEST(BalanceRunProcess, ShardsConcatenateToTheWholeRunAndTheirRowsReportAsTheRunDid) {
    testing_support::TempDir folder;
    const Outcome whole = runProgram(smallRun(folder.file("whole")), folder);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    std::string concatenated;
    std::vector<std::string> shardFiles;
    // Shards count from 1, and they are collected in order because both the joined text and the
    // merged rows must match the whole run's row order.
    for (int k = 1; k <= 4; ++k) {
        const std::string report = folder.file("shard" + std::to_string(k));
        const Outcome shard = runProgram(withArgs(smallRun(report), {"--shard", std::to_string(k) + "/4"}), folder);
        ASSERT_EQ(shard.exitCode, 0) << shard.err;
        const std::string rows = readWholeText(report + "/attempts.csv");
        // Only the first shard keeps its header; the others start after their first newline. With
        // no newline at all, npos + 1 wraps to 0 and the whole text is kept, so the comparison
        // below would fail.
        concatenated += k == 1 ? rows : rows.substr(rows.find('\n') + 1);
        shardFiles.push_back(report + "/attempts.csv");
        EXPECT_NE(readWholeText(report + "/schema.json").find("\"shard\": \"" + std::to_string(k) + "/4\""),
                  std::string::npos);
    }
    const std::string rows = readWholeText(folder.file("whole/attempts.csv"));
    // Counting newlines gives 1 + 6 * 2 = 13 only if the last row ends with one too, which joining
    // the shards also relies on.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 13) << "a header and 12 attempts";
    EXPECT_EQ(concatenated, rows);

    // The shards' rows, reported afresh, give the run's own page.
    const Outcome merged =
        runProgram(withArgs({"--report-from"}, withArgs(shardFiles, {"--report", folder.file("merged")})), folder);
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    const std::string page = readWholeText(folder.file("whole/README.md"));
    // pageWithoutWallTime returns a page without that line unchanged, so its presence has to be
    // checked separately.
    EXPECT_NE(page.find("\nPlayed in "), std::string::npos) << page;
    EXPECT_EQ(readWholeText(folder.file("merged/README.md")), pageWithoutWallTime(page));
    EXPECT_EQ(readWholeText(folder.file("merged/attempts.csv")), rows);
    EXPECT_EQ(readWholeText(folder.file("merged/schema.json")), readWholeText(folder.file("whole/schema.json")));
    // The charts are compared as raw bytes, so drawing and encoding them must give the same result
    // for the same rows.
    for (const char* chart : {"scores.png", "disciplines.png", "endings.png"}) {
        EXPECT_EQ(readWholeText(folder.file(std::string("merged/") + chart)),
                  readWholeText(folder.file(std::string("whole/") + chart)))
            << chart;
    }

    const Outcome missing =
        runProgram({"--report-from", folder.file("nothing.csv"), "--report", folder.file("x")}, folder);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read " + folder.file("nothing.csv")), std::string::npos) << missing.err;
}

TEST(BalanceRunProcess, ATunedRunNamesItsTuningInEveryRowOnItsPageAndBesideIt) {
    testing_support::TempDir folder;
    folder.write("middle.json", R"({"hurdle_strip_place": 0.5, "hurdle_strip_width": 0.4})");
    const Outcome tuned =
        runProgram(withArgs(smallRun(folder.file("tuned")), {"--tuning", folder.file("middle.json")}), folder);
    ASSERT_EQ(tuned.exitCode, 0) << tuned.err;
    const Outcome shipped = runProgram(smallRun(folder.file("shipped")), folder);
    ASSERT_EQ(shipped.exitCode, 0) << shipped.err;

    const std::string rows = readWholeText(folder.file("tuned/attempts.csv"));
    std::istringstream lines(rows);
    std::string line, id;
    // The header is read off first, so the loop sees attempts only. Columns are found by position:
    // 12 holds the tuning and 13 the version.
    std::getline(lines, line);
    EXPECT_EQ(cellsOf(line)[12], "tuning");
    while (std::getline(lines, line)) {
        const std::vector<std::string> cells = cellsOf(line);
        // This has to be an ASSERT, since the lines below index cells 12 and 13.
        ASSERT_EQ(cells.size(), 15u) << line;
        // The first row's id becomes the reference for the rest. With no rows it stays empty and
        // the length check after the loop fails.
        if (id.empty()) id = cells[12];
        EXPECT_EQ(cells[12], id);
        EXPECT_EQ(cells[13], HALVERN_VERSION);
    }
    EXPECT_EQ(id.size(), 8u) << rows;
    EXPECT_NE(readWholeText(folder.file("tuned/README.md"))
                  .find("Tuning: `" + id + "`: hurdle_strip_width=0.4, hurdle_strip_place=0.5"),
              std::string::npos);
    // The file given to the run names the place before the width; the written one has them the
    // other way round, so the input's order is not carried over.
    EXPECT_EQ(readWholeText(folder.file("tuned/tuning.json")),
              "{\"hurdle_strip_width\": 0.4, \"hurdle_strip_place\": 0.5}\n");
    EXPECT_NE(readWholeText(folder.file("shipped/README.md")).find("Tuning: the game as it ships (`default`)."),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.file("shipped/tuning.json")));

    // The two variants side by side.
    const Outcome compared = runProgram({"--report-from", folder.file("shipped/attempts.csv"),
                                         folder.file("tuned/attempts.csv"), "--report", folder.file("compared")},
                                        folder);
    ASSERT_EQ(compared.exitCode, 0) << compared.err;
    const std::string page = readWholeText(folder.file("compared/README.md"));
    // The tuned rows are the second file on the command line, which makes them variant B.
    EXPECT_NE(page.find("- B: `" + id + "`: hurdle_strip_width=0.4, hurdle_strip_place=0.5"), std::string::npos)
        << page;
    EXPECT_NE(page.find("## The variants side by side"), std::string::npos) << page;
    EXPECT_NE(page.find("| \u00b1200 ms strip | B |"), std::string::npos) << page;
}

TEST(BalanceRunProcess, ARefusedTuningFileGivesItsOneLineAndExitCode2) {
    testing_support::TempDir folder;
    struct Case {
        const char* text;
        const char* named;
    };
    // One case each for a misspelt name, a value outside its range and text that doesn't parse.
    for (const Case& c : {Case{R"({"hurdel_strip_place": 0.5})", "unknown tuning 'hurdel_strip_place'"},
                          Case{R"({"checkpoint_first_target": 1000000})",
                               "checkpoint_first_target 1000000 is out of its range 1 to 100000"},
                          Case{"{", "not JSON"}}) {
        folder.write("refused.json", c.text);
        // Each file is tried on the plain game and on a balance run, as both must refuse it alike.
        for (const bool balanceRun : {false, true}) {
            const std::vector<std::string> game = {"--headless", "--frames", "2"};
            const Outcome run = runProgram(withArgs(balanceRun ? smallRun(folder.file("report")) : game,
                                                    {"--tuning", folder.file("refused.json")}),
                                           folder);
            EXPECT_EQ(run.exitCode, 2) << c.text;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_NE(run.err.find(folder.file("refused.json") + ": " + c.named), std::string::npos) << run.err;
        }
    }
    // All the refused balance runs shared this report folder, so one look after the loop covers
    // them.
    EXPECT_FALSE(std::filesystem::exists(folder.file("report/attempts.csv")));

    const Outcome list = runProgram({"--tuning-list"}, folder);
    EXPECT_EQ(list.exitCode, 0);
    // The space after each number ends the match: "50 " would not accept 500, nor "0.5 " accept
    // 0.55.
    for (const char* line :
         {"start_speed                 0.5 ", "hurdle_strip_place          1 ", "checkpoint_first_target     50 "}) {
        EXPECT_NE(list.out.find(line), std::string::npos) << line << "\n" << list.out;
    }
}

}  // namespace
