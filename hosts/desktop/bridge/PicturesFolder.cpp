/*
 * Picks the pictures folder from the environment values it is given and the text of
 * user-dirs.dirs. picturesFolderFrom() tries its sources in order and returns at the first that
 * names a folder; picturesDirInUserDirs() does the parsing and answers empty when no line
 * qualifies. Neither checks that the folder exists.
 */
#include "hosts/desktop/bridge/PicturesFolder.h"

#include <filesystem>
#include <sstream>

#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace desktop {
namespace {
// Gives two spellings of one folder the same text: "/home/player/Music/../" becomes
// "/home/player". The root stays "/".
std::string withoutTrailingSlash(const std::string& path) {
    std::string normal = fs::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}
}  // namespace

std::string picturesDirInUserDirs(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::string found;
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        if (line.compare(start, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(start + kKey.size());
        // The file's form: a double-quoted path, absolute or under "$HOME/".
        if (value.size() < 2 || value.front() != '"') continue;
        // What follows the closing quote is ignored.
        const auto close = value.find('"', 1);
        if (close == std::string::npos) continue;
        value = value.substr(1, close - 1);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            // Drops the five characters of "$HOME": with home "/home/player", "$HOME/Bilder"
            // becomes "/home/player/Bilder".
            value = home + value.substr(5);
        } else if (value.empty() || value.front() != '/') {
            continue;
        }
        // The desktop's "no pictures folder" is the home folder itself: none of ours.
        if (withoutTrailingSlash(value) == withoutTrailingSlash(home)) continue;
        // A later line that was skipped above leaves the earlier find in place.
        found = value;  // the last line counts, as for the shell that reads the file
    }
    return found;
}

std::string picturesFolderFrom(const PicturesFolderSources& sources, const std::string& dataFolder) {
    // A variable set to an empty string counts as unset, here and for the config folder below.
    if (sources.xdgPicturesDir && *sources.xdgPicturesDir) return sources.xdgPicturesDir;
    const std::string home = sources.home ? sources.home : "";
    const std::string config = sources.xdgConfigHome && *sources.xdgConfigHome ? std::string(sources.xdgConfigHome)
                               : home.empty()                                  ? std::string()
                                                                               : home + "/.config";
    if (!config.empty()) {
        constexpr size_t kUserDirsLimit = 64 * 1024;  // a few lines; anything larger is not that file
        const engine::FileRead read = engine::FileUtils::readWholeFile(config + "/user-dirs.dirs", kUserDirsLimit);
        if (read.outcome == engine::FileRead::Outcome::Read) {
            // A file that cannot be read, is too large or names no folder leads on to the
            // fallbacks below.
            if (std::string named = picturesDirInUserDirs(read.bytes, home); !named.empty()) return named;
        }
    }
    if (!home.empty()) return (fs::path(home) / "Pictures").string();
    return dataFolder;
}

}  // namespace desktop
