// TTF labels: sizes in points, crisp rendering, re-rendering only when needed, bad fonts.
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

// Labels made from one font are checked in two ways: by what they report (content size, texture
// width, number of renderings) and by counting pixels of a given colour in the frame that
// drawFrame returns. The counts are held against loose bounds or against each other, not against a
// stored picture, so small differences in glyph edges do not matter. Sizes are read straight after
// a change, with no frame in between, while renderings are counted across frames. A label that
// must outlive another drawing or a removal from its parent is held in a RefPtr.
class RenderLabelTest : public RenderFixture {};

TEST_F(RenderLabelTest, ContentSizeGrowsWithTheText) {
    Label* label = Label::createWithTTF("A", "DejaVuSans.ttf", 20);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 5);
    EXPECT_GT(one.height, 15);

    label->setString("AAAA");
    const Size four = label->getContentSize();
    // Three times rather than four leaves room for rounding and for the space around the letters.
    EXPECT_GT(four.width, 3 * one.width);
    // The height comes from the font's line and not from the letters, so it must match exactly.
    EXPECT_EQ(four.height, one.height);

    label->setString("AAAA\nA");  // a second line: as wide, taller
    EXPECT_EQ(label->getContentSize().width, four.width);
    EXPECT_GT(label->getContentSize().height, 1.8f * one.height);

    label->setString("");  // empty: no width, still one line high
    EXPECT_EQ(label->getContentSize().width, 0);
    EXPECT_EQ(label->getContentSize().height, one.height);
}

TEST_F(RenderLabelTest, SizeInPointsStaysWhileTheContentScaleRendersMorePixels) {
    // This label is drawn before the scale changes, so its texture has the normal density, and it
    // is kept because that texture is measured at the end.
    RefPtr<Label> normal = Label::createWithTTF("Score 120", "DejaVuSans.ttf", 20);
    drawFrame(normal);
    Director::getInstance()->setContentScaleFactor(2);
    Label* dense = Label::createWithTTF("Score 120", "DejaVuSans.ttf", 20);
    drawFrame(dense);
    EXPECT_NEAR(dense->getContentSize().width, normal->getContentSize().width, 2);
    ASSERT_NE(dense->getTexture(), nullptr);
    // At two pixels to the point, the 2 points allowed above become 4 pixels: a normal texture 95
    // wide accepts 186 to 194.
    EXPECT_NEAR(dense->getTexture()->getPixelsWide(), 2 * normal->getTexture()->getPixelsWide(), 4);
}

TEST_F(RenderLabelTest, DrawsItsTextInItsColourAlignedWithinItsLines) {
    // Two lines, the second short: right-aligned, its ink sits at the right edge.
    Label* label = Label::createWithTTF("WWWWWW\nW", "DejaVuSans.ttf", 16, Size::ZERO, TextHAlignment::RIGHT);
    label->setTextColor(Color4B{255, 255, 0, 255});
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(2, 2);
    const Image frame = drawFrame(label);
    const Size size = label->getContentSize();
    // Counts yellow pixels in a rectangle measured from the label's lower left corner, with y
    // going up; the 2 added to each coordinate is the label's position.
    const auto inkIn = [&](float x0, float x1, float y0, float y1) {
        int ink = 0;
        for (float y = y0; y < y1; y += 1) {
            for (float x = x0; x < x1; x += 1) {
                const Color4B p = at(frame, 2 + x, 2 + y);
                if (p.r > 128 && p.g > 128 && p.b < 64) ++ink;
            }
        }
        return ink;
    };
    const float lower = size.height / 2;  // the second line is the lower half
    // One W takes about a sixth of the width, so right-aligned it starts near 0.83, inside the
    // last quarter. Centred it would begin near 0.42 and leave ink in the left half, which the
    // next check rules out. The last check finds the long line there, so an empty count is not
    // just a blank frame.
    EXPECT_GT(inkIn(size.width * 0.75f, size.width, 0, lower), 10);
    EXPECT_EQ(inkIn(0, size.width * 0.5f, 0, lower), 0);
    EXPECT_GT(inkIn(0, size.width * 0.5f, lower, size.height), 10);
}

