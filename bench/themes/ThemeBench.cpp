// Figure "theme": one frame of the busiest scenery with the athlete running in front
// of it — the camera, the parallax layers, clouds, the recycling tick, the athlete's
// run animation and every picture handed to a canvas that drops the triangles —
// against a bare loop doing the same work over plain structs: the same quads moved by
// their layer's ratio and drawn one call each, the same bone timelines interpolated,
// bone matrices composed and skeleton quads batched by texture.
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <stdlib.h>

#include "bench/DroppingCanvas.h"
#include "bench/figure.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Canvas.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonNode.h"
#include "engine/render/TextureCache.h"
#include "game/core/SpaceDirector.h"
#include "game/shop/ShopManager.h"
#include "game/themes/Scenery.h"
#include "tests/themes/SceneryStage.h"

using namespace engine;

namespace {

// Both the frame size handed to the director and the design resolution, so one design unit is one
// pixel; plainSceneOf also takes the width as the screen width for recycling.
constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrameDt = 1.0f / 60;
// Multiplier from degrees to radians: the skeleton's rotations are kept in degrees, while std::cos
// and std::sin want radians.
constexpr float kRadians = std::numbers::pi_v<float> / 180;

using bench::DroppingCanvas;

// --- The reference: plain structs -----------------------------------------------------

struct PlainQuad {
    float ratio;              // of the layer it sits on
    // Its tx is the only part that changes after set-up: drifting and recycling both move the quad
    // by it, while the camera's shift is applied freshly each frame.
    AffineTransform toLayer;  // content to layer space, as built
    float width, height;      // content
    Color4B colour;
    const Texture* texture;
    bool drifts;  // a cloud
    // Whether the quad may jump ahead once it has left the screen on the left; false for layer 1
    // and for the athlete's own pictures.
    bool recycled;
};

// setup stays as copied, local is rebuilt from it every frame, and a to d with wx, wy hold the
// bone's skeleton-space matrix: x' = a*x + b*y + wx, y' = c*x + d*y + wy. A negative parent marks
// a root.
struct PlainBone {
    int parent;
    BoneLocal setup, local;
    float a, b, c, d, wx, wy;
};

struct PlainSlot {
    int bone;
    const RegionAttachment* picture;
    const Texture* texture;
};

// The textures, timelines and pictures are borrowed from the stage, so the stage has to outlive
// this scene. The two buffers at the end are cleared but kept between frames, so they stop
// allocating once they have grown to the largest batch.
struct PlainScene {
    std::vector<PlainQuad> quads;
    std::vector<PlainBone> bones;
    std::vector<const BoneTimeline*> timelines;
    std::vector<PlainSlot> slots;
    AffineTransform skeletonToWorld;
    float animationTime = 0, duration = 1, timeScale = 1;
    float runnerX = 0, layerX = 0, offset = 0, speed = 0;
    float sinceRecycle = 0;
    float screenWidth = 0;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

// A node counts only if it is itself a visible sprite with a non-empty texture rectangle; plain
// container nodes fail the cast and give false.
bool drawsSomething(const Node* node) {
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite && node->isVisible() && sprite->getTextureRect().size.width > 0 &&
           sprite->getTextureRect().size.height > 0;
}

// Walks the tree depth first and lists a parent before its children. The node passed in is not
// listed itself, only what hangs below it, and toLayer must already map that node's space to the
// layer.
void collectQuads(Node* node, const AffineTransform& toLayer, float ratio, bool recycled, PlainScene& plain) {
    for (Node* child : node->getChildren()) {
        // A hidden node takes its whole subtree with it, so nothing below it reaches the bare
        // loop.
        if (!child->isVisible()) continue;
        const AffineTransform childToLayer = toLayer * child->getNodeToParentTransform();
        if (drawsSomething(child)) {
            const auto* sprite = static_cast<const Sprite*>(child);
            plain.quads.push_back({ratio,
                                   childToLayer,
                                   sprite->getTextureRect().size.width,
                                   sprite->getTextureRect().size.height,
                                   {child->getDisplayedColor().r, child->getDisplayedColor().g,
                                    child->getDisplayedColor().b, child->getDisplayedOpacity()},
                                   sprite->getTexture(),
                                   child->getNumberOfRunningActions() > 0,
                                   recycled});
        }
        // Also runs for children that draw nothing, because a container may still carry sprites
        // and its transform has to be passed down to them.
        collectQuads(child, childToLayer, ratio, recycled, plain);
    }
}

// Unlike collectQuads it counts the starting node too, and it tests each node's own visibility
// rather than stopping at a hidden parent.
int countPictures(const Node* node) {
    int count = drawsSomething(node) ? 1 : 0;
    for (const Node* child : node->getChildren()) count += countPictures(child);
    return count;
}

// Copies the stage as it stands at the moment of the call: positions, colours and the set of
// pictures are frozen here, and from then on only plainFrame moves them. Call it once the stage
// has reached the state to be measured.
PlainScene plainSceneOf(testing_support::SceneryStage& stage, float speed) {
    PlainScene plain;
    plain.speed = speed;
    plain.runnerX = stage.runner->getPositionX();
    plain.layerX = stage.layer->getPositionX();
    plain.offset = stage.camera->getOffset();
    plain.screenWidth = static_cast<float>(kWidth);
    ParallaxBackground* background = stage.theme->getBackground();
    for (int layer = 1; layer <= ParallaxBackground::kLayerCount; ++layer) {
        if (Sprite* node = background->getLayer(layer))
            collectQuads(node, AffineTransform::IDENTITY, background->getRatio(layer), layer > 1, plain);
    }
    // The athlete's triangle marker stands with the scenery at ratio 1.
    collectQuads(stage.athlete, stage.world->getNodeToParentTransform() * stage.athlete->getNodeToParentTransform(), 1,
                 false, plain);

    // The skeleton is not part of the quads above: its bones, timelines and slots are copied
    // separately, and plainSkeleton poses and draws them.
    SkeletonNode* node = stage.athlete->getSkeleton();
    const Skeleton& skeleton = node->getSkeleton();
    const SkeletonData& data = skeleton.data();
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const BoneLocal setup = skeleton.setupPose(static_cast<int>(i));
        // The local pose starts as the setup pose and the matrix as identity; both are overwritten
        // in the first frame before anything is drawn with them.
        plain.bones.push_back({data.bones[i].parent, setup, setup, 1, 0, 0, 1, 0, 0});
    }
    const Animation* run = data.findAnimation("03_run");
    for (const BoneTimeline& timeline : run->boneTimelines) plain.timelines.push_back(&timeline);
    plain.duration = run->duration;
    plain.timeScale = node->getTimeScale();
    // Slots are stored in draw order, so drawing the list from front to back keeps the overlap of
    // the body parts. Slots without a drawable picture are dropped here, which spares the frame
    // loop the test.
    for (int slot : skeleton.drawOrder()) {
        const RegionAttachment* picture = skeleton.slot(slot).attachment;
        if (!picture || !picture->drawable) continue;
        const auto& pages = data.atlas->pages();
        // A page number outside the atlas, or a page whose texture is of another type, gives a
        // null texture instead of an out-of-range read.
        const Texture* texture =
            picture->page >= 0 && static_cast<size_t>(picture->page) < pages.size()
                ? dynamic_cast<const Texture*>(pages[static_cast<size_t>(picture->page)].texture.get())
                : nullptr;
        plain.slots.push_back({data.slots[static_cast<size_t>(slot)].bone, picture, texture});
    }
    // Taken once, not per frame: the camera holds the athlete at its place, so the bare loop poses
    // the skeleton without moving it over the screen.
    plain.skeletonToWorld = node->getNodeToWorldTransform();
    return plain;
}

// Linear interpolation between the two keys around the time. Values are interleaved by stride, so
// with stride 2 the y of key 3 sits at index 7. With times 0, 0.5, 1 and values 0, 10, 20 at
// stride 1, time 0.75 finds k = 1 and t = 0.5 and returns 15. The timeline needs at least one key,
// and its times must ascend.
float keyed(const BoneTimeline& timeline, float time, int component, int stride) {
    const auto& times = timeline.times;
    size_t k = 0;
    while (k + 1 < times.size() && times[k + 1] <= time) ++k;
    const float v0 = timeline.values[k * static_cast<size_t>(stride) + static_cast<size_t>(component)];
    // At or past the last key its value is held; without this return the next read would go beyond
    // the array.
    if (k + 1 >= times.size()) return v0;
    const float v1 = timeline.values[(k + 1) * static_cast<size_t>(stride) + static_cast<size_t>(component)];
    // The search stopped because times[k + 1] lies after the time, so two keys at the same time
    // are stepped over and do not become a zero divisor here.
    const float t = (time - times[k]) / (times[k + 1] - times[k]);
    return v0 + (v1 - v0) * t;
}

// Advances the run animation by one frame, poses the bones, composes their matrices and draws the
// slots batched by texture. The steps depend on each other in this order.
void plainSkeleton(PlainScene& p, Canvas& canvas) {
    // The remainder wraps the time back into the loop: with a duration of 0.8, a time of 0.81 goes
    // on from 0.01.
    p.animationTime = std::fmod(p.animationTime + kFrameDt * p.timeScale, p.duration);
    // The timelines below add to or multiply the local pose, so without this reset each frame
    // would pile its change on top of the last one.
    for (PlainBone& bone : p.bones) bone.local = bone.setup;
    for (const BoneTimeline* timeline : p.timelines) {
        BoneLocal& local = p.bones[static_cast<size_t>(timeline->bone)].local;
        switch (timeline->property) {
            case BoneProperty::Rotate: local.rotation += keyed(*timeline, p.animationTime, 0, 1); break;
            case BoneProperty::Translate:
                local.x += keyed(*timeline, p.animationTime, 0, 2);
                local.y += keyed(*timeline, p.animationTime, 1, 2);
                break;
            case BoneProperty::Scale:
                local.scaleX *= keyed(*timeline, p.animationTime, 0, 2);
                local.scaleY *= keyed(*timeline, p.animationTime, 1, 2);
                break;
            // Shear timelines are walked over but leave the pose as it is; PlainBone's matrix is
            // built from rotation and scale alone.
            case BoneProperty::Shear: break;
        }
    }
    // One pass is enough only because a parent stands before its children in the list: a child
    // reads its parent's matrix as already composed for this frame.
    for (PlainBone& bone : p.bones) {
        const float r = bone.local.rotation * kRadians;
        // Scale first, then rotation. At 90 degrees with scale 2 by 1 this gives la = 0, lb = -1,
        // lc = 2, ld = 0, so the bone's x axis points up at twice its length.
        const float la = std::cos(r) * bone.local.scaleX, lb = -std::sin(r) * bone.local.scaleY;
        const float lc = std::sin(r) * bone.local.scaleX, ld = std::cos(r) * bone.local.scaleY;
        if (bone.parent < 0) {
            bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld, bone.wx = bone.local.x, bone.wy = bone.local.y;
            continue;
        }
        const PlainBone& parent = p.bones[static_cast<size_t>(bone.parent)];
        // The bone's offset is given in its parent's space, so it goes through the parent's matrix
        // before the parent's own origin is added.
        bone.wx = parent.a * bone.local.x + parent.b * bone.local.y + parent.wx;
        bone.wy = parent.c * bone.local.x + parent.d * bone.local.y + parent.wy;
        bone.a = parent.a * la + parent.b * lc, bone.b = parent.a * lb + parent.b * ld;
        bone.c = parent.c * la + parent.d * lc, bone.d = parent.c * lb + parent.d * ld;
    }
    p.vertices.clear();
    p.indices.clear();
    const Texture* batch = nullptr;
    // Sends the collected quads as one draw call and empties the buffers. With nothing collected
    // it draws nothing, which covers the first slot and an empty slot list.
    const auto flush = [&] {
        if (!p.indices.empty())
            canvas.drawTriangles(batch, BlendMode::Alpha, p.vertices.data(), static_cast<int>(p.vertices.size()),
                                 p.indices.data(), static_cast<int>(p.indices.size()));
        p.vertices.clear();
        p.indices.clear();
    };
    for (const PlainSlot& slot : p.slots) {
        // The flush has to come before batch changes, since the pending quads belong to the old
        // texture. Only neighbouring slots share a call: textures A, A, B, A make three.
        if (slot.texture != batch) flush();
        batch = slot.texture;
        const PlainBone& bone = p.bones[static_cast<size_t>(slot.bone)];
        // Indices count from the start of the batch: the third picture after a flush has first = 8
        // and uses 8, 9, 10, 10, 11, 8. Being 16 bits wide, they reach 16384 quads in one batch.
        const uint16_t first = static_cast<uint16_t>(p.vertices.size());
        for (int i = 0; i < 8; i += 2) {
            const float x = slot.picture->corners[i], y = slot.picture->corners[i + 1];
            const Vec2 local{bone.a * x + bone.b * y + bone.wx, bone.c * x + bone.d * y + bone.wy};
            p.vertices.push_back(
                {p.skeletonToWorld.apply(local), Color4B::WHITE, Vec2{slot.picture->uvs[i], slot.picture->uvs[i + 1]}});
        }
        for (int i : {0, 1, 2, 2, 3, 0}) p.indices.push_back(static_cast<uint16_t>(first + i));
    }
    // The last batch has no texture change after it to send it.
    flush();
}

void plainFrame(PlainScene& p, Canvas& canvas) {
    // The athlete advances and the camera holds it at its place.
    p.runnerX += kFrameDt * p.speed;
    // The layer shifts left as the runner advances. Each quad takes its ratio of this shift, so at
    // layerX = -200 a layer of ratio 0.5 stands at -100.
    p.layerX = p.offset - p.runnerX;
    p.sinceRecycle += kFrameDt;
    // The recycling check runs about every 18 frames instead of each frame; the quads are still
    // drawn in every frame.
    const bool recycleNow = p.sinceRecycle >= 0.3f;
    if (recycleNow) p.sinceRecycle = 0;
    static constexpr uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    for (PlainQuad& q : p.quads) {
        // Clouds drift left by 10 units a second on top of the layer's own movement.
        if (q.drifts) q.toLayer.tx -= 10 * kFrameDt;
        const AffineTransform toWorld = AffineTransform::translation(q.ratio * p.layerX, 0) * q.toLayer;
        // A quad well past the left edge jumps two screens ahead. With width 100 and tx = -56 the
        // sum is -1, so tx grows by 1080 to 1024. toWorld was computed before the jump, so the new
        // place shows from the next frame on.
        if (recycleNow && q.recycled && toWorld.tx + 0.55f * q.width < 0) q.toLayer.tx += 2 * p.screenWidth;
        // The texture's v runs against the content's y: the corners at y = 0 take v = 1 and the
        // upper ones v = 0.
        const Vertex corners[4] = {
            {toWorld.apply(Vec2{0, 0}), q.colour, Vec2{0, 1}},
            {toWorld.apply(Vec2{q.width, 0}), q.colour, Vec2{1, 1}},
            {toWorld.apply(Vec2{q.width, q.height}), q.colour, Vec2{1, 0}},
            {toWorld.apply(Vec2{0, q.height}), q.colour, Vec2{0, 0}},
        };
        canvas.drawTriangles(q.texture, BlendMode::Alpha, corners, 4, triangles, 6);
    }
    plainSkeleton(p, canvas);
}

// --- Set-up -----------------------------------------------------------------------------

class BenchStage {
public:
    // Builds a fresh game environment in a temporary data directory. The singletons are reset
    // before they are configured, so that nothing left by an earlier figure carries over.
    BenchStage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvern-bench-XXXXXX").string();
        // mkdtemp writes the final name into pattern itself, so pattern is the directory's path
        // once the call has succeeded.
        dataDir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        Director::resetForTests();
        SpaceDirector::resetForTests();
        ShopManager::resetForTests();
        KeyValueStore::closeInstance();
        FileUtils::getInstance().setWritablePath(dataDir_);
        // A fixed seed, so that whatever is drawn from Random comes out the same in each run and
        // the figures stay comparable.
        Random::seed(1);
        renderer_ = Renderer::createHeadless(kWidth, kHeight);
        director = Director::getInstance();
        director->setFrameSize({kWidth, kHeight});
        director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
        auto space = SpaceDirector::getInstance();
        FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
        FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
        director->setContentScaleFactor(space->getContentScaleFactor());
        // The director draws into the dropping canvas, not through the renderer created above, so
        // rasterising stays out of the measured time.
        director->setCanvas(&canvas);
        scene = Scene::create();
        director->runWithScene(scene);
        space->preload_spine_json_data(Player::kSkeletonName);
        // The preload has to come first, as this looks the skeleton up in the cache. Without a
        // renderer or the skeleton data the flag stays false and measureTheme returns an empty
        // result.
        ready = renderer_ && space->get_spine_data_from_cache(Player::kSkeletonName);
    }
    ~BenchStage() {
        // The director goes first, while canvas, whose address it was given, still exists: members
        // are destroyed only after this body. The textures and pooled objects are let go before
        // the renderer.
        Director::resetForTests();
        SpaceDirector::resetForTests();
        ShopManager::resetForTests();
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::getInstance().drain();
        KeyValueStore::closeInstance();
        renderer_.reset();
        std::error_code ignored;
        // The store is closed by now, so its directory can go. The overload with an error code
        // reports a failure through it, where an exception would end the program from a
        // destructor.
        std::filesystem::remove_all(dataDir_, ignored);
    }
    // A copy would remove the same directory a second time, and the director knows the canvas by
    // its address.
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;

