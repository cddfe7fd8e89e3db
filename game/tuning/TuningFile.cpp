/*
 * Reads tuning values from JSON and describes a set of values as text. readTuningFile() limits the
 * size and passes the text to readTuningText(), which checks names and numbers against the tuning
 * table and hands over the result once all have passed. In the other direction, tuningChanges()
 * lists what differs from the defaults, and both tuningId() and tuningJson() are built from that
 * list.
 */
#include "game/tuning/TuningFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "game/tuning/TuningTable.h"

namespace game_tuning {
namespace {

// Larger than any tuning file a designer writes; a bigger one is not one.
constexpr std::streamsize kLargestFile = 1 << 20;

// Values from a file are printed with `whole` false: %.10g fits the buffer for any double, while
// %.0f could need hundreds of digits.
std::string fixed(double value, bool whole) {
    char text[32];
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%.10g", value);
    return text;
}

}  // namespace

bool readTuningFile(const std::string& path, Tuning& values, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // One byte more than the limit, so an oversized file shows itself: 1048576 bytes pass, 1048577
    // are refused.
    std::string text(static_cast<std::size_t>(kLargestFile) + 1, '\0');
    in.read(text.data(), kLargestFile + 1);
    // A file shorter than the buffer sets the end and fail flags in normal use, so bad() alone
    // tells a real read error.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.gcount() > kLargestFile) {
        error = path + ": too large for a tuning file";
        return false;
    }
    return readTuningText(text, path, values, error);
}

bool readTuningText(const std::string& text, const std::string& source, Tuning& values, std::string& error) {
    rapidjson::Document document;
    // The iterative parser keeps its state off the call stack, so deeply nested input cannot
    // exhaust it.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        std::string why = rapidjson::GetParseError_En(document.GetParseError());
        if (!why.empty() && why.back() == '.') why.pop_back();
        error = source + ": not JSON (" + why + " at byte " + std::to_string(document.GetErrorOffset()) + ")";
        return false;
    }
    if (!document.IsObject()) {
        error = source + ": a tuning file holds one JSON object of names and numbers";
        return false;
    }
    // Starts from the defaults, so numbers the text leaves out do not keep the caller's earlier
    // values. Filling a separate object leaves `values` untouched on a refusal.
    Tuning read;
    std::set<std::string> seen;
    for (const auto& member : document.GetObject()) {
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        const TuningEntry* entry = findTuningEntry(name);
        if (!entry) {
            error = source + ": unknown tuning '" + name + "' (--tuning-list names them all)";
            return false;
        }
        // The parser keeps repeated members, so a second use of a name has to be caught here.
        if (!seen.insert(name).second) {
            error = source + ": " + name + " is named twice";
            return false;
        }
        if (!member.value.IsNumber()) {
            error = source + ": " + name + " must be a number";
            return false;
        }
        const double value = member.value.GetDouble();
        // Judged by value, not by spelling: 16.0 passes for a whole number, 16.5 does not.
        if (entry->whole() && value != std::floor(value)) {
            error = source + ": " + name + " must be a whole number, not " + fixed(value, false);
            return false;
        }
        if (!(value >= entry->min && value <= entry->max)) {
            error = source + ": " + name + " " + fixed(value, false) + " is out of its range " +
                    fixed(entry->min, entry->whole()) + " to " + fixed(entry->max, entry->whole());
            return false;
        }
        entry->setIn(read, value);
    }
    values = read;
    return true;
}

std::vector<std::string> tuningChanges(const Tuning& values) {
    const Tuning defaults;
    std::vector<std::string> changes;
    for (const TuningEntry& entry : tuningEntries()) {
        // A number that a file names with its default value is no change, so it does not alter the
        // id either.
        if (entry.valueIn(values) != entry.valueIn(defaults)) {
            changes.push_back(std::string(entry.name) + "=" + entry.textIn(values));
        }
    }
    return changes;
}

std::string tuningId(const Tuning& values) {
    const std::vector<std::string> changes = tuningChanges(values);
    if (changes.empty()) return "default";
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const std::string& change : changes) {
        // The semicolon marks where one change ends, and the unsigned product wraps at 32 bits as
        // the hash expects.
        for (const char c : change + ";") hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    char id[16];
    std::snprintf(id, sizeof id, "%08x", hash);
    return id;
}

std::string tuningJson(const Tuning& values) {
    std::string json = "{";
    for (const std::string& change : tuningChanges(values)) {
        const std::size_t equals = change.find('=');
        // Turns start_speed=0.55 into "start_speed": 0.55. The text is longer than its opening
        // brace from the second change on, which is when a comma is needed.
        json += (json.size() > 1 ? ", \"" : "\"") + change.substr(0, equals) + "\": " + change.substr(equals + 1);
    }
    return json + "}";
}

}  // namespace game_tuning
