#pragma once
// The score panel at the top of the game-over screen: "SCORE" over the score, and
// "BEST" over the best score. The screen fills in the two numbers.
#include "engine/core/Size.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/TextInk.h"

class TopLabels : public engine::Sprite {
public:
    static TopLabels* createWithSize(const engine::Size& size);
    using engine::Sprite::init;
    bool init(const engine::Size& size);

    engine::Label* getTitleLabel() const { return title_; }
    engine::Label* getScoreLabel() const { return score_; }
    engine::Label* getBestTitleLabel() const { return bestTitle_; }
    engine::Label* getBestLabel() const { return best_; }
    // How all four labels are written: black over a day sky, light over a dark one.
    void setInk(const TextInk& ink);

    TopLabels() = default;

private:
    // Centred, `heightShare` of the panel high, its centre at `yShare` of it.
    engine::Label* addLabel(const char* text, float fontSize, float heightShare, float yShare);

    engine::Label* title_ = nullptr;
    engine::Label* score_ = nullptr;
    engine::Label* bestTitle_ = nullptr;
    engine::Label* best_ = nullptr;
};
