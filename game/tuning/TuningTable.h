#pragma once
// Every tunable number by its snake_case name: where it lives in Tuning, its range and
// what it means. `--tuning-list` prints this table; the README shows it.
#include <span>
#include <string>
#include <variant>

#include "game/tuning/Tuning.h"

namespace game_tuning {

struct TuningEntry {
    const char* name;
    std::variant<float Tuning::*, int Tuning::*> field;
    double min;
    double max;
    const char* meaning;

    bool whole() const { return std::holds_alternative<int Tuning::*>(field); }
    double valueIn(const Tuning& values) const;
    void setIn(Tuning& values, double value) const;
    // The value as a file writes it: shortest text that reads back the same.
    std::string textIn(const Tuning& values) const;
};

std::span<const TuningEntry> tuningEntries();
// The entry of that name, or null.
const TuningEntry* findTuningEntry(const std::string& name);

// The table as `--tuning-list` prints it: name, default, range, meaning.
std::string tuningListText();

}  // namespace game_tuning
