// The collection view's optional behaviours, each off until its owner turns it on:
// paging, perspective and intelligent sprites. The game's screens use none of them.
#include <algorithm>
#include <cmath>

#include "engine/core/Touch.h"
#include "game/widgets/NodeShown.h"
#include "game/widgets/VXCollectionView.h"

namespace {
// A swipe this fast (share of the screen's diagonal per second) turns the page.
constexpr float kPageTurnSpeed = 0.35f;
// Share of the view's half length, about its centre, where cells keep their full size.
constexpr float kPerspectiveBand = 0.25f;

float along(bool vertical, const engine::Vec2& point) { return vertical ? point.y : point.x; }
float centreAlong(bool vertical, const engine::Rect& box) { return vertical ? box.getMidY() : box.getMidX(); }
// Where a cell's centre is on the scroll axis, in world points.
float cellAlong(bool vertical, const VXCollectionViewCell* cell) {
    return along(vertical, cell->convertToWorldSpaceAR(engine::Vec2::ZERO));
}
}  // namespace

// --- Paging: after the finger lifts, the glide carries the next (or nearest) cell
// to the view's centre; the delegate hears when it is about to stop and when it did.

void VXCollectionView::pagingTouchBegan(const engine::Touch* touch) {
    if (currentPage_) currentTappedPage_ = currentPage_->getItemIndex();
    finelDistanceStartLocation_ = touch->getLocation();
}

void VXCollectionView::pagingTouchEnded(const engine::Touch* touch) {
    const bool vertical = isDirectionVertical();
    const float travel = along(vertical, touch->getLocation()) - along(vertical, finelDistanceStartLocation_);
    finelDistance_ = std::fabs(travel);
    swipeSpeed_ = swipeTime_ > 0 ? finelDistance_ / swipeTime_ : 0;
    const engine::Size& screen = getScreenSize();
    nextPage_ = nullptr;
    if (currentPage_ && swipeSpeed_ >= kPageTurnSpeed * std::hypot(screen.width, screen.height)) {
        // Pushing the list up (or left) brings the following cell.
        const bool forward = vertical ? travel > 0 : travel < 0;
        nextPage_ = dequeCellItem(currentPage_->getSectionIndex(), currentTappedPage_ + (forward ? 1 : -1));
    }
    swipeTime_ = 0;

    const float centre = centreAlong(vertical, worldBox());
    if (!nextPage_) {
        // Settle on the cell nearest the centre.
        float best = 0;
        for (VXCollectionViewCell* cell : cells_) {
            const float distance = std::fabs(cellAlong(vertical, cell) - centre);
            if (!nextPage_ || distance < best) {
                nextPage_ = cell;
                best = distance;
            }
        }
    }
    if (!nextPage_) return;
    const float offset = cellAlong(vertical, nextPage_.get()) - centre;
    // A positive glide lowers the control point: the glide to travel is the cell's offset.
    engine::Vec2 glide = getInertionPoint();
    (vertical ? glide.y : glide.x) = offset;
    setInertionPoint(glide);
    containerPaged_ = true;
    containerPagedForDelegate_ = false;
}

void VXCollectionView::pagingUpdate() {
    if (!containerPaged_ || !nextPage_ || getIsTouching()) return;
    const bool vertical = isDirectionVertical();
    const float left = std::fabs(cellAlong(vertical, nextPage_.get()) - centreAlong(vertical, worldBox()));
    engine::RefPtr<VXCollectionViewCell> page = nextPage_;
    if (!containerPagedForDelegate_ && left <= pageWillStopedOffset_) {
        containerPagedForDelegate_ = true;
        if (delegate_) delegate_->willPageStop(this, page.get(), page->getItemIndex());
    }
    if (getInertionPoint() != engine::Vec2::ZERO) return;
    containerPaged_ = false;
    currentPage_ = page;
    nextPage_ = nullptr;
    if (delegate_) delegate_->didPageStop(this, page.get(), page->getItemIndex());
    if (pageDidStopBlock_) pageDidStopBlock_(page.get(), page->getItemIndex());
}

