// halvern-manifest-check: fails when the game would not find a file of the
// manifest in some size class, listing what is missing, and tells how many
// pictures are still placeholders.
//
//   halvern-manifest-check [--allow-missing] RES_DIR MANIFEST [PLACEHOLDER_LIST]
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/manifest/Manifest.h"

using namespace pipeline;

namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Groups the listed paths by their first folder and prints the totals; pictureCount is only the
// figure they are compared with.
void reportPlaceholders(const std::string& listPath, std::size_t pictureCount) {
    std::ifstream in(listPath);
    std::map<std::string, int> byFolder;
    std::vector<std::string> paths;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::size_t slash = line.find('/');
        // "ui/a.png" counts under "ui", and a path without a slash under ".". The map keeps the
        // folders in name order when they are printed.
        ++byFolder[slash == std::string::npos ? "." : line.substr(0, slash)];
        paths.push_back(line);
    }
    const int total = static_cast<int>(paths.size());
    if (total == 0) {
        std::printf("assets: no placeholder pictures left\n");
        return;
    }
    std::string folders;
    for (const auto& [folder, count] : byFolder)
        folders += (folders.empty() ? "" : ", ") + folder + " " + std::to_string(count);
    std::printf("assets: %d of %zu pictures are still placeholders (%s); list in %s\n", total, pictureCount,
                folders.c_str(), listPath.c_str());
    // Near the end a short list says exactly what is left to draw.
    constexpr int kListedInFull = 20;
    if (total <= kListedInFull)
        for (const std::string& p : paths) std::printf("  placeholder: %s\n", p.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool allowMissing = false;
    // The flag is recognised only as the first argument. Once it is erased, RES_DIR, MANIFEST and
    // the list sit at indexes 0, 1 and 2 in both forms of the call.
    if (!args.empty() && args[0] == "--allow-missing") {
        allowMissing = true;
        args.erase(args.begin());
    }
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: halvern-manifest-check [--allow-missing] RES_DIR MANIFEST [PLACEHOLDERS]\n");
        // Exit status 2 is kept for wrong usage; an unreadable manifest or missing files give 1.
        return 2;
    }
    std::vector<std::string> entries;
    std::string error;
    if (!readManifest(args[1], entries, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    const std::vector<MissingAsset> missing = findMissing(args[0], entries);
    if (args.size() == 3) {
        std::size_t pictures = 0;
        // Counts entries ending in ".png" that are not under "spine/"; rfind from position 0 tests
        // for that prefix. So "ui/a.png" counts and "spine/a.png" does not.
        for (const std::string& e : entries)
            if (e.size() > 4 && e.compare(e.size() - 4, 4, ".png") == 0 && e.rfind("spine/", 0) != 0) ++pictures;
        reportPlaceholders(args[2], pictures);
        // Both streams often end up in one log; flushing puts the placeholder report ahead of the
        // errors written to stderr.
        std::fflush(stdout);
    }
    if (missing.empty()) {
        std::printf("assets: all %zu manifest paths found in SD, HD and HDR\n", entries.size());
        return 0;
    }
    std::fprintf(stderr, "%s: %zu manifest paths are missing from %s:\n", allowMissing ? "warning" : "error",
                 missing.size(), args[0].c_str());
    // A report with all three classes reads "every class", otherwise the folders are named. The 3
    // has to match the number of entries in kSizeClasses.
    for (const MissingAsset& m : missing)
        std::fprintf(stderr, "  %s (%s)\n", m.path.c_str(),
                     m.classes.size() == 3 ? "every class" : joined(m.classes).c_str());
    // --allow-missing changes the wording and this status, but the list is still printed. An
    // unreadable manifest fails even with the flag.
    return allowMissing ? 0 : 1;
}
