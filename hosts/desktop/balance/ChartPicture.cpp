/*
 * Collects rectangles, lines and text as nodes under one root and renders them in one go when the
 * picture is saved. Callers measure y downwards while the nodes live in a y-up world, so each
 * drawing method flips y against the height. Saving drops the root; after that the drawing methods
 * do nothing and another save returns false.
 */
#include "hosts/desktop/balance/ChartPicture.h"

#include <cmath>
#include <numbers>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/LayerColor.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"

namespace {
const char* const kFont = "fonts/NotoSans-Regular.ttf";
const char* const kBoldFont = "fonts/arial_narrow_7.ttf";
}  // namespace

ChartPicture::ChartPicture(int width, int height, engine::Color4B background)
    : width_(width), height_(height), background_(background), root_(engine::Node::create()) {}

void ChartPicture::rect(float x, float y, float w, float h, engine::Color4B colour) {
    if (w <= 0 || h <= 0 || !root_) return;
    auto* block = engine::LayerColor::create(colour, w, h);
    // Places the lower edge: in a picture 400 high, y = 76 and h = 12 give 400 - 76 - 12 = 312.
    block->setPosition({x, static_cast<float>(height_) - y - h});
    root_->addChild(block);
}

void ChartPicture::line(float x0, float y0, float x1, float y1, float thickness, engine::Color4B colour) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::hypot(dx, dy);
    if (length <= 0 || !root_) return;
    auto* bar = engine::LayerColor::create(colour, length, thickness);
    // Turns the bar about the middle of its starting end, so the thickness spreads evenly to both
    // sides of the line.
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition({x0, static_cast<float>(height_) - y0});
    // Clockwise degrees in a y-up world; the picture's y runs down.
    bar->setRotation(static_cast<float>(std::atan2(dy, dx) * 180 / std::numbers::pi));
    root_->addChild(bar);
}

void ChartPicture::text(const std::string& text, float x, float y, float size, Align align, engine::Color4B colour,
                        bool bold) {
    if (!root_) return;
    auto* label = engine::Label::createWithTTF(text, bold ? kBoldFont : kFont, size);
    // A text without a label is left out, and the picture can still be saved.
    if (!label) return;
    label->setTextColor(colour);
    label->setAnchorPoint({align == Align::Left ? 0.0f : align == Align::Centre ? 0.5f : 1.0f, 0.5f});
    label->setPosition({x, static_cast<float>(height_) - y});
    root_->addChild(label);
}

bool ChartPicture::savePng(const std::string& path) {
    auto renderer = root_ ? engine::Renderer::createHeadless(width_, height_) : nullptr;
    if (!renderer) return false;
    // Maps y to height - y, turning the y-up nodes into pixel rows counted from the top.
    renderer->setPointsToPixels({1, 0, 0, -1, 0, static_cast<float>(height_)});
    renderer->beginFrame(background_);
    root_->visit(*renderer, engine::AffineTransform::IDENTITY, true);
    const engine::Image image = renderer->readPixels();
    renderer->endFrame();
    // The pictures of the text belong to this renderer: they go before it does.
    dropNodes();
    return image.savePng(path);
}

ChartPicture::~ChartPicture() { dropNodes(); }

// Can be called twice, as the destructor does after a save. The root's own reference goes first,
// so that draining the pool can free the nodes.
void ChartPicture::dropNodes() {
    root_.reset();
    // Nothing steps frames here, so the nodes made for the picture are let go now.
    engine::AutoreleasePool::getInstance().drain();
}
