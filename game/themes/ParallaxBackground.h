#pragma once
// A scenery's stage: a parallax node with eight screen-sized layers, each moving at
// its own ratio of the camera's movement (0: fixed sky, 1: with the track, above 1:
// foreground). Sceneries set the ratios before init(), fill the layers and keep, per
// layer, the list of sprites they move back to the right once they have left the
// screen on the left; that recycling step runs every 0.3 s while on stage.
#include <array>
#include <vector>

#include "engine/core/Size.h"
#include "engine/render/ParallaxNode.h"
#include "engine/render/Sprite.h"

class ParallaxBackground : public engine::ParallaxNode {
public:
    static constexpr int kLayerCount = 8;
    static constexpr float kRecycleInterval = 0.3f;

    // A bare background (every ratio 0), autoreleased.
    static ParallaxBackground* createWithSize(const engine::Size& size, float trackY, float trackHeight);

    // Creates the eight layers at the ratios set so far.
    bool init() override;
    // Height of the strip of ground under the sky: 0.1 × the layer height.
    float getTopGroundHeight() const;

    void onEnter() override;
    void onExit() override;
    // The recycling step; the bare background moves nothing.
    void update(float dt) override;

    // Layers and lists count from 1, as the sceneries do; a removed layer is null.
    engine::Sprite* getLayer(int layer) const;
    const std::vector<engine::Sprite*>& getRecycled(int layer) const;
    float getRatio(int layer) const;
    float getTrackY() const { return trackY_; }
    float getTrackHeight() const { return trackHeight_; }
    const engine::Size& getSize() const { return size_; }

    ParallaxBackground() = default;

protected:
    // new T, the geometry stored, then T's init(): an autoreleased scenery or null.
    template <class T>
    static T* createScenery(const engine::Size& size, float trackY, float trackHeight) {
        T* scenery = new (std::nothrow) T();
        if (!scenery) return nullptr;
        scenery->trackY_ = trackY;
        scenery->trackHeight_ = trackHeight;
        scenery->size_ = size;
        if (!scenery->init()) {
            scenery->release();
            return nullptr;
        }
        scenery->autorelease();
        return scenery;
    }

    void setRatios(const std::array<float, kLayerCount>& ratios) { ratios_ = ratios; }
    std::vector<engine::Sprite*>& recycled(int layer);
    // Takes an empty layer off the node.
    void removeLayer(int layer);

private:
    float trackY_ = 0;
    float trackHeight_ = 0;
    engine::Size size_;
    std::array<engine::Sprite*, kLayerCount> layers_{};  // children
    // Sprites on the layers (children of them) that the recycling moves.
    std::array<std::vector<engine::Sprite*>, kLayerCount> recycled_;
    std::array<float, kLayerCount> ratios_{};
};
