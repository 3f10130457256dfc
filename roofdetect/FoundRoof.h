#pragma once
// The found roof as a polygon in photo coordinates, ready to be stored as a new closed roof.

#include "photoinput/PhotoModel.h"
#include "roofdetect/GreyLevels.h"
#include "roofdetect/Parapet.h"
#include "roofdetect/PolygonFit.h"

#include <vector>

namespace roofdetect {

// The last vertex is replaced by the first when strictly closer than this (photo units).
inline constexpr double kClosingDistance = 6.0;

// A side's step is read where the roof's grey and what lies beside it differ by at least this
// much: the least a wall's face differs from the roof for the wall search to take it.
inline constexpr double kLeastStep = 20.0;
// The grey across a side is read every this many pixels.
inline constexpr double kAcrossStep = 0.25;

// A fitting on a roof (a box, a tank: a metre to about 3 m across and up to 2.5 m high) with its
// shadow under a sun 30 degrees high reaches at most this far (metres) in from the roof's edge.
inline constexpr double kFittingReachMetres = 8.0;

// The roof of a corner table: every corner not merged, in order, converted to photo coordinates
// (u - offsetX, v - offsetY), then closed on the first corner F: a last vertex strictly closer
// than 6 to F is overwritten with F, otherwise F is appended. Empty when the roof would have fewer
// than three distinct vertices: such a roof has no area and is not stored.
std::vector<PhotoPoint> FoundRoofPolygon(const std::vector<RoofCorner>& corners, const AnalysisWindow& window);

}  // namespace roofdetect

namespace roofdetect {

// The found roof with its sides laid on the step in the picture, and where each vertex went.
struct RoofAtTheStep {
    std::vector<PhotoPoint> polygon;    // closed, as FoundRoofPolygon gives it
    std::vector<std::size_t> vertexOf;  // for each vertex of the polygon given, its vertex here
};

// The roof's outline runs where the region grown from the click ends: where the grey leaves the
// roof's band. Blur spreads the step from the roof to what lies beside it over a ramp, and the band
// ends inside that ramp where the step is large, outside it where it is small; a corner blurs
// round, and the fitted polygon cuts it off with a short side. A roof's edge is where the grey
// stands half way between the roof's and what lies beside it. Each side whose profile square
// across it reads a clean step there, at enough places clear of its corners, is moved onto the
// line through those half greys; each corner goes where its two sides' lines meet, so a short side
// that cut a corner off between two such sides goes, its two ends becoming the one corner. Sides
// without a clean step stay where they are. `ramp` is the width the outline's step reads across
// (WallEdgeBlur.h; 0 unknown): the reads reach as far as the blur spreads a step. A fitting on the
// roof (a box, a tank) or its shadow at the roof's edge cuts into the outline, as a niche of the
// building does; where the step of the sides on either side runs on across the cut (of one of
// them, where the cut takes a corner off), the cut is the fitting's and goes, up to `fittingReach`
// pixels deep (0: no cut goes). The reads across each side reach at least across the parapet's
// band as it lies across that side (Parapet.h) and its blur, which the region may stop inside;
// where the far parapet's inner face shows across a side, the roof's edge is the band's outer side
// (ParapetBandEdge.h). `oneStepRamp` is the outline's ramp read one step at a time (WallEdgeBlur.h;
// 0 unknown): where it reads the picture blurred, the coping beyond a parapet's shadow on the slab
// may be read as a ridge. A side whose wall shows below it, laid on a parapet's shadow on the slab
// short of the coping, or left where the region ended with its reads scattered over that band,
// goes out parallel to where the wall's vertical end edge against the ground meets the side beside
// it (the parapet's `shadow` given); where no wall's end shows, in a picture that shows the coping
// as a line of its own, out to the coping's lit top beyond the shadow, where it runs at one depth
// along the side and the roof's edge runs on out to it along the sides beside it whose walls do not
// show. A parapet's shadow runs at one width along its side: beyond a
// side turned towards the nadir, a band that widens along it is the wall's face, and the side stays
// at the step before it.
RoofAtTheStep SidesAtTheHalfGrey(const GreyPicture& picture, int roofGray, const std::vector<PhotoPoint>& polygon, double ramp,
                                 double fittingReach = 0.0, const ParapetBand& parapet = {}, double oneStepRamp = 0.0);

}  // namespace roofdetect
