/*
 * Builds a full-screen red splash that swallows touches and holds a progress bar, whose sizes
 * init() stores and setProgress() later uses to resize the white fill, so init() must have run
 * before any progress is set.
 */
#include "game/app/PreloadScreen.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/Sprite.h"
#include "game/core/SpaceDirector.h"

PreloadScreen* PreloadScreen::create() { return engine::createRef<PreloadScreen>(); }

bool PreloadScreen::init() {
    if (!engine::Layer::init()) return false;

    auto* claimAll = engine::EventListenerTouchOneByOne::create();
    claimAll->setSwallowTouches(true);
    claimAll->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(claimAll, this);

    const engine::Size size = getContentSize();
    auto* background = engine::Sprite::create();
    background->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    background->setColor({213, 1, 1});
    background->setPosition({size.width * 0.5f, size.height * 0.5f});
    addChild(background);

    const engine::Size box = SpaceDirector::getInstance()->getFHDAspectSize();
    aspectBox_ = engine::Sprite::create();
    aspectBox_->setTextureRect(engine::Rect(0, 0, box.width, box.height));
    aspectBox_->setColor({255, 0, 0});
    aspectBox_->setOpacity(0);
    aspectBox_->setPosition({size.width * 0.5f, size.height * 0.5f});
    addChild(aspectBox_);

    // The bar: a darker red groove a tenth of the height above the bottom, filling white.
    barWidth_ = size.width * 0.5f;
    // The floor of 3 keeps the bar from getting too thin: a height of 400 gives 2.4, so 3 is used,
    // while 1920 gives 11.52.
    barHeight_ = std::max(3.0f, size.height * 0.006f);
    auto* groove = engine::Sprite::create();
    groove->setTextureRect(engine::Rect(0, 0, barWidth_, barHeight_));
    groove->setColor({150, 0, 0});
    groove->setPosition({size.width * 0.5f, size.height * 0.1f});
    addChild(groove);
    progressFill_ = engine::Sprite::create();
    progressFill_->setColor({255, 255, 255});
    // Anchored at its lower-left corner in the groove, the fill keeps its left edge in place and
    // grows to the right.
    progressFill_->setAnchorPoint({0, 0});
    groove->addChild(progressFill_);
    setProgress(0);
    return true;
}

void PreloadScreen::setProgress(float progress) {
    // Values outside 0 to 1 are cut to the range, so the fill cannot outgrow the groove; 0.25
    // makes it a quarter of the groove's width.
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    progressFill_->setTextureRect(engine::Rect(0, 0, barWidth_ * progress_, barHeight_));
}
