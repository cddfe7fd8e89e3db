#pragma once
// The splash: a red screen that claims every touch, so nothing reacts while the
// game gets ready behind it, with a thin bar near the bottom showing how far the
// preloading has come.
#include "engine/core/Layer.h"

namespace engine {
class Sprite;
}

class PreloadScreen : public engine::Layer {
public:
    static PreloadScreen* create();
    bool init() override;

    // The 9:16 box, invisible, centred (screens may measure against it).
    engine::Sprite* getAspectBox() const { return aspectBox_; }

    // 0 to 1: how much of the bar is filled.
    void setProgress(float progress);
    float getProgress() const { return progress_; }

private:
    engine::Sprite* aspectBox_ = nullptr;
    engine::Sprite* progressFill_ = nullptr;  // a child of the bar
    float barWidth_ = 0;
    float barHeight_ = 0;
    float progress_ = 0;
};
