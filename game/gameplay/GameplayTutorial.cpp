// The tutorial run: one track that stops at a speed-up mark, in front of a hurdle
// and at the build-up until the player shows the gesture. Nothing can fail here.
#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/gameplay/CustomFollow.h"
#include "game/gameplay/GameplayDelegate.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gameplay/Gameplay_tutorial_delegate.h"
#include "game/sound/SoundDirector.h"
#include "game/track/Track.h"
#include "game/track/TrackConfig.h"
#include "game/track/TrackPartBuildUp.h"

namespace {
// Runs the tutorial as a series of stops that wait for a touch, in place of the normal track loop.
// Reaching a strip or the build-up pauses the run, sets tutorial_waiting and shows a message; a
// later frame finds the touch and resumes. This works because update calls tutorialUpdate on
// paused frames too. The build-up adds three flags, which carry it from holding through the
// release prompt to done. Progress is also kept in the Game singleton as a step number and a
// pressed flag.
float sceneX(const engine::Node* node) { return node->convertToWorldSpace(engine::Vec2::ZERO).x; }

// Passing false opens a step that still waits for its gesture. The release prompt passes true,
// since the finger is already down when it appears.
void nextTutorialStep(bool actionPressed) {
    auto game = Game::getInstance();
    game->setTutorialActionPressed(actionPressed);
    game->setTutorialStep(game->getTutorialStep() + 1);
}
}  // namespace

