#pragma once
// The free gift of coins as the screens ask for it: how long the player waits for the
// next one (longer with every gift collected), what it pays, and the countdown text.
// The numbers are the economy's, the timer and the count are the player's progress.
#include <cstdint>
#include <string>

class Gift {
public:
    // "gifts_count": the gifts collected so far.
    static int get_gifts_collected_count();
    // Seconds between gifts once `collected` gifts are in: 2 min, 5 min, 30 min, then 4 h.
    static int64_t get_gift_interval(int collected);
    // Seconds until the next gift; 0 or less means it is ready (a clock moved
    // forward makes it negative; a clock moved back waits no longer than the interval).
    static int64_t get_time_left();
    // "HH:MM:SS" while an hour or more is left, else "MM:SS".
    static std::string get_time_left_str();
    // Coins for the next gift: the first pays more than the later ones.
    static int get_gift_reward();
};
