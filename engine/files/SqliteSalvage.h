#pragma once
// Reading what a damaged SQLite file still holds. One bad page of a table makes a
// plain scan stop at it; the rows before and after it are usually still sound. The
// reader walks the table by rowid from both ends and steps over what cannot be read,
// so a damaged page costs only the rows on it.
#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite_salvage {

// Calls `onRow` once for every row of `table` that can be read. The row's `columns`
// (a comma-separated list, e.g. "key, value") are the statement's columns from
// `first` on. True when the whole table was read without trouble; false when some
// rows (or the table itself) could not be.
using RowReader = std::function<void(sqlite3_stmt* row, int first)>;
bool readRows(sqlite3* db, const std::string& table, const std::string& columns, const RowReader& onRow);

}  // namespace engine::sqlite_salvage