// --- Perspective: shown cells shrink from full size in the central band down to the
// minimum scale at the view's ends.

void VXCollectionView::perspectiveUpdate() {
    const bool vertical = isDirectionVertical();
    const engine::Rect box = worldBox();
    const float half = (vertical ? box.size.height : box.size.width) / 2;
    if (half <= 0) return;
    const float centre = centreAlong(vertical, box);
    const float band = kPerspectiveBand * half;
    const float smallest = perspectiveDelegate_ ? perspectiveDelegate_->getPerspectiveMinScale(this) : 0.2f;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        VXCollectionViewCell* cell = cells_[i];
        if (!cell->isVisible()) continue;
        const float distance = std::fabs(cellAlong(vertical, cell) - centre);
        const float scale = Lerp(1, smallest, (distance - band) / (half - band));
        cell->setScale(scale);
        if (perspectiveDelegate_) perspectiveDelegate_->perspectiveDidScaleCell(this, cell, scale);
    }
}

// --- Intelligent sprites: sprites the finger takes from over the cells; the delegate
// follows the finger while it stays on the sprite and hears a tap when it lifts there.

void VXCollectionView::addInteligentSprite(engine::Sprite* sprite) {
    if (!sprite) return;
    for (const auto& listed : inteligentSprites_) {
        if (listed.get() == sprite) return;
    }
    inteligentSprites_.emplace_back(sprite);
}

void VXCollectionView::removeInteligentSprite(engine::Sprite* sprite) {
    std::erase_if(inteligentSprites_, [sprite](const auto& listed) { return listed.get() == sprite; });
}

bool VXCollectionView::isTouchingSprite(const engine::Vec2& worldPoint, const engine::Sprite* sprite) const {
    if (!sprite) return false;
    const engine::Node* parent = sprite->getParent();
    const engine::Vec2 centre = parent ? parent->convertToWorldSpace(sprite->getPosition()) : sprite->getPosition();
    const engine::Size size = sprite->getBoundingBox().size;
    const engine::Rect box{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
    return box.containsPoint(worldPoint);
}

void VXCollectionView::inteligentTouchBegan(const engine::Touch* touch) {
    inteligentTargetSprite_ = nullptr;
    inteligentTargetCell_ = nullptr;
    const engine::Vec2 location = touch->getLocation();
    for (const auto& sprite : inteligentSprites_) {
        if (!isShownWithAncestors(sprite.get()) || !isTouchingSprite(location, sprite.get())) continue;
        VXCollectionViewCell* cell = cellUnder(location);
        if (inteligentSpriteOnlyInCells_ && !cell) continue;
        if (!inteligentDelegate_->inteligentSpriteShouldBegin(this, sprite.get(), cell)) continue;
        inteligentTargetSprite_ = sprite;
        inteligentTargetCell_ = cell;
        return;
    }
}

void VXCollectionView::inteligentTouchMoved(engine::Touch* touch) {
    if (!inteligentTargetSprite_) return;
    if (isTouchingSprite(touch->getLocation(), inteligentTargetSprite_.get()) && isWithinTapDistance(touch)) {
        inteligentDelegate_->inteligentSpriteMoved(this, inteligentTargetSprite_.get(), inteligentTargetCell_.get(),
                                                   touch);
        return;
    }
    inteligentTargetSprite_ = nullptr;
    inteligentTargetCell_ = nullptr;
}

void VXCollectionView::inteligentTouchEnded(engine::Touch* touch) {
    engine::RefPtr<engine::Sprite> sprite = std::move(inteligentTargetSprite_);
    engine::RefPtr<VXCollectionViewCell> cell = std::move(inteligentTargetCell_);
    inteligentTargetSprite_ = nullptr;
    inteligentTargetCell_ = nullptr;
    if (!sprite) return;
    inteligentDelegate_->inteligentSpriteEnded(this, sprite.get(), cell.get(), touch);
    if (isTouchingSprite(touch->getLocation(), sprite.get()) && isWithinTapDistance(touch)) {
        inteligentDelegate_->inteligentSpriteTapped(this, sprite.get(), cell.get());
    }
}
