#pragma once
// Turns the desktop's pointers (the mouse, each touch-screen finger, the Space key)
// into the engine's touches, as a phone numbers its fingers:
//
// - A pointer going down takes the lowest touch id free at that moment, so the first
//   finger down is always touch 0, whether it is the mouse or a finger. Space is a
//   tap anywhere, not a pointer on a control: it never takes touch 0, which is the
//   one buttons answer.
// - Every press is seen by at least one frame. A release of a touch that went down
//   since the last frame (a quick click, a touchpad tap) waits for that frame, and so
//   does everything that arrives after it, so the order of events is kept.
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

class TouchInput {
public:
    enum class Source { Mouse, Space, Finger };
    struct Pointer {
        Source source = Source::Mouse;
        std::int64_t finger = 0;  // the touch screen's finger id; 0 for the mouse and Space
        bool operator==(const Pointer&) const = default;
    };

    void press(Pointer pointer, const Vec2& at) { submit({Kind::Press, pointer, at}); }
    void move(Pointer pointer, const Vec2& at) { submit({Kind::Move, pointer, at}); }
    void release(Pointer pointer, const Vec2& at) { submit({Kind::Release, pointer, at}); }
    // The window went away: every touch that is down is cancelled and nothing waits.
    void cancelAll(const Vec2& at);
    // After each frame: what waited for it is delivered now.
    void frameDone();

    // The touch id a pointer holds, or -1 when it is not down.
    int touchIdOf(Pointer pointer) const;

    static constexpr int kMaxTouches = 10;

private:
    enum class Kind { Press, Move, Release };
    struct Input {
        Kind kind;
        Pointer pointer;
        Vec2 at;
    };
    struct Down {
        Pointer pointer;
        int id;
        bool sinceLastFrame;
    };

    void submit(const Input& input);
    void deliver(const Input& input);
    int lowestFreeId(int from) const;
    Down* find(Pointer pointer);

    std::vector<Down> down_;
    std::vector<Input> waiting_;  // in order of arrival
};

}  // namespace engine
