/*
 * Supplies the morning pictures and colours to the layout in RioScenery, with the statue as the
 * only landmark. One look, made on first use, serves the constructor and sceneryLook().
 */
#include "game/themes/RioDeJaneiroMorning.h"

#include "game/themes/SceneryPieces.h"

namespace {

const scenery::SceneryLook& look() {
    using scenery::Of;
    // Designated fields must keep the order in which Pictures declares them. A picture path left
    // out would still compile and be null, while the ink for the sky, not given here, takes its
    // default.
    static const scenery::SceneryLook look = RioScenery::makeLook({
        .sky = "themes/rio_de_janeiro/morning/morning_sky.png",
        .ground = "themes/rio_de_janeiro/morning/morning_grass.png",
        .topGround = {244, 172, 210},
        .trackBed = {207, 134, 177},
        .grass = {223, 150, 197},
        .inkOnGround = scenery::lightInk({120, 44, 92}),
        .landmarks = {{"themes/rio_de_janeiro/morning/morning_jesus.png",
                       {Of::ScreenHeight, 0.335f, 0.335f},
                       {0.5f, 0.5f},
                       0.8f,
                       0.78f,
                       5}},
        .farHill = "themes/rio_de_janeiro/morning/morning_hill2.png",
        .nearHill = "themes/rio_de_janeiro/morning/morning_hill1.png",
        .bush = "themes/rio_de_janeiro/morning/morning_bush.png",
        .stands = {"themes/rio_de_janeiro/morning/11_rio_morning_a.png",
                   "themes/rio_de_janeiro/morning/11_rio_morning_b.png"},
    });
    return look;
}

}  // namespace

RioDeJaneiroMorning::RioDeJaneiroMorning() : RioScenery(look()) {}

const scenery::SceneryLook& RioDeJaneiroMorning::sceneryLook() { return look(); }

// The constructor runs before the size and track geometry are stored, so it can only pass on the
// look; init() is the first step that can use them.
RioDeJaneiroMorning* RioDeJaneiroMorning::createWithSize(const engine::Size& size, float trackY, float trackHeight) {
    return createScenery<RioDeJaneiroMorning>(size, trackY, trackHeight);
}
