/*
 * Gives the asset tests a scratch folder that lives as long as its object, and a way to run a tool
 * and read what it printed.
 */
#include "tests/assets/TempDir.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace assets_test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvern-assets-XXXXXX").string();
    // mkdtemp() writes the unique name over the X's in place, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full;
}

int runCapturing(const std::string& commandLine, std::string& output) {
    output.clear();
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = pclose(pipe);
    // A command ended by a signal has no exit status and gives -1, like one that could not be
    // started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace assets_test
