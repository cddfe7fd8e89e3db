#pragma once
// A scroll view that lays out cells of one size in sections, as a grid filling the
// view's width (vertical) or height (horizontal). Its delegate gives the sections,
// the items, the cell size and each cell; the view places the cells in its
// container, hides those outside the view (so they cost nothing to draw) and reports
// a tap on a cell when the finger did not drag.
//
// Optional and off unless asked for: paging (a fast swipe stops on the next cell),
// perspective (cells shrink away from the centre) and intelligent sprites (sprites
// the player taps or drags over cells).
#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "game/widgets/VXCollectionViewCell.h"
#include "game/widgets/VXCollectionViewDelegate.h"
#include "game/widgets/VXCollectionViewOptionalDelegates.h"
#include "game/widgets/VXScrollView.h"

class VXCollectionView : public VXScrollView {
public:
    using ReloadCallback = std::function<void(const std::vector<VXCollectionViewCell*>& cells)>;
    using PageDidStopBlock = std::function<void(VXCollectionViewCell* cell, int index)>;

    // Transparent, of content size `size`; vertical unless setDirection(1) is called.
    static VXCollectionView* createWithSize(const engine::Size& size);
    bool init(const engine::Size& size) override;

    // Lays out every cell from the delegate again.
    void reloadData();
    // keepCells: cells already laid out are kept and `done` hears only the new ones;
    // otherwise `done`, when given, hears every cell after the reload.
    void reloadData(bool keepCells, ReloadCallback done);
    // The laid-out cell of that place, or null.
    VXCollectionViewCell* dequeCellItem(int section, int item) const;
    VXCollectionViewCell* getCellAt(int section, int item) const { return dequeCellItem(section, item); }
    // Sizes the cell, puts it in the container when it has no parent, and lists it.
    void addCell(VXCollectionViewCell* cell);
    // Asks the delegate for that cell again and refreshes it in place.
    void reloadCell(int section, int item);
    // The length the data needs along the scroll axis, at least the view's own.
    float getContainerSizeByData();

    void addInteligentSprite(engine::Sprite* sprite);
    void removeInteligentSprite(engine::Sprite* sprite);
    bool isTouchingSprite(const engine::Vec2& worldPoint, const engine::Sprite* sprite) const;

    // Shows the cells that reach into the view and hides the others, telling the delegate.
    void checkCellsVisibility();

    void update(float dt) override;

