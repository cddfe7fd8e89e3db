/*
 * Keeps one frame's drawing as data, so that it can be compared with the previous frame's and
 * drawn again whole or only where it changed. A record is started with begin, which empties it,
 * and filled by add, which appends each batch to shared vertex and index arrays and notes where
 * its part starts. Comparison first settles that two records have the same layout, because only
 * then can their arrays be matched position by position. changedSince turns the differing
 * triangles into a few pixel rectangles, and draw accepts such a list, repainting each rectangle
 * from the background up.
 */
#include "engine/render/FrameRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameColour(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// Bytes are compared, not values: 0.0 and -0.0 count as different, which at worst redraws
// something that looks the same.
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Rectangles that do not meet give a zero width or height, never a negative one: x 0..10 against x
// 20..25 gives x0 = 20, x1 = 10 and so width 0. Callers test for that.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void fill(SDL_Renderer* renderer, Color4B colour, const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) return;
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &area);
}

// Pixel bounds of a triangle, grown by a pixel for the rasteriser's rounding.
struct Bounds {
    // Starts inside out, so the first corner added sets all four sides.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(const SDL_Vertex& v) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    void add(const Bounds& b) {
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
    bool empty() const { return !(x0 <= x1 && y0 <= y1); }
    // Within a few pixels of `b`: cheaper drawn as one.
    bool near(const Bounds& b) const {
        // Both axes must be within the gap: with overlapping heights, a box ending at x = 100
        // joins one starting at 108 but not one starting at 109.
        constexpr float kGap = 8;
        return b.x0 <= x1 + kGap && x0 <= b.x1 + kGap && b.y0 <= y1 + kGap && y0 <= b.y1 + kGap;
    }
    // The extra area that taking in `b` would cost: a 10x10 box at x = 0 joined with one at x = 20
    // becomes 30x10, so 300 - 100 = 200.
    float grownArea(const Bounds& b) const {
        Bounds both = *this;
        both.add(b);
        return (both.x1 - both.x0) * (both.y1 - both.y0) - (x1 - x0) * (y1 - y0);
    }
    SDL_Rect pixels() const {
        // Clamped before the cast, since converting a float beyond int's range is undefined; at
        // 1e8 the widths computed below still fit an int.
        const auto clampInt = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
        // Rounds outward and then adds the extra pixel: x from 10.2 to 19.5 becomes 9 to 21, a
        // width of 12.
        const int left = clampInt(std::floor(x0)) - 1, top = clampInt(std::floor(y0)) - 1;
        const int right = clampInt(std::ceil(x1)) + 1, bottom = clampInt(std::ceil(y1)) + 1;
        return {left, top, right - left, bottom - top};
    }
};

}  // namespace

void FrameRecord::begin(Color4B clear, const std::optional<SDL_Rect>& frameArea, Color4B barColour, int outputWide,
                        int outputHigh) {
    clear_ = clear;
    bars_ = barColour;
    fitted_ = frameArea.has_value();
    frameArea_ = frameArea.value_or(SDL_Rect{});
    outputWide_ = outputWide;
    outputHigh_ = outputHigh;
    batches_.clear();
    vertices_.clear();
    indices_.clear();
}

