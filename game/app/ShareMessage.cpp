/*
 * Builds the text of a share and the label it is counted under, each by a switch on the share
 * type. The message joins an opening sentence, the hashtag and the link with single spaces, and
 * the coin count is used by the SHARE_GOLD_RUSH opening alone. No state is kept, so calls may come
 * in any order.
 */
#include "game/app/ShareMessage.h"

namespace share_message {

namespace {
std::string opening(share_type type, int goldRushCoins) {
    switch (type) {
        case SHARE_NEW_ITEM: return "I have just found a new item in #HalvernSports game! Nobody will stop me now!";
        case SHARE_GAME_OVER: return "I have just played this new #HalvernSports game! Can you beat my high score?";
        case SHARE_MAIN_MENU: return "Join me in this new #HalvernSports game!";
        case SHARE_RESULTS: return "Can you beat my best results in #HalvernSports game?";
        case SHARE_GOLD_RUSH:
            return "I just have collected " + std::to_string(goldRushCoins) +
                   " coins in Gold Rush run of #HalvernSports game!";
        case SHARE_GOLD_RUSH_PERFECT: return "I just have made the perfect Gold Rush run in #HalvernSports game!";
    }
    // A value outside the enum ends here with an empty opening, so the message then starts with
    // the space before the hashtag.
    return {};
}
}  // namespace

std::string text(share_type type, const std::string& hashtag, const std::string& link, int goldRushCoins) {
    return opening(type, goldRushCoins) + " " + hashtag + " " + link;
}

const char* analyticsLabel(share_type type) {
    switch (type) {
        case SHARE_NEW_ITEM: return "NEW_ITEM";
        case SHARE_GAME_OVER: return "GAME_OVER";
        case SHARE_MAIN_MENU: return "MAIN_MENU";
        case SHARE_RESULTS: return "RESULTS";
        case SHARE_GOLD_RUSH: return "GOLD_RUSH";
        case SHARE_GOLD_RUSH_PERFECT: return "GOLD_RUSH_PERFECT";
    }
    return "";
}

}  // namespace share_message
