#pragma once
// Whole-file reads for the skeleton and atlas loaders.
#include <optional>
#include <string>

namespace engine::skeleton_detail {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readFileText(const std::string& path);

// The folder part of a path ("" for a bare file name).
std::string folderOf(const std::string& path);

}  // namespace engine::skeleton_detail
