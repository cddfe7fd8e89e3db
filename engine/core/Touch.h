#pragma once
// One finger on the screen, in world points.
#include "engine/core/Vec2.h"

namespace engine {

class Touch {
public:
    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    // Where the finger first went down.
    const Vec2& getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // Used by the event dispatcher.
    void begin(int id, const Vec2& location) {
        id_ = id;
        location_ = previousLocation_ = startLocation_ = location;
    }
    void moveTo(const Vec2& location) {
        previousLocation_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
