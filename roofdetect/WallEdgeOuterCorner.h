#pragma once
// Whose wall hangs from a corner of the roof's outer outline. A wall hangs below its roof's
// corner, and its face's top is the roof's outer edge there: just inside the roof's corner lies
// the roof (or its coping), not the face. Where two roofs grow into one region, their outline may
// cut across another building's wall between them (a farther, lower building's wall showing
// beside a nearer one's, within the face's tolerance of the face's grey), and a wall edge found
// beside a corner of it is that wall's: its face goes on up past the corner, inside the outline,
// to its own roof.

#include "roofdetect/EdgeMask.h"
#include "roofdetect/WallEdge.h"

#include <cstddef>
#include <vector>

namespace roofdetect::wall_edge_detail {

// True when the face's grey goes on inside the roof's corner above `edge`: from the edge's
// building corner along the bisector of the outline's corner at vertex `index` of `outline`
// (window pixels in order; `previous` and `next` give its sides' directions) into the outline,
// every read from just past the step's blur (EndGreyReach) to a pixel and a half farther is
// nearer the face's grey than the roof's, and none nearer the roof's between the corner and there
// (a parapet's coping lit round the corner, the dark within it the parapet's). Under a low sun the
// dark may also be the parapet's shadow behind a coping blur leaves nearer the face's grey: a line
// lighter than the outside, the face and the dark beyond, with the slab's grey again within the
// shadow's reach across the sides (WallFace::pastTheParapet); that is the roof's own too.
bool FaceGoesOnInsideTheCorner(const WallFace& face, const WallCandidate& edge, const std::vector<MaskPixel>& outline, std::size_t index,
                               MaskPixel previous, MaskPixel next);

}  // namespace roofdetect::wall_edge_detail
