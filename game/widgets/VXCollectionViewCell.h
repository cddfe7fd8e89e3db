#pragma once
// One cell of a collection view: a sprite that draws only through its children, told
// where it sits (section, item, row) at every reload. A title label and a select
// background are made on demand; the appear, move and delete animations are the ones
// lists use when cells come, move and go.
#include <functional>

#include "engine/core/Vec2.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

class VXCollectionViewCell : public engine::Sprite {
public:
    static VXCollectionViewCell* create();

    int getSectionIndex() const { return sectionIndex_; }
    void setSectionIndex(int index) { sectionIndex_ = index; }
    int getItemIndex() const { return itemIndex_; }
    void setItemIndex(int index) { itemIndex_ = index; }
    int getRowIndex() const { return rowIndex_; }
    void setRowIndex(int index) { rowIndex_ = index; }
    int getRowsInSection() const { return rowsInSection_; }
    void setRowsInSection(int rows) { rowsInSection_ = rows; }
    int getItemsInSection() const { return itemsInSection_; }
    void setItemsInSection(int items) { itemsInSection_ = items; }
    bool isFirstInSection() const { return itemIndex_ == 0; }
    bool isLastInSection() const { return itemIndex_ + 1 == itemsInSection_; }

    // An empty centred label, added to the cell on first use.
    engine::Label* getTitleLabel();
    // A plain sprite covering the cell, added on first use.
    engine::Sprite* getSelectBackground();

    // The cell draws only through its children: its own opacity goes to 0, the title
    // is centred and the select background stretched over the cell.
    virtual void updateContent();

    // Grows from nothing (0.55 s, elastic out).
    void runAppearAnimation(std::function<void()> done = {});
    // Moves to `point` (0.7 s, elastic in-out).
    void runMoveAnimation(const engine::Vec2& point, std::function<void()> done = {});
    // Shrinks to nothing (0.25 s, ease in).
    void runDeleteAnimation(std::function<void()> done = {});

    VXCollectionViewCell() = default;

private:
    int sectionIndex_ = 0;
    int itemIndex_ = 0;
    int rowIndex_ = 0;
    int rowsInSection_ = 0;
    int itemsInSection_ = 0;
    engine::Label* titleLabel_ = nullptr;         // a child
    engine::Sprite* selectBackground_ = nullptr;  // a child
};
