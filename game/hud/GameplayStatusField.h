#pragma once
// The short message in the middle of the HUD ("PERFECT!", "MISSED" ...): a coloured
// field with a label that flashes in, stays 0.4 s and fades out.
#include <string>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/gameplay/StatusFieldType.h"

class GameplayStatusField : public engine::Sprite {
public:
    // The tag of the flash, on the field and on the label.
    static constexpr int kFlashActionTag = 11;

    // The yellow field with a black label sized for "PERFECT!", then showing `text`.
    static GameplayStatusField* createWithText(const std::string& text);
    using engine::Sprite::init;
    bool init(const std::string& text);

    void setText(const std::string& text);
    // Stops what runs, takes the look of the type (plain keeps the last one) and flashes.
    void animateText();
    // Stops the flash and hides the message at once.
    void stopAnimateInstant();

    void setType(STATUS_FIELD_TYPE type) { type_ = type; }
    STATUS_FIELD_TYPE getType() const { return type_; }

    // On the field and its label.
    void setOpacity(uint8_t opacity) override;

    engine::Label* getLabel() const { return label_; }

    GameplayStatusField() = default;

private:
    engine::Label* label_ = nullptr;
    STATUS_FIELD_TYPE type_ = STATUS_FIELD_PLAIN;
};
