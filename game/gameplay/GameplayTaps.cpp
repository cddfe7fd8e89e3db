// Taps on the marks of the track, the marks run past untapped, the hurdles, and the
// fall that ends an attempt.
#include <cmath>
#include <limits>

#include "engine/audio/AudioEngine.h"
#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayDelegate.h"
#include "game/gameplay/GameplayHUD_Delegate.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/sound/SoundDirector.h"
#include "game/track/Hardle.h"
#include "game/track/Track.h"
#include "game/track/TrackConfig.h"
#include "game/track/TrackGeometry.h"
#include "game/tuning/Tuning.h"

// Decides what happens at the marks and hurdles and carries out the fall that ends an attempt. A
// raised touch goes to judgeTap(), which uses it up, classifies it and either rewards it with
// points, bonus and speed or calls player_fall(). Marks run past untapped and hurdles hit while
// running lead to the same fall. A mark pays once, because a successful tap switches off both it
// and its partner. The animation is also part of the rules: touchHurdle() reads it to tell a
// runner from a jumper, so jumpHurdle() must change it before the hurdle is reached.
void GameplayLayer::checkMissedMarks(const Track* track, TrackPart* part) {
    const float athleteX = athleteScenePosition().x;
    const float trackHeight = track->getBoundingBox().size.height;
    for (const auto& element : part->getElements()) {
        // Only the outer mark is tested. A tap on its perfect strip switches this mark off as
        // well, otherwise it would count as missed a moment later.
        if (element->getKind() != ELEMENT_BOOST || !element->isActive()) continue;
        // The whole mark can be tapped: it is missed only once the athlete is past its far
        // edge, where the track stops finding it under him (the tilt narrows it by its
        // slant across the track).
        const TrackGeometry::Box box = TrackGeometry::boxOf(*element);
        // With a centre at 300, a width of 80, a slant of 0.2 and a track 100 high, the edge lies
        // at 300 + 0.5 * (80 - 20) = 330.
        const float farEdge =
            part->convertToWorldSpace(element->getPosition()).x + 0.5f * (box.width - box.tanSkewX * trackHeight);
        if (athleteX > farEdge) {
            player_fall(FALL_MISSED_MARK);
            showStatus(STATUS_FIELD_MISSED, "MISSED");
            // One miss ends the attempt, so further marks passed in the same frame must not cause
            // another fall.
            return;
        }
    }
}

