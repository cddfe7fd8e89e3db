#pragma once
// assets/manifest.txt: every file the game loads, by the path it asks for. The
// check resolves each path the way the game does, in the class folder first and
// then at the res root, for each of the three classes.
#include <string>
#include <vector>

#include "tools/raster/SizeClass.h"

namespace pipeline {

// Paths in file order, without comments and blank lines; false when unreadable.
bool readManifest(const std::string& path, std::vector<std::string>& entries, std::string& error);

// The path a class asks for: "{suffix}" becomes the class's skeleton suffix.
std::string pathForClass(const std::string& entry, const SizeClass& sizeClass);

struct MissingAsset {
    std::string path;                  // as the class asks for it
    std::vector<std::string> classes;  // folders it is missing from
};

// What the game would fail to find in `resDir`, in manifest order.
std::vector<MissingAsset> findMissing(const std::string& resDir, const std::vector<std::string>& entries);

}  // namespace pipeline
