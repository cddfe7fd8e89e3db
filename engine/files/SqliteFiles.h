#pragma once
// What the stores of the player's files share about their SQLite files: whether a
// file can be one at all, whether it is damaged, and reading what a damaged one still
// holds. One bad page of a table makes a plain scan stop at it; the rows before and
// after it are usually still sound. The reader walks the table by rowid from both
// ends and steps over what cannot be read, so a damaged page costs only its rows.
#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite_files {

// Why `path` (or its "-wal" or "-shm" beside it) cannot be a database though it is
// there: a pipe or a device would hang or harm the game, a folder holds none. ""
// when each is a regular file or absent.
std::string notARegularFile(const std::string& path);

// SQLite's own check: SQLITE_CORRUPT when it finds damage, else the code of what
// failed (SQLITE_NOTADB for a file that is no database), SQLITE_OK when sound.
int quickCheck(sqlite3* db);

// Damage as SQLite reports it: the only codes that move a file aside.
bool isDamageCode(int code);

// Calls `onRow` once for every row of `table` that can be read. The row's `columns`
// (a comma-separated list, e.g. "key, value") are the statement's columns from
// `first` on. True when the whole table was read without trouble; false when some
// rows (or the table itself) could not be.
using RowReader = std::function<void(sqlite3_stmt* row, int first)>;
bool readRows(sqlite3* db, const std::string& table, const std::string& columns, const RowReader& onRow);

}  // namespace engine::sqlite_files
