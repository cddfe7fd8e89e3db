/*
 * Fills the bar with the buttons of its type, each sized by the bar's width and placed by its own
 * width, and keeps them both in a named pointer and in one list. A button the type lacks stays
 * null, so the methods that work on a single button check for it first. On the game-over bar three
 * buttons share one place and a random draw decides which is seen. The best-results animation
 * swaps the button's picture for separate parts, made on first use, and beats two of them in step.
 */
#include "game/screens/BottomButtons.h"

#include "engine/core/Random.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/screens/MenuActions.h"
#include "game/sound/SoundDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr float kSmall = 0.145f;  // most buttons, as a share of the bar's width
constexpr float kMiddle = 0.2f;   // customise and replay
constexpr float kBigPlay = 0.25f;
constexpr engine::Color3B kResultsTopColor{255, 223, 55};
constexpr engine::Color3B kResultsTopFlash{255, 253, 209};
}  // namespace

BottomButtons* BottomButtons::createWithType(BUTTONS_TYPE type, const engine::Size& size) {
    return engine::createRef<BottomButtons>(type, size);
}

bool BottomButtons::init(BUTTONS_TYPE type, const engine::Size& size) {
    if (!engine::Sprite::init()) return false;
    type_ = type;
    // Only a size: the bar draws nothing itself.
    setContentSize(size);
    // Needs the type and the size set above: the first picks the buttons, the second scales and
    // places them.
    configureButtons();
    return true;
}

// On a bar 1000 wide a small button is 145 wide: k = 0.5 puts its centre at 72.5, flush with the
// left end, and k = 1.85 at 268.25, which leaves a gap of 50.75 between the two. In the middle `k`
// is not used.
VXButton* BottomButtons::addButton(const char* picture, float widthShare, Side side, float k) {
    const engine::Size bar = getContentSize();
    VXButton* button = VXButton::createWithImage(picture);
    button->setScale(node_fit::scaleToWidth(button, widthShare * bar.width));
    const float width = button->getBoundingBox().size.width;
    float x = 0.5f * bar.width;
    if (side == Side::Left) x = k * width;
    if (side == Side::Right) x = bar.width - k * width;
    button->setPosition(x, 0.5f * bar.height);
    addChild(button);
    buttons_.push_back(button);
    return button;
}

void BottomButtons::configureButtons() {
    // A second call would lay a second set over the first.
    if (!buttons_.empty()) return;
    switch (type_) {
        case BUTTONS_MAIN_MENU:
            results_ = addButton("main_menu/best_results_v2.png", kSmall, Side::Left, 0.5f);
            leaderboards_ = addButton("main_menu/leaderboards.png", kSmall, Side::Left, 1.85f);
            customize_ = addButton("main_menu/customize.png", kMiddle, Side::Centre, 0);
            music_ = addButton("main_menu/music_on.png", kSmall, Side::Right, 1.85f);
            share_ = addButton("main_menu/share.png", kSmall, Side::Right, 0.5f);
            // The button is made with the "on" picture, which has to be matched to the actual
            // setting.
            refresh_sound_button();
            break;
        case BUTTONS_GAME_OVER:
            results_ = addButton("main_menu/best_results_v2.png", kSmall, Side::Left, 0.5f);
            leaderboards_ = addButton("main_menu/leaderboards.png", kSmall, Side::Left, 1.85f);
            replay_ = addButton("main_menu/replay.png", kMiddle, Side::Centre, 0);
            replay_->setUnactiveAfterTouch(true);
            // This button and the next two get the same place on purpose; pickSharedSlotButton()
            // leaves one of them visible.
            rate_ = addButton("main_menu/rate.png", kSmall, Side::Right, 1.85f);
            social1_ = addButton("main_menu/facebook.png", kSmall, Side::Right, 1.85f);
            social2_ = addButton("main_menu/Twitter_button.png", kSmall, Side::Right, 1.85f);
            share_ = addButton("main_menu/share.png", kSmall, Side::Right, 0.5f);
            pickSharedSlotButton();
            break;
        case BUTTONS_GOLD_RUSH:
            share_ = addButton("main_menu/share.png", kSmall, Side::Left, 1.65f);
            bigPlay_ = addButton("checkpoints/big_play_button.png", kBigPlay, Side::Centre, 0);
            bigPlay_->setUnactiveAfterTouch(true);
            rate_ = addButton("main_menu/rate.png", kSmall, Side::Right, 1.65f);
            break;
    }
}

