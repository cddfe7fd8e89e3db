// The rows of a balance run, the figures drawn from them and the report written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "hosts/desktop/balance/BalanceReport.h"
#include "hosts/desktop/balance/BalanceRow.h"
#include "hosts/desktop/balance/BalanceSchema.h"
#include "hosts/desktop/balance/BalanceStats.h"
#include "tests/fixtures/ProgramRun.h"
#include "tests/fixtures/TempDir.h"

namespace {

// Builds one attempt from the fields the tests vary. Time and coins are fixed; player, attempt,
// seed, tuning and build stay as BalanceRow leaves them, and a test that needs them assigns them
// afterwards.
BalanceRow row(int ms, bool strip, int score, const std::string& reached, const std::string& endedIn,
               const std::string& cause) {
    BalanceRow r;
    r.skillMs = ms;
    r.aimAtStrip = strip;
    r.score = score;
    r.reached = reached;
    // Counted from the joined names as one more than the plus signs: "running+hurdles+javelin" has
    // two, so three disciplines. An empty string would still count as one.
    r.disciplines = static_cast<int>(std::count(reached.begin(), reached.end(), '+')) + 1;
    r.endedIn = endedIn;
    r.cause = cause;
    r.seconds = 12.5;
    r.coins = 3;
    return r;
}

// Writes a row, parses it and writes it again, then gives the parser a shorter row and a set of
// malformed ones. The lines it accepts here have fifteen fields or twelve.
TEST(BalanceRows, ALineReadsBackAsTheRowItWasAndBrokenLinesAreRefused) {
    BalanceRow written = row(40, true, 123, "running+hurdles", "hurdles", "hurdle_hit");
    written.player = 7;
    written.attempt = 12;
    // The largest value of 32 unsigned bits; read or written as a signed int it would not come
    // back the same.
    written.seed = 4294967295u;
    written.seconds = 61.257;
    written.tuning = "27aa9965";
    written.version = "0.9.0";
    written.commit = "4efcaa7fc7b5";
    const std::string line = balance_csv::line(written);
    EXPECT_EQ(
        line,
        "40,strip,7,12,4294967295,123,2,running+hurdles,hurdles,hurdle_hit,61.26,3,27aa9965,0.9.0,4efcaa7fc7b5\n");
    const auto read = balance_csv::parse(line);
    ASSERT_TRUE(read.has_value());
    // Lines are compared instead of rows because of that rounding: 61.26 is written as 61.26
    // again, while the seconds of the two rows differ.
    EXPECT_EQ(balance_csv::line(*read), line);
    EXPECT_EQ(read->reached, "running+hurdles");
    // A row of the first files, before the tuning and the build had columns.
    const auto first = balance_csv::parse("40,strip,7,12,1,123,2,running,hurdles,hurdle_hit,61.26,3");
    // This line gives two disciplines but names one, and still parses: the count is not checked
    // against the names.
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->tuning, "default");

    // In order: no text, eleven fields, an empty tuning, a space inside the version, an unknown
    // aim, a skill that is no number, a quoted field, thirteen fields and sixteen. A row with some
    // of the build columns is refused just like one with too many.
    for (const char* broken : {"", "40,strip,7,12,1,123,2,running,hurdles,hurdle_hit,61.26",
                               "40,strip,7,12,1,123,2,running,hurdles,hurdle_hit,61.26,3,,0.9.0,abc",
                               "40,strip,7,12,1,123,2,running,hurdles,hurdle_hit,61.26,3,default,0.9 0,abc",
                               "40,aimless,7,12,1,123,2,running,hurdles,hurdle_hit,61.26,3",
                               "forty,safe,7,12,1,123,2,running,hurdles,hurdle_hit,61.26,3",
                               "40,safe,7,12,1,123,2,running,\"hurdles\",hurdle_hit,61.26,3",
                               "40,safe,7,12,1,123,2,running,hurdles,hurdle_hit,61.26,3,extra",
                               "40,safe,7,12,1,123,2,running,hurdles,hurdle_hit,61.26,3,default,0.9.0,abc,extra"}) {
        EXPECT_FALSE(balance_csv::parse(broken).has_value()) << broken;
    }
    EXPECT_EQ(balance_csv::header().substr(0, 9), "skill_ms,");
}

