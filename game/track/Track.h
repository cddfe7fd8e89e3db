#pragma once
// The laid track of one attempt, or of one stretch appended to it: its parts side by
// side, left to right, each centred on its own position. Every frame the gameplay
// asks which part and which element the athlete is on and lets the track hide and
// delete what has scrolled away; the track answers from geometry alone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "game/core/GameTypes.h"
#include "game/track/TrackGeometry.h"
#include "game/track/TrackPart.h"

class Track : public engine::Sprite {
public:
    // An empty, invisible track.
    static Track* create();
    bool init() override;

    TRACK_BY_SPORT_DISCIPLINE getDiscipline() const { return discipline_; }
    void setDiscipline(TRACK_BY_SPORT_DISCIPLINE discipline) { discipline_ = discipline; }
    // The stretch number a track was laid for (extra javelin field), else -1 or 0.
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }

    // Appends a part right of the last one (the first is centred at x = 0) and widens
    // the track to the new part's right edge.
    void add_track_part(TrackPart* part);
    const std::vector<engine::RefPtr<TrackPart>>& getParts() const { return parts_; }
    // The i-th remaining part; null when there is none.
    TrackPart* get_trackpart(int i) const;
    // The first part with that id, or null.
    TrackPart* get_track_part_by_id(trackpart_ids id) const;

    // The athlete is any node; its position is taken in world space. The part whose
    // box (without the slant its tilt adds) holds the athlete, or null.
    TrackPart* interact_trackpart_with_player(const engine::Node* player) const;
    // The element the athlete meets: among the kinds the gameplay reacts to whose box
    // holds the athlete, the highest kind, so a strip wins over its mark and a hurdle
    // over both; elements already passed are skipped. Null when there is none.
    TrackPartElement* interact_trackpart_element_with_player(const engine::Node* player) const;
    // Whether `node` has reached the last part; true for a track without parts.
    bool is_close_to_end(const engine::Node* node) const;
    // Shows parts within 0.6 of their width of the screen, hides the others and deletes
    // those that have gone out on the left; tagged elements are treated the same way.
    void regulate_visibility();
    // The tap effect: a black bar across the track at the point, with an arrow below
    // pointing up and one above pointing down. Returns the bar.
    engine::Sprite* add_action_begin_line(engine::Vec2 worldPoint);

    // A child leaving may be a part: the lookups then take their arrays anew.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    Track() = default;

private:
    // A part's or an element's place and box as the lookups read them, taken from the
    // nodes whenever the track geometry changed (TrackGeometry). `centre` is in the
    // track's space; a `loose` node (not held by the track through parts and elements)
    // is measured from its node at every call instead.
    struct Hit {
        engine::Vec2 centre;
        TrackGeometry::Box box;
        bool loose = false;
    };
    struct PartHit : Hit {
        TrackPart* part = nullptr;
        std::size_t firstElement = 0, elementCount = 0;
    };
    struct ElementHit : Hit {
        TrackPartElement* element = nullptr;
        trackpart_element kind = ELEMENT_NONE;
    };

    void refreshHits() const;
    void regulateTaggedElements(const PartHit& hit, const engine::AffineTransform& toWorld, float visibleWidth);

    std::vector<engine::RefPtr<TrackPart>> parts_;  // children of the track
    TRACK_BY_SPORT_DISCIPLINE discipline_ = DISCIPLINE_OVERALL;
    int index_ = -1;

    mutable std::vector<PartHit> partHits_;        // in the order of parts_
    mutable std::vector<ElementHit> elementHits_;  // each part's elements in list order
    mutable std::uint64_t hitsGeneration_ = 0;
};
