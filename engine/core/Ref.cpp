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

void Ref::retain() {
    if (_referenceCount <= 0) {
        log("Ref::retain: object %p is already released; ignored", static_cast<void*>(this));
        return;
    }
    ++_referenceCount;
}

void Ref::release() {
    if (_referenceCount <= 0) {
        log("Ref::release: object %p is already released; ignored", static_cast<void*>(this));
        return;
    }
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
