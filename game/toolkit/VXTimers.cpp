/*
 * Keeps named countdowns as start seconds in the settings store and works out what is left from
 * the clock at each call, so the only state held here is the replaceable clock. The formatted
 * getTimeLeft chains the numeric one into getTimeString.
 */
#include "game/toolkit/VXTimers.h"

#include <cstdio>
#include <ctime>

#include "game/toolkit/VXUserDefault.h"

namespace {
std::function<long()>& clockInUse() {
    static std::function<long()> clock;
    return clock;
}
VXUserDefault& settings() { return *VXUserDefault::getInstance(); }
}  // namespace

void VXTimers::setClock(std::function<long()> clock) { clockInUse() = std::move(clock); }

// An empty function stands for the wall clock, which is how setClock(nullptr) puts it back.
long VXTimers::getTime() { return clockInUse() ? clockInUse()() : static_cast<long>(std::time(nullptr)); }

void VXTimers::start(const char* key) { settings().setIntegerForKey(key, static_cast<int>(getTime())); }
void VXTimers::stop(const char* key) { settings().setIntegerForKey(key, 0); }
long VXTimers::getTimeStart(const char* key) { return settings().getIntegerForKey(key, 0); }
bool VXTimers::timerExist(const char* key) { return getTimeStart(key) != 0; }

long VXTimers::getTimeLeft(const char* key, long interval) {
    const long start = getTimeStart(key);
    // With a start of 1000, an interval of 60 and a clock at 1045, 15 seconds are left.
    return start == 0 ? 0 : interval + start - getTime();
}

std::string VXTimers::getTimeLeft(const char* key, long interval, int format) {
    return getTimeString(getTimeLeft(key, interval), format);
}

std::string VXTimers::getTimeString(long seconds, int format) {
    // A countdown that has run out (or a clock moved forward past it) reads zero,
    // never a negative time.
    if (seconds < 0) seconds = 0;
    char text[64];
    // 3725 seconds give "01:02:05", "02:05" and "05" in formats 0, 1 and 3, and "3725" in any
    // other.
    switch (format) {
        case 0:
            std::snprintf(text, sizeof text, "%02li:%02li:%02li", seconds / 3600, seconds / 60 % 60, seconds % 60);
            break;
        case 1: std::snprintf(text, sizeof text, "%02li:%02li", seconds / 60 % 60, seconds % 60); break;
        case 3: std::snprintf(text, sizeof text, "%02li", seconds % 60); break;
        default: std::snprintf(text, sizeof text, "%li", seconds); break;
    }
    return text;
}
