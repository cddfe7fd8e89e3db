#pragma once
// The playable game until the full game scene exists: the gameplay layer (with its
// scenery) under the HUD. The first tap starts the attempt; once an attempt has
// ended, the next tap lays a fresh one and starts it at once. It also answers the
// application's pause when the game goes to the background.
#include <cstdint>
#include <memory>

#include "engine/core/Scene.h"
#include "game/core/GamePausable.h"
#include "game/gameplay/AutoplayBot.h"
#include "game/gameplay/GameplayDelegate.h"

class GameplayLayer;
class HudLayer;

class PlayScene : public engine::Scene, public GameplayDelegate, public GamePausable {
public:
    static PlayScene* create();
    bool init() override;

    // Lets the bot play every attempt, starting each one by itself.
    void setAutoplay(AutoplaySkill skill, std::uint32_t seed);

    GameplayLayer* getGameplayLayer() const { return gameplay_; }
    HudLayer* getHud() const { return hud_; }
    int getAttempts() const { return attempts_; }
    bool isAttemptOver() const { return attemptOver_; }

    // GameplayDelegate
    void gameplay_gameover(int score) override;
    void gameplay_gameover_goldenrush(bool perfect) override;
    void gameplay_did_collect_coin() override;
    void gameplay_tutorial_completed() override;
    // GamePausable
    void game_pause(bool paused) override;

    void update(float dt) override;

    PlayScene() = default;

private:
    // A tap on the scene: starts the waiting attempt, or lays a fresh one after the end.
    bool onTap();
    void layAttempt();
    void startAttempt();
    void sitUpAfterTheFall();
    void buildPrompt();
    // Shows the start prompt after `delay` seconds (never while the bot plays).
    void showPrompt(float delay);

    GameplayLayer* gameplay_ = nullptr;  // a child
    HudLayer* hud_ = nullptr;            // a child
    engine::Node* prompt_ = nullptr;     // a child: logo and "TAP TO START!"
    bool started_ = false;
    bool attemptOver_ = false;
    int attempts_ = 0;
    std::unique_ptr<AutoplayBot> bot_;
    AutoplaySkill botSkill_;
    std::uint32_t botSeed_ = 0;
    bool autoplay_ = false;
};
