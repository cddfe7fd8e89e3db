/*
 * Keeps a list of nodes attached to the running scene. show and remove edit nodes_, whose
 * references keep a node alive while it is between scenes. As long as the list is not empty, a
 * timer calls follow on each frame to move nodes whose parent is no longer the running scene.
 */
#include "hosts/desktop/bridge/HostOverlays.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace desktop {
namespace {
constexpr const char* kFollowKey = "host_overlays_follow";
}

HostOverlays::~HostOverlays() {
    // The timer captures this, so it stops before the nodes are let go.
    followEveryFrame(false);
    for (auto& node : nodes_) {
        if (node->getParent()) node->removeFromParent();
    }
}

void HostOverlays::show(engine::Node* node) {
    // Each node is listed once, so a single remove is enough to take it away.
    if (!node || isShown(node)) return;
    nodes_.emplace_back(node);
    // Attaches the node at once; if no scene is running yet, the timer does it later.
    follow();
    followEveryFrame(true);
}

void HostOverlays::remove(engine::Node* node) {
    auto found = std::find_if(nodes_.begin(), nodes_.end(), [node](const auto& shown) { return shown.get() == node; });
    if (found == nodes_.end()) return;
    // Detached before the erase, which may drop the last reference to the node.
    if (node->getParent()) node->removeFromParent();
    nodes_.erase(found);
    if (nodes_.empty()) followEveryFrame(false);
}

bool HostOverlays::isShown(const engine::Node* node) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [node](const auto& shown) { return shown.get() == node; });
}

void HostOverlays::follow() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (auto& node : nodes_) {
        if (node->getParent() == scene) continue;
        // Taken off the old scene without cleanup: the overlay keeps its actions.
        if (node->getParent()) node->removeFromParentAndCleanup(false);
        scene->addChild(node.get(), kOverlayZ);
    }
}

void HostOverlays::followEveryFrame(bool on) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (!on) {
        scheduler->unschedule(kFollowKey, this);
    } else if (!scheduler->isScheduled(kFollowKey, this)) {
        scheduler->schedule([this](float) { follow(); }, this, kFollowKey, 0, engine::Scheduler::REPEAT_FOREVER, 0,
                            false);
    }
}

}  // namespace desktop
