/*
 * Sets a file aside under a stamped name next to it, then thins out the older ones. Both functions
 * that do this go through claimNewName, handing it the step that takes a name: a link or copy that
 * leaves the original in place, or a rename that takes it away. No index is kept; each claim and
 * each prune lists the folder again and gets the order from the names.
 */
#include "engine/files/DamagedFiles.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::damaged_files {
namespace {

constexpr const char* kMarker = ".damaged-";
constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

std::string stampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

// errno of a failed claim of `to`; EEXIST when the name is taken.
int renameUnlessTaken(const std::string& from, const std::string& to) {
    std::error_code error;
    // On POSIX a rename replaces an existing target without an error, so a taken name must be
    // noticed before the call.
    if (fs::exists(to, error)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A link shares its bytes with the original, so the copy keeps the old contents only while the
// caller replaces the file rather than writing into it. Any link error but a taken name falls
// through to a real copy.
int linkOrCopy(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::none, error);  // refuses a taken name
    return error ? error.value() : 0;
}

struct KeptName {
    std::string stamp;
    long counter = 0;
    std::string path;
};

// "STAMP-N" exactly (a companion such as "-wal" after it is not a kept name itself).
bool parseKept(const std::string& tail, KeptName& kept) {
    // The shortest match has 17 characters: 15 of stamp, a dash and one digit, so the counter
    // below is never empty.
    if (tail.size() < kStampLength + 2 || tail[8] != '-' || tail[kStampLength] != '-') return false;
    const std::string counter = tail.substr(kStampLength + 1);
    if (!std::all_of(counter.begin(), counter.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    // Nine digits fit even a 32-bit long, so std::stol cannot overflow.
    if (counter.size() > 9) return false;
    kept.stamp = tail.substr(0, kStampLength);
    kept.counter = std::stol(counter);
    return true;
}

// Every kept name of `path`, oldest first.
std::vector<KeptName> keptNames(const std::string& path) {
    const fs::path full(path);
    const std::string prefix = full.filename().string() + kMarker;
    std::vector<KeptName> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(full.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        KeptName kept;
        if (name.rfind(prefix, 0) == 0 && parseKept(name.substr(prefix.size()), kept)) {
            kept.path = entry.path().string();
            found.push_back(std::move(kept));
        }
    }
    // Stamps have a fixed width, so text order is time order; counters are compared as numbers,
    // which puts 10 after 9.
    std::sort(found.begin(), found.end(), [](const KeptName& a, const KeptName& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.counter < b.counter;
    });
    return found;
}

// A name newer than every kept one, "PATH.damaged-STAMP-N", that `claim` takes; ""
// when it fails for another reason than a taken name (`failure` then holds errno).
template <class Claim>
std::string claimNewName(const std::string& path, Claim claim, int& failure) {
    std::string stamp = stampNow();
    long counter = 1;
    const std::vector<KeptName> kept = keptNames(path);
    // Sorting after every kept name, even when the clock went back.
    if (!kept.empty() && kept.back().stamp >= stamp) {
        // With 20300102-030405-2 as the newest name and an earlier clock, the first try is
        // 20300102-030405-3.
        stamp = kept.back().stamp;
        counter = kept.back().counter + 1;
    }
    const std::string stem = path + kMarker + stamp + "-";
    for (int tries = 0; tries < 1000; ++tries, ++counter) {
        std::string candidate = stem + std::to_string(counter);
        failure = claim(candidate);
        if (failure == 0) return candidate;
        if (failure != EEXIST) return {};
    }
    return {};
}

// Seven names with a limit of five make the first two, the oldest, candidates. One that mustStay
// protects is passed over and no newer one goes in its place, so more than five can remain.
void prune(const std::string& path, std::initializer_list<const char*> companions, const MustStay& mustStay = {}) {
    const std::vector<std::string> kept = keptCopies(path);
    const size_t excess = kept.size() > kKeptCopies ? kept.size() - kKeptCopies : 0;
    for (size_t i = 0; i < excess; ++i) {
        if (mustStay && mustStay(kept[i])) continue;
        std::error_code ignored;
        fs::remove(kept[i], ignored);
        for (const char* companion : companions) fs::remove(kept[i] + companion, ignored);
    }
}

}  // namespace

std::vector<std::string> keptCopies(const std::string& path) {
    std::vector<std::string> paths;
    for (KeptName& kept : keptNames(path)) paths.push_back(std::move(kept.path));
    return paths;
}

std::string keepCopy(const std::string& path, const MustStay& mustStay) {
    int failure = 0;
    std::string copy = claimNewName(
        path, [&](const std::string& to) { return linkOrCopy(path, to); }, failure);
    if (copy.empty()) {
        log("FileUtils: cannot keep a copy of %s: %s", path.c_str(), std::strerror(failure));
        return {};
    }
    prune(path, {}, mustStay);
    return copy;
}

std::string moveAside(const std::string& path, std::initializer_list<const char*> companions) {
    int failure = 0;
    std::string aside = claimNewName(
        path, [&](const std::string& to) { return renameUnlessTaken(path, to); }, failure);
    if (aside.empty()) return {};
    // Companions take the same new stem, so "-wal" ends up as "PATH.damaged-STAMP-N-wal", where
    // SQLite looks for it when the moved database is opened.
    for (const char* companion : companions) {
        std::error_code ignored;
        if (fs::exists(path + companion, ignored)) std::rename((path + companion).c_str(), (aside + companion).c_str());
    }
    prune(path, companions);
    return aside;
}

}  // namespace engine::damaged_files
