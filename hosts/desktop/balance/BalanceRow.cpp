/*
 * Turns attempts into comma-separated lines and back. `line` writes its cells in the order
 * `header` names them, and `parse` takes them by position, so a column added or moved must change
 * in all three and in the column count. No cell is quoted or escaped: `parse` splits at each comma
 * and then accepts only cells made of plain characters or whole numbers. Input that does not fit
 * gives no row rather than a half-filled one.
 */
#include "hosts/desktop/balance/BalanceRow.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace balance_csv {
namespace {

constexpr int kColumns = 15;
constexpr int kFirstColumns = 12;  // files written before the tuning and the build had columns

// Succeeds only when the number fills the whole cell: "12" reads, while "12x" stops before the end
// and fails, as does a value too large for the type.
template <typename Number>
bool read(std::string_view text, Number& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Names are plain words (joined by '+'): a comma or a quote would break the columns.
bool isWord(std::string_view text) {
    // An empty text passes, so a row may have empty names; the tuning is checked for that
    // separately.
    for (const char c : text) {
        if (!(c == '_' || c == '+' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// The build's cells: a version or a commit (digits, letters, dots, dashes).
bool isBuild(std::string_view text) {
    for (const char c : text) {
        if (!(c == '.' || c == '-' || c == '_' || c == '+' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string header() {
    return "skill_ms,aim,player,attempt,seed,score,disciplines,reached,ended_in,cause,seconds,coins,tuning,version,"
           "commit\n";
}

std::string line(const BalanceRow& row) {
    char seconds[32];
    // Rounding to two decimals means a row read back can differ from the played one by up to 0.005
    // s.
    std::snprintf(seconds, sizeof seconds, "%.2f", row.seconds);
    return std::to_string(row.skillMs) + "," + (row.aimAtStrip ? "strip" : "safe") + "," + std::to_string(row.player) +
           "," + std::to_string(row.attempt) + "," + std::to_string(row.seed) + "," + std::to_string(row.score) + "," +
           std::to_string(row.disciplines) + "," + row.reached + "," + row.endedIn + "," + row.cause + "," + seconds +
           "," + std::to_string(row.coins) + "," + row.tuning + "," + row.version + "," + row.commit + "\n";
}

std::optional<BalanceRow> parse(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    std::vector<std::string_view> cells;
    // Empty cells are kept, so "a,,b" gives three cells and a trailing comma gives an empty last
    // one. That keeps each column at its fixed index.
    for (size_t from = 0;;) {
        const size_t comma = text.find(',', from);
        cells.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (cells.size() != kColumns && cells.size() != kFirstColumns) return std::nullopt;
    BalanceRow row;
    // This also turns away the header line: it has 15 cells, but its second is "aim".
    if (cells[1] != "safe" && cells[1] != "strip") return std::nullopt;
    row.aimAtStrip = cells[1] == "strip";
    if (!read(cells[0], row.skillMs) || !read(cells[2], row.player) || !read(cells[3], row.attempt) ||
        !read(cells[4], row.seed) || !read(cells[5], row.score) || !read(cells[6], row.disciplines) ||
        !read(cells[10], row.seconds) || !read(cells[11], row.coins) || !isWord(cells[7]) || !isWord(cells[8]) ||
        !isWord(cells[9])) {
        return std::nullopt;
    }
    row.reached = cells[7];
    row.endedIn = cells[8];
    row.cause = cells[9];
    // A 12-cell row skips this and keeps the defaults of `BalanceRow`: tuning "default", version
    // and commit empty.
    if (cells.size() == kColumns) {
        if (cells[12].empty() || !isWord(cells[12]) || !isBuild(cells[13]) || !isBuild(cells[14])) return std::nullopt;
        row.tuning = cells[12];
        row.version = cells[13];
        row.commit = cells[14];
    }
    return row;
}

}  // namespace balance_csv
