/*
 * Drives the athlete's skeleton: it starts animations, passes their ends and events on to the
 * stored callbacks, and turns the running speed into leg speed and lean. createWithSize() sets the
 * size before configure(), which scales the skeleton and the triangle from it. setSpeedStep()
 * depends on the current animation type and leaves behind the time scale that a later hurdle hop
 * is timed by. With no skeleton data the speeds, types and hops still work, and just the calls on
 * the skeleton are skipped.
 */
#include "game/athlete/Player.h"

#include <algorithm>
#include <array>

#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SkeletonNode.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/shop/ShopItemSpineData.h"
#include "game/shop/ShopManager.h"

namespace {

// Animations that replace the whole pose (low start go, the falls, the throw):
// every track is cleared before they start.
constexpr std::array<PLAYER_ANIMATION_TYPE, 9> kPoseReplacing = {8, 23, 24, 25, 26, 27, 28, 29, 47};
// Dash end, falls, long-jump flight and the throw: the run's look calms down by
// itself instead of following the world speed.
constexpr std::array<PLAYER_ANIMATION_TYPE, 9> kCalming = {21, 23, 25, 26, 27, 42, 43, 44, 47};

constexpr PLAYER_ANIMATION_TYPE kIdle = 1;
constexpr PLAYER_ANIMATION_TYPE kDashEnd = 21;
constexpr PLAYER_ANIMATION_TYPE kHurdleJump = 36;

// At the start speed the athlete runs upright at 1.2; at start + max speed it leans
// 40 degrees forward at 3.2.
constexpr float kSlowestTimeScale = 1.2f;
constexpr float kFastestTimeScale = 3.2f;
constexpr float kDeepestLean = -40.0f;

// These bone, slot and attachment names have to match the skeleton data exactly.
constexpr const char* kLeanBone = "body_controller";
constexpr const char* kJavelinBone = "javelin";
constexpr const char* kJavelinSlot = "assets/javelin2";

template <std::size_t N>
bool contains(const std::array<PLAYER_ANIMATION_TYPE, N>& types, PLAYER_ANIMATION_TYPE type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

Player* Player::createWithSize(const engine::Size& size) {
    auto* player = new (std::nothrow) Player();
    if (!player) return nullptr;
    // Until autorelease() this function owns the new athlete, so a failed init() has to release it
    // here.
    if (!player->init()) {
        player->release();
        return nullptr;
    }
    player->setContentSize(size);
    player->configure();
    player->setOpacity(0);
    player->autorelease();
    return player;
}

void Player::configure() {
    const engine::Size size = getContentSize();
    auto data = SpaceDirector::getInstance()->get_spine_data_from_cache(kSkeletonName);
    skeleton_ = data ? engine::SkeletonNode::createWithData(data) : nullptr;
    if (skeleton_) {
        addChild(skeleton_, 2);
        // Poses the skeleton once before its bounding box is measured. An athlete 200 high with a
        // skeleton 400 high gets the scale 0.5; a box without height leaves the scale alone.
        skeleton_->update(0);
        const float skeletonHeight = skeleton_->getSkeletonBoundingBox().size.height;
        if (skeletonHeight > 0) skeleton_->setScale(size.height / skeletonHeight);
        skeleton_->setTimeScale(1.0f);
        skeleton_->setAnchorPoint({0.5f, 0});
        skeleton_->setPosition(size.width * 0.5f, 0);
        skeleton_->setSkin("normal");
        skeleton_->setEndListener([this](int track) { animationEndsWithTrackIndex(track); });
        skeleton_->setEventListener(
            [this](int track, const engine::SkeletonEvent& event) { animationEvent(track, event); });
    } else {
        engine::log("athlete: skeleton %s is not loaded; the athlete stays unseen", kSkeletonName);
    }
    // Comes after the listeners are in place, and is fine without a skeleton because
    // setAnimationByType() checks for one.
    set_idle_animation();

    triangle_ = engine::Sprite::create("gameplay/arrow_up.png");
    triangle_->setColor({0, 0, 0});
    const float triangleHeight = triangle_->getContentSize().height;
    if (triangleHeight > 0) triangle_->setScale(0.1f * size.height / triangleHeight);
    triangle_->setPosition(0, -0.5f * size.height);
    addChild(triangle_);

    refresh_skin();
}

void Player::set_idle_animation() { setAnimationByType(kIdle, true); }

void Player::setAnimationByType(PLAYER_ANIMATION_TYPE type, bool loop, EndCallback onEnd, EventCallback onEvent) {
    // Both callbacks are replaced even when the caller passes none, so an overlay started without
    // them also drops those of the animation still running below it.
    endCallback_ = std::move(onEnd);
    eventCallback_ = std::move(onEvent);
    animationType_ = type;
    const std::string& name = Game::get_player_animation_name_by_Type(type);

    // Has to come before setAnimation() below, or it would clear the new animation too.
    if (contains(kPoseReplacing, type)) stopAnimations();
    if (type == kDashEnd) hop(0.8f);
    // The hop shortens as the legs speed up: 1.05 / 1.2 = 0.875 seconds at the slowest run, about
    // 0.33 at 3.2. The time scale starts at 1 and is later clamped to at least 1.2, so it is never
    // zero here.
    if (type == kHurdleJump) hop(1.05f / timeScale_);

    if (skeleton_) skeleton_->setAnimation(type, name, loop);
}

void Player::hop(float duration) {
    // A jump by {0, 0} lands where it began, so the hop adds nothing to the athlete's position.
    // Its peak is a fifth of the athlete's height.
    runAction(engine::JumpBy::create(duration, {0, 0}, 0.2f * getBoundingBox().size.height, 1));
}

void Player::stopAnimations() {
    if (skeleton_) skeleton_->clearTracks();
}

void Player::animationEndsWithTrackIndex(int trackIndex) {
    if (!endCallback_) return;
    // The callback usually starts the next animation, which replaces the stored
    // callback while it runs, and may take the athlete off stage: keep both alive.
    const engine::RefPtr<Player> keepAlive(this);
    const EndCallback callback = endCallback_;
    callback(trackIndex);
}

void Player::animationEvent(int trackIndex, const engine::SkeletonEvent& event) {
    if (!eventCallback_) return;
    const engine::RefPtr<Player> keepAlive(this);
    const EventCallback callback = eventCallback_;
    callback(trackIndex, std::string(event.name));
}

void Player::setSpeedStep(float v) {
    if (contains(kCalming, animationType_)) {
        // Here `v` is not taken over; the last speed halves on each call and snaps to 0 below 0.1,
        // so 0.15 becomes 0.075 and then 0.
        speedStep_ *= 0.5f;
        if (speedStep_ < 0.1f) speedStep_ = 0;
    } else {
        speedStep_ = v;
    }
    // Without a max speed there is no scale to run on: the athlete stays at rest pace.
    const float r = (v == 0 || speedMax_ == 0) ? 0.0f : (speedStep_ - speedStart_) / speedMax_;
    // With start speed 300 and max speed 200, a speed of 400 gives r = 0.5: time scale 2.2 and a
    // lean of -20 degrees. From 500 on both stay at 3.2 and -40; below 300 r is negative and the
    // clamps hold 1.2 and 0.
    timeScale_ = std::clamp(2 * r + kSlowestTimeScale, kSlowestTimeScale, kFastestTimeScale);
    const float lean = std::clamp(kDeepestLean * r, kDeepestLean, 0.0f);
    // The time scale is stored before this exit because hop timing and getTimeScale() use it
    // without a skeleton as well.
    if (!skeleton_) return;
    // Changes the bone's setup rotation, not an animation, so the lean comes on top of what the
    // running animations do with the bone.
    skeleton_->setBoneSetupRotation(kLeanBone, lean);
    skeleton_->setTimeScale(timeScale_);
}

void Player::show_spine_javelin() {
    if (skeleton_) skeleton_->setAttachment(kJavelinSlot, "assets/javelin_on");
}

void Player::hide_spine_javelin() {
    if (skeleton_) skeleton_->setAttachment(kJavelinSlot, "assets/javelin_off");
}

engine::Vec2 Player::get_javelin_pos() const {
    // Without a skeleton the athlete's own origin stands in for the hand.
    if (!skeleton_) return convertToWorldSpace(engine::Vec2::ZERO);
    return skeleton_->convertToWorldSpace(skeleton_->getBoneWorldPosition(kJavelinBone));
}

void Player::refresh_skin() {
    if (!skeleton_) return;
    // Reads the selected items afresh on each call, so it has to be called again after the
    // selection changes. configure() makes the first call.
    auto shop = ShopManager::getInstance();
    for (SHOP_ITEMS_CATEGORY category :
         {SHOP_ITEMS_CATEGORY_HEAD, SHOP_ITEMS_CATEGORY_TORSO, SHOP_ITEMS_CATEGORY_LEGS}) {
        ShopItemSpineData settings;
        settings.set_item(shop->get_item_selected(category));
        for (const auto& [slot, attachment] : settings.getSlotSettings()) {
            skeleton_->setAttachment(slot, attachment);
            // A head item also sets the body's skin colour.
            if (category == SHOP_ITEMS_CATEGORY_HEAD) skeleton_->setSkin(settings.getSkinName());
        }
    }
}
