#pragma once
// A wall edge behind the building's own roof. The roof is the building's top: on the ray from the
// camera (above the building) to any point of a wall below the roof, the ray passes the roof's
// height first, so where the picture line of a vertical edge meets the roof's outline again past
// its own corner (an L's outer corner whose line runs down past the other wing's roof corner), the
// roof hides the edge from there on. What the line shows beyond is another edge of the building,
// the nearer wing's, lying on the same picture line, and its foot is no foot of this edge.

#include "roofdetect/EdgeMask.h"
#include "roofdetect/WallEdge.h"

#include <cstddef>
#include <vector>

namespace roofdetect::wall_edge_detail {

// True when the edge `found`, from roof vertex `i` of the outline `of` (window pixels, in order),
// is followed on past the roof's outline: some point of the line from the corner to a reach
// before the foot lies within `reach` (the picture's blur) of a side of the outline other than
// the two sides at vertex `i`, at a place of that side farther than two reaches from the corner
// (short sides the fit cut off the corner itself lie within that). Blurred over that reach, the
// roof's grey mixes into the face's along the line and the face's edge is followed on across the
// roof's corner. A foot that ends within the reach of the roof is left to the foot's own rules:
// there the edge was not followed on beyond it.
bool EdgeMeetsItsOwnRoof(const WallCandidate& found, const std::vector<MaskPixel>& of, std::size_t i, double reach);

}  // namespace roofdetect::wall_edge_detail
