#pragma once
// A parallax background built from a scenery's look (SceneryLook.h). All seven
// sceneries share one template: a fixed sky and ground frame on layer 1, far hills or
// buildings on layers 2 to 5, bushes and other near objects on layer 6, the
// spectator stands, grass and near objects on layer 7 and foreground grass on layer 8.
// Layers a scenery leaves empty are taken off. Every 0.3 s the recycling step moves
// sprites that have left the screen on the left back to the right, so the scenery
// never ends; the stands pass once and are removed.
#include <string>
#include <vector>

#include "game/themes/ParallaxBackground.h"
#include "game/themes/SceneryLook.h"

class Scenery : public ParallaxBackground {
public:
    bool init() override;
    void update(float dt) override;

    const scenery::SceneryLook& getLook() const { return look_; }
    // Every picture a scenery of `look` shows, each once.
    static std::vector<std::string> picturesOf(const scenery::SceneryLook& look);
    // Where the sky ends and the top-ground strip begins, in layer coordinates.
    float getSkyBottom() const { return skyBottom_; }
    // Where the world box's bottom edge is, in layer coordinates.
    float getWorldBottom() const { return worldBottom_; }

protected:
    explicit Scenery(const scenery::SceneryLook& look) : look_(look) {}

private:
    float lengthOf(const scenery::Extent& extent) const;
    float spacingOf(const scenery::Spacing& spacing, float ownWidth) const;
    void buildFrame();
    void buildClouds();
    void buildRow(const scenery::Row& row);
    void buildStands();
    void removeEmptyLayers();
    const scenery::Recycle* ruleFor(int layer, int tag) const;
    // Moves one sprite that has left the screen; false when the rest of its list
    // waits for the next step (a stand was removed).
    bool recycle(std::vector<engine::Sprite*>& list, std::size_t j, const scenery::Recycle& rule);

    const scenery::SceneryLook& look_;
    engine::Size screen_;
    float skyBottom_ = 0;
    float worldBottom_ = 0;
};
