#pragma once
// What an item would add to each discipline. No item adds anything and the
// gameplay reads none of it; the record exists for the shop's item pages.
#include <vector>

#include "game/shop/ShopTypes.h"

class ShopItemSkill {
public:
    virtual ~ShopItemSkill() = default;

    virtual int getRunning() const { return running_; }
    virtual void setRunning(int value) { running_ = value; }
    virtual int getHurdles() const { return hurdles_; }
    virtual void setHurdles(int value) { hurdles_ = value; }
    virtual int getJavelin_throw() const { return javelinThrow_; }
    virtual void setJavelin_throw(int value) { javelinThrow_ = value; }
    virtual int getLong_jump() const { return longJump_; }
    virtual void setLong_jump(int value) { longJump_ = value; }

    // The skills above 0, in the order running, hurdles, javelin throw, long jump.
    std::vector<ITEM_SKILL> get_skill_types() const;

private:
    int running_ = 0;
    int hurdles_ = 0;
    int javelinThrow_ = 0;
    int longJump_ = 0;
};
