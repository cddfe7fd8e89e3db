#pragma once
// One finger on the screen, in world points.
#include "engine/core/Vec2.h"

namespace engine {

class Touch {
public:
    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    // Where the finger first went down.
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Used by the event dispatcher.
    void begin(int id, const Vec2& location) {
        _id = id;
        _location = _previousLocation = _startLocation = location;
    }
    void moveTo(const Vec2& location) {
        _previousLocation = _location;
        _location = location;
    }

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
