#pragma once
// The small popups that explain a control over the game: a dimmed screen, a picture
// that grows from the middle of a portrait frame, a white title near its top and one
// button near its bottom. It claims every touch, so nothing behind it reacts; the game
// scene wires the button and removes the popup.
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXButton.h"

class HintPopup : public engine::Layer {
public:
    // What tells one popup from another: its picture, its title and its button, each
    // at a height given as a share of the picture.
    struct Look {
        const char* picture;
        const char* title;
        float titleY;
        const char* button;
        float buttonY;
    };

    using engine::Layer::init;
    bool init(const Look& look);

    // The dimmer fades in and the popup grows to 0.85 of the frame's width.
    void showPopup();

    engine::Sprite* getFrame() const { return frame_; }
    engine::LayerColor* getDimmer() const { return dimmer_; }
    // The picture the content sits on; "popup" sizes below are its size.
    engine::Sprite* getPopup() const { return popup_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }
    VXButton* getButton() const { return button_; }

    // A picture scaled to `widthShare` of the popup's width, at a point given as
    // shares of the popup's size.
    engine::Sprite* addPicture(const std::string& fileName, float widthShare, float x, float y);

protected:
    HintPopup() = default;

private:
    engine::LayerColor* dimmer_ = nullptr;  // children, all of them
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* popup_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    VXButton* button_ = nullptr;
};
