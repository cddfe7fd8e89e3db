/*
 * Copies a picture and writes its message next to it under one free base name. save() first checks
 * that the source is a regular file inside the data folder, then tries the pictures folder and
 * after it the data folder. An empty path stands for failure throughout, which is how saveInto()
 * tells save() to try the next folder.
 */
#include "hosts/desktop/bridge/DesktopShare.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"

namespace fs = std::filesystem;

namespace desktop {
namespace {

// Whether `file` lies inside `folder` once both are resolved (links, "..", ".").
bool isInsideFolder(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path resolvedFolder = fs::canonical(folder, error);
    if (error) return false;
    const fs::path resolvedFile = fs::canonical(file, error);
    if (error) return false;
    // Compares path components, not characters: "/data/game-old/a.png" is not inside "/data/game",
    // though the text starts the same.
    const auto [inFolder, inFile] =
        std::mismatch(resolvedFolder.begin(), resolvedFolder.end(), resolvedFile.begin(), resolvedFile.end());
    // The second condition rules out the folder itself, which matches to its end with nothing left
    // over.
    return inFolder == resolvedFolder.end() && inFile != resolvedFile.end();
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

DesktopShare::DesktopShare(std::string dataFolder, std::string picturesFolder)
    : dataFolder_(std::move(dataFolder)), picturesFolder_(std::move(picturesFolder)) {}

std::string DesktopShare::save(const std::string& text, const std::string& picturePath) const {
    std::error_code error;
    if (!isInsideFolder(picturePath, dataFolder_) || !fs::is_regular_file(picturePath, error)) {
        engine::log("Share refused: the picture %s is not a file of the game's data folder", picturePath.c_str());
        return {};
    }
    std::string saved = saveInto(picturesFolder_, text, picturePath);
    // When both settings name the same folder, a second attempt would only repeat the first.
    if (saved.empty() && picturesFolder_ != dataFolder_) saved = saveInto(dataFolder_, text, picturePath);
    if (saved.empty()) {
        engine::log("Share not saved: neither %s nor %s could be written", picturesFolder_.c_str(),
                    dataFolder_.c_str());
        return {};
    }
    engine::logInfo("Shared picture saved as %s", saved.c_str());
    return saved;
}

std::string DesktopShare::saveInto(const std::string& folder, const std::string& text,
                                   const std::string& picturePath) const {
    std::error_code error;
    fs::create_directories(folder, error);
    // Decides by the result, whatever create_directories reported: a folder that is there will do.
    if (!fs::is_directory(folder, error)) return {};
    const std::string stem = "halvern-sports-" + timeStamp();
    // Tries the bare stem, then "-2" up to "-999", and gives up with an empty path after that.
    for (int n = 1; n < 1000; ++n) {
        const fs::path base = fs::path(folder) / (n == 1 ? stem : stem + "-" + std::to_string(n));
        fs::path picture = base, message = base;
        picture += ".png";
        message += ".txt";
        // Anything at a name takes it, a link to nowhere too (copying would follow it).
        const auto taken = [](const fs::path& name) {
            std::error_code ignored;
            return fs::exists(fs::symlink_status(name, ignored));
        };
        if (taken(message) || taken(picture)) continue;
        // Copying without overwrite fails on a name taken meanwhile: try the next one.
        if (!fs::copy_file(picturePath, picture, fs::copy_options::none, error)) {
            // If the name is still free, the copy failed for another reason, so no further number
            // is tried.
            if (taken(picture)) continue;
            return {};
        }
        if (!engine::writeFileAtomically(message.string(), text.data(), text.size())) {
            // Takes the picture back, so that a failed message leaves no half of the pair behind.
            fs::remove(picture, error);
            return {};
        }
        return picture.string();
    }
    return {};
}

}  // namespace desktop
