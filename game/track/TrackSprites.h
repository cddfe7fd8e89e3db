#pragma once
// Small builders the track's parts share: plain rectangles, pictures scaled to a
// height, and the numbered distance signs of the javelin field and the sand pit.
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

// The tilt that gives the track its perspective, in degrees of horizontal skew.
inline constexpr float kTrackTiltDegrees = 25.0f;

// A plain sprite drawing a w × h rectangle.
engine::Sprite* createPlainRect(float width, float height, const engine::Color3B& colour, uint8_t opacity = 255);

// Gives `sprite` the picture and a uniform scale that makes it `height` tall. A missing
// picture leaves the sprite empty and unscaled.
void setPictureAtHeight(engine::Sprite* sprite, const std::string& picture, float height);
engine::Sprite* createPictureAtHeight(const std::string& picture, float height);

// A distance sign `height` tall carrying its number in black, 0.8 of the sign high.
engine::Sprite* createNumberedSign(const std::string& picture, float height, int number);
