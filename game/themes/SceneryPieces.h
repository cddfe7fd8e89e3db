#pragma once
// Pieces that several sceneries share: the three cloud sets, the grass particles and
// the recycling rules of clouds, stands, grass and near objects.
#include <vector>

#include "game/themes/SceneryLook.h"

namespace scenery {

// White text with a border of the sky's own deepest colour, for the dark skies.
constexpr TextInk lightInk(engine::Color3B border) { return {engine::Color3B::WHITE, true, border}; }

constexpr const char* kGrassParticles = "themes/grass_particles.png";

std::vector<Cloud> rioClouds();
std::vector<Cloud> nightClouds();
// The night set a little higher, for the gold rush sky.
std::vector<Cloud> goldClouds();

// Grass particles on layer 7, standing at SH × rand(yLo, yHi).
Row nearGrassParticles(float yLo, float yHi);
// The foreground grass of layer 8.
Row frontGrassParticles();

Recycle cloudsRule(int cloudTag);
Recycle standsRule(int tribuneTag);
Recycle nearGrassParticlesRule();
Recycle frontGrassParticlesRule();
// Bushes, palms and small gold hills of layers 6 and 7 (tag -1: the whole list).
Recycle nearObjectsRule(int layer, int tag);

}  // namespace scenery
