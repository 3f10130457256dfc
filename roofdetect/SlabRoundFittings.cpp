#include "roofdetect/SlabRoundFittings.h"

#include <algorithm>
#include <vector>

namespace roofdetect {

namespace {

constexpr MaskPixel kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Codes of the work mask.
enum : std::uint8_t { kOutside = 0, kJoined = 1, kSlab = 2 };

// The least width (pixels at kSizesSetAtMetresPerUnit, about a metre) of the slab's grey that
// joins two parts of it.
constexpr int kPassage = 5;

// How many pixels of `box`, widened by `margin` all round, hold `is`, counted over any square
// (a table of sums from the box's corner, so that a square's count takes four reads).
class PixelCounts {
public:
    template <typename Is>
    PixelCounts(const RegionBox& box, int margin, Is is)
        : x0_(box.minX - margin), y0_(box.minY - margin), width_(box.maxX - box.minX + 2 * margin + 2),
          height_(box.maxY - box.minY + 2 * margin + 2), sums_(static_cast<std::size_t>(width_) * height_, 0)
    {
        for (int j = 1; j < height_; ++j) {
            for (int i = 1; i < width_; ++i) {
                sums_[index(i, j)] = (is(x0_ + i - 1, y0_ + j - 1) ? 1 : 0) + sums_[index(i - 1, j)] + sums_[index(i, j - 1)] - sums_[index(i - 1, j - 1)];
            }
        }
    }
    // Over the square of (2 half + 1) pixels a side about (x, y), which must lie in the widened box.
    int Around(int x, int y, int half) const
    {
        const int i0 = x - half - x0_, j0 = y - half - y0_, i1 = x + half + 1 - x0_, j1 = y + half + 1 - y0_;
        return sums_[index(i1, j1)] - sums_[index(i0, j1)] - sums_[index(i1, j0)] + sums_[index(i0, j0)];
    }

private:
    std::size_t index(int i, int j) const { return static_cast<std::size_t>(j) * width_ + i; }
    int x0_, y0_, width_, height_;
    std::vector<int> sums_;
};

}  // namespace

void JoinTheSlabRoundItsFittings(const AnalysisWindow& window, int roofGray, ByteMask& edge, ByteMask& band, RegionBox& box)
{
    if (box.maxX < box.minX || box.maxY < box.minY) {
        return;
    }
    const auto region = [&](int x, int y) { return edge.at(x, y) == kMaskRegion; };
    // The region's own limits (MarkRoofEdge's clamp).
    const auto inLimits = [&](int x, int y) { return x >= 2 && y >= 2 && x <= edge.windowLastU() - 5 && y <= edge.windowLastV() - 5; };

    // Every pixel of the roof's band that joins the region side by side.
    ByteMask work(window);
    RegionBox joined;
    std::vector<MaskPixel> stack;
    for (int y = box.minY; y <= box.maxY; ++y) {
        for (int x = box.minX; x <= box.maxX; ++x) {
            if (region(x, y)) stack.push_back({x, y});
        }
    }
    while (!stack.empty()) {
        const MaskPixel p = stack.back();
        stack.pop_back();
        for (const MaskPixel s : kSides) {
            const int x = p.x + s.x, y = p.y + s.y;
            if (!inLimits(x, y) || region(x, y) || work.at(x, y) != kOutside || !InRoofBand(window.GetGrayLevel(x, y), roofGray)) {
                continue;
            }
            work.set(x, y, kJoined);
            joined = {std::min(joined.minX, x), std::max(joined.maxX, x), std::min(joined.minY, y), std::max(joined.maxY, y)};
            stack.push_back({x, y});
        }
    }
    if (joined.maxX < joined.minX) {
        return;
    }

    // The slab is a surface: what a square about a metre wide (kPassage) covers, moved about over
    // the region and the joined pixels from the region on, with the joined pixels that hang on
    // that (its edge along a fitting, a shadow or the parapet). A passage narrower than the square
    // between two parts of the slab's grey (a coping, a strip of slab between a shadow's end and
    // the near coping, a light rim along an edge) joins nothing beyond it: the outline traced
    // round two parts joined so thinly may run round either.
    const int half = window.SizeOnBuilding(kPassage) / 2;
    const RegionBox both{std::min(box.minX, joined.minX), std::max(box.maxX, joined.maxX), std::min(box.minY, joined.minY),
                         std::max(box.maxY, joined.maxY)};
    const auto roofGrey = [&](int x, int y) { return region(x, y) || work.at(x, y) == kJoined; };
    const PixelCounts greys(both, half, roofGrey);
    const int full = (2 * half + 1) * (2 * half + 1);
    ByteMask centres(window);  // 1: a square fits there; 2: and is reached from the region
    for (int y = both.minY; y <= both.maxY; ++y) {
        for (int x = both.minX; x <= both.maxX; ++x) {
            if (!roofGrey(x, y) || greys.Around(x, y, half) < full) continue;
            centres.set(x, y, 1);
            if (region(x, y)) stack.push_back({x, y});
        }
    }
    for (const MaskPixel& p : stack) centres.set(p.x, p.y, 2);
    while (!stack.empty()) {
        const MaskPixel p = stack.back();
        stack.pop_back();
        for (const MaskPixel s : kSides) {
            if (centres.at(p.x + s.x, p.y + s.y) == 1) {
                centres.set(p.x + s.x, p.y + s.y, 2);
                stack.push_back({p.x + s.x, p.y + s.y});
            }
        }
    }
    const PixelCounts reached(both, half, [&](int x, int y) { return centres.at(x, y) == 2; });
    for (int y = joined.minY; y <= joined.maxY; ++y) {
        for (int x = joined.minX; x <= joined.maxX; ++x) {
            if (work.at(x, y) != kJoined || reached.Around(x, y, half) == 0) continue;
            work.set(x, y, kSlab);
            stack.push_back({x, y});
        }
    }
    while (!stack.empty()) {
        const MaskPixel p = stack.back();
        stack.pop_back();
        for (const MaskPixel s : kSides) {
            if (work.at(p.x + s.x, p.y + s.y) == kJoined) {
                work.set(p.x + s.x, p.y + s.y, kSlab);
                stack.push_back({p.x + s.x, p.y + s.y});
            }
        }
    }
    for (int y = joined.minY; y <= joined.maxY; ++y) {
        for (int x = joined.minX; x <= joined.maxX; ++x) {
            if (work.at(x, y) != kSlab) continue;
            edge.set(x, y, kMaskRegion);
            box = {std::min(box.minX, x), std::max(box.maxX, x), std::min(box.minY, y), std::max(box.maxY, y)};
        }
    }
    WidenIntoBand(box, edge, band);
}

}  // namespace roofdetect
