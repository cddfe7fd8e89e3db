#pragma once
// The bar of round buttons along the bottom of the main menu, the game-over screen
// and the gold rush screen, in the arrangement of each. The game scene gives each
// button its action; the bar keeps the music button's picture and the best-results
// button's attention animation.
#include <vector>

#include "engine/core/Size.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXButton.h"

enum BUTTONS_TYPE : int {
    BUTTONS_MAIN_MENU = 1,
    BUTTONS_GAME_OVER = 2,
    BUTTONS_GOLD_RUSH = 3,
};

class BottomButtons : public engine::Sprite {
public:
    // The attention animation of the best-results button.
    static constexpr int kResultsAnimationTag = 7;

    static BottomButtons* createWithType(BUTTONS_TYPE type, const engine::Size& size);
    using engine::Sprite::init;
    bool init(BUTTONS_TYPE type, const engine::Size& size);

    // Makes the buttons of the bar's type and lays them out.
    void configureButtons();

    // The music button shows whether music is on; a press toggles music and effects.
    void refresh_sound_button();
    void trigger_sound_button();
    void set_button_results_animation(bool on);
    bool is_button_results_animating() const;
    // Hides every button but the replay button.
    void show_only_restart();
    // Whether the player has opened the best results, and with all four disciplines done.
    bool is_button_result_pressed() const;
    bool is_button_result_pressed_with_all_disciplines() const;

    BUTTONS_TYPE getType() const { return type_; }
    // Null where the bar's type has no such button.
    VXButton* getMusicButton() const { return music_; }
    VXButton* getCustomizeButton() const { return customize_; }
    VXButton* getLeaderboardsButton() const { return leaderboards_; }
    VXButton* getSocial1Button() const { return social1_; }
    VXButton* getSocial2Button() const { return social2_; }
    VXButton* getRateButton() const { return rate_; }
    VXButton* getReplayButton() const { return replay_; }
    VXButton* getShareButton() const { return share_; }
    VXButton* getResultsButton() const { return results_; }
    VXButton* getBigPlayButton() const { return bigPlay_; }
    const std::vector<VXButton*>& getButtons() const { return buttons_; }

    BottomButtons() = default;

private:
    // Where along the bar a button sits: `k` of its own widths from the left or the
    // right end, or in the middle.
    enum class Side { Left, Centre, Right };
    VXButton* addButton(const char* picture, float widthShare, Side side, float k);
    // Type 2 shows one of rate, social 1 and social 2 in their shared place.
    void pickSharedSlotButton();

    BUTTONS_TYPE type_ = BUTTONS_MAIN_MENU;
    VXButton* music_ = nullptr;  // children of the bar
    VXButton* customize_ = nullptr;
    VXButton* leaderboards_ = nullptr;
    VXButton* social1_ = nullptr;
    VXButton* social2_ = nullptr;
    VXButton* rate_ = nullptr;
    VXButton* replay_ = nullptr;
    VXButton* share_ = nullptr;
    VXButton* results_ = nullptr;
    VXButton* bigPlay_ = nullptr;
    std::vector<VXButton*> buttons_;
    engine::Sprite* resultsTop_ = nullptr;  // on the results button's picture
    engine::Sprite* resultsIcon_ = nullptr;
    float resultsIconScale_ = 1;
};
