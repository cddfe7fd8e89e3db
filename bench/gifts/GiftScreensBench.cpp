// Figures "gift_screen" and "bag_screen": the busiest frames of the two prize screens
// as the Director steps them (the screen's actions, its skeleton, the HUD, the whole
// scene handed to a canvas that drops the triangles) against the same frames posed
// by plain code: the screen set up again the same way, its nodes paused, and every
// node put each frame where the first run had it (the skeleton plays in both).
// The gift screen is measured while all fifty coins are in flight, the bag screen
// while the item jumps out in front of the turning beams.
// Beside each: the absolute cost against a 60 fps frame, and whether those frames
// allocate once the coins (or the item) have been made.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "bench/core/AllocationCounter.h"
#include "bench/figure.h"
#include "engine/render/SkeletonNode.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gifts/BagPurchase.h"
#include "game/gifts/GiftOpening.h"
#include "game/gifts/GiftReceiveLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/HudLayer.h"
#include "game/shop/ShopManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;
constexpr double kFrameBudgetMicroseconds = 1e6 / 60;
// The shortest coin flight lasts 0.75 s: over these frames every coin is in the air.
constexpr int kGiftFrames = 42;
// The item's jump, the title and the beams' growth.
constexpr int kBagFrames = 90;

// The HUD over a fresh game, with the two prize skeletons cached and the bag's
// shuffle fixed, so both runs of a figure give the same item.
class PrizeStage : public bench::HeadlessGame {
public:
    PrizeStage() {
        ShopManager::getInstance()->setShuffleSeedSource([] { return 1u; });
        auto space = SpaceDirector::getInstance();
        for (const char* name : {GiftReceiveLayer::kSkeletonName, NewItemsLayer::kSkeletonName}) {
            space->preload_spine_json_data(name);
            ready = ready && space->get_spine_data_from_cache(name);
        }
        hud = HudLayer::create();
        scene->addChild(hud, 10);
        hud->refreshCoins(0);
    }

    // Steps until `done` holds, at most ten seconds.
    bool stepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 600 && !done(); ++frame) director->step(kDt);
        return done();
    }

    HudLayer* hud = nullptr;
    bool ready = true;
};

// Where a node stands and how it shows in one frame.
struct Pose {
    engine::Vec2 position;
    float scaleX, scaleY, rotation;
    uint8_t opacity;
    bool visible;
};

// Every node of the screen but its skeletons, which play in both runs.
void collectPosed(engine::Node* node, std::vector<engine::Node*>& nodes) {
    if (dynamic_cast<engine::SkeletonNode*>(node)) return;
    nodes.push_back(node);
    for (engine::Node* child : node->getChildren()) collectPosed(child, nodes);
}

// A screen brought to the start of its busiest stretch on a fresh stage; null when it cannot be.
using Scenario = engine::Node* (*)(PrizeStage&);

// The third gift opened: the frames right after the box's splash, all coins flying.
engine::Node* giftInFlight(PrizeStage& stage) {
    Progress::getInstance().setCount(Progress::Count::GIFTS_OPENED, 2);
    GiftReceiveLayer* gift = GiftReceiveLayer::create();
    HudLayer* hud = stage.hud;
    gift->setCoinArrivedCallback([hud] { hud->getCoins()->animateCoinsCollect(); });
    gift->setState(0);
    stage.scene->addChild(gift);
    if (!stage.stepUntil([gift] { return gift->getGifButton()->isActive(); })) return nullptr;
    const engine::Sprite* icon = hud->getCoins()->getCoinSprite();
    gift_opening::open_gift(gift, icon->getParent()->convertToWorldSpace(icon->getPosition()));
    if (!stage.stepUntil([gift] { return gift->getState() == 3; })) return nullptr;
    return gift;
}

// A bag bought: the frames from the item leaving the bag.
engine::Node* bagGivingItsItem(PrizeStage& stage) {
    Progress::getInstance().setCoins(150);
    NewItemsLayer* bag = NewItemsLayer::create();
    stage.scene->addChild(bag);
    // Wired as the scene wires them, so they exist before they show.
    bag->getShareButton();
    bag->getPlayButton();
    bag->setState(0);
    bag->setWin_item_price(150);
    if (!stage.stepUntil([bag] { return bag->getState() == 4; })) return nullptr;
    bag_purchase::buy(bag);
    if (!stage.stepUntil([bag] { return bag->getState() >= 6; })) return nullptr;
    return bag;
}

// The scenario on the stage and the screen's posed nodes; false when it did not get there.
bool setUp(PrizeStage& stage, Scenario scenario, std::vector<engine::Node*>& nodes) {
    engine::Node* screen = stage.ready ? scenario(stage) : nullptr;
    if (screen) collectPosed(screen, nodes);
    return screen != nullptr;
}

bench::FigureResult measure(const char* what, Scenario scenario, int frames) {
    std::vector<Pose> poses;
    std::size_t nodeCount = 0;
    double ours = 0;
    int allocatingFrames = 0;
    {
        PrizeStage stage;
        std::vector<engine::Node*> nodes;
        if (!setUp(stage, scenario, nodes)) return {};
        nodeCount = nodes.size();
        poses.reserve(nodeCount * static_cast<std::size_t>(frames));
        Clock::duration spent{};
        for (int frame = 0; frame < frames; ++frame) {
            const std::uint64_t allocations = bench::allocationCount();
            const auto start = Clock::now();
            stage.director->step(kDt);
            spent += Clock::now() - start;
            allocatingFrames += bench::allocationCount() != allocations;
            for (const engine::Node* n : nodes) {
                poses.push_back({n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(),
                                 n->isVisible()});
            }
        }
        ours = std::chrono::duration<double, std::micro>(spent).count() / frames;
    }
    double reference = 0;
    {
        PrizeStage stage;
        std::vector<engine::Node*> nodes;
        if (!setUp(stage, scenario, nodes) || nodes.size() != nodeCount) return {};
        for (engine::Node* n : nodes) n->pause();
        const auto start = Clock::now();
        const Pose* pose = poses.data();
        for (int frame = 0; frame < frames; ++frame) {
            for (engine::Node* n : nodes) {
                n->setPosition(pose->position);
                n->setScale(pose->scaleX, pose->scaleY);
                n->setRotation(pose->rotation);
                n->setOpacity(pose->opacity);
                n->setVisible(pose->visible);
                ++pose;
            }
            stage.director->step(kDt);
        }
        reference = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
    }
    char note[200];
    std::snprintf(note, sizeof note, "%s: %.1f us of the %.0f us of a frame at 60 fps (%s); %d of %d frames allocate",
                  what, ours, kFrameBudgetMicroseconds, ours < kFrameBudgetMicroseconds ? "under" : "OVER",
                  allocatingFrames, frames);
    return {ours, reference, "us/frame", note};
}

const bool giftRegistered = bench::registerFigure(
    "gift_screen", 2.0, [] { return measure("gift screen frame with 50 coins in flight", giftInFlight, kGiftFrames); });
const bool bagRegistered = bench::registerFigure(
    "bag_screen", 2.0, [] { return measure("bag screen frame giving its item", bagGivingItsItem, kBagFrames); });

}  // namespace
