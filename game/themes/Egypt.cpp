/*
 * Describes the desert as a table that Scenery builds and recycles from. Two helpers produce the
 * pyramid and palm rows, makeLook() combines them with the shared grass and stands rules, and
 * look() keeps the single result that the constructor and sceneryLook() both return to. Neither
 * clouds nor a cloud rule are set.
 */
#include "game/themes/Egypt.h"

#include "game/themes/SceneryPieces.h"

namespace {

using namespace scenery;

constexpr const char* kPyramid = "themes/egypt/pyramid.png";

// The height is passed as both ends of the range, which leaves no spread: a layer's two pyramids
// are equally tall.
Row pyramids(int layer, float height, float x0, float spacing) {
    return {.layer = layer,
            .count = 2,
            .picture = kPyramid,
            .height = {Of::WorldHeight, height, height},
            .x0 = x0,
            .spacing = {spacing, Unit::WorldWidth},
            .rest = Rest::OnTopGround};
}

Row palms(int layer, Extent height, float x0, float yLo, float yHi) {
    return {.layer = layer,
            .count = 4,
            .picture = "themes/egypt/palm1.png",
            .pictureOnCoinZero = "themes/egypt/palm2.png",
            .height = height,
            .x0 = x0,
            .spacing = {1, Unit::WorldWidth, 0.5f, 0.8f},
            .yLo = yLo,
            .yHi = yHi,
            .flip = Flip::MirrorCoin,
            .tag = Egypt::getPalmTag()};
}

// Each call passes the spacing its layer also has in pyramids(), for example 1.4 on layer 4, so a
// change belongs in both places.
Recycle pyramidsRule(int layer, float spacing) {
    return {.layer = layer, .k = 0.52f, .move = Move::Shift, .spacing = {spacing, Unit::WorldWidth}};
}

SceneryLook makeLook() {
    SceneryLook look;
    // Depth comes from ratio and size together: pyramids on layers 2, 3 and 4 move at 0.02, 0.035
    // and 0.048 and are 0.04, 0.08 and 0.11 of the world height.
    look.ratios = {0, 0.02f, 0.035f, 0.048f, 1.0f, 0.75f, 0.9f, 1.1f};
    look.sky = "themes/egypt/sky.png";
    look.ground = "themes/egypt/sand.png";
    look.topGround = {255, 190, 47};
    look.trackBed = {185, 190, 125};
    look.grass = {243, 144, 69};
    look.inkOnGround = lightInk({128, 70, 12});
    look.landmarks = {{"themes/egypt/sun.png", {Of::ScreenHeight, 0.07f, 0.07f}, {0.5f, 0.5f}, 0.33f, 0.88f, 1}};
    look.rows = {
        pyramids(2, 0.04f, 0.9f, 0.8f),
        pyramids(3, 0.08f, 0.65f, 1.0f),
        pyramids(4, 0.11f, 0.35f, 1.4f),
        palms(6, {Of::WorldHeight, 0.05f, 0.08f}, 0.4f, 0.64f, 0.66f),
        nearGrassParticles(0.57f, 0.585f),
        palms(7, {Of::WorldHeight, 0.1f, 0.14f}, 2.2f, 0.62f, 0.65f),
        frontGrassParticles(),
    };
    look.stands = {"themes/egypt/egypt_lake_tribuna1.png", "themes/egypt/egypt_lake_tribuna2.png"};
    // The stands rule below names this same tag; the two must stay equal for the rule to find the
    // stands.
    look.tribuneTag = Egypt::getTribunaTag();
    look.recycling = {
        pyramidsRule(2, 0.8f),
        pyramidsRule(3, 1.0f),
        pyramidsRule(4, 1.4f),
        nearObjectsRule(6, -1),
        standsRule(Egypt::getTribunaTag()),
        nearGrassParticlesRule(),
        nearObjectsRule(7, Egypt::getPalmTag()),
        frontGrassParticlesRule(),
    };
    return look;
}

const SceneryLook& look() {
    static const SceneryLook look = makeLook();
    return look;
}

}  // namespace

Egypt::Egypt() : Scenery(look()) {}

const scenery::SceneryLook& Egypt::sceneryLook() { return look(); }

Egypt* Egypt::createWithSize(const engine::Size& size, float trackY, float trackHeight) {
    return createScenery<Egypt>(size, trackY, trackHeight);
}
