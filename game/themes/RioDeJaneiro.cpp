/*
 * Supplies the daytime pictures and colours to the layout in RioScenery and keeps the finished
 * look for the constructor and sceneryLook(). It is the one Rio variant that hides its stands in
 * the tutorial.
 */
#include "game/themes/RioDeJaneiro.h"

#include "game/themes/SceneryPieces.h"

namespace {

const scenery::SceneryLook& look() {
    using scenery::Of;
    // The Pictures value is a temporary that is gone after this statement; the look survives
    // because makeLook() returns it by value and the paths are string literals.
    static const scenery::SceneryLook look = RioScenery::makeLook({
        .sky = "themes/rio_de_janeiro/sky.png",
        .ground = "themes/rio_de_janeiro/grass.png",
        .topGround = {23, 164, 77},
        .trackBed = {39, 204, 70},
        .grass = {66, 184, 65},
        .inkOnGround = scenery::lightInk({12, 92, 40}),
        .landmarks =
            {{"themes/rio_de_janeiro/jesus.png", {Of::ScreenHeight, 0.335f, 0.335f}, {0.5f, 0.5f}, 0.8f, 0.78f, 5}},
        .farHill = "themes/rio_de_janeiro/hill2.png",
        .nearHill = "themes/rio_de_janeiro/hill1.png",
        .bush = "themes/rio_de_janeiro/bush.png",
        .stands = {"themes/rio_de_janeiro/rio_tribuna1.png", "themes/rio_de_janeiro/rio_tribuna2.png"},
        // The tutorial runs on an empty stadium.
        .standsHiddenInTutorial = true,
    });
    return look;
}

}  // namespace

RioDeJaneiro::RioDeJaneiro() : RioScenery(look()) {}

const scenery::SceneryLook& RioDeJaneiro::sceneryLook() { return look(); }

RioDeJaneiro* RioDeJaneiro::createWithSize(const engine::Size& size, float trackY, float trackHeight) {
    return createScenery<RioDeJaneiro>(size, trackY, trackHeight);
}
