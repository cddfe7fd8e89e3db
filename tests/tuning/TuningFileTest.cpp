// Tuning files: what they change, what they refuse (one line naming it), and the id
// and the file text of a tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game/tuning/TuningFile.h"
#include "game/tuning/TuningTable.h"

namespace {

using namespace game_tuning;

TEST(TuningFile, AFileChangesOnlyTheNumbersItNames) {
    Tuning values;
    std::string error;
    ASSERT_TRUE(readTuningText(R"({"hurdle_strip_place": 0.5, "checkpoint_first_target": 100, "start_speed": 0.6})",
                               "t.json", values, error))
        << error;
    // Exact comparison works because the file's number and the literal round to the same float.
    EXPECT_EQ(values.hurdleStripPlace, 0.5f);
    EXPECT_EQ(values.checkpointFirstTarget, 100);
    EXPECT_EQ(values.startSpeed, 0.6f);
    Tuning expected;
    expected.hurdleStripPlace = 0.5f;
    expected.checkpointFirstTarget = 100;
    expected.startSpeed = 0.6f;
    EXPECT_EQ(tuningChanges(values), tuningChanges(expected));
    // Changes are listed in a fixed order, not the file's: start_speed comes first here although
    // the file names it last.
    EXPECT_EQ(tuningChanges(values),
              (std::vector<std::string>{"start_speed=0.6", "hurdle_strip_place=0.5", "checkpoint_first_target=100"}));

    // An empty file, or one naming the shipped values, is the game as it ships.
    ASSERT_TRUE(readTuningText("{}", "t.json", values, error));
    EXPECT_TRUE(tuningChanges(values).empty());
    // Naming a number at its default value does not count as a change, so the id stays "default".
    ASSERT_TRUE(readTuningText(R"({"start_speed": 0.5, "speed_bonus_per_discipline": 0.0075})", "t", values, error));
    EXPECT_EQ(tuningId(values), "default");
}

TEST(TuningFile, AnUnknownNameABadValueOrABrokenFileIsRefusedWithOneLineNamingIt) {
    struct Case {
        const char* text;
        const char* line;
    };
    // Each text breaks one rule, and the whole message is compared, so rewording an error means
    // editing it here too. The last text is 19 bytes long, so byte 19 is its end, where the
    // closing brace was expected.
    for (const Case& c : {
             Case{R"({"hurdel_strip_place": 0.5})",
                  "t.json: unknown tuning 'hurdel_strip_place' (--tuning-list names them all)"},
             Case{R"({"hurdle_strip_place": 1.5})", "t.json: hurdle_strip_place 1.5 is out of its range 0 to 1"},
             Case{R"({"checkpoint_first_target": 0})",
                  "t.json: checkpoint_first_target 0 is out of its range 1 to 100000"},
             Case{R"({"checkpoint_steps": 10.5})", "t.json: checkpoint_steps must be a whole number, not 10.5"},
             Case{R"({"start_speed": "fast"})", "t.json: start_speed must be a number"},
             Case{R"({"start_speed": 0.6, "start_speed": 0.7})", "t.json: start_speed is named twice"},
             Case{R"([0.5])", "t.json: a tuning file holds one JSON object of names and numbers"},
             Case{R"({"start_speed": 0.6)",
                  "t.json: not JSON (Missing a comma or '}' after an object member at byte 19)"},
         }) {
        Tuning values;
        // A value that is not the default, so the check below would notice both a partly applied
        // file and a reset to defaults.
        values.checkpointFirstTarget = 7;
        std::string error;
        EXPECT_FALSE(readTuningText(c.text, "t.json", values, error)) << c.text;
        EXPECT_EQ(error, c.line);
        EXPECT_EQ(values.checkpointFirstTarget, 7) << "a refused file changes nothing";
    }
    Tuning values;
    std::string error;
    EXPECT_FALSE(readTuningFile("/nonexistent/tuning.json", values, error));
    EXPECT_EQ(error, "/nonexistent/tuning.json: cannot be read");
}

TEST(TuningFile, TheIdAndTheFileTextFollowTheChangesAlone) {
    Tuning middle;
    middle.hurdleStripPlace = 0.5f;
    Tuning wider = middle;
    wider.hurdleStripWidth = 0.4f;
    EXPECT_EQ(tuningId(Tuning{}), "default");
    EXPECT_EQ(tuningId(middle).size(), 8u);
    // The id depends on the values alone, so a copy has the same one.
    EXPECT_EQ(tuningId(middle), tuningId(Tuning(middle)));
    EXPECT_NE(tuningId(middle), tuningId(wider));
    EXPECT_EQ(tuningJson(Tuning{}), "{}");
    // The width comes first although the place was set first, and 0.4 is written short, without
    // the digits a float adds when widened to double.
    EXPECT_EQ(tuningJson(wider), R"({"hurdle_strip_width": 0.4, "hurdle_strip_place": 0.5})");
    // The file text plays the same tuning again.
    Tuning read;
    std::string error;
    ASSERT_TRUE(readTuningText(tuningJson(wider), "again", read, error)) << error;
    EXPECT_EQ(tuningId(read), tuningId(wider));
}

TEST(TuningTable, EveryNumberHasOneNameADefaultInsideItsRangeAndALineInTheList) {
    const Tuning defaults;
    const std::string list = tuningListText();
    std::set<std::string> names;
    for (const TuningEntry& entry : tuningEntries()) {
        // The second member of the result is false when the name was already in the set, which is
        // how a duplicate shows.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_GE(entry.valueIn(defaults), entry.min) << entry.name;
        EXPECT_LE(entry.valueIn(defaults), entry.max) << entry.name;
        // The line break before and the space after make the name match as a whole, at the start
        // of a line. A longer name beginning with the same letters does not count, and the list
        // needs some line above its first entry.
        EXPECT_NE(list.find("\n" + std::string(entry.name) + " "), std::string::npos) << entry.name;
        EXPECT_TRUE(std::all_of(entry.name, entry.name + std::string(entry.name).size(), [](char c) {
            return c == '_' || (c >= 'a' && c <= 'z');
        })) << entry.name;
    }
    EXPECT_NE(list.find("checkpoint_first_target     50 "), std::string::npos) << list;

    // The README shows the same table.
    std::ifstream readme(std::string(HALVERN_SOURCE_DIR) + "/README.md");
    std::stringstream page;
    page << readme.rdbuf();
    for (const TuningEntry& entry : tuningEntries()) {
        // The default is matched as text too, so changing a default in the code fails here until
        // the README's row is updated.
        EXPECT_NE(page.str().find("| `" + std::string(entry.name) + "` | " + entry.textIn(defaults) + " | "),
                  std::string::npos)
            << entry.name << " is missing from README.md's table (paste in --tuning-list's lines)";
    }
}

}  // namespace
