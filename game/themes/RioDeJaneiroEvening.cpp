/*
 * Supplies the sunset pictures and colours to the layout in RioScenery. The look is made once, on
 * first use, and both the constructor and sceneryLook() refer to that object. Beside the statue it
 * adds a sun as a second landmark.
 */
#include "game/themes/RioDeJaneiroEvening.h"

#include "game/themes/SceneryPieces.h"

namespace {

// The returned reference stays valid after the call because the object is static, which Scenery
// relies on, since it stores only the reference.
const scenery::SceneryLook& look() {
    using scenery::Of;
    // The sun has z 4 and the statue z 5, so they are kept apart by z and not just by their place
    // in the list. The sun is also lower, at y 0.62 against 0.78.
    static const scenery::SceneryLook look = RioScenery::makeLook({
        .sky = "themes/rio_de_janeiro/evening/evening_sky.png",
        .ground = "themes/rio_de_janeiro/evening/evening_grass.png",
        .topGround = {199, 76, 74},
        .trackBed = {169, 72, 67},
        .grass = {252, 137, 87},
        .inkOnSky = scenery::lightInk({62, 20, 72}),
        .inkOnGround = scenery::lightInk({92, 30, 40}),
        .landmarks = {{"themes/rio_de_janeiro/evening/evening_sun.png",
                       {Of::ScreenHeight, 0.1f, 0.1f},
                       {0.5f, 0},
                       0.5f,
                       0.62f,
                       4},
                      {"themes/rio_de_janeiro/evening/evening_jesus.png",
                       {Of::ScreenHeight, 0.335f, 0.335f},
                       {0.5f, 0.5f},
                       0.8f,
                       0.78f,
                       5}},
        .farHill = "themes/rio_de_janeiro/evening/evening_hill2.png",
        .nearHill = "themes/rio_de_janeiro/evening/evening_hill1.png",
        .bush = "themes/rio_de_janeiro/evening/evening_bush.png",
        .stands = {"themes/rio_de_janeiro/evening/10_rio_evening_a.png",
                   "themes/rio_de_janeiro/evening/10_rio_evening_b.png"},
    });
    return look;
}

}  // namespace

RioDeJaneiroEvening::RioDeJaneiroEvening() : RioScenery(look()) {}

const scenery::SceneryLook& RioDeJaneiroEvening::sceneryLook() { return look(); }

RioDeJaneiroEvening* RioDeJaneiroEvening::createWithSize(const engine::Size& size, float trackY, float trackHeight) {
    return createScenery<RioDeJaneiroEvening>(size, trackY, trackHeight);
}
