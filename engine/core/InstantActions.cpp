/*
 * Carries out one-step changes on a node: showing, hiding, placing it, calling a function or
 * leaving the parent. A create call hands its arguments through createRef to the matching init,
 * which stores them; perform later applies them to target_, which must be set by then. Clones are
 * built again from the stored arguments.
 */
#include "engine/core/InstantActions.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace engine {
Show* Show::create() { return createRef<Show>(); }
Show* Show::clone() const { return cloneWithTag<Show>(); }
void Show::perform() { target_->setVisible(true); }

Hide* Hide::create() { return createRef<Hide>(); }
Hide* Hide::clone() const { return cloneWithTag<Hide>(); }
void Hide::perform() { target_->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return createRef<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return cloneWithTag<ToggleVisibility>(); }
void ToggleVisibility::perform() { target_->setVisible(!target_->isVisible()); }

Place* Place::create(const Vec2& position) { return createRef<Place>(position); }
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
Place* Place::clone() const { return cloneWithTag<Place>(position_); }
void Place::perform() { target_->setPosition(position_); }

CallFunc* CallFunc::create(std::function<void()> function) { return createRef<CallFunc>(std::move(function)); }
bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}
// The clone gets its own copy of the std::function, so state captured by value is separate from
// then on.
CallFunc* CallFunc::clone() const { return cloneWithTag<CallFunc>(function_); }
void CallFunc::perform() {
    if (!function_) return;
    // The function may stop this action or remove the node; keep both alive.
    RefPtr<Node> keepTarget(target_);
    RefPtr<Action> keepSelf(this);
    function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) { return createRef<CallFuncN>(std::move(function)); }
bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}
CallFuncN* CallFuncN::clone() const { return cloneWithTag<CallFuncN>(function_); }
void CallFuncN::perform() {
    if (!function_) return;
    RefPtr<Node> keepTarget(target_);
    // function_ is a member, so dropping the action during the call would destroy the function
    // while it runs; this reference prevents that.
    RefPtr<Action> keepSelf(this);
    function_(keepTarget.get());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createRef<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}
RemoveSelf* RemoveSelf::clone() const { return cloneWithTag<RemoveSelf>(cleanup_); }
void RemoveSelf::perform() {
    // A node already off its parent has nothing to leave; not an error here.
    if (target_->getParent() == nullptr) return;
    // The removal can drop the parent's reference to the node, and with cleanup_ it also stops the
    // node's actions, this one included; both references hold until the call returns.
    RefPtr<Node> keepTarget(target_);
    RefPtr<Action> keepSelf(this);
    target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
