/*
 * Drops a title into the frame with an elastic spring on entering and fades it on leaving. One
 * label, made during init and owned by the frame, serves every call.
 */
#include "game/screens/GoldRushMenu.h"

#include "engine/core/Actions.h"
#include "game/screens/GoldRushTitle.h"

GoldRushMenu* GoldRushMenu::create() { return engine::createRef<GoldRushMenu>(); }

bool GoldRushMenu::init() {
    if (!MenuLayer::init()) return false;
    getGoldRushTitlelabel();
    return true;
}

engine::Label* GoldRushMenu::getGoldRushTitlelabel() {
    if (title_) return title_;
    title_ = gold_rush_title::create(getContentSize().height, frameSize());
    getFrame()->addChild(title_);
    return title_;
}

engine::Vec2 GoldRushMenu::getGoldRushTitlelabelPosHide() { return gold_rush_title::hiddenPosition(frameSize()); }
engine::Vec2 GoldRushMenu::getGoldRushTitlelabelPosShow() { return gold_rush_title::shownPosition(frameSize()); }

void GoldRushMenu::animateOnEnter() {
    engine::Label* title = getGoldRushTitlelabel();
    // Put back above the frame first, so the drop covers the whole way: in a frame 1000 high from
    // 1250 to 900.
    title->setPosition(getGoldRushTitlelabelPosHide());
    title->runAction(
        engine::EaseElasticOut::create(engine::MoveTo::create(0.8f, getGoldRushTitlelabelPosShow()), 0.6f));
}

void GoldRushMenu::animateOnExit(std::function<void()>) {
    getGoldRushTitlelabel()->runAction(engine::FadeOut::create(0.1f));
}
