/*
 * Turns the few things in which the Rio sceneries differ into a complete look: the layout,
 * positions, spacings and recycling rules are fixed here, and pictures, colours and landmarks come
 * from the caller. The argument is only read during the call and the look is returned by value, so
 * each scenery keeps its own result.
 */
#include "game/themes/RioScenery.h"

#include "game/themes/SceneryPieces.h"

using namespace scenery;

SceneryLook RioScenery::makeLook(const Pictures& pictures) {
    SceneryLook look;
    // Layers 4 and 5 move exactly with the track. For a camera movement of 100 the far hills on
    // layer 2 move 3 and the near hills on layer 3 move 6.
    look.ratios = {0, 0.03f, 0.06f, 1.0f, 1.0f, 0.75f, 0.9f, 1.1f};
    look.sky = pictures.sky;
    look.ground = pictures.ground;
    look.topGround = pictures.topGround;
    look.trackBed = pictures.trackBed;
    look.grass = pictures.grass;
    look.inkOnSky = pictures.inkOnSky;
    look.inkOnGround = pictures.inkOnGround;
    look.landmarks = pictures.landmarks;
    look.clouds = rioClouds();
    look.cloudTag = getCloudTag();
    // Both hill rows have equal ends in their height and y ranges, so the hills vary only by
    // flipping. The bushes get a band instead, such as 0.62 to 0.64 on layer 6.
    look.rows = {
        {.layer = 2,
         .count = 3,
         .picture = pictures.farHill,
         .height = {Of::WorldHeight, 0.06f, 0.06f},
         .x0 = 0.6f,
         .spacing = {0.8f, Unit::OwnWidth},
         .yLo = 0.672f,
         .yHi = 0.672f,
         .flip = Flip::FlipCoinAfterFirst},
        {.layer = 3,
         .count = 3,
         .picture = pictures.nearHill,
         .height = {Of::WorldHeight, 0.1f, 0.1f},
         .x0 = 0.44f,
         .spacing = {0.8f, Unit::OwnWidth},
         .yLo = 0.688f,
         .yHi = 0.688f,
         .flip = Flip::FlipCoinAfterFirst},
        {.layer = 6,
         .count = 4,
         .picture = pictures.bush,
         .height = {Of::WorldHeight, 0.04f, 0.04f},
         .x0 = 2.5f,
         .spacing = {1, Unit::WorldWidth, 0.5f, 0.8f},
         .yLo = 0.62f,
         .yHi = 0.64f,
         .flip = Flip::MirrorCoin,
         .tag = getBigBushTag(),
         .smallBush = true},
        nearGrassParticles(0.57f, 0.585f),
        {.layer = 7,
         .count = 4,
         .picture = pictures.bush,
         .height = {Of::WorldHeight, 0.05f, 0.05f},
         .x0 = 2,
         .spacing = {1, Unit::WorldWidth, 0.5f, 0.8f},
         .yLo = 0.58f,
         .yHi = 0.62f,
         .flip = Flip::MirrorCoin,
         .tag = getBigBushTag(),
         .smallBush = true},
        frontGrassParticles(),
    };
    look.stands = pictures.stands;
    look.tribuneTag = getTribunaTag();
    look.standsHiddenInTutorial = pictures.standsHiddenInTutorial;
    // Both hill rows return by the same rule, so it is written once without a layer, then copied
    // and given layer 2 or 3. Its spacing of 0.8 own widths equals that of the two rows above;
    // change them together.
    const Recycle hills = {.k = 0.52f, .move = Move::Shift, .spacing = {0.8f, Unit::OwnWidth}, .flip = Flip::FlipCoin};
    Recycle farHills = hills, nearHills = hills;
    farHills.layer = 2;
    nearHills.layer = 3;
    look.recycling = {
        cloudsRule(getCloudTag()),
        farHills,
        nearHills,
        nearObjectsRule(6, -1),
        standsRule(getTribunaTag()),
        nearGrassParticlesRule(),
        nearObjectsRule(7, getBigBushTag()),
        frontGrassParticlesRule(),
    };
    return look;
}
