#pragma once
// Pictures the desktop host draws over the game (its stand-ins for ads), kept on top
// of whichever scene runs: when the game replaces its scene, they move along to the
// new one, as an ad view of a phone's host stays above the game's view.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace desktop {

class HostOverlays {
public:
    // Above every screen and dialog the game opens.
    static constexpr int kOverlayZ = 10000;

    HostOverlays() = default;
    ~HostOverlays();
    HostOverlays(const HostOverlays&) = delete;
    HostOverlays& operator=(const HostOverlays&) = delete;

    void show(engine::Node* node);
    void remove(engine::Node* node);
    bool isShown(const engine::Node* node) const;

private:
    // Moves every overlay onto the running scene when the scene changed.
    void follow();
    void followEveryFrame(bool on);

    std::vector<engine::RefPtr<engine::Node>> nodes_;
};

}  // namespace desktop
