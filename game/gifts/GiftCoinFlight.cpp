/*
 * Scatters hidden coins around a point and gives each one a single action that reveals it, flies
 * it along a randomly bent curve, reports its landing and removes it. The coins are independent of
 * one another, so after the launch nothing has to be tracked or cleaned up by the caller.
 */
#include "game/gifts/GiftCoinFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "game/hud/CoinFlightPaths.h"
#include "game/widgets/NodeFit.h"

namespace gift_coin_flight {
namespace {

// Over the panel, which holds the dimming background.
constexpr int kCoinZOrder = 2;

int randomSign() { return engine::Random::randomInt(0, 1) == 1 ? -1 : 1; }

// A random whole number between `low` and `high` times `value`, its sign kept, so a
// path bending off the left edge keeps bending that way.
float stretched(float value, float low, float high) {
    // A value of -100 with 0.8 and 1.5 gives a = -80 and b = -150, so the two must be put in order
    // before the draw.
    const int a = static_cast<int>(std::floor(low * value));
    const int b = static_cast<int>(std::floor(high * value));
    return static_cast<float>(engine::Random::randomInt(std::min(a, b), std::max(a, b)));
}

}  // namespace

void launch(engine::Node* layer, const engine::Vec2& burst, const engine::Vec2& target, int count,
            const std::function<void()>& arrived) {
    const engine::Size size = layer->getContentSize();
    // Whole limits, because the draw works on whole numbers: a layer 400 wide lets a coin start up
    // to 100 to either side of the burst.
    const int spreadX = static_cast<int>(std::floor(0.25f * size.width));
    const int spreadY = static_cast<int>(std::floor(0.15f * size.height));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* coin = engine::Sprite::create("universal/sports_coin.png");
        // A coin without a picture is skipped and never reports a landing, so `arrived` can run
        // fewer than `count` times.
        if (!coin) continue;
        coin->setScale(node_fit::scaleToWidth(coin, size.width / 15));
        const float dx = static_cast<float>(randomSign() * engine::Random::randomInt(0, spreadX));
        const float dy = static_cast<float>(randomSign() * engine::Random::randomInt(0, spreadY));
        coin->setPosition(burst.x + dx, burst.y + dy);
        coin->setVisible(false);
        layer->addChild(coin, kCoinZOrder);

        // One index serves both tables, which keeps the near and far points of a curve on the same
        // path.
        const int path = engine::Random::randomInt(0, 3);
        const engine::Vec2 near = coin_flight_paths::kNear[path];
        const engine::Vec2 far = coin_flight_paths::kFar[path];
        engine::BezierConfig curve;
        // Control points are shares of the layer measured from its origin, not from the burst, so
        // the coins' curves follow the screen's size.
        curve.controlPoint1 = {stretched(0.5f * size.width * near.x, 0.8f, 1.5f),
                               stretched(0.85f * size.height * near.y, 0.8f, 1.2f)};
        curve.controlPoint2 = {stretched(0.5f * size.width * far.x, 0.8f, 1.5f),
                               stretched(0.85f * size.height * far.y, 0.8f, 1.2f)};
        curve.endPosition = target;
        // Between 0.75 and 1.25 s, so the coins land spread out; even the fastest is still flying
        // when it is shown at 0.15 s.
        const float duration = static_cast<float>(engine::Random::randomInt(75, 125)) / 100.0f;
        // One action a coin: it shows itself on the way.
        coin->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::Sequence::create(engine::DelayTime::create(0.15f), engine::Show::create()),
                                  engine::EaseIn::create(engine::BezierTo::create(duration, curve), 1.5f)),
            engine::CallFunc::create([arrived] {
                // The coin holds its own copy of the callback, so the caller's object need not
                // outlive the flight; an empty one is skipped.
                if (arrived) arrived();
            }),
            engine::RemoveSelf::create()));
    }
}

}  // namespace gift_coin_flight
