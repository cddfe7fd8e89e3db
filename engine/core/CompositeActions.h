#pragma once
// Actions made of actions. Instant actions inside run exactly once when their
// turn comes; zero-length parts complete in the frame they are reached.
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

// One after another. Null entries are skipped with a log line.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    ~Sequence() override;

private:
    struct Part {
        FiniteTimeAction* action;  // retained
        float start;               // seconds into the sequence
    };
    // Starts, updates and ends parts up to `now` seconds into the sequence.
    [[gnu::noinline]] void advanceTo(float now);

    // The part in progress, once started (null before and between parts), with
    // its start and end: most frames only move it along.
    FiniteTimeAction* running_ = nullptr;
    float runningStart_ = 0, runningEnd_ = 0;
    std::size_t current_ = 0;
    std::vector<Part> parts_;
};

// All at once; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<char> finished_;
};

// The inner action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    ~Repeat() override;

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// The inner action again and again until stopped; leftover time of one round
// carries into the next. A zero-length inner action runs once per frame.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ~RepeatForever() override;

private:
    // Begins the next round once the inner action is done.
    [[gnu::noinline]] void startOver();

    ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
