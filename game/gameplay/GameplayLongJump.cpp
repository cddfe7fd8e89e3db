// The run-up charge both field events share, and the long jump: the take-off, the
// flight with its distance, the landing in the sand and the foul.
#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/Progress.h"
#include "game/gameplay/CustomFollow.h"
#include "game/gameplay/GameplayHUD_Delegate.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/sound/SoundDirector.h"
#include "game/track/Track.h"
#include "game/track/TrackPartBuildUp.h"

using engine::Vec2;

namespace {
// An end strip the athlete ran past with a bad charge.
constexpr engine::Color3B kFailedStrip{255, 42, 0};

void countFailure(Progress::Count failures) { Progress::getInstance().countOne(failures); }
}  // namespace

// One frame of the charge, with three outcomes: no finger ends the filling, a finger over fillable
// ground continues it, and a finger over a gap makes the athlete fall. A part that is not a
// build-up is ignored.
void GameplayLayer::chargeStep(Track* track, TrackPart* part) {
    auto* buildUp = dynamic_cast<TrackPartBuildUp*>(part);
    if (!buildUp) return;
    auto sound = SoundDirector::getInstance();
    const Vec2 at = athleteScenePosition();
    if (!is_touching) {
        // Reached on each frame without a finger, not just on the frame of the release.
        buildUp->filling_end(at);
        sound->stopBuildUpSound();
        return;
    }
    if (!buildUp->filling_in_progress(at)) {
        // Pressed over ground that cannot be filled.
        drawTapEffect(track);
        player_fall(FALL_BUILD_UP_GAP);
        is_part_armed = false;
        sound->stopBuildUpSound();
        return;
    }
    // Levels below hard use sound 0, hard and above sound 1.
    sound->playBuildUpSound(buildUp->getLevel() < PART_LEVEL_HARD ? 0 : 1);
}

// Judges the finished charge. A finger still down is tested first and fails whatever the amount
// filled; then an empty charge fails; what remains earns points and a bonus.
void GameplayLayer::leaveBuildUp(Track* track) {
    auto* buildUp = dynamic_cast<TrackPartBuildUp*>(track->get_track_part_by_id(PART_BUILD_UP));
    auto sound = SoundDirector::getInstance();
    sound->stopBuildUpSound();
    // The track may have no build-up part, and the part no strip. The held-finger branch runs
    // before buildUp is tested, so the check has to be in here.
    auto tintEndStrip = [buildUp] {
        if (buildUp && buildUp->getEndStrip()) buildUp->getEndStrip()->setColor(kFailedStrip);
    };
    if (is_touching) {
        player_fall(FALL_BUILD_UP_TOO_LONG);
        countFailure(Progress::Count::BUILD_UP_FAILED);
        showStatus(STATUS_FIELD_MISSED, "TOO MUCH");
        tintEndStrip();
    } else if (buildUp) {
        const float filled = buildUp->getFilledPercent();
        if (filled == 0) {
            player_fall(FALL_BUILD_UP_EMPTY);
            showStatus(STATUS_FIELD_MISSED, "MISSED");
            tintEndStrip();
        } else {
            const TRACK_BY_SPORT_DISCIPLINE discipline = track->getDiscipline();
            // The points are added to the score, while the charge bonus replaces the previous one
            // and waits on the athlete until takeOff() turns it into length.
            score += attempt_rules::chargePoints(buildUp->getLevel(), filled);
            player->setChargeBonus(attempt_rules::chargeBonus(discipline, buildUp->getLevel(), filled));
            sound->stopBuildUpSound();
            if (player->getChargeBonus() > 0) sound->playBuildUpFinishedSound();
        }
    }
    // A failed charge has set is_finished through player_fall(), so the distance display appears
    // only for a jump that can still happen. It is set to zero before it is shown, so no old
    // figure appears.
    if (track->getDiscipline() == DISCIPLINE_LONG_JUMP && !is_finished && hud_delegate) {
        hud_delegate->timer_set_distance(0);
        hud_delegate->timer_show(true);
    }
}

