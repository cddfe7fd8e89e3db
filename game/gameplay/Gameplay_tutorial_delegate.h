#pragma once
// What the gameplay layer asks of the tutorial overlay while the tutorial run waits
// for a gesture. Every operation has an empty body.
#include <string>

class Gameplay_tutorial_delegate {
public:
    virtual ~Gameplay_tutorial_delegate() = default;

    virtual void enable_black_lines(bool animated) { (void)animated; }
    virtual void disable_black_lines(bool animated) { (void)animated; }
    virtual void enable_message_text(const std::string& text, bool animated) {
        (void)text;
        (void)animated;
    }
    virtual void disable_message_text(bool animated) { (void)animated; }
    virtual void enable_tap_circle_effect() {}
    virtual void disable_tap_circle_effect() {}
    // The player tapped while the athlete was still on the start stretch.
    virtual void show_dont_tap_now() {}
};
