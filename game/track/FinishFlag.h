#pragma once
// The small flag on its pole that stands at the finish line.
#include "engine/render/Sprite.h"

class FinishFlag : public engine::Sprite {
public:
    static FinishFlag* create();
    // The pole is the node's own picture; the cloth hangs from its top.
    bool init() override;

    FinishFlag() = default;
};
