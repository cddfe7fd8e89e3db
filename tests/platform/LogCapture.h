#pragma once
// Collects the engine's log lines for the lifetime of the object.
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};

}  // namespace testing_support
