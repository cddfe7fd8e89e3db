/*
 * Makes the title label at its waiting place above the frame; the caller adds it to a parent and
 * moves it.
 */
#include "game/screens/GoldRushTitle.h"

#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace gold_rush_title {

engine::Label* create(float layerHeight, const engine::Size& frame) {
    engine::Label* title = engine::Label::createWithTTF("GOLD RUSH!", "fonts/arial_narrow_7.ttf",
                                                        SpaceDirector::getInstance()->getScaledFontSize(60));
    title->setColor({197, 70, 70});
    // This scale sets the final size: 50 for a layer 1000 high.
    title->setScale(node_fit::scaleToHeight(title, 0.05f * layerHeight));
    title->setPosition(hiddenPosition(frame));
    return title;
}

}  // namespace gold_rush_title
