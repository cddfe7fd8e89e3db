#pragma once
// The badge beside a row of the results page: the discipline's world record, yellow
// until the player's best beats it, then blue.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/shop/ShopTypes.h"

class WorldRecordIcon : public engine::Sprite {
public:
    static WorldRecordIcon* createWithSize(const engine::Size& size);

    // The record's text for `type`, and whether the stored best beats it.
    static const char* recordText(ITEM_SKILL type);
    static bool isRecordBeaten(ITEM_SKILL type);

    void setType(ITEM_SKILL type);
    ITEM_SKILL getType() const { return type_; }
    engine::Sprite* getBg();
    engine::Label* getRecordNameLabel();
    engine::Label* getRecordScoreLabel();
    // 0 hides the badge and, after `delay`, pops it in.
    void animate(int stage, float delay);

private:
    ITEM_SKILL type_ = ITEM_SKILL_RUNNING;
    engine::Sprite* bg_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* score_ = nullptr;
};
