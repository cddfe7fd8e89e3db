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
    RefPtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other._object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* previous = std::exchange(_object, std::exchange(other._object, nullptr));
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
        T* previous = std::exchange(_object, object);
        if (previous) previous->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }

private:
    T* _object = nullptr;
};

}  // namespace engine
