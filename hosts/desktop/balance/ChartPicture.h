#pragma once
// A picture made of rectangles, lines and text, drawn by the game's own software
// renderer and saved as a PNG: what the balance report's charts are drawn with.
// Coordinates are pixels from the top-left corner, y down.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

class ChartPicture {
public:
    enum class Align { Left, Centre, Right };

    ChartPicture(int width, int height, engine::Color4B background);
    ~ChartPicture();
    ChartPicture(const ChartPicture&) = delete;
    ChartPicture& operator=(const ChartPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void rect(float x, float y, float w, float h, engine::Color4B colour);
    void line(float x0, float y0, float x1, float y1, float thickness, engine::Color4B colour);
    // Text of `size` pixels whose line is centred on y; x is its left end, middle or right end.
    void text(const std::string& text, float x, float y, float size, Align align, engine::Color4B colour,
              bool bold = false);
    // Draws everything and writes it (atomically); false when it could not. A picture
    // is saved once: its nodes go with the renderer that drew them.
    bool savePng(const std::string& path);

private:
    void dropNodes();

    int width_, height_;
    engine::Color4B background_;
    engine::RefPtr<engine::Node> root_;
};
