#pragma once
// One bar of the checkpoints line: a black bar with a rounded start cap and a yellow
// fill (with its own cap) that grows from the left to a percentage.
#include "engine/render/Sprite.h"

class CheckPointsBgLine : public engine::Sprite {
public:
    static CheckPointsBgLine* createWithSize(const engine::Size& size);

    // The yellow fill, made on first use.
    engine::Sprite* getFillBg();
    // Fills `percent` of the bar, at once or eased over `duration` seconds.
    void setPercent(float percent, bool animated, float duration);

private:
    engine::Sprite* fill_ = nullptr;
    engine::Sprite* blackCap_ = nullptr;
    engine::Sprite* yellowCap_ = nullptr;
};
