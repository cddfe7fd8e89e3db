/*
 * Describes the gold-rush background as one table of pictures, colours, rows and recycling rules,
 * and hands it to Scenery, which builds the sprites and moves them. The table is made on the first
 * call of look() and shared from then on by the constructor and sceneryLook(), so its pictures can
 * be listed before a scenery exists.
 */
#include "game/themes/BonusLevelTheme.h"

#include "game/themes/SceneryPieces.h"

namespace {

using namespace scenery;

constexpr const char* kSmallGoldHill = "themes/bonus/smallest_gold_mountain.png";

// Layers 6 and 7 both take their hills from here: four per layer with one picture and one tag,
// while the caller sets height, start and vertical band.
Row smallGoldHills(int layer, Extent height, float x0, float yLo, float yHi) {
    return {.layer = layer,
            .count = 4,
            .picture = kSmallGoldHill,
            .height = height,
            .x0 = x0,
            .spacing = {1, Unit::WorldWidth, 0.5f, 0.8f},
            .yLo = yLo,
            .yHi = yHi,
            .flip = Flip::MirrorCoin,
            .tag = BonusLevelTheme::getSmallGoldHill()};
}

SceneryLook makeLook() {
    SceneryLook look;
    // Entry n belongs to layer n, counted from 1: while the camera moves 100, layer 2 moves 2 and
    // layer 8 moves 110.
    look.ratios = {0, 0.02f, 0.035f, 0.048f, 0.65f, 0.75f, 0.9f, 1.1f};
    look.sky = "themes/bonus/sky.png";
    look.ground = "themes/bonus/ground.png";
    look.topGround = {255, 169, 0};
    look.trackBed = {255, 133, 0};
    look.grass = {255, 207, 0};
    look.inkOnGround = lightInk({150, 60, 0});
    look.landmarks = {{.picture = "themes/bonus/sun.png",
                       .size = {Of::ScreenWidth, 0.8f, 0.8f},
                       .x = 0.5f,
                       .y = 0.845f,
                       .z = 1,
                       .turns = true}};
    look.clouds = goldClouds();
    look.cloudTag = BonusLevelTheme::getCloudTag();
    look.rows = {
        {.layer = 2,
         .count = 3,
         .picture = "themes/bonus/big_gold_mountain.png",
         .anchor = {0.5f, 0},
         .height = {Of::WorldHeight, 0.08f, 0.18f},
         .x0 = 0.2f,
         .spacing = {1, Unit::OwnWidth, 0.55f, 1.2f},
         .rest = Rest::SkyBottom,
         .flip = Flip::FlipCoinAfterFirst},
        smallGoldHills(6, {Of::WorldHeight, 0.035f, 0.04f}, 2.5f, 0.638f, 0.65f),
        nearGrassParticles(0.578f, 0.59f),
        smallGoldHills(7, {Of::WorldHeight, 0.05f, 0.07f}, 2, 0.61f, 0.635f),
        frontGrassParticles(),
    };
    // Rules are looked up by layer and tag, so the tag named for layer 7 has to be the one
    // smallGoldHills() gives its row.
    look.recycling = {
        cloudsRule(BonusLevelTheme::getCloudTag()),
        {.layer = 2,
         .k = 0.52f,
         .move = Move::ToWorldPoint,
         .spacing = {1, Unit::OwnWidth, 0.55f, 0.8f},
         .indexShift = 1,
         .flip = Flip::FlipCoin,
         .newHeight = {Of::WorldHeight, 0.08f, 0.18f}},
        nearObjectsRule(6, -1),
        nearGrassParticlesRule(),
        nearObjectsRule(7, BonusLevelTheme::getSmallGoldHill()),
        frontGrassParticlesRule(),
    };
    return look;
}

const SceneryLook& look() {
    // Scenery keeps a reference to this object, not a copy, so it must outlive the sceneries built
    // on it.
    static const SceneryLook look = makeLook();
    return look;
}

}  // namespace

BonusLevelTheme::BonusLevelTheme() : Scenery(look()) {}

const scenery::SceneryLook& BonusLevelTheme::sceneryLook() { return look(); }

BonusLevelTheme* BonusLevelTheme::createWithSize(const engine::Size& size, float trackY, float trackHeight) {
    return createScenery<BonusLevelTheme>(size, trackY, trackHeight);
}
