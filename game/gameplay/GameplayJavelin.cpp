// The javelin throw: picked up and thrown without a tap, its flight with the distance
// shown, its landing, and the athlete running in behind it.
#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SkeletonNode.h"
#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/gameplay/CustomFollow.h"
#include "game/gameplay/GameplayHUD_Delegate.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/sound/SoundDirector.h"
#include "game/track/Javelin.h"
#include "game/track/Track.h"

using engine::Vec2;

namespace {
// The javelin standing in the ground on the pick-up part.
constexpr int kLyingJavelinTag = 17;
// Where the flying javelin is kept on screen, a share of the world's width: the
// whole javelin (a track height, 0.23 of the width, long) fits between the left edge
// and the distance panel (from 0.27), also as it runs a frame ahead of the camera
// (its flight moves it after the camera has followed it, 0.04 a frame).
constexpr float kJavelinFlightOffset = 0.1f;
}  // namespace

void GameplayLayer::automaticActions(TrackPart* part, TrackPartElement* element) {
    if (!element || !is_part_armed) return;
    const int id = part->getTrackpart_id();
    if (id == PART_JAVELIN_PICKUP && element->getKind() == ELEMENT_JAVELIN_PICKUP) {
        pickUpJavelin(element);
    } else if (id == PART_THROW && element->getKind() == ELEMENT_THROW_MARK) {
        throwJavelin(part);
    }
}

void GameplayLayer::pickUpJavelin(TrackPartElement* element) {
    using namespace athlete_anim;
    is_part_armed = false;
    player->stopAnimations();
    player->show_spine_javelin();
    if (engine::Node* lying = element->getChildByTag(kLyingJavelinTag)) {
        lying->setVisible(false);
        lying->setTag(engine::Node::INVALID_TAG);
    }
    SoundDirector::getInstance()->playSound(SOUND_PIKE_IN_GROUND2);
    player->setAnimationByType(kRun, false, [this](PLAYER_ANIMATION_TYPE ran) {
        if (ran != kRun) return;
        player->setAnimationByType(kJavelinPickup, false, [this](PLAYER_ANIMATION_TYPE picked) {
            if (picked == kJavelinPickup) player->setAnimationByType(kJavelinRun, true);
        });
    });
}

void GameplayLayer::throwJavelin(TrackPart* part) {
    using namespace athlete_anim;
    change_world_speed_to(1.2f * get_speed_start(), 0.05f);
    is_part_armed = false;
    SoundDirector::getInstance()->stopBuildUpSound();
    const engine::RefPtr<TrackPart> throwPart(part);
    player->setAnimationByType(kJavelinThrow, false, {},
                               [this, throwPart](PLAYER_ANIMATION_TYPE type, const std::string& name) {
                                   if (type == kJavelinThrow && name == "jevelin_throw") releaseJavelin(throwPart);
                               });
}

void GameplayLayer::releaseJavelin(TrackPart* throwPart) {
    auto sound = SoundDirector::getInstance();
    sound->playSound(SOUND_JUMP2);
    player->setIsStopped(true);  // it stops where it is
    if (!javelin_origin && throwPart->getParent()) {
        const Vec2 centre =
            world->convertToNodeSpace(throwPart->getParent()->convertToWorldSpace(throwPart->getPosition()));
        javelin_origin = addWorldMarker({centre.x + 0.5f * throwPart->getBoundingBox().size.width, centre.y});
    }
    player_throw_javelin(50 + player->getChargeBonus() + player->getTapBonus());
    sound->playFlyingSound();
    if (hud_delegate && !is_finished) {
        hud_delegate->timer_show(true);
        hud_delegate->timer_set_distance_mode(true);
    }
    player->setAnimationByType(athlete_anim::kIdle, true);
}

void GameplayLayer::player_throw_javelin(float metres) {
    player->hide_spine_javelin();
    if (javelin) return;
    javelin = Javelin::create();
    if (!javelin) return;
    javelin->setPosition(world->convertToNodeSpace(player->get_javelin_pos()));
    javelin->setRotation(-16);
    const float length = javelin->getContentSize().width;
    if (length > 0) javelin->setScale(get_track_height() / length);
    world->addChild(javelin, 19);

    // The camera leads the javelin near the left edge: the score and the distance
    // panel stand in the middle of the sky, right where a centred javelin would fly
    // behind them, and the field it is flying to lies ahead in view.
    camera->set_following_node(javelin, 1.0f);
    camera->set_offset(geometry_.width * kJavelinFlightOffset, 0.1f);

    const float t = metres * 4.5f / 112;
    const Vec2 target{javelin->getPositionX() + convert_meters_to_pixels(metres),
                      get_track_pos_y() + 1.1f * javelin->getBoundingBox().size.height};
    const float height = metres * 0.4f * geometry_.height / 112;
    javelin->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::JumpTo::create(t, target, height, 1),
                                                       engine::EaseIn::create(engine::RotateTo::create(t, 60), 2.6f)),
                                 engine::CallFunc::create([this, metres] { javelinLanding(metres); })));
}

void GameplayLayer::updateFlyingJavelin() {
    if (!javelin->isLanded()) {
        if (hud_delegate && javelin_origin) {
            const float reach =
                javelin->getPositionX() + 0.5f * javelin->getBoundingBox().size.width - javelin_origin->getPositionX();
            hud_delegate->timer_set_distance(convert_pixels_to_meters(std::max(0.0f, reach)));
        }
        return;
    }
    // The athlete runs in from behind: the camera takes it back once it reaches the javelin.
    if (!player->getIsStopped() && camera->getFollowing() != player &&
        javelin->getBoundingBox().intersectsRect(player->getBoundingBox())) {
        camera->set_following_node(player, 1.0f);
        camera->set_offset(geometry_.width * 0.2f, 0.05f);
    }
    const float sceneX = world->convertToWorldSpace(javelin->getPosition()).x;
    if (sceneX + 1.25f * javelin->getBoundingBox().size.width < 0) {
        javelin->removeFromParent();
        javelin = nullptr;
    }
}

void GameplayLayer::javelinLanding(float metres) {
    using namespace athlete_anim;
    // The flight ends after this frame's distance was shown: show where it came down.
    if (!is_finished) updateFlyingJavelin();
    if (hud_delegate) hud_delegate->timer_distance_landed();
    javelin->setLanded(true);
    if (engine::SkeletonNode* skeleton = javelin->getSkeleton()) {
        skeleton->setAnimation(1, metres > 80 ? "ground_hit1" : "ground_hit", false);
    }
    runAfter(0.65f, [this] { playFanSoundsUnlessFinished(); });
    player->setAnimationByType(kRun, true);
    player->setPositionX(javelin->getPositionX() - getContentSize().width);  // one screen behind
    change_world_speed_to(1.8f * get_speed_start(), 1.0f);
    player->setIsStopped(false);
    javelin->setDone(true);
    auto sound = SoundDirector::getInstance();
    sound->stopFlyingSound();
    sound->playSound(SOUND_PIKE_IN_GROUND);
    camera->set_offset(geometry_.width * 0.3f, 0.1f);
    removeWorldMarker(javelin_origin);
    if (hud_delegate && hud_delegate->is_now_best_score_or_time()) hud_delegate->confeti_bum_animation();
    result_recorded = true;
}