// `element` is what lies under the athlete and may be null for bare track.
void GameplayLayer::judgeTap(Track* track, TrackPart* part, TrackPartElement* element) {
    is_touching = false;  // one tap, one judgement: holding the finger does not repeat it
    // Bare ground and live marks show the effect; a mark already used does not.
    if (!element || element->isActive()) drawTapEffect(track);
    const TAP_RESULT result =
        element ? attempt_rules::tapResult(true, element->getKind(), element->isActive()) : TAP_NOTHING_UNDER;
    // The first tap that finds something on such a part brings up the timer. The flag is cleared
    // at once so that this happens a single time.
    if (part->getIsLastElementPart() && result != TAP_NOTHING_UNDER) {
        part->setIsLastElementPart(false);
        if (!is_finished && hud_delegate) hud_delegate->timer_show(true);
    }
    if (result == TAP_NOTHING_UNDER) {
        player_fall(FALL_BARE_TRACK);
        showStatus(STATUS_FIELD_MISSED, bareTrackReason());
        return;
    }
    // A second tap on a used mark neither costs nor earns anything.
    if (result == TAP_SPENT) return;

    // From here `element` is not null: a null one gave TAP_NOTHING_UNDER and has already returned.
    const int points = TrackConfig::get_score_by_element(element->getKind(), element->getLevel());
    const float bonus = attempt_rules::tapBonus(result, track->getDiscipline(), element->getLevel());
    auto sound = SoundDirector::getInstance();
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    switch (result) {
        case TAP_GOOD:
            raiseSpeed(tuning.goodSpeedUp, 0.08f);
            sound->playSound(SOUND_DASH);
            score += points;
            player->setTapBonus(player->getTapBonus() + bonus);
            // A merely good tap breaks the series of perfect ones.
            perfect_streak = 0;
            element->setActive(false);
            deactivatePartner(part, element, ELEMENT_BOOST_PERFECT);
            break;
        case TAP_PERFECT:
            element->setColor(TrackConfig::getDashmarkCenterColorOnPerfect());
            // The rate of 0.8 makes the push almost immediate: of a raise of 50, the first frame
            // gives 40, where the 0.08 of a good tap would give 4.
            raiseSpeed(tuning.perfectSpeedUp, 0.8f);
            score += points;
            showStatus(STATUS_FIELD_PERFECT, "PERFECT!");
            player->setTapBonus(player->getTapBonus() + bonus);
            // Played before the counter grows, so the first perfect tap of a series passes 0 and
            // the second 1.
            sound->playPerfectDashSound(perfect_streak);
            perfect_streak += 1;
            element->setActive(false);
            deactivatePartner(part, element, ELEMENT_BOOST);
            break;
        case TAP_PERFECT_JUMP:
            element->setActive(false);
            score += points;
            raiseSpeed(tuning.perfectJumpSpeedUp, 0.08f);
            element->setColor(TrackConfig::getDashmarkCenterColorOnPerfect());
            showStatus(STATUS_FIELD_PERFECT, "PERFECT!");
            sound->playPerfectDashSound(perfect_streak);
            perfect_streak += 1;
            deactivatePartner(part, element, ELEMENT_HURDLE);
            // The jump animation takes him out of the running state, which touchHurdle() would
            // punish with a fall.
            jumpHurdle();
            break;
        case TAP_GOOD_JUMP:
            element->setActive(false);
            score += points;
            deactivatePartner(part, element, ELEMENT_HURDLE_PERFECT);
            raiseSpeed(isGoldRush() ? tuning.goldRushJumpSpeedUp : tuning.goodJumpSpeedUp, 0.08f);
            perfect_streak = 0;
            sound->playSound(SOUND_DASH);
            jumpHurdle();
            break;
        // Both kinds lead to the same jump. They differ in the text, the partner to switch off and
        // the points; the length comes from bonuses the athlete already carries.
        case TAP_PERFECT_TAKEOFF:
        case TAP_GOOD_TAKEOFF:
            if (result == TAP_PERFECT_TAKEOFF) showStatus(STATUS_FIELD_PERFECT, "PERFECT!");
            deactivatePartner(part, element,
                              result == TAP_PERFECT_TAKEOFF ? ELEMENT_TAKEOFF_BOOST : ELEMENT_TAKEOFF_BOOST_PERFECT);
            element->setActive(false);
            score += points;
            is_part_armed = false;
            takeOff(part);
            break;
        default: break;
    }
}

// Compares the athlete with the centre of each tappable element on all laid tracks, used ones
// included. At 500 with marks at 460 and 580 the gaps are -40 and 80, so the nearer one lies
// behind and the answer is "TOO LATE!". With no marks at all it stays "TOO EARLY!".
const char* GameplayLayer::bareTrackReason() const {
    const float athleteX = athleteScenePosition().x;
    float nearest = std::numeric_limits<float>::max();
    bool ahead = true;
    for (const Track* track : tracks) {
        for (const auto& part : track->getParts()) {
            for (const auto& element : part->getElements()) {
                // Only what a tap is for: marks, hurdle marks, the take-off.
                if (attempt_rules::tapResult(true, element->getKind(), true) == TAP_SPENT) continue;
                const float gap = part->convertToWorldSpace(element->getPosition()).x - athleteX;
                if (std::fabs(gap) < nearest) {
                    nearest = std::fabs(gap);
                    ahead = gap > 0;
                }
            }
        }
    }
    return ahead ? "TOO EARLY!" : "TOO LATE!";
}

// Without this the partner could be tapped for a second reward. A part with no element of that
// kind is left unchanged.
void GameplayLayer::deactivatePartner(TrackPart* part, TrackPartElement* element, trackpart_element partnerKind) {
    // The mark and its strip lie together: on a part with several marks the partner is
    // the one of that kind nearest to the tapped element.
    TrackPartElement* partner = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& each : part->getElements()) {
        if (each->getKind() != partnerKind) continue;
        // Both lie in the same part, so their local positions can be compared directly.
        const float gap = std::fabs(each->getPositionX() - element->getPositionX());
        if (gap < nearest) {
            nearest = gap;
            partner = each.get();
        }
    }
    if (partner) partner->setActive(false);
}

// Counts from the speed of this moment and not from the earlier target, so a raise still being
// eased in is not added in full. At 150 with a start speed of 100, a raise of 0.3 sets the target
// to 180.
void GameplayLayer::raiseSpeed(float startSpeeds, float rate) {
    change_world_speed_to(world_speed + startSpeeds * get_speed_start(), rate);
}

