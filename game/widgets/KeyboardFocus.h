#pragma once
// The keyboard's (and a pad's) focus on the buttons of the screen on top. Tab moves it
// to the next button in reading order (top row first, left to right), on past the last
// one to no button at all, where Space is a tap anywhere again; the arrows move it to
// the nearest button that way. Enter or Space press the focused button as a tap on its
// middle would (down shows it pressed, up fires); Enter with nothing focused shows the
// focus on the first button. A screen whose only button is the way on (a popup's LET'S
// GO!) has it focused as it comes on top, so Space presses it.
//
// The focused button wears a ring of two outlines, dark outside and white inside, so it
// shows on every scenery; it shows once a key was used and hides when the mouse or a
// finger is.
#include <functional>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

class VXButton;

class KeyboardFocus {
public:
    // The screens whose buttons the focus may reach now, the top one first; none while
    // the play has the keys.
    using Scope = std::function<std::vector<engine::Node*>()>;

    explicit KeyboardFocus(Scope scope) : scope_(std::move(scope)) {}
    ~KeyboardFocus();
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // True when the key was the focus's to answer.
    bool keyPressed(engine::KeyCode key);
    bool keyReleased(engine::KeyCode key);
    // Space is the focus's while it sits on a button; otherwise it is a tap.
    bool claims(engine::KeyCode key);
    // The mouse or a finger was used: the ring hides until the next key.
    void pointerUsed();

    // The focused button, or null.
    VXButton* focused();
    // The buttons the focus may reach, in reading order.
    std::vector<VXButton*> buttons() const;
    bool isRingShown() const;

private:
    // Forgets a focus the screens no longer offer; a new top screen starts afresh.
    void refresh();
    void focus(VXButton* button);
    void next();
    void toward(engine::KeyCode arrow);
    void showRing();

    Scope scope_;
    engine::RefPtr<engine::Node> top_;  // the screen the focus was chosen on
    engine::RefPtr<VXButton> focused_;
    engine::RefPtr<VXButton> pressed_;  // down by a key, fires when it comes up
    engine::RefPtr<engine::Node> ring_;
    bool keysUsed_ = false;
};
