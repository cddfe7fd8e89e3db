#pragma once
// The splash: a red screen that claims every touch, so nothing reacts while the
// game gets ready behind it.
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

private:
    engine::Sprite* aspectBox_ = nullptr;
};
