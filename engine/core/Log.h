#pragma once
// The engine's debug log: one line per call, to stderr, or to a sink that tests install.
#include <functional>
#include <string>

namespace engine {

// printf-style; a newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
