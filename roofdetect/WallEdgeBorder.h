#pragma once
// The picture's border in the wall edge search. Beyond it nothing is known: the 0 read there is no
// ground, no face and no roof. So an end read against it, a foot whose ground lies past it, or a
// band below the foot that runs on to it is not seen, and gives no edge rather than a wrong one.

#include "roofdetect/WallEdge.h"

#include <vector>

namespace roofdetect::wall_edge_detail {

struct PlacedEnd;
struct FaceEndRead;
struct ShownEnds;

// True when the picture shows window position `p`. Beyond the picture's border nothing is known:
// the 0 read there is no ground, no face and no roof, and an end read against it is not seen.
bool Seen(const AnalysisWindow& window, WindowPoint p);

// True when the picture shows what every end of the face's bottom ends against, as far beyond
// it as a foot's ground is read. Past the picture's border nothing is known: a face cut off by
// the border, or ending just above it, may go on down there, and its true foot is not seen.
bool GroundBeyondSeen(const std::vector<PlacedEnd>& ends);

// True when the grey `own` just past the face's bottom, followed down just inside the face's side
// of the edge, runs on to the picture's border within the wall's own length below the bottom:
// where it ends is unknown, and so is whether it is a lower storey.
bool BandRunsToTheBorder(const WallFace& face, const ShownEnds& shown, int faceSide, const FaceEndRead& bottom, int own);

}  // namespace roofdetect::wall_edge_detail
