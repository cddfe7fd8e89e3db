#pragma once
// The persistent key-value settings store: an SQLite database "settings.db" in the
// writable directory with one table kv(key TEXT PRIMARY KEY, value TEXT NOT NULL).
//
// Every set is one committed upsert, so a value survives the process being killed the
// moment the call returns. The database runs in WAL mode with synchronous=NORMAL: a
// commit appends to the log without waiting for the disk, which keeps a set well
// inside a frame; only a power cut can lose the last commits. Statements are prepared
// once and always take their key and value as bound parameters.
//
// Values are kept as text: bools as "1"/"0", integers in decimal, floats with enough
// digits to read back exactly. A stored text that does not parse as the asked type
// reads as the default.
//
// A damaged or unreadable database never stops the game: it is moved aside as
// "settings.db.damaged-YYYYMMDD-HHMMSS" with one log line and a fresh one is started.
// If even that fails, the store keeps its values in memory for this run and says so.
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // The store in the current writable directory, opened on first use.
    static KeyValueStore& getInstance();
    // Closes the shared store; the next getInstance() opens it again (after the
    // writable directory changed, or in tests).
    static void closeInstance();

    explicit KeyValueStore(std::string databasePath);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key);

    const std::string& databasePath() const { return path_; }
    // False when the store fell back to memory because no file could be opened.
    bool isPersistent() const { return persistent_; }

private:
    struct Statements;

    // SQLITE_OK, or the code of the step that failed.
    int openAt(const std::string& path);
    void open();
    void close();
    void moveDamagedAside();
    // A read or write found the file damaged mid-run: start afresh, as at launch.
    bool recoverIfDamaged(int resultCode);
    bool readText(const std::string& key, std::string& text);
    void writeText(const std::string& key, const std::string& text);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    bool persistent_ = true;
};

}  // namespace engine
