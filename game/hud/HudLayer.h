#pragma once
// The heads-up display over the gameplay: the score, the timer or distance panel,
// the short status message, the coin counter with coins flying into it, the pause
// button and the record confetti. The gameplay layer reports to it as its
// GameplayHUD_Delegate; the game scene also calls it for the coins and the pause button.
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Vec2.h"
#include "engine/render/Label.h"
#include "engine/render/SkeletonNode.h"
#include "engine/render/Sprite.h"
#include "game/gameplay/GameplayHUD_Delegate.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/hud/GameplayStatusField.h"
#include "game/hud/GameplayTimer.h"
#include "game/widgets/TextInk.h"
#include "game/widgets/VXButton.h"

class HudLayer : public engine::Layer, public GameplayHUD_Delegate {
public:
    // The fades of the score label and the timer, and the timer's hiding after its fade.
    static constexpr int kFadeActionTag = 12;
    static constexpr int kTimerHideActionTag = 13;

    static HudLayer* create();
    bool init() override;

    // --- GameplayHUD_Delegate ---------------------------------------------------
    void timer_start() override;
    void timer_pause() override;
    void timer_hide(bool animated) override;
    void timer_show(bool animated) override;
    void timer_show_best_time() override;
    void set_current_discipline_for_timer(TRACK_BY_SPORT_DISCIPLINE discipline) override;
    void timer_set_distance_mode(bool on) override;
    void timer_set_distance(float metres) override;
    void timer_distance_landed() override;
    void score_label_hide(bool animated) override;
    void score_label_show(bool animated) override;
    void score_label_set_text(const std::string& text) override;
    void status_field_status_set_text(const std::string& text) override;
    void status_field_animate_text() override;
    void status_field_stop_animate_instant() override;
    void status_field_set_type(STATUS_FIELD_TYPE type) override;
    void collect_coin(engine::Vec2 worldPoint) override;
    void confeti_bum_animation() override;
    bool is_now_best_score_or_time() override;

    // --- What the scene calls ---------------------------------------------------
    // Created on first call, top left; the scene sets its action.
    VXButton* getPausebutton();
    // Created on first call, top right; the scene sets its action.
    CoinsAmmountSprite* getCoins();
    void setCoinsColorWhite();
    // Back to the colour over the scenery: black over a day sky, the scenery's ink over
    // a dark one.
    void setCoinsColorBlack();
    // How the score and the coin count are written over the scenery's sky (black until
    // the scene says otherwise).
    void setInkOnSky(const TextInk& ink);
    const TextInk& getInkOnSky() const { return inkOnSky_; }
    // Shows the stored coins, after `delay` seconds when it is positive.
    void refreshCoins(float delay);
    // `count` coins fly from a point of the layer into the counter.
    void flyCoins(const engine::Vec2& from, int count, bool immediate);
    void bang_confeti();

    engine::Sprite* getHudBox() const { return hudBox_; }
    engine::Label* getScoreLabel() const { return scoreLabel_; }
    GameplayStatusField* getStatusField() const { return statusField_; }
    GameplayTimer* getGameplayTimer() const { return gameplayTimer_; }
    // Null when the confetti skeleton is not in the skeleton cache.
    engine::SkeletonNode* getConfetti() const { return confetti_; }

    HudLayer() = default;

private:
    void placeCoins();
    void fadeScoreLabel(float duration, uint8_t opacity, bool animated);
    engine::Vec2 coinIconInWorld(float leftShift);

    engine::Sprite* hudBox_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    GameplayStatusField* statusField_ = nullptr;
    GameplayTimer* gameplayTimer_ = nullptr;
    VXButton* pauseButton_ = nullptr;
    CoinsAmmountSprite* coinsDisplay_ = nullptr;
    engine::SkeletonNode* confetti_ = nullptr;
    TextInk inkOnSky_;
};
