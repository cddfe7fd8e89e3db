#pragma once
// The gift box and the bag are skeletons standing on the content sprite of a
// button: the button is what the player taps, the skeleton is what they see.
#include <string>

#include "engine/render/SkeletonNode.h"
#include "game/widgets/VXButton.h"

namespace prize_skeleton {

// The cached skeleton `name` on the button's content sprite, as tall as the content,
// its origin (the middle of its bottom) at (half the width, `yShare` of the height),
// in a random skin and wriggling on track 0. Null, with the button left bare, when
// the skeleton is not in the cache.
engine::SkeletonNode* standOn(VXButton* button, const std::string& name, float yShare);

// Skin "1", "2" or "3", equally likely.
void pickRandomSkin(engine::SkeletonNode* skeleton);

}  // namespace prize_skeleton