void FrameRecord::add(SDL_Texture* texture, std::uint64_t textureSerial, SDL_BlendMode blend, const SDL_Rect* clip,
                      const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    // Taken before the arrays grow. The indices are stored as given, counted from the batch's own
    // first vertex: a second quad after a four-vertex one has firstVertex 4 but still uses indices
    // 0 to 3.
    const int firstVertex = static_cast<int>(vertices_.size());
    const int firstIndex = static_cast<int>(indices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    batches_.push_back({texture, textureSerial, blend, clip != nullptr, clip ? *clip : SDL_Rect{}, firstVertex,
                        static_cast<int>(vertices.size()), firstIndex, static_cast<int>(indices.size())});
}

// The view points into this record, so it holds only until the next begin or add. `number` must be
// from 0 to one less than the number of batches.
FrameRecord::BatchView FrameRecord::batch(int number) const {
    const Batch& b = batches_[static_cast<std::size_t>(number)];
    return {b.texture,
            b.blend,
            b.clipped ? &b.clip : nullptr,
            vertices_.data() + b.firstVertex,
            b.vertexCount,
            indices_.data() + b.firstIndex,
            b.indexCount};
}

// Compares everything except the contents of the vertices and indices. Equal counts in every batch
// also mean equal starting offsets, which changedSince relies on when it applies this record's
// offsets to the previous one.
bool FrameRecord::sameLayout(const FrameRecord& other) const {
    if (!sameColour(clear_, other.clear_) || fitted_ != other.fitted_ || outputWide_ != other.outputWide_ ||
        outputHigh_ != other.outputHigh_ || batches_.size() != other.batches_.size() ||
        vertices_.size() != other.vertices_.size() || indices_.size() != other.indices_.size()) {
        return false;
    }
    if (fitted_ && (!sameRect(frameArea_, other.frameArea_) || !sameColour(bars_, other.bars_))) return false;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch &a = batches_[i], &b = other.batches_[i];
        if (a.texture != b.texture || a.textureSerial != b.textureSerial || a.blend != b.blend ||
            a.clipped != b.clipped || (a.clipped && !sameRect(a.clip, b.clip)) || a.vertexCount != b.vertexCount ||
            a.indexCount != b.indexCount) {
            return false;
        }
    }
    return true;
}

// sameLayout has to come first: it establishes that the vertex arrays are equally long, so memcmp
// stays within both.
bool FrameRecord::operator==(const FrameRecord& other) const {
    return sameLayout(other) && indices_ == other.indices_ &&
           (vertices_.empty() ||
            std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0);
}

// False means the layouts differ and no list of areas can describe the change. True with an empty
// list means nothing changed within the output.
bool FrameRecord::changedSince(const FrameRecord& previous, std::vector<SDL_Rect>& areas) const {
    areas.clear();
    if (!sameLayout(previous)) return false;
    // Each triangle covers, now and before, what its place in the batch may have changed
    // (a quad may go from the rasteriser to the blitter and back, with other indices).
    // Changes far apart stay apart: a few rectangles, each drawn again on its own.
    constexpr std::size_t kMostAreas = 8;
    Bounds found[kMostAreas];
    std::size_t count = 0;
    const auto note = [&](const Bounds& b) {
        // The first box near enough takes the new one. Boxes that grow into each other are not
        // joined afterwards; the overlap is merely painted twice, with the same result, as each
        // area starts from its background.
        for (std::size_t i = 0; i < count; ++i) {
            if (found[i].near(b)) return found[i].add(b);
        }
        if (count < kMostAreas) {
            found[count++] = b;
            return;
        }
        std::size_t best = 0;  // full: the one that grows least
        for (std::size_t i = 1; i < count; ++i) {
            if (found[i].grownArea(b) < found[best].grownArea(b)) best = i;
        }
        found[best].add(b);
    };
    for (const Batch& batch : batches_) {
        const SDL_Vertex* now = vertices_.data() + batch.firstVertex;
        const SDL_Vertex* before = previous.vertices_.data() + batch.firstVertex;
        const int* triangles = indices_.data() + batch.firstIndex;
        const int* trianglesBefore = previous.indices_.data() + batch.firstIndex;
        const std::size_t indexBytes = static_cast<std::size_t>(batch.indexCount) * sizeof(int);
        // An unchanged batch is passed over with two block comparisons instead of a look at each
        // triangle.
        if (std::memcmp(now, before, static_cast<std::size_t>(batch.vertexCount) * sizeof(SDL_Vertex)) == 0 &&
            std::memcmp(triangles, trianglesBefore, indexBytes) == 0) {
            continue;
        }
        for (int t = 0; t + 2 < batch.indexCount; t += 3) {
            bool same = true;
            for (int k = t; k < t + 3; ++k) {
                same =
                    same && triangles[k] == trianglesBefore[k] && sameVertex(now[triangles[k]], before[triangles[k]]);
            }
            if (same) continue;
            Bounds triangle;
            for (int k = t; k < t + 3; ++k) {
                // Old and new corners go into one box, so the place a triangle left is repainted
                // too: one moving from x 0..10 to 50..60 marks 0..60.
                triangle.add(now[triangles[k]]);
                triangle.add(before[trianglesBefore[k]]);
            }
            note(triangle);
        }
    }
    const SDL_Rect output{0, 0, outputWide_, outputHigh_};
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_Rect area = intersect(found[i].pixels(), output);
        if (area.w > 0 && area.h > 0) areas.push_back(area);
    }
    return true;
}