TEST_F(RenderLabelTest, AnOutlineBordersTheGlyphsBehindThemAndStaysWhenTheTextIsTransparent) {
    RefPtr<Label> label = Label::createWithTTF("I", "DejaVuSans.ttf", 40);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(10, 10);
    const auto count = [&](const Image& frame, auto&& isColour) {
        int n = 0;
        for (int y = 0; y < frame.getHeight(); ++y) {
            for (int x = 0; x < frame.getWidth(); ++x) n += isColour(frame.getPixel(x, y));
        }
        return n;
    };
    const auto draw = [&] {
        // The label may still hang under the parent of the drawing before, so it is detached
        // first; the RefPtr keeps it alive meanwhile. On the first call there is no parent yet.
        label->removeFromParent();
        return drawFrame(label);
    };
    const auto white = [](Color4B p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    const auto red = [](Color4B p) { return p.r > 200 && p.g < 40 && p.b < 40; };
    const int glyph = count(draw(), white);
    // The later bounds are fractions of this count, so too few pixels would make them meaningless.
    ASSERT_GT(glyph, 20);
    EXPECT_EQ(count(draw(), red), 0) << "no outline unless asked";

    label->setOutline(3, Color3B{255, 0, 0});
    const Image outlined = draw();
    // The division is in whole numbers: 85 white pixels allow a difference of 8. A border drawn
    // over the glyphs would eat into them and fail this.
    EXPECT_NEAR(count(outlined, white), glyph, glyph / 10) << "the glyphs are drawn over their border";
    EXPECT_GT(count(outlined, red), glyph / 4);

    label->setTextColor(Color4B{255, 255, 255, 0});
    const Image borderOnly = draw();
    EXPECT_EQ(count(borderOnly, white), 0);
    // The border is solid behind the glyph, so with the letter gone red fills its shape as well as
    // the rim, which is more than the glyph alone covered.
    EXPECT_GT(count(borderOnly, red), glyph);

    // A width of 0 takes the outline away even though a colour is still passed.
    label->setOutline(0, Color3B{255, 0, 0});
    EXPECT_EQ(count(draw(), red), 0);
}

TEST_F(RenderLabelTest, RendersAgainOnlyWhenTextFontOrSizeChange) {
    Label* label = Label::createWithTTF("100", "DejaVuSans.ttf", 20);
    drawFrame(label);
    EXPECT_EQ(label->getRenderCount(), 1);
    // Setting the same text again is no change, and colours and opacity must be applied without
    // rendering the text anew.
    label->setString("100");
    label->setTextColor(Color4B{255, 0, 0, 255});
    label->setColor(Color3B{0, 255, 0});
    label->setOpacity(100);
    // A step of zero seconds draws a frame without letting time pass.
    Director::getInstance()->step(0);
    EXPECT_EQ(label->getRenderCount(), 1);
    label->setString("105");
    label->setFontSize(24);  // two changes before a frame: one rendering
    Director::getInstance()->step(0);
    EXPECT_EQ(label->getRenderCount(), 2);
}

TEST_F(RenderLabelTest, MissingFontLogsOnceAndShowsNothing) {
    Label* first = Label::createWithTTF("hello", "fonts/missing.ttf", 20);
    Label* second = Label::createWithTTF("again", "fonts/missing.ttf", 20);
    // A label comes back even when its font cannot be loaded, so callers get an empty one instead
    // of null.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second->getContentSize(), Size::ZERO);
    drawFrame(first);
    // Two labels and one drawing all meet the same missing file, yet only one line may name it;
    // other log lines are not counted.
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                            [](const std::string& line) { return line.find("missing.ttf") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace render_test
