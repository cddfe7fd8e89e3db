/*
 * Shows a logo, a blinking start label and a button bar, and turns the first tap the buttons leave
 * into the start of an attempt. init puts everything at its resting place; animateOnEnter moves
 * the logo and the bar outside the frame and brings them in, and animateOnExit sends them out
 * again. The gold rush title is optional: it exists only once it has been asked for.
 */
#include "game/screens/MainMenu.h"

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "game/core/SpaceDirector.h"
#include "game/screens/GoldRushTitle.h"
#include "game/screens/MenuActions.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
using menu_actions::moveIn;
using menu_actions::moveOut;
}  // namespace

MainMenu* MainMenu::create() { return engine::createRef<MainMenu>(); }

bool MainMenu::init() {
    if (!MenuLayer::init()) return false;
    const engine::Size frame = frameSize();
    auto space = SpaceDirector::getInstance();

    bottomButtons_ = BottomButtons::createWithType(BUTTONS_MAIN_MENU, {0.85f * frame.width, 0.14f * frame.height});
    bottomButtons_->setPosition(bottomButtonsPos());
    getFrame()->addChild(bottomButtons_);

    startLabel_ = engine::Label::createWithTTF("TAP TO START!", kFont, space->getScaledFontSize(30));
    startLabel_->setScale(node_fit::scaleToHeight(startLabel_, 0.04f * frame.height));
    startLabel_->setPosition(0.5f * frame.width, 0.28f * frame.height);
    startLabel_->setColor(engine::Color3B::WHITE);
    startLabel_->setOpacity(0);
    // One round takes 1.05 s: 0.5 s in, 0.35 s out and 0.2 s dark. The label starts at opacity 0
    // to match the first fade.
    engine::Action* blink = engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseOut::create(engine::FadeIn::create(0.5f), 2.4f),
        engine::EaseOut::create(engine::FadeOut::create(0.35f), 2.4f), engine::DelayTime::create(0.2f)));
    // The tag lets animateOnExit stop the blinking by itself.
    blink->setTag(kBlinkActionTag);
    startLabel_->runAction(blink);
    getFrame()->addChild(startLabel_);

    logo_ = engine::Sprite::create("main_menu/logo.png");
    logo_->setScale(node_fit::scaleToWidth(logo_, 0.85f * frame.width));
    logo_->setPosition(logoPos());
    getFrame()->addChild(logo_);

    // The menu's buttons lie above it and hear a touch first; whatever they leave
    // is a tap on the menu, kept from the gameplay below.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return startOnTap(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// The menu starts one attempt: further taps while it leaves are only swallowed.
bool MainMenu::startOnTap() {
    // Without a callback a tap is swallowed but does not use up the one start.
    if (startCallback_ && !started_) {
        // Set before the call, because the menu's members must not be touched once the callback
        // may have removed it.
        started_ = true;
        std::function<void()> start = startCallback_;  // the scene may drop the menu
        start();
    }
    // Claiming the touch in every case is what keeps it from the gameplay below, also after the
    // start.
    return true;
}

engine::Vec2 MainMenu::logoPos() { return {0.5f * frameSize().width, 0.83f * frameSize().height}; }
engine::Vec2 MainMenu::bottomButtonsPos() { return {0.5f * frameSize().width, 0.16f * frameSize().height}; }

// Made at its hidden place above the frame. It has to be asked for before animateOnEnter, which is
// what drops it in.
engine::Label* MainMenu::getGoldRushTitlelabel() {
    if (goldRushTitle_) return goldRushTitle_;
    goldRushTitle_ = gold_rush_title::create(getContentSize().height, frameSize());
    getFrame()->addChild(goldRushTitle_);
    return goldRushTitle_;
}

engine::Vec2 MainMenu::getGoldRushTitlelabelPosHide() { return gold_rush_title::hiddenPosition(frameSize()); }
engine::Vec2 MainMenu::getGoldRushTitlelabelPosShow() { return gold_rush_title::shownPosition(frameSize()); }

void MainMenu::animateOnEnter() {
    const engine::Size frame = frameSize();
    // The bounding box includes the scale, so the distance fits the logo as shown: 300 high in a
    // frame 1500 high, it starts at 1830 with its lower edge at 1680.
    logo_->setPosition(0.5f * frame.width, frame.height + 1.1f * logo_->getBoundingBox().size.height);
    logo_->runAction(moveIn(logoPos()));
    bottomButtons_->setPosition(0.5f * frame.width, -1.1f * bottomButtons_->getBoundingBox().size.height);
    bottomButtons_->runAction(moveIn(bottomButtonsPos()));
    // An ordinary menu never made the title, and it is not created here.
    if (goldRushTitle_) {
        goldRushTitle_->setPosition(getGoldRushTitlelabelPosHide());
        goldRushTitle_->runAction(moveIn(getGoldRushTitlelabelPosShow()));
    }
}

void MainMenu::animateOnExit(std::function<void()> done) {
    const engine::Size frame = frameSize();
    // The blink has to end first: it repeats forever and sets the same opacity, so it would light
    // the label up again after the fade.
    startLabel_->stopAllActionsByTag(kBlinkActionTag);
    startLabel_->runAction(engine::FadeOut::create(0.2f));
    const engine::Vec2 logoAbove{0.5f * frame.width, frame.height + 1.1f * logo_->getBoundingBox().size.height};
    // `done` is the last step of the logo's sequence, so it runs once the logo is out; the bar's
    // move is not waited for. An empty `done` is skipped. The sequence belongs to the logo, so
    // stopping the logo's actions early also drops the call.
    logo_->runAction(engine::Sequence::create(moveOut(logoAbove), engine::CallFunc::create([done] {
                                                  if (done) done();
                                              })));
    bottomButtons_->runAction(moveOut({0.5f * frame.width, -1.1f * bottomButtons_->getBoundingBox().size.height}));
}