// Type and text are set before the animation starts, so that it plays with the new message.
// Without a HUD nothing happens.
void GameplayLayer::showStatus(STATUS_FIELD_TYPE type, const std::string& text) {
    if (!hud_delegate) return;
    hud_delegate->status_field_set_type(type);
    hud_delegate->status_field_status_set_text(text);
    hud_delegate->status_field_animate_text();
}

// Three animations in a chain, each started by the end of the one before, and then running again.
// If a stage is replaced, for instance by a fall, the type check keeps the chain from continuing.
void GameplayLayer::jumpHurdle() {
    using namespace athlete_anim;
    SoundDirector::getInstance()->playSound(SOUND_JUMP);
    player->setAnimationByType(kHurdleJumpUp, false, [this](PLAYER_ANIMATION_TYPE ended) {
        if (ended != kHurdleJumpUp) return;
        player->setAnimationByType(kHurdleFly, false, [this](PLAYER_ANIMATION_TYPE flown) {
            if (flown != kHurdleFly) return;
            player->setAnimationByType(kHurdleLand, false, [this](PLAYER_ANIMATION_TYPE landed) {
                if (landed == kHurdleLand) player->setAnimationByType(kRun, true);
            });
        });
    });
}

// The outcome depends on the athlete's animation: running or falling knocks the hurdle over,
// flying only brushes it, and rising or landing leaves it alone.
void GameplayLayer::touchHurdle(TrackPartElement* element) {
    auto* hurdle = dynamic_cast<Hardle*>(element);
    if (!hurdle) return;
    using namespace athlete_anim;
    const PLAYER_ANIMATION_TYPE a = player->getAnimationType();
    if (a == kRun || a == kFallFast || a == kFallSlow || a == kFallNormal) {
        hurdle->fall_hardle();
        // An athlete already falling may still knock hurdles over, but the attempt must not fail
        // again.
        if (!is_finished) {
            player_fall(FALL_HURDLE_HIT);
            showStatus(STATUS_FIELD_MISSED, "MISSED");
        }
    } else if (a == kHurdleFly && !isGoldRush()) {
        hurdle->colide_hardle();
    }
}

void GameplayLayer::player_fall(FALL_CAUSE cause) {
    // A later call must not replace the cause that really ended the attempt.
    if (!is_finished) fall_cause = cause;
    TRACK_BY_SPORT_DISCIPLINE d = player->getDiscipline();
    // The extra field track is a discipline value of its own, but its falls count as javelin
    // falls.
    if (d == DISCIPLINE_JAVELIN_FIELD) d = DISCIPLINE_JAVELIN;
    Progress::getInstance().countFall(d);
    if (isGoldRush()) engine::AudioEngine::getInstance().setBackgroundMusicVolume(0.2f);
    Game::setHighScore(score);
    if (gameplay_delegate && d != DISCIPLINE_OVERALL) gameplay_delegate->gameplay_gameover_start();
    auto sound = SoundDirector::getInstance();
    sound->playSound(SOUND_FALL_DOWN);
    sound->stopBuildUpSound();
    // Set before the fall animation starts. From here touches no longer raise the flag, and a
    // landing still to come no longer updates the distance.
    is_finished = true;
    start_shot_played = false;
    if (hud_delegate) {
        hud_delegate->score_label_hide(true);
        hud_delegate->timer_hide(false);
        hud_delegate->timer_pause();
    }
    fallAnimation();
    analytics_events::sendGameOver(score);
}

// Plays the fall and hands the result over when the animation reaches its "stop" event, not when
// the fall begins.
void GameplayLayer::fallAnimation() {
    using namespace athlete_anim;
    const float S = get_speed_start();
    // With a start speed of 100, speeds from 100 up to but not including 180 take the slow fall;
    // 90 or 180 take the normal one.
    const PLAYER_ANIMATION_TYPE fall = (world_speed >= S && world_speed < 1.8f * S) ? kFallSlow : kFallNormal;
    player->setAnimationByType(fall, false, {}, [this, fall](PLAYER_ANIMATION_TYPE type, const std::string& name) {
        if (type != fall || name != "stop") return;
        SoundDirector::getInstance()->playSound(SOUND_FALL_DOWN_FANS);
        change_world_speed_to(0, 0.08f);
        const int finalScore = score;  // the scene may start tearing the attempt down
        if (gameplay_delegate) {
            if (isGoldRush()) {
                gameplay_delegate->gameplay_gameover_goldenrush(false);
            } else {
                gameplay_delegate->gameplay_gameover(finalScore);
            }
        }
        // Uses the local copy and a static call, so the layer's own fields are not read after the
        // delegate has been told.
        Game::setHighScore(finalScore);
    });
}
