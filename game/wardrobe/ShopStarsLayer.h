#pragma once
// "COINS SHOP": free coins for watching a rewarded video. The game scene sets the
// back and video callbacks, plays the video and, once it was watched, pays the coins
// and refreshes the cell.
#include <functional>

#include "game/wardrobe/ShopStarsCell.h"
#include "game/widgets/UILayer.h"
#include "game/widgets/VXCollectionView.h"
#include "game/widgets/VXCollectionViewDelegate.h"

class ShopStarsLayer : public UILayer, public VXCollectionViewDelegate {
public:
    static ShopStarsLayer* create();
    bool init() override;

    void setBackCallback(std::function<void()> callback);
    void setVideoCallback(std::function<void()> callback) { videoCallback_ = std::move(callback); }

    // The offer's cell, once the view has laid it out.
    ShopStarsCell* getFreeCell() const;
    VXCollectionView* getCollectionView() const { return collectionView_; }

    // --- VXCollectionViewDelegate ------------------------------------------------
    int getNumberOfSections(VXCollectionView* view) override;
    int getNumberOfItems(VXCollectionView* view, int section) override;
    engine::Size getCellSize(VXCollectionView* view) override;
    float getSeperatorBefore(VXCollectionView* view, int section) override;
    float getSeperatorAfter(VXCollectionView* view, int section) override;
    VXCollectionViewCell* getCellItem(VXCollectionView* view, int section, int item) override;
    // Offline: the connection message and nothing else; online: the video callback.
    void didSelectCell(VXCollectionView* view, VXCollectionViewCell* cell) override;

    ShopStarsLayer() = default;

private:
    VXCollectionView* collectionView_ = nullptr;  // children of the layer
    engine::Sprite* topStrip_ = nullptr;
    std::function<void()> backCallback_;
    std::function<void()> videoCallback_;
};
