#pragma once
// Rio de Janeiro at sunset: the sun sits low in the middle of the sky.
#include "engine/core/Size.h"
#include "game/themes/RioScenery.h"

class RioDeJaneiroEvening : public RioScenery {
public:
    static RioDeJaneiroEvening* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    // What it is drawn from, pictures included (read before it is built, to decode them early).
    static const scenery::SceneryLook& sceneryLook();
    RioDeJaneiroEvening();
};
