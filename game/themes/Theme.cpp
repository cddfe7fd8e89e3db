/*
 * Maps a theme number to its scenery data and to a live background node, and swaps the background
 * a layer shows. The static queries for pictures and inks go through lookOf and need no Theme
 * object, while createBackground builds the node from the stored size and track values.
 * createWithType fills those values and then calls setTheme, which can be called again later to
 * change the scenery. Both switches list the same numbers, so a new scenery has to be added to
 * each.
 */
#include "game/themes/Theme.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "game/core/Game.h"
#include "game/themes/BonusLevelTheme.h"
#include "game/themes/Egypt.h"
#include "game/themes/NightMountains.h"
#include "game/themes/RioDeJaneiro.h"
#include "game/themes/RioDeJaneiroEvening.h"
#include "game/themes/RioDeJaneiroMorning.h"
#include "game/themes/RioDeJaneiroNight.h"

// The size and track fields must be set before setTheme, because createBackground reads them. If
// init fails, the creation reference is released here and the caller gets null.
Theme* Theme::createWithType(THEME_TYPE type, const engine::Size& size, float trackY, float trackHeight) {
    auto* theme = new (std::nothrow) Theme();
    if (!theme) return nullptr;
    theme->size_ = size;
    theme->trackY_ = trackY;
    theme->trackHeight_ = trackHeight;
    if (!theme->init()) {
        theme->release();
        return nullptr;
    }
    theme->setTheme(type, false);
    theme->autorelease();
    return theme;
}

// A number without a case, such as 6, falls out of the switch to the null return, which the three
// queries below turn into a fallback value.
const scenery::SceneryLook* Theme::lookOf(THEME_TYPE type) {
    switch (type) {
        case THEME_RIO_DE_JANEIRO: return &RioDeJaneiro::sceneryLook();
        case THEME_RIO_DE_JANEIRO_MORNING: return &RioDeJaneiroMorning::sceneryLook();
        case THEME_RIO_DE_JANEIRO_EVENING: return &RioDeJaneiroEvening::sceneryLook();
        case THEME_RIO_DE_JANEIRO_NIGHT: return &RioDeJaneiroNight::sceneryLook();
        case THEME_NIGHT_MOUNTAINS: return &NightMountains::sceneryLook();
        case THEME_EGYPT: return &Egypt::sceneryLook();
        case THEME_BONUS_LEVEL: return &BonusLevelTheme::sceneryLook();
    }
    return nullptr;
}

std::vector<std::string> Theme::picturesOf(THEME_TYPE type) {
    const scenery::SceneryLook* look = lookOf(type);
    return look ? Scenery::picturesOf(*look) : std::vector<std::string>{};
}

TextInk Theme::inkOnSkyOf(THEME_TYPE type) {
    const scenery::SceneryLook* look = lookOf(type);
    return look ? look->inkOnSky : TextInk{};
}

TextInk Theme::inkOnGroundOf(THEME_TYPE type) {
    const scenery::SceneryLook* look = lookOf(type);
    return look ? look->inkOnGround : TextInk{engine::Color3B::WHITE};
}

ParallaxBackground* Theme::createBackground(THEME_TYPE type) const {
    switch (type) {
        case THEME_RIO_DE_JANEIRO: return RioDeJaneiro::createWithSize(size_, trackY_, trackHeight_);
        case THEME_RIO_DE_JANEIRO_MORNING: return RioDeJaneiroMorning::createWithSize(size_, trackY_, trackHeight_);
        case THEME_RIO_DE_JANEIRO_EVENING: return RioDeJaneiroEvening::createWithSize(size_, trackY_, trackHeight_);
        case THEME_RIO_DE_JANEIRO_NIGHT: return RioDeJaneiroNight::createWithSize(size_, trackY_, trackHeight_);
        case THEME_NIGHT_MOUNTAINS: return NightMountains::createWithSize(size_, trackY_, trackHeight_);
        case THEME_EGYPT: return Egypt::createWithSize(size_, trackY_, trackHeight_);
        case THEME_BONUS_LEVEL: return BonusLevelTheme::createWithSize(size_, trackY_, trackHeight_);
    }
    return nullptr;
}

// Setting the current type again still builds a fresh background. type_ takes the new number even
// when no background comes of it, so getBackground can be null while getType names that number.
void Theme::setTheme(THEME_TYPE type, bool /*animated*/) {
    if (background_) {
        background_->setLocalZOrder(5);
        background_->setVisible(false);
        background_->runAction(engine::Sequence::create(engine::DelayTime::create(5.0f), engine::RemoveSelf::create()));
        // The old node stays a child until its delayed removal; clearing the pointer now stops
        // getBackground from returning it, even if the new number has no scenery.
        background_ = nullptr;
    }
    type_ = type;
    background_ = createBackground(type);
    if (!background_) return;
    addChild(background_, 3);
    background_->update(0);
}

void Theme::runRecursiveAction(engine::Node* node, engine::ActionInterval* action) {
    Game::getInstance()->runRecursiveAction(node, action);
}
