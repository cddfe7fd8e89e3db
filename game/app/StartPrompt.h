#pragma once
// What the game scene shows over the waiting athlete until the main menu's screen
// joins it: the logo and a blinking "TAP TO START!". A touch anywhere starts the
// attempt; the prompt then leaves and the scene removes it.
#include <functional>
#include <string>

#include "engine/core/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class StartPrompt : public engine::Layer {
public:
    static StartPrompt* create();
    bool init() override;

    // Called by the first touch that starts on the prompt.
    void setStartCallback(std::function<void()> callback) { startCallback_ = std::move(callback); }
    void setStartText(const std::string& text);
    // The logo drops in from above; the prompt leaves upwards and then calls `done`.
    void animateOnEnter();
    void animateOnExit(std::function<void()> done);

    engine::Sprite* getLogo() const { return logo_; }
    engine::Label* getStartLabel() const { return startLabel_; }

    StartPrompt() = default;

private:
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    engine::Label* startLabel_ = nullptr;
    std::function<void()> startCallback_;
};
