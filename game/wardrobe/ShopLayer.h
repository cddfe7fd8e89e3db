#pragma once
// The dressing room: the athlete in the room at the top (ShopPreview), the head, torso
// and legs tabs below it (ShopCategorySwitch), and under them a grid per category of
// round cells (ShopLayerCell), the owned items first and a question mark for each
// item still to win. Tapping an owned item wears it at once; a social item still
// locked opens the window that unlocks it (SocialBallUnlockLayer).
//
// The scene owns the screen: it sets the back and bag buttons' callbacks and, as the
// shop manager's delegate, dresses the preview's athlete again when the outfit changes.
#include <array>

#include "game/shop/ShopTypes.h"
#include "game/wardrobe/ShopCategorySwitch.h"
#include "game/wardrobe/ShopLayerCell.h"
#include "game/wardrobe/ShopPreview.h"
#include "game/wardrobe/SocialBallUnlockLayer.h"
#include "game/widgets/UILayer.h"
#include "game/widgets/VXCollectionView.h"

class ShopLayer : public UILayer, public VXCollectionViewDelegate, public ShopCategorySwitchDelegate {
public:
    static ShopLayer* create();
    bool init() override;

    // Lays out the three grids again from the ownership and the worn outfit.
    void reloadData();
    // Shows the grid of `category` and hides the other two.
    void selectCategory(SHOP_ITEMS_CATEGORY category);
    // 0, 1 or 2 for the head, torso and legs grids; -1 for any other view.
    int getCategoryBy(const VXCollectionView* view) const;
    VXCollectionView* getCollectionView(SHOP_ITEMS_CATEGORY category) const;
    ShopPreview* getPreview() const { return preview_; }
    ShopCategorySwitch* getCategorySwitch() const { return categorySwitch_; }
    VXButton* getBagButton() const { return preview_ ? preview_->getBagButton() : nullptr; }

    // --- The social unlock --------------------------------------------------------
    // Opens the window for the page of `state` (0 Facebook, 1 twitter), one at a time.
    void openUnlockSocialBall(social_ballunlock_state state);
    // The window's button: opens the page, records the visit, closes the window and,
    // a moment later, takes the network's button off the item.
    void didSelectSocialPageOpen(int state);
    // Removes the window and forgets it.
    void didSelectSocialLayerClose();
    SocialBallUnlockLayer* getSocialLayer() const { return socialLayer_; }

    // --- VXCollectionViewDelegate ---------------------------------------------------
    int getNumberOfSections(VXCollectionView* view) override;
    int getNumberOfItems(VXCollectionView* view, int section) override;
    engine::Size getCellSize(VXCollectionView* view) override;
    VXCollectionViewCell* getCellItem(VXCollectionView* view, int section, int item) override;
    void didSelectCell(VXCollectionView* view, VXCollectionViewCell* cell) override;
    using VXCollectionViewDelegate::getCellSize;

    // --- ShopCategorySwitchDelegate -----------------------------------------------------
    void didSelectCategory(SHOP_ITEMS_CATEGORY category) override;

    ShopLayer() = default;

private:
    void layOut();
    // The grids' width: 0.875 of the background's.
    float scrollWidth();
    SHOP_ITEMS_CATEGORY categoryOf(const VXCollectionView* view) const;
    // The head grid's cell that shows `item`, or null.
    ShopLayerCell* headCellShowing(SHOP_ITEM item) const;

    ShopPreview* preview_ = nullptr;  // children, all of them
    ShopCategorySwitch* categorySwitch_ = nullptr;
    std::array<VXCollectionView*, 3> views_{};
    SocialBallUnlockLayer* socialLayer_ = nullptr;
};
