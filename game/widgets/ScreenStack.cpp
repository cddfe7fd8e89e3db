/*
 * Keeps the screens in a vector with the newest last and lets the back key find the topmost one
 * that is not a base. Nothing has to report a screen that was taken off: each query first drops
 * the entries that no longer hang in the owner's tree.
 */
#include "game/widgets/ScreenStack.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {
const engine::Node* rootOf(const engine::Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}
}  // namespace

void ScreenStack::push(engine::Node* screen, BackAnswer answer) { add(screen, std::move(answer), false); }

void ScreenStack::pushBase(engine::Node* screen) { add(screen, nullptr, true); }

void ScreenStack::add(engine::Node* screen, BackAnswer answer, bool base) {
    if (!screen) return;
    // Removing first keeps one entry per screen and replaces its earlier answer and base flag.
    remove(screen);
    entries_.push_back({engine::RefPtr<engine::Node>(screen), std::move(answer), base});
}

void ScreenStack::remove(const engine::Node* screen) {
    std::erase_if(entries_, [screen](const Entry& entry) { return entry.screen.get() == screen; });
}

void ScreenStack::dropScreensOffStage() {
    // Comparing roots also works before the owner joins a scene; a screen detached from the tree
    // has another root and is dropped.
    const engine::Node* stage = rootOf(owner_);
    std::erase_if(entries_, [stage](const Entry& entry) { return rootOf(entry.screen.get()) != stage; });
}

engine::Node* ScreenStack::top() {
    dropScreensOffStage();
    return entries_.empty() ? nullptr : entries_.back().screen.get();
}

bool ScreenStack::topIsBase() {
    dropScreensOffStage();
    return !entries_.empty() && entries_.back().base;
}

bool ScreenStack::answerBack() {
    dropScreensOffStage();
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (entry->base) continue;
        // A copy: the answer may close the screen, and with it this entry.
        const BackAnswer answer = entry->answer;
        // An empty answer still counts as answered, so the key does not reach the screens below.
        if (answer) answer();
        // Leaves the loop at once, as the answer may have changed the entries and made the
        // iterator invalid.
        return true;
    }
    return false;
}

bool ScreenStack::contains(const engine::Node* screen) {
    dropScreensOffStage();
    return std::any_of(entries_.begin(), entries_.end(),
                       [screen](const Entry& entry) { return entry.screen.get() == screen; });
}

std::vector<engine::Node*> ScreenStack::screens() {
    dropScreensOffStage();
    std::vector<engine::Node*> shown;
    // Bottom first, the reverse of the order that the scope of KeyboardFocus asks for.
    for (const Entry& entry : entries_) shown.push_back(entry.screen.get());
    return shown;
}

ScreenStack* ScreenStack::of(engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* owner = dynamic_cast<ScreenStackOwner*>(node)) return &owner->screenStack();
    }
    return nullptr;
}

ScreenStack* ScreenStack::ofRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->isTransition()) return nullptr;
    // Only direct children of the scene are looked at; an owner deeper in the tree is not found.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* owner = dynamic_cast<ScreenStackOwner*>(child)) return &owner->screenStack();
    }
    return nullptr;
}
