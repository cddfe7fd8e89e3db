#pragma once
// What the scene does when the player opens the ready gift and when the video for a
// second gift has been watched: draw the reward, pay it, move the gift timer on and
// let the gift screen show it. The scene's own parts (the click, the HUD counter,
// the game-over buttons) stay with the scene.
#include "engine/core/Vec2.h"
#include "game/gifts/GiftReceiveLayer.h"

namespace gift_opening {

// The gift is opened: the reward is drawn and paid, the first two gifts lose the
// second-gift offer, the timer restarts for the next gift and the count goes up; the
// screen's coins fly to `coinTarget` (a world point) as the box opens. Returns the reward.
int open_gift(GiftReceiveLayer* screen, const engine::Vec2& coinTarget);

// The video was watched: a second reward is drawn and paid and the second box comes
// down and opens. Returns the reward.
int grant_second_gift(GiftReceiveLayer* screen);

}  // namespace gift_opening
