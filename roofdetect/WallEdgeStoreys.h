#pragma once
// Lower storeys below the face, and so the building's foot: a shop front, an entrance or a plinth
// of another grey ends the face above the ground. Each is followed down as a face of its own grey
// to its own bottom, which gives the foot; one that cannot be followed gives no foot, since the
// height would be short by it (a missing height is better than a wrong one).

#include "roofdetect/WallEdgeFaceEnds.h"

#include <optional>

namespace roofdetect::wall_edge_detail {

// The building's foot below the face's bottom. There the grey just past the bottom and the grey
// beside the edge's line just below it (GreyBesideBelow) are compared. A storey is followed in its
// own grey, read clear of the bottom's blur: just past the bottom a pixel's blur still mixes in the
// face, so where the grey farther past is the same grey less that, the farther one is taken. Within
// what the blur leaves and the grain beyond they are one grey, the ground on both sides, and the
// foot stands, provided, blurred by more than a pixel, the grey beside goes on across the line and
// down it as the ground does (a wall seen edge-on beside the line, blurred with what lies beyond it,
// can read any grey by chance; then a level band below gives no foot, and neither does its want:
// nothing then shows the face ended on the ground). Where they differ and an outline goes on down the edge's line
// (StoreyEdgeEnd), a lower storey lies below the face: it is followed as a face of its own grey, and its bottom must
// show as the face's does (StoreyBottom); the building's foot is there, or, in turn, below a storey
// under it. A storey that cannot be followed so gives no foot: the height would be short by it.
// Where they differ and no outline goes on, the grounds merely differ (a pavement, a patch) and the
// foot stands, unless the grey past the bottom ends at a level line of the wall below
// (LevelBandBelow): a lower storey whose outline beside the line does not show (its grey too near
// the other side's), its bottom ending or turning at the edge's line (BandBottomTurnsAtTheLine); a
// bottom going straight on past the line lies on the ground (the border of the building's shadow
// along the foot). At a crease (AtACrease) both sides are the building's own walls, and the grey
// past the bottom is a storey round the corner (a dark glass ground floor) unless it is the ground,
// also where the other wall's storey, its bottom at another slant, reads another grey beside the
// line: where it steps to another grey at a level line below (StoreyStepBelowACrease), the storey
// is followed to its bottom, or there is no foot; where it ends at a level line of the wall that
// turns at the edge's line (BandBottomTurnsAtTheLine), as two walls' bottoms do and the edge of
// something nearer running across does not, there is no foot. What the picture does not show below
// the foot (past its border) decides nothing: a foot whose own reads lie inside the picture stands
// or falls by them. A foot that stands must have one ground beyond it (OneGroundBeyond), on which the
// grey settles once past one step's blur (RampGoesOnPastTheBlur); otherwise
// a band lies between the face and the ground (a nearer building's low wall running on past the
// line, a storey too low to follow inside the blur) and there is no foot.
std::optional<double> FootBelowLowerStoreys(const WallFace& face, const ShownEnds& shown, int faceSide);

}  // namespace roofdetect::wall_edge_detail
