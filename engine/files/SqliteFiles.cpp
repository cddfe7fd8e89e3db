#include "engine/files/SqliteFiles.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <limits>
#include <set>

namespace engine::sqlite_files {
namespace {

// How many times the reader starts again past a damaged place before it gives up: a
// damaged page holds a few hundred rows at most.
constexpr int kRestarts = 1 << 16;

struct Query {
    sqlite3_stmt* statement = nullptr;
    Query(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            statement = nullptr;
        }
    }
    ~Query() { sqlite3_finalize(statement); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
};

// Steps `query` (rowid first, then the caller's columns) bound to `from`, handing on
// each row not seen before; `last` follows the rowids read. The final step's code.
int walk(const Query& query, sqlite3_int64 from, sqlite3_int64& last, std::set<sqlite3_int64>& seen,
         const RowReader& onRow) {
    sqlite3_reset(query.statement);
    sqlite3_bind_int64(query.statement, 1, from);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(query.statement)) == SQLITE_ROW) {
        last = sqlite3_column_int64(query.statement, 0);
        if (seen.insert(last).second) onRow(query.statement, 1);
    }
    return code;
}

}  // namespace

std::string notARegularFile(const std::string& path) {
    for (const char* companion : {"", "-wal", "-shm"}) {
        struct stat info {};
        const std::string name = path + companion;
        if (::stat(name.c_str(), &info) != 0 || S_ISREG(info.st_mode)) continue;
        return name + (S_ISDIR(info.st_mode) ? " is a folder" : " is not a regular file");
    }
    return {};
}

int quickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(check);
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        code = text && std::string(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    sqlite3_finalize(check);
    return code;
}

bool isDamageCode(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

bool readRows(sqlite3* db, const std::string& table, const std::string& columns, const RowReader& onRow) {
    const std::string from = " FROM \"" + table + "\" ";
    const Query up(db, "SELECT rowid, " + columns + from + "WHERE rowid > ?1 ORDER BY rowid");
    const Query down(db, "SELECT rowid, " + columns + from + "WHERE rowid < ?1 ORDER BY rowid DESC");
    if (!up.statement || !down.statement) {
        // A table without rowids: a plain scan, as far as it goes.
        const Query all(db, "SELECT " + columns + from);
        if (!all.statement) return false;
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(all.statement)) == SQLITE_ROW) onRow(all.statement, 0);
        return code == SQLITE_DONE;
    }
    constexpr sqlite3_int64 kLowest = std::numeric_limits<sqlite3_int64>::min();
    constexpr sqlite3_int64 kHighest = std::numeric_limits<sqlite3_int64>::max();
    std::set<sqlite3_int64> seen;
    sqlite3_int64 last = kLowest;
    if (walk(up, kLowest, last, seen, onRow) == SQLITE_DONE) return true;

    // From the top down to the damage, then forward past it, one rowid further each
    // time, until the two walks meet.
    sqlite3_int64 top = kHighest;
    walk(down, kHighest, top, seen, onRow);
    if (last == kLowest) last = 0;  // rowids the game makes start at 1
    for (int restart = 0; restart < kRestarts && last < top - 1; ++restart) {
        const sqlite3_int64 start = last + 1;
        sqlite3_int64 reached = start;
        if (walk(up, start, reached, seen, onRow) == SQLITE_DONE) break;
        last = reached;
    }
    return false;
}

}  // namespace engine::sqlite_files
