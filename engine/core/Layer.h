#pragma once
// A node as large as the visible area, the usual parent of a screen's content.
#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    Layer() = default;
};

}  // namespace engine
