#pragma once
// The overlay shown while something is being prepared (a video for coins, a second
// gift): the dimmed game under a field with a turning spinner and "PROCESSING..." or
// "PREPARING GIFT...". It takes every touch, so nothing beneath reacts while it shows.
#include <memory>

#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXGesture.h"

enum LOADING_TYPE : int {
    LOADING_PROCESSING = 0,
    LOADING_PREPARING_GIFT = 1,
};

class LoadingLayer : public engine::Layer {
public:
    static LoadingLayer* createWithType(LOADING_TYPE type);
    using engine::Layer::init;
    bool init(LOADING_TYPE type);

    // "PROCESSING..." or "PREPARING GIFT...".
    static const char* textFor(LOADING_TYPE type);

    LOADING_TYPE getType() const { return type_; }
    engine::Sprite* getField() const { return field_; }
    engine::Sprite* getSpinner() const { return spinner_; }
    engine::Label* getLabel() const { return label_; }

    LoadingLayer() = default;

private:
    LOADING_TYPE type_ = LOADING_PROCESSING;
    std::unique_ptr<VXGesture> gesture_;
    engine::Sprite* field_ = nullptr;  // children of the layer or the field
    engine::Sprite* spinner_ = nullptr;
    engine::Label* label_ = nullptr;
};
