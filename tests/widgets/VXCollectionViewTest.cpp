#include "game/widgets/VXCollectionView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/LogCapture.h"

namespace {

// A controller with sections of given sizes, one cell size, optional separators and
// headers; it records what the view tells it.
struct GridDelegate : VXCollectionViewDelegate {
    std::vector<int> items{7};
    engine::Size cell{100, 50};
    float before = 0, after = 0;
    engine::Size header;  // none while empty
    std::vector<VXCollectionViewCell*> selected;
    std::vector<int> shown, hidden;  // item indexes as reported
    int deleted = 0, reloads = 0;

    int getNumberOfSections(VXCollectionView*) override { return static_cast<int>(items.size()); }
    int getNumberOfItems(VXCollectionView*, int section) override { return items[section]; }
    engine::Size getCellSize(VXCollectionView*) override { return cell; }
    VXCollectionViewCell* getCellItem(VXCollectionView* view, int section, int item) override {
        if (VXCollectionViewCell* old = view->dequeCellItem(section, item)) return old;
        VXCollectionViewCell* fresh = VXCollectionViewCell::create();
        view->addCell(fresh);
        return fresh;
    }
    float getSeperatorBefore(VXCollectionView*, int) override { return before; }
    float getSeperatorAfter(VXCollectionView*, int) override { return after; }
    engine::Sprite* getSectionBefore(VXCollectionView*, int) override {
        if (header.width <= 0) return nullptr;
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setTextureRect({0, 0, header.width, header.height});
        return sprite;
    }
    void willDeleteCell(VXCollectionView*, VXCollectionViewCell*) override { ++deleted; }
    void didSelectCell(VXCollectionView*, VXCollectionViewCell* c) override { selected.push_back(c); }
    void didBecomeVisible(VXCollectionView*, int, int item) override { shown.push_back(item); }
    void didBecomeUnVisible(VXCollectionView*, int, int item) override { hidden.push_back(item); }
    void doAfterRealoadData() override { ++reloads; }
};

// A 300-wide view centred at (270, 480) of the 540 x 960 frame.
class VXCollectionViewTest : public testing_support::GameFixture {
protected:
    VXCollectionView* makeView(float height) {
        VXCollectionView* view = VXCollectionView::createWithSize({300, height});
        view->setPosition(270, 480);
        view->setCollectionViewDelegate(&delegate);
        scene->addChild(view);
        return view;
    }
    // The world point of a cell's centre.
    static engine::Vec2 centreOf(const VXCollectionViewCell* cell) {
        return cell->convertToWorldSpaceAR(engine::Vec2::ZERO);
    }

    GridDelegate delegate;
};

// Cells fill each row left to right from the container's top; a cell as wide as the
// view is centred in its row.
TEST_F(VXCollectionViewTest, CellsFillRowsOfWholeCellsFromTheTopLeft) {
    struct Case {
        const char* what;
        float cellWidth;
        int items;
        std::vector<engine::Vec2> centres;  // in the container, whose top is 400
    };
    const std::vector<Case> cases = {
        {"3 to a row, the last row holding one at the left",
         100,
         7,
         {{50, 375}, {150, 375}, {250, 375}, {50, 325}, {150, 325}, {250, 325}, {50, 275}}},
        {"one centred cell per row", 300, 2, {{150, 375}, {150, 325}}},
        {"two of 120 leave the rest of the row empty", 120, 3, {{60, 375}, {180, 375}, {60, 325}}},
    };
    VXCollectionView* view = makeView(400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delegate.cell = {c.cellWidth, 50};
        delegate.items = {c.items};
        view->reloadData();
        ASSERT_EQ(view->getCells().size(), c.centres.size());
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            const VXCollectionViewCell* cell = view->getCellAt(0, static_cast<int>(i));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getPosition(), c.centres[i]) << "item " << i;
            EXPECT_EQ(cell->getContentSize(), delegate.cell);
            EXPECT_EQ(cell->getLocalZOrder(), static_cast<int>(i));
            EXPECT_EQ(cell->getItemsInSection(), c.items);
        }
        EXPECT_EQ(view->getContainer()->getContentSize(), (engine::Size{300, 400}));  // raised to the view
    }
    EXPECT_EQ(delegate.reloads, 3);
}

