#pragma once
// The small dialog the device's back key opens: "QUIT THE GAME?" (or "EXIT TO MAIN
// MENU?") with YES and NO, over a dimmed screen. The popup springs up from below;
// every touch stays with the dialog. The game scene wires both buttons and removes it.
#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXButton.h"

enum exit_type : int {
    EXIT_QUIT_GAME = 0,
    EXIT_TO_MAIN_MENU = 1,
};

class ExitLayer : public engine::Layer {
public:
    static ExitLayer* create();
    bool init() override;

    // Sets the question; a value that names no dialog keeps the text as it is.
    void setType(exit_type type);
    exit_type getType() const { return type_; }

    engine::Sprite* getPopupSprite() const { return popupSprite_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }
    VXButton* getYesButton() const { return yesButton_; }
    VXButton* getNoButton() const { return noButton_; }
    engine::Sprite* getFrame() const { return frame_; }

    ExitLayer() = default;

private:
    VXButton* makeAnswerButton(const char* text);

    exit_type type_ = EXIT_QUIT_GAME;
    engine::Sprite* frame_ = nullptr;  // children of the layer or of the popup
    engine::Sprite* popupSprite_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    VXButton* yesButton_ = nullptr;
    VXButton* noButton_ = nullptr;
};
