#pragma once
// What the desktop shows where a phone shows an ad: plainly labelled stand-ins, so a
// player (and a screenshot) sees when and where the game asked for one.
#include <string>

#include "engine/core/Layer.h"

namespace engine {
class Label;
}

namespace desktop {

// A strip along the bottom of the screen, the height of a phone banner.
engine::Node* createBannerPlaceholder();
// A card in the middle of the screen.
engine::Node* createInterstitialPlaceholder();

// The rewarded video: the screen dimmed, a panel saying what it is and the seconds
// left until the reward. On the desktop it is a bonus screen; as a stand-in it says it
// stands for the phone's video.
class VideoCountdown : public engine::Layer {
public:
    static VideoCountdown* create(int seconds, bool standIn);
    using engine::Layer::init;
    bool init(int seconds, bool standIn);

    void setSecondsLeft(int seconds);
    const std::string& getCountdownText() const;

private:
    engine::Label* countdown_ = nullptr;  // a child
};

}  // namespace desktop
