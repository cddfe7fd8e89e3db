#pragma once
// A player made of code, for tests, benchmarks and unattended runs. Before each frame
// it looks at what a player sees - the marks, strips, hurdles and build-up ground on
// screen and where the athlete is and how fast it goes - and puts the finger down or
// lifts it: a tap on each speed-up, hurdle and take-off mark, a hold over each
// segment of a build-up. It never reads the layer's own state (speeds, flags, scores).
//
// Skill: a human's timing scatters around the aim. Each press and lift is off by a
// normal draw whose two standard deviations are timingError seconds (so about 19 in
// 20 land within ±timingError; 0 plays perfectly), and the bot sees the athlete
// reactionDelay seconds late, reckoning on from there. Its aim is one of two: Safe
// keeps the whole scatter inside what keeps the athlete on its feet (on the strip when
// it fits), as a careful player does; Strip aims at what the screen invites - the
// centre of the perfect strip, and for a build-up from the start strip to the end
// strip - whatever its scatter, as most players do. Its draws come from its own
// generator, so a bot never changes the game's random numbers.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "engine/core/RefPtr.h"
#include "game/track/TrackPartElement.h"

class GameplayLayer;
class Track;
class TrackPart;
class TrackPartBuildUp;

enum class AutoplayAim { Safe, Strip };

struct AutoplaySkill {
    float timingError = 0;    // seconds, two standard deviations of the scatter
    float reactionDelay = 0;  // seconds
    AutoplayAim aim = AutoplayAim::Safe;
};

class AutoplayBot {
public:
    AutoplayBot(GameplayLayer* layer, AutoplaySkill skill, std::uint32_t seed);

    // Call once before each frame of `dt` seconds.
    void beforeFrame(float dt);

    int presses() const { return presses_; }
    bool isHolding() const { return holding_; }

private:
    // One planned gesture: press when the athlete reaches pressX; a hold lifts at releaseX.
    struct Plan {
        engine::RefPtr<engine::Node> target;  // the mark or ground segment it is for
        float pressX = 0;
        float releaseX = 0;
        float lastX = 0;  // a target first seen beyond this is given up: pressing would do harm
        bool hold = false;
        // Drawn once per target, in seconds.
        float pressError = 0;
        float releaseError = 0;
    };
    struct Window {
        float safeFrom, safeTo;      // a tap anywhere here keeps the athlete on its feet
        float preferFrom, preferTo;  // the strip, where a tap is perfect
    };

    void observe(float dt);
    // Where the athlete will be when the next frame judges, and how far it moves a frame.
    float predictedX(float dt) const;
    float stepPerFrame() const;
    float seenSpeed() const;
    bool findNextPlan(float fromX, Plan& plan);
    void planTap(TrackPartElement* mark, const Window& window, Plan& plan);
    bool planBuildUp(TrackPartBuildUp* part, float fromX, Plan& plan);
    // The errors of a target: kept while the bot waits for it, drawn for a new one.
    void errorsFor(const engine::Node* target, Plan& plan);
    Window speedUpWindow(TrackPart* part, TrackPartElement* mark) const;
    Window hurdleWindow(TrackPart* part, TrackPartElement* mark) const;
    Window takeOffWindow(TrackPart* part, TrackPartElement* mark) const;
    // How far the athlete travels between a hurdle tap and the end of its landing.
    float hurdleJumpReach(float speed) const;
    // The element's extent along the track as the track measures it, in world points.
    float centreX(const engine::Node* node) const;
    float leftX(const TrackPartElement* element, const Track* track) const;
    float rightX(const TrackPartElement* element, const Track* track) const;
    bool onScreen(float worldX) const;
    bool handled(const engine::Node* target) const;
    float drawError();
    void press();
    void lift();

    GameplayLayer* layer_;
    AutoplaySkill skill_;
    std::mt19937 random_;
    struct Sample {
        float x;
        float time;
    };
    std::deque<Sample> seen_;  // the athlete's x, newest last
    float clock_ = 0;
    std::vector<engine::RefPtr<engine::Node>> done_;  // marks and segments already played
    Plan plan_;
    bool planned_ = false;
    bool holding_ = false;
    bool liftNext_ = false;
    bool down_ = false;
    int presses_ = 0;
    float hurdleJumpSeconds_ = 1.0f;
};
