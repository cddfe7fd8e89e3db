#pragma once
// What the gameplay layer tells the game scene about an attempt. Every operation
// has an empty body, so a listener overrides only what it needs.

class GameplayDelegate {
public:
    virtual ~GameplayDelegate() = default;

    // The attempt ended outside gold rush: at the end of the fall, or at an end mark.
    virtual void gameplay_gameover(int score) { (void)score; }
    // The athlete has just started to fall (not sent for discipline 0).
    virtual void gameplay_gameover_start() {}
    // The gold rush ended: true at the end mark, false after a fall.
    virtual void gameplay_gameover_goldenrush(bool perfect) { (void)perfect; }
    virtual void gameplay_did_collect_coin() {}
    // The finish of the tutorial run was reached.
    virtual void gameplay_tutorial_completed() {}
};
