#pragma once
// The four Rio de Janeiro sceneries share one layout: the statue on the hill at the
// right, two rows of hills, bushes on layers 6 and 7, the stands and the grass. They
// differ in their pictures, colours and the landmarks of the hour of day.
#include <array>
#include <vector>

#include "game/themes/Scenery.h"

class RioScenery : public Scenery {
public:
    static int getSmallBushTag() { return 10; }
    static int getBigBushTag() { return 11; }
    static int getParticleGrassTag() { return 12; }
    static int getCloudTag() { return 15; }
    static int getTribunaTag() { return 16; }

    // What one Rio scenery paints differently.
    struct Pictures {
        const char* sky;
        const char* ground;
        engine::Color3B topGround, trackBed, grass;
        TextInk inkOnSky;
        TextInk inkOnGround{engine::Color3B::WHITE};
        std::vector<scenery::Landmark> landmarks;
        const char* farHill;   // layer 2
        const char* nearHill;  // layer 3
        const char* bush;
        std::array<const char*, 2> stands;
        bool standsHiddenInTutorial = false;
    };
    static scenery::SceneryLook makeLook(const Pictures& pictures);

protected:
    using Scenery::Scenery;
};
