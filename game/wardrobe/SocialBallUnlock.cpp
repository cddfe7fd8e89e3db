/*
 * Answers from two flags kept by Progress whether a social item is still locked, and maps an item
 * to its window state and picture. setPageOpened() sets the flags that isLocked() reads.
 */
#include "game/wardrobe/SocialBallUnlock.h"

#include "game/core/Progress.h"

bool SocialBallUnlock::didClick_Fb_Ball() {
    return Progress::getInstance().flag(Progress::Flag::FACEBOOK_BALL_CLICKED);
}

bool SocialBallUnlock::didClick_twitter_Ball() {
    return Progress::getInstance().flag(Progress::Flag::TWITTER_BALL_CLICKED);
}

void SocialBallUnlock::setPageOpened(social_ballunlock_state state) {
    // The closing state matches neither test, so it records nothing.
    if (state == SOCIAL_BALLUNLOCK_FACEBOOK)
        Progress::getInstance().setFlag(Progress::Flag::FACEBOOK_BALL_CLICKED, true);
    if (state == SOCIAL_BALLUNLOCK_TWITTER) Progress::getInstance().setFlag(Progress::Flag::TWITTER_BALL_CLICKED, true);
}

bool SocialBallUnlock::isLocked(SHOP_ITEM item) {
    if (item == kFacebookItem) return !didClick_Fb_Ball();
    if (item == kTwitterItem) return !didClick_twitter_Ball();
    return false;
}

social_ballunlock_state SocialBallUnlock::stateFor(SHOP_ITEM item) {
    // Any item other than 1026 gives Facebook, even one that is not social.
    return item == kTwitterItem ? SOCIAL_BALLUNLOCK_TWITTER : SOCIAL_BALLUNLOCK_FACEBOOK;
}

const char* SocialBallUnlock::circlePicture(SHOP_ITEM item) {
    return item == kTwitterItem ? "social_ball_unlock/twitter_button.png" : "social_ball_unlock/Facebook_button.png";
}
