#pragma once
// The runner badge above the checkpoints line: it carries the points of the last
// attempt and counts them down while it walks along the bar.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

class CheckPointScoreIndicator : public engine::Sprite {
public:
    static constexpr int kCountActionTag = 31;

    static CheckPointScoreIndicator* createWithSize(const engine::Size& size);

    engine::Sprite* getIcon();
    engine::Label* getLabel();
    // Shows `value`: at once, or counted from the shown score over `duration` seconds in
    // thirty steps (faster from small scores). An equal value changes nothing unless forced.
    void setScore(int value, bool animated, float duration, bool force);
    int getShownScore() const { return shownScore_; }

private:
    void fadeLabelAfter(float delay);

    int shownScore_ = -1;
    engine::Label* label_ = nullptr;
    engine::Sprite* icon_ = nullptr;
};
