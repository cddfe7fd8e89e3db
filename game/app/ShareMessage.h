#pragma once
// What a share says: the message handed to the host with the picture, and the label
// the share is counted under, for each kind of share.
#include <string>

enum share_type : int {
    SHARE_NEW_ITEM = 0,
    SHARE_GAME_OVER = 1,
    SHARE_MAIN_MENU = 2,
    SHARE_RESULTS = 3,
    SHARE_GOLD_RUSH = 4,
    SHARE_GOLD_RUSH_PERFECT = 5,
};

namespace share_message {

// The message with `hashtag` and the game's store page `link` at its end; a gold rush
// share also tells the run's `goldRushCoins`.
std::string text(share_type type, const std::string& hashtag, const std::string& link, int goldRushCoins);
// "NEW_ITEM", "GAME_OVER", "MAIN_MENU", "RESULTS", "GOLD_RUSH" or "GOLD_RUSH_PERFECT".
const char* analyticsLabel(share_type type);

}  // namespace share_message
