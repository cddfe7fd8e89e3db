// The skeleton node on a headless director: what it hands the canvas, its schedule,
// listeners, bones, bounds, and the pixels it puts on a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonNode.h"
#include "engine/render/TextureCache.h"
#include "tests/skeleton/SkeletonFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Frame and design resolution are both this size, so one point of the scene covers one pixel and
// the tests can turn positions into pixels directly.
constexpr int kFrame = 100;
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// Records each drawTriangles call.
class RecordingCanvas : public Canvas {
public:
    // Keeps the vertices as a copy, so they can be examined after the draw has returned, but only
    // the number of indices, not their values.
    struct Call {
        const Texture* texture;
        BlendMode blend;
        std::vector<Vertex> vertices;
        int indexCount;
    };
    // Only a whole frame clears the record. Tests that call draw() directly never come through
    // here and have to clear the calls themselves.
    void beginFrame(Color4B) override { calls.clear(); }
    void endFrame() override {}
    void drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const uint16_t*, int indexCount) override {
        calls.push_back({texture, blend, std::vector<Vertex>(vertices, vertices + vertexCount), indexCount});
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    std::vector<Call> calls;
};

// Gives each test its own resource folder with the skeleton, its atlas and a painted page, then a
// headless renderer, a director and a running scene. The skeleton data is loaded once in SetUp and
// shared by the nodes a test creates.
class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/skeleton-node-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // The fixtures are copied so that the page painted below can be saved beside them without
        // touching the source tree.
        for (const char* name : {"runner.json", "runner.atlas"})
            fs::copy_file(skeleton_test::fixturePath(name), root_ / name);
        // The page: each region in its own colour, so pixels tell which picture landed.
        Image page(64, 64, Color4B{255, 255, 255, 255});
        paint(page, 0, 0, 20, 40, kRed);     // body
        paint(page, 20, 0, 16, 16, kGreen);  // head
        paint(page, 36, 0, 16, 16, kBlue);   // head_black
        ASSERT_TRUE(page.savePng((root_ / "runner.png").string()));
        // The root has to be set before loadData, which is given bare file names.
        FileUtils::getInstance().setResourceRoot(root_.string());
        FileUtils::getInstance().setSearchPaths({});

        engine::singletons::resetAll();
        renderer_ = Renderer::createHeadless(kFrame, kFrame);
        ASSERT_NE(renderer_, nullptr);
        Director* director = Director::getInstance();
        director->setFrameSize(Size{kFrame, kFrame});
        director->setDesignResolutionSize(kFrame, kFrame, ResolutionPolicy::ShowAll);
        director->setCanvas(renderer_.get());
        scene_ = Scene::create();
        director->runWithScene(scene_);
        // Loading comes last, once the resource root, the renderer and the director are in place.
        data_ = SkeletonNode::loadData("runner.json", "runner.atlas");
        ASSERT_TRUE(data_);
    }

    // Takes things down in the reverse direction: first the singletons, then the objects waiting
    // in the pool, then the skeleton data, and the renderer only after all of these.
    void TearDown() override {
        engine::singletons::resetAll();
        AutoreleasePool::getInstance().drain();
        data_.reset();
        renderer_.reset();
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Fills from (x, y) up to but not including (x + w, y + h), so neighbouring regions do not
    // overlap: the body ends at column 19 and the head starts at 20.
    static void paint(Image& image, int x, int y, int w, int h, Color4B colour) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) image.setPixel(i, j, colour);
    }

    // The scene holds the node from here on. The returned pointer is only for use while the node
    // remains its child, unless the test retains it.
    SkeletonNode* onStage() {
        SkeletonNode* node = SkeletonNode::createWithData(data_);
        scene_->addChild(node);
        return node;
    }

    static void step(float dt) { Director::getInstance()->step(dt); }

    fs::path root_;
    std::unique_ptr<Renderer> renderer_;
    Scene* scene_ = nullptr;
    std::shared_ptr<const SkeletonData> data_;
};

