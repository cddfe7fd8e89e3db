#pragma once
// The scenery behind the track: a layer holding one parallax background, chosen by
// its theme number. The gameplay creates one per attempt; the camera moves the
// gameplay layer and with it the theme, so each background layer shifts by its ratio.
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Size.h"
#include "game/themes/ParallaxBackground.h"
#include "game/themes/ThemeTypes.h"
#include "game/widgets/TextInk.h"

namespace engine {
class ActionInterval;
}
namespace scenery {
struct SceneryLook;
}

class Theme : public engine::Layer {
public:
    // `size` is the world box, `trackY` the running line in scene coordinates and
    // `trackHeight` the height of the track strip. Autoreleased.
    static Theme* createWithType(THEME_TYPE type, const engine::Size& size, float trackY, float trackHeight);
    // The pictures the scenery of `type` shows (none for a type without one).
    static std::vector<std::string> picturesOf(THEME_TYPE type);
    // How text over the sky of `type` is written (black without a scenery).
    static TextInk inkOnSkyOf(THEME_TYPE type);
    // How text over the ground of `type` is written (white without a scenery).
    static TextInk inkOnGroundOf(THEME_TYPE type);

    // Replaces the background: the old one disappears at once and is deleted 5 s
    // later; a number without a scenery leaves the theme empty. The flag has no effect.
    void setTheme(THEME_TYPE type, bool animated);
    // Runs a copy of `action` on `node` and on everything below it.
    void runRecursiveAction(engine::Node* node, engine::ActionInterval* action);

    ParallaxBackground* getBackground() const { return background_; }
    THEME_TYPE getType() const { return type_; }

    Theme() = default;

private:
    // The look of a theme number's scenery, or null for a number without one.
    static const scenery::SceneryLook* lookOf(THEME_TYPE type);
    // The scenery of a theme number, or null for a number without one.
    ParallaxBackground* createBackground(THEME_TYPE type) const;

    ParallaxBackground* background_ = nullptr;  // a child
    THEME_TYPE type_ = THEME_RIO_DE_JANEIRO;
    engine::Size size_;
    float trackY_ = 0;
    float trackHeight_ = 0;
};
