#pragma once
// The crease: where two walls of the building meet at the edge's line, what lies beside the line is
// the building's other wall, not the ground. Its storeys, of the face's grey or another, can pass
// for a ground below the face's bottom; these tell when a bottom at a crease is a lower storey's
// top and no foot.

#include "roofdetect/WallEdgeFaceEnds.h"
#include "roofdetect/WallEdgeGroundRamp.h"

#include <optional>

namespace roofdetect::wall_edge_detail {

// True when the bottom of a band of grey `own` below the foot (`bandBottom`, read on the face's
// side) turns where it meets the edge's line: on the other side of the line, as far from it as the
// face's samples reach, the band does not end where that straight bottom carried on would end it
// (within kWallFootAgreement and a pixel). Two lower storeys of one grey at a crease end at their
// two walls' bottoms, which meet at the building's corner at an angle; the edge of something
// nearer running across the line goes straight on.
bool BandBottomTurnsAtTheLine(const WallFace& face, const FaceLines& lines, const EndLine& bandBottom, int own);

// True at a crease: beside the edge's line halfway up the wall (between `top` and `foot`, as far
// across the line as GreyBesideBelow reads) lies another grey than below the foot, another face of
// the building.
bool AtACrease(const WallFace& face, const VertexLine& line, int faceSide, double top, double foot, double besideBelow, const EndProfile& read);

// A lower storey's bottom below the face's: where along the edge's line its grey ends, and its grey.
struct StoreyStep {
    double end = 0.0;
    int grey = 0;
};

// At a crease (AtACrease) both sides of the edge's line are the building's own walls down to its
// foot, so a grey just past the face's bottom that lies on both sides of the line is a lower storey
// round the corner unless it is the ground's. Where such a storey ends, its bottom shows as a step:
// the grey read on the face's side below the bottom, from as far below it as an end's grey is read
// (clear of the bottom's blur), holds its first grey there within the grain of the bottom's samples
// past it (`read`) and then, within the wall's own length below the bottom, leaves it across the
// blur (kEndGreyReach along the line) by more than twice that, stays away, and changes less than
// half as much over as far again (the ground's own shading drifts evenly). The step must lie as far
// below the bottom at two distances along the roof's edge, as a level line of the wall does: the
// ground's own marks (a patch, a kerb) seldom do. A dark storey on a ground within the face's own
// tolerance of it runs on into the ground when followed by that tolerance, but not past such a
// step. The storey's edge's end (for StoreyBottom) and its grey; none where there is no such step,
// or where the picture's border comes first.
std::optional<StoreyStep> StoreyStepBelowACrease(const WallFace& face, const ShownEnds& shown, const FaceEndRead& bottom, const EndProfile& read);

}  // namespace roofdetect::wall_edge_detail
