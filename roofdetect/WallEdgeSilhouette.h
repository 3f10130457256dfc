#pragma once
// The silhouette corner: where both roof edges from the vertex lie on the face's side of the line,
// what shows beside the building's vertical edge lies behind the building. The face's top is then
// the roof edge nearer the line's downward direction, and a foot line that runs on past the edge is
// the edge of something in front, which hides the true foot.

#include "roofdetect/WallEdgeLine.h"

#include <optional>

namespace roofdetect::wall_edge_detail {

// True at a silhouette corner: both roof edges from the vertex lie on the face's side of the line,
// and beside the building's vertical edge shows what lies behind the building.
bool SilhouetteCorner(const VertexLine& line, int faceSide, MaskPixel previous, MaskPixel next);

// The roof's edge along the top of the face: the neighbouring vertex on the face's side of the
// line; none when neither lies there. At a silhouette corner both roof edges lie on the face's
// side: the face's top is the one making the smaller angle with the line's downward direction;
// the other runs back over the roof's far side.
std::optional<MaskPixel> FaceTopNeighbour(const VertexLine& line, int faceSide, MaskPixel previous, MaskPixel next);

// True when the line the face ends on goes on past the building's edge as the edge of something
// in front. At a silhouette corner what shows beside the building's vertical edge lies behind it:
// at a true foot the ground, on both sides of the line the wall's bottom runs along, so the grey
// just above that line's extension past the edge is the grey just below it. Where a nearer roof
// or wall hides the foot, the face ends on that nearer thing's edge, which runs on past the
// building: below it the nearer thing, above it what lies behind, in two greys. The wall's bottom
// runs along the roof's edge above it (towards `neighbour`); both reads lie kEndGreyReach beyond
// the edge and that far off the line, clear of the blur of both, and beyond the building's outline
// too: where the edge lies inside the vertical through the roof's corner (the line's vertex), what
// lies between is the building's own wall, and the reads go as much farther out. A read past the
// picture's border tells nothing, and the foot is then not shown either. Where the face ends on
// the ground (`facesBottom`: no lower storey followed below it), two greys there may also be the
// ground either side of the building's own shadow's border, which starts at the foot and runs off
// the foot's line (ShadowBorderFromTheFoot): then the foot's line does not go on.
bool FootLineGoesOnPastTheEdge(const WallFace& face, const VertexLine& edgeLine, MaskPixel neighbour, double foot, bool facesBottom);

}  // namespace roofdetect::wall_edge_detail
