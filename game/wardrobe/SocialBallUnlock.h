#pragma once
// The two social head items, owned from the first run, can be worn once the player
// has opened the publisher's page on that network: these read and record the visits.
#include "game/shop/ShopTypes.h"

// What the social unlock window is showing, or doing.
enum social_ballunlock_state : int {
    SOCIAL_BALLUNLOCK_FACEBOOK = 0,
    SOCIAL_BALLUNLOCK_TWITTER = 1,
    SOCIAL_BALLUNLOCK_CLOSING = 2,
};

class SocialBallUnlock {
public:
    static constexpr SHOP_ITEM kFacebookItem = 1025;
    static constexpr SHOP_ITEM kTwitterItem = 1026;

    // Whether the Facebook page (item 1025) or the twitter page (item 1026) was opened.
    static bool didClick_Fb_Ball();
    static bool didClick_twitter_Ball();
    // Records that the page of `state` (0 Facebook, 1 twitter) was opened.
    static void setPageOpened(social_ballunlock_state state);
    // Whether `item` is a social item whose page has not been opened yet.
    static bool isLocked(SHOP_ITEM item);
    // The window that unlocks `item` (0 or 1); only meaningful for the two social items.
    static social_ballunlock_state stateFor(SHOP_ITEM item);
    // The network's button shown over the locked item in the grid.
    static const char* circlePicture(SHOP_ITEM item);
};
