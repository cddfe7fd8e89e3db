/*
 * Events enter through submit, which delivers them at once or queues them; deliver keeps the table
 * of pointers that are down and passes touches to the Director's dispatcher. Once one event waits,
 * later ones wait behind it, so frameDone has to run after each frame or the queue never empties.
 */
#include "engine/app/TouchInput.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {
namespace {

EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

}  // namespace

void TouchInput::submit(const Input& input) {
    const Down* held = find(input.pointer);
    const bool quickRelease = input.kind == Kind::Release && held && held->sinceLastFrame;
    if (quickRelease || !waiting_.empty()) {
        waiting_.push_back(input);
        return;
    }
    deliver(input);
}

void TouchInput::deliver(const Input& input) {
    Down* held = find(input.pointer);
    switch (input.kind) {
        case Kind::Press: {
            if (held) return;  // already down
            const int id = lowestFreeId(input.pointer.source == Source::Space ? 1 : 0);
            if (id < 0) return;  // more pointers than touches: ignored
            down_.push_back({input.pointer, id, true});
            dispatcher().injectTouchBegan(id, input.at);
            return;
        }
        case Kind::Move:
            if (held) dispatcher().injectTouchMoved(held->id, input.at);
            return;
        case Kind::Release:
            if (!held) return;
            // The pointer keeps its id while the end of the touch is handled; only then is the id
            // free for another.
            dispatcher().injectTouchEnded(held->id, input.at);
            down_.erase(down_.begin() + (held - down_.data()));
            return;
    }
}

void TouchInput::frameDone() {
    // The flags fall first, or a waiting release would queue again. The swap leaves waiting_
    // empty, so submit can refill it: of a waiting release, press and release of one pointer, the
    // first two are delivered and the last waits for another frame.
    for (Down& held : down_) held.sinceLastFrame = false;
    std::vector<Input> waiting;
    waiting.swap(waiting_);
    for (const Input& input : waiting) submit(input);
}

void TouchInput::cancelAll(const Vec2& at) {
    waiting_.clear();
    for (const Down& held : down_) dispatcher().injectTouchCancelled(held.id, at);
    down_.clear();
}

int TouchInput::touchIdOf(Pointer pointer) const {
    const auto found =
        std::find_if(down_.begin(), down_.end(), [&pointer](const Down& d) { return d.pointer == pointer; });
    return found == down_.end() ? -1 : found->id;
}

int TouchInput::lowestFreeId(int from) const {
    for (int id = from; id < kMaxTouches; ++id) {
        if (std::none_of(down_.begin(), down_.end(), [id](const Down& d) { return d.id == id; })) return id;
    }
    return -1;
}

TouchInput::Down* TouchInput::find(Pointer pointer) {
    for (Down& held : down_) {
        if (held.pointer == pointer) return &held;
    }
    return nullptr;
}

}  // namespace engine