// A null `areas` draws the whole output, while an empty list draws nothing.
void FrameRecord::draw(SDL_Renderer* renderer, const std::vector<SDL_Rect>* areas) const {
    if (!areas) return drawWithin(renderer, nullptr);
    for (const SDL_Rect& area : *areas) drawWithin(renderer, &area);
}

void FrameRecord::drawWithin(SDL_Renderer* renderer, const SDL_Rect* within) const {
    const SDL_Rect output{0, 0, outputWide_, outputHigh_};
    const SDL_Rect area = within ? intersect(*within, output) : output;
    SDL_RenderSetClipRect(renderer, &area);
    // Background colours must replace the old pixels, alpha included, rather than blend over what
    // the last drawing left there.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // With a fitted frame the bar colour goes down first and the frame's part is then covered with
    // the clear colour; otherwise the clear colour fills it all.
    fill(renderer, fitted_ ? bars_ : clear_, area);
    if (fitted_) fill(renderer, clear_, intersect(area, frameArea_));
    const float left = static_cast<float>(area.x), top = static_cast<float>(area.y);
    const float right = static_cast<float>(area.x + area.w), bottom = static_cast<float>(area.y + area.h);
    for (const Batch& batch : batches_) {
        if (batch.indexCount == 0) continue;
        const SDL_Rect clip = batch.clipped ? intersect(batch.clip, area) : area;
        if (clip.w <= 0 || clip.h <= 0) continue;
        const SDL_Vertex* corners = vertices_.data() + batch.firstVertex;
        const int* triangles = indices_.data() + batch.firstIndex;
        int count = batch.indexCount;
        if (within) {
            // Only the triangles that reach into the area: SDL pays for every one it is
            // handed, clipped away or not. Both halves of a blitted rectangle have its
            // bounds, so they stay together.
            visible_.clear();
            for (int t = 0; t + 2 < batch.indexCount; t += 3) {
                Bounds b;
                for (int k = t; k < t + 3; ++k) b.add(corners[triangles[k]]);
                // The one-pixel margin matches the one in Bounds::pixels: with the area's left
                // edge at 100, a triangle ending at 99.5 is kept and one ending at 98.5 is
                // dropped.
                if (b.x1 + 1 < left || b.x0 - 1 > right || b.y1 + 1 < top || b.y0 - 1 > bottom) continue;
                // The copied indices still count from the batch's first vertex, so the full vertex
                // range is passed along with them.
                visible_.insert(visible_.end(), triangles + t, triangles + t + 3);
            }
            if (visible_.empty()) continue;
            triangles = visible_.data();
            count = static_cast<int>(visible_.size());
        }
        SDL_RenderSetClipRect(renderer, &clip);
        // SDL takes the blend mode from the texture when there is one, and from the renderer's
        // draw state for plain coloured geometry.
        if (batch.texture) {
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, batch.blend);
        }
        // A failed batch does not end the pass; the ones after it are still tried.
        if (SDL_RenderGeometry(renderer, batch.texture, corners, batch.vertexCount, triangles, count) != 0) {
            static bool reported = false;  // once: a broken renderer would otherwise log every frame
            if (!reported) log("Renderer: drawing failed: %s", SDL_GetError());
            reported = true;
        }
    }
    // Lifts the clip, so that whatever is drawn next with this renderer is not confined to the
    // last batch's rectangle.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
