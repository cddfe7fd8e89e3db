#pragma once
// Keeping a player's file that could not be used, instead of throwing it away.
//
// Each kept file gets a name of its own beside the original,
// "NAME.damaged-YYYYMMDD-HHMMSS-N" (UTC time, then a counter), so a second damaged
// read never replaces the first copy, which may hold the only copy of the player's
// progress. Only the newest kKeptCopies of each file stay; older ones are removed,
// except those the caller says must stay (e.g. a copy that holds more than the file
// now does: it may be the player's progress under a setting changed since).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::damaged_files {

constexpr int kKeptCopies = 5;

// True for a kept copy (its full path) that must not be removed with the old ones.
using MustStay = std::function<bool(const std::string& copy)>;

// Keeps the present contents of `path` under a new name before the caller replaces
// the file (a hard link where the folder allows one, else a copy). Returns the new
// name's full path, or "" (with one log line) when nothing could be kept.
std::string keepCopy(const std::string& path, const MustStay& mustStay = {});

// Moves `path` and each existing `path + companion` (e.g. "-wal") aside under a new
// name. Returns the new name's full path, or "" when `path` could not be moved.
std::string moveAside(const std::string& path, std::initializer_list<const char*> companions = {});

// The kept names of `path` (full paths), oldest first.
std::vector<std::string> keptCopies(const std::string& path);

}  // namespace engine::damaged_files
