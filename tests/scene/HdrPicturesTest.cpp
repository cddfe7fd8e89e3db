// Large pictures drawn whole in a headless HDR frame (1080 x 1920): the logo over the
// waiting athlete and the moon of the night mountains, as the game scene shows them.
// Points spread over each picture, the triangle along its diagonal included, must show
// the picture's own colour there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "game/core/Progress.h"
#include "game/themes/ThemeTypes.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

class HdrPicturesTest : public scene_testing::GameSceneFixture {
protected:
    HdrPicturesTest() {
        frameWidth = 1080;
        frameHeight = 1920;
    }

    // The sprite in the running scene that shows `picture`, or null.
    static engine::Sprite* findSprite(engine::Node* node, const engine::Texture* picture) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture() == picture)
            return sprite;
        for (engine::Node* child : node->getChildren()) {
            if (engine::Sprite* found = findSprite(child, picture)) return found;
        }
        return nullptr;
    }

    // Compares the frame with the picture at a grid of its pixels that are opaque and of
    // one colour all around (so filtering cannot change them); returns how many matched
    // and counts the points looked at.
    int matchingPoints(const std::string& pictureName, int& looked) {
        const engine::Texture* texture = engine::TextureCache::getInstance().addImage(pictureName);
        engine::Sprite* sprite = findSprite(director->getRunningScene(), texture);
        EXPECT_NE(sprite, nullptr) << pictureName;
        if (!sprite) return 0;
        const engine::Image picture =
            engine::Image::loadFromFile(engine::FileUtils::getInstance().fullPathForFilename(pictureName));
        const engine::Image shown = frame();
        const engine::Size content = sprite->getContentSize();
        const int w = picture.getWidth(), h = picture.getHeight();
        int matched = 0;
        looked = 0;
        for (int gy = 1; gy < 24; ++gy) {
            for (int gx = 1; gx < 24; ++gx) {
                const int px = gx * w / 24, py = gy * h / 24;
                if (!evenAround(picture, px, py)) continue;
                const engine::Vec2 world = sprite->convertToWorldSpace(
                    {(px + 0.5f) / w * content.width, (1 - (py + 0.5f) / h) * content.height});
                const engine::Vec2 pixel = director->getPointsToPixels().apply(world);
                const int fx = static_cast<int>(pixel.x), fy = static_cast<int>(pixel.y);
                if (fx < 0 || fy < 0 || fx >= shown.getWidth() || fy >= shown.getHeight()) continue;
                ++looked;
                const engine::Color4B want = picture.getPixel(px, py), got = shown.getPixel(fx, fy);
                if (std::abs(want.r - got.r) <= 12 && std::abs(want.g - got.g) <= 12 &&
                    std::abs(want.b - got.b) <= 12) {
                    ++matched;
                } else {
                    ADD_FAILURE() << pictureName << " at picture pixel (" << px << ", " << py << "): shows "
                                  << int(got.r) << "," << int(got.g) << "," << int(got.b) << " for " << int(want.r)
                                  << "," << int(want.g) << "," << int(want.b);
                }
            }
        }
        return matched;
    }

    void expectWhole(const std::string& picture) {
        int looked = 0;
        const int matched = matchingPoints(picture, looked);
        EXPECT_GE(looked, 10) << picture << ": too few even points to judge";
        EXPECT_EQ(matched, looked) << picture;
    }

    static bool evenAround(const engine::Image& picture, int x, int y) {
        const engine::Color4B centre = picture.getPixel(x, y);
        if (centre.a < 255) return false;
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= picture.getWidth() || ny >= picture.getHeight()) return false;
                const engine::Color4B c = picture.getPixel(nx, ny);
                if (c.a < 255 || std::abs(c.r - centre.r) > 2 || std::abs(c.g - centre.g) > 2 ||
                    std::abs(c.b - centre.b) > 2) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(HdrPicturesTest, TheLogoAndTheMoonAreDrawnWhole) {
    Progress::getInstance().setLastTheme(THEME_NIGHT_MOUNTAINS);
    director->setCanvas(renderer.get());
    ASSERT_NE(open(), nullptr);
    stepSeconds(1.5f);  // the logo has dropped into its place
    saveScreenshot("hdr-logo-1080x1920");
    expectWhole("main_menu/logo.png");
    // Once the attempt starts the logo leaves the sky to the moon.
    tapScreen();
    stepSeconds(0.6f);
    saveScreenshot("hdr-night-moon-1080x1920");
    expectWhole("themes/night_mountains/moon_and_stars.png");
}

}  // namespace
