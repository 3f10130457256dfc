#pragma once
// The roof's outer edge beyond the far parapet's band, read across one side of the roof.
//
// Where a side faces away from the nadir, the far parapet shows between the slab and the roof's
// outer edge: its inner face, upright and darker than the roof, and its coping, a light line 0.2 to
// 0.3 m wide (Parapet.h). Across the side the grey falls from the roof's to the outside's in two
// steps: from the slab to the band, and from the band's outer side (the coping's) to the ground
// beyond. Sharp, the coping shows as a light line; blurred by a pixel or more, the coping, well
// under a pixel wide at these ranges, mixes with the inner face into one band of a grey between
// the roof's and the outside's. Where the band is darker than half way between the roof and the
// outside, the half grey of the whole step lies at the slab's edge, inside the roof by the band.
// The roof's outer edge is the band's outer step: half way between the band's grey and the
// outside's.

#include <functional>
#include <optional>

namespace roofdetect {

// The grey across a side, `grey`(t) at t pixels outwards of where the side was read, read from
// the picture between pixel centres.
using GreyAcross = std::function<double(double)>;

// Whether a picture whose roof outline's step reads `ramp` pixels wide (WallEdgeBlur.h) still
// shows the coping as a light line: blurred by less than a pixel (a ramp of 1.35 px, a sigma of
// one), the dip of the inner face between the slab and the coping, a few pixels wide, stays.
bool CopingShowsAsALine(double ramp);

// Where the roof's outer edge lies across the side (pixels outwards), when the fall from the roof
// pauses outwards of its half grey (at `half`, the roof's step to the grey `outside` read from
// `outsideFrom` outwards) on a band that then steps down to the outside: the band's outer step,
// half way between the band's grey at the pause and the outside's. The band's outer side must lie
// within `widest` pixels of the half grey (the parapet's band across the side as the camera gives
// it, with the blur), beyond which the grey keeps to the outside's. None where no such band shows
// (one step, blurred or sharp; a thing beyond the band's reach): the half grey is the edge. Where
// `copingShows`, the band must end in the coping's light line: the grey turns there (a strip of
// lit ground beyond the roof, then a shadow, pauses as a blurred band does but shows no such line).
// Blurred by more than that, where the fall shows no pause, the band is read from its shape: two
// steps blurred as the roof's outline is (its steps' `ramp`, WallEdgeBlur.h) fit the grey far
// better than one does. Where the band pauses but its coping shows as no line of its own, the
// band's outer `coping` pixels (the coping's width through the camera, 0: not known) are read as
// the coping's lit top, lighter than the upright inner face inwards of it.
std::optional<double> OuterStepOfTheBand(const GreyAcross& grey, double half, double outside, double widest, double outsideFrom,
                                         bool copingShows, double ramp, double coping = 0.0);

}  // namespace roofdetect
