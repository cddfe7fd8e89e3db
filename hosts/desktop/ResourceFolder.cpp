/*
 * Builds a short list of candidate folders and picks the first that whatIsMissing finds complete.
 * Each candidate turned down is recorded with its reason, and failureLine joins those records into
 * the message the runner prints. File system errors are mostly taken through error codes and count
 * against the folder.
 */
#include "hosts/desktop/ResourceFolder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace desktop {
namespace {

// The folders the asset pipeline fills: pictures and skeletons of each size class,
// the fonts and the sounds.
constexpr const char* kEntries[] = {"SD", "HD", "HDR", "fonts", "Sounds_Android/OGG"};

bool hasFiles(const fs::path& folder) {
    std::error_code error;
    // is_empty returns false on an error, which would read as having files, so the error is tested
    // last.
    return fs::is_directory(folder, error) && !fs::is_empty(folder, error) && !error;
}

std::string absoluteFolder(const std::string& folder) {
    std::error_code error;
    const fs::path full = fs::absolute(folder, error);
    // Tidies "." and ".." by text alone, without following links; if no absolute path can be made,
    // the name is used as given.
    return (error ? fs::path(folder) : full).lexically_normal().string();
}

}  // namespace

std::string whatIsMissing(const std::string& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) return "missing";
    if (!fs::is_directory(folder, error)) return "not a folder";
    // Stops at the first gap in kEntries order, so only one missing entry is reported.
    for (const char* entry : kEntries) {
        if (!hasFiles(fs::path(folder) / entry)) return std::string("no ") + entry + "/";
    }
    return {};
}

ResourceSearch findResourceFolder(const std::string& named, const std::string& programFolder) {
    std::vector<std::string> candidates;
    if (!named.empty()) {
        candidates.push_back(absoluteFolder(named));
    } else if (!programFolder.empty()) {
        // The program folder must have no trailing slash: /opt/x/bin gives /opt/x, but /opt/x/bin/
        // would give /opt/x/bin.
        const fs::path prefix = fs::path(programFolder).parent_path();
        candidates.push_back((prefix / "share" / "halvern-sports").lexically_normal().string());
        candidates.push_back((prefix / "res").lexically_normal().string());
    }
    ResourceSearch search;
    for (const std::string& candidate : candidates) {
        const std::string missing = whatIsMissing(candidate);
        if (missing.empty()) {
            search.folder = candidate;
            return search;
        }
        search.rejected.push_back(candidate + " (" + missing + ")");
    }
    return search;
}

std::string ResourceSearch::failureLine() const {
    std::string places;
    for (const std::string& place : rejected) places += (places.empty() ? "" : ", ") + place;
    // After a failed search this happens only when both names were empty, as every candidate tried
    // leaves a record.
    if (places.empty()) places = "nowhere: the program's own folder is unknown";
    return "no complete resource folder; looked in " + places + ". Name one with --res-dir DIR or HALVERN_RES_DIR";
}

}  // namespace desktop
