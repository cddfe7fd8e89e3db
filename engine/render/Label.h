#pragma once
// A line or lines of TTF text as a node.
//
// The text is rendered at font size × content scale factor pixels, so it stays crisp on
// dense screens, while the content size is in points. '\n' breaks lines; each line is
// aligned left, centred or right within the widest line (or within the dimensions, when
// set). The picture is made again only when the text, the font, the size, the alignment
// or the dimensions change; colour and opacity only tint it. An empty text is one line
// high and zero wide, so a label scaled to a height never divides by zero.
#include <string>

#include "engine/core/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    using Node::init;
    // `fontFile` is an asset name (search paths) or a full path; `dimensions` zero means
    // "as large as the text". A font that cannot be opened logs one line; the label then
    // shows nothing and has zero size.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    // The colour of the glyphs; the node's colour and opacity multiply it.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // A border of `width` points (in the label's own space, so it scales with the node)
    // around every glyph, drawn behind them in `colour`; 0 draws none. It keeps light
    // text readable over a busy or light background. The node's opacity fades it too;
    // the text colour's alpha does not.
    void setOutline(float width, Color3B colour);
    float getOutlineWidth() const { return outlineWidth_; }
    Color3B getOutlineColor() const { return outlineColor_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }

    // The text picture as of the last draw (null before the first, or with no text).
    Texture* getTexture() const { return texture_.get(); }
    // Times the text picture was made (each costs a font rasterisation).
    int getRenderCount() const { return renderCount_; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

    Label() = default;

private:
    // Measures the text and sets the content size; the picture follows at the next draw.
    void layout();
    void renderText(TTF_Font* font);
    TTF_Font* currentFont() const;
    int outlinePixels() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
    BlendMode blend_ = BlendMode::Alpha;

    RefPtr<Texture> texture_;
    RefPtr<Texture> outline_;  // the glyphs grown by the outline's width, or null
    float outlineWidth_ = 0;
    Color3B outlineColor_ = Color3B::BLACK;
    bool textureDirty_ = true;
    int textPixelsWide_ = 0;  // the text block, in pixels of the picture
    int textPixelsHigh_ = 0;
    float pixelsPerPoint_ = 1;
    int renderCount_ = 0;
};

}  // namespace engine