// Two skills are mixed in one list, so the figures have to be grouped by skill before anything is
// counted. The expected numbers all follow from the twelve rows built here.
TEST(BalanceStats, EachSkillHasItsPercentilesReachedDisciplinesAndEndings) {
    std::vector<BalanceRow> rows;
    for (int score = 1; score <= 10; ++score) {
        // Scores run from 10 to 100 in tens; the first seven end on a hurdle and the last three on
        // the bare track.
        rows.push_back(
            row(40, false, score * 10, "running+hurdles", "hurdles", score <= 7 ? "hurdle_hit" : "bare_track"));
    }
    rows.push_back(row(0, false, 900, "running+hurdles+javelin+long_jump", "running", "still_running"));
    // A lower score that never left running. It makes eleven attempts at this skill and keeps the
    // counts of the first two disciplines apart.
    rows.push_back(row(40, false, 5, "running", "running", "missed_mark"));

    const auto skills = balance_stats::figuresOf(rows);
    ASSERT_EQ(skills.size(), 2u) << "in the order the skills first appear";
    const auto& good = skills[0];
    EXPECT_EQ(good.skillMs, 40);
    EXPECT_EQ(good.attempts, 11);
    // Sorted, the eleven scores are 5, 10, 20 and so on to 100. The sixth is the median, 50; the
    // second is p10 and the tenth is p90, so each figure is a score that was really made.
    EXPECT_EQ(good.score.p50, 50);
    EXPECT_EQ(good.score.p10, 10);
    EXPECT_EQ(good.score.p90, 90);
    EXPECT_EQ(good.score.max, 100);
    // The index is the discipline's place in the running order: all eleven attempts reached
    // running, ten reached hurdles and none reached javelin.
    EXPECT_EQ(good.reached[0], 11);
    EXPECT_EQ(good.reached[1], 10);
    EXPECT_EQ(good.reached[2], 0);
    // Index 1 stands for two disciplines, not one: all eleven rows have at least one, and ten have
    // at least two.
    EXPECT_EQ(good.reachedAtLeast[1], 10);
    // Indexed by the discipline the attempt ended in, then by cause. The 7, 3 and 1 add up to the
    // eleven attempts.
    EXPECT_EQ(good.ended[1][balance_stats::causeIndex("hurdle_hit")], 7);
    EXPECT_EQ(good.ended[1][balance_stats::causeIndex("bare_track")], 3);
    EXPECT_EQ(good.ended[0][balance_stats::causeIndex("missed_mark")], 1);
    EXPECT_EQ(skills[1].stillRunning, 1);
    // A skill of 0 ms is labelled in words, not as a plus-minus figure.
    EXPECT_EQ(skills[1].label(), "perfect safe");
    EXPECT_EQ(good.label(), "\u00b140 ms safe");
}

