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

// Where the greys `own` (on the face's side) and `beside` part across the edge's line below the
// face's bottom (`bottom`, read beside the edge along `lines`), from `from` along the line one
// pixel at a time: each place (along, across) appended to `places`, up to the first where they
// part nowhere between as far into the face's side as lies clear of the bottom (ClearOfTheBottom,
// at least kEndGreyReach) and two reaches on the other. A lower storey's side ends at its bottom;
// the border of the building's own shadow goes on across the reads that follow the line.
void FollowThePartingOn(const WallFace& face, const FaceLines& lines, const EndLine& bottom, int faceSide, double own, double beside, double from,
                        std::vector<std::pair<double, double>>& places);

// True when the places (along the line, across it) where two greys part below a foot at `foot`
// (along the line) are the border of the building's own shadow on the ground: one straight line
// (every place within kWallEdgeOnLine of the line through them, whose slope is the median of the
// slopes between each two places) that starts at the foot, where the shadow of the building's
// vertical edge begins (within kWallEdgeTolerance across), and leaves the edge's line by more than
// that over the stretch the places span. A building's edge stays on its line (the camera gives
// its lean to a pixel at the nadir, a small fraction of a pixel over a storey); a shadow's border
// runs along the sun's direction on the ground. A soft border (the sun's penumbra widens away from
// the foot, and the ground's grain moves the half grey) may bend and scatter about its line by as
// much as the edge is followed within (kWallEdgeTolerance) where it leaves the line by twice that,
// and its line meets the foot on the line or on the side it leaves towards: a storey's side on
// the line with a border leaving it only from the storey's bottom puts that line's foot on the
// other side. Fewer than three places tell nothing.
bool PartingRunsOffTheLine(const std::vector<std::pair<double, double>>& places, double foot);

// True when the band just past the face's bottom (`bottom`, read beside the edge along `lines`) is
// the building's own shadow on the ground: the sun casts the shadow of the edge from the foot, and
// where it falls below the face the shadowed ground (or the lit ground, the shadow beyond it) forms
// a wedge between the wall's bottom and the shadow's border that starts at the foot and widens
// along the bottom. At each sample where the band shows clear of the bottom's blur (kPastBlur past
// it), the border is where the grey crosses halfway from the band's grey to the ground's (four
// reaches past the bottom, the median over the samples), searched outwards up to there; the places
// (along the roof's edge, across the bottom) must form one straight line from the foot leaving the
// bottom (PartingRunsOffTheLine). A lower storey's bottom is a level line of the wall and runs
// along the face's, as wide a band at every sample; it never meets the face's bottom at the edge.
// Band and ground must differ by more than a flat face's grain. The ground beyond the bottom then
// changes grey along it, so the bottom must run to the horizon as a level line of the wall (the
// face's `top` gives the corner) within what its samples' placing can turn it
// (BottomTurnOffTheHorizon): another building's shadow across the face's lower corner, its border
// taken for the bottom, leaves the wall's true bottom below it as a wedge of shaded wall that the
// two lines close at the edge too, but that border is no level line.
bool OwnShadowWedgeBelow(const WallFace& face, const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom);

// True when, past a silhouette corner, the greys `above` and `below` that part across the foot's
// line beyond the building's edge are the two sides of the border of the building's own shadow:
// the shadow of the vertical edge falls on the ground from the foot along the sun's direction, so
// beside the edge shadowed ground lies on one side of that line and lit ground on the other, and
// their border starts at the foot and runs off the foot's line (PartingRunsOffTheLine). Read on
// the foot's line from the foot (`foot`) in direction (`du`, `dv`) (a unit vector away from the
// building), each place where the grey crosses halfway between the two read along the edge's own
// direction (`edgeLine`), so that every read of a place stays as far from the edge as the place
// lies; from `reach` off the edge (clear of its blur) on, one pixel farther each, up to four reaches,
// and no farther than the border stays within two reaches of the foot's line. A line that goes on
// along the foot's line (the edge of something nearer) does not run off it.
bool ShadowBorderFromTheFoot(const WallFace& face, const VertexLine& edgeLine, WindowPoint foot, double du, double dv, double above, double below,
                             double reach);

}  // namespace roofdetect::wall_edge_detail
