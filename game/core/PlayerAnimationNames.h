#pragma once
#include <string>

#include "game/core/GameTypes.h"

// The skeleton animation of each athlete animation type 1..48; any other type has no name.
const std::string& playerAnimationName(PLAYER_ANIMATION_TYPE type);