// takeOff() switches the athlete away from the running animation, so finding him still in it means
// that he did not jump. Other animations, a fall included, leave here without a second penalty.
void GameplayLayer::checkTakeoffFoul() {
    // Still running: the athlete ran past the take-off mark without jumping.
    if (player->getAnimationType() != athlete_anim::kRun) return;
    player_fall(FALL_TAKEOFF_FOUL);
    countFailure(Progress::Count::LONG_JUMP_FAILED);
    showStatus(STATUS_FIELD_MISSED, "MISSED");
}

void GameplayLayer::takeOff(TrackPart* part) {
    using namespace athlete_anim;
    // Two take-off animations with equal chances. The choice is captured so that the callback
    // waits for the end of the one really played.
    const PLAYER_ANIMATION_TYPE jump = engine::Random::randomInt(0, 1) == 1 ? kLongJumpUp2 : kLongJumpUp;
    camera->set_offset(geometry_.width * 0.4f, 0.04f);
    SoundDirector::getInstance()->playSound(SOUND_JUMP3);
    player->setAnimationByType(jump, false, [this, jump](PLAYER_ANIMATION_TYPE ended) {
        if (ended == jump) longJumpFlight();
    });
    if (!jump_origin) {
        // Parts are placed by their centre: the origin marks the end of the take-off part.
        const Vec2 centre = world->convertToNodeSpace(part->getParent()->convertToWorldSpace(part->getPosition()));
        // With a centre at 400 and a width of 60 the origin lies at 430.
        jump_origin = addWorldMarker({centre.x + 0.5f * part->getBoundingBox().size.width, centre.y});
    }
    // A charge bonus of 3, tap bonuses of 1.5 and the fixed 4 give 8.5 metres, stretched on the
    // track by 2.7. The length counts from the athlete but the display from the origin marker, so
    // taking off before the marker shows less than 8.5.
    const float length = convert_meters_to_pixels(player->getChargeBonus() + player->getTapBonus() + 4.0f) * 2.7f;
    change_world_speed_to(0, 1.0f);  // the scrolling stops at once
    const Vec2 landing{player->getPositionX() + length, get_player_pos_default().y};
    player->runAction(
        engine::Sequence::create(engine::JumpTo::create(1.2f, landing, 0.5f * player->getBoundingBox().size.height, 1),
                                 engine::CallFunc::create([this] { longJumpLanding(); })));
    // Lets showJumpDistance() work while he is in the air; the landing clears it.
    player->setIsJumping(true);
}

// The middle of the jump. It changes only speed, animation and camera; the athlete's path to the
// landing point was fixed in takeOff().
void GameplayLayer::longJumpFlight() {
    using namespace athlete_anim;
    const float S = get_speed_start();
    change_world_speed_to(1.2f * S, 0.1f);
    SoundDirector::getInstance()->playSound(SOUND_LONG_JUMP_SAND);
    player->setAnimationByType(
        kLongJumpFlight, false,
        [this](PLAYER_ANIMATION_TYPE ended) {
            if (ended != kLongJumpFlight) return;
            playFanSoundsUnlessFinished();
            const float boxWidth = WorldGeometry::fittedTo(engine::Director::getInstance()->getVisibleSize()).width;
            // Brings the camera back from the 0.4 set at take-off to the usual 0.2 of the width,
            // at half the take-off's rate.
            camera->set_offset(0.2f * boxWidth, 0.02f);
            player->setAnimationByType(kRun, true);
        },
        [this, S](PLAYER_ANIMATION_TYPE type, const std::string& name) {
            if (type != kLongJumpFlight) return;
            // The animation's own events time the speed. With a start speed of 100 the target goes
            // from 120 to 0 on "slow_down" and to 185 on "speed_up".
            if (name == "slow_down") change_world_speed_to(0, 0.2f);
            if (name == "speed_up") change_world_speed_to(1.85f * S, 0.02f);
        });
}

