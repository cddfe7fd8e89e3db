// One frame of an attempt: the speed eases, the athlete advances, each laid track
// says which part and element the athlete is on, parts entered fire their one-shot
// action, a pending tap is judged, coins are picked up, the next track is laid when
// the camera nears the end of the last one, and the camera moves.
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/SkeletonNode.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/CustomFollow.h"
#include "game/gameplay/GameplayDelegate.h"
#include "game/gameplay/GameplayHUD_Delegate.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/sound/SoundDirector.h"
#include "game/track/Javelin.h"
#include "game/track/Track.h"
#include "game/tuning/Tuning.h"

using engine::Vec2;

namespace {
bool isTimedRun(TRACK_BY_SPORT_DISCIPLINE d) { return d == DISCIPLINE_RUNNING || d == DISCIPLINE_HURDLES; }

bool isJudgedPart(int id) {
    switch (id) {
        case PART_FOUR_BOOSTS:
        case PART_TAKEOFF:
        case PART_BONUS_COINS:
        case PART_RUN_ELEMENT:
        case PART_HURDLES_ELEMENT:
        case PART_JAVELIN_ELEMENT:
        case PART_LONG_JUMP_ELEMENT: return true;
        default: return false;
    }
}
}  // namespace

void GameplayLayer::update(float dt) {
    // 1. The speed eases per frame (not per second) and snaps once the step is small.
    if (!is_paused && world_speed != target_world_speed) {
        const float step = (target_world_speed - world_speed) * world_speed_rate;
        world_speed += step;
        if (step > -0.1f && step < 0.1f) world_speed = target_world_speed;
    }
    const float v = world_speed * (1 + speed_bonus);

    // 2. The athlete advances along the track.
    if (!player->getIsStopped() && !is_paused) player->setPositionX(player->getPositionX() + dt * v);

    // 3. After the end the athlete runs on out of the picture, then stands still there.
    if (is_finished) {
        const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
        if (athleteScenePosition().x > visibleWidth + 0.6f * player->getBoundingBox().size.width) {
            player->setIsStopped(true);
            player->pause();
            player->stopAnimations();
        }
    }

    // 4. The look of the run, and the marker under the athlete.
    if (!is_paused) {
        player->setSpeedStep(v);
        const Vec2 marker{player->getPositionX() - 0.3f * player->getBoundingBox().size.width,
                          get_track_pos_y() - 0.56f * get_track_height()};
        if (engine::Sprite* triangle = player->getTriangle()) {
            triangle->setPosition(player->convertToNodeSpace(world->convertToWorldSpace(marker)));
        }
    }

    // 5. The tutorial run has a loop of its own.
    if (isTutorial()) {
        tutorialUpdate();
    } else if (!is_paused) {
        // 6. A thrown javelin.
        if (javelin) updateFlyingJavelin();

        // 7. The track loop, oldest track first; it stops for the frame after a removal.
        TrackPart* part = nullptr;
        bool nearEnd = false;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (!updateTrack(tracks[i], part, nearEnd)) break;
        }
        // 8. The next track, once the camera nears the end of the last one.
        if (nearEnd) appendTracks(part);
    }

    // 9. The camera.
    if (!is_paused) camera->update(dt);
}

bool GameplayLayer::updateTrack(Track* track, TrackPart*& part, bool& nearEnd) {
    // A track that has left the picture on the left goes.
    if (world->convertToWorldSpace(track->getPosition()).x < -1.25f * track->getContentSize().width) {
        tracks.erase(std::find(tracks.begin(), tracks.end(), track));
        track->removeFromParent();
        return false;
    }
    // Where the athlete is.
    track->regulate_visibility();
    part = track->interact_trackpart_with_player(player);
    nearEnd = !isGoldRush() && !isTutorial() && track->is_close_to_end(camera->getAnchor());
    const TRACK_BY_SPORT_DISCIPLINE discipline = track->getDiscipline();

    // A speed-up mark run past untapped.
    if (!is_finished && part) checkMissedMarks(track, part);
    // The run-up charge.
    if (part && part->getTrackpart_id() == PART_BUILD_UP && is_part_armed && !is_finished) chargeStep(track, part);
    // The athlete takes the discipline of each track in turn: the newest one stays.
    if (player->getDiscipline() != discipline) {
        player->setDiscipline(discipline);
        if (hud_delegate) hud_delegate->set_current_discipline_for_timer(discipline);
    }
    // A part entered fires its action once.
    if (part && !javelin && part->getTrackpart_id() != player->getCurrentPartId() && !is_finished) {
        is_part_armed = true;
        player->setCurrentPartId(part->getTrackpart_id());
        enterPart(track, part);
        player->setPreviousPartId(player->getCurrentPartId());
    }
    // What the athlete meets: hurdles and coins, even after a fall.
    TrackPartElement* element = track->interact_trackpart_element_with_player(player);
    if (element) {
        if ((discipline == DISCIPLINE_HURDLES || discipline == DISCIPLINE_GOLD_RUSH) && is_part_armed &&
            element->getKind() == ELEMENT_HURDLE_BAR) {
            touchHurdle(element);
        }
        if (element->getKind() == ELEMENT_COIN && element->isActive()) collectCoin(element);
    }
    // The rules of the running attempt.
    if (!is_finished && !javelin) {
        const trackpart_element kind = element ? element->getKind() : ELEMENT_NONE;
        if (kind == ELEMENT_SAND_PIT && discipline == DISCIPLINE_LONG_JUMP) showJumpDistance();
        if (kind == ELEMENT_BONUS_END && element->isActive()) reachEndMark(element);
        if (isTimedRun(discipline) && (kind == ELEMENT_BOOST || kind == ELEMENT_HURDLE) && part &&
            part->getIsLastElementPart()) {
            part->setIsLastElementPart(false);
            if (!is_finished && hud_delegate) hud_delegate->timer_show(true);
        }
        if (part) {
            if (is_touching && isJudgedPart(part->getTrackpart_id())) {
                judgeTap(track, part, element);
            } else {
                automaticActions(part, element);
            }
        }
        update_score_label();
    }
    return true;
}

