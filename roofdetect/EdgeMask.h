#pragma once
// The roof region and its outline in the analysis window (see GreyLevels.h).
//
// Two byte masks over window positions x 0..500 (the window's u) and y 0..400 (its v; rows
// 391..400 lie beyond the window; a larger window's masks are as much larger): the class mask, whose codes the later steps rewrite, and the
// band mask, the roof region widened by one pixel.
//
// MarkRoofEdge grows the region from the click through the pixels within 25 grey levels of the
// roof grey; ListRoofOutline marks the outline of the widened region and lists it.

#include "roofdetect/GreyLevels.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <iterator>
#include <vector>

namespace roofdetect {

// A grey within this of the roof grey is roof: the band the roof region grows through, and what
// the wall search takes for roof.
inline constexpr int kRoofBand = 25;

// True when `grey` is roof grey: within kRoofBand of the roof grey `roofGray`. The one definition
// the roof region, the wall search and the wall edge share.
inline bool InRoofBand(int grey, int roofGray) { return std::abs(grey - roofGray) <= kRoofBand; }

// The masks of the Parts' 500 x 390 window: x 0..500, y 0..400. A larger window (a larger
// picture, GreyLevels.h) has masks of its own size, ten rows more than the window as here.
inline constexpr int kMaskLastX = kWindowLastU;
inline constexpr int kMaskLastY = kWindowLastV + 10;

// Codes of the class mask.
enum MaskCode : std::uint8_t {
    kMaskNothing = 0,
    kMaskRegion = 1,        // pixel of the roof region
    kMaskSpur = 2,          // outline pixel of a spur that a tracing pass stepped back out of
    kMaskOutline = 3,       // outline pixel, not yet traced
    kMaskTraced = 4,        // traced by the forward pass; also a wall boundary pixel
    kMaskTracedBack = 5,    // traced by the reverse pass; also a pixel taken into a wall edge
};

// A byte per position over an analysis window of columns 0..windowLastU and rows 0..windowLastV,
// with ten rows more above it (x 0..500, y 0..400 for the Parts' window). Reads outside give 0;
// writes outside are ignored.
class ByteMask {
public:
    ByteMask() : ByteMask(kWindowLastU, kWindowLastV) {}
    ByteMask(int windowLastU, int windowLastV) { reset(windowLastU, windowLastV); }
    // A mask over `window`, all 0.
    explicit ByteMask(const AnalysisWindow& window) : ByteMask(window.lastU, window.lastV) {}

    std::uint8_t at(int x, int y) const { return inside(x, y) ? cells_[index(x, y)] : 0; }
    void set(int x, int y, std::uint8_t code)
    {
        if (inside(x, y)) {
            cells_[index(x, y)] = code;
        }
    }
    void clear() { std::fill(cells_.begin(), cells_.end(), std::uint8_t{0}); }
    // Sized afresh over a window of columns 0..windowLastU and rows 0..windowLastV, all 0.
    void reset(int windowLastU, int windowLastV)
    {
        windowLastU_ = windowLastU;
        windowLastV_ = windowLastV;
        lastY_ = windowLastV + 10;
        width_ = static_cast<std::size_t>(windowLastU) + 1;
        cells_.assign(width_ * static_cast<std::size_t>(lastY_ + 1), 0);
    }
    void reset(const AnalysisWindow& window) { reset(window.lastU, window.lastV); }

    int lastX() const { return windowLastU_; }
    int lastY() const { return lastY_; }
    int windowLastU() const { return windowLastU_; }
    int windowLastV() const { return windowLastV_; }
    bool inside(int x, int y) const
    {
        return static_cast<unsigned>(x) <= static_cast<unsigned>(windowLastU_) && static_cast<unsigned>(y) <= static_cast<unsigned>(lastY_);
    }
    // The smallest box holding every position that is not 0, as a RegionBox; the box's start
    // values (maxX -1) when every position is 0.
    struct Extent {
        int minX = 0, minY = 0, maxX = -1, maxY = -1;
    };
    Extent NonZeroExtent() const
    {
        Extent e{lastX() + 1, lastY() + 1, -1, -1};
        const std::uint8_t* row = cells_.data();
        for (int y = 0; y <= lastY_; ++y, row += width_) {
            const std::uint8_t* end = row + width_;
            const std::uint8_t* first = std::find_if(row, end, [](std::uint8_t c) { return c != 0; });
            if (first == end) continue;
            const std::uint8_t* last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                                                    [](std::uint8_t c) { return c != 0; }).base() - 1;
            e.minX = std::min(e.minX, int(first - row)), e.maxX = std::max(e.maxX, int(last - row));
            e.minY = std::min(e.minY, y), e.maxY = y;
        }
        return e;
    }
    // The bytes of row y (0..lastY()), columns 0..lastX(): for scans that keep inside the mask.
    const std::uint8_t* row(int y) const { return cells_.data() + index(0, y); }
    std::uint8_t* row(int y) { return cells_.data() + index(0, y); }
    // True inside the window itself (the rows above it left out).
    bool inWindow(int x, int y) const
    {
        return static_cast<unsigned>(x) <= static_cast<unsigned>(windowLastU_) && static_cast<unsigned>(y) <= static_cast<unsigned>(windowLastV_);
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x); }
    int windowLastU_ = kWindowLastU;
    int windowLastV_ = kWindowLastV;
    int lastY_ = kWindowLastV + 10;
    std::size_t width_ = kWindowLastU + 1;
    std::vector<std::uint8_t> cells_;
};

// A whole-number position of the masks (window x = u, y = v).
struct MaskPixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const MaskPixel&, const MaskPixel&) = default;
};

// The region box: the smallest and largest column of region pixels marked by the leftward and
// rightward row scans, the smallest and largest row of those marked by the downward and upward
// column scans, then widened to every region pixel. The start values (1000 and -1) stay where no
// such scan marked anything: a region one pixel high or wide has no box.
struct RegionBox {
    int minX = 1000;
    int maxX = -1;
    int minY = 1000;
    int maxY = -1;
};

// MarkRoofEdge: clears both masks and marks the region around the photo point (x0, y0) with
// kMaskRegion in `edge` and its widening in `band` (1 within the 3 x 3 neighbourhood of every
// region pixel inside the box). Four phases walk from the click right, left, up and down along a
// tracked row (or column) that re-centres on the middle of each crossed run; every pixel in level
// on the way is marked. Positions are rounded halves to even and clamped to columns 2..495 and
// rows 2..385 (five short of a larger window's last column and row), so a roof reaching past the
// window is cut there. Both masks are sized afresh to the window.
RegionBox MarkRoofEdge(const AnalysisWindow& window, int roofGray, double x0, double y0, ByteMask& edge, ByteMask& band);

// Marks in `band` the 3 x 3 neighbourhood of every region pixel of `edge` inside `box`: the
// region widened by one pixel.
void WidenIntoBand(const RegionBox& box, const ByteMask& edge, ByteMask& band);

// ListRoofOutline: marks kMaskOutline in `edge` where the band's runs begin, seen from all four
// sides inside the scan box (the region box widened by 2 to the right and upwards, limited to the
// window), and lists the marked pixels of the scan box in ascending x, ascending y within one x.
// Marks that fall just outside the scan box stay in the mask but are not listed. Empty when the
// box has no extent (a region one pixel high or wide).
std::vector<MaskPixel> ListRoofOutline(const RegionBox& box, const ByteMask& band, ByteMask& edge);

}  // namespace roofdetect
