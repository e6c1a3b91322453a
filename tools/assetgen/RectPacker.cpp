/*
 * Packs rectangles by tracking the skyline, the upper boundary of what is already placed, as a row
 * of flat segments. For one width, packInto tries each rectangle on each segment through restingY,
 * keeps the lowest spot and lets place rewrite the skyline. pack repeats this for a series of
 * widths and compares the areas.
 */
#include "tools/assetgen/RectPacker.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace assetgen {
namespace {

// Segments run left to right without gaps and together span the strip; restingY and place both
// rely on that.
struct Segment {
    int x, y, width;
};

// Lowest y at which a rectangle `w` wide can stand with its left edge on skyline segment `start`.
int restingY(const std::vector<Segment>& line, size_t start, int w, int stripWidth) {
    // A rectangle that would stick out on the right gets -1, which packInto takes as "does not fit
    // here".
    if (line[start].x + w > stripWidth) return -1;
    int y = 0, left = w;
    for (size_t i = start; i < line.size() && left > 0; ++i) {
        y = std::max(y, line[i].y);
        left -= line[i].width;
    }
    return y;
}

// Placing a 30 wide rectangle with top 20 on {0,0,100} leaves {0,20,30} and {30,0,70}.
void place(std::vector<Segment>& line, size_t start, int w, int top) {
    int x = line[start].x, right = x + w;
    std::vector<Segment> next(line.begin(), line.begin() + static_cast<long>(start));
    next.push_back({x, top, w});
    for (size_t i = start; i < line.size(); ++i) {
        int segRight = line[i].x + line[i].width;
        // Segments wholly under the new rectangle vanish; one that is partly covered keeps its
        // right-hand remainder.
        if (segRight <= right) continue;
        int from = std::max(line[i].x, right);
        next.push_back({from, line[i].y, segRight - from});
    }
    // Neighbours at one height merge, which keeps the line short.
    std::vector<Segment> merged;
    for (const auto& s : next) {
        if (!merged.empty() && merged.back().y == s.y)
            merged.back().width += s.width;
        else
            merged.push_back(s);
    }
    line = std::move(merged);
}

}  // namespace

RectPacker::Result RectPacker::packInto(const std::vector<std::pair<int, int>>& sizes, int width,
                                        int maxHeight) {
    Result r;
    r.width = width;
    r.places.resize(sizes.size());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tall first, then wide; ties keep the input order so that equal sizes never swap.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });
    std::vector<Segment> line{{0, 0, width}};
    for (size_t idx : order) {
        int w = sizes[idx].first, h = sizes[idx].second;
        int bestY = -1, bestWaste = 0;
        size_t bestAt = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            int y = restingY(line, i, w, width);
            if (y < 0) continue;
            // Waste is the area shut in beneath the rectangle. Over segments 40 wide at heights 10
            // and 30, a 60 wide one rests at 30 and wastes 20 * 40 = 800.
            int waste = 0;
            for (size_t k = i, left = static_cast<size_t>(w); k < line.size() && left > 0; ++k) {
                int used = std::min<int>(static_cast<int>(left), line[k].width);
                waste += (y - line[k].y) * used;
                left -= static_cast<size_t>(used);
            }
            if (bestY < 0 || y < bestY || (y == bestY && waste < bestWaste)) {
                bestY = y;
                bestWaste = waste;
                bestAt = i;
            }
        }
        // Giving up here leaves ok false with `places` only partly filled, so callers must test ok
        // first.
        if (bestY < 0 || bestY + h > maxHeight) return r;
        r.places[idx] = {line[bestAt].x, bestY};
        place(line, bestAt, w, bestY + h);
        r.height = std::max(r.height, bestY + h);
    }
    r.ok = true;
    return r;
}

RectPacker::Result RectPacker::pack(const std::vector<std::pair<int, int>>& sizes, int maxSide) {
    Result best;
    int widest = 1;
    for (const auto& s : sizes) widest = std::max(widest, s.first);
    // Widths below 64 are not tried, so a smaller maxSide gives a result that is not ok. An empty
    // input succeeds at 64 with height 0.
    for (int w = 64; w <= maxSide; w *= 2) {
        if (w < widest) continue;
        Result r = packInto(sizes, w, maxSide);
        if (!r.ok) continue;
        long area = static_cast<long>(r.width) * r.height;
        long bestArea = static_cast<long>(best.width) * best.height;
        // A squarer atlas wins a tie: textures that are very tall or wide fit fewer devices.
        if (!best.ok || area < bestArea ||
            (area == bestArea && std::abs(r.width - r.height) < std::abs(best.width - best.height)))
            best = r;
    }
    return best;
}

}  // namespace assetgen
