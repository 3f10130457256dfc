#pragma once
// How soft the picture is. The reaches the wall edge reads greys at (WallEdgeConstants.h) hold for
// a picture blurred by up to a pixel; aerial pictures resampled for the screen are often softer.
// The roof's own outline shows how soft: across it the grey steps from the roof to what lies
// beside it, and the blur spreads that step over a ramp whose width grows with the blur.

#include "roofdetect/WallEdge.h"

#include <vector>

namespace roofdetect::wall_edge_detail {

// How wide the step across the roof's outline reads (pixels across the outline, from a quarter of
// the way to three quarters, read between pixel centres): the median over the outline's sides
// between `vertices` (the roof's corners, in order), each read square across at a few places
// clear of its corners, where roof grey (within kRoofBand of `roofGray`) on the inside steps
// to a flat grey at least kWallFaceTolerance away on the outside. 0 where no side reads so.
// With `oneStepOnly`, a read that spreads much wider than its steepest slope gives a single
// blurred step is left out: there several sharp steps lie side by side (a parapet's inner face and
// its coping between the roof and the wall or ground beyond), and their spread is no blur.
double RoofOutlineRamp(const AnalysisWindow& window, int roofGray, const std::vector<MaskPixel>& vertices, bool oneStepOnly = false);

// A sharp picture's steps (anti-aliased, not blurred) read at most this wide (pixels, as
// RoofOutlineRamp reads them with `oneStepOnly`): 0.6 to 0.8 on the rendered streets, 1.1 to 1.25
// blurred by 0.7 px.
inline constexpr double kRampOfASharpPicture = 1.0;

// How many times wider than a pixel's blur the picture's steps read: 1 up to kRampTheReachesHold,
// in proportion above it. The reaches of the wall edge widen by as much.
double ReachScaleForRamp(double ramp);

// The sigma (pixels) of the blur that spreads a step over a ramp `ramp` wide (as RoofOutlineRamp
// reads it): the ramp's sigmas (kRampSigmas), less the half pixel that reading between pixel
// centres adds as more blur would; 0 for a sharp step.
double BlurSigmaForRamp(double ramp);

}  // namespace roofdetect::wall_edge_detail
