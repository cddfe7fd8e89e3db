#pragma once
// Rio de Janeiro in the pink of the morning.
#include "engine/core/Size.h"
#include "game/themes/RioScenery.h"

class RioDeJaneiroMorning : public RioScenery {
public:
    static RioDeJaneiroMorning* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    // What it is drawn from, pictures included (read before it is built, to decode them early).
    static const scenery::SceneryLook& sceneryLook();
    RioDeJaneiroMorning();
};
