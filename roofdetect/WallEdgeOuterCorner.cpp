#include "roofdetect/WallEdgeOuterCorner.h"

#include "photoinput/OutlineHitTest.h"
#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallSearch.h"

#include <algorithm>
#include <cmath>

namespace roofdetect::wall_edge_detail {

namespace {

// The reads along the bisector: this many, half a pixel apart, from EndGreyReach on.
constexpr int kInsideReads = 4;

// Under a low sun the parapet along a side the sun faces casts its shadow on the slab, inside the
// roof's outline: a dark band along that side no wider than the parapet's height times the sun's
// shadow length (WallFace::pastTheParapet, as the camera gives it at the roof), the slab's grey on
// its far side. Between it and whatever lies outside the corner (the ground, the face hanging
// below) runs the coping, lit as the slab is: where blur mixes it with the dark on both sides it may
// read nearer the face's grey than the roof's, yet it stays lighter than both sides by more than
// anything off the face differs from it (kWallFaceTolerance). A wall's face going on past the
// corner shows no such line: from the corner inwards the outside's grey mixes into the face's, never
// lighter than both, and the face runs on up to its own top. True when, along the bisector
// (unit bu, bv; a point r along it lies r * `across` from either side), the reads up to the step's
// blur (EndGreyReach) hold such a light line, the reads beyond it come back to the slab's grey
// (nearer the roof's than the face's) within the shadow's reach across the sides, and the slab's
// grey holds from there over the step's blur.
bool IsTheParapetsShadow(const WallFace& face, const WallCandidate& edge, double bu, double bv, double across)
{
    if (face.pastTheParapet <= 0.0 || across <= 0.0) return false;
    const auto grey = [&](double r) { return face.window->GetSmoothGrayLevel(edge.corner.u + r * bu, edge.corner.v + r * bv); };
    const auto slab = [&](double g) { return std::abs(g - face.roofGray) < std::abs(g - face.wallGray); };
    const double first = EndGreyReach(face), last = face.pastTheParapet / across;
    double coping = 0.0;
    for (double r = 0.5; r < first; r += 0.5) coping = std::max(coping, grey(r));
    double darkest = 255.0, r = first;
    for (; r <= last && !slab(grey(r)); r += 0.5) darkest = std::min(darkest, grey(r));
    if (r > last || coping - kWallFaceTolerance <= std::max({darkest, double(face.wallGray), grey(-first)})) return false;
    for (double past = 0.5; past <= first; past += 0.5) {
        if (!slab(grey(r + past))) return false;
    }
    return true;
}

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
    // The corner's half angle: a point r along the bisector lies r sin(half) from either side.
    const double across = std::sqrt(std::max(0.0, 1.0 - b * b / 4.0));
    if (IsTheParapetsShadow(face, edge, bu, bv, across)) return false;
    return true;
}

}  // namespace roofdetect::wall_edge_detail
