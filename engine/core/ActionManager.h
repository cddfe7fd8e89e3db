#pragma once
// Runs the actions of every node, one step per frame in the order they were
// started. Stopping or starting actions from inside an action (a call-function
// step, a node removing itself) is safe: stopped actions are never stepped
// again and new ones take their first step in the next frame.
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    int getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained
        Node* target;
        bool paused;
        bool dead;
    };
    void kill(Entry& entry);
    // Stops running actions that `match` (only the first one with `firstOnly`).
    template <class Match>
    void stopWhere(Match&& match, bool firstOnly);
    void removeDead();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // added during a step
    std::vector<Action*> toRelease_;
    bool stepping_ = false;
    bool releasing_ = false;
    bool hasDead_ = false;
};

}  // namespace engine
