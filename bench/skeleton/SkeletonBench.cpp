// Figure "skeleton": one frame of 20 animated skeletons (30 bones, 40 slots each),
// updated and drawn by our skeleton nodes into a canvas that drops the triangles,
// against a bare loop doing the same work over plain structs: the same keyframe
// interpolation, bone matrices, picture corners and vertices handed to the same canvas.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench/DroppingCanvas.h"
#include "bench/figure.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Canvas.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonNode.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;

namespace {

constexpr int kSkeletons = 20;
constexpr int kBones = 30;
constexpr int kSlots = 40;
constexpr int kPictures = 8;
constexpr float kFrameDt = 1.0f / 60;
constexpr float kLoop = 1.0f;
constexpr float kRadians = std::numbers::pi_v<float> / 180;

using bench::DroppingCanvas;

float boneX(int bone) { return bone == 0 ? 0.0f : 12.0f; }
// Degrees from -20 to 29: bone 1 gives 7 - 20 = -13, bone 10 gives 20 - 20 = 0.
float boneRotation(int bone) { return static_cast<float>(bone * 7 % 50) - 20; }
// A binary tree: bones 1 and 2 hang on 0, bones 3 and 4 on 1. A parent's index is lower than its
// child's, which plainFrame relies on. Bone 0 would give 0 here, so callers treat the root apart.
int boneParent(int bone) { return (bone - 1) / 2; }
float swing(int bone) { return 10.0f + static_cast<float>(bone % 5) * 4; }

// The benchmark skeleton: a tree of bones, every bone swinging on a one-second loop.
std::string skeletonJson() {
    std::string json = R"({"bones":[)";
    for (int b = 0; b < kBones; ++b) {
        json += b ? "," : "";
        json += R"({"name":"b)" + std::to_string(b) + "\"";
        if (b) json += R"(,"parent":"b)" + std::to_string(boneParent(b)) + "\"";
        json += ",\"x\":" + std::to_string(boneX(b)) + ",\"rotation\":" + std::to_string(boneRotation(b)) + "}";
    }
    json += R"(],"slots":[)";
    // There are more slots than bones, so slots 30 to 39 wrap round and give bones 0 to 9 a second
    // picture.
    for (int s = 0; s < kSlots; ++s) {
        json += s ? "," : "";
        json += R"({"name":"s)" + std::to_string(s) + R"(","bone":"b)" + std::to_string(s % kBones) +
                R"(","attachment":"pic"})";
    }
    json += R"(],"skins":{"default":{)";
    // Every slot names its attachment "pic"; the path picks one of the eight atlas regions, whose
    // names must match those in atlasText.
    for (int s = 0; s < kSlots; ++s) {
        json += s ? "," : "";
        json += R"("s)" + std::to_string(s) + R"(":{"pic":{"path":"r)" + std::to_string(s % kPictures) +
                R"(","x":5,"width":10,"height":20}})";
    }
    json += R"(}},"animations":{"idle":{"bones":{)";
    // The angle goes from 0 up to the bone's swing at half a second and back to 0, so the loop
    // closes without a jump. plainFrame computes the same curve by hand.
    for (int b = 0; b < kBones; ++b) {
        json += b ? "," : "";
        json += R"("b)" + std::to_string(b) + R"(":{"rotate":[{"time":0,"angle":0},{"time":0.5,"angle":)" +
                std::to_string(swing(b)) + R"(},{"time":1,"angle":0}]})";
    }
    json += "}}}}";
    return json;
}

std::string atlasText() {
    std::string text = "page.png\nsize: 128,128\nfilter: Linear,Linear\n";
    // Regions stand 16 pixels apart: the last starts at 112 and ends at 122, inside the 128 pixel
    // page.
    for (int p = 0; p < kPictures; ++p)
        text += "r" + std::to_string(p) + "\n  xy: " + std::to_string(p * 16) + ", 0\n  size: 10, 20\n";
    return text;
}

// --- The reference: plain structs, the same arithmetic -------------------------------

struct PlainBone {
    // Index into the skeleton's bones, or -1 for the root.
    int parent;
    float x, rotation, swing;
    // The world matrix, with x axis (a, c) and y axis (b, d), and the bone's world origin.
    // plainFrame rewrites them every frame.
    float a, b, c, d, wx, wy;
};
struct PlainSlot {
    int bone;
    // Four x, y pairs in the bone's own space.
    float corners[8];
    float uvs[8];
};
struct PlainSkeleton {
    std::vector<PlainBone> bones;
    std::vector<PlainSlot> slots;
    float time = 0;
    AffineTransform toWorld;
};

// Every slot copies the corners and uvs of this one picture. All pictures have the same size and
// offset, so the corners suit each slot.
PlainSkeleton plainSkeleton(const RegionAttachment& picture, float startTime, const AffineTransform& toWorld) {
    PlainSkeleton s;
    for (int b = 0; b < kBones; ++b)
        s.bones.push_back({b ? boneParent(b) : -1, boneX(b), boneRotation(b), swing(b), 1, 0, 0, 1, 0, 0});
    for (int i = 0; i < kSlots; ++i) {
        PlainSlot slot{i % kBones, {}, {}};
        std::copy(picture.corners, picture.corners + 8, slot.corners);
        std::copy(picture.uvs, picture.uvs + 8, slot.uvs);
        s.slots.push_back(slot);
    }
    s.time = startTime;
    s.toWorld = toWorld;
    return s;
}

