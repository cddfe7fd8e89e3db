/*
 * Builds the panel in init, then animates it in and out. The picture hangs on the frame, and the
 * label and both buttons hang on the picture, so they move and scale with it. init must have
 * succeeded before animateOnEnter, which uses the child pointers it sets. On exit a fade and a
 * separate timer run side by side, and the timer hands control back to the caller.
 */
#include "game/screens/TutorialCompleteLayer.h"

#include "engine/core/Actions.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/screens/GrowIn.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr engine::Color3B kMessageRed{210, 79, 79};

// x is a fraction of the picture's unscaled width, so 0.275 and 0.725 sit at equal distances from
// its middle.
VXButton* addButton(engine::Sprite* picture, const char* fileName, float x) {
    const engine::Size size = picture->getContentSize();
    VXButton* button = VXButton::createWithImage(fileName);
    button->setPosition(x * size.width, 0.2f * size.height);
    button->setUnactiveAfterTouch(true);
    picture->addChild(button, 1);
    return button;
}

}  // namespace

TutorialCompleteLayer* TutorialCompleteLayer::create() { return engine::createRef<TutorialCompleteLayer>(); }

bool TutorialCompleteLayer::init() {
    if (!UILayer::init()) return false;
    const engine::Size frame = frame_->getContentSize();
    reorderChild(frame_, 1);  // over the background
    // The background starts clear so that the fade can bring it up to 100 of 255.
    getBg()->setOpacity(0);
    bg_->runAction(engine::FadeTo::create(0.5f, 100));

    picture_ = engine::Sprite::create("tutorial/tutorial_complete.png");
    picture_->setScale(node_fit::scaleToWidth(picture_, 0.8f * frame.width));
    picture_->setPosition(0.5f * frame.width, 0.75f * frame.height);
    frame_->addChild(picture_);
    const engine::Size picture = picture_->getContentSize();

    messageLabel_ =
        engine::Label::createWithTTF("TUTORIAL\nCOMPLETED!", kFont, SpaceDirector::getInstance()->getScaledFontSize(70),
                                     engine::Size::ZERO, engine::TextHAlignment::CENTER);
    messageLabel_->setColor(kMessageRed);
    // The label shares the picture's scale, so it ends up 0.65 of 0.8, or 0.52, of the frame's
    // width.
    messageLabel_->setScale(node_fit::scaleToWidth(messageLabel_, 0.65f * picture.width));
    messageLabel_->setPosition(0.5f * picture.width, 0.45f * picture.height);
    picture_->addChild(messageLabel_, 1);

    repeatButton_ = addButton(picture_, "tutorial/repeat_button_with_text.png", 0.275f);
    gotItButton_ = addButton(picture_, "tutorial/got_it_button_with_text.png", 0.725f);
    return true;
}

void TutorialCompleteLayer::animateOnEnter() {
    const float width = 0.8f * frame_->getContentSize().width;
    screen_actions::growIn(picture_, node_fit::scaleToWidth(picture_, width), 0, 0.75f, 1.4f);
    // The repeat button starts at 0.3 s and the got-it button at 0.6 s.
    float delay = 0.3f;
    for (VXButton* button : {repeatButton_, gotItButton_}) {
        screen_actions::growIn(button, 1, delay, 0.7f, 1.4f);
        delay += 0.3f;
    }
}

void TutorialCompleteLayer::animateOnExit(std::function<void()> done) {
    // The fade waits 0.35 s and lasts as long, ending at 0.7 s, so done runs 0.2 s before that.
    Game::getInstance()->runRecursiveAction(
        this, engine::Sequence::create(engine::DelayTime::create(0.35f), engine::FadeTo::create(0.35f, 0)));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([done] {
                                           if (done) done();
                                       })));
}
