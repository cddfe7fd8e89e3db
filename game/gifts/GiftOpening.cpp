/*
 * Pays before it shows: both functions draw a reward, add it to the coins and hand it to the
 * screen, and only then start the animation, with state 2 or 5.
 */
#include "game/gifts/GiftOpening.h"

#include <string>

#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/core/GameKeys.h"
#include "game/gifts/Gift.h"
#include "game/toolkit/VXTimers.h"
#include "game/toolkit/VXUserDefault.h"

namespace gift_opening {

int open_gift(GiftReceiveLayer* screen, const engine::Vec2& coinTarget) {
    // Drawn while the count is still the old one, so the very first gift pays from the higher
    // list.
    const int reward = Gift::get_gift_reward();
    const int collectedBefore = Gift::get_gifts_collected_count();
    // A second gift for a video only from the third gift on.
    if (collectedBefore <= 1) screen->setCanGetOneMoreGift(false);
    VXTimers::start(game_keys::kGiftKey);
    const int collected = collectedBefore + 1;
    // The wait is looked up from this count, so after the first gift the restarted timer runs for
    // 300 s, not 120.
    VXUserDefault::getInstance()->setIntegerForKey(game_keys::kGiftsCount, collected);
    analytics_events::send("GAME_EVENTS", "GIFTS_COLLECTED", std::to_string(collected));
    Game::addCoins(reward);
    screen->setCoinTarget(coinTarget);
    screen->setReward(reward);
    screen->setState(2);
    return reward;
}

// Leaves the timer and the count alone, so a second gift does not delay the next free one.
int grant_second_gift(GiftReceiveLayer* screen) {
    const int reward = Gift::get_gift_reward();
    Game::addCoins(reward);
    screen->setReward(reward);
    screen->setState(5);
    return reward;
}

}  // namespace gift_opening
