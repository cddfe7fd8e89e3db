#pragma once
// The screen over a gold rush run: "GOLD RUSH!" dropping in under the top edge, on
// the shared base of the menu screens. The title fades when the run's result comes.
#include <functional>

#include "engine/render/Label.h"
#include "game/screens/MenuLayer.h"

class GoldRushMenu : public MenuLayer {
public:
    static GoldRushMenu* create();
    bool init() override;

    // The title drops from above the frame to its place.
    void animateOnEnter() override;
    // The title fades out; `done` is not called (the screen stays until the rebuild).
    void animateOnExit(std::function<void()> done) override;

    // Made on first call, above the frame.
    engine::Label* getGoldRushTitlelabel();
    engine::Vec2 getGoldRushTitlelabelPosHide();
    engine::Vec2 getGoldRushTitlelabelPosShow();

    GoldRushMenu() = default;

private:
    engine::Label* title_ = nullptr;  // a child of the frame
};
