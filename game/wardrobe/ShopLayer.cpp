#include "game/wardrobe/ShopLayer.h"

#include <algorithm>

#include "engine/app/Platform.h"
#include "engine/core/RefPtr.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"
#include "game/wardrobe/SocialPages.h"
#include "game/widgets/NodeFit.h"
#include "game/widgets/ScreenStack.h"
#include "game/widgets/TextInk.h"

namespace {
constexpr engine::Color3B kPreviewColour{235, 71, 83};
constexpr int kSocialLayerZ = 10;
// The network's button leaves the item this long after the page was opened.
constexpr float kUnlockDelay = 0.25f;
constexpr int kCellsPerRow = 4;
// A phone's ad banner: 50 high for 320 across the screen's width.
constexpr float kBannerShare = 50.0f / 320.0f;

void playTab() { SoundDirector::getInstance()->playSound(SOUND_TAB1); }
}  // namespace

ShopLayer* ShopLayer::create() { return engine::createRef<ShopLayer>(); }

bool ShopLayer::init() {
    if (!UILayer::init()) return false;
    getBg();
    getTitleLabel()->setString("DRESSING ROOM");
    // White on the room's pale wall needs a border to be read.
    applyInk(getTitleLabel(), {engine::Color3B::WHITE, true, {92, 58, 40}});
    getBackButton();
    layOut();
    reloadData();
    views_[SHOP_ITEMS_CATEGORY_HEAD]->scrollToTop();
    selectCategory(SHOP_ITEMS_CATEGORY_HEAD);
    return true;
}

float ShopLayer::scrollWidth() { return 0.875f * getBg()->getContentSize().width; }

// From the top: the preview, a thin strip, the tabs; from the bottom: the bars and the
// line the grids stand on; the grids fill what is left between the line and the tabs.
void ShopLayer::layOut() {
    const engine::Size layer = getContentSize();
    const float W = layer.width, H = layer.height;
    const float B = getBg()->getContentSize().width;

    preview_ = ShopPreview::create({W, 0.325f * H});
    preview_->setColor(kPreviewColour);
    preview_->setOpacity(255);
    preview_->setPosition(W / 2, H - 0.325f * H / 2);
    // The title stands over the room: the athlete's head stays under its box.
    const engine::Rect title = getTitleLabel()->getBoundingBox();
    preview_->prepare(title.getMinY() - (H - 0.325f * H) - 0.01f * H);
    addChild(preview_);

    engine::Sprite* strip = engine::Sprite::create();
    strip->setTextureRect({0, 0, W, 0.01f * H});
    strip->setPosition(W / 2, H - 0.325f * H - 0.005f * H);
    addChild(strip);

    categorySwitch_ = ShopCategorySwitch::create({B, 0.1f * H});
    categorySwitch_->setPosition(W / 2, H - 0.335f * H - 0.05f * H);
    categorySwitch_->setDelegate(this);
    addChild(categorySwitch_);

    // The bars are at least as high as an ad banner along the bottom, so that the grid
    // above them never runs under one (on a 3:4 screen the banner is taller than 0.085 H).
    const float barsHeight = std::max(0.085f * H, kBannerShare * W);
    engine::Sprite* bars = engine::Sprite::create("shop/bottom_bars.png");
    bars->setScale(node_fit::scaleToWidth(bars, W), node_fit::scaleToHeight(bars, barsHeight));
    bars->setAnchorPoint({0.5f, 0});
    bars->setPosition(W / 2, 0);
    addChild(bars);

    engine::Sprite* line = engine::Sprite::create("shop/scroll_line.png");
    line->setScale(node_fit::scaleToWidth(line, 0.9f * B));
    line->setPosition(W / 2, barsHeight + 0.03f * H);
    addChild(line, 1);

    const float lineTop = line->getPositionY() + line->getBoundingBox().size.height / 2;
    const engine::Size grid{scrollWidth(), H - lineTop - 0.01f * H - 0.1f * H - 0.325f * H};
    for (VXCollectionView*& view : views_) {
        view = VXCollectionView::createWithSize(grid);
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(W / 2, lineTop + grid.height / 2);
        view->setCollectionViewDelegate(this);
        view->setScaleCellonTouch(true);
        addChild(view);
    }
}

