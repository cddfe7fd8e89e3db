/*
 * Fills a node's content rectangle with one colour, drawn as a single untextured quad. The init
 * overloads that take a colour end in the sized one, which splits the RGBA value into node colour
 * and opacity; draw joins their displayed values again, so tints and fades apply.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) { return createRef<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createRef<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color) {
    const Size visible = Director::getInstance()->getVisibleSize();
    return init(color, visible.width, visible.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the visible size.
    setContentSize(Size{width, height});
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    const uint8_t alpha = getDisplayedOpacity();
    // An alpha of 0 ends the draw early, but not in BlendMode::None.
    if (alpha == 0 && blend_ != BlendMode::None) return;
    const Color3B rgb = getDisplayedColor();
    const Color4B color{rgb, alpha};
    const Size& size = getContentSize();
    const Vertex quad[4] = {
        {nodeToWorld.apply(Vec2{0, 0}), color, Vec2{0, 1}},
        {nodeToWorld.apply(Vec2{size.width, 0}), color, Vec2{1, 1}},
        {nodeToWorld.apply(Vec2{size.width, size.height}), color, Vec2{1, 0}},
        {nodeToWorld.apply(Vec2{0, size.height}), color, Vec2{0, 0}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    canvas.drawTriangles(nullptr, blend_, quad, 4, indices, 6);
}

}  // namespace engine
