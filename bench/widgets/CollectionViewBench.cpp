// Figure "collection_view_scroll": a dressing-room grid of every item the game knows (57
// round cells, four to a row) scrolling up and down one screen's worth per second at 540x960,
// each frame's update and drawing, against a bare loop over the same cells: the same
// cells on a plain container moved by the same amount and drawn, all of them, every frame.
// Beside it: how many cells each side draws per frame, the cost against a 60 fps frame,
// and the heap allocations of the grid's steady frames.
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/HeadlessGame.h"
#include "bench/core/AllocationCounter.h"
#include "bench/figure.h"
#include "engine/core/Layer.h"
#include "game/shop/ShopManager.h"
#include "game/wardrobe/ShopLayerCell.h"
#include "game/widgets/VXCollectionView.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 600;
constexpr double kFrameBudgetMicroseconds = 1e6 / 60;

// Every item value of the catalogue's table, offered or not.
std::vector<SHOP_ITEM> everyItem() {
    std::vector<SHOP_ITEM> items;
    for (SHOP_ITEM item = 1000; item <= 1026; ++item) items.push_back(item);
    for (SHOP_ITEM item = 2000; item <= 2014; ++item) items.push_back(item);
    for (SHOP_ITEM item = 3000; item <= 3014; ++item) items.push_back(item);
    return items;
}

// A cell as the dressing room shows an owned item: circle, picture, badge on every third.
ShopLayerCell* makeCell(SHOP_ITEM item, const engine::Size& size, int index) {
    ShopLayerCell* cell = ShopLayerCell::create();
    cell->setContentSize(size);
    cell->setIsEmpty(false);
    cell->setItem(ShopManager::getInstance()->get_item(item));
    cell->setIsNew(index % 3 == 0);
    cell->setSelected(index == 0);
    cell->updateContent();
    return cell;
}

class GridDelegate : public VXCollectionViewDelegate {
public:
    explicit GridDelegate(engine::Size cell) : cell_(cell), items_(everyItem()) {}
    int getNumberOfSections(VXCollectionView*) override { return 1; }
    int getNumberOfItems(VXCollectionView*, int) override { return static_cast<int>(items_.size()); }
    engine::Size getCellSize(VXCollectionView*) override { return cell_; }
    VXCollectionViewCell* getCellItem(VXCollectionView* view, int, int item) override {
        if (VXCollectionViewCell* cell = view->dequeCellItem(0, item)) return cell;
        ShopLayerCell* cell = makeCell(items_[static_cast<std::size_t>(item)], cell_, item);
        view->addCell(cell);
        return cell;
    }
    const std::vector<SHOP_ITEM>& items() const { return items_; }

private:
    engine::Size cell_;
    std::vector<SHOP_ITEM> items_;
};

// The grid's place at a frame: up and down the list, a screen's height per second.
float sweep(int frame, float range) {
    const float travelled = std::fmod(static_cast<float>(frame) * kDt * kHeight, 2 * range);
    return travelled < range ? travelled : 2 * range - travelled;
}

// The dressing room's grid: 0.875 of the width, four cells to a row, cells 1.2 times as tall as wide.
const engine::Size kView{0.875f * kWidth, 0.42f * kHeight};
const engine::Size kCell{kView.width / 4, 1.2f * kView.width / 4};

bench::FigureResult measureCollectionViewScroll() {
    bench::HeadlessGame stage(kWidth, kHeight);
    GridDelegate delegate(kCell);
    VXCollectionView* view = VXCollectionView::createWithSize(kView);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    view->setCollectionViewDelegate(&delegate);
    stage.scene->addChild(view);
    view->reloadData();
    const float range = view->getContainer()->getContentSize().height - kView.height;
    int frame = 0;
    auto gridFrame = [&] {
        view->scrollToHeight(kView.height + sweep(frame++, range));
        stage.director->step(kDt);
    };
    // One sweep down and up first, so every cell has been drawn once (its badge's text made).
    for (int i = 0; i < kFrames; ++i) gridFrame();
    const long quadsBefore = stage.canvas.drawCalls;
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (int i = 0; i < kFrames; ++i) gridFrame();
    const double gridQuadsPerFrame = static_cast<double>(stage.canvas.drawCalls - quadsBefore) / kFrames;
    const std::uint64_t steadyAllocations = bench::allocationCount() - allocationsBefore;
    const double ours = bench::microsecondsPerCall(gridFrame, kFrames);
    view->removeFromParent();
    stage.director->step(kDt);

    // The bare loop: the same cells on a plain container, every one drawn every frame.
    engine::Layer* bare = engine::Layer::create();
    engine::Node* container = engine::Node::create();
    bare->addChild(container);
    const std::vector<SHOP_ITEM>& items = delegate.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        ShopLayerCell* cell = makeCell(items[i], kCell, static_cast<int>(i));
        cell->setPosition((static_cast<float>(i % 4) + 0.5f) * kCell.width,
                          -(static_cast<float>(i / 4) + 0.5f) * kCell.height);
        container->addChild(cell);
    }
    stage.scene->addChild(bare);
    for (int i = 0; i < 60; ++i) stage.director->step(kDt);
    frame = 0;
    auto bareFrame = [&] {
        container->setPosition((kWidth - kView.width) / 2, kHeight / 2.0f + kView.height / 2 + sweep(frame++, range));
        stage.director->step(kDt);
    };
    const long bareBefore = stage.canvas.drawCalls;
    for (int i = 0; i < kFrames; ++i) bareFrame();
    const double bareQuadsPerFrame = static_cast<double>(stage.canvas.drawCalls - bareBefore) / kFrames;
    const double reference = bench::microsecondsPerCall(bareFrame, kFrames);

    char note[400];
    std::snprintf(note, sizeof note,
                  "%zu cells scrolling at %dx%d: the grid draws %.0f pictures a frame, the bare loop %.0f; "
                  "%.1f us of the %.0f us of a 60 fps frame; %llu allocations over %d steady frames",
                  items.size(), kWidth, kHeight, gridQuadsPerFrame, bareQuadsPerFrame, ours, kFrameBudgetMicroseconds,
                  static_cast<unsigned long long>(steadyAllocations), kFrames);
    return {ours, reference, "us/frame", note};
}

const bool registered = bench::registerFigure("collection_view_scroll", 1.0, measureCollectionViewScroll);

}  // namespace
