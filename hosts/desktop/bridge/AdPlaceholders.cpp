/*
 * Builds the panels that stand where a phone shows an ad: a banner strip, a centred card and a
 * countdown screen. All three share `labelledPanel`, which places its texts by fractions of the
 * panel, so they follow whatever size the caller works out from the visible area. The functions
 * only create and position nodes; showing, timing and removing them is left to the caller, who
 * also feeds the countdown through `setSecondsLeft`.
 */
#include "hosts/desktop/bridge/AdPlaceholders.h"

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/render/Label.h"
#include "game/core/SpaceDirector.h"

namespace desktop {
namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr engine::Color4B kAdBlue{24, 58, 94, 235};
constexpr engine::Color4B kLabelWhite{255, 255, 255, 255};
constexpr engine::Color4B kHintBlue{170, 205, 235, 255};

// Sizes pass through the game's font scaling here, so callers give unscaled ones.
engine::Label* text(const std::string& line, float size, engine::Color4B colour) {
    engine::Label* label =
        engine::Label::createWithTTF(line, kFont, SpaceDirector::getInstance()->getScaledFontSize(size));
    label->setTextColor(colour);
    return label;
}

// A panel of `size` with a title and a smaller line under it.
engine::LayerColor* labelledPanel(engine::Size size, const std::string& title, const std::string& hint,
                                  float titleSize) {
    // Both texts are children of the panel and placed in its own coordinates, so they move along
    // when the caller positions it.
    auto* panel = engine::LayerColor::create(kAdBlue, size.width, size.height);
    auto* heading = text(title, titleSize, kLabelWhite);
    heading->setPosition({size.width / 2, size.height * 0.62f});
    panel->addChild(heading);
    auto* under = text(hint, titleSize * 0.55f, kHintBlue);
    under->setPosition({size.width / 2, size.height * 0.28f});
    panel->addChild(under);
    return panel;
}

}  // namespace

// On a view 640 wide the strip is 640 x 100, as 640 * 50 / 320 = 100.
engine::Node* createBannerPlaceholder() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // A phone banner is 320 x 50 across the screen's width.
    const engine::Size size{visible.width, visible.width * 50.0f / 320.0f};
    auto* banner = labelledPanel(size, "AD BANNER", "desktop stand-in", 36);
    banner->setPosition(director->getVisibleOrigin());
    return banner;
}

engine::Node* createInterstitialPlaceholder() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // Both sides come from the width, so the card keeps its shape on any screen: a view 1000 wide
    // gives 700 x 450.
    const engine::Size size{visible.width * 0.7f, visible.width * 0.45f};
    auto* card = labelledPanel(size, "INTERSTITIAL AD", "desktop stand-in", 48);
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Half of the space left over goes on each side, counted from the visible origin, which need
    // not be zero.
    card->setPosition({origin.x + (visible.width - size.width) / 2, origin.y + (visible.height - size.height) / 2});
    return card;
}

VideoCountdown* VideoCountdown::create(int seconds, bool standIn) {
    return engine::createRef<VideoCountdown>(seconds, standIn);
}

// When the base class fails, this returns before any child is made and `countdown_` stays null.
bool VideoCountdown::init(int seconds, bool standIn) {
    if (!engine::Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // Black at 215 of 255 leaves the game faintly visible. It is added before the panel, so that
    // the panel lies over it.
    auto* dim = engine::LayerColor::create({0, 0, 0, 215}, visible.width, visible.height);
    dim->setPosition(origin);
    addChild(dim);

    // Wording and title size depend on `standIn`; the panel's size and place do not.
    const engine::Size size{visible.width * 0.8f, visible.width * 0.62f};
    auto* panel = standIn ? labelledPanel(size, "REWARDED VIDEO", "desktop stand-in: your reward follows", 52)
                          : labelledPanel(size, "BONUS!", "your reward is on its way", 60);
    panel->setPosition({origin.x + (visible.width - size.width) / 2, origin.y + (visible.height - size.height) / 2});
    addChild(panel);

    // The label starts empty and gets its text from `setSecondsLeft`, so the wording exists in one
    // place. It belongs to the panel, hence the position in panel coordinates.
    countdown_ = text("", 40, kLabelWhite);
    countdown_->setPosition({size.width / 2, size.height * 0.12f});
    panel->addChild(countdown_);
    setSecondsLeft(seconds);
    return true;
}

// Needs the label that `init` creates. A value of 5 shows "ready in 5 s".
void VideoCountdown::setSecondsLeft(int seconds) {
    countdown_->setString("ready in " + std::to_string(seconds) + " s");
}

const std::string& VideoCountdown::getCountdownText() const { return countdown_->getString(); }

}  // namespace desktop
