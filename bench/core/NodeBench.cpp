// Figure "node": one frame of a 2,000-node tree with 500 running actions,
// against the same work written as a bare loop over plain structs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "bench/core/AllocationCounter.h"
#include "bench/figure.h"
#include "engine/core/Actions.h"
#include "engine/core/Canvas.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

constexpr int kGroups = 40;
constexpr int kPerGroup = 49;  // 40 groups + 40·49 leaves + the scene ≈ 2,000 nodes
// Fewer than the leaves that qualify: every fourth leaf makes 13 per group, 520 in all. The cap is
// reached at the sixth such leaf of the 39th group, so the last group has no moving leaves.
constexpr int kMoving = 500;
constexpr float kDt = 1.0f / 60;

// Takes the draw calls without drawing; the figure measures the scene graph.
class NullCanvas : public Canvas {
public:
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    void drawTriangles(const Texture*, BlendMode, const Vertex*, int, const uint16_t*, int) override {}
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
};

// A tree like a busy screen: groups of leaves, a quarter of the leaves moving
// back and forth forever.
Scene* buildTree() {
    Scene* scene = Scene::create();
    int moving = 0;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 10), 0);
        scene->addChild(group, g % 3);
        for (int i = 0; i < kPerGroup; ++i) {
            Node* leaf = Node::create();
            // A 20x20 leaf anchored at its middle has the anchor 10 units in on both axes;
            // buildPlain writes that 10, 10 directly.
            leaf->setContentSize(Size{20, 20});
            leaf->setAnchorPoint(Vec2{0.5f, 0.5f});
            leaf->setPosition(static_cast<float>(i * 3), static_cast<float>(i));
            group->addChild(leaf, i % 5);
            if (moving < kMoving && i % 4 == 0) {
                // The two offsets cancel, so a round takes one second and adds up to no net move,
                // however many frames the benchmark runs.
                leaf->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.5f, Vec2{10, 0}), MoveBy::create(0.5f, Vec2{-10, 0}))));
                ++moving;
            }
        }
    }
    return scene;
}

// The anchor is in units, not a fraction of the size. Both matrices hold the x axis in 0 and 1,
// the y axis in 2 and 3, and the translation in 4 and 5.
struct PlainNode {
    float x, y, rotation, scaleX, scaleY, anchorX, anchorY;
    int parent;  // index, −1 for the root; parents come before children
    float local[6];
    float world[6];
    bool dirty;
    // Whether the current pass recomputed the world matrix; children read it later in that same
    // pass.
    bool worldChanged;
};

// One running action as plain data: a back-and-forth move of two legs, each
// with its own length and offset, as the engine's sequence holds them.
struct PlainMove {
    // An index, since growing the node vector while building would invalidate a pointer.
    int node;
    float elapsed;
    float startX, startY, previousX, previousY;
    float legDuration[2];
    float legDeltaX[2];
    int leg;  // 0 out, 1 back
};

struct PlainWorld {
    std::vector<PlainNode> nodes;
    std::vector<PlainMove> moves;
};

// Lays out the same tree and picks the same 500 leaves as buildTree. The root goes in first and
// each group before its leaves, which is the order plainFrame relies on. The flags start true, so
// the first frame fills every matrix.
PlainWorld buildPlain() {
    PlainWorld w;
    w.nodes.push_back({0, 0, 0, 1, 1, 0, 0, -1, {}, {}, true, true});
    int moving = 0;
    for (int g = 0; g < kGroups; ++g) {
        const int group = static_cast<int>(w.nodes.size());
        w.nodes.push_back({static_cast<float>(g * 10), 0, 0, 1, 1, 0, 0, 0, {}, {}, true, true});
        for (int i = 0; i < kPerGroup; ++i) {
            const int leaf = static_cast<int>(w.nodes.size());
            w.nodes.push_back(
                {static_cast<float>(i * 3), static_cast<float>(i), 0, 1, 1, 10, 10, group, {}, {}, true, true});
            if (moving < kMoving && i % 4 == 0) {
                const PlainNode& n = w.nodes[static_cast<std::size_t>(leaf)];
                w.moves.push_back({leaf, 0, n.x, n.y, n.x, n.y, {0.5f, 0.5f}, {10, -10}, 0});
                ++moving;
            }
        }
    }
    return w;
}