// Separators always take their space; a section without items shows no header.
TEST_F(VXCollectionViewTest, AnEmptySectionShowsNeitherCellsNorHeaderButKeepsItsSeparators) {
    VXCollectionView* view = makeView(100);
    delegate.items = {2, 0, 1};
    delegate.before = 10;
    delegate.after = 5;
    delegate.header = {300, 20};
    view->reloadData();

    // 10 + 20 + 50 + 5, then 10 + 5, then 10 + 20 + 50 + 5.
    EXPECT_FLOAT_EQ(view->getContainerSizeByData(), 185);
    EXPECT_EQ(view->getContainer()->getContentSize(), (engine::Size{300, 185}));
    ASSERT_EQ(view->getSectionsBefore().size(), 2u);
    EXPECT_EQ(view->getSectionsBefore()[0]->getPosition(), (engine::Vec2{150, 185 - 20}));
    EXPECT_EQ(view->getSectionsBefore()[1]->getPosition(), (engine::Vec2{150, 185 - 120}));
    EXPECT_EQ(view->getSectionsBefore()[1]->getParent(), view->getContainer());
    EXPECT_EQ(view->getCells().size(), 3u);
    EXPECT_EQ(view->getCellAt(0, 1)->getPosition(), (engine::Vec2{150, 185 - 55}));
    EXPECT_EQ(view->getCellAt(1, 0), nullptr);
    EXPECT_EQ(view->getCellAt(2, 0)->getPosition(), (engine::Vec2{50, 185 - 155}));
    EXPECT_TRUE(view->getCellAt(2, 0)->isFirstInSection());
    EXPECT_TRUE(view->getCellAt(2, 0)->isLastInSection());

    // A reload replaces the headers and the cells, telling the delegate of each cell that goes.
    view->reloadData();
    EXPECT_EQ(view->getSectionsBefore().size(), 2u);
    EXPECT_EQ(delegate.deleted, 3);
}

// A tap selects the cell under the finger; a finger that travels more than 2.5 % of the
// visible width (13.5 points here) is a drag: it scrolls and selects nothing.
TEST_F(VXCollectionViewTest, ATapSelectsACellAndADragScrollsAndSelectsNothing) {
    VXCollectionView* view = makeView(100);
    view->setScaleCellonTouch(true);
    delegate.items = {30};
    view->reloadData();
    stepFrames(1);
    struct Case {
        float travel;
        bool selects;
    };
    for (const Case& c : {Case{0, true}, Case{10, true}, Case{20, false}, Case{60, false}}) {
        SCOPED_TRACE("travel " + std::to_string(c.travel));
        view->scrollToTop();
        stepFrames(1);
        delegate.selected.clear();
        VXCollectionViewCell* target = view->getCellAt(0, 4);  // second row, middle
        const engine::Vec2 at = centreOf(target);
        touchDown(at.x, at.y);
        stepFrames(1);
        EXPECT_FLOAT_EQ(target->getScale(), 0.95f);
        if (c.travel > 0) {
            touchMove(at.x, at.y + c.travel);
            stepFrames(1);
        }
        touchUp(at.x, at.y + c.travel);
        stepFrames(1);
        EXPECT_FLOAT_EQ(target->getScale(), 1);
        if (c.selects) {
            EXPECT_EQ(delegate.selected, std::vector<VXCollectionViewCell*>{target});
        } else {
            EXPECT_TRUE(delegate.selected.empty());
            EXPECT_GT(view->getContainer()->getPositionY(), 100);  // the list moved up
        }
    }
}

TEST_F(VXCollectionViewTest, ReloadingWithoutADelegateSaysSoAndChangesNothing) {
    VXCollectionView* view = makeView(100);
    view->reloadData();
    view->setCollectionViewDelegate(nullptr);
    testing_support::LogCapture log;
    view->reloadData();
    EXPECT_FLOAT_EQ(view->getContainerSizeByData(), 100);
    const std::string line =
        "Could not load collectionview, delegate [_collectionViewDelegate == NULL] not assigned to controller";
    EXPECT_EQ(log.lines, (std::vector<std::string>{line, line}));
    EXPECT_EQ(view->getCells().size(), 7u);
    EXPECT_EQ(delegate.reloads, 1);
}

