/*
 * Lays out cells supplied by a delegate as a sectioned grid inside a scroll view, and turns
 * touches that stay put into selections. A reload measures the whole length, sizes the container,
 * then goes through the sections again to place headers and cells. Both passes question the
 * delegate, so its counts and sizes must not change between them, or the cells no longer match the
 * container. Lookup, visibility and touch code all read cells_, which holds plain pointers to
 * cells the container keeps. Without a delegate a reload only logs.
 */
#include "game/widgets/VXCollectionView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"

namespace {
constexpr const char* kVisibilityKey = "VXCollectionView.visibility";
constexpr float kVisibilityInterval = 0.05f;
// A finger that travels further than this share of the visible width is dragging.
constexpr float kTapSlop = 0.025f;
constexpr float kTouchedCellScale = 0.95f;

void logMissingDelegate() {
    engine::log("Could not load collectionview, delegate [_collectionViewDelegate == NULL] not assigned to controller");
}
}  // namespace

VXCollectionView* VXCollectionView::createWithSize(const engine::Size& size) {
    return engine::createRef<VXCollectionView>(size);
}

bool VXCollectionView::init(const engine::Size& size) {
    if (!VXScrollView::init(size)) return false;
    pageWillStopedOffset_ = 0.05f * getScreenSize().width;
    return true;
}

// --- Reload ----------------------------------------------------------------------

void VXCollectionView::reloadData() { reloadData(false, {}); }

void VXCollectionView::reloadData(bool keepCells, ReloadCallback done) {
    if (!delegate_) {
        logMissingDelegate();
        return;
    }
    keepCells_ = keepCells;
    if (!keepCells_) removeCells();
    for (engine::Sprite* header : sectionsBefore_) header->removeFromParent();
    sectionsBefore_.clear();

    // The container is sized before any cell is placed, because positions are measured down from
    // its top. It is never shorter than the view: 200 of content in a view 500 high gives 500, and
    // the first line still starts at the top.
    const Grid layout = grid();
    const float length = dataLength(layout);
    const engine::Size& view = getContentSize();
    if (isDirectionVertical()) {
        setContainerSize({view.width, std::max(length, view.height)});
    } else {
        setContainerSize({std::max(length, view.width), view.height});
    }

    std::vector<VXCollectionViewCell*> created;
    layOutCells(layout, created);
    if (keepCells_) {
        keepCells_ = false;
        // After a reload that keeps cells, the callback gets just the new ones and is not called
        // when there are none; after a full reload it gets the whole list.
        if (!created.empty() && done) done(created);
    } else if (done) {
        done(cells_);
    }

    if (cellsAutoVisibility_) {
        schedule([this](float) { checkCellsVisibility(); }, kVisibilityInterval, kVisibilityKey);
        checkCellsVisibility();  // off-screen cells are hidden before the first frame draws them
    } else {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            VXCollectionViewCell* cell = cells_[i];
            cell->setVisible(true);
            delegate_->didBecomeVisible(this, cell->getSectionIndex(), cell->getItemIndex());
        }
    }
    delegate_->doAfterRealoadData();
}

void VXCollectionView::removeCells() {
    std::vector<VXCollectionViewCell*> leaving;
    // The list is emptied before the delegate hears of any cell, so a lookup from willDeleteCell
    // finds none of those leaving. The delegate must be set.
    leaving.swap(cells_);
    touchedCell_ = nullptr;  // a finger on a cell that goes selects nothing
    for (VXCollectionViewCell* cell : leaving) {
        delegate_->willDeleteCell(this, cell);
        cell->removeFromParent();
    }
}

VXCollectionView::Grid VXCollectionView::grid() {
    Grid layout;
    layout.cell = delegate_->getCellSize(this);
    const float across = isDirectionVertical() ? getContentSize().width : getContentSize().height;
    const float cellAcross = isDirectionVertical() ? layout.cell.width : layout.cell.height;
    // At least one cell to a line, whatever the delegate gives; the small allowance keeps a
    // width of exactly n cells at n when the division rounds just below.
    if (cellAcross > 0) layout.perLine = std::max(1, static_cast<int>(std::floor(across / cellAcross + 1e-4f)));
    return layout;
}

namespace {
// Rounds up: 7 items at 3 to a line take 3 lines, 0 items take none. perLine must be at least 1.
int linesFor(int items, int perLine) { return (items + perLine - 1) / perLine; }
}  // namespace

// Adds up the same pieces in the same order as layOutCells. In a vertical list, a section with
// separators of 10, a header 40 high and 7 cells 100 high at 3 to a line measures 10 + 40 + 300 +
// 10 = 360. An empty section still counts its separators.
float VXCollectionView::dataLength(const Grid& layout) {
    const float cellAlong = isDirectionVertical() ? layout.cell.height : layout.cell.width;
    float total = 0;
    const int sections = delegate_->getNumberOfSections(this);
    for (int section = 0; section < sections; ++section) {
        const int items = std::max(0, delegate_->getNumberOfItems(this, section));
        total += delegate_->getSeperatorBefore(this, section);
        if (items > 0) {
            engine::Sprite* header = delegate_->getSectionBefore(this, section);
            if (header)
                total +=
                    isDirectionVertical() ? header->getBoundingBox().size.height : header->getBoundingBox().size.width;
        }
        total += static_cast<float>(linesFor(items, layout.perLine)) * cellAlong;
        total += delegate_->getSeperatorAfter(this, section);
    }
    return total;
}

