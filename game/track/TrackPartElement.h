#pragma once
// One thing on a track part: a mark, its strip, a hurdle, a flag, a line, a coin or
// an invisible area the athlete can be found in. The gameplay reads its kind and
// level to judge a tap and clears its active flag once it has been used.
#include "engine/render/Sprite.h"
#include "game/track/TrackGeometry.h"
#include "game/track/TrackTypes.h"

class TrackPartElement : public GeometryWatched<engine::Sprite> {
public:
    static TrackPartElement* create();

    trackpart_element getKind() const { return kind_; }
    void setKind(trackpart_element kind) {
        kind_ = kind;
        TrackGeometry::changed();  // the track's lookups keep the kinds with the boxes
    }
    track_part_level getLevel() const { return level_; }
    void setLevel(track_part_level level) { level_ = level; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    TrackPartElement() = default;

private:
    trackpart_element kind_ = ELEMENT_NONE;
    track_part_level level_ = PART_LEVEL_NONE;
    bool active_ = true;
};
