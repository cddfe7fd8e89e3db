#pragma once
// The pool that holds autoreleased references until the end of the frame.
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every held reference, including ones added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool();
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;  // kept between frames so draining does not allocate
};

}  // namespace engine
