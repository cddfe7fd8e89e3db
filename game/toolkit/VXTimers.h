#pragma once
// Named wall-clock timers: a timer is a settings key holding the second it started
// (seconds since 1970; 0 = not running), so it keeps running while the game is closed.
// Times are 64-bit, in memory and in the store, so a timer runs past 2038.
#include <cstdint>
#include <functional>
#include <string>

class VXTimers {
public:
    static int64_t getTime();
    static void start(const char* key);
    static void stop(const char* key);
    static int64_t getTimeStart(const char* key);
    static bool timerExist(const char* key);
    // interval + start - now (negative once run out); 0 when the timer never started.
    // A clock set back before the start waits no longer than the interval.
    static int64_t getTimeLeft(const char* key, int64_t interval);
    static std::string getTimeLeft(const char* key, int64_t interval, int format);
    // 0 "HH:MM:SS" (hours not wrapped), 1 "MM:SS", 3 "SS"; a negative time reads as 0.
    static std::string getTimeString(int64_t seconds, int format);

    // The clock the game reads its time of day from (nullptr: the wall clock): tests
    // and seeded headless replays put one of their own in its place.
    static void setClock(std::function<int64_t()> clock);
    static void setClockForTests(std::function<int64_t()> clock) { setClock(std::move(clock)); }
};
