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
    FiniteTimeAction* _running = nullptr;
    float _runningStart = 0, _runningEnd = 0;
    std::size_t _current = 0;
    std::vector<Part> _parts;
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
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<char> _finished;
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
    FiniteTimeAction* getInnerAction() const { return _inner; }

protected:
    ~Repeat() override;

private:
    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _innerRunning = false;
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
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ~RepeatForever() override;

private:
    // Begins the next round once the inner action is done.
    [[gnu::noinline]] void startOver();

    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace engine
