/*
 * Turns asset names into full paths, reads whole files and writes into the player's data folder.
 * Lookups pass through checkedCandidate, then the search paths, then the resource root, and
 * successful relative lookups are remembered in foundCache_, which must be cleared whenever the
 * root or the search paths change. Writes of relative names go through getWritablePath, which
 * creates the folder and clears old temporary files, and end in writeFileAtomically. readWholeFile
 * stands apart: it is static, takes a full path as given and reports its outcome instead of
 * logging.
 */
#include "engine/files/FileUtils.h"

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {
namespace {

// Works on the text alone, without following symbolic links: "/a/b/../c/" becomes "/a/c". The
// trailing slash goes so that folder comparisons see one spelling; a lone "/" is kept.
std::string normalized(const std::string& path) {
    std::string out = fs::path(path).lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool startsWithFolder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    if (path == folder) return true;
    // The slash stops "/data/game2" from counting as inside "/data/game". The root folder already
    // ends in one and must not get a second.
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

// The build puts res/ beside bin/; nothing of the machine that built the engine is
// compiled in, so a copied or installed program never reads another tree's files.
std::string defaultResourceRoot() {
    const std::string exeFolder = paths::executableFolder();
    // A program in "/opt/g/bin" gets "/opt/g/res". When its folder is unknown, "res" under the
    // current directory is used.
    return normalized(exeFolder.empty() ? fs::absolute("res").string() : exeFolder + "/../res");
}

}  // namespace

namespace paths {

// Compares whole components, so "a/../b" is caught while "a..b" passes. After the last component
// `start` becomes size + 1, which ends the loop.
bool hasParentComponent(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::string join(std::string_view folder, std::string_view name) {
    // An empty folder returns the name untouched, leading slashes included; otherwise those are
    // stripped, so "/a/" and "/b" give "/a/b".
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    out += name;
    return out;
}

std::string executableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string defaultWritableDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG asks that a relative value be ignored.
    if (xdg && xdg[0] == '/') return join(xdg, "halvern-sports");
    std::string home;
    // Tried in order: an absolute HOME, the user's entry in the password database, then the
    // system's temporary folder.
    if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
        home = env;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    } else {
        home = fs::temp_directory_path().string();
    }
    return join(home, ".local/share/halvern-sports");
}

}  // namespace paths

FileUtils& FileUtils::getInstance() {
    // Built on the first call, which is also when the default resource root is worked out.
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : resourceRoot_(defaultResourceRoot()) {}

void FileUtils::setResourceRoot(const std::string& root) {
    // Made absolute now, so a later change of the current directory does not move the root.
    resourceRoot_ = normalized(fs::absolute(root).string());
    foundCache_.clear();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    foundCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    foundCache_.clear();
}

// Expects a path already normalized, since the test compares plain text. The writable folder is
// worked out afresh here without creating it.
bool FileUtils::insideAllowedFolders(const std::string& normalizedAbsolute) const {
    const std::string writable =
        writablePathOverride_.empty() ? normalized(paths::defaultWritableDirectory()) : writablePathOverride_;
    return startsWithFolder(normalizedAbsolute, resourceRoot_) || startsWithFolder(normalizedAbsolute, writable);
}

std::string FileUtils::checkedCandidate(const std::string& name) const {
    // C file functions stop at a NUL, so the name opened would differ from the name checked. The
    // ".." test must run on the raw name, because normalizing would fold such components away. The
    // caller has already turned away empty names, which front() below needs.
    if (name.find('\0') != std::string::npos || paths::hasParentComponent(name)) {
        log("FileUtils: refused the file name \"%s\": it would leave the game's folders", name.c_str());
        return {};
    }
    if (name.front() != '/') return name;
    const std::string full = normalized(name);
    if (!insideAllowedFolders(full)) {
        log("FileUtils: refused the file name \"%s\": it would leave the game's folders", name.c_str());
        return {};
    }
    return full;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // A remembered path is returned without looking at the disk again. Only successes are stored,
    // so a file that was missing earlier can still be found later.
    if (const auto hit = foundCache_.find(name); hit != foundCache_.end()) return hit->second;
    const std::string checked = checkedCandidate(name);
    if (checked.empty()) return {};
    // Absolute names skip the search paths and are not cached.
    if (checked.front() == '/') return isRegularFile(checked) ? checked : std::string();

    for (const std::string& searchPath : searchPaths_) {
        // With root "/r/res", search path "HD" and name "a.png", the candidate is
        // "/r/res/HD/a.png"; an absolute search path is used as it stands. The first regular file
        // wins, so the order of searchPaths_ decides.
        const std::string folder =
            !searchPath.empty() && searchPath.front() == '/' ? searchPath : paths::join(resourceRoot_, searchPath);
        const std::string candidate = paths::join(folder, checked);
        if (isRegularFile(candidate)) {
            foundCache_.emplace(name, candidate);
            return candidate;
        }
    }
    const std::string inRoot = paths::join(resourceRoot_, checked);
    if (isRegularFile(inRoot)) {
        foundCache_.emplace(name, inRoot);
        return inRoot;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string full = fullPathForFilename(name);
    if (full.empty()) return std::nullopt;
    // Opened at the end so that tellg gives the size; the position has to go back to 0 before
    // reading.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) {
        log("FileUtils: cannot open %s", full.c_str());
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    // The read is skipped for an empty file, which gives an empty vector rather than nullopt.
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        log("FileUtils: cannot read %s", full.c_str());
        return std::nullopt;
    }
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const auto bytes = getDataFromFile(name);
    // An empty file and a missing one both come out as ""; getDataFromFile tells them apart.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

FileRead FileUtils::readWholeFile(const std::string& fullPath, size_t sizeLimit) {
    FileRead read;
    // Every refusal after this goes through here, which drops the bytes read so far so that a
    // caller never gets part of a file.
    const auto refused = [&read](FileRead::Outcome outcome, std::string problem) {
        read.outcome = outcome;
        read.problem = std::move(problem);
        read.bytes.clear();
        return read;
    };
    // Non-blocking, so that a pipe put where a file belongs cannot hang the game.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // `read` still has its default outcome, Missing, so a file that does not exist is reported
    // without a problem text.
    if (fd < 0) return errno == ENOENT ? read : refused(FileRead::Outcome::Unreadable, std::strerror(errno));
    struct stat info {};
    const bool described = ::fstat(fd, &info) == 0;
    // Saved before close, which may overwrite errno.
    const int statError = errno;
    if (!described || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refused(FileRead::Outcome::Unreadable, !described              ? std::strerror(statError)
                                                      : S_ISDIR(info.st_mode) ? "it is a folder"
                                                                              : "it is not a regular file");
    }
    if (static_cast<unsigned long long>(info.st_size) > sizeLimit) {
        ::close(fd);
        return refused(FileRead::Outcome::TooLarge, "larger than " + std::to_string(sizeLimit) + " bytes");
    }
    // Read to the end rather than to the size seen, in case the file grows meanwhile;
    // one byte over the limit is enough to know it is too large.
    read.bytes.resize(std::min(static_cast<size_t>(info.st_size), sizeLimit) + 1);
    // The spare byte lets the end be seen without growing: a 10-byte file gets an 11-byte buffer,
    // the first read can fill 10 and the next returns 0.
    size_t filled = 0;
    while (true) {
        // A full buffer means the file has grown or is over the limit. Otherwise the buffer
        // doubles, up to sizeLimit + 1; it starts with at least one byte, so each resize makes
        // room and read is not asked for 0 bytes, which would look like the end.
        if (filled == read.bytes.size()) {
            if (filled > sizeLimit) break;
            read.bytes.resize(std::min(sizeLimit + 1, 2 * filled));
        }
        const ssize_t got = ::read(fd, read.bytes.data() + filled, read.bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return refused(FileRead::Outcome::Unreadable, std::strerror(error));
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    if (filled > sizeLimit)
        return refused(FileRead::Outcome::TooLarge, "larger than " + std::to_string(sizeLimit) + " bytes");
    // Cuts off the unused tail, so `bytes` holds exactly what was read.
    read.bytes.resize(filled);
    read.outcome = FileRead::Outcome::Read;
    return read;
}

std::string FileUtils::getWritablePath() const {
    const std::string dir =
        writablePathOverride_.empty() ? normalized(paths::defaultWritableDirectory()) : writablePathOverride_;
    // Done on every call, so a folder deleted while the program runs is made again.
    prepareWritableFolder(dir);
    return dir + "/";
}

void FileUtils::prepareWritableFolder(const std::string& dir) const {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        const std::string problem = dir + ": " + error.message();
        // Callers may ask for the folder often, so the same problem is logged once in a row, while
        // a different one is logged anew.
        if (problem != lastFolderProblem_) log("FileUtils: cannot create the data folder %s", problem.c_str());
        lastFolderProblem_ = problem;
        return;
    }
    // After a success, the same problem counts as new if it returns.
    lastFolderProblem_.clear();
    // Leftovers are swept only when the folder differs from the last one prepared, not on each
    // call.
    if (preparedFolder_ == dir) return;
    preparedFolder_ = dir;
    removeStaleTemporaryFiles(dir);
}

void FileUtils::setWritablePath(const std::string& dir) {
    // An empty `dir` goes back to the default folder. foundCache_ can stay, because relative
    // lookups depend only on the root and the search paths.
    writablePathOverride_ = dir.empty() ? std::string() : normalized(fs::absolute(dir).string());
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path) const {
    if (path.empty() || path.find('\0') != std::string::npos) {
        log("FileUtils: refused to write to an empty or malformed file name");
        return false;
    }
    std::string full = path;
    // Only relative names are confined to the data folder and get their subfolders created. A full
    // path is used as given, and its folder must already exist.
    if (path.front() != '/') {
        if (paths::hasParentComponent(path)) {
            log("FileUtils: refused to write \"%s\": it would leave the data folder", path.c_str());
            return false;
        }
        full = paths::join(getWritablePath(), path);
        // Not examined: if the folder is missing, writeFileAtomically fails and logs the reason.
        std::error_code error;
        fs::create_directories(fs::path(full).parent_path(), error);
    }
    return writeFileAtomically(full, data, size);
}

bool FileUtils::writeStringToFile(std::string_view text, const std::string& path) const {
    return writeDataToFile(text.data(), text.size(), path);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code error;
    // A file that was not there gives false with no error set, so false without a log line means
    // there was nothing to remove.
    const bool removed = fs::remove(fullPath, error);
    if (error) log("FileUtils: cannot remove %s: %s", fullPath.c_str(), error.message().c_str());
    return removed;
}

}  // namespace engine
