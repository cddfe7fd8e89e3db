#pragma once
// The athlete: an unseen sprite of a fixed size that carries the skeleton, the small
// triangle marker under the feet and what the gameplay keeps about the runner
// (speeds, bonuses, the parts it is in, its discipline).
//
// Every animation plays on the skeleton track whose index is its animation type, so
// an overlay (a hurdle jump on track 36) plays over the running loop (track 15)
// without stopping it, and the end and event reports name the animation by the
// track they come from. The few types that replace the whole pose clear every track
// first. Chaining is the callers' job: each setAnimationByType replaces the stored
// end and event callbacks, so only the chain started last stays alive.
#include <functional>
#include <string>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "game/core/GameTypes.h"

namespace engine {
class SkeletonNode;
struct SkeletonEvent;
}  // namespace engine

class Player : public engine::Sprite {
public:
    using EndCallback = std::function<void(PLAYER_ANIMATION_TYPE)>;
    using EventCallback = std::function<void(PLAYER_ANIMATION_TYPE, const std::string&)>;

    // The skeleton every athlete shares, as the preloading keeps it.
    static constexpr const char* kSkeletonName = "spine/player/olimpic_char";

    // Autoreleased, or null when the sprite cannot be set up. Without preloaded
    // skeleton data the athlete has no skeleton (one log line) and stays unseen.
    static Player* createWithSize(const engine::Size& size);

    // Skeleton, listeners, the idle loop, the triangle and the outfit.
    void configure();
    void set_idle_animation();
    void setAnimationByType(PLAYER_ANIMATION_TYPE type, bool loop, EndCallback onEnd = {}, EventCallback onEvent = {});
    // Clears every animation track of the skeleton.
    void stopAnimations();
    // The skeleton's listeners.
    void animationEndsWithTrackIndex(int trackIndex);
    void animationEvent(int trackIndex, const engine::SkeletonEvent& event);

    // The look of the run at speed `v` (world points per second), each frame: faster
    // legs and a forward lean from the start speed up to start + max speed; during a
    // dash end, a fall, a long-jump flight or a throw the look calms down on its own.
    void setSpeedStep(float v);

    void show_spine_javelin();
    void hide_spine_javelin();
    // Scene position of the javelin in the hand.
    engine::Vec2 get_javelin_pos() const;
    // Dresses the skeleton in the worn head, shirt and pants items.
    void refresh_skin();

    float getSpeedStart() const { return speedStart_; }
    void setSpeedStart(float speed) { speedStart_ = speed; }
    float getSpeedMax() const { return speedMax_; }
    void setSpeedMax(float speed) { speedMax_ = speed; }
    float getSpeedStep() const { return speedStep_; }
    // Metres from the run-up charge and from speed-up taps.
    float getChargeBonus() const { return chargeBonus_; }
    void setChargeBonus(float metres) { chargeBonus_ = metres; }
    float getTapBonus() const { return tapBonus_; }
    void setTapBonus(float metres) { tapBonus_ = metres; }
    // A long jump is in the air.
    bool getIsJumping() const { return jumping_; }
    void setIsJumping(bool jumping) { jumping_ = jumping; }
    // The athlete does not advance along the track.
    bool getIsStopped() const { return stopped_; }
    void setIsStopped(bool stopped) { stopped_ = stopped; }
    float getTimeScale() const { return timeScale_; }
    engine::Sprite* getTriangle() const { return triangle_; }
    engine::SkeletonNode* getSkeleton() const { return skeleton_; }
    int getPreviousPartId() const { return previousPartId_; }
    void setPreviousPartId(int id) { previousPartId_ = id; }
    int getCurrentPartId() const { return currentPartId_; }
    void setCurrentPartId(int id) { currentPartId_ = id; }
    TRACK_BY_SPORT_DISCIPLINE getDiscipline() const { return discipline_; }
    void setDiscipline(TRACK_BY_SPORT_DISCIPLINE discipline) { discipline_ = discipline; }
    PLAYER_ANIMATION_TYPE getAnimationType() const { return animationType_; }

    Player() = default;

private:
    // The small hop that goes with the dash end (21) and the hurdle jump (36).
    void hop(float duration);

    float speedStart_ = 0;
    float speedMax_ = 0;
    float speedStep_ = 0;
    float chargeBonus_ = 0;
    float tapBonus_ = 0;
    bool jumping_ = false;
    bool stopped_ = true;
    float timeScale_ = 1.0f;
    engine::Sprite* triangle_ = nullptr;        // a child
    engine::SkeletonNode* skeleton_ = nullptr;  // a child
    int previousPartId_ = -1;
    int currentPartId_ = -1;
    TRACK_BY_SPORT_DISCIPLINE discipline_ = DISCIPLINE_OVERALL;
    PLAYER_ANIMATION_TYPE animationType_ = 1;
    EndCallback endCallback_;
    EventCallback eventCallback_;
};
