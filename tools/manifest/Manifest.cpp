/*
 * Turns the manifest into a list of entries and looks each one up on disk for every size class.
 * findMissing expands an entry through pathForClass, tests for the file, and folds the misses into
 * as few reports as it can. Only the presence of a regular file is tested, not its contents.
 */
#include "tools/manifest/Manifest.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace pipeline {

// When the file cannot be opened, `entries` keeps its old contents; otherwise they are replaced.
bool readManifest(const std::string& path, std::vector<std::string>& entries, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the manifest";
        return false;
    }
    entries.clear();
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        // A '#' starts a comment only as the first visible character; later in a line it belongs
        // to the path.
        if (start == std::string::npos || line[start] == '#') continue;
        entries.push_back(line.substr(start));
    }
    return true;
}

std::string pathForClass(const std::string& entry, const SizeClass& sizeClass) {
    static const std::string token = "{suffix}";
    std::string path = entry;
    // The search resumes where the replacement begins, so a suffix must not itself contain the
    // token or the loop would not end. An empty suffix is fine.
    for (std::size_t at = path.find(token); at != std::string::npos; at = path.find(token, at))
        path.replace(at, token.size(), sizeClass.suffix);
    return path;
}

std::vector<MissingAsset> findMissing(const std::string& resDir, const std::vector<std::string>& entries) {
    std::vector<MissingAsset> missing;
    const fs::path root(resDir);
    for (const std::string& entry : entries) {
        // One report per distinct path: a path without "{suffix}" is the same in
        // every class, so it is listed once with the classes that lack it.
        std::vector<MissingAsset> forEntry;
        for (const SizeClass& sizeClass : kSizeClasses) {
            const std::string path = pathForClass(entry, sizeClass);
            // With an error code the lookup does not throw: a folder that is absent or cannot be
            // read counts as not found.
            std::error_code ec;
            const bool found =
                fs::is_regular_file(root / sizeClass.folder / path, ec) || fs::is_regular_file(root / path, ec);
            if (found) continue;
            if (!forEntry.empty() && forEntry.back().path == path)
                forEntry.back().classes.push_back(sizeClass.folder);
            else
                forEntry.push_back({path, {sizeClass.folder}});
        }
        std::size_t classesMissing = 0;
        for (const MissingAsset& m : forEntry) classesMissing += m.classes.size();
        // Three different paths, all missing, become one report under the raw entry. If only two
        // of the three are missing, the sum is 2 and both reports stay separate.
        if (forEntry.size() > 1 && classesMissing == kSizeClasses.size()) {
            // Lacking in every class: one line for the entry as the manifest spells it.
            MissingAsset whole{entry, {}};
            for (const MissingAsset& m : forEntry) whole.classes.push_back(m.classes.front());
            forEntry = {whole};
        }
        missing.insert(missing.end(), forEntry.begin(), forEntry.end());
    }
    return missing;
}

}  // namespace pipeline
