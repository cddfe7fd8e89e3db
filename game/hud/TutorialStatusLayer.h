#pragma once
// The tutorial overlay: while the tutorial run waits for a gesture, two dark bands
// slide in from the top and bottom edges, a white instruction shows in the middle and,
// for a tap lesson, rings pulse toward the spot to tap. A tap while the athlete is
// still on the start stretch flashes "Don't tap yet". The gameplay layer drives it as
// its Gameplay_tutorial_delegate; the game scene wires the skip button. It claims no
// touches of its own: the whole screen stays the gameplay's button.
#include <array>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/gameplay/Gameplay_tutorial_delegate.h"
#include "game/widgets/VXButton.h"

class TutorialStatusLayer : public engine::Layer, public Gameplay_tutorial_delegate {
public:
    // The ring generator's action, on the layer.
    static constexpr int kTapEffectActionTag = 121;
    // The "Don't tap yet" label while a second one would be too soon.
    static constexpr int kDontTapNowTag = 12345;
    static int get_tap_effect_action_tag() { return kTapEffectActionTag; }

    static TutorialStatusLayer* create();
    bool init() override;

    // --- Gameplay_tutorial_delegate ----------------------------------------------
    void enable_black_lines(bool animated) override { enableBlackLines(animated); }
    void disable_black_lines(bool animated) override { disableBlackLines(animated); }
    void enable_message_text(const std::string& text, bool animated) override {
        enable_tutorial_message_text(text, animated);
    }
    void disable_message_text(bool animated) override { disable_tutorial_message_text(animated); }
    void enable_tap_circle_effect() override { enable_tap_effect(); }
    void disable_tap_circle_effect() override { disable_tap_effect(); }
    void show_dont_tap_now() override;

    // The bands in (their outer edges on the screen's edges, opaque) or out (half off
    // the screen, transparent).
    void enableBlackLines(bool animated);
    void disableBlackLines(bool animated);
    // The instruction; its text stays while it fades out, until the next one.
    void enable_tutorial_message_text(const std::string& text, bool animated);
    void disable_tutorial_message_text(bool animated);
    // A new ring every 0.4 s until disabled; rings already shown finish.
    void enable_tap_effect();
    void disable_tap_effect();

    // "SKIP" at the top right; the scene sets its callback and shows or hides it.
    VXButton* skipButton = nullptr;

    engine::Sprite* getTopShade() const { return topShade_; }
    engine::Sprite* getBottomShade() const { return bottomShade_; }
    // The portrait frame the message and the rings are placed in.
    engine::Sprite* getTutorialBox() const { return tutorialBox_; }
    engine::Sprite* getMessageField() const { return messageField_; }
    engine::Label* getMessageLabel() const { return messageLabel_; }

    TutorialStatusLayer() = default;

private:
    void addTapRing();
    // Stops what the bands run and sends both toward their places.
    void moveBands(float topY, float bottomY, uint8_t opacity, float duration, float rate, bool animated);

    engine::Sprite* tutorialBox_ = nullptr;  // children, all of them
    engine::Sprite* topShade_ = nullptr;
    engine::Sprite* bottomShade_ = nullptr;
    engine::Sprite* messageField_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    // A ring lives 1.8 s and one starts every 0.4 s: these few rings, each with its
    // pulse, take turns, so a pulsing lesson makes nothing new.
    struct TapRing {
        engine::RefPtr<engine::Sprite> sprite;
        engine::RefPtr<engine::Action> pulse;
    };
    std::array<TapRing, 6> rings_;
};
