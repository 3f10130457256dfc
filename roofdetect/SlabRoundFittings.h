#pragma once
// A flat roof's slab is one surface of one grey from parapet to parapet. The fittings standing on
// it (boxes, tanks) and the shadows they cast are other greys, and under a low sun a tank's shadow
// may run several metres across the slab, across a whole wing of an L. The region grown from the
// click (EdgeMask.h) walks along rows and columns that it re-centres on the runs it crosses, and
// stops where its walk meets such a fitting: the slab beyond, round the fitting's far side, is
// left out, and the outline cuts the wing off there. The slab still goes round the fitting and its
// shadow (they stand on it, and the light that the fitting stops falls beside it), so the slab's
// grey joins the two parts round them. This step joins them. Window positions as in GreyLevels.h.

#include "roofdetect/EdgeMask.h"
#include "roofdetect/GreyLevels.h"

namespace roofdetect {

// Widens the roof region (kMaskRegion in `edge`, within `box`) over every pixel of the roof's band
// (InRoofBand of `roofGray`) that joins it side by side: the slab round its fittings and their
// shadows. A line of the roof's grey no wider than a coping and its blur (two pixels at
// kSizesSetAtMetresPerUnit, as many more on a finer picture; a coping, a light rim, a lit edge of a
// wall) is no slab: only what holds a square wider than that, beside the region or beside more of
// it, joins, so the region does not run along a coping round a parapet's shadow, nor out along a
// light line to the ground. A patch darker than the roof's band that the slab and what is lighter
// close in on every side, at least as wide and as high as that square and no larger than a fitting
// and its shadow show (`fitting` pixels either way: ParapetShadow's), is a fitting or its shadow on
// the slab: it counts as slab for that square, so that the strips of slab beside it, however
// narrow, join what lies beyond it. The patch itself stays out of the region. Within the region's
// limits (MarkRoofEdge's clamp). The region box and `band` (the region widened as MarkRoofEdge
// widens it) are rebuilt for the wider region.
void JoinTheSlabRoundItsFittings(const AnalysisWindow& window, int roofGray, int fitting, ByteMask& edge, ByteMask& band, RegionBox& box);

}  // namespace roofdetect
