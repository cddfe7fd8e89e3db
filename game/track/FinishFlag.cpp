/*
 * Builds the finish flag from two pictures, sizing and placing the cloth relative to the pole.
 */
#include "game/track/FinishFlag.h"

FinishFlag* FinishFlag::create() { return engine::createRef<FinishFlag>(); }

bool FinishFlag::init() {
    // Sprite::init(file) would call back into this init, so the picture is set afterwards.
    if (!engine::Sprite::init()) return false;
    setTexture("track_parts/small_flag_base.png");
    const engine::Size base = getContentSize();
    engine::Sprite* cloth = engine::Sprite::create("track_parts/small_flag.png");
    // A cloth 200 high on a pole 300 high is scaled by 0.33 * 300 / 200 = 0.495; one without
    // height stays unscaled, avoiding a division by zero.
    if (cloth->getContentSize().height > 0) cloth->setScale(0.33f * base.height / cloth->getContentSize().height);
    const engine::Size clothSize = cloth->getBoundingBox().size;
    cloth->setPosition(0.5f * base.width + 0.5f * clothSize.width, base.height - 0.6f * clothSize.height);
    addChild(cloth);
    return true;
}
