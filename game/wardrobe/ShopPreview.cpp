#include "game/wardrobe/ShopPreview.h"
#include "game/core/Economy.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/RefPtr.h"
#include "game/athlete/Player.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
// The dressing room's idle, with a look down at the clothes.
constexpr PLAYER_ANIMATION_TYPE kShopIdle = 10;
// Where the athlete stands, as a share of the preview's height.
constexpr float kFloor = 0.165f;
// How far above its feet the athlete reaches in the tallest headwear, in its own sizes.
constexpr float kTallestHeadwear = 1.2f;
}  // namespace

ShopPreview* ShopPreview::create(const engine::Size& size) { return engine::createRef<ShopPreview>(size); }

bool ShopPreview::init(const engine::Size& size) {
    if (!engine::Sprite::init()) return false;
    // The rectangle gives the sprite its content size, on which the whole layout in prepare()
    // rests.
    setTextureRect({0, 0, size.width, size.height});
    return true;
}

void ShopPreview::prepare(float ceiling) {
    const engine::Size size = getContentSize();
    room_ = engine::Sprite::create("shop/room_background.png");
    // As high as the preview, or as wide where the screen is wider than the picture (3:4):
    // then it stands on the preview's bottom edge and its top leaves the screen, where
    // bands of the preview's own colour flanked it before.
    room_->setScale(std::max(node_fit::scaleToHeight(room_, size.height), node_fit::scaleToWidth(room_, size.width)));
    room_->setAnchorPoint({0.5f, 0});
    room_->setPosition(size.width / 2, 0);
    addChild(room_);

    // Free when the launch has loaded the athlete's skeleton already.
    SpaceDirector::getInstance()->preload_spine_json_data(Player::kSkeletonName);
    // 0.65 of the preview tall, or less where the tallest headwear would reach `ceiling`.
    const float reach = ceiling - kFloor * size.height;
    const float height = std::min(0.65f * size.height, reach / kTallestHeadwear);
    athlete_ = Player::createWithSize({height, height});
    if (athlete_) {
        athlete_->setAnchorPoint({0.5f, 0});
        athlete_->setPosition(size.width / 2, kFloor * size.height);
        athlete_->setAnimationByType(kShopIdle, true);
        // The marker under the runner's feet belongs to the track, not to the room.
        if (athlete_->getTriangle()) athlete_->getTriangle()->setVisible(false);
        addChild(athlete_, 1);
    }

    buildBagButton();
    setOpacity(100);
}

// The yellow button in the lower right corner: the bag on its right, the price with a
// coin on its left.
void ShopPreview::buildBagButton() {
    const engine::Size size = getContentSize();
    bagButton_ = VXButton::createWithImage("shop/buy_bag_button_empty.png");
    if (!bagButton_) return;
    bagButton_->setScale(node_fit::scaleToHeight(bagButton_, 0.3f * size.height));
    const engine::Size button = bagButton_->getBoundingBox().size;
    const float margin = 0.05f * size.width;
    bagButton_->setPosition(size.width - margin - button.width / 2, margin + button.height / 2);
    addChild(bagButton_, 2);

    engine::Sprite* content = bagButton_->getContentSprite();
    const engine::Size face = content->getContentSize();
    engine::Sprite* bag = engine::Sprite::create("shop/bag_on_button.png");
    bag->setScale(node_fit::scaleToHeight(bag, 0.55f * face.height));
    bag->setPosition(0.625f * face.width, 0.5f * face.height);
    content->addChild(bag);

    engine::Sprite* coin = engine::Sprite::create("shop/coin_icon.png");
    coin->setScale(node_fit::scaleToHeight(coin, 0.25f * face.height));
    coin->setPosition(0.3f * face.width, 0.215f * face.height);
    content->addChild(coin);

    char price[16];
    std::snprintf(price, sizeof price, "%i", economy::bagPrice());
    engine::Label* label = engine::Label::createWithTTF(price, "fonts/arial_narrow_7.ttf",
                                                        SpaceDirector::getInstance()->getScaledFontSize(30));
    label->setScale(node_fit::scaleToHeight(label, 0.275f * face.height));
    label->setColor({206, 81, 82});
    label->setPosition(0.215f * face.width, 0.485f * face.height);
    content->addChild(label);
}

void ShopPreview::refreshAthlete() {
    if (athlete_) athlete_->refresh_skin();
}
