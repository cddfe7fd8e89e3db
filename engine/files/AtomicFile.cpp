#include "engine/files/AtomicFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

constexpr const char* kTemporaryMarker = ".tmp-";

// Taken while the program starts, before any write of ours.
const std::filesystem::file_time_type kProcessStart = std::filesystem::file_time_type::clock::now();

// ".NAME.tmp-XXXXXX", as mkostemp fills the pattern below.
bool isTemporaryName(const std::string& name) {
    // The last marker counts, as the base name may contain one too. At least one character must
    // stand between the dot and the marker: in ".a.tmp-Ab12Cd" it is found at 2, the lowest
    // position accepted.
    const size_t marker = name.rfind(kTemporaryMarker);
    if (name.size() < 2 || name[0] != '.' || marker == std::string::npos || marker < 2) return false;
    const std::string suffix = name.substr(marker + std::strlen(kTemporaryMarker));
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// The permissions a new file of the player's gets: read and write for everyone the
// umask lets through, as any program's new file. Read once, while the program starts
// (umask can only be read by setting it).
const mode_t kNewFileMode = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}();

// Why `path` must not be replaced: a device, a pipe or a folder in its place is not a
// file of ours, and renaming over it would take it away. "" for a regular file, a
// link (replaced as a link) or nothing.
std::string notReplaceable(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return {};
    return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
}

// write may take fewer bytes than asked or be interrupted by a signal, so it goes on from where
// the last call stopped until nothing is left.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported: by this time the rename has already succeeded.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size) {
    if (const std::string problem = notReplaceable(fullPath); !problem.empty()) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), problem.c_str());
        return false;
    }
    const std::string folder = folderOf(fullPath);
    const std::string base = fullPath.substr(fullPath.rfind('/') + 1);
    std::string pattern = folder + "/." + base + kTemporaryMarker + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    const bool written =
        writeAll(fd, static_cast<const char*>(data), size) && ::fchmod(fd, kNewFileMode) == 0 && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(name.data());
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(written ? errno : writeError));
        return false;
    }
    if (std::rename(name.data(), fullPath.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(name.data());
        log("FileUtils: cannot replace %s: %s", fullPath.c_str(), std::strerror(renameError));
        return false;
    }
    syncFolder(folder);
    return true;
}

int removeStaleTemporaryFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (!isTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(ignored)) continue;
        const auto written = entry.last_write_time(ignored);
        // A file as new as this process may belong to a write still under way, so it stays, as
        // does one whose time cannot be read.
        if (ignored || written >= kProcessStart) continue;
        if (fs::remove(entry.path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace engine
