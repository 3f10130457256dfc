#pragma once
// The wall edge's own line: the picture line from a roof vertex towards the nadir, along which the
// building's vertical edge must lie, whatever its lean. Here the face's edge is found across that
// line, followed down it to where it leaves the line, its place across read to a fraction of a
// pixel, and the foot first guessed just inside the face. These ends only guide the face's top and
// bottom beside the edge (WallEdgeFaceEnds.h), which place them.

#include "roofdetect/WallEdge.h"

#include <cmath>
#include <optional>
#include <vector>

namespace roofdetect::wall_edge_detail {

// The picture line from a point beside a roof vertex towards the nadir: positions along it and
// across it.
struct VertexLine {
    MaskPixel top;              // the roof vertex
    double ou = 0.0, ov = 0.0;  // where the line starts: the vertex, or the edge's place beside it
    double au = 0.0, av = 0.0;  // unit direction towards the nadir
    double reach = 0.0;         // distance to the nadir
    // The line from `origin` towards `nadir`; none (reach 0) when the two coincide.
    static VertexLine Towards(MaskPixel top, WindowPoint origin, WindowPoint nadir)
    {
        VertexLine line{top, origin.u, origin.v};
        line.reach = std::hypot(nadir.u - origin.u, nadir.v - origin.v);
        if (line.reach > 0.0) {
            line.au = (nadir.u - origin.u) / line.reach;
            line.av = (nadir.v - origin.v) / line.reach;
        }
        return line;
    }
    double along(MaskPixel p) const { return (p.x - ou) * au + (p.y - ov) * av; }
    double across(MaskPixel p) const { return (p.y - ov) * au - (p.x - ou) * av; }
    // Window position `s` along the line and `e` across it (positive e to the line's left when
    // looking towards the nadir).
    WindowPoint at(double s, double e) const { return {ou + s * au - e * av, ov + s * av + e * au}; }
};

// Where the face's edge crosses the line's normal at `s` along it: the step from a face pixel
// (within the tolerance of the face grey) on the face's side to one off the face on the other,
// each confirmed by the pixel beyond it, searched outwards from `guess`. Below the top (where the
// roof corner lies beside the edge) the other side must not be roof: beside a vertical edge of
// the building lies the ground or another wall, while the roof meets the face only along its top.
std::optional<double> EdgeAcross(const WallFace& face, const VertexLine& line, double s, double guess, double range, int faceSide, bool belowTop);

// The edge's place across the line to a fraction of a pixel: where the grey crosses halfway
// between the face's grey and the grey beside the face, read across the line at several places
// along the edge's middle (clear of the corner and the foot); the median of them. `offset` is the
// place read from whole face pixels, which stops short of the pixels blur mixes; a place farther
// from it than the edge is followed within (kWallEdgeTolerance) is not the same edge, and
// `offset` stays.
double EdgePlaceByHalfGrey(const WallFace& face, const VertexLine& line, int faceSide, double offset, double top, double foot);

// Where the face's edge begins beside the vertex, to a quarter pixel: the top of the wall along
// the edge; none when it never begins within the first steps.
std::optional<double> FaceTopAlong(const WallFace& face, const VertexLine& line, int faceSide, double offset, double lastStart);

// The face's edge followed down its line: the last step still on it, and its place across; and
// the last step whose crossing across the line stays on the edge's place (`crossingFoot`, no
// nearer the top than `foot`).
struct FollowedEdge {
    double foot = 0.0;
    double offset = 0.0;
    double crossingFoot = 0.0;
};

// How far down the line from the roof's vertex the picture's blur rounds the face's corner, for a
// dark face in a picture blurred more than a pixel (WallFace::startAtTheBlursReach, a reach scale
// above 1); 0 elsewhere. At the corner the roof's step and the edge's meet: the blur spreads each
// over kMixedSigmasEachSide sigmas either side of it, so the roof's grey reaches that far below
// the roof's edge into the pixels of the edge's own step, which reach as far again across it.
// Over those four sigmas below the vertex the face's whole pixels (within the tolerance of its
// grey) stop at another place across the line than lower down: where what lies beside the edge is
// darker still than the face, the roof's light lifts its mixed pixels into the face's grey, and the
// face seems to reach farther out the nearer the corner. Below that the edge is a straight step
// along the camera's vertical, and its whole pixels keep one place beside it.
double CornerRoundedDownTo(const WallFace& face);

// Down the line one pixel at a time from `faceTop` while the edge stays on it. A single step
// without it is passed over (a pixel of the wall's grain); two end the edge. The edge's place
// across is the median of its first steps. With `placeBelowTheCorner`, for a dark face in a
// picture blurred more than a pixel, that place holds only over the four sigmas of the blur that
// round the face's corner below the vertex: there the roof's light mixes into the pixels beside
// the edge and moves the face's whole pixels across the line. Below them the place is read again
// from the first steps there, where the edge is a straight step along the camera's vertical. A boundary that leaves the line at a small angle (the
// wall's bottom edge running down steeply beside it) drifts off step by step: the foot is the
// last step still on the edge's place, within half a pixel, then refined to a quarter pixel.
// Near the foot the face's grey may change while the face stays on its side of the edge (a darker
// lowest storey, the shade where the wall meets the ground, stains and frames): its whole face
// pixels, those within the tolerance of the face's grey, then stop a pixel or so short of the
// edge, though the step from the face to what lies beside it stands where it stood above.
// `crossingFoot` follows the edge on over such steps, in a picture sharper than a pixel's blur:
// while the edge's whole face pixels lie within the tolerance the edge is followed within, where
// the grey across the line crosses halfway between the greys either side of it (read as far either
// side as an end's grey is) within half a pixel of where it crossed over the first steps. A bottom
// edge running off beside the line moves that crossing with it.
FollowedEdge FollowDown(const WallFace& face, const VertexLine& line, int faceSide, double offset, double faceTop, double startReach,
                        bool placeBelowTheCorner = false);

// Balconies and ledges stand in front of a wall, a band of each storey or of every few: where one
// crosses the building's corner, it hides the face's edge over its own height, and with the shadow
// it casts on the wall below it, it ends the face's grey beside the edge as the wall's foot does.
// Below it the same face, in the same grey, goes on down the same edge line to the ground. So the
// edge `followed` down to where it ended is followed on where it comes back below a band no taller
// than a balcony or ledge hides (the camera gives the metres, WallFace::camera), its steps within
// the tolerance it was followed within above the band and most of them on its place (the face's
// grain scatters its steps so),
// band after band, to where it ends for good; its place across stays the one read above the bands.
// Only once the edge was followed from `faceTop` over the first steps that place its line.
// The ends read there must still show as the face's own (WallEdgeFaceEnds.h): the caller tries it
// only where the ends read at the first band gave no edge, since a storey of another grey ends the
// face at a level line as a band does, and below its bottom the ground may read as the face's grey
// beside the line again.
FollowedEdge FollowOnBelowBands(const WallFace& face, const VertexLine& line, int faceSide, double faceTop, const FollowedEdge& followed,
                                double startReach);

// How far down the line just inside the face (kFootInside) along the edge the grey keeps `grey`,
// followed from `foot` a quarter pixel at a time up to the line's reach; it stops at the picture's
// border, past which no grey is known.
double GreyRunsInside(const WallFace& face, const VertexLine& line, int faceSide, double offset, double foot, double grey);

// The foot read from whole face pixels beside the edge stops short where blur rounds the face's
// lower corner: the side's grey and the bottom's both mix into the corner's pixels. Just inside
// the face, along the edge, the face goes on down to its bottom, where the grey crosses halfway
// to what lies below; that end guides the face lines when it lies farther. That line is followed
// from `foot` while it keeps `grey` (GreyRunsInside).
double FootGuessInside(const WallFace& face, const VertexLine& line, int faceSide, double offset, double foot, double grey);

// Where the face's bottom, found `along` the line `inside` pixels inside the face across it, meets
// the line. The bottom is a level line of the wall and runs along the roof's edge (from the line's
// start towards `neighbour`, the roof's next vertex on the face's side): the point inside lies on
// it that far along the roof's edge from the line, where the bottom lies farther down the line or
// nearer the top than at the line by the roof's edge's run along the line over its run across
// it. `along` itself where the roof's edge runs along the line (no crossing to carry it to).
double BottomMeetsTheLine(const VertexLine& line, MaskPixel neighbour, double along, double inside);

// A wall's edge shows where its face meets what lies beside it. Past where the edge was followed
// to (`edgeEnd`), the face's grey may run on along the line just inside it (FootGuessInside, up to
// `guess`) where blur rounds the face's lower corner, or where another wall of the building in a
// grey within the face's tolerance stands beside the line (at a crease or an outer corner); there
// the face itself goes on in its own grey, and the two walls' greys differ across the line by
// about as much as or more than the face's grey there differs from its own. True where, over that
// stretch (clear of both ends' reach), the other side of the line is of the face's grey for the
// most part and the greys a reach either side of the line lie less than half as far apart as the
// grey inside lies from the face's grey: one surface other than the face lies across the line
// there (a lower building's roof in another building's shadow, then its wall), in front of this
// wall, and the bottom read lower down is that one's, not this wall's foot. Only where that
// stretch is longer than the edge above it, from `faceTop`: a lower storey round the corner, in
// one grey on both walls, is shorter than the wall above it and is followed as a storey.
bool FaceGreyCrossesTheLineBelow(const WallFace& face, const VertexLine& line, int faceSide, double offset, double faceTop, double edgeEnd, double guess);

// The grey just inside the face along the edge, `along` the line.
double InsideGrey(const WallFace& face, const VertexLine& line, int faceSide, double offset, double along);

// The boundary pixels along the edge down to `foot` (within kWallLineReach of its place across):
// the edge's own, on which no other vertex starts.
void TakeBoundaryAlong(const VertexLine& line, const std::vector<MaskPixel>& boundary, double offset, double foot, std::vector<MaskPixel>& taken);

}  // namespace roofdetect::wall_edge_detail
