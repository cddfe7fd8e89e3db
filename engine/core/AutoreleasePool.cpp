#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

AutoreleasePool::AutoreleasePool() {
    _objects.reserve(256);
    _draining.reserve(256);
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain() {
    // A destructor may autorelease more objects; they land in _objects and are
    // drained in the next round.
    while (!_objects.empty()) {
        _draining.swap(_objects);
        for (Ref* object : _draining) object->release();
        _draining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