// Section by section from the container's start: the separator, the header (only for a
// section with items), the cells line by line, the separator after.
void VXCollectionView::layOutCells(const Grid& layout, std::vector<VXCollectionViewCell*>& created) {
    const bool vertical = isDirectionVertical();
    const engine::Size& view = getContentSize();
    const engine::Size& container = getContainer()->getContentSize();
    const float across = vertical ? view.width : view.height;
    const float cellAcross = vertical ? layout.cell.width : layout.cell.height;
    const float cellAlong = vertical ? layout.cell.height : layout.cell.width;
    // (distance along the scroll axis from the container's start, distance across) to a point.
    auto place = [&](float along, float acrossAt) {
        return vertical ? engine::Vec2{acrossAt, container.height - along}
                        : engine::Vec2{along, container.height - acrossAt};
    };

    float along = 0;
    const int sections = delegate_->getNumberOfSections(this);
    for (int section = 0; section < sections; ++section) {
        const int items = std::max(0, delegate_->getNumberOfItems(this, section));
        const int lines = linesFor(items, layout.perLine);
        along += delegate_->getSeperatorBefore(this, section);
        engine::Sprite* header = items > 0 ? delegate_->getSectionBefore(this, section) : nullptr;
        if (header) {
            const engine::Size box = header->getBoundingBox().size;
            // The position moves past the header first, then half its length is taken back for the
            // centre: after a separator of 10, a header 40 high ends at 50 and is centred at 30.
            along += vertical ? box.height : box.width;
            header->setPosition(vertical ? place(along - box.height / 2, box.width / 2)
                                         : place(along - box.width / 2, box.height / 2));
        }
        for (int item = 0; item < items; ++item) {
            // Looked up before the delegate is asked, since the cell it returns may already be
            // listed by then and would not count as created.
            const bool wasThere = dequeCellItem(section, item) != nullptr;
            VXCollectionViewCell* cell = delegate_->getCellItem(this, section, item);
            // A missing cell leaves a gap: the others are placed by item number, so they do not
            // close up.
            if (!cell) continue;
            if (!isListed(cell)) addCell(cell);
            if (keepCells_ && !wasThere) created.push_back(cell);
            const int line = item / layout.perLine, column = item % layout.perLine;
            cell->setSectionIndex(section);
            cell->setItemIndex(item);
            cell->setItemsInSection(items);
            cell->setRowIndex(line);
            cell->setRowsInSection(lines);
            cell->updateContent();
            cell->setLocalZOrder(item);
            // A lone column is centred in the view: a cell 100 wide in a view 150 wide sits at 75,
            // not 50. With several columns of that width, column 1 is centred at 150.
            const float acrossAt =
                layout.perLine == 1 ? across / 2 : static_cast<float>(column) * cellAcross + cellAcross / 2;
            cell->setPosition(place(along + static_cast<float>(line) * cellAlong + cellAlong / 2, acrossAt));
        }
        along += static_cast<float>(lines) * cellAlong;
        if (header) {
            if (!header->getParent()) getContainer()->addChild(header);
            sectionsBefore_.push_back(header);
        }
        along += delegate_->getSeperatorAfter(this, section);
    }
}

float VXCollectionView::getContainerSizeByData() {
    const float own = isDirectionVertical() ? getContentSize().height : getContentSize().width;
    if (!delegate_) {
        logMissingDelegate();
        return own;
    }
    return std::max(dataLength(grid()), own);
}

VXCollectionViewCell* VXCollectionView::dequeCellItem(int section, int item) const {
    for (VXCollectionViewCell* cell : cells_) {
        if (cell->getSectionIndex() == section && cell->getItemIndex() == item) return cell;
    }
    return nullptr;
}

bool VXCollectionView::isListed(const VXCollectionViewCell* cell) const {
    return std::find(cells_.begin(), cells_.end(), cell) != cells_.end();
}

void VXCollectionView::addCell(VXCollectionViewCell* cell) {
    if (!cell) return;
    if (delegate_) cell->setContentSize(delegate_->getCellSize(this));
    if (!cell->getParent()) getContainer()->addChild(cell);
    if (!isListed(cell)) cells_.push_back(cell);
}