    Director* director = nullptr;
    Scene* scene = nullptr;
    DroppingCanvas canvas;
    bool ready = false;

private:
    std::string dataDir_;
    std::unique_ptr<Renderer> renderer_;
};

// The scenery with the most pictures on screen at the start of an attempt.
THEME_TYPE busiestTheme(BenchStage& bench) {
    THEME_TYPE busiest = THEME_RIO_DE_JANEIRO;
    // Starts below zero, so the first scenery is taken even with no pictures; on a tie the one
    // listed earlier stays.
    int most = -1;
    for (THEME_TYPE type : {THEME_RIO_DE_JANEIRO, THEME_RIO_DE_JANEIRO_MORNING, THEME_RIO_DE_JANEIRO_EVENING,
                            THEME_RIO_DE_JANEIRO_NIGHT, THEME_NIGHT_MOUNTAINS, THEME_EGYPT, THEME_BONUS_LEVEL}) {
        testing_support::SceneryStage stage(bench.scene, type, false);
        const int pictures = countPictures(stage.theme);
        if (pictures > most) most = pictures, busiest = type;
        // Clears the scene for the next candidate, so that only one scenery hangs in it at a time.
        stage.layer->removeFromParent();
    }
    return busiest;
}

bench::FigureResult measureTheme() {
    BenchStage bench;
    if (!bench.ready) return {};
    // Declared after bench and so destroyed before it, while the scene and the singletons still
    // exist. The busiest scenery is built anew here, since the stages used for counting are gone.
    testing_support::SceneryStage stage(bench.scene, busiestTheme(bench));
    const float speed = stage.speedStart * 2.25f;
    // Run past the stands first: they pass once, so both sides draw the steady scenery.
    for (int frame = 0; frame < 240; ++frame) {
        stage.advance(kFrameDt, speed);
        bench.director->step(kFrameDt);
    }
    // Copied after the warm-up and before the timing, so the bare loop starts from the very state
    // the first measured frame starts from.
    PlainScene plain = plainSceneOf(stage, speed);
    const double ours = bench::microsecondsPerCall(
        [&] {
            stage.advance(kFrameDt, speed);
            bench.director->step(kFrameDt);
        },
        300);
    // Draws into the same dropping canvas as the game, so the cost of a call on the canvas side
    // weighs on both. The stage must still be alive, as plain points into its skeleton and
    // textures.
    const double reference = bench::microsecondsPerCall([&] { plainFrame(plain, bench.canvas); }, 300);
    return {ours, reference, "us/frame"};
}

const bool registered = bench::registerFigure("theme", 3.0, measureTheme);

}  // namespace
