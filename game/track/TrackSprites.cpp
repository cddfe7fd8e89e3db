/*
 * Builds the small sprites used on the track, sized either as a given rectangle or by scaling a
 * picture uniformly to a wanted height. The numbered sign starts from the scaled picture and adds
 * its number as a child label.
 */
#include "game/track/TrackSprites.h"

#include "engine/render/Label.h"
#include "game/core/SpaceDirector.h"

engine::Sprite* createPlainRect(float width, float height, const engine::Color3B& colour, uint8_t opacity) {
    engine::Sprite* rect = engine::Sprite::create();
    rect->setTextureRect(engine::Rect(0, 0, width, height));
    rect->setColor(colour);
    rect->setOpacity(opacity);
    return rect;
}

void setPictureAtHeight(engine::Sprite* sprite, const std::string& picture, float height) {
    sprite->setTexture(picture);
    const float pictureHeight = sprite->getContentSize().height;
    // A picture 200 high wanted at 50 gets scale 0.25; the test avoids dividing by a zero height.
    if (pictureHeight > 0) sprite->setScale(height / pictureHeight);
}

engine::Sprite* createPictureAtHeight(const std::string& picture, float height) {
    engine::Sprite* sprite = engine::Sprite::create();
    setPictureAtHeight(sprite, picture, height);
    return sprite;
}

engine::Sprite* createNumberedSign(const std::string& picture, float height, int number) {
    engine::Sprite* sign = createPictureAtHeight(picture, height);
    const engine::Size signSize = sign->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(std::to_string(number), "fonts/arial_narrow_7.ttf",
                                                        SpaceDirector::getInstance()->getScaledFontSize(60));
    // Without a label the sign is still returned, just with no number.
    if (!label) return sign;
    label->setTextColor(engine::Color4B::BLACK);
    const float labelHeight = label->getContentSize().height;
    // Measured in the sign's unscaled size, because the sign's own scale applies to its children
    // too.
    if (labelHeight > 0) label->setScale(0.8f * signSize.height / labelHeight);
    label->setPosition(0.5f * signSize.width, 0.35f * signSize.height);
    sign->addChild(label);
    return sign;
}
