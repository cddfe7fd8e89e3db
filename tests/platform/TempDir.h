#pragma once
// A fresh folder under the system temp directory, removed with everything in it
// when the test ends.
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace testing_support {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvern-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Writes `text` to `name` inside the folder, creating sub-folders.
    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path full = file(name);
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full.string();
    }

private:
    std::string path_;
};

}  // namespace testing_support
