/*
 * Two pixel operations on pictures with straight alpha: a resize by area averaging that returns a
 * new picture, and a source-over blend that changes its target in place. Both weight colours by
 * alpha and divide the weight out again at the end.
 */
#include "tools/contact/Scale.h"

#include <algorithm>

namespace pipeline {

PngImage resized(const PngImage& source, int width, int height) {
    PngImage out(width, height);
    for (int y = 0; y < height; ++y) {
        // Target row y covers source rows y0 up to, not including, y1: 10 rows into 3 gives 0-3,
        // 3-6 and 6-10. When enlarging, the range could be empty, so it is widened to one row.
        const int y0 = y * source.height / height;
        const int y1 = std::max(y0 + 1, (y + 1) * source.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source.width / width;
            const int x1 = std::max(x0 + 1, (x + 1) * source.width / width);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba c = source.at(sx, sy);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const int count = (x1 - x0) * (y1 - y0);
            // A fully transparent block has no colour to average; skipping it avoids dividing by
            // zero.
            if (a <= 0) continue;
            out.set(x, y,
                    {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                     static_cast<std::uint8_t>(b / a), static_cast<std::uint8_t>(a / count)});
        }
    }
    return out;
}

void blend(PngImage& target, const PngImage& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= target.height) continue;
        for (int sx = 0; sx < source.width; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= target.width) continue;
            const Rgba s = source.at(sx, sy);
            if (s.a == 0) continue;
            const Rgba d = target.at(tx, ty);
            const int a = s.a, inverse = 255 - s.a;
            // White at alpha 128 over opaque black gives outA 128 + 127 = 255 and channels of 255
            // * 128 / 255 = 128.
            const int outA = a + d.a * inverse / 255;
            auto mix = [&](int sc, int dc) { return outA == 0 ? 0 : (sc * a + dc * d.a * inverse / 255) / outA; };
            target.set(tx, ty,
                       {static_cast<std::uint8_t>(mix(s.r, d.r)), static_cast<std::uint8_t>(mix(s.g, d.g)),
                        static_cast<std::uint8_t>(mix(s.b, d.b)), static_cast<std::uint8_t>(outA)});
        }
    }
}

}  // namespace pipeline