// Draws straight into a recording canvas, with no scene or frame, so the exact batches, vertices
// and colours can be checked.
TEST_F(SkeletonNodeTest, DrawsPicturesInSlotOrderWithTheNodeTransformColourAndBlend) {
    SkeletonNode* node = SkeletonNode::createWithData(data_);
    node->setColor(Color3B{128, 255, 255});
    node->setOpacity(128);
    RecordingCanvas canvas;
    // The scale applies first and the translation second: the point (-5, 10) becomes (-10, 20) and
    // then (90, 70).
    const AffineTransform nodeToWorld = AffineTransform::translation(100, 50) * AffineTransform::scale(2, 2);
    node->draw(canvas, nodeToWorld);

    // body, then the additive arm, then the head: the blend change splits the batches.
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[0].blend, BlendMode::Alpha);
    EXPECT_EQ(canvas.calls[1].blend, BlendMode::Additive);
    EXPECT_EQ(canvas.calls[2].blend, BlendMode::Alpha);
    EXPECT_NE(canvas.calls[0].texture, nullptr);
    // One picture is a quad: four vertices and two triangles of three indices each.
    ASSERT_EQ(canvas.calls[0].vertices.size(), 4u);
    EXPECT_EQ(canvas.calls[0].indexCount, 6);
    const Vertex& bottomLeft = canvas.calls[0].vertices[0];
    EXPECT_NEAR(bottomLeft.position.x, 100 - 2 * 5, 1e-3f);  // skeleton point (-5, 10)
    EXPECT_NEAR(bottomLeft.position.y, 50 + 2 * 10, 1e-3f);
    // The body covers the top 40 rows of the 64-row page, so its bottom edge lies at v = 40/64; v
    // grows downwards.
    EXPECT_NEAR(bottomLeft.texCoord.y, 40.0f / 64, 1e-6f);
    // Opacity goes into alpha alone. The red of 128 comes from the tint and is not multiplied by
    // the alpha again.
    EXPECT_EQ(bottomLeft.color, (Color4B{128, 255, 255, 128}));
    // The arm slot is orange: the node's tint times the slot's colour.
    EXPECT_EQ(canvas.calls[1].vertices[0].color, (Color4B{128, 128, 0, 128}));

    // The jump reorders the slots and shows the hat: the three pictures after the arm share a batch.
    node->setAnimation(3, "jump", false);
    // The node is not on stage, so nothing else updates it; without this call the new animation
    // would not have reached the pose.
    node->update(0.1f);
    canvas.calls.clear();
    node->draw(canvas, nodeToWorld);
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].blend, BlendMode::Additive);
    // Three pictures of four vertices each. Vertex 8 is therefore the first one of the third
    // picture.
    EXPECT_EQ(canvas.calls[1].vertices.size(), 12u);
    // The hat's alpha of 128/255 times the node's 128 gives 64.25, which is stored as 64.
    EXPECT_EQ(canvas.calls[1].vertices[8].color.a, 64);  // the hat's own half alpha

    // A node with no opacity must issue no calls at all, rather than draw invisible pictures.
    node->setOpacity(0);
    canvas.calls.clear();
    node->draw(canvas, nodeToWorld);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(SkeletonNodeTest, UpdatesWithTheSchedulerAndPausesWithTheNode) {
    SkeletonNode* offStage = SkeletonNode::createWithData(data_);
    // No parent holds this node, so the test keeps its own reference across the steps and gives it
    // back at the end.
    offStage->retain();
    SkeletonNode* node = onStage();
    node->setAnimation(0, "walk", true);
    offStage->setAnimation(0, "walk", true);
    // Track time is scaled: a step of 0.125 moves it by 0.25. The paused step adds nothing, so the
    // step after resuming brings it to 0.5.
    node->setTimeScale(2);
    step(0.125f);
    EXPECT_NEAR(node->getAnimationState().getTrackTime(0), 0.25f, 1e-6f);
    node->pause();
    step(0.125f);
    EXPECT_NEAR(node->getAnimationState().getTrackTime(0), 0.25f, 1e-6f);
    node->resume();
    step(0.125f);
    EXPECT_NEAR(node->getAnimationState().getTrackTime(0), 0.5f, 1e-6f);
    EXPECT_EQ(offStage->getAnimationState().getTrackTime(0), 0);
    offStage->release();
}

