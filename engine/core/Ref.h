#pragma once
// Intrusive reference counting. A new object starts with one reference owned by
// whoever created it; `autorelease()` hands that reference to the frame's pool,
// which drops it after the frame. `create…()` functions return such autoreleased
// objects (or null), so a caller that wants to keep one retains it (addChild,
// RefPtr, retain()).
#include <new>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() {
        if (referenceCount_ <= 0) return misuse("retain");
        ++referenceCount_;
    }
    // Drops one reference; the object deletes itself when none is left.
    void release() {
        if (referenceCount_ <= 0) return misuse("release");
        if (--referenceCount_ == 0) delete this;
    }
    // Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();

    int getReferenceCount() const { return referenceCount_; }

    // Number of Ref objects alive in the process, for leak checks in tests.
    static long liveCount();

protected:
    Ref();
    // Protected so that Refs live on the heap only and die through release().
    virtual ~Ref();

private:
    // Logs a retain or release of an object that is already gone.
    void misuse(const char* what) const;
    int referenceCount_ = 1;
};

// new T, then T::init(args...): an autoreleased T, or null when init fails.
template <class T, class... Args>
T* createRef(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