// The same arithmetic the engine does: a stacking move by ±10 over 0.5 s legs,
// local transforms of changed nodes, world transforms below a change.
void plainFrame(PlainWorld& w) {
    for (PlainMove& m : w.moves) {
        PlainNode& n = w.nodes[static_cast<std::size_t>(m.node)];
        m.elapsed += kDt;
        // Clamped so that a leg ends on its full offset. At 1/60 s a step, 0.5 s takes about 30
        // frames; time past the end is dropped, not carried into the next leg.
        const float t = std::min(1.0f, m.elapsed / m.legDuration[m.leg]);
        // Adds any shift made from outside since the last frame, so the move stacks on it instead
        // of overwriting it. Nothing else moves these nodes, so here the term is zero.
        m.startX += n.x - m.previousX;
        m.startY += n.y - m.previousY;
        n.x = m.startX + m.legDeltaX[m.leg] * t;
        m.previousX = n.x;
        m.previousY = n.y;
        n.dirty = true;
        if (t >= 1) {
            // Swaps 0 and 1; the next leg starts where this one ended, for example out from x = 0
            // to 10, then back from 10 to 0.
            m.leg ^= 1;
            m.elapsed = 0;
            m.startX = m.previousX = n.x;
            m.startY = m.previousY = n.y;
        }
    }
    // One forward pass is enough because parents precede children. After the first frame only the
    // 500 moving leaves get new matrices; the other nodes just test their flags.
    for (PlainNode& n : w.nodes) {
        if (n.dirty) {
            const float radians = n.rotation * std::numbers::pi_v<float> / 180;
            const float c = std::cos(radians), s = std::sin(radians);
            n.local[0] = c * n.scaleX;
            n.local[1] = -s * n.scaleX;
            n.local[2] = s * n.scaleY;
            n.local[3] = c * n.scaleY;
            // Shifts the origin so that the anchor lands on the position. Unrotated and at scale
            // 1, leaf i = 4 starts at (12, 4) with anchor (10, 10), so its translation is (2, -6).
            n.local[4] = n.x - (n.local[0] * n.anchorX + n.local[2] * n.anchorY);
            n.local[5] = n.y - (n.local[1] * n.anchorX + n.local[3] * n.anchorY);
        }
        const bool parentChanged = n.parent >= 0 && w.nodes[static_cast<std::size_t>(n.parent)].worldChanged;
        // Written for every node, changed or not, so a true left from the last frame cannot make
        // children recompute.
        n.worldChanged = n.dirty || parentChanged;
        if (n.worldChanged) {
            if (n.parent < 0) {
                for (int k = 0; k < 6; ++k) n.world[k] = n.local[k];
            } else {
                const float* p = w.nodes[static_cast<std::size_t>(n.parent)].world;
                const float* l = n.local;
                // Parent times local: for that leaf in the group at x = 10, the world translation
                // comes to (10 + 2, -6), or (12, -6).
                n.world[0] = p[0] * l[0] + p[2] * l[1];
                n.world[1] = p[1] * l[0] + p[3] * l[1];
                n.world[2] = p[0] * l[2] + p[2] * l[3];
                n.world[3] = p[1] * l[2] + p[3] * l[3];
                n.world[4] = p[0] * l[4] + p[2] * l[5] + p[4];
                n.world[5] = p[1] * l[4] + p[3] * l[5] + p[5];
            }
        }
        n.dirty = false;
    }
    benchmark::DoNotOptimize(w.nodes.data());
}

void BM_NodeTreeFrame(benchmark::State& state) {
    Director::resetForTests();
    Director* director = Director::getInstance();
    NullCanvas canvas;
    director->setCanvas(&canvas);
    director->runWithScene(buildTree());
    for (int i = 0; i < 10; ++i) director->step(kDt);
    for (auto _ : state) director->step(kDt);
    // The director was given the address of the local canvas, so it is reset before the canvas
    // goes out of scope.
    Director::resetForTests();
}
BENCHMARK(BM_NodeTreeFrame);

void BM_PlainStructFrame(benchmark::State& state) {
    PlainWorld world = buildPlain();
    for (auto _ : state) plainFrame(world);
}
BENCHMARK(BM_PlainStructFrame);

bench::FigureResult measureNodeFigure() {
    Director::resetForTests();
    Director* director = Director::getInstance();
    NullCanvas canvas;
    director->setCanvas(&canvas);
    director->runWithScene(buildTree());
    // Warm up past the first round of every action, so pools and lists are sized.
    for (int i = 0; i < 120; ++i) director->step(kDt);

    const std::uint64_t before = bench::allocationCount();
    // Ten seconds of play, or ten rounds of each action, so the count also covers the frames where
    // legs change and rounds restart.
    constexpr int kCountedFrames = 600;
    for (int i = 0; i < kCountedFrames; ++i) director->step(kDt);
    const std::uint64_t allocations = bench::allocationCount() - before;

    bench::FigureResult result;
    result.unit = "us/frame";
    result.ours = bench::microsecondsPerCall([&] { director->step(kDt); }, 300);
    // Takes the tree down before the reference is timed, and while the canvas still exists.
    Director::resetForTests();

    PlainWorld world = buildPlain();
    result.reference = bench::microsecondsPerCall([&] { plainFrame(world); }, 300);
    char note[160];
    std::snprintf(note, sizeof note,
                  "node: %d nodes, %d running actions; heap allocations in %d steady-state frames: %llu (%s)",
                  1 + kGroups * (1 + kPerGroup), kMoving, kCountedFrames, static_cast<unsigned long long>(allocations),
                  allocations == 0 ? "none" : "ALLOCATES");
    result.note = note;
    return result;
}

const bool registered = bench::registerFigure("node", 3.0, measureNodeFigure);

}  // namespace
