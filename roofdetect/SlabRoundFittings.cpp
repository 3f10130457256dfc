#include "roofdetect/SlabRoundFittings.h"

#include <algorithm>
#include <vector>

namespace roofdetect {

namespace {

constexpr MaskPixel kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Codes of the work mask.
enum : std::uint8_t { kOutside = 0, kJoined = 1, kSlab = 2, kPatch = 3, kFitting = 4, kOutsidePatch = 5 };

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

// Spreads from the pixels on `stack` to every pixel 4-connected to them through pixels of `mask`
// coded `from`, coding those `to`; leaves `stack` empty.
void Spread(ByteMask& mask, std::vector<MaskPixel>& stack, std::uint8_t from, std::uint8_t to)
{
    while (!stack.empty()) {
        const MaskPixel p = stack.back();
        stack.pop_back();
        for (const MaskPixel s : kSides) {
            if (mask.at(p.x + s.x, p.y + s.y) == from) {
                mask.set(p.x + s.x, p.y + s.y, to);
                stack.push_back({p.x + s.x, p.y + s.y});
            }
        }
    }
}

}  // namespace

void JoinTheSlabRoundItsFittings(const AnalysisWindow& window, int roofGray, int fitting, ByteMask& edge, ByteMask& band, RegionBox& box)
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

    // A fitting and its shadow stand on the slab, inside the parapet's coping, a ring of roof grey
    // or lighter all round: what is darker than the slab there is a patch that the slab and the
    // coping (or the fitting's lit top) close in on every side and that is no larger than a fitting
    // and its shadow beside it show (`fitting` pixels either way). What reaches farther, or meets
    // the region's limits, or lies beside roof grey the region does not reach (another roof, a
    // ground of roof grey), is the outside: the ground, a wall, a niche. The slab goes on under a fitting, so a passage beside
    // one is as wide as the slab there with the fitting taken in. A patch narrower or lower than
    // the passage's square is no fitting (a box or a tank is a metre across or more) but a speck
    // of grain, a stain, or the coping's inner edge mixed with the parapet's shade: the strips
    // beside it stay as narrow as they are.
    const int half = window.SizeOnBuilding(kPassage) / 2, side = 2 * half + 1;
    RegionBox both{std::min(box.minX, joined.minX), std::max(box.maxX, joined.maxX), std::min(box.minY, joined.minY), std::max(box.maxY, joined.maxY)};
    {
        std::vector<MaskPixel> patch;
        const auto darker = [&](int x, int y) { return window.GetGrayLevel(x, y) < roofGray - kRoofBand; };
        const auto slab = [&](int x, int y) { return region(x, y) || work.at(x, y) == kJoined; };
        const RegionBox around = both;
        for (int y = around.minY - 1; y <= around.maxY + 1; ++y) {
            for (int x = around.minX - 1; x <= around.maxX + 1; ++x) {
                if (!inLimits(x, y) || work.at(x, y) != kOutside || region(x, y) || !darker(x, y)) continue;
                if (std::none_of(std::begin(kSides), std::end(kSides), [&](MaskPixel s) { return slab(x + s.x, y + s.y); })) continue;
                // One 4-connected patch of what is darker than the slab, read until it shows itself
                // the outside (then it and all it reached stay outside: no later read starts there,
                // and a patch that meets it is the outside too).
                patch.clear();
                work.set(x, y, kPatch);
                stack.push_back({x, y});
                RegionBox extent{x, x, y, y};
                bool enclosed = true;
                while (!stack.empty() && enclosed) {
                    const MaskPixel p = stack.back();
                    stack.pop_back();
                    patch.push_back(p);
                    extent = {std::min(extent.minX, p.x), std::max(extent.maxX, p.x), std::min(extent.minY, p.y), std::max(extent.maxY, p.y)};
                    enclosed = extent.maxX - extent.minX < fitting && extent.maxY - extent.minY < fitting;
                    for (const MaskPixel s : kSides) {
                        const int nx = p.x + s.x, ny = p.y + s.y;
                        if (!inLimits(nx, ny) || work.at(nx, ny) == kOutsidePatch) {
                            enclosed = false;
                        } else if (darker(nx, ny)) {
                            if (work.at(nx, ny) == kOutside && !region(nx, ny)) {
                                work.set(nx, ny, kPatch);
                                stack.push_back({nx, ny});
                            }
                        } else if (!slab(nx, ny) && InRoofBand(window.GetGrayLevel(nx, ny), roofGray)) {
                            enclosed = false;
                        }
                    }
                }
                if (!enclosed) {
                    for (const MaskPixel& p : patch) work.set(p.x, p.y, kOutsidePatch);
                    for (const MaskPixel& p : stack) work.set(p.x, p.y, kOutsidePatch);
                    stack.clear();
                    continue;
                }
                const int wide = extent.maxX - extent.minX + 1, high = extent.maxY - extent.minY + 1;
                if (wide >= side && high >= side) {
                    for (const MaskPixel& p : patch) work.set(p.x, p.y, kFitting);
                    both = {std::min(both.minX, extent.minX), std::max(both.maxX, extent.maxX), std::min(both.minY, extent.minY),
                            std::max(both.maxY, extent.maxY)};
                }
            }
        }
    }

    // The slab is a surface: what a square about a metre wide (kPassage) covers, moved about over
    // the region and the joined pixels from the region on, with the joined pixels that hang on
    // that (its edge along a fitting, a shadow or the parapet). A passage narrower than the square
    // between two parts of the slab's grey (a coping, a strip of slab between a shadow's end and
    // the near coping, a light rim along an edge) joins nothing beyond it: the outline traced
    // round two parts joined so thinly may run round either.
    const auto roofGrey = [&](int x, int y) { return region(x, y) || work.at(x, y) == kJoined || work.at(x, y) == kFitting; };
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
    Spread(centres, stack, 1, 2);
    const PixelCounts reached(both, half, [&](int x, int y) { return centres.at(x, y) == 2; });
    for (int y = joined.minY; y <= joined.maxY; ++y) {
        for (int x = joined.minX; x <= joined.maxX; ++x) {
            if (work.at(x, y) != kJoined || reached.Around(x, y, half) == 0) continue;
            work.set(x, y, kSlab);
            stack.push_back({x, y});
        }
    }
    Spread(work, stack, kJoined, kSlab);
    for (int y = both.minY; y <= both.maxY; ++y) {
        for (int x = both.minX; x <= both.maxX; ++x) {
            if (work.at(x, y) != kSlab) continue;
            edge.set(x, y, kMaskRegion);
            box = {std::min(box.minX, x), std::max(box.maxX, x), std::min(box.minY, y), std::max(box.maxY, y)};
        }
    }
    WidenIntoBand(box, edge, band);
}

}  // namespace roofdetect
