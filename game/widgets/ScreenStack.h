#pragma once
// The screens a scene shows over its play — pages, popups, dialogs, overlays — in the
// order they came, the newest on top. The top one answers the device back key: it
// closes itself, or it takes none (a press then does nothing while it is on top). A
// screen leaves the stack when it leaves the stage, whichever way it goes, so a screen
// added later answers the back key by construction and nothing below it hears the key.
//
// The scene's own states (the menu, a game over) are base screens: they are on the
// stack, so they are the top that takes the keyboard's focus, but the back key passes
// them by to the screen below, and with none below the scene answers for itself.
//
// A screen is on the stage of its stack while it hangs in the same tree as the stack's
// owner (the owner may not be on stage yet: a scene builds its menu before it runs).
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

class ScreenStack {
public:
    // What the back key does on the screen; empty: the screen takes none.
    using BackAnswer = std::function<void()>;

    explicit ScreenStack(engine::Node* owner) : owner_(owner) {}
    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;

    // `screen` comes on top (once: a screen already in the stack moves to the top).
    void push(engine::Node* screen, BackAnswer answer);
    // A base screen comes on top: the back key passes it by.
    void pushBase(engine::Node* screen);
    // The screen leaves the stack now, even while it is still animating away.
    void remove(const engine::Node* screen);
    // The screen on top, or null.
    engine::Node* top();
    // Whether the screen on top is a base screen.
    bool topIsBase();
    // The top screen that is not a base answers the back key; false when there is none.
    bool answerBack();
    bool contains(const engine::Node* screen);
    // Bottom first.
    std::vector<engine::Node*> screens();

    // The stack `node` is shown in: that of the nearest owner up its parents, or null.
    static ScreenStack* of(engine::Node* node);
    // The stack of the scene on stage, or null (none, or a fade between two scenes).
    static ScreenStack* ofRunningScene();

private:
    struct Entry {
        engine::RefPtr<engine::Node> screen;
        BackAnswer answer;
        bool base = false;
    };
    void add(engine::Node* screen, BackAnswer answer, bool base);
    void dropScreensOffStage();

    engine::Node* owner_;
    std::vector<Entry> entries_;
};

// A node that keeps a screen stack for what is shown over it (the game scene).
class ScreenStackOwner {
public:
    virtual ScreenStack& screenStack() = 0;

protected:
    ~ScreenStackOwner() = default;
};
