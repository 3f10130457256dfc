#pragma once
// A building's own shadow at its foot. The sun casts the shadow of the building's vertical edge
// onto the ground from the foot along the sun's direction: in the picture a ground line that starts
// where the edge meets the ground and runs off at the angle of the sun's direction to the vertical.
// Below the face's bottom the shadowed ground on one side of the edge's line and the lit ground on
// the other can look like a lower storey of a darker grey beside the ground; a storey's side is the
// building's vertical edge and stays on the line, the shadow's border leaves it steadily.

#include "roofdetect/WallEdgeFaceEnds.h"
#include "roofdetect/WallEdgeLine.h"

#include <optional>
#include <utility>
#include <vector>

namespace roofdetect::wall_edge_detail {

// Where across the edge's line at `along` the grey crosses halfway from `own` (read on the face's
// side, `faceSide`) to `beside` (on the other), searched from `inner` on the face's side towards
// `outer` on the other; none where it does not cross there or the read leaves the picture.
std::optional<double> PartingAcross(const WallFace& face, const VertexLine& line, int faceSide, double along, double own, double beside,
                                    double inner, double outer);

// How far into the face's side, at `along` on the edge's line, a read across the line lies clear
// of the face's bottom (`bottom`, read beside the edge along `lines`) and its blur: the bottom runs
// from the foot along the roof's edge and may fall away below the line on the face's side, where
// a read square across would cross it. At most `most`.
double ClearOfTheBottom(const WallFace& face, const FaceLines& lines, const EndLine& bottom, int faceSide, double along, double most);

// True when the places (along the line, across it) where two greys part below a foot at `foot`
// (along the line) are the border of the building's own shadow on the ground: one straight line
// (every place within kWallEdgeOnLine of the line through them, whose slope is the median of the
// slopes between each two places) that starts at the foot, where the shadow of the building's
// vertical edge begins (within kWallEdgeTolerance across), and leaves the edge's line by more than
// that over the stretch the places span. A building's edge stays on its line (the camera gives
// its lean to a pixel at the nadir, a small fraction of a pixel over a storey); a shadow's border
// runs along the sun's direction on the ground. Fewer than three places tell nothing.
bool PartingRunsOffTheLine(const std::vector<std::pair<double, double>>& places, double foot);

}  // namespace roofdetect::wall_edge_detail
