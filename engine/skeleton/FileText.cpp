/*
 * Reads a whole file into a string in binary mode, so line endings stay untouched, and cuts the
 * folder off a path.
 */
#include "engine/skeleton/FileText.h"

#include <fstream>
#include <iterator>

namespace engine::skeleton_detail {

std::optional<std::string> readFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::string folderOf(const std::string& path) {
    // Only '/' separates folders: "art/hero.json" gives "art".
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace engine::skeleton_detail
