#pragma once
// A fresh folder under the system's temporary directory, removed with its contents.
#include <filesystem>
#include <string>

namespace assets_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to `relative`, creating folders on the way; returns the full path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// Runs a shell command line and returns its exit status, with stdout and stderr in `output`.
int runCapturing(const std::string& commandLine, std::string& output);

}  // namespace assets_test