// Players with a good high score are asked for a rating one time in five; the
// others, and the remaining times, see one of the two social buttons.
void BottomButtons::pickSharedSlotButton() {
    const int r = engine::Random::randomInt(0, 100);
    VXButton* shown = nullptr;
    // The rating needs a high score of 20 or more. With 25, a draw of 15 shows rate, 45 social 1
    // and 80 social 2; with 19, the draw of 15 shows social 1.
    if (Game::getHighScore() > 19) {
        shown = r <= 20 ? rate_ : r <= 60 ? social1_ : social2_;
    } else {
        shown = r <= 50 ? social1_ : social2_;
    }
    for (VXButton* button : {rate_, social1_, social2_}) button->setVisible(button == shown);
}

void BottomButtons::refresh_sound_button() {
    // Only the main menu's bar has this button.
    if (!music_) return;
    const bool on = SoundDirector::getInstance()->musicIsEnabled();
    music_->getContentSprite()->setTexture(on ? "main_menu/music_on.png" : "main_menu/music_off.png");
}

void BottomButtons::trigger_sound_button() {
    SoundDirector::getInstance()->toggleMusicAndEffects();
    // After the toggle, so that the picture shows the new state.
    refresh_sound_button();
}

// Turning it on again restarts the beat without adding parts. Turning it off stops the beat and
// puts colour and size back, while the parts stay on the button.
void BottomButtons::set_button_results_animation(bool on) {
    if (!results_) return;
    engine::Sprite* picture = results_->getContentSprite();
    if (on) {
        picture->setTexture("main_menu/empty_button.png");
        if (!resultsTop_) {
            const engine::Size size = picture->getContentSize();
            resultsTop_ = engine::Sprite::create("main_menu/button_top_empty.png");
            resultsTop_->setScale(node_fit::scaleToHeight(resultsTop_, 0.9f * size.height));
            // The top edge meets the picture's: on a picture 100 high the part is 90 high and
            // centred at 55.
            resultsTop_->setPosition(0.5f * size.width, size.height - 0.5f * resultsTop_->getBoundingBox().size.height);
            resultsTop_->setColor(kResultsTopColor);
            picture->addChild(resultsTop_);

            resultsIcon_ = engine::Sprite::create("main_menu/button_icon_leaderboards.png");
            // Kept because the beat changes the icon's scale, and each restart has to begin from
            // the resting one.
            resultsIconScale_ = node_fit::scaleToHeight(resultsIcon_, 0.55f * size.height);
            resultsIcon_->setScale(resultsIconScale_);
            resultsIcon_->setPosition(0.5f * size.width, 0.535f * size.height);
            resultsIcon_->setColor({206, 81, 82});
            picture->addChild(resultsIcon_);
        }
    }
    // Turned off before it was ever on: there is nothing to stop.
    if (!resultsTop_) return;
    resultsTop_->stopAllActionsByTag(kResultsAnimationTag);
    resultsIcon_->stopAllActionsByTag(kResultsAnimationTag);
    // A beat stopped halfway leaves a tint and a size in between, so both are reset before the
    // next one or before resting.
    resultsTop_->setColor(kResultsTopColor);
    resultsIcon_->setScale(resultsIconScale_);
    if (!on) return;
    engine::Action* beat =
        menu_actions::twiceAfterAWaitForever(0.75f, menu_actions::scaleBeat(resultsIcon_, 1.15f, 0.175f));
    beat->setTag(kResultsAnimationTag);
    resultsIcon_->runAction(beat);
    // The same wait and beat times as the icon's, so the flash and the swelling fall together.
    engine::Action* flash =
        menu_actions::twiceAfterAWaitForever(0.75f, menu_actions::tintBeat(kResultsTopFlash, kResultsTopColor, 0.175f));
    flash->setTag(kResultsAnimationTag);
    resultsTop_->runAction(flash);
}

bool BottomButtons::is_button_results_animating() const {
    // The icon stands for both parts, as their actions start and stop together.
    return resultsIcon_ && resultsIcon_->getActionByTag(kResultsAnimationTag) != nullptr;
}

void BottomButtons::show_only_restart() {
    // This also hides the button drawn for the shared place. A bar without a replay button ends up
    // with nothing visible.
    for (VXButton* button : buttons_) button->setVisible(false);
    if (replay_) replay_->setVisible(true);
}

bool BottomButtons::is_button_result_pressed() const {
    return Progress::getInstance().flag(Progress::Flag::RESULTS_PRESSED);
}

bool BottomButtons::is_button_result_pressed_with_all_disciplines() const {
    return Progress::getInstance().flag(Progress::Flag::RESULTS_PRESSED_ALL_DISCIPLINES);
}
