#pragma once
// Named wall-clock timers: a timer is a settings key holding the second it started
// (seconds since 1970; 0 = not running), so it keeps running while the game is closed.
#include <functional>
#include <string>

class VXTimers {
public:
    static long getTime();
    static void start(const char* key);
    static void stop(const char* key);
    static long getTimeStart(const char* key);
    static bool timerExist(const char* key);
    // interval + start - now (may be negative); 0 when the timer never started.
    static long getTimeLeft(const char* key, long interval);
    static std::string getTimeLeft(const char* key, long interval, int format);
    // 0 "HH:MM:SS" (hours not wrapped), 1 "MM:SS", 3 "SS"; a negative time reads as 0.
    static std::string getTimeString(long seconds, int format);

    // The clock the game reads its time of day from (nullptr: the wall clock): tests
    // and seeded headless replays put one of their own in its place.
    static void setClock(std::function<long()> clock);
    static void setClockForTests(std::function<long()> clock) { setClock(std::move(clock)); }
};