// Writes a whole report into a temporary folder, then checks the charts as pictures and the page
// as text, and last that a folder that is not there is reported as an error.
TEST(BalanceReport, TheChartsAndThePageAreWrittenBesideTheRows) {
    engine::FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
    testing_support::TempDir folder;
    std::vector<BalanceRow> rows;
    // Thirty attempts for each of two skills. The safe ones all end in the same way, and the strip
    // ones split fifteen to fifteen between two causes.
    for (int i = 0; i < 30; ++i) {
        rows.push_back(row(20, false, 40 + i * 7, "running+hurdles+javelin", "javelin", "build_up_empty"));
        rows.push_back(row(20, true, 3 + i, "running", "running", i % 2 ? "missed_mark" : "bare_track"));
    }
    ReportSettings settings;
    settings.attemptsPerSkill = 30;
    settings.career = 10;
    settings.attemptLimitSeconds = 600;
    std::string error;
    ASSERT_TRUE(writeBalanceReport(folder.path(), rows, settings, error)) << error;
    for (const char* chart : {"scores.png", "disciplines.png", "endings.png"}) {
        const engine::Image image = engine::Image::loadFromFile(folder.file(chart));
        EXPECT_EQ(image.getWidth(), 960) << chart;
        // Ink on the paper: the chart is drawn, not left blank.
        bool inked = false;
        // Looks at every second pixel each way and stops at the first dark one; the paper has to
        // be lighter than 100 in red for this to tell a drawn chart from a blank one.
        for (int y = 0; y < image.getHeight() && !inked; y += 2) {
            for (int x = 0; x < image.getWidth() && !inked; x += 2) inked = image.getPixel(x, y).r < 100;
        }
        EXPECT_TRUE(inked) << chart;
        std::filesystem::create_directories(std::string(HALVERN_RES_DIR) + "/../test-screenshots");
        // A copy left by an earlier run has to be overwritten, since copy_file fails by default
        // when the target exists.
        std::filesystem::copy_file(folder.file(chart),
                                   std::string(HALVERN_RES_DIR) + "/../test-screenshots/balance-" + chart,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::ifstream page(folder.file("README.md"));
    std::stringstream text;
    text << page.rdbuf();
    EXPECT_NE(text.str().find("| \u00b120 ms strip | 30 |"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("![Score of an attempt](scores.png)"), std::string::npos);
    // All thirty safe attempts share this ending, hence the 100%.
    EXPECT_NE(text.str().find("build-up empty in javelin throw (100%)"), std::string::npos);

    // Neither "missing" nor the folder inside it exists. The writer does not create them; it
    // returns false and fills in the error, which was still empty after the successful call.
    EXPECT_FALSE(writeBalanceReport(folder.file("missing/folder"), rows, settings, error));
    EXPECT_FALSE(error.empty());
}

// The same two skills are played under two tunings, and the page has to name the tunings A and B
// and set them against each other within each skill.
TEST(BalanceReport, RowsOfSeveralTuningsAreComparedVariantByVariant) {
    engine::FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
    testing_support::TempDir folder;
    std::vector<BalanceRow> rows;
    for (const char* tuning : {"default", "27aa9965"}) {
        for (int i = 0; i < 10; ++i) {
            // Made a std::string first, because comparing two char pointers would compare
            // addresses, not text.
            const bool tuned = std::string(tuning) != "default";
            for (const bool strip : {false, true}) {
                // Default scores run from 30 to 39 and tuned ones from 300 to 309, so the variants
                // cannot be mistaken for each other.
                BalanceRow r = row(40, strip, (tuned ? 300 : 30) + i, "running+hurdles", "hurdles", "bare_track");
                r.tuning = tuning;
                rows.push_back(r);
            }
        }
    }
    ReportSettings settings;
    settings.career = 10;
    settings.attemptLimitSeconds = 600;
    // Changes are listed under the tuning's id. The default has no entry here and is described on
    // the page as the game as it ships.
    settings.tunings["27aa9965"] = {"hurdle_strip_place=0.5"};
    std::string error;
    ASSERT_TRUE(writeBalanceReport(folder.path(), rows, settings, error)) << error;
    const std::string page = testing_support::readWholeText(folder.file("README.md"));
    EXPECT_NE(page.find("- A: the game as it ships (`default`)"), std::string::npos) << page;
    EXPECT_NE(page.find("- B: `27aa9965`: hurdle_strip_place=0.5"), std::string::npos) << page;
    // The variants of a skill side by side, the second against the first.
    const std::size_t safeA = page.find("| \u00b140 ms safe A | 10 |"),
                      safeB = page.find("| \u00b140 ms safe B | 10 |");
    const std::size_t stripA = page.find("| \u00b140 ms strip A | 10 |");
    ASSERT_NE(safeA, std::string::npos) << page;
    // The rows name strip A before safe B, so this order shows that the page groups by skill first
    // and by variant second. A missing safe B would be npos, the largest size_t, and fail the
    // second comparison.
    EXPECT_LT(safeA, safeB);
    EXPECT_LT(safeB, stripA);
    // The median of ten is the fifth score: 304 for the tuned rows and 34 for the default ones, a
    // difference of +270.
    EXPECT_NE(page.find("| \u00b140 ms safe | B | 304 | +270 |"), std::string::npos) << page;
}

// Takes the description of a run through text and back, and checks the tuning file made from the
// changes that were read.
TEST(BalanceSchema, TheRunBesideTheRowsReadsBackAsItWasWritten) {
    BalanceRun run;
    run.seed = 7;
    run.attemptsPerSkill = 2000;
    run.career = 50;
    run.attemptLimitSeconds = 120;
    run.tuningId = "27aa9965";
    run.tuningChanges = {"hurdle_strip_width=0.4", "bag_price=100"};
    run.version = "0.9.0";
    run.commit = "4efcaa7fc7b5";
    run.shard = "2/4";
    const std::string text = balance_schema::text(run);
    for (const char* column :
         {"\"name\": \"seconds\", \"unit\": \"s\"", "\"name\": \"tuning\"", "\"name\": \"commit\""}) {
        EXPECT_NE(text.find(column), std::string::npos) << column;
    }
    const auto read = balance_schema::parse(text);
    ASSERT_TRUE(read.has_value());
    // Comparing the texts covers each field that is written, without naming them one by one.
    EXPECT_EQ(balance_schema::text(*read), text);
    // The changes keep their order, and their values become JSON numbers, not strings.
    EXPECT_EQ(balance_schema::tuningFileText(read->tuningChanges), "{\"hurdle_strip_width\": 0.4, \"bag_price\": 100}");
    // No text, an array in place of an object, an object without a run, and a run that is a
    // number: being valid JSON is not enough.
    for (const char* broken : {"", "[]", "{\"columns\": []}", "{\"run\": 3}"}) {
        EXPECT_FALSE(balance_schema::parse(broken).has_value()) << broken;
    }
}

}  // namespace
