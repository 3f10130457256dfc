#pragma once
// The face's top and bottom beside the edge. The wall face is the picture of a quadrilateral whose
// top runs along the roof's edge and whose bottom is the same edge at ground level, so its ends are
// read along lines parallel to the edge, at several distances along the roof's edge. An edge's
// ends count only where these run straight, level with each other, and meet the edge near the ends
// it found, and where nothing in front hides the bottom: a height from ends the face does not
// confirm would be wrong.

#include "roofdetect/WallEdge.h"
#include "roofdetect/WallEdgeHalfGrey.h"
#include "roofdetect/WallEdgeLine.h"

#include <optional>
#include <vector>

namespace roofdetect::wall_edge_detail {

// The wall face is the picture of a quadrilateral: the roof's edge from the vertex to its
// neighbour on the face's side above, the wall's bottom edge (the same edge at ground level)
// below. The face's ends are read beside the edge along lines parallel to it, at distances `k`
// along the roof's edge from the edge's line.
struct FaceLines {
    VertexLine line;            // the edge's own line
    double du = 0.0, dv = 0.0;  // from the edge's start to the roof's neighbouring vertex
    double side = 0.0;          // the length of the roof's edge to that vertex
    double slant = 0.0;         // 1 / sin of the angle the roof's edge makes with the line
    double reach = 0.0;         // how far along the roof's edge the ends are read
    int samples = 0;            // how many distances are read
    // Window position `along` the line, `k` along the roof's edge from it.
    WindowPoint at(double k, double along) const
    {
        const WindowPoint p = line.at(along, 0.0);
        return {p.u + k * du / side, p.v + k * dv / side};
    }
};



// A straight line through points (k, along): where it meets the edge (k = 0) and its slope.
struct EndLine {
    double met = 0.0;
    double slope = 0.0;
};


// The face's top or bottom read beside the edge: the line its ends lie on, the ends placed, and
// how much farther from the edge than usual its samples begin.
struct FaceEndRead {
    EndLine line;
    std::vector<PlacedEnd> ends;
    std::vector<double> at;  // where each end was read: its distance along the roof's edge
    double carried = 0.0;
    bool shortened = false;  // the bottom's samples end before the reach, at one where no end shows
    bool farther = false;    // the bottom's samples go on past the reach, farther along the face
};



// The face's top (dir = -1) or bottom (dir = +1) beside the edge: its ends, read at several
// distances along the roof's edge, must lie on a straight line that meets the edge within
// `agreement` of `end` (the end read from whole face pixels along the edge). For the top, samples
// nearest the corner, before the first with roof beyond (RoofBeyond; under a low sun also the slab
// beyond the coping and the parapet's shadow on it), are passed over, and as many
// are read farther along the roof's edge, up to half its length; once three or more make a line,
// one whose end lies an end's reach or more below it with no roof beyond is read beside, and where
// the top does not run straight only because one sample ends above the line all the others make by
// more than an end's reach, that one is read beside too where the camera gives the coping's width.
// With `nearestOnly`, the wall's own bottom is read from the edge outwards up to the first sample
// where no end shows because something off the face's grey lies just inside the end (a window
// and its sill, something standing before the foot), or where one ends the face an end's reach or
// more above the line the samples before it make (a door or a window of the lowest storey reaching
// down near the ground), where three or more lie before it (`shortened`); otherwise a sample
// where no end shows gives none, but for a bottom's sample whose face ends at something across it
// well above the foot the edge found (a window of the lowest storey) before three samples are
// read: that one is read beside, as a detail is. In a sharp picture, where the bottom's samples
// passed over so leave too few within the reach to make a line, as many more are read farther
// along the roof's edge, up to half its length (`farther`).
std::optional<FaceEndRead> FaceEndBeside(const WallFace& face, const FaceLines& lines, double end, int dir, double agreement,
                                         bool nearestOnly = false);


// The face's top and bottom are the pictures of two level lines of the wall, one above the
// other: they meet only at their vanishing point, beyond the face's far side along the roof's
// edge. So over the face's width the wall's length along the edge can change by no more than
// all of it, and the bottom's slope differs from the top's by at most length / width. A
// bottom that runs off at another slope is not the wall's foot but something in front of it
// (the edge of a nearer roof, of a shadow).
bool BottomLevelWithTop(const EndLine& top, const EndLine& bottom, double side);

// A foot stands on the ground: where the face ends against something in front of the wall,
// the wall goes on behind it and its foot is hidden. In front can stand a nearer roof (roof
// grey beyond the end: a nearer building's roof, or the building's own roof in front) or a
// nearer wall, which hangs from its roof's edge: a line brighter than both the face and the
// nearer wall, all along the face's bottom (the ground's own marks, a kerb or a JPEG block,
// cross only some of the samples; in a sharp picture, a lit face's own grey rising by a few levels
// towards its foot). How flat the grey beyond is tells nothing: the ground can be as flat as a
// wall. `beyond` holds the bottom's ends placed beside the edge.
bool FootHidden(const WallFace& face, const std::vector<PlacedEnd>& beyond);

// How far (pixels, over its samples) the face's bottom turns off the level line through the foot:
// the line that runs to where the roof's edge meets the horizon, whose row the camera gives (with
// the horizon unknown, the line along the roof's edge) ...
double BottomTurnOffTheHorizon(const WallFace& face, const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom);
// ... and how far its two outer samples, each placed within kEndPlaceAcross (widened as the
// picture's steps read wider than a pixel's blur), can turn it.
double BottomTurnPlaced(const WallFace& face, const FaceLines& lines);

// A wall's face shows no roof between its top and its bottom. Roof across it, beside the edge,
// is a nearer building's, or a nearer wing's of the same building, standing in front of the wall:
// below that roof lies the nearer one's own wall, which may be of the face's grey and run on from
// it, and the bottom found there is not this wall's foot, which is hidden. The face is read along
// each of the bottom's samples from the top to the bottom, clear of both ends' blur (kEndGreyReach
// across them); roof grey off the face over more than a pixel along it is a roof across.
bool RoofAcrossTheFace(const WallFace& face, const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom);

// Beyond the wall's bottom lies the ground, one grey over some pixels. Where the grey beyond
// the end still changes (pixels mixed from a narrowing face beside the edge, the ground and
// the face) beside most of the edge, the face ended against a blurred edge of something else,
// not on the ground, and the end read there is no foot.
bool EndsOnMixedGrey(const std::vector<PlacedEnd>& beyond);

// How many pixels a metre up the wall covers along the edge's `line`, from `top` to `foot` along it:
// the wall's length in the picture over the height the camera gives from their rows. 0 without a
// camera.
double WallPixelsPerMetre(const WallFace& face, const VertexLine& line, double top, double foot);

// How far below the lit slab's edge (pixels along the edge's `line`, whose wall runs from `top` to
// `foot` along it) the roof's outer edge can lie where a parapet's coping and its shadow on the slab
// blur into one band: the coping (kParapetThickest) and the part of the shadow the highest parapet
// casts under the lowest sun (kParapetHighest over tan kLowestSunDegrees, 1.7 m) that the parapet
// does not hide from the camera (kParapetHighest times the tangent of the ray's lean from the
// vertical), both lying along the ray, which shows a metre there at the cosine of its lean of a
// metre across it; a metre up the wall shows at the sine. 0 without a camera.
double ParapetBandBelowTheSlab(const WallFace& face, const VertexLine& line, double top, double foot);

// What the face shows of an edge's ends: the lines beside the edge they were read along, the
// face's top and its bottom.
struct ShownEnds {
    FaceLines lines;
    FaceEndRead top;
    FaceEndRead bottom;
};

// An edge's ends are trusted only when the face shows them: beside the edge, at several
// distances along the roof's edge, the face's top (roof above, face below) and its bottom (face
// above, none below) are found along the line's direction; each must run straight and, carried
// back to the edge, meet it near the end the edge found (kWallFootAgreement, kWallTopAgreement).
// A foot that ran past the wall's bottom or stopped short of it fails, and so does a top away
// from the face's top. A bottom read over the samples nearest the edge only (`shortened`) is no
// foot where past it the face's own grey shows again within a few end reaches (a band across the
// face, a balcony's front), and neither is a top with a band of another grey inside it within the
// parapet's band the camera allows (a lit coping and the parapet's shadow on the slab blurred
// into one band). `line` is the edge's own line and `topAlong` and `footAlong` the ends read
// from whole face pixels along it; the ends returned meet it where the face's top and bottom do.
// With `atTheFoot`, the bottom is read against that face's grey (the face's own grey where it
// drifted down the wall), the top against `face`'s.
std::optional<ShownEnds> FaceShowsTheEnds(const WallFace& face, const VertexLine& line, MaskPixel neighbour, double topAlong, double footAlong,
                                          const WallFace* atTheFoot = nullptr);

// The face's grey just above its foot beside the edge: read as far above `foot` (where the edge's
// run ended along its own `line`) as an end's grey is, clear of the bottom's blur, at each distance
// along the roof's edge (towards `neighbour`) its bottom is read at, the bottom run parallel to the
// face's top (read against `face`'s grey about `topAlong`). Sky light does not darken a wall's foot
// evenly: what hides the sky near the ground (the buildings across the street, what stands before
// the wall) hides more of it from some parts of the foot than from others, so the face beside the
// edge just above its foot can lie farther off the face's grey than the grey read along the edge
// itself. The median of those greys where most of
// them (not on a detail the face encloses) lie within half the face's tolerance of it, as one
// surface shaded evenly along the bottom does; none where the top shows no line or fewer than
// kLeastFaceSamples greys are read.
std::optional<int> FaceGreyAlongTheFoot(const WallFace& face, const VertexLine& line, MaskPixel neighbour, double topAlong, double foot);

// A building's corner is where its two walls' tops meet: both hang from it. A face can seem to go
// on up past the corner where a band on the roof just above its top blurs to the face's grey:
// blurred by two pixels, a lit wall's parapet coping (a light line well under a pixel wide) and the
// parapet's shadow on the slab behind it (a dark band) mix to about that wall's grey, and its top
// is then read at the lit slab's edge, above the corner by the band. The other wall's top, lower
// down the edge, then lies at the corner. Where the other wall shows across the edge (below the
// roof's other side, towards `neighbour`, in a grey off the face's by more than a flat face's
// grain, read a reach across the edge along its middle), its top is read as the face's own is
// (FaceEndBeside) about `topAlong`, the face's top along the edge's own `line`. True where it shows
// a straight top that meets the edge farther down than the face's top by more than both tops'
// agreement with the corner allows (kWallTopAgreement each): the face's top lies above the corner,
// and the edge's height would be too great. (The other wall's top farther up is that wall seeming
// to go on up; this face's top is then the corner.)
bool OtherWallsTopFartherDown(const WallFace& face, const VertexLine& line, int faceSide, MaskPixel neighbour, double topAlong, double footAlong);

}  // namespace roofdetect::wall_edge_detail
