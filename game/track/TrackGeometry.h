#pragma once
// Laid tracks keep the boxes of their parts and elements in plain arrays, so that the
// per-frame lookups read no node. Whatever can move or resize a part or an element
// within its track, or change the lists, bumps one process-wide generation; a track
// whose arrays were taken at another generation takes them again before answering.
//
// Parts and elements are GeometryWatched nodes: every geometry setter of the engine
// node is virtual, and each one reports here. Positions of the track itself and of
// the nodes above it are not kept (the world moves every frame); they are read afresh.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Node.h"

class TrackGeometry {
public:
    static std::uint64_t generation() { return generation_; }
    static void changed() { ++generation_; }

    // A node's box size in its parent's space and the tangent of its tilt.
    struct Box {
        float width = 0;
        float height = 0;
        float tanSkewX = 0;
    };
    static Box boxOf(const engine::Node& node) {
        const engine::Size size = node.getBoundingBox().size;
        return {size.width, size.height, tanSlantOf(node)};
    }
    // The tangent of the slant the node's tilt draws in its parent's space: the skew's,
    // stretched by a scale wider than high (a widened mark leans less to lean as the track).
    static float tanSlantOf(const engine::Node& node) {
        const float tanSkew = static_cast<float>(std::tan(node.getSkewX() * std::numbers::pi / 180.0));
        const float scaleY = node.getScaleY();
        return scaleY != 0 ? tanSkew * (node.getScaleX() / scaleY) : tanSkew;
    }

private:
    static inline std::uint64_t generation_ = 1;
};

// A node that reports every change of its geometry or of its children to TrackGeometry.
template <class Base>
class GeometryWatched : public Base {
public:
    using Base::setPosition;
    using Base::setScale;

    void setPosition(const engine::Vec2& position) override {
        Base::setPosition(position);
        TrackGeometry::changed();
    }
    void setAnchorPoint(const engine::Vec2& anchor) override {
        Base::setAnchorPoint(anchor);
        TrackGeometry::changed();
    }
    void setContentSize(const engine::Size& size) override {
        Base::setContentSize(size);
        TrackGeometry::changed();
    }
    void setScale(float scaleX, float scaleY) override {
        Base::setScale(scaleX, scaleY);
        TrackGeometry::changed();
    }
    void setRotation(float degrees) override {
        Base::setRotation(degrees);
        TrackGeometry::changed();
    }
    void setSkewX(float degrees) override {
        Base::setSkewX(degrees);
        TrackGeometry::changed();
    }
    void setSkewY(float degrees) override {
        Base::setSkewY(degrees);
        TrackGeometry::changed();
    }
    // A child leaving may be an element leaving its place (it must leave to move elsewhere).
    void removeChild(engine::Node* child, bool cleanup = true) override {
        Base::removeChild(child, cleanup);
        TrackGeometry::changed();
    }
    void removeAllChildrenWithCleanup(bool cleanup) override {
        Base::removeAllChildrenWithCleanup(cleanup);
        TrackGeometry::changed();
    }
};
