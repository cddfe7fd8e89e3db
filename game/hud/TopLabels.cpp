/*
 * Lays out four centred labels by shares of the panel's size, which is why the size is set before
 * the labels are made; one ink call then restyles all four.
 */
#include "game/hud/TopLabels.h"

#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

TopLabels* TopLabels::createWithSize(const engine::Size& size) { return engine::createRef<TopLabels>(size); }

bool TopLabels::init(const engine::Size& size) {
    if (!engine::Sprite::init()) return false;
    setContentSize(size);
    title_ = addLabel("SCORE", 30, 0.15f, 0.9f);
    score_ = addLabel("0", 100, 0.5f, 0.575f);
    bestTitle_ = addLabel("BEST", 100, 0.15f, 0.34f);
    best_ = addLabel("0", 100, 0.28f, 0.12f);
    return true;
}

void TopLabels::setInk(const TextInk& ink) {
    for (engine::Label* label : {title_, score_, bestTitle_, best_}) applyInk(label, ink);
}

engine::Label* TopLabels::addLabel(const char* text, float fontSize, float heightShare, float yShare) {
    const engine::Size& size = getContentSize();
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial_narrow_7.ttf",
                                                        SpaceDirector::getInstance()->getScaledFontSize(fontSize));
    // The font size does not decide how tall the label ends up, this scale does: on a panel 200
    // high the score's share of 0.5 gives 100, centred at 115.
    label->setScale(node_fit::scaleToHeight(label, heightShare * size.height));
    label->setColor(engine::Color3B::BLACK);
    label->setPosition(0.5f * size.width, yShare * size.height);
    addChild(label);
    return label;
}
