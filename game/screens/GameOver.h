#pragma once
// The screen over the fallen athlete after every normal attempt: the score and the
// best at the top, the progress toward the next gold rush in the middle, the bar of
// buttons at the bottom and one offer (the gift, a bag of new items, or coins for a
// video). Once the progress line fills it takes its gold rush form: the ribbon and
// the big play button. The game scene fills it in and gives every button its action.
#include <functional>

#include "engine/render/Label.h"
#include "engine/render/SkeletonNode.h"
#include "engine/render/Sprite.h"
#include "game/checkpoints/CheckPointsLine.h"
#include "game/hud/GoldRushHeader.h"
#include "game/hud/TopLabels.h"
#include "game/screens/BottomButtons.h"
#include "game/screens/MenuLayer.h"

// Which offer buttons the screen shows.
struct GameOverOffers {
    bool gift = false;
    bool newItems = false;
    bool video = false;
    bool operator==(const GameOverOffers&) const = default;
};

class GameOver : public MenuLayer {
public:
    // The wait before the new-best celebration, cancelled by leaving.
    static constexpr int kCelebrationActionTag = 112233;

    static GameOver* create();
    bool init() override;

    // The offer for a player with `coins`: a bag when it can be bought and an item is
    // still locked, else the gift (and a video when one is ready); the gift alone once
    // it is ready to collect.
    static GameOverOffers offersFor(int coins, bool anyItemLocked, bool videoAvailable, bool giftReady);

    void animateOnEnter() override;
    void animateOnExit(std::function<void()> done) override;
    // Only the top labels drop in (the gold rush form, before the line has filled).
    void animateTopOnly();
    // The score of the attempt against the stored best; a best equalled or beaten is
    // celebrated 0.8 s later.
    void configTopLabelsByLastScore(int score);

    virtual bool getShowGoldRush() const { return showGoldRush_; }
    virtual void setShowGoldRush(bool show) { showGoldRush_ = show; }

    // Made on first call, on the layer across its width.
    GoldRushHeader* getGoldRushHeader();
    BottomButtons* getBottomButtons() const { return bottomButtons_; }
    TopLabels* getTopLabels() const { return topLabels_; }
    CheckPointsLine* getCheckPointsLine() const { return checkPointsLine_; }
    // What animateOnEnter offered.
    const GameOverOffers& getShownOffers() const { return shownOffers_; }
    // Null until the celebration has run.
    engine::Sprite* getNewBestBadge() const { return newBestBadge_; }

    GameOver() = default;

private:
    engine::Vec2 topLabelsHidden();
    // Where the score panel comes to rest.
    engine::Vec2 topLabelsShown();
    engine::Vec2 bottomButtonsHidden();
    void celebrateNewBest();

    BottomButtons* bottomButtons_ = nullptr;  // children of the frame or the layer
    TopLabels* topLabels_ = nullptr;
    CheckPointsLine* checkPointsLine_ = nullptr;
    GoldRushHeader* goldRushHeader_ = nullptr;
    engine::Sprite* newBestBadge_ = nullptr;
    engine::Label* newBestLabel_ = nullptr;
    engine::SkeletonNode* confetti_ = nullptr;
    bool showGoldRush_ = false;
    bool goldRushShown_ = false;
    GameOverOffers shownOffers_;
};
