#pragma once
// The thresholds the wall edge's files share, each with its reason: how far about an end of the
// face its greys are read, how far the blur mixes them, how near the face's bottom must meet the
// edge, and the grey that stands for what lies past the picture's border. A threshold only one
// file uses stays beside the code that uses it.

#include "roofdetect/WallEdge.h"

namespace roofdetect::wall_edge_detail {

// An end is placed where the grey crosses halfway between the face's grey, read this far (pixels)
// inside the face, and the grey beyond the end, read this far past it: far enough that blur and
// the mixed pixels the end passes through do not reach either.
inline constexpr double kEndGreyReach = 3.0;

// The foot is also read along the edge this far (pixels) inside the face.
inline constexpr double kFootInside = 1.0;

// A step of an edge whose place across lies within this (pixels) of the edge's place is on the edge.
inline constexpr double kWallEdgeOnLine = 0.5;

// The face's bottom beside the edge, carried back to the edge, must meet it within this (pixels) of
// the foot the edge found.
inline constexpr double kWallFootAgreement = 1.5;

// Blur up to a pixel, with the pixels an end passes through, mixes the greys on both sides of it
// over about this far (pixels) each side of where the grey crosses halfway: past it the grey is
// mostly what lies beyond the end.
inline constexpr double kPastBlur = 1.5;

// The reaches above hold for a picture whose steps read no wider than this (pixels, from a quarter
// of the way to three quarters, read between pixel centres): a step blurred by a pixel, which
// reading between pixel centres widens as another half pixel of blur would (1.35 x sqrt(1 + 1/4),
// 1.5), with the scatter of reading it off a roof's outline (1.43 to 1.55 on the street scenes).
// Where the roof's outline reads wider (WallEdgeBlur.h), they widen in proportion.
inline constexpr double kRampTheReachesHold = 1.6;

// A step's quarter-to-three-quarter ramp is this many of its blur's sigmas (2 x 0.674).
inline constexpr double kRampSigmas = 1.349;

// A blurred step mixes the greys either side of it over about this many of its blur's sigmas each
// side of its crossing (past two sigmas the grey lies within 2.3 % of the step from the far side's).
inline constexpr double kMixedSigmasEachSide = 2.0;

// The ground beside a foot may rise or fall a level or two along it (a kerb, a gutter, its own
// shading): a band beyond the greys about it by no more than this is no storey.
inline constexpr double kLeastBand = 3.0;

// The grey of a point beyond the picture's border: unknown, no grey the picture shows.
inline constexpr int kUnseenGrey = -1;

// kEndGreyReach and kPastBlur in `face`'s picture: as wide again as its steps read wider than a
// pixel's blur (WallFace::reachScale).
inline double EndGreyReach(const WallFace& face) { return kEndGreyReach * face.reachScale; }
inline double PastBlur(const WallFace& face) { return kPastBlur * face.reachScale; }

}  // namespace roofdetect::wall_edge_detail
