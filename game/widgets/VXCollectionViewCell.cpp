/*
 * Creates the cell's optional children on first request and plays its three animations.
 * updateContent places only the children that exist when it runs, so a label or background first
 * requested later stays unplaced until the next call. The animations share runThen, which appends
 * the caller's callback.
 */
#include "game/widgets/VXCollectionViewCell.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/RefPtr.h"
#include "game/core/SpaceDirector.h"

namespace {
// Runs `action` and then `done`, when there is one.
void runThen(engine::Node* node, engine::ActionInterval* action, std::function<void()> done) {
    if (!done) {
        node->runAction(action);
        return;
    }
    // The callback is the last step of the sequence, so it runs only after the action has
    // finished.
    node->runAction(engine::Sequence::create({action, engine::CallFunc::create(std::move(done))}));
}
}  // namespace

VXCollectionViewCell* VXCollectionViewCell::create() { return engine::createRef<VXCollectionViewCell>(); }

engine::Label* VXCollectionViewCell::getTitleLabel() {
    if (!titleLabel_) {
        titleLabel_ =
            engine::Label::createWithTTF("", "fonts/arial.ttf", SpaceDirector::getInstance()->getScaledFontSize(30),
                                         engine::Size::ZERO, engine::TextHAlignment::CENTER);
        addChild(titleLabel_);
    }
    return titleLabel_;
}

engine::Sprite* VXCollectionViewCell::getSelectBackground() {
    if (!selectBackground_) {
        selectBackground_ = engine::Sprite::create();
        addChild(selectBackground_);
    }
    return selectBackground_;
}

void VXCollectionViewCell::updateContent() {
    setOpacity(0);
    const engine::Size& size = getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    // The fields are tested directly because calling the getters here would give every cell a
    // label and a background. A 200 by 100 cell puts both at (100, 50).
    if (titleLabel_) titleLabel_->setPosition(centre);
    if (selectBackground_) {
        selectBackground_->setTextureRect({0, 0, size.width, size.height});
        selectBackground_->setPosition(centre);
    }
}

void VXCollectionViewCell::runAppearAnimation(std::function<void()> done) {
    // Any earlier scale is lost: the cell starts at 0 and ends at 1.
    setScale(0);
    runThen(this, engine::EaseElasticOut::create(engine::ScaleTo::create(0.55f, 1), 1), std::move(done));
}

void VXCollectionViewCell::runMoveAnimation(const engine::Vec2& point, std::function<void()> done) {
    runThen(this, engine::EaseElasticInOut::create(engine::MoveTo::create(0.7f, point), 1.4f), std::move(done));
}

// Only the scale changes here; taking the cell out of its parent is left to `done`.
void VXCollectionViewCell::runDeleteAnimation(std::function<void()> done) {
    runThen(this, engine::EaseIn::create(engine::ScaleTo::create(0.25f, 0), 1.5f), std::move(done));
}
