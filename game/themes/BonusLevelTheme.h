#pragma once
// The gold rush: a turning sun over golden mountains and small golden hills; no stands.
#include "engine/core/Size.h"
#include "game/themes/Scenery.h"

class BonusLevelTheme : public Scenery {
public:
    static int getParticleGrassTag() { return 12; }
    static int getCloudTag() { return 13; }
    static int getSmallGoldHill() { return 14; }

    static BonusLevelTheme* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    // What it is drawn from, pictures included (read before it is built, to decode them early).
    static const scenery::SceneryLook& sceneryLook();
    BonusLevelTheme();
};
