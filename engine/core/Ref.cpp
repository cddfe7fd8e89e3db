/*
 * Tracks how many Refs are alive and passes references to the autorelease pool; the count is a
 * plain long without locking, so one thread must own all Refs.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
long gLiveRefs = 0;
}

Ref::Ref() { ++gLiveRefs; }

Ref::~Ref() { --gLiveRefs; }

long Ref::liveCount() { return gLiveRefs; }

void Ref::misuse(const char* what) const {
    log("Ref::%s: object %p is already released; ignored", what, static_cast<const void*>(this));
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
