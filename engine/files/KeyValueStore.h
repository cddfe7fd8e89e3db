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
// Reads are served from memory after the first read of a key (the store is the only
// writer of its file while the game runs); writes go to memory and to the file.
//
// Values are kept as text: bools as "1"/"0", integers in decimal, floats with enough
// digits to read back exactly. A stored text that does not parse as the asked type
// reads as the default.
//
// Opening ends in one of three outcomes (see OpenOutcome). A file SQLite calls corrupt
// or not a database is kept aside under a name of its own and a fresh one started;
// any other trouble (a full disk, no permission, an I/O error, another program holding
// the file past the wait) leaves the file exactly as it was for a later launch, and the
// run keeps its values in memory. Each problem is told once, in one log line.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    enum class OpenOutcome {
        Opened,       // the file is in use
        Damaged,      // the file was damaged: kept aside, a fresh one is in use
        Unavailable,  // the file could not be used: this run's values live in memory only
    };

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
    // Several sets (a text) and deletes (none) committed as one transaction: after a
    // crash at any moment the file holds all of them or none.
    using Change = std::pair<std::string, std::optional<std::string>>;
    void changeTogether(const std::vector<Change>& changes);
    bool hasKey(const std::string& key);

    const std::string& databasePath() const { return path_; }
    OpenOutcome openOutcome() const { return outcome_; }
    // False while the values of this run live in memory only.
    bool isPersistent() const { return statements_ != nullptr; }
    // Transactions committed to the file since the store opened.
    long commitCount() const { return commits_; }

private:
    struct Statements;

    // SQLITE_OK, or the code of the step that failed.
    int openAt(const std::string& path);
    void open();
    void close();
    // Tries each kind of change the store makes and rolls it back; SQLITE_NOTADB when
    // the table refuses them, the code of what else failed.
    int checkWrites(Statements& statements);
    // Keeps the run going on the values in memory, with whatever the file still lets us read.
    void becomeUnavailable(int code);
    void loadReadableValues();
    // Adds every row of the database `name` (opened with `flags`) that this run does not
    // hold yet, stepping over damaged pages; false when it could not read them all.
    bool readAllValues(const std::string& name, int flags);
    // Damage found in the middle of a run: the file goes aside as at launch, and the
    // values this run knows are written into the fresh one.
    bool recoverIfDamaged(int resultCode);
    void restoreKnownValues();
    // Runs the upsert (with `text`) or the delete (without) of `key` and commits it.
    void change(sqlite3_stmt* Statements::*which, const std::string& key, const std::string* text);
    std::string describe(int code) const;
    void tellOnce(int code, const char* doing, const std::string& key);
    bool readText(const std::string& key, std::string& text);
    void writeText(const std::string& key, const std::string& text);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    OpenOutcome outcome_ = OpenOutcome::Opened;
    // Every key read or written so far: its text, or nothing when it is absent. While
    // unavailable it holds all there is: a key not in it is absent.
    std::unordered_map<std::string, std::optional<std::string>> known_;
    long commits_ = 0;
    // What the operating system said when opening failed, for the log line.
    int systemError_ = 0;
    std::set<int> told_;
    // Why the file is not opened at all (a pipe or a folder in its place), for the log line.
    std::string notRegular_;
    // The file was judged damaged because its table refuses writes.
    bool refusesWrites_ = false;
};

}  // namespace engine
