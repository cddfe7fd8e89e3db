#pragma once
// One rectangular stretch of track. The part itself is never drawn (opacity 0):
// its children are the lane stripes and the elements. `add_element` is where every
// element kind gets its picture, size, tilt, colours and decoration.
#include <cstddef>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "game/track/TrackGeometry.h"
#include "game/track/TrackPartElement.h"
#include "game/track/TrackTypes.h"

class TrackPart : public GeometryWatched<engine::Sprite> {
public:
    static TrackPart* createWithSize(const engine::Size& size);
    using engine::Sprite::init;
    bool init(const engine::Size& size);

    // Width of the painted lines: 0.02 of the part's height.
    float getLine_H() const { return 0.02f * getContentSize().height; }

    // Position in the track, -1 until the track adds the part.
    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }
    virtual trackpart_ids getTrackpart_id() const { return trackpartId_; }
    virtual void setTrackpart_id(trackpart_ids id) { trackpartId_ = id; }

    // Set on the last generic part of a running or hurdles track; the gameplay clears
    // it once it has shown the timer there.
    bool getIsLastElementPart() const { return isLastElementPart_; }
    void setIsLastElementPart(bool last) { isLastElementPart_ = last; }

    // Every element in the order it was added (strips and hurdles before their mark).
    const std::vector<engine::RefPtr<TrackPartElement>>& getElements() const { return elements_; }
    // The first element of that kind, or null.
    TrackPartElement* get_track_part_element_by(trackpart_element kind) const;
    // Drops the element from the list and from its parent.
    void removeElementAt(std::size_t i);

    // Four white lane stripes across `node` (the part itself when null).
    void add_stripes_default(engine::Node* node);

    // Places a new element of `kind` at `pos`, a fraction of the part's size, or at the
    // absolute `point` when pos is exactly (0, 0). A zero `size` keeps the kind's own
    // size; `tilt` skews it like the track.
    TrackPartElement* add_element(trackpart_element kind, engine::Vec2 pos, engine::Size size, track_part_level level,
                                  bool tilt, engine::Vec2 point = engine::Vec2::ZERO);

    TrackPart() = default;

protected:
    void appendElement(TrackPartElement* element) {
        elements_.emplace_back(element);
        TrackGeometry::changed();
    }

private:
    // Picture, size, colour and opacity of a kind, before the element is placed.
    void setUpKind(TrackPartElement* element, engine::Size& size, engine::Color3B& colour, uint8_t& opacity);
    // Decoration and the elements a kind brings along, appended before the element.
    void addExtras(TrackPartElement* element, const engine::Size& size);
    void decorateMark(TrackPartElement* mark, trackpart_element stripKind, bool withHurdle, bool narrow);
    void addJavelinGround(TrackPartElement* field, const engine::Size& size);
    void addThrowLine(TrackPartElement* mark, const engine::Size& size);
    void addStandingJavelin(TrackPartElement* pickup);
    void addSandPit(TrackPartElement* pit);
    void addCoin(TrackPartElement* coin);
    void addFinishFlag(TrackPartElement* area);

    std::vector<engine::RefPtr<TrackPartElement>> elements_;
    bool isLastElementPart_ = false;
    int index_ = -1;
    trackpart_ids trackpartId_ = PART_SPACER;
};
