/*
 * Pays each gift through the player's progress first, then gives the screen the reward before the
 * state change that shows it.
 */
#include "game/gifts/GiftOpening.h"

#include <string>

#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gifts/Gift.h"

namespace gift_opening {

int open_gift(GiftReceiveLayer* screen, const engine::Vec2& coinTarget) {
    Progress& progress = Progress::getInstance();
    // A second gift for a video only from the third gift on.
    if (progress.count(Progress::Count::GIFTS_OPENED) <= 1) screen->setCanGetOneMoreGift(false);
    // Must follow the check above, since it raises the count: the first two gifts are checked at 0
    // and 1, the third at 2 keeps the offer.
    const int reward = progress.openGift();
    const int collected = progress.count(Progress::Count::GIFTS_OPENED);
    analytics_events::send("GAME_EVENTS", "GIFTS_COLLECTED", std::to_string(collected));
    screen->setCoinTarget(coinTarget);
    screen->setReward(reward);
    screen->setState(2);
    return reward;
}

int grant_second_gift(GiftReceiveLayer* screen) {
    const int reward = Progress::getInstance().paySecondGift();
    screen->setReward(reward);
    screen->setState(5);
    return reward;
}

}  // namespace gift_opening
