#pragma once
// Placing an end of the wall face along a picture line to a fraction of a pixel: where the grey
// crosses halfway between the face's grey and the grey beyond the end, which blur up to a pixel
// leaves in place. Templates over the line (`at` gives the window position at a distance along
// it), so that the edge's own line, the lines beside it and the lines across an end are all read
// alike. Besides the place, what lies beyond the end: it tells a foot on the ground from one
// hidden behind something nearer.

#include "roofdetect/WallEdge.h"
#include "roofdetect/WallEdgeBorder.h"
#include "roofdetect/WallEdgeConstants.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace roofdetect::wall_edge_detail {

// The grain beyond an end is read over the pixels up to this far (pixels) about a point.
inline constexpr int kGrainReach = 2;

struct PlacedEnd {
    double along = 0.0;  // where the grey crosses halfway
    int beyondGrey = 0;  // the grey beyond the end
    int fartherGrey = 0; // the grey as far again beyond; kUnseenGrey past the picture's border
    double ridge = 0.0;  // how far the grey between the face and the grey beyond rises above both
    int fartherSpread = 0;  // the grain as far again beyond: the greys' range about that point
};

// Where the grey along a picture line crosses halfway between the face's grey `reach` inside
// `guess` and the grey as far beyond it, and the face's grey read there.
struct HalfGreyCrossing {
    double along = 0.0;
    double inside = 0.0;
};

// True when the picture shows all of the stretch read about `along`, `reach` each side of it.
// The picture is a rectangle: it shows all of a line's stretch when it shows both its ends.
template <typename At>
bool SeenAbout(const AnalysisWindow& window, At at, double along, int dir, double reach)
{
    return Seen(window, at(along - dir * reach)) && Seen(window, at(along + dir * reach));
}

// The crossing read about `guess` (see EndByHalfGrey); none when the two greys differ by less
// than the face's own tolerance (no end to see), the grey never crosses, or the stretch read
// about `guess` or about the crossing reaches past the picture's border (the end may be the
// border's, and what lies beyond it is unknown).
template <typename At>
std::optional<HalfGreyCrossing> CrossHalfway(const AnalysisWindow& window, At at, double guess, int dir, double reach)
{
    if (!SeenAbout(window, at, guess, dir, reach)) {
        return std::nullopt;
    }
    auto grey = [&](double along) {
        const WindowPoint p = at(along);
        return window.GetSmoothGrayLevel(p.u, p.v);
    };
    const double inside = grey(guess - dir * reach);
    const double outside = grey(guess + dir * reach);
    if (std::abs(inside - outside) <= kWallFaceTolerance) {
        return std::nullopt;
    }
    const double half = (inside + outside) / 2;
    constexpr double kStep = 0.25;
    double previous = guess - dir * reach;
    double previousGrey = inside;
    for (double t = previous + dir * kStep; dir * (t - guess) <= reach + 1e-9; t += dir * kStep) {
        const double g = grey(t);
        if ((g - half) * (inside - half) <= 0.0) {
            const double along = previous + (t - previous) * (previousGrey - half) / (previousGrey - g);
            if (!SeenAbout(window, at, along, dir, reach)) {
                return std::nullopt;
            }
            return HalfGreyCrossing{along, inside};
        }
        previous = t;
        previousGrey = g;
    }
    return std::nullopt;
}

// An end of the face along a picture line placed to a fraction of a pixel (see EndByHalfGrey),
// with the face's grey read for the last crossing.
template <typename At>
std::optional<HalfGreyCrossing> PlaceEndCrossing(const AnalysisWindow& window, At at, double guess, int dir, double reach)
{
    std::optional<HalfGreyCrossing> crossing = HalfGreyCrossing{guess, 0.0};
    for (int round = 0; round < 2 && crossing; ++round) {
        crossing = CrossHalfway(window, at, crossing->along, dir, reach);
    }
    return crossing;
}

// Where an end of the face lies along a picture line (see EndByHalfGrey), for those that want
// only its place.
template <typename At>
std::optional<double> PlaceByHalfGrey(const AnalysisWindow& window, At at, double guess, int dir, double reach = kEndGreyReach)
{
    const auto crossing = PlaceEndCrossing(window, at, guess, dir, reach);
    return crossing ? std::optional<double>(crossing->along) : std::nullopt;
}

// An end of the face along a picture line (`at` gives the window position `along` it), placed
// to a fraction of a pixel: where the grey, read between pixel centres, crosses halfway between
// the face's grey `reach` inside the end and the grey as far beyond it. `guess` is where the
// face's pixels end; `dir` points out of the face (-1 up past the top, +1 down past the foot).
// Read again about the crossing found, so that a guess a pixel or so off does not bias the two
// greys. None when the two greys differ by less than the face's own tolerance (no end to see),
// the grey never crosses, or the two greys lie past the picture's border (the end may be the
// border's, and what lies beyond it unknown; the grey as far again beyond is then kUnseenGrey).
// A line that crosses the end at a slant is read as far along it as takes it kEndGreyReach across
// the end. Besides the place, what lies beyond: its grey there and as far again, its grain as far
// again, and any line between the face and it brighter than both.
template <typename At>
std::optional<PlacedEnd> EndByHalfGrey(const AnalysisWindow& window, At at, double guess, int dir, double reach = kEndGreyReach)
{
    const auto crossing = PlaceEndCrossing(window, at, guess, dir, reach);
    if (!crossing) {
        return std::nullopt;
    }
    auto grey = [&](double along) {
        const WindowPoint p = at(along);
        return window.GetSmoothGrayLevel(p.u, p.v);
    };
    PlacedEnd placed{crossing->along};
    placed.beyondGrey = static_cast<int>(std::lround(grey(placed.along + dir * reach)));
    const WindowPoint farther = at(placed.along + dir * 2 * reach);
    placed.fartherGrey = Seen(window, farther) ? static_cast<int>(std::lround(grey(placed.along + dir * 2 * reach))) : kUnseenGrey;
    // A line between the face and the grey beyond that is brighter than both.
    const double upper = std::max(crossing->inside, double(placed.beyondGrey));
    for (double t = placed.along - dir * reach; dir * (t - placed.along) <= reach + 1e-9; t += dir * 0.25) {
        placed.ridge = std::max(placed.ridge, grey(t) - upper);
    }
    const int fu = static_cast<int>(std::lround(farther.u)), fv = static_cast<int>(std::lround(farther.v));
    int lowest = 255, brightest = 0;
    for (int dv = -kGrainReach; dv <= kGrainReach; ++dv) {
        for (int du = -kGrainReach; du <= kGrainReach; ++du) {
            if (!window.InPicture(fu + du, fv + dv)) {
                continue;  // no grain to see there
            }
            const int g = window.GetGrayLevel(fu + du, fv + dv);
            lowest = std::min(lowest, g);
            brightest = std::max(brightest, g);
        }
    }
    placed.fartherSpread = std::max(0, brightest - lowest);
    return placed;
}

}  // namespace roofdetect::wall_edge_detail
