/*
 * Builds the shop screen and acts as the delegate of its own collection view. init() places the
 * decoration and the view, then reloadData() asks this class for the number, size and content of
 * the cells, which comes to one section with one offer. A tap on the offer goes through
 * didSelectCell() to the video callback. Both callbacks may be unset, and a tap then does nothing
 * further.
 */
#include "game/wardrobe/ShopStarsLayer.h"

#include "engine/app/Platform.h"
#include "engine/core/Actions.h"
#include "game/core/PlatformManager.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

ShopStarsLayer* ShopStarsLayer::create() { return engine::createRef<ShopStarsLayer>(); }

bool ShopStarsLayer::init() {
    if (!UILayer::init()) return false;
    const engine::Size layer = getContentSize();
    getBg();

    engine::Sprite* bars = engine::Sprite::create("shop/bottom_bars.png");
    // Width and height are scaled apart: the bars fill the layer's width and are 0.085 of its
    // height, whatever the picture's own proportions.
    bars->setScale(node_fit::scaleToWidth(bars, layer.width), node_fit::scaleToHeight(bars, 0.085f * layer.height));
    bars->setAnchorPoint({0.5f, 0});
    bars->setPosition(0.5f * layer.width, 0);
    addChild(bars);

    topStrip_ = engine::Sprite::create();
    // A sprite without a picture serves as a plain coloured strip, hung from the top edge and 0.1
    // of the layer tall.
    topStrip_->setTextureRect({0, 0, layer.width, 0.1f * layer.height});
    topStrip_->setColor({223, 75, 82});
    topStrip_->setAnchorPoint({0.5f, 1});
    topStrip_->setPosition(0.5f * layer.width, layer.height);
    addChild(topStrip_, 1);

    engine::Size viewSize{0.875f * layer.width, 0.8f * layer.height};
    // On a 4:3 screen the view takes 0.875 x 0.9 = 0.7875 of the layer's width.
    if (SpaceDirector::getInstance()->isAspectRatio4to3()) viewSize.width *= 0.9f;
    collectionView_ = VXCollectionView::createWithSize(viewSize);
    collectionView_->setOpacity(0);
    collectionView_->setAnchorPoint({0.5f, 0.5f});
    // Puts the view's top edge at 0.95 of the layer's height. At 0.8 tall its centre is at 0.55
    // and its lower edge at 0.15, where the line below is drawn.
    collectionView_->setPosition(0.5f * layer.width, 0.95f * layer.height - 0.5f * viewSize.height);
    // Has to come before reloadData(), which gets the cells from the delegate.
    collectionView_->setCollectionViewDelegate(this);
    collectionView_->setScaleCellonTouch(true);
    addChild(collectionView_, 1);

    engine::Sprite* line = engine::Sprite::create("starsshop/scroll_line.png");
    line->setScale(node_fit::scaleToWidth(line, 1.05f * viewSize.width));
    line->setPosition(collectionView_->getPosition().x, collectionView_->getPosition().y - 0.5f * viewSize.height);
    addChild(line, 100);

    collectionView_->reloadData(false, [](const std::vector<VXCollectionViewCell*>& cells) {
        // The offers grow in one after another.
        for (VXCollectionViewCell* cell : cells) {
            // The resting scale is read before the cell is shrunk, because the animation needs it
            // as its target.
            const float scale = cell->getScale();
            cell->setScale(0.6f * scale);
            for (engine::Node* part : cell->getChildren()) {
                part->setOpacity(0);
                part->runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.035f * static_cast<float>(cell->getItemIndex())),
                    engine::FadeTo::create(0.3f, 255)));
            }
            // The cell with index 0 starts at once, and each further index would wait 0.035 s
            // longer, so index 3 would start after 0.105 s. Growth and fade share the delay and
            // begin together.
            cell->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.035f * static_cast<float>(cell->getItemIndex())),
                                         engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, scale), 1)));
        }
    });
    collectionView_->scrollToTop();
    getTitleLabel()->setString("COINS SHOP");
    getBackButton();
    return true;
}

void ShopStarsLayer::setBackCallback(std::function<void()> callback) {
    backCallback_ = std::move(callback);
    // The button looks up the stored callback when it is tapped, so an empty one may be set and
    // simply leaves the button without effect.
    getBackButton()->setVoidTouchDownCallback([this] {
        if (backCallback_) backCallback_();
    });
}

ShopStarsCell* ShopStarsLayer::getFreeCell() const {
    // Null if the view holds no cell at this place, so callers have to check the result.
    return dynamic_cast<ShopStarsCell*>(collectionView_->dequeCellItem(0, 0));
}

int ShopStarsLayer::getNumberOfSections(VXCollectionView*) { return 1; }
int ShopStarsLayer::getNumberOfItems(VXCollectionView*, int) { return 1; }

engine::Size ShopStarsLayer::getCellSize(VXCollectionView* view) {
    // Shares of the view, not of the layer. A 1000 x 2000 layer with the wider view gives a view
    // of 875 x 1600 and a cell of 437.5 x 640.
    const engine::Size size = view->getContentSize();
    return {0.5f * size.width, 0.4f * size.height};
}

float ShopStarsLayer::getSeperatorBefore(VXCollectionView*, int) { return 0.075f * getContentSize().height; }
float ShopStarsLayer::getSeperatorAfter(VXCollectionView*, int) { return 0; }

VXCollectionViewCell* ShopStarsLayer::getCellItem(VXCollectionView* view, int section, int item) {
    // A cell the view already has for this place is used again; only a new one is added, or the
    // view would collect duplicates.
    auto* cell = dynamic_cast<ShopStarsCell*>(view->dequeCellItem(section, item));
    if (!cell) {
        cell = ShopStarsCell::create();
        view->addCell(cell);
    }
    cell->setFreeOffer();
    return cell;
}

void ShopStarsLayer::didSelectCell(VXCollectionView*, VXCollectionViewCell*) {
    // Checked at each tap, since the connection can come and go while the shop is open. The
    // offer's grey look plays no part here: online, a tap on it runs the callback as well.
    if (!PlatformManager::isInternetConnection()) {
        engine::Platform::showMessageBox("Warning", "Please check your\ninternet connection");
        return;
    }
    if (videoCallback_) videoCallback_();
}
