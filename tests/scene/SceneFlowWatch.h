#pragma once
// Looks at the game scene on stage after every frame and remembers what its screens
// have shown the player: the HUD's coins, each game over's score and best, whether a
// gold rush was offered, the gold rush result's coins, and when the player was back in
// normal play after it.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/app/GameScene.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/GoldRushGameOver.h"

namespace scene_testing {

class SceneFlowWatch {
public:
    void look(GameScene* scene) {
        ++frames_;
        if (!scene) return;  // a fade between two scenes
        coinsShown_ = numberOf(scene->getHudLayer()->getCoins()->getCoinsLabel());
        GameOver* gameOver = scene->getGameOver();
        if (gameOver && !gameOverShown_) {
            ++gameOvers_;
            moments_.push_back(frames_);
        }
        gameOverShown_ = gameOver != nullptr;
        if (gameOver) {
            TopLabels* top = gameOver->getTopLabels();
            lastScoreShown_ = numberOf(top->getScoreLabel());
            bestShown_ = std::max(bestShown_, lastScoreShown_);
            if (top->getBestLabel()->isVisible()) bestShown_ = std::max(bestShown_, numberOf(top->getBestLabel()));
        }
        if (scene->isGoldRushOffered() && !goldRushOffered_) {
            goldRushOffered_ = true;
            moments_.push_back(frames_);
        }
        if (GoldRushGameOver* result = scene->getGoldRushGameOver()) {
            if (!goldRushResultShown_) moments_.push_back(frames_);
            goldRushResultShown_ = true;
            goldRushCoinsShown_ = numberOf(result->getCoinsCounter()->getCoinsLabel());
        }
        if (goldRushResultShown_ && !scene->isGoldRushScene() && scene->getGameplayLayer()->is_started) {
            backFromGoldRush_ = true;
        }
    }

    int framesWatched() const { return frames_; }
    int gameOvers() const { return gameOvers_; }
    int coinsShown() const { return coinsShown_; }
    // The best score any game over showed: a best beaten shows as the attempt's score.
    int bestShown() const { return bestShown_; }
    int lastScoreShown() const { return lastScoreShown_; }
    bool goldRushOffered() const { return goldRushOffered_; }
    int goldRushCoinsShown() const { return goldRushCoinsShown_; }
    bool backFromGoldRush() const { return backFromGoldRush_; }
    // The frames a game over came, the gold rush was offered and its result came.
    const std::vector<int>& momentsOfNote() const { return moments_; }

private:
    static int numberOf(const engine::Label* label) { return std::atoi(label->getString().c_str()); }

    int frames_ = 0;
    int gameOvers_ = 0;
    bool gameOverShown_ = false;
    int coinsShown_ = 0;
    int bestShown_ = 0;
    int lastScoreShown_ = 0;
    bool goldRushOffered_ = false;
    bool goldRushResultShown_ = false;
    int goldRushCoinsShown_ = 0;
    bool backFromGoldRush_ = false;
    std::vector<int> moments_;
};

}  // namespace scene_testing
