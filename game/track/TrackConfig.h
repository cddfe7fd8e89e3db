#pragma once
// The track's colours, the points an element is worth, and the one random draw of
// a laid track: how many coins lie on the start part.
#include "engine/core/Color.h"
#include "game/track/TrackTypes.h"

class TrackConfig {
public:
    // Centre strips of the marks.
    static engine::Color3B getDashmarkCenterColor() { return {255, 232, 52}; }
    // A strip the player hit perfectly.
    static engine::Color3B getDashmarkCenterColorOnPerfect() { return {255, 255, 255}; }
    static engine::Color3B get_javelin_ground_color() { return {29, 138, 86}; }
    // The dark red behind every mark.
    static engine::Color3B get_transparent_run_dash_sides_bg() { return {160, 45, 45}; }

    // Points of a tapped element: marks 1, their strips 2, anything else 0.
    static int get_score_by_element(trackpart_element kind, track_part_level level);

    // A coin count 0-3 for the start part, drawn afresh from the shared random engine
    // at every call; higher scores lay more coins.
    static int can_add_coin(int score);
};
