/*
 * Draws the free-coins offer as a picture with a label over it and switches both between a ready
 * and a grey look. Setting the offer makes the two parts once; later changes of look or content
 * run the same layout, which sizes them from the cell. A reload makes missing parts itself, so it
 * may come first.
 */
#include "game/wardrobe/ShopStarsCell.h"
#include "game/core/Economy.h"

#include <string>

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kReadyPicture = "starsshop/buy_free.png";
constexpr const char* kGreyPicture = "starsshop/video_stars_grey.png";
const engine::Color3B kReadyColour{255, 224, 6};

}  // namespace

ShopStarsCell* ShopStarsCell::create() { return engine::createRef<ShopStarsCell>(); }

void ShopStarsCell::setFreeOffer() {
    if (!button_) {
        button_ = engine::Sprite::create(kGreyPicture);
        addChild(button_);
        auto space = SpaceDirector::getInstance();
        const float fontSize = space->getScaledFontSize(space->isAspectRatio4to3() ? 37.5f : 50);
        label_ = engine::Label::createWithTTF("", "fonts/Triomphe-Bold-autoinstr.ttf", fontSize);
        label_->setAnchorPoint({0.5f, 0.6f});
        addChild(label_, 1);
    }
    label_->setString("FREE +" + std::to_string(economy::videoCoins()));
    layOut();
}

void ShopStarsCell::setPosition(const engine::Vec2& position) {
    const engine::Node* list = getParent();
    // Only y is kept in a list: in one 600 wide, any x becomes 300. A cell without a parent has no
    // width to centre in and takes the position as given.
    VXCollectionViewCell::setPosition(list ? engine::Vec2{0.5f * list->getContentSize().width, position.y} : position);
}

void ShopStarsCell::updateContent() {
    VXCollectionViewCell::updateContent();
    // The content may be updated before the offer is set, when there are no parts to lay out.
    if (button_) layOut();
}

void ShopStarsCell::layOut() {
    const engine::Size cell = getContentSize();
    // Odd cells lean right, even ones left, so a column of offers does not look stiff.
    const float shift = (getItemIndex() % 2 ? 0.02f : -0.02f) * cell.width;
    // In a cell 400 by 200 the picture is 170 high and stands at x 208 when the index is odd, 192
    // when even.
    button_->setScale(node_fit::scaleToHeight(button_, 0.85f * cell.height));
    button_->setPosition(0.5f * cell.width + shift, 0.5f * cell.height);
    label_->setScale(node_fit::scaleToHeight(label_, 0.155f * cell.height));
    // Just above the picture's middle, on its dark band.
    label_->setPosition(button_->getPosition().x, 0.5f * cell.height);
}

void ShopStarsCell::applyLook(bool available) {
    videoReady_ = available;
    button_->setTexture(available ? kReadyPicture : kGreyPicture);
    label_->setColor(available ? kReadyColour : engine::Color3B::WHITE);
    layOut();
}

void ShopStarsCell::reloadVideoCell(bool available, bool animated) {
    if (!button_) setFreeOffer();
    if (!animated) {
        applyLook(available);
        return;
    }
    for (engine::Node* part : {static_cast<engine::Node*>(button_), static_cast<engine::Node*>(label_)}) {
        part->runAction(engine::Sequence::create(engine::EaseIn::create(engine::FadeTo::create(0.4f, 0), 2.4f),
                                                 engine::CallFunc::create([this, part, available] {
                                                     // Both parts fade alike, so the button's turn alone
                                                     // changes picture and text colour while both are
                                                     // faded out. Until then showsVideoReady() still
                                                     // gives the earlier state.
                                                     if (part == button_) applyLook(available);
                                                 }),
                                                 engine::FadeTo::create(0.4f, 255)));
    }
}
