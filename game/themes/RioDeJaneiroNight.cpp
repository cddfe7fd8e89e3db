/*
 * Supplies the night pictures and colours to the layout in RioScenery, including a separate ink
 * for texts on the sky. The look is made on first use and then shared by the constructor and
 * sceneryLook(). Stars and moon are landmarks here, next to the statue.
 */
#include "game/themes/RioDeJaneiroNight.h"

#include "game/themes/SceneryPieces.h"

namespace {

const scenery::SceneryLook& look() {
    using scenery::Of;
    // All three landmarks have z 5, so z alone does not order them. Their sizes have different
    // bases: the stars take 0.85 of the screen width, the moon 0.06 and the statue 0.335 of the
    // screen height.
    static const scenery::SceneryLook look = RioScenery::makeLook({
        .sky = "themes/rio_de_janeiro/night/night_sky.png",
        .ground = "themes/rio_de_janeiro/night/night_grass.png",
        .topGround = {18, 121, 185},
        .trackBed = {20, 133, 192},
        .grass = {15, 104, 152},
        .inkOnSky = scenery::lightInk({10, 22, 64}),
        .inkOnGround = scenery::lightInk({10, 40, 92}),
        .landmarks = {{"themes/rio_de_janeiro/night/rio_night_fixed_stars.png",
                       {Of::ScreenWidth, 0.85f, 0.85f},
                       {0.5f, 0.5f},
                       0.5f,
                       0.8f,
                       5},
                      {"themes/rio_de_janeiro/night/rio_night_fixed_moon.png",
                       {Of::ScreenHeight, 0.06f, 0.06f},
                       {0.5f, 0.5f},
                       0.55f,
                       0.83f,
                       5},
                      {"themes/rio_de_janeiro/night/night_jesus.png",
                       {Of::ScreenHeight, 0.335f, 0.335f},
                       {0.5f, 0.5f},
                       0.8f,
                       0.78f,
                       5}},
        .farHill = "themes/rio_de_janeiro/night/night_hill2.png",
        .nearHill = "themes/rio_de_janeiro/night/night_hill1.png",
        .bush = "themes/rio_de_janeiro/night/night_bush.png",
        .stands = {"themes/rio_de_janeiro/night/12_rio_night_a.png", "themes/rio_de_janeiro/night/12_rio_night_b.png"},
    });
    return look;
}

}  // namespace

// The base class receives a reference to the shared look, so creating this scenery again builds no
// second table.
RioDeJaneiroNight::RioDeJaneiroNight() : RioScenery(look()) {}

const scenery::SceneryLook& RioDeJaneiroNight::sceneryLook() { return look(); }

RioDeJaneiroNight* RioDeJaneiroNight::createWithSize(const engine::Size& size, float trackY, float trackHeight) {
    return createScenery<RioDeJaneiroNight>(size, trackY, trackHeight);
}
