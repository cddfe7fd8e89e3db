#pragma once
// The desert: pyramids in three distances, palms, the lake stands and no clouds.
#include "engine/core/Size.h"
#include "game/themes/Scenery.h"

class Egypt : public Scenery {
public:
    static int getPalmTag() { return 10; }
    static int getParticleGrassTag() { return 12; }
    static int getTribunaTag() { return 16; }

    static Egypt* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    // What it is drawn from, pictures included (read before it is built, to decode them early).
    static const scenery::SceneryLook& sceneryLook();
    Egypt();
};