// Dividing by 2.7 undoes the stretch applied in takeOff(). At 270 points past the origin, 100
// points are converted to metres; before the origin the value is negative and is shown as 0.
void GameplayLayer::showJumpDistance() {
    if (!player->getIsJumping() || !jump_origin || !hud_delegate) return;
    const float metres = convert_pixels_to_meters((player->getPositionX() - jump_origin->getPositionX()) / 2.7f);
    hud_delegate->timer_set_distance(std::max(0.0f, metres));
}

namespace {
// Takes the first track that reports contact and otherwise the newest one, so the result is null
// only when no track is laid.
Track* trackUnder(const std::vector<Track*>& tracks, const Player* player) {
    for (Track* track : tracks) {
        if (track->interact_trackpart_with_player(player)) return track;
    }
    return tracks.empty() ? nullptr : tracks.back();
}
}  // namespace

// The order matters: the last distance is shown while the jump flag and the origin still exist,
// then the timer is told of the landing, and only then is it asked about a new best.
void GameplayLayer::longJumpLanding() {
    // The jump action lands after this frame's distance was shown: show where the
    // athlete came down, so the display (and the best the timer keeps) is the jump.
    if (!is_finished) showJumpDistance();
    if (hud_delegate) hud_delegate->timer_distance_landed();
    player->setIsJumping(false);

    const engine::Size athlete = player->getBoundingBox().size;
    if (Track* track = trackUnder(tracks, player)) {
        engine::Sprite* mark = engine::Sprite::create("track_parts/mark_on_sand.png");
        const engine::Size markSize = mark->getContentSize();
        // Both sizes are divisors below; an image without a size leaves out the mark and the dust.
        if (markSize.width > 0 && markSize.height > 0) {
            const float scaleY = 0.2f * athlete.height / markSize.height;
            mark->setAnchorPoint({0.05f, 0.5f});
            // Starts with no width and transparent, then spreads forward from near its left edge.
            // An athlete 200 high and an image 50 high give a vertical scale of 0.2 * 200 / 50 =
            // 0.8.
            mark->setScale(0, scaleY);
            mark->setOpacity(0);
            // The mark belongs to the track, so it stays in the sand when the track moves; the
            // scene position must be converted into the track's space.
            mark->setPosition(track->convertToNodeSpace(athleteScenePosition()));
            track->addChild(mark, 99);
            mark->runAction(
                engine::Spawn::create(engine::ScaleTo::create(0.3f, 0.65f * athlete.width / markSize.width, scaleY),
                                      engine::FadeTo::create(0.3f, 255)));

            for (int i = 0; i < 10; ++i) {
                engine::Sprite* dust = engine::Sprite::create("track_parts/sand_dust.png");
                dust->setScale(engine::Random::randomReal(0.15f, 0.45f) * athlete.height / markSize.height);
                dust->setOpacity(static_cast<uint8_t>(engine::Random::randomInt(180, 255)));
                // Dust belongs to the world box, as the athlete does, so his position is used
                // directly. Each grain scatters up to 0.4 of his width to either side and removes
                // itself after two seconds.
                dust->setPosition(player->getPositionX() + engine::Random::randomReal(-0.4f, 0.4f) * athlete.width,
                                  player->getPositionY() + engine::Random::randomReal(0.0f, 0.25f) * athlete.height);
                world->addChild(dust, 999);
                dust->runAction(engine::Sequence::create(
                    engine::Spawn::create(engine::RotateBy::create(2.0f, engine::Random::randomReal(180.0f, 360.0f)),
                                          engine::FadeTo::create(2.0f, 0)),
                    engine::RemoveSelf::create()));
            }
        }
    }
    if (hud_delegate && hud_delegate->is_now_best_score_or_time()) hud_delegate->confeti_bum_animation();
    result_recorded = true;
    // Done last, since the distance above is measured from it; the null left behind lets another
    // jump set its own origin.
    removeWorldMarker(jump_origin);
}