void plainFrame(std::vector<PlainSkeleton>& skeletons, std::vector<Vertex>& vertices, std::vector<uint16_t>& indices,
                Canvas& canvas, const Texture* texture) {
    for (PlainSkeleton& s : skeletons) {
        // Wraps at the loop's end and keeps the remainder: 0.99 becomes about 0.007.
        s.time = std::fmod(s.time + kFrameDt, kLoop);
        // A triangle wave from 0 to 1 and back: 0.25 s gives 0.5, 0.5 s gives 1, 0.75 s gives 0.5.
        const float rise = s.time < 0.5f ? s.time / 0.5f : 1 - (s.time - 0.5f) / 0.5f;
        // Parents come first in the list, so each child reads a matrix already made for this
        // frame.
        for (PlainBone& bone : s.bones) {
            // Bone 1 halfway up its swing: -13 + 14 * 0.5 = -6 degrees, then radians.
            const float r = (bone.rotation + bone.swing * rise) * kRadians;
            const float la = std::cos(r), lc = std::sin(r), lb = std::cos(r + 90 * kRadians),
                        ld = std::sin(r + 90 * kRadians);
            if (bone.parent < 0) {
                bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld, bone.wx = bone.x, bone.wy = 0;
                continue;
            }
            const PlainBone& p = s.bones[static_cast<size_t>(bone.parent)];
            // A bone's y offset is 0, so only the parent's x axis moves its origin.
            bone.wx = p.a * bone.x + p.wx;
            bone.wy = p.c * bone.x + p.wy;
            bone.a = p.a * la + p.b * lc, bone.b = p.a * lb + p.b * ld;
            bone.c = p.c * la + p.d * lc, bone.d = p.c * lb + p.d * ld;
        }
        // Clearing keeps the capacity, so once grown to 160 vertices and 240 indices the buffers
        // are reused without allocating.
        vertices.clear();
        indices.clear();
        for (const PlainSlot& slot : s.slots) {
            const PlainBone& bone = s.bones[static_cast<size_t>(slot.bone)];
            const uint16_t first = static_cast<uint16_t>(vertices.size());
            for (int i = 0; i < 8; i += 2) {
                const Vec2 p{bone.a * slot.corners[i] + bone.b * slot.corners[i + 1] + bone.wx,
                             bone.c * slot.corners[i] + bone.d * slot.corners[i + 1] + bone.wy};
                vertices.push_back({s.toWorld.apply(p), Color4B::WHITE, Vec2{slot.uvs[i], slot.uvs[i + 1]}});
            }
            // The second slot has first = 4 and adds 4, 5, 6, 6, 7, 4.
            for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<uint16_t>(first + i));
        }
        // One call per skeleton, so a frame makes 20.
        canvas.drawTriangles(texture, BlendMode::Alpha, vertices.data(), static_cast<int>(vertices.size()),
                             indices.data(), static_cast<int>(indices.size()));
    }
}

bench::FigureResult measureSkeleton() {
    Director::resetForTests();
    // Needed only to hold the texture; both sides draw into the dropping canvas, so its size does
    // not matter.
    const std::unique_ptr<Renderer> renderer = Renderer::createHeadless(16, 16);
    const RefPtr<Texture> texture = Texture::createWithImage(Image(128, 128, Color4B::WHITE));
    // Whatever the page is called, the loader hands back the one white texture, so no picture file
    // is read.
    const auto atlas = Atlas::parse(atlasText(), "bench.atlas", "", [&](const AtlasPage&) {
        return AtlasTexture{RefPtr<Ref>(texture.get()), 128, 128};
    });
    const auto data = SkeletonJson::read(skeletonJson(), atlas, "bench.json");
    if (!data) return {};

    DroppingCanvas canvas;
    std::vector<RefPtr<SkeletonNode>> nodes;
    std::vector<PlainSkeleton> plain;
    for (int i = 0; i < kSkeletons; ++i) {
        // Starts are spread from 0 to 0.95 s, all inside the loop, so the skeletons are in
        // different phases.
        const float start = static_cast<float>(i) * 0.05f;
        RefPtr<SkeletonNode> node = SkeletonNode::createWithData(data);
        node->setPosition(static_cast<float>(i % 5) * 100, static_cast<float>(i / 5) * 200);
        node->setAnimation(0, "idle", true);
        // Brings the node to the time its plain twin starts from, so both sides run through the
        // same poses.
        node->update(start);
        nodes.push_back(node);
        // The matrix is copied now, so the node must already be positioned. Slot 0 must have a
        // "pic", since the result of find is dereferenced.
        plain.push_back(
            plainSkeleton(*data->defaultSkinPtr()->find(0, "pic"), start, node->getNodeToParentTransform()));
    }
    // The nodes are in no scene: update and draw are called directly, so no scene traversal is
    // timed.
    const double ours = bench::microsecondsPerCall(
        [&] {
            for (const RefPtr<SkeletonNode>& node : nodes) {
                node->update(kFrameDt);
                node->draw(canvas, node->getNodeToParentTransform());
            }
        },
        300);
    // Kept outside the timed call so their capacity carries over from frame to frame.
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    const double reference =
        bench::microsecondsPerCall([&] { plainFrame(plain, vertices, indices, canvas, texture.get()); }, 300);
    // Nodes are released before the Director is reset; the texture and then the renderer follow
    // when the function returns.
    nodes.clear();
    AutoreleasePool::getInstance().drain();
    Director::resetForTests();
    return {ours, reference, "us/frame"};
}

// Runs during static initialisation, before main asks for the figures. The 2 lets the nodes take
// up to twice the plain loop's time.
const bool registered = bench::registerFigure("skeleton", 2, measureSkeleton);

}  // namespace
