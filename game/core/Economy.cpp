/*
 * Reads prices, rewards and gift waits from the tuning in force at each call, so nothing is cached
 * here. The number of gifts opened picks both the list of rewards and the wait.
 */
#include "game/core/Economy.h"

#include "engine/core/Random.h"
#include "game/tuning/Tuning.h"

namespace economy {

int bagPrice() { return game_tuning::tuning().bagPrice; }

int videoCoins() { return game_tuning::tuning().videoCoins; }

std::vector<int> giftCoins(int giftsOpened) {
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    const bool first = giftsOpened <= 0;
    const int smallest = first ? tuning.firstGiftCoins : tuning.laterGiftCoins;
    std::vector<int> coins(first ? kFirstGiftCoins.begin() : kLaterGiftCoins.begin(),
                           first ? kFirstGiftCoins.end() : kLaterGiftCoins.end());
    // Moves the list so that its first, smallest entry equals the tuned one, keeping the gaps: a
    // laterGiftCoins of 100 shifts 75..125 by 25 to 100..150.
    const int shift = smallest - coins.front();
    for (int& each : coins) each += shift;
    return coins;
}

int drawGiftReward(int giftsOpened) {
    const std::vector<int> coins = giftCoins(giftsOpened);
    return coins[static_cast<std::size_t>(engine::Random::randomInt(0, static_cast<int>(coins.size()) - 1))];
}

int64_t giftInterval(int giftsOpened) {
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    switch (giftsOpened) {
        case 0: return tuning.giftIntervalFirst;
        case 1: return tuning.giftIntervalSecond;
        case 2: return tuning.giftIntervalThird;
        // A negative count is treated as no gift opened, as in giftCoins().
        default: return giftsOpened < 0 ? tuning.giftIntervalFirst : tuning.giftIntervalLater;
    }
}

}  // namespace economy
