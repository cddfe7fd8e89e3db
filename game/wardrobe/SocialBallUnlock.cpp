/*
 * Keeps one stored flag per network and derives the lock of the two social items from them. The
 * class holds no state of its own: each question reads the stored flag again, so setPageOpened()
 * counts from the next call on.
 */
#include "game/wardrobe/SocialBallUnlock.h"

#include "game/core/GameKeys.h"
#include "game/toolkit/VXUserDefault.h"

// A flag never written reads as false, so the item starts out locked.
bool SocialBallUnlock::didClick_Fb_Ball() {
    return VXUserDefault::getInstance()->getBoolForKey(game_keys::kFacebookBallClicked, false);
}

bool SocialBallUnlock::didClick_twitter_Ball() {
    return VXUserDefault::getInstance()->getBoolForKey(game_keys::kTwitterBallClicked, false);
}

// The closing state matches neither test and records nothing. Flags are only ever set to true
// here.
void SocialBallUnlock::setPageOpened(social_ballunlock_state state) {
    if (state == SOCIAL_BALLUNLOCK_FACEBOOK)
        VXUserDefault::getInstance()->setBoolForKey(game_keys::kFacebookBallClicked, true);
    if (state == SOCIAL_BALLUNLOCK_TWITTER)
        VXUserDefault::getInstance()->setBoolForKey(game_keys::kTwitterBallClicked, true);
}

bool SocialBallUnlock::isLocked(SHOP_ITEM item) {
    if (item == kFacebookItem) return !didClick_Fb_Ball();
    if (item == kTwitterItem) return !didClick_twitter_Ball();
    // Items other than 1025 and 1026 are never locked by this class.
    return false;
}

social_ballunlock_state SocialBallUnlock::stateFor(SHOP_ITEM item) {
    // Any item but 1026 gives Facebook, so ask isLocked() first.
    return item == kTwitterItem ? SOCIAL_BALLUNLOCK_TWITTER : SOCIAL_BALLUNLOCK_FACEBOOK;
}

const char* SocialBallUnlock::circlePicture(SHOP_ITEM item) {
    return item == kTwitterItem ? "social_ball_unlock/twitter_button.png" : "social_ball_unlock/Facebook_button.png";
}
