/*
 * Gives each render test its own temporary folders, a headless renderer and a Director drawing
 * into it, then takes them down again. A test builds nodes, passes the top one to drawFrame and
 * probes the returned image with at and near. For later frames it steps the Director itself or
 * uses stepUntil, as the scene keeps running. Engine log lines gather in log_ for the length of
 * the test.
 */
#include "tests/render/RenderFixture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;
using namespace engine;

namespace render_test {

void RenderFixture::SetUp() {
    // A writable array, since mkdtemp puts the final name into it.
    char pattern[] = "/tmp/render-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root_ = fs::path(made) / "res";
    writable_ = fs::path(made) / "data";
    fs::create_directories(root_);
    fs::create_directories(writable_);
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root_ / "DejaVuSans.ttf");
    FileUtils::getInstance().setResourceRoot(root_.string());
    FileUtils::getInstance().setSearchPaths({});
    FileUtils::getInstance().setWritablePath(writable_.string());

    // Comes before the Director is fetched, so no scene or scale factor from an earlier test
    // carries over.
    engine::singletons::resetAll();
    renderer_ = Renderer::createHeadless(kWidth, kHeight);
    ASSERT_NE(renderer_, nullptr);
    Director* director = Director::getInstance();
    director->setFrameSize(Size{kWidth, kHeight});
    director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
    director->setCanvas(renderer_.get());
    director->setClearColor(kBackground);
    // Installed last, so lines logged during the setup stay out of log_; a test may expect an
    // exact count.
    setLogSink([this](const std::string& line) { log_.push_back(line); });
}

// The order matters: the Director holds a plain pointer to the renderer, so the singletons, pooled
// objects and cached fonts go before it. The log sink captures this fixture and has to be cleared
// before the fixture is destroyed.
void RenderFixture::TearDown() {
    engine::singletons::resetAll();
    AutoreleasePool::getInstance().drain();
    FontCache::shared().clear();
    renderer_.reset();
    setLogSink(nullptr);
    std::error_code ignored;
    fs::remove_all(root_.parent_path(), ignored);
}

Image RenderFixture::drawFrame(Node* content) {
    Scene* scene = Scene::create();
    scene->addChild(content);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(0);
    return renderer_->readPixels();
}

// Checks before each frame and once more after the last, so a result from the final frame still
// counts and maxFrames 0 is a single check. Engine time moves 1/60 s a frame but real time may
// pass faster: 60 frames are one engine second and can take little more than 60 ms.
bool RenderFixture::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        Director::getInstance()->step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the decoding thread run
    }
    return done();
}

std::string RenderFixture::writePicture(const std::string& name, int w, int h, Color4B left, Color4B right) {
    Image picture(w, h);
    // An odd width gives the extra column to the right: with w = 5, columns 0 and 1 are left and 2
    // to 4 are right.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) picture.setPixel(x, y, x < w / 2 ? left : right);
    }
    const fs::path path = root_ / name;
    fs::create_directories(path.parent_path());
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(picture.savePng(path.string()));
    return name;
}

Sprite* RenderFixture::block(Rect rect, Color3B colour) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect{Vec2::ZERO, rect.size});
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(rect.origin);
    sprite->setColor(colour);
    return sprite;
}

Color4B RenderFixture::at(const Image& frame, float x, float y) {
    // Image rows count down from the top while y counts up, hence the flip. A y of 0.5 gives the
    // bottom row, kHeight - 1; y = 0 would give row kHeight, past the end, so y must be above 0.
    return frame.getPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(kHeight - y)));
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    const int channels[4][2] = {
        {actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}};
    for (const auto& c : channels) {
        // Each channel is judged alone and a difference equal to the tolerance passes: with
        // tolerance 3, 252 matches 255 but 251 doesn't.
        if (std::abs(c[0] - c[1]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                   << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                   << int(expected.b) << ", " << int(expected.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace render_test