// Tracks may be numbered with gaps, and listeners get the number that was given to setAnimation.
// Events of the lower track are heard first.
TEST_F(SkeletonNodeTest, ListenersHearTrackIndicesAndMayTakeTheNodeOffStage) {
    SkeletonNode* node = onStage();
    std::vector<std::string> heard;
    node->setAnimation(15, "walk", true);
    node->setAnimation(36, "jump", false);
    node->setEventListener(
        [&](int track, const SkeletonEvent& e) { heard.push_back(std::to_string(track) + " " + std::string(e.name)); });
    node->setEndListener([&](int track) {
        heard.push_back("end " + std::to_string(track));
        node->removeFromParent();  // the last reference goes; the node must survive its own update
    });
    // The two steps add up to 0.5, past the jump's 0.4 seconds, so the jump ends in the second
    // one. The looping walk sends no end.
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(heard, (std::vector<std::string>{"15 step", "15 step", "36 stop", "end 36"}));
    // The end listener has dropped the last reference, so from here the test looks only at the
    // scene and no longer touches the node.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(SkeletonNodeTest, BonesInNodeSpaceAndAWritableSetupRotation) {
    SkeletonNode* node = SkeletonNode::createWithData(data_);
    EXPECT_TRUE(node->hasBone("head"));
    // Bone positions can be read straight after creation, before any update: the setup pose is
    // already worked out.
    EXPECT_NEAR(node->getBoneWorldPosition("head").x, 5, 1e-4f);
    EXPECT_NEAR(node->getBoneWorldPosition("head").y, 50, 1e-4f);
    EXPECT_NEAR(node->getBoneWorldRotation("body"), 90, 1e-4f);

    // Lean the body flat: the head now sits 40 along +x, and turns with it.
    EXPECT_TRUE(node->setBoneSetupRotation("body", 0));
    EXPECT_FLOAT_EQ(node->getBoneSetupRotation("body"), 0);
    // An update of zero seconds brings the bones up to date with the new setup rotation without
    // moving any animation on.
    node->update(0);
    EXPECT_NEAR(node->getBoneWorldPosition("head").x, 45, 1e-4f);
    EXPECT_NEAR(node->getBoneWorldPosition("head").y, 10, 1e-4f);
    EXPECT_NEAR(node->getBoneWorldRotation("head"), -90, 1e-4f);
    // An animation keys on top of the written setup rotation.
    node->setAnimation(0, "jump", false);
    // The body's setup rotation is now 0, so the 45 comes from the jump alone. Had the file's 90
    // still counted, the sum would be different.
    node->update(0.1f);
    EXPECT_NEAR(node->getBoneWorldRotation("body"), 45, 1e-4f);

    // The capture starts only now, so the count covers the three calls below, of which two leave a
    // line. A missing bone yields false or a zero position, not a crash.
    skeleton_test::LogCapture log;
    EXPECT_FALSE(node->hasBone("tail"));
    EXPECT_EQ(node->getBoneWorldPosition("tail"), Vec2{});
    EXPECT_FALSE(node->setBoneSetupRotation("tail", 3));
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SkeletonNodeTest, BoundingBoxFollowsThePoseAndTheNodeTransform) {
    SkeletonNode* node = SkeletonNode::createWithData(data_);
    // The bounds are in the skeleton's own space and ignore the node's position and scale, which
    // only the bounding box further down takes in.
    const Rect bounds = node->getSkeletonBounds();
    EXPECT_NEAR(bounds.origin.x, -5, 1e-4f);
    EXPECT_NEAR(bounds.size.height, 74, 1e-4f);
    node->setPosition(10, 20);
    node->setScale(2);
    const Rect box = node->getSkeletonBoundingBox();
    // Scale, then position: x is 10 + 2 * -5 = 0 and y is 20 + 2 * 10 = 40. Width and height
    // simply double.
    EXPECT_NEAR(box.origin.x, 0, 1e-3f);
    EXPECT_NEAR(box.origin.y, 40, 1e-3f);
    EXPECT_NEAR(box.size.width, 40, 1e-3f);
    EXPECT_NEAR(box.size.height, 148, 1e-3f);
    // The arm reaches highest, to 10 + 74 = 84. Emptying its slot leaves the head's top at 66,
    // hence a height of 56 once the pose is updated.
    node->setAttachment("arm", "");
    node->update(0);
    EXPECT_NEAR(node->getSkeletonBounds().size.height, 56, 1e-4f);  // up to the head's top now
}

TEST_F(SkeletonNodeTest, PutsItsPicturesOnTheFrameAndChangesSkin) {
    SkeletonNode* node = onStage();
    node->setPosition(50, 10);
    // A step of zero seconds still draws a frame, which is what the pixel checks need.
    step(0);
    auto pixel = [&](float x, float y) {
        // Image rows count from the top and scene points from the bottom, so y = 30 is read from
        // row 69.
        return renderer_->readPixels().getPixel(static_cast<int>(x), kFrame - 1 - static_cast<int>(y));
    };
    EXPECT_EQ(pixel(47, 30), kRed);    // the body, left of the arm
    EXPECT_EQ(pixel(61, 68), kGreen);  // the head, right of the arm
    // The skeleton's left edge is at 50 - 5 = 45, so this point shows only the cleared background.
    EXPECT_EQ(pixel(20, 30), (Color4B{0, 0, 0, 255}));
    node->setSkin("black");
    // The pixels are those of the last frame drawn, so the new skin shows only after another step.
    step(0);
    EXPECT_EQ(pixel(61, 68), kBlue);
}

}  // namespace
