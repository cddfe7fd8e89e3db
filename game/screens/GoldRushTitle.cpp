#include "game/screens/GoldRushTitle.h"

#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"
#include "game/widgets/TextInk.h"

namespace gold_rush_title {

engine::Label* create(float layerHeight, const engine::Size& frame) {
    engine::Label* title = engine::Label::createWithTTF("GOLD RUSH!", "fonts/arial_narrow_7.ttf",
                                                        SpaceDirector::getInstance()->getScaledFontSize(60));
    title->setScale(node_fit::scaleToHeight(title, 0.05f * layerHeight));
    // Red with a white border: bare, it sank into the gold rush's pale sun.
    applyInk(title, {{197, 70, 70}, true, engine::Color3B::WHITE});
    title->setPosition(hiddenPosition(frame));
    return title;
}

}  // namespace gold_rush_title
