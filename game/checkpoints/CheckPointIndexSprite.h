#pragma once
// One numbered circle of the checkpoints line: black-bordered ahead, orange-bordered
// once reached, and lit with turning beams when its checkpoint is completed.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

class CheckPointIndexSprite : public engine::Sprite {
public:
    static CheckPointIndexSprite* createWithSize(const engine::Size& size);

    engine::Sprite* getBgSprite();
    engine::Label* getLabel();
    engine::Sprite* getLightBeams();
    void setIndexNumber(int number);
    // 0 ahead (black border), 1 reached (orange border), 2 completed (lit).
    void setCompleted(int state, bool animated);
    bool isCompleted() const { return completed_; }

private:
    bool completed_ = false;
    engine::Sprite* bg_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Sprite* beams_ = nullptr;
};