// Cells outside the view are hidden, so they are not drawn; scrolling brings them in
// and the delegate hears of every change.
TEST_F(VXCollectionViewTest, OnlyCellsReachingIntoTheViewAreShown) {
    VXCollectionView* view = makeView(250);
    delegate.cell = {100, 100};
    delegate.items = {30};  // 10 rows of 3
    view->reloadData();
    auto shownItems = [&] {
        std::vector<int> items;
        for (const VXCollectionViewCell* cell : view->getCells()) {
            if (cell->isVisible()) items.push_back(cell->getItemIndex());
        }
        return items;
    };
    EXPECT_EQ(shownItems(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));  // rows 0-2
    EXPECT_EQ(delegate.hidden.size(), 21u);

    delegate.hidden.clear();
    view->scrollToHeight(250 + 420);  // rows 4-6 in the view
    stepFrames(4);
    EXPECT_EQ(shownItems(), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(delegate.shown, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(delegate.hidden, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // A dragged list shows what it brings in the same frame.
    delegate.shown.clear();
    touchDown(270, 480);
    stepFrames(1);
    touchMove(270, 580);
    stepFrames(1);
    EXPECT_EQ(delegate.shown, (std::vector<int>{21, 22, 23}));
    touchUp(270, 580);
}

// Keeping cells, a reload lays the old cells out again and hands over only the new ones.
TEST_F(VXCollectionViewTest, AReloadKeepingCellsHandsOverOnlyTheNewOnes) {
    VXCollectionView* view = makeView(400);
    std::vector<VXCollectionViewCell*> all;
    view->reloadData(false, [&](const std::vector<VXCollectionViewCell*>& cells) { all = cells; });
    ASSERT_EQ(all.size(), 7u);

    delegate.items = {9};
    std::vector<VXCollectionViewCell*> fresh;
    view->reloadData(true, [&](const std::vector<VXCollectionViewCell*>& cells) { fresh = cells; });
    EXPECT_EQ(delegate.deleted, 0);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0]->getItemIndex(), 7);
    EXPECT_EQ(view->getCellAt(0, 0), all[0]);
    EXPECT_EQ(view->getCellAt(0, 0)->getItemsInSection(), 9);

    // Nothing new: the callback is not called.
    bool called = false;
    view->reloadData(true, [&](const std::vector<VXCollectionViewCell*>&) { called = true; });
    EXPECT_FALSE(called);
}

// Paging, off unless asked for: a fast swipe on a sideways list of view-wide cells stops
// with the next cell in the middle, and the delegate hears where it stopped.
TEST_F(VXCollectionViewTest, WithPagingAFastSwipeStopsOnTheNextCell) {
    struct PageDelegate : GridDelegate {
        std::vector<int> stops;
        void didPageStop(VXCollectionView*, VXCollectionViewCell*, int index) override { stops.push_back(index); }
    } pages;
    pages.items = {5};
    pages.cell = {300, 100};
    VXCollectionView* view = VXCollectionView::createWithSize({300, 100});
    view->setDirection(VXSCROLLVIEW::DIRECTION_HORIZONTAL);
    view->setPosition(270, 480);  // x 120-420
    view->setCollectionViewDelegate(&pages);
    view->setPaging(true);
    scene->addChild(view);
    view->reloadData();
    view->setCurrentPage(view->getCellAt(0, 0));
    stepFrames(1);

    touchDown(400, 480);
    stepFrames(1);
    touchMove(340, 480);
    stepFrames(1);
    touchUp(300, 480);
    stepFrames(240);
    EXPECT_EQ(pages.stops, std::vector<int>{1});
    EXPECT_EQ(view->getCurrentPage(), view->getCellAt(0, 1));
    EXPECT_NEAR(view->getContainer()->getPositionX(), -300, 3);
}

}  // namespace
