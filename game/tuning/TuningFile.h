#pragma once
// A tuning file: one JSON object naming only the numbers it changes, e.g.
//
//   {"hurdle_strip_place": 0.5, "hurdle_strip_width": 0.4, "start_speed": 0.55}
//
// A name the table does not know, a value that is not a number (or not a whole one
// where the number counts things), a value outside its range and a name given twice
// are refused, each with one line that names it.
#include <string>
#include <vector>

#include "game/tuning/Tuning.h"

namespace game_tuning {

// Reads `path` over the defaults into `values`; false with `error` (one line naming
// the file and what is wrong) when it is refused.
bool readTuningFile(const std::string& path, Tuning& values, std::string& error);
// The same from the file's text; `source` names it in the error.
bool readTuningText(const std::string& text, const std::string& source, Tuning& values, std::string& error);

// The names and values that differ from the defaults, in table order ("hurdle_strip_place=0.5").
std::vector<std::string> tuningChanges(const Tuning& values);
// A short id of the values: "default" for the defaults, else 8 hexadecimal digits
// drawn from the changes (the same changes, the same id).
std::string tuningId(const Tuning& values);
// The changes as a tuning file's JSON object ("{}" for the defaults).
std::string tuningJson(const Tuning& values);

}  // namespace game_tuning
