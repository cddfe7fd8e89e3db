#pragma once
// One row of the results page: the discipline's icon on a field with the player's
// best time or distance.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/shop/ShopTypes.h"

class ResultsIcon : public engine::Sprite {
public:
    static ResultsIcon* createWithSize(const engine::Size& size);

    void setType(ITEM_SKILL type);
    ITEM_SKILL getType() const { return type_; }
    engine::Sprite* getBg();
    engine::Sprite* getIconSprite();
    engine::Label* getscoreLabel();
    // 0 hides the row and, after `delay`, pops the field in (1), then the icon (2).
    void animate(int stage, float delay);

private:
    ITEM_SKILL type_ = ITEM_SKILL_RUNNING;
    engine::Sprite* bg_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    float iconScale_ = 1;
    engine::Label* score_ = nullptr;
};
