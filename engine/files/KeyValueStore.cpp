#include "engine/files/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/files/DamagedFiles.h"
#include "engine/files/FileUtils.h"
#include "engine/files/SqliteFiles.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr const char* kFileName = "settings.db";
// A second copy of the game holding the file for a moment should not fail a set.
constexpr int kBusyTimeoutMs = 250;

// SQLite keeps the general error in the low byte and the detail above it: 266, a failed read,
// gives 266 & 0xff = 10, which is SQLITE_IOERR.
int primaryCode(int code) { return code & 0xff; }

using sqlite_files::isDamageCode;
using sqlite_files::notARegularFile;
using sqlite_files::quickCheck;

// The explicit length keeps zero bytes inside a value, and SQLITE_TRANSIENT makes SQLite take its
// own copy, so the string need not outlive the call.
void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// SQLite returns a null pointer for an empty value as well as for NULL, and both become an empty
// string here. The byte count is asked for after the blob, the order SQLite advises, and the copy
// stays valid once the statement is reset.
std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

template <typename Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    // from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand. It
    // stops at the first character that does not fit, so "12px" reads as 12, while a number too
    // large for the type fails.
    if (begin < end && *begin == '+') ++begin;
    return std::from_chars(begin, end, out).ec == std::errc();
}

// "file:PATH?immutable=1", the path percent-encoded where a URI needs it.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    // Bytes are taken as unsigned because isalnum is undefined for negative values. A '?' or '#'
    // left bare would end the path early; a space becomes "%20".
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// A value as the game stores them, which a column of another type would change.
constexpr const char* kProbeKey = "\x01 write check";
constexpr const char* kProbeValue = "0.50";

std::string floatText(float value) {
    char buffer[32];
    // to_chars picks the shortest text that reads back to the same float, so 0.1f gives "0.1". It
    // writes no terminator, hence the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

struct KeyValueStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;

    // Stops at the first statement that fails to compile. Those already made stay in their fields
    // for the destructor, and finalizing a null one does nothing.
    int prepare(sqlite3* db) {
        const struct {
            const char* sql;
            sqlite3_stmt** statement;
        } all[] = {
            {"INSERT INTO kv(key, value) VALUES(?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             &upsert},
            {"SELECT value FROM kv WHERE key = ?1", &select},
            {"DELETE FROM kv WHERE key = ?1", &remove},
        };
        for (const auto& one : all) {
            const int code = sqlite3_prepare_v3(db, one.sql, -1, SQLITE_PREPARE_PERSISTENT, one.statement, nullptr);
            if (code != SQLITE_OK) return code;
        }
        return SQLITE_OK;
    }
    ~Statements() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_finalize(remove);
    }
};

namespace {
// Lets getInstance and closeInstance share one pointer that is created on first call.
std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    auto& store = sharedStore();
    // The file name is appended directly, so the writable path has to end in a separator. The path
    // is read only when the store is created, and references handed out earlier dangle after
    // closeInstance.
    if (!store) store = std::make_unique<KeyValueStore>(FileUtils::getInstance().getWritablePath() + kFileName);
    return *store;
}

void KeyValueStore::closeInstance() { sharedStore().reset(); }

KeyValueStore::KeyValueStore(std::string databasePath) : path_(std::move(databasePath)) { open(); }

KeyValueStore::~KeyValueStore() { close(); }