void GameplayLayer::tutorialUpdate() {
    auto sound = SoundDirector::getInstance();
    Gameplay_tutorial_delegate* overlay = tutorial_delegate;
    auto showStop = [&](const char* message, bool withCircle) {
        // Without an overlay the stops still pause and resume the run, just with no message.
        if (!overlay) return;
        overlay->enable_black_lines(true);
        overlay->enable_message_text(message, true);
        if (withCircle) overlay->enable_tap_circle_effect();
    };
    auto hideStop = [&] {
        if (!overlay) return;
        overlay->disable_black_lines(true);
        overlay->disable_message_text(true);
        overlay->disable_tap_circle_effect();
    };
    auto stopRun = [&](const char* message) {
        // The athlete stays on or past the strip after resuming, so an armed part would stop him
        // again at once. Entering a part with another id arms it anew.
        is_part_armed = false;
        pause_gameplay();
        tutorial_waiting = true;
        showStop(message, true);
        nextTutorialStep(false);
        is_touching = false;  // a finger already down does not count
    };
    // Marks the current step as answered but does not advance it; the next stop does that.
    auto resumeRun = [&] {
        tutorial_waiting = false;
        resume_gameplay();
        hideStop();
        Game::getInstance()->setTutorialActionPressed(true);
    };

    for (Track* track : tracks) {
        track->regulate_visibility();
        TrackPart* part = track->interact_trackpart_with_player(player);
        TrackPartElement* element = track->interact_trackpart_element_with_player(player);
        const int partId = part ? part->getTrackpart_id() : -1;
        const trackpart_element kind = element ? element->getKind() : ELEMENT_NONE;
        const float athleteX = athleteScenePosition().x;

        // Parts are told apart by id, so two neighbours with the same id count as one and do not
        // arm again.
        if (part && partId != player->getCurrentPartId()) {
            is_part_armed = true;
            player->setPreviousPartId(player->getCurrentPartId());
            player->setCurrentPartId(partId);
        }

        if (kind == ELEMENT_TUTORIAL_END && element->isActive()) {
            // Deactivating the mark makes the ending happen once, although the athlete may touch
            // it for several frames.
            element->setActive(false);
            const engine::Vec2 at =
                world->convertToNodeSpace(element->getParent()->convertToWorldSpace(element->getPosition()));
            // The camera is handed a fixed marker at the end mark, so the athlete can run out of
            // the picture, where update stops him because is_finished is set.
            camera->set_following_node(addWorldMarker(at), 0.1f);
            sound->playFanSounds();
            is_finished = true;
            if (gameplay_delegate) gameplay_delegate->gameplay_tutorial_completed();
            analytics_events::send("TUTORIAL", "TUTORIAL_STATUS", "FINISHED");
        }

        if (part && is_part_armed) {
            // The pause comes once the athlete has reached the strip's x, so the strip is still
            // the element under him when the tap is examined. With the strip at 310, he runs on at
            // 305 and stops at 310.
            if (partId == PART_TUTORIAL_BOOST && kind == ELEMENT_BOOST_PERFECT && athleteX >= sceneX(element)) {
                stopRun("TAP TO BOOST");
            } else if (partId == PART_TUTORIAL_HURDLE && kind == ELEMENT_HURDLE_PERFECT &&
                       athleteX >= sceneX(element)) {
                stopRun("TAP TO JUMP");
            } else if (partId == PART_TUTORIAL_FINISH) {
                is_part_armed = false;
            }
        }

        auto* buildUp = partId == PART_TUTORIAL_BUILD_UP ? dynamic_cast<TrackPartBuildUp*>(part) : nullptr;
        // A touch counts only during a stop or the charge, so tapping early does nothing. Once the
        // release prompt is up, a held finger no longer matches.
        const bool answering = is_touching && tutorial_waiting && !tutorial_build_up_done && !tutorial_release_shown;
        if (answering) {
            // Already set by the first answered stop, this lets the build-up stop the athlete on
            // arrival. Holding sets it again, so letting go too early brings the hold prompt back.
            tutorial_charge_armed = true;
            if (kind == ELEMENT_BOOST_PERFECT || kind == ELEMENT_HURDLE_PERFECT) {
                const bool hurdle = kind == ELEMENT_HURDLE_PERFECT;
                resumeRun();
                sound->playPerfectDashSound(perfect_streak);
                perfect_streak += 1;
                element->setColor(TrackConfig::getDashmarkCenterColorOnPerfect());
                // Same gains and rates as the perfect cases in judgeTap, but no points are added.
                change_world_speed_to(world_speed + (hurdle ? 0.15f : 0.25f) * get_speed_start(),
                                      hurdle ? 0.08f : 0.8f);
                drawTapEffect(track);
                if (hurdle) jumpHurdle();
                is_touching = false;
            } else if (buildUp) {
                const TrackPartElement* end = buildUp->getEndStrip();
                // The prompt comes ahead of the end strip: with the strip at 1000 and 40 wide, the
                // run pauses from 950 on.
                if (end && athleteX >= sceneX(end) - 1.25f * end->getBoundingBox().size.width) {
                    tutorial_release_shown = true;
                    pause_gameplay();
                    sound->stopBuildUpSound();
                    showStop("RELEASE!", false);
                    nextTutorialStep(true);
                } else {
                    // True on the first frame of a hold; later frames find the run already moving
                    // and just keep filling.
                    if (is_paused) resumeRun();
                    if (buildUp->filling_in_progress(athleteScenePosition())) {
                        sound->playBuildUpSound(buildUp->getLevel() < PART_LEVEL_HARD ? 0 : 1);
                    }
                    // resumeRun has just cleared it, and without it the next held frame would fall
                    // into the branch below and stop the athlete again.
                    tutorial_waiting = true;  // stays set during the charge
                }
            }
        } else if (!tutorial_build_up_done && buildUp && tutorial_charge_armed) {
            const TrackPartElement* start = buildUp->getStartStrip();
            const TrackPartElement* end = buildUp->getEndStrip();
            // Lifting the finger after the prompt completes the charge, and tutorial_build_up_done
            // then shuts both branches for the rest of the run.
            if (!is_touching && tutorial_release_shown) {
                resume_gameplay();
                tutorial_waiting = false;
                hideStop();
                sound->playBuildUpFinishedSound();
                tutorial_build_up_done = true;
            } else if (!tutorial_release_shown && start && end && athleteX >= sceneX(start) && athleteX < sceneX(end)) {
                tutorial_charge_armed = false;
                sound->stopBuildUpSound();
                pause_gameplay();
                tutorial_waiting = true;
                showStop("HOLD TO CHARGE", true);
                nextTutorialStep(false);
            }
        }
    }
}
