#pragma once
// Shared helpers of the skeleton tests: the fixture files and a log capture.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_test {

inline std::string fixturePath(const std::string& name) {
    return std::string(HALVERN_SOURCE_DIR) + "/tests/skeleton/fixtures/" + name;
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};

inline std::shared_ptr<const engine::Atlas> runnerAtlas() {
    return engine::Atlas::load(fixturePath("runner.atlas"), nullptr);
}

inline std::shared_ptr<const engine::SkeletonData> runnerData() {
    return engine::SkeletonJson::load(fixturePath("runner.json"), runnerAtlas());
}

}  // namespace skeleton_test
