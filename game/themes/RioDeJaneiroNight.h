#pragma once
// Rio de Janeiro at night, under the stars and the moon.
#include "engine/core/Size.h"
#include "game/themes/RioScenery.h"

class RioDeJaneiroNight : public RioScenery {
public:
    static RioDeJaneiroNight* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    // What it is drawn from, pictures included (read before it is built, to decode them early).
    static const scenery::SceneryLook& sceneryLook();
    RioDeJaneiroNight();
};
