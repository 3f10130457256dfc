/*
 * Tests whether a wall edge's picture line, walked from its roof corner towards its foot, passes
 * within reach of a side of the roof's outline that is not the corner's own. NearestOnSegment and
 * Distance serve EdgeMeetsItsOwnRoof, which checks every other side against half-pixel steps along
 * the line.
 */
#include "roofdetect/WallEdgeOwnRoof.h"

#include <algorithm>
#include <cmath>

namespace roofdetect::wall_edge_detail {

namespace {

// The point of the segment a-b nearest to p.
WindowPoint NearestOnSegment(WindowPoint a, WindowPoint b, WindowPoint p)
{
    const double du = b.u - a.u, dv = b.v - a.v, length2 = du * du + dv * dv;
    // The projection is clamped to the segment; a zero-length segment gives `a`. Example: a=(0,0),
    // b=(4,0), p=(6,3) gives t=24/16=1.5, clamped to 1, so (4,0).
    const double t = length2 > 0.0 ? std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / length2, 0.0, 1.0) : 0.0;
    return {a.u + t * du, a.v + t * dv};
}

double Distance(WindowPoint a, WindowPoint b) { return std::hypot(a.u - b.u, a.v - b.v); }

}  // namespace

bool EdgeMeetsItsOwnRoof(const WallCandidate& found, const std::vector<MaskPixel>& of, std::size_t i, double reach)
{
    const std::size_t n = of.size();
    if (n < 3 || i >= n) {
        return false;
    }
    const double length = Distance(found.corner, found.foot);
    if (length <= 0.0) {
        return false;
    }
    const double au = (found.foot.u - found.corner.u) / length, av = (found.foot.v - found.corner.v) / length;
    auto vertex = [&](std::size_t k) { return WindowPoint{double(of[k % n].x), double(of[k % n].y)}; };
    for (std::size_t k = 0; k < n; ++k) {
        // The two sides at the edge's own vertex run from its corner.
        if (k == i || (k + 1) % n == i) {
            continue;
        }
        const WindowPoint a = vertex(k), b = vertex(k + 1);
        // Steps stop a reach short of the foot, leaving a foot near the roof to the foot's rules;
        // with length 10 and reach 2, s runs 0, 0.5, … 8.
        for (double s = 0.0; s <= length - reach + 1e-9; s += 0.5) {
            const WindowPoint p{found.corner.u + s * au, found.corner.v + s * av};
            const WindowPoint q = NearestOnSegment(a, b, p);
            if (Distance(p, q) <= reach && Distance(q, found.corner) > 2.0 * reach) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace roofdetect::wall_edge_detail

