#include "engine/core/InstantActions.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {
Show* Show::create() { return createRef<Show>(); }
Show* Show::clone() const { return cloneWithTag<Show>(); }
void Show::perform() { _target->setVisible(true); }

Hide* Hide::create() { return createRef<Hide>(); }
Hide* Hide::clone() const { return cloneWithTag<Hide>(); }
void Hide::perform() { _target->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return createRef<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return cloneWithTag<ToggleVisibility>(); }
void ToggleVisibility::perform() { _target->setVisible(!_target->isVisible()); }

Place* Place::create(const Vec2& position) { return createRef<Place>(position); }
bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}
Place* Place::clone() const { return cloneWithTag<Place>(_position); }
void Place::perform() { _target->setPosition(_position); }

CallFunc* CallFunc::create(std::function<void()> function) { return createRef<CallFunc>(std::move(function)); }
bool CallFunc::init(std::function<void()> function) {
    _function = std::move(function);
    return true;
}
CallFunc* CallFunc::clone() const { return cloneWithTag<CallFunc>(_function); }
void CallFunc::perform() {
    if (!_function) return;
    // The function may stop this action or remove the node; keep both alive.
    RefPtr<Node> keepTarget(_target);
    RefPtr<Action> keepSelf(this);
    _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) { return createRef<CallFuncN>(std::move(function)); }
bool CallFuncN::init(std::function<void(Node*)> function) {
    _function = std::move(function);
    return true;
}
CallFuncN* CallFuncN::clone() const { return cloneWithTag<CallFuncN>(_function); }
void CallFuncN::perform() {
    if (!_function) return;
    RefPtr<Node> keepTarget(_target);
    RefPtr<Action> keepSelf(this);
    _function(keepTarget.get());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createRef<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}
RemoveSelf* RemoveSelf::clone() const { return cloneWithTag<RemoveSelf>(_cleanup); }
void RemoveSelf::perform() {
    // A node already off its parent has nothing to leave; not an error here.
    if (_target->getParent() == nullptr) return;
    RefPtr<Node> keepTarget(_target);
    RefPtr<Action> keepSelf(this);
    _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace engine
