#pragma once
// Every length of an attempt is a fraction of one portrait box fitted to the layer,
// so the game plays the same on every screen. The athlete is 0.12 of the box high
// and counts as 1.8 m.
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "game/tuning/Tuning.h"

struct WorldGeometry {
    float width = 0;   // W
    float height = 0;  // H

    // W = layer width and H = 1.77 W; on a screen wider than that, H = layer height
    // and W = 0.5625 H.
    static WorldGeometry fittedTo(const engine::Size& layerSize);

    engine::Size size() const { return {width, height}; }
    // Start speed in world points per second (tuned: half the box's width).
    float speedStart() const { return width * game_tuning::tuning().startSpeed; }
    float speedMax() const { return speedStart() * 2.5f; }
    // The running line the athlete's feet stay on.
    float trackPosY() const { return height * 0.45f; }
    float trackHeight() const { return height * 0.1325f; }
    float playerSide() const { return height * 0.12f; }
    engine::Vec2 playerPosDefault() const { return {width * 0.2f, trackPosY()}; }
    float pixelsToMeters(float points) const { return points * 1.8f / playerSide(); }
    float metersToPixels(float metres) const { return playerSide() * metres / 1.8f; }
};
