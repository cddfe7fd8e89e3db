/*
 * Describes the moonlit mountains as a table of rows and recycling rules for Scenery to build and
 * move. Unlike the shared grass, clouds and stands, the range, the rocks and the tall grass are
 * written out here twice, once as a row for the first placement and once as a rule for their
 * return. look() builds the table once, and the constructor and sceneryLook() use that one object.
 */
#include "game/themes/NightMountains.h"

#include "game/themes/SceneryPieces.h"

namespace {

using namespace scenery;

SceneryLook makeLook() {
    SceneryLook look;
    look.ratios = {0, 0.02f, 0.035f, 0.048f, 0.65f, 0.75f, 0.9f, 1.1f};
    look.sky = "themes/night_mountains/sky.png";
    look.ground = "themes/night_mountains/ground.png";
    look.topGround = {122, 172, 156};
    look.trackBed = {133, 196, 180};
    look.grass = {157, 202, 187};
    look.inkOnSky = lightInk({12, 28, 52});
    look.inkOnGround = lightInk({24, 70, 58});
    // The unnamed values follow the order of declaration: picture, size, a pair, then x 0.5, y
    // 0.845 and z 1.
    look.landmarks = {
        {"themes/night_mountains/moon_and_stars.png", {Of::ScreenWidth, 0.9f, 0.9f}, {0.5f, 0.5f}, 0.5f, 0.845f, 1}};
    look.clouds = nightClouds();
    look.cloudTag = NightMountains::getCloudTag();
    // First placement only. The rocks on layer 5 start with a spacing range of 1.5 to 2, while
    // their rule further down uses 0.55 to 1.2, so changing one range leaves the other as it was.
    // Their yLo and yHi are both 0.62, which keeps them on one line.
    look.rows = {
        {.layer = 2,
         .count = 3,
         .picture = "themes/night_mountains/background_mountains.png",
         .anchor = {0.5f, 0},
         .height = {Of::WorldHeight, 0.02f, 0.1f},
         .x0 = 0.2f,
         .spacing = {1.2f, Unit::OwnWidth},
         .rest = Rest::SkyBottom,
         .flip = Flip::FlipCoinAfterFirst},
        {.layer = 5,
         .count = 2,
         .picture = "themes/night_mountains/rocks.png",
         .anchor = {0.5f, 0},
         .height = {Of::WorldHeight, 0.08f, 0.12f},
         .x0 = 0.1f,
         .spacing = {1, Unit::OwnWidth, 1.5f, 2},
         .yLo = 0.62f,
         .yHi = 0.62f,
         .flip = Flip::FlipCoin,
         .tag = NightMountains::getRockTag()},
        nearGrassParticles(0.578f, 0.59f),
        {.layer = 7,
         .count = 9,
         .picture = "themes/night_mountains/grass_bg10.png",
         .height = {Of::WorldHeight, 0.012f, 0.02f},
         .x0 = 0.1f,
         .spacing = {1, Unit::OwnWidth, 2.8f, 4.5f},
         .yLo = 0.56f,
         .yHi = 0.58f,
         .flip = Flip::FlipCoin,
         .tag = NightMountains::getGrassTag(),
         .tinted = true},
        frontGrassParticles(),
    };
    look.stands = {"themes/night_mountains/9_night_mountains_a.png", "themes/night_mountains/9_night_mountains_b.png"};
    look.tribuneTag = NightMountains::getTribunaTag();
    // The rules for layers 2 and 5 repeat the height ranges of their rows, so recycled mountains
    // and rocks stay within the original sizes. The tall grass rule names its tag and gives no new
    // height or flip.
    look.recycling = {
        cloudsRule(NightMountains::getCloudTag()),
        {.layer = 2,
         .k = 0.52f,
         .move = Move::ToWorldPoint,
         .spacing = {1.2f, Unit::OwnWidth},
         .indexShift = 1,
         .flip = Flip::FlipCoin,
         .newHeight = {Of::WorldHeight, 0.02f, 0.1f}},
        {.layer = 5,
         .k = 0.55f,
         .move = Move::ToWorldPoint,
         .spacing = {1, Unit::OwnWidth, 0.55f, 1.2f},
         .indexShift = 1,
         .flip = Flip::FlipCoin,
         .newHeight = {Of::WorldHeight, 0.08f, 0.12f}},
        standsRule(NightMountains::getTribunaTag()),
        nearGrassParticlesRule(),
        {.layer = 7,
         .tag = NightMountains::getGrassTag(),
         .k = 0.55f,
         .move = Move::ToWorldPoint,
         .spacing = {1, Unit::OwnWidth, 0.55f, 1.2f}},
        frontGrassParticlesRule(),
    };
    return look;
}

const SceneryLook& look() {
    static const SceneryLook look = makeLook();
    return look;
}

}  // namespace

NightMountains::NightMountains() : Scenery(look()) {}

const scenery::SceneryLook& NightMountains::sceneryLook() { return look(); }

// The sprite comes back autoreleased, or null when allocation or init() fails, so a caller that
// keeps it must retain it.
NightMountains* NightMountains::createWithSize(const engine::Size& size, float trackY, float trackHeight) {
    return createScenery<NightMountains>(size, trackY, trackHeight);
}
