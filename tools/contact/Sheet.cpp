/*
 * Draws a grid of labelled pictures onto one new sheet. The sheet's size is worked out first from
 * the style and the item count, then the heading is drawn, then each cell from back to front:
 * checker, scaled picture, outlines, label. Text comes from the caller's renderer as pictures,
 * which are blended on like the artwork.
 */
#include "tools/contact/Sheet.h"

#include <algorithm>

#include "tools/contact/Scale.h"

namespace pipeline {
namespace {

constexpr int kMargin = 12;
constexpr int kLabelGap = 4;
// Mid-grey checker: white art (which the game tints) and dark outlines both show.
constexpr Rgba kPaper{255, 255, 255, 255}, kCheckLight{172, 172, 178, 255}, kCheckDark{142, 142, 150, 255},
    kOutline{0, 200, 255, 255};

// Clips to the image, so frames that reach past an edge are cut off there.
void fillRect(PngImage& image, int x, int y, int w, int h, Rgba c) {
    for (int yy = std::max(0, y); yy < std::min(image.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(image.width, x + w); ++xx) image.set(xx, yy, c);
}

void frameRect(PngImage& image, int x, int y, int w, int h, Rgba c) {
    fillRect(image, x, y, w, 1, c);
    fillRect(image, x, y + h - 1, w, 1, c);
    fillRect(image, x, y, 1, h, c);
    fillRect(image, x + w - 1, y, 1, h, c);
}

// Unlike fillRect this does not clip: the whole square must lie inside the image, which the sheet
// size in drawSheet ensures.
void checker(PngImage& image, int x, int y, int side) {
    constexpr int cell = 10;
    for (int yy = 0; yy < side; ++yy)
        for (int xx = 0; xx < side; ++xx)
            image.set(x + xx, y + yy, ((xx / cell + yy / cell) % 2) ? kCheckDark : kCheckLight);
}

// The label shortened with "..." until it fits `width`.
PngImage fittedLabel(const std::string& label, int width, int size, const TextRenderer& text) {
    PngImage rendered = text(label, size);
    // Each round drops one more character and renders again: "Chandelier" becomes "Chande...",
    // then "Chand...". It stops at one character plus the dots, so the result can still be wider
    // than `width`, and labels of four characters or fewer stay whole.
    for (std::size_t keep = label.size(); rendered.width > width && keep > 4; --keep)
        rendered = text(label.substr(0, keep - 4) + "...", size);
    return rendered;
}

}  // namespace

PngImage drawSheet(const std::string& title, const std::vector<SheetItem>& items, const SheetStyle& style,
                   const TextRenderer& text) {
    // At least one column, even for an empty list, because the row count and the cell positions
    // divide by it.
    const int columns = std::max(1, std::min<int>(style.columns, static_cast<int>(items.size())));
    // Rounds up: 14 items in 6 columns take (14 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    const int labelHeight = style.labelSize * 2;
    const int titleHeight = style.titleSize * 2;
    const int cellWidth = style.box + kMargin, cellHeight = style.box + kLabelGap + labelHeight + kMargin;
    // Each cell includes the margin on its right and bottom, so one extra kMargin closes the left
    // and top. Six columns of 200 pixel boxes give 12 + 6 * 212 = 1284 pixels.
    PngImage sheet(kMargin + columns * cellWidth, kMargin + titleHeight + std::max(1, rows) * cellHeight);
    sheet.fill(kPaper);
    const PngImage heading = text(title, style.titleSize);
    blend(sheet, heading, kMargin, kMargin + (titleHeight - heading.height) / 2);

    for (std::size_t i = 0; i < items.size(); ++i) {
        const SheetItem& item = items[i];
        const int x = kMargin + static_cast<int>(i % columns) * cellWidth;
        const int y = kMargin + titleHeight + static_cast<int>(i / columns) * cellHeight;
        checker(sheet, x, y, style.box);
        // An item with an empty picture still gets its checker and label; the test also keeps the
        // divisions below from dividing by zero.
        if (item.picture.width > 0 && item.picture.height > 0) {
            // Fit the box; small pictures grow at most twofold so their size still reads.
            const double fit = std::min(2.0, std::min(static_cast<double>(style.box) / item.picture.width,
                                                      static_cast<double>(style.box) / item.picture.height));
            // Truncation could reduce a thin picture to nothing: 1000 x 2 in a box of 200 has fit
            // 0.2 and height 0.4, which is raised to 1.
            const int w = std::max(1, static_cast<int>(item.picture.width * fit));
            const int h = std::max(1, static_cast<int>(item.picture.height * fit));
            const int px = x + (style.box - w) / 2, py = y + (style.box - h) / 2;
            blend(sheet, resized(item.picture, w, h), px, py);
            // Outlines are in picture pixels, so they take the same scale and offset as the
            // picture, and come after it to stay visible.
            for (const PackedRegion& r : item.outlines)
                frameRect(sheet, px + static_cast<int>(r.x * fit), py + static_cast<int>(r.y * fit),
                          std::max(2, static_cast<int>(r.width * fit)), std::max(2, static_cast<int>(r.height * fit)),
                          kOutline);
        }
        const PngImage label = fittedLabel(item.label, style.box, style.labelSize, text);
        blend(sheet, label, x + (style.box - label.width) / 2, y + style.box + kLabelGap);
    }
    return sheet;
}

}  // namespace pipeline
