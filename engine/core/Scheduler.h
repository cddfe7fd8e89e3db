#pragma once
// Per-frame updates and timed callbacks. One tick runs the updates by ascending
// priority (ties in scheduling order), then the Director's actions, then the
// timers. Changes made from inside a callback are safe: removals take effect at
// once (a removed entry is never called again), additions start with the next
// frame's tick.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Ref;

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every tick. Scheduling it again changes its priority.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Calls `callback(interval)` each time `interval` seconds have passed (with 0,
    // every tick with that tick's dt), first after `delay` seconds, repeat + 1
    // times in all or forever. `target` groups keys (pause, unschedule all);
    // `keepAlive`, when given, is retained while its callback runs. The same
    // target and key again replaces the timer, which starts over.
    void schedule(std::function<void(float)> callback, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused, Ref* keepAlive = nullptr);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Removes the update and every timer of `target`.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // The hook the Director uses to step actions between updates and timers.
    void setBetweenUpdatesAndTimers(std::function<void(float)> hook) { betweenHook_ = std::move(hook); }

    // Scales every dt given to update (1 is real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        std::uint64_t order;
        bool paused;
        bool dead;
    };
    struct TimerEntry {
        std::function<void(float)> callback;
        const void* target;
        std::string key;
        Ref* keepAlive;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned timesRun;
        bool waitingForDelay;
        bool paused;
        bool dead;
    };

    UpdateEntry* findUpdate(const Node* target);
    const UpdateEntry* findUpdate(const Node* target) const;
    TimerEntry* findTimer(const std::string& key, const void* target);
    const TimerEntry* findTimer(const std::string& key, const void* target) const;
    void insertUpdate(const UpdateEntry& entry);
    void runTimer(TimerEntry& timer, double dt);
    void mergePending();
    void removeDead();

    std::vector<UpdateEntry> updates_;         // sorted by (priority, order)
    std::vector<UpdateEntry> pendingUpdates_;  // scheduled during a tick
    std::vector<TimerEntry> timers_;
    std::vector<TimerEntry> pendingTimers_;
    std::vector<const void*> pausedTargets_;
    std::function<void(float)> betweenHook_;
    std::uint64_t nextOrder_ = 0;
    float timeScale_ = 1;
    bool ticking_ = false;
    bool hasDead_ = false;
    bool removingDead_ = false;
    // Dead entries wait here while they are destroyed (kept to reuse their memory).
    std::vector<UpdateEntry> deadUpdates_;
    std::vector<TimerEntry> deadTimers_;
};

}  // namespace engine
