#pragma once
// The engine's log: one line per call, to stderr, or to a sink that tests install.
//
// Three levels. A plain `log` line says a problem the game absorbs (a missing picture,
// a damaged file kept aside); `logError` says the run cannot do what it was asked
// (no display, a screenshot not written); `logInfo` says what happened when nothing
// is wrong (an ad shown, a file's contents). A player's terminal shows warnings and
// errors; `setLogThreshold(LogLevel::Info)` (the game's --verbose) shows the rest.
// A sink hears every line, whatever the threshold.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// printf-style; a newline is added. `log` is a warning.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The lowest level that reaches stderr (Warning unless changed).
void setLogThreshold(LogLevel lowest);
LogLevel logThreshold();

// Replaces where log lines go (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