void GameplayLayer::appendTracks(TrackPart* part) {
    const bool javelinInAir = javelin && !javelin->isDone();
    if (javelinInAir || (part && part->getTrackpart_id() == PART_JAVELIN_FIELD)) {
        addTrack(DISCIPLINE_JAVELIN_FIELD, connector_counter);
        connector_counter += 1;
        return;
    }
    if (discipline_order.empty()) return;
    const TRACK_BY_SPORT_DISCIPLINE next = discipline_order[static_cast<std::size_t>(discipline_index)];
    addTrack(next, 0);
    discipline_index += 1;
    Progress::getInstance().setLastPlayedDiscipline(next);
    if (discipline_index == static_cast<int>(discipline_order.size())) discipline_index = 0;
    perfect_streak = 0;
    connector_counter = 1;
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    speed_bonus = std::min(speed_bonus + tuning.speedBonusPerDiscipline, tuning.speedBonusCap);
}

void GameplayLayer::enterPart(Track* track, TrackPart* part) {
    const float S = get_speed_start();
    const TRACK_BY_SPORT_DISCIPLINE discipline = track->getDiscipline();
    switch (part->getTrackpart_id()) {
        case PART_SPACER: break;
        case PART_START:
            change_world_speed_to(S, 0.015f);
            player->setChargeBonus(0);
            player->setTapBonus(0);
            if (isTimedRun(discipline)) {
                runAfter(1.0f, [this] {
                    if (hud_delegate) hud_delegate->timer_hide(true);
                });
            } else if (hud_delegate) {
                hud_delegate->timer_hide(true);
            }
            break;
        case PART_FINISH: runAfter(0.5f, [this] { playFanSoundsUnlessFinished(); }); break;
        case PART_RUN_START:
        case PART_HURDLES_START:
            change_world_speed_to(1.5f * S, 0.2f);
            if (hud_delegate) {
                hud_delegate->score_label_show(true);
                hud_delegate->timer_start();
                hud_delegate->timer_set_distance_mode(false);
            }
            playStartShot();
            break;
        case PART_JAVELIN_START:
        case PART_LONG_JUMP_START:
            change_world_speed_to(1.5f * S, 0.2f);
            playStartShot();
            if (hud_delegate) {
                hud_delegate->score_label_show(true);
                hud_delegate->timer_set_distance_mode(true);
            }
            break;
        case PART_END:
            change_world_speed_to(S, discipline == DISCIPLINE_LONG_JUMP ? 0.01f : 0.03f);
            if (isTimedRun(discipline) && !is_finished) {
                if (hud_delegate) {
                    hud_delegate->timer_pause();
                    hud_delegate->timer_show_best_time();
                    if (hud_delegate->is_now_best_score_or_time()) hud_delegate->confeti_bum_animation();
                }
                result_recorded = true;
            }
            break;
        case PART_BONUS_START:
            change_world_speed_to(2 * S, 0.2f);
            playStartShot();
            break;
        default:
            if (player->getPreviousPartId() == PART_TAKEOFF) {
                checkTakeoffFoul();
            } else if (player->getPreviousPartId() == PART_BUILD_UP && part->getTrackpart_id() != PART_BUILD_UP) {
                leaveBuildUp(track);
            }
            break;
    }
}

void GameplayLayer::playStartShot() {
    if (start_shot_played || isGoldRush()) return;
    SoundDirector::getInstance()->playSound(SOUND_START_SHOT);
    SoundDirector::getInstance()->stopMenuMusic();
    start_shot_played = true;
}

void GameplayLayer::collectCoin(TrackPartElement* coin) {
    coin->setActive(false);
    engine::Node* picture = coin->getChildByTag(111);
    engine::Node* shadow = coin->getChildByTag(112);
    if (picture) {
        // Credited whether or not a HUD shows it.
        Progress::getInstance().creditTrackCoin();
        if (isGoldRush()) {
            auto game = Game::getInstance();
            game->setGoldRushCoins(game->getGoldRushCoins() + 1);
        }
        if (hud_delegate) hud_delegate->collect_coin(coin->convertToWorldSpace(picture->getPosition()));
        SoundDirector::getInstance()->playSound(SOUND_COIN_PICK);
    }
    if (gameplay_delegate) gameplay_delegate->gameplay_did_collect_coin();
    if (picture) picture->removeFromParent();
    if (shadow) shadow->removeFromParent();
}

void GameplayLayer::reachEndMark(TrackPartElement* mark) {
    mark->setActive(false);
    const Vec2 at = world->convertToNodeSpace(mark->getParent()->convertToWorldSpace(mark->getPosition()));
    camera->set_following_node(addWorldMarker(at), 0.1f);
    if (!isGoldRush()) {
        if (gameplay_delegate) gameplay_delegate->gameplay_gameover(score);
    } else {
        if (gameplay_delegate) gameplay_delegate->gameplay_gameover_goldenrush(true);
        SoundDirector::getInstance()->playFanSounds();
    }
    if (hud_delegate) {
        hud_delegate->score_label_hide(true);
        hud_delegate->timer_hide(false);
        hud_delegate->timer_pause();
    }
    is_finished = true;
}
