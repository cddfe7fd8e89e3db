/*
 * Describes a file of rows in JSON and reads the description of its run back. `writeBeside` saves
 * what `text` builds, and `parse` picks the "run" object out of such a text again; the column
 * descriptions are for readers and are not parsed. A tuning travels as "name=value" strings in
 * memory and as a JSON object on disk, with `tuningFileText` going one way and `parse` the other.
 * A field added to `BalanceRun` has to be added to both `text` and `parse`, or it is lost on the
 * way.
 */
#include "hosts/desktop/balance/BalanceSchema.h"

#include <rapidjson/document.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/files/AtomicFile.h"

namespace balance_schema {
namespace {

// One entry of the "columns" array; an empty unit means the column has none.
struct Column {
    const char* name;
    const char* unit;
    const char* meaning;
};

// clang-format off
const std::array<Column, 15> kColumns = {{
    {"skill_ms", "ms", "the bot's timing error: two standard deviations of its scatter (0: perfect)"},
    {"aim", "", "safe (its whole scatter where the athlete stays on its feet) or strip (the centre of the perfect strip)"},
    {"player", "", "the simulated player of this skill, from 0"},
    {"attempt", "", "the player's attempt, from 1 (each player is a fresh install, the tutorial first)"},
    {"seed", "", "the player's seed: --seed SEED --autoplay MS:AIM --headless replays the player"},
    {"score", "points", "the attempt's score"},
    {"disciplines", "", "discipline tracks reached (a second round counts again)"},
    {"reached", "", "the disciplines reached, in order, joined by '+' (running, hurdles, javelin, long_jump)"},
    {"ended_in", "", "the discipline the athlete was on at the end"},
    {"cause", "", "what made it fall (missed_mark, bare_track, hurdle_hit, build_up_too_long, build_up_empty, build_up_gap, takeoff_foul), or still_running at the attempt's time limit"},
    {"seconds", "s", "game time of the attempt (not wall time)"},
    {"coins", "coins", "coins picked up in the attempt"},
    {"tuning", "", "short id of the tuning in force: default, or 8 hexadecimal digits of its changes (run.tuning)"},
    {"version", "", "the game's version"},
    {"commit", "", "the commit the game was built from"},
}};
// clang-format on

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Ten significant digits without trailing zeros: 60.0 becomes "60" and 0.5 stays "0.5".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

std::string text(const BalanceRun& run) {
    std::string json = "{\n  \"columns\": [\n";
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        // The separator depends on the position, because JSON allows no comma after the last
        // element.
        json += std::string("    {\"name\": ") + quoted(kColumns[i].name) + ", \"unit\": " + quoted(kColumns[i].unit) +
                ", \"meaning\": " + quoted(kColumns[i].meaning) + "}" + (i + 1 < kColumns.size() ? ",\n" : "\n");
    }
    json += "  ],\n  \"run\": {\n";
    json += "    \"seed\": " + std::to_string(run.seed) + ",\n";
    json += "    \"attempts_per_skill\": " + std::to_string(run.attemptsPerSkill) + ",\n";
    json += "    \"career\": " + std::to_string(run.career) + ",\n";
    json += "    \"attempt_limit_seconds\": " + number(run.attemptLimitSeconds) + ",\n";
    json += "    \"tuning_id\": " + quoted(run.tuningId) + ",\n";
    // The tuning goes in unquoted, since it is already a JSON object and not a string.
    json += "    \"tuning\": " + tuningFileText(run.tuningChanges) + ",\n";
    json += "    \"version\": " + quoted(run.version) + ",\n";
    json += "    \"commit\": " + quoted(run.commit) + ",\n";
    json += "    \"shard\": " + quoted(run.shard) + "\n  }\n}\n";
    return json;
}

// "hurdle_strip_place=0.5" becomes {"hurdle_strip_place": 0.5}. Each change must hold an '=', and
// what follows the first one is copied as it stands, so it has to be a valid JSON value.
std::string tuningFileText(const std::vector<std::string>& changes) {
    std::string json = "{";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::size_t equals = changes[i].find('=');
        json += (i ? ", " : "") + quoted(changes[i].substr(0, equals)) + ": " + changes[i].substr(equals + 1);
    }
    return json + "}";
}

// schema.json goes first, and a failure there returns before tuning.json is touched. `error` is
// set only on failure and names the file concerned.
bool writeBeside(const std::string& folder, const BalanceRun& run, std::string& error) {
    const auto write = [&](const char* name, const std::string& contents) {
        const std::string path = std::filesystem::absolute(std::filesystem::path(folder) / name).string();
        if (engine::writeFileAtomically(path, contents.data(), contents.size())) return true;
        error = std::string(name) + " could not be saved";
        return false;
    };
    if (!write("schema.json", text(run))) return false;
    // A run without changes removes the tuning.json an earlier run may have left in the same
    // folder, which would otherwise describe a tuning these rows were not played with. A failed
    // removal does not count as an error, and a file that was not there is not one either.
    if (!run.tuningChanges.empty()) return write("tuning.json", tuningFileText(run.tuningChanges) + "\n");
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(folder) / "tuning.json", ignored);
    return true;
}

// Strict about the outline and lenient about the fields: without valid JSON holding a "run" object
// there is no result, but a field that is absent or of the wrong type just keeps its default.
std::optional<BalanceRun> parse(const std::string& text) {
    rapidjson::Document document;
    // The iterative parser keeps its own stack, so deeply nested input does not use up the call
    // stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    const auto found = document.FindMember("run");
    if (found == document.MemberEnd() || !found->value.IsObject()) return std::nullopt;
    const auto& run = found->value;
    BalanceRun read;
    // One reader serves the integers and the double: it goes through double, which holds every
    // 32-bit seed exactly, and converts to the type of `out`. `decay_t` strips the reference that
    // `decltype` reports.
    const auto whole = [&](const char* name, auto& out) {
        const auto member = run.FindMember(name);
        if (member != run.MemberEnd() && member->value.IsNumber())
            out = static_cast<std::decay_t<decltype(out)>>(member->value.GetDouble());
    };
    const auto string = [&](const char* name, std::string& out) {
        const auto member = run.FindMember(name);
        if (member != run.MemberEnd() && member->value.IsString()) out = member->value.GetString();
    };
    whole("seed", read.seed);
    whole("attempts_per_skill", read.attemptsPerSkill);
    whole("career", read.career);
    whole("attempt_limit_seconds", read.attemptLimitSeconds);
    string("tuning_id", read.tuningId);
    string("version", read.version);
    string("commit", read.commit);
    string("shard", read.shard);
    // Members come in the order of the text, so the changes keep the order in which they were
    // written.
    if (const auto tuning = run.FindMember("tuning"); tuning != run.MemberEnd() && tuning->value.IsObject()) {
        for (const auto& change : tuning->value.GetObject()) {
            if (!change.value.IsNumber()) continue;
            // The value is formatted anew, so 0.50 in the file comes back as "=0.5"; members that
            // are not numbers were passed over above.
            read.tuningChanges.push_back(std::string(change.name.GetString()) + "=" + number(change.value.GetDouble()));
        }
    }
    return read;
}

}  // namespace balance_schema
