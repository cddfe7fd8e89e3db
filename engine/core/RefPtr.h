#pragma once
// An owning reference to a Ref: retains on construction and copy, releases on
// destruction. Wrapping a freshly created (autoreleased) object keeps it past the
// end of the frame.
#include <cstddef>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* previous = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (previous) previous->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Retains `object` first, so resetting to the object already held is safe.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* previous = std::exchange(object_, object);
        if (previous) previous->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
