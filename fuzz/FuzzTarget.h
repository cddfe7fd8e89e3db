#pragma once
// Helpers shared by the fuzz targets.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace fuzz {

// A property the code under test must keep; a break is a finding, whatever the build.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", what);
    std::abort();
}

// Once per process: log lines go nowhere, and the writable directory is a fresh
// folder in memory where there is one (inputs are written there as the player's file).
inline void setUpOnce() {
    static const bool done = [] {
        engine::setLogSink([](const std::string&) {});
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "halvern-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) engine::FileUtils::getInstance().setWritablePath(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(engine::FileUtils::getInstance().getWritablePath(), ignored);
        });
        return true;
    }();
    (void)done;
}

// Puts `bytes` in the writable directory as `name`.
inline void writePlayerFile(const std::string& name, const uint8_t* bytes, size_t size) {
    engine::FileUtils::getInstance().writeDataToFile(bytes, size, name);
}

}  // namespace fuzz
