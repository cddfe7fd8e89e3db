#pragma once
// The bot at the controls of the whole game, as a player: on the main menu it taps
// to start, on a panel over the game (the tutorial's popup and finish, a quick hint, the
// game over, the gold rush result) it presses the button that goes on (on the game over
// the earned gold rush, else replay), during an attempt the autoplay bot plays it, and after
// a fall it waits for the fresh scene and starts again. In the tutorial run, which stops and waits at each lesson, it
// answers a stop the way the lessons ask: the athlete standing still with the finger up wants a press (a tap, or the
// start of a hold), standing still with the finger down wants it lifted. It lives outside the scenes (each return to
// the menu is a new scene) and looks at the game scene on stage before every frame.
#include <cstdint>
#include <memory>

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "game/gameplay/AutoplayBot.h"
#include "game/gameplay/GameplayLayer.h"

class GameScene;
class VXButton;

class SceneAutoplay {
public:
    SceneAutoplay(AutoplaySkill skill, std::uint32_t seed);
    ~SceneAutoplay();
    SceneAutoplay(const SceneAutoplay&) = delete;
    SceneAutoplay& operator=(const SceneAutoplay&) = delete;

    // Attempts the bot has started.
    int attempts() const { return attempts_; }

private:
    void beforeFrame(float dt);
    // The button a player presses to go on from a panel over the game, or null.
    static VXButton* buttonToGoOn(GameScene* scene);
    // A button is pressed once it and the screens holding it have come to rest.
    static bool stillMoving(const engine::Node* node);
    void tapAfterAGlance(float dt, const engine::Vec2& at);
    void answerTutorialStop(float dt);
    void putFingerDown(const engine::Vec2& at);
    void liftFinger();

    AutoplaySkill skill_;
    std::uint32_t seed_;
    std::unique_ptr<AutoplayBot> bot_;
    // The layer the bot plays; held so that a new layer can never take its address.
    engine::RefPtr<GameplayLayer> layer_;
    float glanceSeconds_ = 0;  // how long the bot has looked at a menu or panel
    bool liftNext_ = false;    // a tap lifts in the next frame
    bool fingerDown_ = false;
    engine::Vec2 fingerAt_;
    float athleteX_ = 0;
    float standingSeconds_ = 0;  // how long the athlete has not moved
    int attempts_ = 0;
};
