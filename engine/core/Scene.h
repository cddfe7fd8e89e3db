#pragma once
// The root of what the Director shows: a node as large as the visible area.
#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // True for scenes that play a transition between two others.
    virtual bool isTransition() const { return false; }

    Scene() = default;
};

}  // namespace engine
