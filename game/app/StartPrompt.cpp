/*
 * Shows a logo and a blinking label inside a portrait frame and turns a touch into a call of the
 * start callback. init() builds the nodes, so the animations and setStartText() need it to have
 * succeeded. The touch does not start the exit by itself: whoever set the callback calls
 * animateOnExit(), whose last step reports back through `done`.
 */
#include "game/app/StartPrompt.h"

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
// Shared by init() and the drop-in, so the logo comes to rest just where init() placed it.
constexpr float kLogoY = 0.83f;
constexpr float kEnterSeconds = 0.8f;
constexpr float kExitSeconds = 0.3f;
}  // namespace

StartPrompt* StartPrompt::create() { return engine::createRef<StartPrompt>(); }

bool StartPrompt::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size layer = getContentSize();
    frame_ = engine::Sprite::create();
    frame_->setContentSize(node_fit::portraitFrame(layer));
    frame_->setPosition(0.5f * layer.width, 0.5f * layer.height);
    addChild(frame_);
    // Positions and sizes below are fractions of this frame, not of the layer, so the layout keeps
    // its proportions on wide screens.
    const engine::Size box = frame_->getContentSize();

    logo_ = engine::Sprite::create("main_menu/logo.png");
    logo_->setScale(node_fit::scaleToWidth(logo_, 0.85f * box.width));
    logo_->setPosition(0.5f * box.width, kLogoY * box.height);
    frame_->addChild(logo_);

    startLabel_ = engine::Label::createWithTTF("TAP TO START!", "fonts/arial_narrow_7.ttf",
                                               SpaceDirector::getInstance()->getScaledFontSize(30));
    startLabel_->setAlignment(engine::TextHAlignment::CENTER);
    startLabel_->setScale(node_fit::scaleToHeight(startLabel_, 0.04f * box.height));
    startLabel_->setPosition(0.5f * box.width, 0.28f * box.height);
    // Starts clear so that the first fade-in has something to do. One blink lasts 0.5 + 0.35 + 0.2
    // = 1.05 seconds.
    startLabel_->setOpacity(0);
    startLabel_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseOut::create(engine::FadeIn::create(0.5f), 2.4f),
         engine::EaseOut::create(engine::FadeOut::create(0.35f), 2.4f), engine::DelayTime::create(0.2f)})));
    frame_->addChild(startLabel_);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // With the touch swallowed and claimed by returning true, nodes below the prompt do not react
    // to it as well.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (startCallback_) startCallback_();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void StartPrompt::setStartText(const std::string& text) {
    // A text with a line break gets twice the height, 0.08 of the frame instead of 0.04, so its
    // letters stay about as large as those of a single line.
    const float height = 0.04f * frame_->getContentSize().height * (text.find('\n') == std::string::npos ? 1 : 2);
    startLabel_->setString(text);
    startLabel_->setScale(node_fit::scaleToHeight(startLabel_, height));
}

void StartPrompt::animateOnEnter() {
    const engine::Size box = frame_->getContentSize();
    const float logoHeight = logo_->getBoundingBox().size.height;
    // Measured from the scaled logo: one 100 points high starts 110 points above the frame's top
    // edge.
    logo_->setPosition(0.5f * box.width, box.height + 1.1f * logoHeight);
    logo_->runAction(engine::EaseElasticOut::create(
        engine::MoveTo::create(kEnterSeconds, {0.5f * box.width, kLogoY * box.height}), 0.6f));
}

void StartPrompt::animateOnExit(std::function<void()> done) {
    const engine::Size box = frame_->getContentSize();
    // The blink repeats forever and would fight the fade-out over the label's opacity.
    startLabel_->stopAllActions();
    startLabel_->runAction(engine::FadeOut::create(0.2f));
    // Ends a drop-in that is still running, which would otherwise keep setting the logo's position
    // during the exit.
    logo_->stopAllActions();
    logo_->runAction(engine::Sequence::create(
        {engine::EaseIn::create(
             engine::MoveTo::create(kExitSeconds, {0.5f * box.width, box.height + logo_->getBoundingBox().size.height}),
             2.4f),
         engine::CallFunc::create([done = std::move(done)] {
             if (done) done();
         })}));
}
