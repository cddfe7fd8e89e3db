#pragma once
// Where the engine finds its assets and keeps the player's files.
//
// Assets live under one resource root (the build's res/ folder). An asset name such
// as "HD/main_menu/logo.png" or "main_menu/logo.png" is looked up in each search path
// in order (a relative search path is taken inside the root), then in the root itself.
// Asset names come from data and from the game, so they are never allowed out of the
// root: a name with a ".." component or an absolute path outside the resource root and
// the writable directory is refused with one log line.
//
// The writable directory holds what the game writes (settings, progress, pictures):
// $XDG_DATA_HOME/halvern-sports/, else ~/.local/share/halvern-sports/, unless the
// runner sets another (--data-dir). It is created on first use and always ends in '/';
// that first use also removes the temporary files of atomic writes that a killed
// earlier run left behind. A folder that cannot be made is reported once per problem.
// Whole-file writes replace the file atomically: a reader sees the old or the new
// contents, never a part, even if the process dies in the middle.
//
// Main thread only (name lookups are cached); workers get full paths from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// What reading one whole file found.
struct FileRead {
    enum class Outcome { Read, Missing, TooLarge, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::string bytes;    // the contents, when Read
    std::string problem;  // why, when TooLarge or Unreadable ("Permission denied", ...)
};

class FileUtils {
public:
    // The process-wide instance the engine and the game use.
    static FileUtils& getInstance();

    // Default root: the executable's ../res (where the build puts it). The desktop
    // host sets the root it finds at launch.
    FileUtils();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Replaces the search paths (the size-class folder first, e.g. {"HD"}).
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of an existing asset, or "" when it is missing or refused. A full path
    // inside the resource root or the writable directory is returned as it is when the
    // file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole-file reads of an asset name or an allowed full path; nothing when missing.
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    // The contents as text; "" when missing.
    std::string getStringFromFile(const std::string& name) const;
    // Reads the file at the full path `fullPath` whole, telling a missing file apart
    // from one that is there but cannot be read (no permission, a folder, an I/O
    // error) and from one larger than `sizeLimit` bytes. Logs nothing.
    static FileRead readWholeFile(const std::string& fullPath, size_t sizeLimit);

    // The writable directory, created when missing, ending in '/'.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Atomic whole-file writes. `path` is a full path, or a name inside the writable
    // directory (no ".." allowed). Returns false, with one log line, on failure.
    bool writeDataToFile(const void* data, size_t size, const std::string& path) const;
    bool writeStringToFile(std::string_view text, const std::string& path) const;

    bool removeFile(const std::string& fullPath) const;

private:
    // The full path an asset name may be read from, or "" when refused (logged).
    std::string checkedCandidate(const std::string& name) const;
    bool insideAllowedFolders(const std::string& normalizedAbsolute) const;
    // Creates the folder (telling a new problem once) and, the first time, clears the
    // leftovers of killed writes.
    void prepareWritableFolder(const std::string& dir) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePathOverride_;
    mutable std::unordered_map<std::string, std::string> foundCache_;
    mutable std::string preparedFolder_;
    mutable std::string lastFolderProblem_;
};

// Lexical helpers, also used by the tests.
namespace paths {
// True when any component of the relative or absolute path is "..".
bool hasParentComponent(std::string_view path);
// Joins with exactly one '/' between the parts.
std::string join(std::string_view folder, std::string_view name);
// The default writable directory from $XDG_DATA_HOME and $HOME (without creating it).
std::string defaultWritableDirectory();
// The folder of the running program ("" when the system does not say).
std::string executableFolder();
}  // namespace paths

}  // namespace engine
