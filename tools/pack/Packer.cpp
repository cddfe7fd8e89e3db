/*
 * Places rectangles, unrotated and with padding between them, on one page with power-of-two sides.
 * packRegions checks and sorts the pieces, lists the page sizes with enough area, and tries them
 * in order until one works. Each try uses a fresh bin, and a single piece that finds no room
 * rejects that size. All sorts break ties fully, so the same set of pieces gives the same page in
 * whatever order it is listed.
 */
#include "tools/pack/Packer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>

namespace pipeline {
namespace {

// The right and bottom edges are exclusive: rectangles that merely touch do not intersect, and
// equal ones contain each other.
struct Rect {
    int x, y, w, h;
    bool contains(const Rect& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
    bool intersects(const Rect& o) const { return o.x < x + w && x < o.x + o.w && o.y < y + h && y < o.y + o.h; }
};

// Maximal-rectangles bin: keeps every maximal free rectangle and puts each new
// rectangle where it leaves the shortest leftover side (best short side fit).
class MaxRectsBin {
public:
    MaxRectsBin(int width, int height) : free_{{0, 0, width, height}} {}

    // A 30 x 20 piece leaves 70 and 5 in a free 100 x 25, but 10 and 20 in a free 40 x 40; the
    // first wins with the shorter side of 5. If nothing is large enough, the bin stays unchanged.
    bool insert(int w, int h, Rect& placed) {
        int bestShort = INT_MAX, bestLong = INT_MAX;
        const Rect* best = nullptr;
        for (const Rect& f : free_) {
            if (f.w < w || f.h < h) continue;
            const int leftW = f.w - w, leftH = f.h - h;
            const int shortSide = std::min(leftW, leftH), longSide = std::max(leftW, leftH);
            if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                bestShort = shortSide;
                bestLong = longSide;
                best = &f;
            }
        }
        if (!best) return false;
        // Copy the position before calling split: `best` points into free_, which split rebuilds.
        placed = {best->x, best->y, w, h};
        split(placed);
        return true;
    }

private:
    void split(const Rect& used) {
        std::vector<Rect> next;
        next.reserve(free_.size() + 4);
        for (const Rect& f : free_) {
            // Free rectangles overlap, so every one the new piece touches has to be cut, not just
            // the one it was placed in.
            if (!f.intersects(used)) {
                next.push_back(f);
                continue;
            }
            // Up to four strips remain, each running the full length of `f`. A 30 x 20 piece in
            // the corner of 100 x 50 leaves 70 x 50 on the right and 100 x 30 below, which share
            // the far corner.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop rectangles that another one already contains.
        free_.clear();
        // Tests against the whole of `next`, dropped entries included: whatever contains a dropped
        // rectangle lies in turn inside one that is kept, so no free space is lost.
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool redundant = false;
            for (std::size_t j = 0; j < next.size() && !redundant; ++j) {
                if (i == j || !next[j].contains(next[i])) continue;
                // Of two equal rectangles keep the first.
                redundant = !next[i].contains(next[j]) || j < i;
            }
            if (!redundant) free_.push_back(next[i]);
        }
    }

    // Between inserts, these cover all the free space, may overlap each other, and none lies
    // inside another.
    std::vector<Rect> free_;
};

bool tryPage(const std::vector<PackInput>& order, int padding, int width, int height, std::vector<PackedRegion>& out) {
    // Each region claims its size plus the padding on its right and bottom; the bin
    // starts `padding` in from the top-left edge, so gaps hold on every side.
    if (width <= padding || height <= padding) return false;
    // With padding 2 a page of 64 gives a bin of 62. A region 60 wide claims all of it, starts at
    // x = 2 and ends at 62, leaving 2 pixels on the right.
    MaxRectsBin bin(width - padding, height - padding);
    out.clear();
    for (const PackInput& in : order) {
        Rect placed{};
        if (!bin.insert(in.width + padding, in.height + padding, placed)) return false;
        out.push_back({in.name, placed.x + padding, placed.y + padding, in.width, in.height});
    }
    return true;
}

}  // namespace

bool packRegions(const std::vector<PackInput>& inputs, int padding, int maxPageSize, PackResult& result,
                 std::string& error) {
    std::set<std::string> names;
    long long area = 0;
    for (const PackInput& in : inputs) {
        if (in.width <= 0 || in.height <= 0) {
            error = "region \"" + in.name + "\" is empty";
            return false;
        }
        if (!names.insert(in.name).second) {
            error = "region \"" + in.name + "\" is listed twice";
            return false;
        }
        // The cast makes the product 64-bit. The sum leaves out the strip along the top and left,
        // so it is only a lower bound and a size that meets it can still fail in tryPage.
        area += static_cast<long long>(in.width + padding) * (in.height + padding);
    }

    // Big and long pieces first: they are the hardest to place late.
    std::vector<PackInput> order = inputs;
    std::sort(order.begin(), order.end(), [](const PackInput& a, const PackInput& b) {
        const int sideA = std::max(a.width, a.height), sideB = std::max(b.width, b.height);
        if (sideA != sideB) return sideA > sideB;
        if (a.width * a.height != b.width * b.height) return a.width * a.height > b.width * b.height;
        // Names are unique by now, so this settles every remaining tie.
        return a.name < b.name;
    });

    // Power-of-two pages from the smallest area up; of equal areas the squarer first.
    std::vector<std::pair<int, int>> sizes;
    for (int w = 1; w <= maxPageSize; w *= 2)
        for (int h = 1; h <= maxPageSize; h *= 2)
            if (static_cast<long long>(w) * h >= area) sizes.emplace_back(w, h);
    // For an area of 5000 the order begins 128 x 64, 64 x 128, 256 x 32: all cover 8192 pixels,
    // the squarer come first, and the wider wins a tie.
    std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        const long long areaA = 1LL * a.first * a.second, areaB = 1LL * b.first * b.second;
        if (areaA != areaB) return areaA < areaB;
        const int skewA = std::abs(a.first - a.second), skewB = std::abs(b.first - b.second);
        if (skewA != skewB) return skewA < skewB;
        return a.first > b.first;
    });

    // Nothing to place gives a 1 x 1 page whatever the padding; the loop below would need a page
    // larger than the padding.
    if (inputs.empty()) {
        result = {1, 1, {}};
        return true;
    }
    // The first size that works has the smallest area this placement can manage. `result` is
    // written only on success.
    for (const auto& [w, h] : sizes) {
        std::vector<PackedRegion> placed;
        if (!tryPage(order, padding, w, h, placed)) continue;
        // Sorting by name keeps the placing order out of the result.
        std::sort(placed.begin(), placed.end(),
                  [](const PackedRegion& a, const PackedRegion& b) { return a.name < b.name; });
        result = {w, h, std::move(placed)};
        return true;
    }
    error = std::to_string(inputs.size()) + " regions do not fit on one page of " + std::to_string(maxPageSize) +
            " x " + std::to_string(maxPageSize) + " pixels";
    return false;
}

}  // namespace pipeline
