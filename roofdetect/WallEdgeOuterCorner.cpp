#include "roofdetect/WallEdgeOuterCorner.h"

#include "photoinput/OutlineHitTest.h"
#include "roofdetect/WallEdgeConstants.h"

#include <cmath>

namespace roofdetect::wall_edge_detail {

namespace {

// The reads along the bisector: this many, half a pixel apart, from EndGreyReach on.
constexpr int kInsideReads = 4;

}  // namespace

bool FaceGoesOnInsideTheCorner(const WallFace& face, const WallCandidate& edge, const std::vector<MaskPixel>& outline, std::size_t index,
                               MaskPixel previous, MaskPixel next)
{
    const MaskPixel o = outline[index];
    auto unit = [&](MaskPixel to) {
        const double du = to.x - o.x, dv = to.y - o.y, d = std::hypot(du, dv);
        return d > 0.0 ? std::pair{du / d, dv / d} : std::pair{0.0, 0.0};
    };
    const auto [pu, pv] = unit(previous);
    const auto [nu, nv] = unit(next);
    double bu = pu + nu, bv = pv + nv;
    const double b = std::hypot(bu, bv);
    if (b < 1e-6) return false;  // no corner: no bisector
    bu /= b;
    bv /= b;
    // The bisector of a corner turning the other way points out of the outline.
    std::vector<PhotoPoint> closed;
    for (const MaskPixel& p : outline) closed.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    closed.push_back(closed.front());
    const double first = EndGreyReach(face);
    if (!IsInOutline(closed, o.x + first * bu, o.y + first * bv)) {
        bu = -bu;
        bv = -bv;
    }
    // A parapet's coping runs round the roof's corner, its top lit and roof grey or lighter, and
    // under a low sun the parapet's inner face and its shadow on the slab lie just inside it, as near
    // the face's grey as the roof's. A wall's face going on past the corner runs inwards from the
    // corner unbroken; a read nearer the roof's grey between the corner and the first read is the
    // coping's light line, and the dark beyond it the parapet's.
    for (double r = 0.5; r < first; r += 0.5) {
        const double g = face.window->GetSmoothGrayLevel(edge.corner.u + r * bu, edge.corner.v + r * bv);
        if (std::abs(g - face.wallGray) >= std::abs(g - face.roofGray)) return false;
    }
    for (int k = 0; k < kInsideReads; ++k) {
        const double r = first + 0.5 * k;
        const double g = face.window->GetSmoothGrayLevel(edge.corner.u + r * bu, edge.corner.v + r * bv);
        if (std::abs(g - face.wallGray) >= std::abs(g - face.roofGray)) return false;
    }
    return true;
}

}  // namespace roofdetect::wall_edge_detail
