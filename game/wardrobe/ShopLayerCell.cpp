/*
 * Stores an item and three flags, and turns them into sprites when updateContent() runs.
 * setSelected() and setIsNew() also act at once on a ring or badge that already exists, while
 * setItem() and setIsEmpty() need an updateContent() afterwards to show their effect. Sprites are
 * made on demand and kept as children, so a pointer that is still null means that part was not
 * needed yet. Scales and positions come from the cell's content size, so a resized cell needs
 * updateContent() again.
 */
#include "game/wardrobe/ShopLayerCell.h"

#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr float kRingShare = 0.85f;  // of the cell's width
constexpr float kSelectSeconds = 0.125f;
constexpr int kBadgeZ = 10;
constexpr int kSocialZ = 100;
}  // namespace

ShopLayerCell* ShopLayerCell::create() { return engine::createRef<ShopLayerCell>(); }

// Drops the old picture even if the item is the same, because layOutItem() makes a picture only
// when there is none. Without this a reused cell would keep showing its former item.
void ShopLayerCell::setItem(ShopItem* item) {
    item_ = item;
    if (picture_) {
        picture_->removeFromParent();
        picture_ = nullptr;
    }
}

void ShopLayerCell::setSelected(bool selected) { setSelected(selected, false); }

void ShopLayerCell::setSelected(bool selected, bool animated, std::function<void()> done) {
    selected_ = selected;
    // Before the first updateContent() there is no ring: the flag is kept for that call to read,
    // and `done` runs at once, so a caller waiting for it goes on in either case.
    if (!selectedCircle_ || !animated) {
        if (selectedCircle_) {
            // A resize still under way would override the scale set next, and its closing step
            // could hide the ring again. The `done` of an animation stopped this way is not
            // called.
            selectedCircle_->stopAllActions();
            selectedCircle_->setScale(ringScale(selectedCircle_));
            selectedCircle_->setVisible(selected && !empty_);
        }
        if (done) done();
        return;
    }
    const float full = ringScale(selectedCircle_);
    selectedCircle_->stopAllActions();
    if (selected) {
        selectedCircle_->setVisible(true);
        // With a full scale of 0.5 the ring starts at 0.35 and grows to 0.5. When deselected it
        // shrinks to 0 from whatever scale it has at that moment.
        selectedCircle_->setScale(0.7f * full);
    }
    engine::ActionInterval* resize = engine::ScaleTo::create(kSelectSeconds, selected ? full : 0);
    // The closing step runs after this call has returned, so it holds its own copies of `full`,
    // `selected` and `done`.
    selectedCircle_->runAction(engine::Sequence::create({resize, engine::CallFunc::create([this, selected, full, done] {
                                                             // A ring shrunk away is hidden at its resting size for
                                                             // next time.
                                                             if (!selected) {
                                                                 selectedCircle_->setVisible(false);
                                                                 selectedCircle_->setScale(full);
                                                             }
                                                             if (done) done();
                                                         })}));
}

void ShopLayerCell::setIsNew(bool isNew) {
    isNew_ = isNew;
    // A badge not made yet is left to updateContent(), which reads the same flag. An empty cell
    // keeps its badge hidden whatever the flag says.
    if (newBadge_) newBadge_->setVisible(isNew_ && !empty_);
}

// Only the flag changes here; the question mark and the item's parts trade places in
// updateContent().
void ShopLayerCell::setIsEmpty(bool empty) { empty_ = empty; }

engine::Sprite* ShopLayerCell::getSocialCircle() {
    if (!socialCircle_) {
        // Starts without a picture, which showSocialCircle() supplies. At z 100 it lies over the
        // badge at z 10.
        socialCircle_ = engine::Sprite::create();
        socialCircle_->setVisible(false);
        addChild(socialCircle_, kSocialZ);
    }
    return socialCircle_;
}

// Size and place are set by updateContent(), and only for a circle that exists by then, so a
// layout pass has to follow the first call.
void ShopLayerCell::showSocialCircle(const std::string& picture) {
    engine::Sprite* circle = getSocialCircle();
    circle->setTexture(picture);
    circle->setVisible(true);
}