    // --- State, each with its setter ------------------------------------------
    VXCollectionViewDelegate* getCollectionViewDelegate() const { return delegate_; }
    void setCollectionViewDelegate(VXCollectionViewDelegate* delegate) { delegate_ = delegate; }
    VXInteligentSpritesDelegate* getInteligentSpritesDelegate() const { return inteligentDelegate_; }
    void setInteligentSpritesDelegate(VXInteligentSpritesDelegate* delegate) { inteligentDelegate_ = delegate; }
    VXPerspectiveDelegate* getPerspectiveDelegate() const { return perspectiveDelegate_; }
    void setPerspectiveDelegate(VXPerspectiveDelegate* delegate) { perspectiveDelegate_ = delegate; }
    VXCollectionViewCell* getInteligentTargetCell() const { return inteligentTargetCell_.get(); }
    void setInteligentTargetCell(VXCollectionViewCell* cell) { inteligentTargetCell_ = cell; }
    engine::Sprite* getInteligentTargetSprite() const { return inteligentTargetSprite_.get(); }
    void setInteligentTargetSprite(engine::Sprite* sprite) { inteligentTargetSprite_ = sprite; }
    bool getPerspectiveEnabled() const { return perspectiveEnabled_; }
    void setPerspectiveEnabled(bool enabled) { perspectiveEnabled_ = enabled; }
    // Whether the container was last moved by paging, and whether the delegate heard of it.
    bool getPontainerPaged() const { return containerPaged_; }
    void setPontainerPaged(bool paged) { containerPaged_ = paged; }
    bool getPontainerPagedForDelegate() const { return containerPagedForDelegate_; }
    void setPontainerPagedForDelegate(bool paged) { containerPagedForDelegate_ = paged; }
    float getPagingSpeedOffset() const { return pagingSpeedOffset_; }
    void setPagingSpeedOffset(float offset) { pagingSpeedOffset_ = offset; }
    float getInertionOffsetDecreaser() const { return inertionOffsetDecreaser_; }
    void setInertionOffsetDecreaser(float decreaser) { inertionOffsetDecreaser_ = decreaser; }
    bool getPaging() const { return paging_; }
    void setPaging(bool paging) { paging_ = paging; }
    bool getCellsAutoVisibility() const { return cellsAutoVisibility_; }
    void setCellsAutoVisibility(bool automatic) { cellsAutoVisibility_ = automatic; }
    VXCollectionViewCell* getCurrentPage() const { return currentPage_.get(); }
    void setCurrentPage(VXCollectionViewCell* cell) { currentPage_ = cell; }
    int getCurrentTappedPage() const { return currentTappedPage_; }
    void setCurrentTappedPage(int index) { currentTappedPage_ = index; }
    VXCollectionViewCell* getNextPage() const { return nextPage_.get(); }
    void setNextPage(VXCollectionViewCell* cell) { nextPage_ = cell; }
    float getPageWillStopedOffset() const { return pageWillStopedOffset_; }
    void setPageWillStopedOffset(float offset) { pageWillStopedOffset_ = offset; }
    float getSwipeSpeed() const { return swipeSpeed_; }
    void setSwipeSpeed(float speed) { swipeSpeed_ = speed; }
    // Seconds the finger has been down.
    float getSwipeTime() const { return swipeTime_; }
    void setSwipeTime(float seconds) { swipeTime_ = seconds; }
    float getFinelDistance() const { return finelDistance_; }
    void setFinelDistance(float distance) { finelDistance_ = distance; }
    const engine::Vec2& getFinelDistanceStartLocation() const { return finelDistanceStartLocation_; }
    void setFinelDistanceStartLocation(const engine::Vec2& location) { finelDistanceStartLocation_ = location; }
    bool getScaleCellonTouch() const { return scaleCellOnTouch_; }
    void setScaleCellonTouch(bool scale) { scaleCellOnTouch_ = scale; }
    // The cell under the finger while it may still be a tap.
    VXCollectionViewCell* getTouchedCell() const { return touchedCell_.get(); }
    void setTouchedCell(VXCollectionViewCell* cell) { touchedCell_ = cell; }
    bool getInteligentSpriteOnlyInCells() const { return inteligentSpriteOnlyInCells_; }
    void setInteligentSpriteOnlyInCells(bool onlyInCells) { inteligentSpriteOnlyInCells_ = onlyInCells; }
    const std::vector<VXCollectionViewCell*>& getCells() const { return cells_; }
    void setCells(const std::vector<VXCollectionViewCell*>& cells) { cells_ = cells; }
    const std::vector<engine::Sprite*>& getSectionsBefore() const { return sectionsBefore_; }
    void setSectionsBefore(const std::vector<engine::Sprite*>& headers) { sectionsBefore_ = headers; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getInteligentSprites() const { return inteligentSprites_; }
    const PageDidStopBlock& getPageDidStopBlock() const { return pageDidStopBlock_; }
    void setPageDidStopBlock(PageDidStopBlock block) { pageDidStopBlock_ = std::move(block); }

    VXCollectionView() = default;

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void containerDidMove() override;

private:
    // How cells line up: along the cross axis `perLine` to a line, lines down the scroll axis.
    struct Grid {
        engine::Size cell;
        int perLine = 1;
    };
    Grid grid();
    // Section by section: the length the data needs along the scroll axis.
    float dataLength(const Grid& grid);
    void removeCells();
    void layOutCells(const Grid& grid, std::vector<VXCollectionViewCell*>& created);
    bool isListed(const VXCollectionViewCell* cell) const;
    // The first shown cell under a world point.
    VXCollectionViewCell* cellUnder(const engine::Vec2& worldPoint) const;
    bool isOnCell(const VXCollectionViewCell* cell, const engine::Vec2& worldPoint) const;
    // The finger is still where a tap may be: within 2.5 % of the visible width of its start.
    bool isWithinTapDistance(const engine::Touch* touch) const;

    // Paging, perspective and intelligent sprites (VXCollectionViewOptions.cpp).
    void pagingTouchBegan(const engine::Touch* touch);
    void pagingTouchEnded(const engine::Touch* touch);
    void pagingUpdate();
    void perspectiveUpdate();
    void inteligentTouchBegan(const engine::Touch* touch);
    void inteligentTouchMoved(engine::Touch* touch);
    void inteligentTouchEnded(engine::Touch* touch);

    VXCollectionViewDelegate* delegate_ = nullptr;
    VXInteligentSpritesDelegate* inteligentDelegate_ = nullptr;
    VXPerspectiveDelegate* perspectiveDelegate_ = nullptr;
    std::vector<VXCollectionViewCell*> cells_;     // children of the container
    std::vector<engine::Sprite*> sectionsBefore_;  // children of the container
    std::vector<engine::RefPtr<engine::Sprite>> inteligentSprites_;
    engine::RefPtr<VXCollectionViewCell> inteligentTargetCell_;
    engine::RefPtr<engine::Sprite> inteligentTargetSprite_;
    bool perspectiveEnabled_ = false;
    bool paging_ = false;
    bool cellsAutoVisibility_ = true;
    bool scaleCellOnTouch_ = false;
    bool inteligentSpriteOnlyInCells_ = true;
    bool containerPaged_ = false;
    bool containerPagedForDelegate_ = false;
    engine::RefPtr<VXCollectionViewCell> currentPage_;
    int currentTappedPage_ = -1;
    engine::RefPtr<VXCollectionViewCell> nextPage_;
    float pageWillStopedOffset_ = 0;
    float pagingSpeedOffset_ = 7.5f;
    float inertionOffsetDecreaser_ = 0;
    float swipeSpeed_ = 0;
    float swipeTime_ = 0;
    float finelDistance_ = 0;
    engine::Vec2 finelDistanceStartLocation_;
    engine::RefPtr<VXCollectionViewCell> touchedCell_;
    bool keepCells_ = false;
    PageDidStopBlock pageDidStopBlock_;
};
