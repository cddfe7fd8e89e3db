#include "game/core/Economy.h"

#include "engine/core/Random.h"

namespace economy {

std::span<const int> giftCoins(int giftsOpened) {
    return giftsOpened <= 0 ? std::span<const int>(kFirstGiftCoins) : std::span<const int>(kLaterGiftCoins);
}

int drawGiftReward(int giftsOpened) {
    const std::span<const int> coins = giftCoins(giftsOpened);
    return coins[static_cast<std::size_t>(engine::Random::randomInt(0, static_cast<int>(coins.size()) - 1))];
}

int64_t giftInterval(int giftsOpened) {
    switch (giftsOpened) {
        case 0: return 120;
        case 1: return 300;
        case 2: return 1800;
        default: return giftsOpened < 0 ? 120 : 14400;
    }
}

}  // namespace economy