void KeyValueStore::close() {
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while a statement is still
    // alive, and the connection would leak.
    statements_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

int KeyValueStore::checkWrites(Statements& statements) {
    // Each kind of change, inside a transaction that is rolled back: a table that
    // cannot take them (other column types, a trigger that aborts) would lose every
    // value the game sets, which makes it as useless as a damaged file.
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    // SQLITE_OK when the statement did its part (the select: found the value as written).
    const auto run = [&](sqlite3_stmt* statement, const char* value) {
        bindText(statement, 1, kProbeKey);
        if (value) bindText(statement, 2, value);
        int result = sqlite3_step(statement);
        if (statement == statements.select) {
            result = result == SQLITE_ROW    ? (columnText(statement, 0) == kProbeValue ? SQLITE_OK : SQLITE_MISMATCH)
                     : result == SQLITE_DONE ? SQLITE_MISMATCH
                                             : result;
        } else if (result == SQLITE_DONE) {
            result = SQLITE_OK;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return result;
    };
    code = run(statements.upsert, "probe");
    if (code == SQLITE_OK) code = run(statements.upsert, kProbeValue);
    if (code == SQLITE_OK) code = run(statements.select, nullptr);
    if (code == SQLITE_OK) code = run(statements.remove, nullptr);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // What the disk or the system refuses leaves the file be; what the table refuses is damage.
    switch (primaryCode(code)) {
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR: refusesWrites_ = true; return SQLITE_NOTADB;
        default: return code;
    }
}

int KeyValueStore::openAt(const std::string& path) {
    close();
    if (const std::string problem = notARegularFile(path); !problem.empty()) {
        notRegular_ = problem;
        return SQLITE_CANTOPEN;
    }
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto statements = std::make_unique<Statements>();
    // Everything that may find the file unusable runs before anything changes it, so a
    // damaged file is kept aside exactly as it was found.
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        code = quickCheck(db_);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                            nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        code = statements->prepare(db_);
        // A database whose kv table has other columns can never hold the settings: it
        // is as useless to the game as a file that is not a database.
        if (primaryCode(code) == SQLITE_ERROR) code = SQLITE_NOTADB;
    }
    for (const char* setup : {"PRAGMA journal_mode=" HALVERN_STORE_JOURNAL_MODE, "PRAGMA synchronous=NORMAL"}) {
        if (code == SQLITE_OK) code = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) code = checkWrites(*statements);
    if (code == SQLITE_OK) {
        statements_ = std::move(statements);
        return SQLITE_OK;
    }
    systemError_ = db_ ? sqlite3_system_errno(db_) : 0;
    statements.reset();
    close();
    return code;
}

void KeyValueStore::open() {
    int code = openAt(path_);
    if (code == SQLITE_OK) return;
    if (isDamageCode(code)) {
        // Every value the damaged file still gives goes into the fresh one.
        loadReadableValues();
        const std::string aside = damaged_files::moveAside(path_, {"-wal", "-shm"});
        if (!aside.empty()) {
            const std::string why =
                refusesWrites_ ? "its settings table refuses the game's writes" : sqlite3_errstr(code);
            log("KeyValueStore: %s is damaged (%s); kept it as %s and started a fresh one with the %zu values it still "
                "held",
                path_.c_str(), why.c_str(), aside.c_str(), known_.size());
            outcome_ = OpenOutcome::Damaged;
            code = openAt(path_);
            if (code == SQLITE_OK) {
                restoreKnownValues();
                return;
            }
        }
    }
    becomeUnavailable(code);
}

std::string KeyValueStore::describe(int code) const {
    if (!notRegular_.empty()) return notRegular_;
    std::string text = sqlite3_errstr(code);
    if (systemError_ != 0) text += std::string(": ") + std::strerror(systemError_);
    return text;
}

void KeyValueStore::becomeUnavailable(int code) {
    close();
    outcome_ = OpenOutcome::Unavailable;
    log("KeyValueStore: cannot use %s (%s); this run keeps its settings in memory and leaves the file as it is",
        path_.c_str(), describe(code).c_str());
    // What is no file of ours is not even read: a pipe would never answer.
    if (notRegular_.empty()) loadReadableValues();
}

void KeyValueStore::loadReadableValues() {
    // A plain read sees the latest commits, but needs the WAL's shared memory file,
    // which a full disk may not let SQLite make. Reading the main file as immutable
    // needs nothing beside it; it misses only commits a kill left in the WAL.
    if (!readAllValues(path_, SQLITE_OPEN_READONLY))
        readAllValues(immutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

bool KeyValueStore::readAllValues(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    bool complete = false;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Values this run already holds are newer than the file's.
        complete = sqlite_files::readRows(db, "kv", "key, value", [this](sqlite3_stmt* row, int first) {
            known_.emplace(columnText(row, first), columnText(row, first + 1));
        });
    }
    sqlite3_close(db);
    return complete;
}

bool KeyValueStore::recoverIfDamaged(int resultCode) {
    if (!isDamageCode(resultCode) || !statements_) return false;
    close();
    // The values this run has not read yet are still only in the file.
    loadReadableValues();
    const std::string aside = damaged_files::moveAside(path_, {"-wal", "-shm"});
    const int code = aside.empty() ? resultCode : openAt(path_);
    if (!aside.empty()) {
        log("KeyValueStore: %s was damaged while in use; kept it as %s and started a fresh one with this run's "
            "values",
            path_.c_str(), aside.c_str());
    }
    if (code != SQLITE_OK) {
        becomeUnavailable(code);
        return true;
    }
    outcome_ = OpenOutcome::Damaged;
    restoreKnownValues();
    return true;
}

void KeyValueStore::restoreKnownValues() {
    // One transaction turns the whole refill into a single commit instead of one for each key.
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    for (const auto& [key, value] : known_) {
        // An empty entry marks an absent key, and the fresh table has no row to delete for it.
        if (!value) continue;
        bindText(statements_->upsert, 1, key);
        bindText(statements_->upsert, 2, *value);
        sqlite3_step(statements_->upsert);
        sqlite3_reset(statements_->upsert);
        sqlite3_clear_bindings(statements_->upsert);
    }
    const int code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        ++commits_;
    } else {
        tellOnce(code, "restore", "every value");
        // A failed COMMIT can leave the transaction open, and later sets would then join it
        // instead of committing on their own.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void KeyValueStore::tellOnce(int code, const char* doing, const std::string& key) {
    // Keyed by error code alone: if storing one key and then another both fail on a full disk,
    // only the first is logged.
    if (!told_.insert(primaryCode(code)).second) return;
    log("KeyValueStore: cannot %s \"%s\" in %s (%s); this run goes on with the values in memory", doing, key.c_str(),
        path_.c_str(), sqlite3_errstr(code));
}

// Leaves text untouched when the key is absent. Absence is cached too, so a missing key costs one
// query; a failed query is not cached and is tried again next time.
bool KeyValueStore::readText(const std::string& key, std::string& text) {
    if (const auto hit = known_.find(key); hit != known_.end()) {
        if (hit->second) text = *hit->second;
        return hit->second.has_value();
    }
    if (!statements_) return false;
    sqlite3_stmt* select = statements_->select;
    bindText(select, 1, key);
    const int code = sqlite3_step(select);
    std::optional<std::string> found;
    if (code == SQLITE_ROW) found = columnText(select, 0);
    // An unfinished select would hold its read transaction open, so it is reset before the result
    // is judged and before recovery can destroy it.
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    if (code == SQLITE_ROW || code == SQLITE_DONE) {
        if (found) text = *found;
        known_.emplace(key, std::move(found));
        return code == SQLITE_ROW;
    }
    // A fresh file after damage knows only this run's values, and this key is not one.
    if (recoverIfDamaged(code)) return false;
    tellOnce(code, "read", key);
    return false;
}

// The statement is named by member pointer so that it is looked up only after statements_ is known
// to exist. A null text means the statement has no second parameter.
void KeyValueStore::change(sqlite3_stmt* Statements::*which, const std::string& key, const std::string* text) {
    if (!statements_) return;
    sqlite3_stmt* statement = (*statements_).*which;
    bindText(statement, 1, key);
    if (text) bindText(statement, 2, *text);
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) {
        ++commits_;
        return;
    }
    // Recovery writes every known value, this change included, into the fresh file.
    if (recoverIfDamaged(code)) return;
    tellOnce(code, text ? "store" : "delete", key);
}

void KeyValueStore::writeText(const std::string& key, const std::string& text) {
    // Memory comes first, so recovery can include this value and later reads see it even if the
    // file refuses it.
    known_[key] = text;
    change(&Statements::upsert, key, &text);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string text;
    if (!readText(key, text)) return defaultValue;
    if (text == "true") return true;
    if (text == "false") return false;
    int number = 0;
    // Any nonzero number is true, so "2" gives true, while "yes" gives the default.
    return parseNumber(text, number) ? number != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string text;
    int number = 0;
    // "3.9" reads as 3, since parsing stops at the point; "99999999999" overflows int and gives
    // the default.
    return readText(key, text) && parseNumber(text, number) ? number : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    std::string text;
    float number = 0;
    return readText(key, text) && parseNumber(text, number) ? number : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string text;
    return readText(key, text) ? text : defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) { writeText(key, value ? "1" : "0"); }

void KeyValueStore::setIntegerForKey(const std::string& key, int value) { writeText(key, std::to_string(value)); }

void KeyValueStore::setFloatForKey(const std::string& key, float value) { writeText(key, floatText(value)); }

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { writeText(key, value); }

void KeyValueStore::deleteValueForKey(const std::string& key) {
    // Stored as an empty entry rather than erased, because an erased key would be looked up in the
    // file again and could return if the delete failed.
    known_[key] = std::nullopt;
    change(&Statements::remove, key, nullptr);
}

void KeyValueStore::changeTogether(const std::vector<Change>& changes) {
    for (const auto& [key, text] : changes) known_[key] = text;
    if (!statements_) return;
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto change = changes.begin(); code == SQLITE_OK && change != changes.end(); ++change) {
        sqlite3_stmt* statement = change->second ? statements_->upsert : statements_->remove;
        bindText(statement, 1, change->first);
        if (change->second) bindText(statement, 2, *change->second);
        code = sqlite3_step(statement);
        if (code == SQLITE_DONE) code = SQLITE_OK;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        ++commits_;
        return;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Recovery writes every known value, these changes included, into the fresh file.
    if (recoverIfDamaged(code)) return;
    tellOnce(code, "store", changes.empty() ? std::string() : changes.front().first);
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::string ignored;
    return readText(key, ignored);
}

}  // namespace engine
