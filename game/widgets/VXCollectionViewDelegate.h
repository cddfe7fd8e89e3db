#pragma once
// What a collection view asks of the controller that fills it, and what it tells it.
// The number of sections and items, the cell size and the cells themselves must be
// given; everything else has a default that does nothing.
#include "engine/core/Size.h"

namespace engine {
class Sprite;
}  // namespace engine

class VXCollectionView;
class VXCollectionViewCell;

class VXCollectionViewDelegate {
public:
    virtual ~VXCollectionViewDelegate() = default;

    virtual int getNumberOfSections(VXCollectionView* view) = 0;
    virtual int getNumberOfItems(VXCollectionView* view, int section) = 0;
    // The size of every cell; at least one must fit across the view.
    virtual engine::Size getCellSize(VXCollectionView* view) = 0;
    virtual engine::Size getCellSize(VXCollectionView* view, int section, int item) {
        (void)section;
        (void)item;
        return getCellSize(view);
    }
    // The cell for a place: view->dequeCellItem(section, item), or a new cell given to
    // view->addCell.
    virtual VXCollectionViewCell* getCellItem(VXCollectionView* view, int section, int item) = 0;
    virtual void willDeleteCell(VXCollectionView* view, VXCollectionViewCell* cell) {
        (void)view;
        (void)cell;
    }
    // Points of space before and after a section.
    virtual float getSeperatorBefore(VXCollectionView* view, int section) {
        (void)view;
        (void)section;
        return 0;
    }
    virtual float getSeperatorAfter(VXCollectionView* view, int section) {
        (void)view;
        (void)section;
        return 0;
    }
    virtual void didBecomeVisible(VXCollectionView* view, int section, int item) {
        (void)view;
        (void)section;
        (void)item;
    }
    virtual void didBecomeUnVisible(VXCollectionView* view, int section, int item) {
        (void)view;
        (void)section;
        (void)item;
    }
    // A cell was tapped without dragging.
    virtual void didSelectCell(VXCollectionView* view, VXCollectionViewCell* cell) {
        (void)view;
        (void)cell;
    }
    virtual void didPageStop(VXCollectionView* view, VXCollectionViewCell* cell, int index) {
        (void)view;
        (void)cell;
        (void)index;
    }
    virtual void willPageStop(VXCollectionView* view, VXCollectionViewCell* cell, int index) {
        (void)view;
        (void)cell;
        (void)index;
    }
    // A header shown above the section while it has items (none by default).
    virtual engine::Sprite* getSectionBefore(VXCollectionView* view, int section) {
        (void)view;
        (void)section;
        return nullptr;
    }
    // Called at the end of every reload.
    virtual void doAfterRealoadData() {}
};