engine::Sprite* ShopLayerCell::getIsEmptySprite() {
    if (!questionMark_) {
        questionMark_ = engine::Sprite::create("shop/question.png");
        questionMark_->setOpacity(100);
        addChild(questionMark_);
    }
    return questionMark_;
}

engine::Sprite* ShopLayerCell::getNewItemSprite() {
    if (!newBadge_) {
        newBadge_ = engine::Sprite::create("universal/empty_bagde.png");
        const engine::Size badge = newBadge_->getContentSize();
        engine::Label* label = engine::Label::createWithTTF("NEW", "fonts/NotoSans-Regular.ttf",
                                                            SpaceDirector::getInstance()->getScaledFontSize(30));
        // The label is a child of the badge and is measured in the badge's own space, so it keeps
        // 0.6 of the badge's width at any cell size.
        label->setScale(node_fit::scaleToWidth(label, 0.6f * badge.width));
        label->setPosition(badge.width / 2, badge.height / 2);
        newBadge_->addChild(label);
        addChild(newBadge_, kBadgeZ);
    }
    return newBadge_;
}

float ShopLayerCell::ringScale(const engine::Sprite* ring) const {
    return node_fit::scaleToWidth(ring, kRingShare * getContentSize().width);
}

void ShopLayerCell::updateContent() {
    VXCollectionViewCell::updateContent();
    const engine::Size size = getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};

    if (empty_) {
        engine::Sprite* question = getIsEmptySprite();
        question->setScale(node_fit::scaleToWidth(question, kRingShare * size.width));
        question->setPosition(centre);
        question->setVisible(true);
        // An item's parts may still exist from before the cell became empty, or may never have
        // been made, hence the null check.
        for (engine::Sprite* part : {circle_, selectedCircle_, picture_, socialCircle_, newBadge_}) {
            if (part) part->setVisible(false);
        }
        return;
    }
    if (questionMark_) questionMark_->setVisible(false);

    // Both rings are made together, so testing one covers the other, and the loop below can use
    // them unchecked.
    if (!circle_) {
        circle_ = engine::Sprite::create("shop/item_circle.png");
        addChild(circle_);
        selectedCircle_ = engine::Sprite::create("shop/item_circle_selected.png");
        addChild(selectedCircle_);
    }
    for (engine::Sprite* ring : {circle_, selectedCircle_}) {
        // Laying out cuts a running selection animation short. The ring goes straight to its
        // resting size, and selected_, already set to the target state, decides whether it shows.
        ring->stopAllActions();
        ring->setScale(ringScale(ring));
        ring->setPosition(centre);
    }
    circle_->setVisible(true);
    selectedCircle_->setVisible(selected_);
    layOutItem();

    if (socialCircle_) {
        // Over the circle, at its size.
        socialCircle_->setScale(ringScale(socialCircle_));
        socialCircle_->setPosition(centre);
    }

    // The badge is made for any cell that is not empty, even if its item is not new; only its
    // visibility follows the flag.
    engine::Sprite* badge = getNewItemSprite();
    badge->setScale(node_fit::scaleToWidth(badge, 0.4f * size.width));
    badge->setPosition(0.75f * size.width, 0.7f * size.height);
    badge->setVisible(isNew_);
}

// Half the cell wide, unless that makes it half the cell tall: then 0.38 of the cell's height.
void ShopLayerCell::layOutItem() {
    if (!item_) return;
    const engine::Size size = getContentSize();
    if (!picture_) {
        picture_ = engine::Sprite::create(item_->getImgPath());
        addChild(picture_);
    }
    float scale = node_fit::scaleToWidth(picture_, 0.5f * size.width);
    // The height is compared with half the cell's width, so any picture at least as tall as it is
    // wide takes this branch. In a 200 x 200 cell a 100 x 150 picture gets scale 1, is 150 tall
    // against a limit of 100, and is refitted to 76 tall, a scale of about 0.51. A 100 x 60
    // picture stays at 1.
    if (picture_->getContentSize().height * scale >= 0.5f * size.width) {
        scale = node_fit::scaleToHeight(picture_, 0.38f * size.height);
    }
    picture_->setScale(scale);
    picture_->setPosition(size.width / 2, size.height / 2);
    picture_->setVisible(true);
}
