#pragma once
// The crease: where two walls of the building meet at the edge's line, what lies beside the line is
// the building's other wall, not the ground. Its storeys, of the face's grey or another, can pass
// for a ground below the face's bottom; these tell when a bottom at a crease is a lower storey's
// top and no foot.

#include "roofdetect/WallEdgeFaceEnds.h"
#include "roofdetect/WallEdgeGroundRamp.h"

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

// At a crease (AtACrease) two walls of the building meet, and at the building's corner both stand
// on the same ground. Where the grey just past the face's bottom differs from the grey beside the
// edge's line just below it (the caller's comparison) and no outline of a storey goes on down the
// line, the face's bottom may be a lower storey's top with the other face's storey beside it, the
// other face seen almost edge-on (OtherFaceNarrowAbove) and too narrow beside the line to follow
// its storey's edge down. That is what the picture shows when, beside the line within the wall's
// own length below the bottom, the grey never comes back to the grey past the bottom (within the
// blur and the grain of both: no ground runs on across the line below the other face's bottom),
// and it steps there across the blur (kEndGreyReach along the line) by more than that: the other
// face's storey ends at its own bottom. Another ground beside the line only drifts. There the
// face's bottom is no foot.
bool TwoGreysBelowACrease(const WallFace& face, const VertexLine& line, int faceSide, const ShownEnds& shown, double besideBelow, const EndProfile& read);

}  // namespace roofdetect::wall_edge_detail
