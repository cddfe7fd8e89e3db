/*
 * Keeps countdowns as start times in the settings store and works out the remaining time on
 * demand, so nothing has to tick. Each reading of the present goes through getTime, which a
 * replacement clock can take over.
 */
#include "game/toolkit/VXTimers.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "game/toolkit/VXUserDefault.h"

namespace {
// An empty function means no replacement is set, and getTime then reads the system time.
std::function<int64_t()>& clockInUse() {
    static std::function<int64_t()> clock;
    return clock;
}
VXUserDefault& settings() { return *VXUserDefault::getInstance(); }
}  // namespace

void VXTimers::setClock(std::function<int64_t()> clock) { clockInUse() = std::move(clock); }

int64_t VXTimers::getTime() { return clockInUse() ? clockInUse()() : static_cast<int64_t>(std::time(nullptr)); }

void VXTimers::start(const char* key) { settings().setInteger64ForKey(key, getTime()); }
// The 0 is stored as decimal text, so the 64-bit getter reads it back as not running.
void VXTimers::stop(const char* key) { settings().setIntegerForKey(key, 0); }
int64_t VXTimers::getTimeStart(const char* key) { return settings().getInteger64ForKey(key, 0); }
// Stays true after the countdown has run out, until stop is called.
bool VXTimers::timerExist(const char* key) { return getTimeStart(key) != 0; }

// With start 1000 and interval 300, now 1100 gives 200, now 1400 gives -100, and now 900 gives
// 400, capped to 300.
int64_t VXTimers::getTimeLeft(const char* key, int64_t interval) {
    const int64_t start = getTimeStart(key);
    return start == 0 ? 0 : std::min(interval, interval + start - getTime());
}

std::string VXTimers::getTimeLeft(const char* key, int64_t interval, int format) {
    return getTimeString(getTimeLeft(key, interval), format);
}

// 3725 seconds reads "01:02:05" in format 0, "02:05" in 1, "05" in 3 and "3725" in any other.
std::string VXTimers::getTimeString(int64_t seconds, int format) {
    // A countdown that has run out (or a clock moved forward past it) reads zero,
    // never a negative time.
    if (seconds < 0) seconds = 0;
    char text[64];
    switch (format) {
        case 0:
            std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, seconds / 3600,
                          seconds / 60 % 60, seconds % 60);
            break;
        case 1: std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, seconds / 60 % 60, seconds % 60); break;
        case 3: std::snprintf(text, sizeof text, "%02" PRId64, seconds % 60); break;
        default: std::snprintf(text, sizeof text, "%" PRId64, seconds); break;
    }
    return text;
}
