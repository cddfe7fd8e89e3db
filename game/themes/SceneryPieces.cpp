/*
 * Builds plain data for a scenery's look: cloud sets, grass rows and recycling rules, returned by
 * value with no state kept between calls. A grass row and its recycling rule belong together
 * through layer, tag and spacing, so a change to one needs the same change in the other, or the
 * gaps shift once sprites are recycled. Fields left out of a braced value keep their defaults from
 * SceneryLook.h.
 */
#include "game/themes/SceneryPieces.h"

namespace scenery {

std::vector<Cloud> rioClouds() {
    return {
        {"themes/cloud2.png", 0.03f, 0.25f, 0.95f},  {"themes/cloud3.png", 0.025f, 0.15f, 0.84f},
        {"themes/cloud3.png", 0.018f, 0.73f, 0.87f}, {"themes/cloud2.png", 0.028f, 0.75f, 0.935f},
        {"themes/cloud2.png", 0.028f, 0.88f, 0.83f},
    };
}

std::vector<Cloud> nightClouds() {
    return {
        {"themes/cloud3.png", 0.018f, 0.15f, 0.75f}, {"themes/cloud2.png", 0.018f, 0.265f, 0.8f},
        {"themes/cloud3.png", 0.018f, 0.39f, 0.8f},  {"themes/cloud3.png", 0.018f, 0.44f, 0.78f},
        {"themes/cloud1.png", 0.02f, 0.88f, 0.75f},
    };
}

std::vector<Cloud> goldClouds() {
    std::vector<Cloud> clouds = nightClouds();
    const float heights[] = {0.8f, 0.85f, 0.85f, 0.83f, 0.8f};
    // Pairs by index with the five night clouds, so heights needs an entry for each cloud
    // nightClouds returns.
    for (std::size_t i = 0; i < clouds.size(); ++i) clouds[i].y = heights[i];
    return clouds;
}

Row nearGrassParticles(float yLo, float yHi) {
    return {.layer = 7,
            .count = 6,
            .picture = kGrassParticles,
            .height = {Of::WorldHeight, 0.02f, 0.02f},
            .spacing = {1.6f, Unit::OwnWidth},
            .yLo = yLo,
            .yHi = yHi,
            .flip = Flip::FlipCoin,
            .tag = 12,
            .tinted = true};
}

Row frontGrassParticles() {
    return {.layer = 8,
            .count = 6,
            .picture = kGrassParticles,
            .height = {Of::WorldHeight, 0.023f, 0.023f},
            .spacing = {1.6f, Unit::OwnWidth},
            .yLo = 0.295f,
            .yHi = 0.33f,
            .flip = Flip::FlipCoin,
            .tinted = true};
}

Recycle cloudsRule(int cloudTag) {
    return {.layer = 1, .tag = cloudTag, .k = 1.2f, .move = Move::PastRightEdge, .spacing = {1.2f, Unit::OwnWidth}};
}

// With k at 1.4, a stand 100 wide goes once its world x is below -140.
Recycle standsRule(int tribuneTag) { return {.layer = 7, .tag = tribuneTag, .k = 1.4f, .move = Move::Remove}; }

Recycle nearGrassParticlesRule() {
    // The shift is 1.6 × 6 = 9.6 own widths, the length of the whole row, so a tuft lands one
    // spacing behind the last. The count is written out because layer 7 holds other sprites too.
    return {.layer = 7, .tag = 12, .k = 0.55f, .move = Move::Shift, .spacing = {1.6f, Unit::OwnWidth}, .count = 6};
}

Recycle frontGrassParticlesRule() {
    // Tag and count keep their defaults, so the rule fits any sprite of the list and shifts by the
    // list's size.
    return {.layer = 8, .k = 0.55f, .move = Move::Shift, .spacing = {1.6f, Unit::OwnWidth}};
}

Recycle nearObjectsRule(int layer, int tag) {
    return {.layer = layer,
            .tag = tag,
            .k = 1.4f,
            .move = Move::Shift,
            .spacing = {1, Unit::WorldWidth, 0.5f, 0.8f},
            .count = 4,
            .flip = Flip::MirrorCoin};
}

}  // namespace scenery
