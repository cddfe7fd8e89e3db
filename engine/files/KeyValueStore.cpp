#include "engine/files/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kFileName = "settings.db";
// A second copy of the game holding the file for a moment should not fail a set.
constexpr int kBusyTimeoutMs = 250;

bool isDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isBusyCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLITE_CORRUPT when the check finds damage, else the code of what failed.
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

std::string timestampSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

template <typename Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    if (begin < end && *begin == '+') ++begin;
    return std::from_chars(begin, end, out).ec == std::errc();
}

std::string floatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

struct KeyValueStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;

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
std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    auto& store = sharedStore();
    if (!store) store = std::make_unique<KeyValueStore>(FileUtils::getInstance().getWritablePath() + kFileName);
    return *store;
}

void KeyValueStore::closeInstance() { sharedStore().reset(); }

KeyValueStore::KeyValueStore(std::string databasePath) : path_(std::move(databasePath)) { open(); }

KeyValueStore::~KeyValueStore() { close(); }

void KeyValueStore::close() {
    statements_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

int KeyValueStore::openAt(const std::string& path) {
    close();
    int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                                  "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)"}) {
            code = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) break;
        }
    }
    if (code == SQLITE_OK) code = quickCheck(db_);
    auto statements = std::make_unique<Statements>();
    if (code == SQLITE_OK) code = statements->prepare(db_);
    if (code == SQLITE_OK) {
        statements_ = std::move(statements);
        return SQLITE_OK;
    }
    statements.reset();
    close();
    return code;
}

void KeyValueStore::open() {
    persistent_ = true;
    const int code = openAt(path_);
    if (code == SQLITE_OK) return;
    // A file another copy of the game holds is not damaged: leave it where it is.
    if (!isBusyCode(code)) {
        moveDamagedAside();
        if (openAt(path_) == SQLITE_OK) return;
    }
    log("KeyValueStore: cannot open %s; settings are kept only until the game quits", path_.c_str());
    persistent_ = false;
    openAt(":memory:");
}

void KeyValueStore::moveDamagedAside() {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return;
    std::string aside = path_ + ".damaged-" + timestampSuffix();
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = path_ + ".damaged-" + timestampSuffix() + "-" + std::to_string(n);
    }
    std::filesystem::rename(path_, aside, error);
    if (error) return;  // open() reports the fallback
    // The log files belong to the damaged database, not to the fresh one.
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path_ + companion, ignored)) {
            std::filesystem::rename(path_ + companion, aside + companion, ignored);
        }
    }
    log("KeyValueStore: %s was damaged or unreadable; moved it to %s and started a fresh one", path_.c_str(),
        aside.c_str());
}

bool KeyValueStore::recoverIfDamaged(int resultCode) {
    if (!isDamageCode(resultCode) || !persistent_) return false;
    close();
    open();
    return true;
}

bool KeyValueStore::readText(const std::string& key, std::string& text) {
    for (int attempt = 0; attempt < 2 && statements_; ++attempt) {
        sqlite3_stmt* select = statements_->select;
        bindText(select, 1, key);
        const int code = sqlite3_step(select);
        bool found = false;
        if (code == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 0));
            text.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            found = true;
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        if (code == SQLITE_ROW || code == SQLITE_DONE) return found;
        if (!recoverIfDamaged(code)) {
            log("KeyValueStore: cannot read \"%s\": %s", key.c_str(), sqlite3_errstr(code));
            return false;
        }
    }
    return false;
}

void KeyValueStore::writeText(const std::string& key, const std::string& text) {
    for (int attempt = 0; attempt < 2 && statements_; ++attempt) {
        sqlite3_stmt* upsert = statements_->upsert;
        bindText(upsert, 1, key);
        bindText(upsert, 2, text);
        const int code = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (code == SQLITE_DONE) return;
        if (!recoverIfDamaged(code)) {
            log("KeyValueStore: cannot store \"%s\": %s", key.c_str(), sqlite3_errstr(code));
            return;
        }
    }
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string text;
    if (!readText(key, text)) return defaultValue;
    if (text == "true") return true;
    if (text == "false") return false;
    int number = 0;
    return parseNumber(text, number) ? number != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string text;
    int number = 0;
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
    if (!statements_) return;
    sqlite3_stmt* remove = statements_->remove;
    bindText(remove, 1, key);
    const int code = sqlite3_step(remove);
    sqlite3_reset(remove);
    sqlite3_clear_bindings(remove);
    if (code != SQLITE_DONE && !recoverIfDamaged(code)) {
        log("KeyValueStore: cannot delete \"%s\": %s", key.c_str(), sqlite3_errstr(code));
    }
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::string ignored;
    return readText(key, ignored);
}

}  // namespace engine