void ShopLayer::reloadData() {
    for (VXCollectionView* view : views_) view->reloadData();
}

void ShopLayer::selectCategory(SHOP_ITEMS_CATEGORY category) {
    for (std::size_t i = 0; i < views_.size(); ++i) views_[i]->setVisible(static_cast<int>(i) == category);
}

int ShopLayer::getCategoryBy(const VXCollectionView* view) const {
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (views_[i] == view) return static_cast<int>(i);
    }
    return -1;
}

SHOP_ITEMS_CATEGORY ShopLayer::categoryOf(const VXCollectionView* view) const {
    // For a view that is not one of the grids this casts -1, so getNumberOfItems checks
    // getCategoryBy before using it.
    return static_cast<SHOP_ITEMS_CATEGORY>(getCategoryBy(view));
}

VXCollectionView* ShopLayer::getCollectionView(SHOP_ITEMS_CATEGORY category) const {
    if (category < SHOP_ITEMS_CATEGORY_HEAD || category > SHOP_ITEMS_CATEGORY_LEGS) return nullptr;
    return views_[category];
}

// --- The grids ------------------------------------------------------------------------

int ShopLayer::getNumberOfSections(VXCollectionView*) { return 1; }

int ShopLayer::getNumberOfItems(VXCollectionView* view, int) {
    if (getCategoryBy(view) < 0) return 0;
    // Counts the category's items whether owned or not. With 10 items and 3 owned, cells 0 to 2
    // show items and 3 to 9 show question marks.
    return static_cast<int>(ShopManager::getInstance()->get_items(categoryOf(view), -1).size());
}

engine::Size ShopLayer::getCellSize(VXCollectionView*) {
    // Four cells fill the row exactly: a grid 400 wide gets cells of 100 by 120.
    const float width = scrollWidth() / kCellsPerRow;
    return {width, 1.2f * width};
}

// The n-th owned item of the category, in the order obtained; a question mark past them.
VXCollectionViewCell* ShopLayer::getCellItem(VXCollectionView* view, int section, int item) {
    // Takes a cell the view can reuse and creates one only when there is none of the right type. A
    // reused cell may still carry its former state, so both branches below set item, empty,
    // selected and new again.
    auto* cell = dynamic_cast<ShopLayerCell*>(view->dequeCellItem(section, item));
    if (!cell) {
        cell = ShopLayerCell::create();
        view->addCell(cell);
    }
    auto manager = ShopManager::getInstance();
    const SHOP_ITEMS_CATEGORY category = categoryOf(view);
    // Fetched for each cell, so a reload shows the ownership as it stands at that moment.
    const std::vector<SHOP_ITEM> owned = manager->get_items_purchased(category, -1);
    if (item < 0 || static_cast<std::size_t>(item) >= owned.size()) {
        cell->setItem(nullptr);
        cell->setIsEmpty(true);
        cell->setSelected(false);
        cell->setIsNew(false);
        return cell;
    }
    const SHOP_ITEM shown = owned[static_cast<std::size_t>(item)];
    cell->setIsEmpty(false);
    cell->setItem(manager->get_item(shown));
    cell->setSelected(shown == manager->get_item_selected(category));
    cell->setIsNew(!manager->is_item_not_new(shown));
    if (SocialBallUnlock::isLocked(shown)) {
        cell->showSocialCircle(SocialBallUnlock::circlePicture(shown));
    } else {
        // Hidden explicitly, as a reused cell may have shown the circle for a locked item before.
        cell->getSocialCircle()->setVisible(false);
    }
    return cell;
}

void ShopLayer::didSelectCell(VXCollectionView* view, VXCollectionViewCell* tapped) {
    auto* cell = dynamic_cast<ShopLayerCell*>(tapped);
    // Question marks hold no item, so a tap on them ends here without a sound.
    if (!cell || cell->getIsEmpty() || !cell->getItem()) return;
    const SHOP_ITEM item = cell->getItem()->getId();
    // Tested before anything is worn: a locked item only opens its window, and neither the outfit
    // nor its new mark changes.
    if (SocialBallUnlock::isLocked(item)) {
        playTab();
        openUnlockSocialBall(SocialBallUnlock::stateFor(item));
        return;
    }
    if (cell->isSelected()) return;

    auto manager = ShopManager::getInstance();
    if (cell->getIsNew()) {
        // Cleared in the manager as well as on the cell, because getCellItem reads the mark from
        // the manager at the next reload.
        manager->set_item_not_new(item);
        cell->setIsNew(false);
    }
    // Must run before the tapped cell is selected, or the search could find that cell and deselect
    // it. One cell at most is worn in a grid, so the first hit ends the loop.
    for (VXCollectionViewCell* other : view->getCells()) {
        auto* worn = dynamic_cast<ShopLayerCell*>(other);
        if (worn && worn->isSelected()) {
            worn->setSelected(false, true);
            break;
        }
    }
    cell->setSelected(true, true);
    manager->set_item_selected(item);
    playTab();
}

