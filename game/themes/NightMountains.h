#pragma once
// Mountains under the moon: a mountain range and rocks in the distance, tall grass
// by the track, the mountain stands.
#include "engine/core/Size.h"
#include "game/themes/Scenery.h"

class NightMountains : public Scenery {
public:
    static int getParticleGrassTag() { return 12; }
    static int getTribunaTag() { return 13; }
    static int getCloudTag() { return 15; }
    static int getGrassTag() { return 16; }
    static int getRockTag() { return 17; }

    static NightMountains* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    // What it is drawn from, pictures included (read before it is built, to decode them early).
    static const scenery::SceneryLook& sceneryLook();
    NightMountains();
};
