#pragma once
// The numbers of the game's economy, in one place: what things cost, what rewards pay
// and when gifts come. Progress applies them; screens show them. The tunable ones are
// read from the tuning in force (game/tuning: bag_price, video_coins, the gifts').
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/tuning/Tuning.h"

namespace economy {

// A bag with a random item, and a rewarded video of the coins shop or of the game-over
// screen: what the game asks and pays now, and what it ships with (a tuning file that
// leaves them be).
int bagPrice();
int videoCoins();
inline constexpr int kBagPrice = game_tuning::Tuning{}.bagPrice;
inline constexpr int kVideoCoins = game_tuning::Tuning{}.videoCoins;
// One coin picked up on the track (a gold rush's coins too).
inline constexpr int kTrackCoin = 1;

// What a gift pays: the first gift draws from the first list, every later one (and a
// second gift for a video) from the other; the tuning moves each list as a whole (its
// smallest is first_gift_coins or later_gift_coins).
inline constexpr std::array<int, 5> kFirstGiftCoins{150, 160, 165, 170, 175};
inline constexpr std::array<int, 10> kLaterGiftCoins{75, 85, 90, 95, 100, 105, 110, 115, 120, 125};
std::vector<int> giftCoins(int giftsOpened);
// A reward drawn from giftCoins with the engine's random numbers.
int drawGiftReward(int giftsOpened);

// Seconds from one gift to the next: 2 minutes, 5 minutes, 30 minutes, then 4 hours
// (tuned).
int64_t giftInterval(int giftsOpened);

// The items every player owns from the first launch: the starting outfit (worn) and
// the two social items (owned; unlocking them is about wearing).
inline constexpr std::array<int, 3> kStartingOutfit{1000, 2000, 3000};
inline constexpr std::array<int, 2> kSocialItems{1025, 1026};

}  // namespace economy