// Called by the switch before it moves its tabs, so only the grids are changed here.
void ShopLayer::didSelectCategory(SHOP_ITEMS_CATEGORY category) {
    selectCategory(category);
    playTab();
}

// --- The social unlock ------------------------------------------------------------------

void ShopLayer::openUnlockSocialBall(social_ballunlock_state state) {
    if (socialLayer_) return;
    socialLayer_ = SocialBallUnlockLayer::create();
    if (!socialLayer_) return;
    addChild(socialLayer_, kSocialLayerZ);
    socialLayer_->setState(state, true);
    SocialBallUnlockLayer* window = socialLayer_;
    socialLayer_->setGoToCallback([this, window] { didSelectSocialPageOpen(window->getState()); });
    socialLayer_->setCloseCallback([this] { didSelectSocialLayerClose(); });
    // Over the room, the window answers the back key as its close button does.
    if (ScreenStack* screens = ScreenStack::of(this)) {
        screens->push(window, [window] { window->setState(SOCIAL_BALLUNLOCK_CLOSING, true); });
    }
}

void ShopLayer::didSelectSocialPageOpen(int state) {
    // Only the two network states go further; any other, such as SOCIAL_BALLUNLOCK_CLOSING, opens
    // no page and records nothing.
    if (state != SOCIAL_BALLUNLOCK_FACEBOOK && state != SOCIAL_BALLUNLOCK_TWITTER) return;
    const auto page = static_cast<social_ballunlock_state>(state);
    const bool twitter = page == SOCIAL_BALLUNLOCK_TWITTER;
    engine::Platform::openURL(twitter ? social_pages::twitterPage() : social_pages::facebookPage());
    SocialBallUnlock::setPageOpened(page);
    if (socialLayer_) socialLayer_->setState(SOCIAL_BALLUNLOCK_CLOSING, false);

    const SHOP_ITEM unlocked = twitter ? SocialBallUnlock::kTwitterItem : SocialBallUnlock::kFacebookItem;
    // The cell is looked up when the delay ends instead of being captured now, so a reload in
    // between leaves no stale pointer. Each network has its own key, which keeps the two unlocks
    // apart if both are pending.
    scheduleOnce(
        [this, unlocked](float) {
            if (ShopLayerCell* cell = headCellShowing(unlocked)) {
                cell->getSocialCircle()->setVisible(false);
                cell->updateContent();
            }
        },
        kUnlockDelay, twitter ? "ShopLayer.unlockTwitter" : "ShopLayer.unlockFacebook");
}

void ShopLayer::didSelectSocialLayerClose() {
    if (!socialLayer_) return;
    // The call can come from the window's own close callback, so this reference keeps the window
    // alive until the function ends. Clearing the member before the removal makes a nested call
    // return at once.
    engine::RefPtr<SocialBallUnlockLayer> leaving = socialLayer_;
    socialLayer_ = nullptr;
    leaving->removeFromParent();
}

// Found by what it shows rather than by its place, so a player whose owned heads came
// in another order still sees the right item unlocked.
ShopLayerCell* ShopLayer::headCellShowing(SHOP_ITEM item) const {
    for (VXCollectionViewCell* cell : views_[SHOP_ITEMS_CATEGORY_HEAD]->getCells()) {
        auto* shopCell = dynamic_cast<ShopLayerCell*>(cell);
        // The item is tested for null before its id is read, because question-mark cells hold
        // none.
        if (shopCell && shopCell->getItem() && shopCell->getItem()->getId() == item) return shopCell;
    }
    return nullptr;
}
