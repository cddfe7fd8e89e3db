/*
 * Formats each call into one string and hands it to the installed sink or, with none, to stderr if
 * the level reaches the threshold.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::atomic<LogLevel>& threshold() {
    static std::atomic<LogLevel> lowest{LogLevel::Warning};
    return lowest;
}

void write(LogLevel level, const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real
    // formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra byte is for the terminator: "abc" has length 3 and needs 4, the last landing on
    // the string's own null.
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    if (currentSink()) {
        currentSink()(line);
    } else if (level >= threshold().load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Warning, format, args);
    va_end(args);
}

void logInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Info, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogLevel::Error, format, args);
    va_end(args);
}

void setLogThreshold(LogLevel lowest) { threshold().store(lowest, std::memory_order_relaxed); }

LogLevel logThreshold() { return threshold().load(std::memory_order_relaxed); }

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    // A moved-from std::function is left in an unspecified state, so this assignment must follow
    // the move.
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
