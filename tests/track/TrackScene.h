#pragma once
// Scene tests of the track: the shared headless fixture with the built pictures, and
// small readers of what a part holds.
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "game/track/TrackPart.h"
#include "tests/fixtures/GameFixture.h"

namespace track_tests {

// The world of a 540 x 960 frame: a 9:16 box 540 wide, the track strip 0.1325 of its height.
inline constexpr float kWorldWidth = 540;
inline constexpr float kTrackHeight = 540 * 1.77f * 0.1325f;

class TrackScene : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "built pictures are missing";
    }

    // A part of the given size on stage, its bottom-left corner at the scene's origin.
    TrackPart* partOnStage(engine::Size size) {
        TrackPart* part = TrackPart::createWithSize(size);
        part->setPosition(0.5f * size.width, 0.5f * size.height);
        scene->addChild(part);
        return part;
    }

    static engine::Texture* picture(const std::string& name) {
        return engine::TextureCache::getInstance().addImage(name);
    }
};

inline std::vector<trackpart_element> kindsOf(const TrackPart* part) {
    std::vector<trackpart_element> kinds;
    for (const auto& element : part->getElements()) kinds.push_back(element->getKind());
    return kinds;
}

}  // namespace track_tests