void VXCollectionView::reloadCell(int section, int item) {
    if (!delegate_) return;
    // Looked up first: the delegate may hand back this very cell, which then keeps its position
    // and has its content refreshed, or a different one, which takes over its place.
    VXCollectionViewCell* old = dequeCellItem(section, item);
    VXCollectionViewCell* cell = delegate_->getCellItem(this, section, item);
    if (!cell) return;
    if (!isListed(cell)) addCell(cell);
    if (old && old != cell) {
        // A new cell takes the old one's place in the grid.
        cell->setPosition(old->getPosition());
        cell->setItemIndex(item);
        cell->setItemsInSection(old->getItemsInSection());
        cell->setRowIndex(old->getRowIndex());
        cell->setRowsInSection(old->getRowsInSection());
        // Out of the list before out of the container, so the list does not point to a cell its
        // parent has let go.
        cells_.erase(std::find(cells_.begin(), cells_.end(), old));
        delegate_->willDeleteCell(this, old);
        old->removeFromParent();
    }
    cell->setSectionIndex(section);
    cell->updateContent();
    cell->setLocalZOrder(item);
}

// --- Visibility --------------------------------------------------------------------

void VXCollectionView::checkCellsVisibility() {
    if (!delegate_ || cells_.empty()) return;
    // The view's box in the container's space, where the cells' boxes already are.
    const engine::Rect view = getContainer()->getWorldToNodeTransform().apply(worldBox());
    // By index: a delegate that reloads from a report leaves a shorter list, not a dangling one.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        VXCollectionViewCell* cell = cells_[i];
        const bool inView = view.intersectsRect(cell->getBoundingBox());
        // Reports go out on a change only, so a cell that stays in view is not announced at every
        // check.
        if (inView == cell->isVisible()) continue;
        cell->setVisible(inView);
        if (inView) {
            delegate_->didBecomeVisible(this, cell->getSectionIndex(), cell->getItemIndex());
        } else {
            delegate_->didBecomeUnVisible(this, cell->getSectionIndex(), cell->getItemIndex());
        }
    }
}

// Between the scheduled checks, a moving list shows the cells it brings in at once.
void VXCollectionView::containerDidMove() {
    if (cellsAutoVisibility_) checkCellsVisibility();
}

void VXCollectionView::update(float dt) {
    // Measures how long the finger has been down; onTouchBegan sets it back to 0 for each accepted
    // touch.
    if (getIsTouching()) swipeTime_ += dt;
    VXScrollView::update(dt);
    if (paging_) pagingUpdate();
    if (perspectiveEnabled_) perspectiveUpdate();
}

// --- Taps on cells -------------------------------------------------------------------

bool VXCollectionView::isOnCell(const VXCollectionViewCell* cell, const engine::Vec2& worldPoint) const {
    const engine::Node* container = cell->getParent();
    if (!container) return false;
    return container->getNodeToWorldTransform().apply(cell->getBoundingBox()).containsPoint(worldPoint);
}

VXCollectionViewCell* VXCollectionView::cellUnder(const engine::Vec2& worldPoint) const {
    for (VXCollectionViewCell* cell : cells_) {
        if (cell->isVisible() && isOnCell(cell, worldPoint)) return cell;
    }
    return nullptr;
}

bool VXCollectionView::isWithinTapDistance(const engine::Touch* touch) const {
    const engine::Vec2 travel = touch->getLocation() - touch->getStartLocation();
    // Straight-line distance: on a screen 1000 wide the limit is 25, so a travel of (9, 12), which
    // is 15, is still a tap, and one of (18, 24), which is 30, is not.
    return std::hypot(travel.x, travel.y) <= kTapSlop * getScreenSize().width;
}

bool VXCollectionView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (paging_) pagingTouchBegan(touch);
    if (!VXScrollView::onTouchBegan(touch, event)) return false;
    swipeTime_ = 0;
    touchedCell_ = cellUnder(touch->getLocation());
    if (touchedCell_ && scaleCellOnTouch_) touchedCell_->setScale(kTouchedCellScale);
    if (inteligentDelegate_) inteligentTouchBegan(touch);
    return true;
}

void VXCollectionView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // Delegate code run during the move may drop the view; this holds it to the end of the method.
    engine::RefPtr<VXCollectionView> keep(this);
    VXScrollView::onTouchMoved(touch, event);
    if (touchedCell_ && !(isOnCell(touchedCell_.get(), touch->getLocation()) && isWithinTapDistance(touch))) {
        // Once let go, the cell is not taken up again in this touch, even if the finger returns to
        // it.
        touchedCell_->setScale(1);
        touchedCell_ = nullptr;  // a drag, not a tap
    }
    if (inteligentDelegate_) inteligentTouchMoved(touch);
}

void VXCollectionView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<VXCollectionView> keep(this);
    VXScrollView::onTouchEnded(touch, event);
    if (paging_) pagingTouchEnded(touch);
    if (inteligentDelegate_) inteligentTouchEnded(touch);
    // Moved to a local that holds its own reference, so a selection that reloads the list cannot
    // destroy the cell while the delegate still uses it. By then touchedCell_ is empty and the
    // scale is back to 1.
    engine::RefPtr<VXCollectionViewCell> tapped = std::move(touchedCell_);
    touchedCell_ = nullptr;
    if (!tapped) return;
    tapped->setScale(1);
    if (delegate_) delegate_->didSelectCell(this, tapped.get());
}
