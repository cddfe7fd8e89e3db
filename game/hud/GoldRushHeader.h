#pragma once
// The golden ribbon the game-over screen shows when a gold rush has been earned: it
// springs open, one light sweeps across it and a second comes to rest over its left
// end, and "GOLD RUSH TIME!" pops up in the middle. The header itself is an invisible
// container of its own size; its pieces are made the first time they are needed.
#include "engine/core/Size.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

class GoldRushHeader : public engine::Sprite {
public:
    static constexpr int GOLD_RUSH_HEADER_OPENING = 0;
    static constexpr int GOLD_RUSH_HEADER_SWEEPING = 1;
    static constexpr int GOLD_RUSH_HEADER_SETTLED = 2;

    static GoldRushHeader* createWithSize(const engine::Size& size);
    using engine::Sprite::init;
    bool init(const engine::Size& size);

    // Stores the state and plays its step: 0 opens the ribbon (and moves on to 1 by
    // itself), 1 sweeps the lights and pops the title (and settles in 2). Any other
    // value is only stored.
    void setState(int state);
    int getState() const { return state_; }

    engine::Sprite* getRibbon();
    engine::Sprite* getRibbonCut();
    engine::Label* getTitleLabel();
    engine::Sprite* getFirstReflection();
    engine::Sprite* getSecondReflection();

    GoldRushHeader() = default;

private:
    void open();
    void sweep();
    engine::Sprite* makeReflection();

    engine::Sprite* ribbon_ = nullptr;
    engine::Sprite* ribbonCut_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* firstReflection_ = nullptr;
    engine::Sprite* secondReflection_ = nullptr;
    int state_ = GOLD_RUSH_HEADER_OPENING;
};
