// The wall edge search: for each roof vertex, the face's edge followed down the line towards the
// nadir, kept when the face confirms its ends. What it draws on has a file each: the edge's line
// (WallEdgeLine.h), placing ends by half grey (WallEdgeHalfGrey.h), the face's top and bottom
// (WallEdgeFaceEnds.h), the ramp to the ground (WallEdgeGroundRamp.h), lower storeys
// (WallEdgeStoreys.h), the crease (WallEdgeCrease.h), the picture's border (WallEdgeBorder.h) and
// the silhouette corner (WallEdgeSilhouette.h), with the thresholds they share in
// WallEdgeConstants.h.

#include "roofdetect/WallEdge.h"

#include "platform/NumberText.h"
#include "roofdetect/Median.h"
#include "roofdetect/WallEdgeBlur.h"
#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallEdgeFaceEnds.h"
#include "roofdetect/WallEdgeLine.h"
#include "roofdetect/WallEdgeOuterCorner.h"
#include "roofdetect/WallEdgeSilhouette.h"
#include "roofdetect/WallEdgeStoreys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace roofdetect {

std::vector<MaskPixel> RoofVertexCorners(const std::vector<RoofCorner>& corners, std::size_t polygonSize)
{
    std::vector<MaskPixel> vertices;
    for (const RoofCorner& corner : corners) {
        if (!corner.merged) {
            vertices.push_back({corner.u, corner.v});
        }
    }
    if (polygonSize == 0) {
        return {};
    }
    // The polygon repeats its first vertex; it has one point fewer when the closing overwrote the
    // last corner.
    if (polygonSize == vertices.size()) {
        vertices.pop_back();
    }
    return vertices;
}

PhotoPoint NadirInPhoto(const ObliqueCamera& camera)
{
    return {0.0f, static_cast<float>(-kFocalWidths * camera.pictureWidth * std::tan(camera.tilt()))};
}

double HorizonInPhoto(const ObliqueCamera& camera)
{
    const double tangent = std::tan(camera.tilt());
    return tangent > 0.0 ? kFocalWidths * camera.pictureWidth / tangent : std::numeric_limits<double>::infinity();
}

namespace {

using namespace wall_edge_detail;

// The steps across a roof's outline blurred by a pixel read at least this wide (pixels, from a
// quarter of the way to three quarters, read between pixel centres; WallEdgeBlur.h).
constexpr double kRampOfAPixelsBlur = 1.4;

// A fitted vertex this far (pixels) or more from the outline's vertex it became was cut off the
// building's corner; nearer, it is the corner to the outline's own precision (a pixel).
constexpr double kFittedOffTheCorner = 2.0;

// The roof's vertex lies up to this far above the corner along the wall's edge (pixels).
constexpr double kWallTopAllowance = 3.0;
// The direction of the roof's edge beside a vertex is taken to a vertex at least this far away.
constexpr double kWallEndDirectionReach = 12.0;

// Where an edge's ends meet its line: the building's corner and its foot, and whether the foot is
// the face's own bottom (no lower storey followed below it).
struct EdgeEndsAlong {
    double top = 0.0;
    double foot = 0.0;
    bool facesBottom = true;
};

// The edge's ends as the face shows them (FaceShowsTheEnds), the foot below any lower storeys
// (FootBelowLowerStoreys), the face's bottom guessed at `footAlong`; none when either fails. With
// `atTheFoot`, the bottom and the storeys below it are read against that face's grey.
std::optional<EdgeEndsAlong> EdgeEnds(const WallFace& face, const VertexLine& line, MaskPixel neighbour, int faceSide, double topAlong,
                                      double footAlong, const WallFace* atTheFoot = nullptr)
{
    const WallFace& footFace = atTheFoot ? *atTheFoot : face;
    const auto shown = FaceShowsTheEnds(face, line, neighbour, topAlong, footAlong, &footFace);
    if (!shown) {
        return std::nullopt;
    }
    const auto foot = FootBelowLowerStoreys(footFace, *shown, faceSide);
    if (!foot) {
        return std::nullopt;
    }
    return EdgeEndsAlong{shown->top.line.met, *foot, *foot == shown->bottom.line.met};
}

// The face's own grey along the edge, read just inside it as far as an end's grey is (clear of the
// edge's blur), from an end's reach below the top (below the coping's light where the grey there
// lies off the face's) to one above `foot` (clear of both ends' blur):
// where it sets out near the top and where it ends just above the foot. None where the face does not
// hold one slowly changing grey over that stretch: where it changes by more than half the face's
// tolerance over any two reaches along the edge (a step to another grey, a storey, a band or
// something in front, spans less than that under the blur, two sigmas either side, and shows whole
// within it), where the stretch is shorter than two reaches, or where it sets out farther from the
// face's grey than the face's tolerance (the edge was followed along another face).
// In a sharp picture each grey is the median of the greys a reach either side of it along the edge:
// a line across the face narrower than the reach (a sill, a ledge's lit top, a window's head or
// jamb passing by the edge) drops out of it, while a step keeps its place and size, the greys about
// it running one way. A shaded face darkens slowly towards its foot, where less of the sky reaches
// it, and such lines would otherwise break that slow change where the face goes on past them. The
// greys where the stretch sets out and where it ends are read as they are: a median there would
// reach a reach past the stretch, into the blur of the face's ends and of what lies below them.
// Blurred more, a line spreads past the reach and the median keeps part of it, while a narrow band
// of another grey shrinks under the blur towards a line: only in a sharp picture (WallFace::sharp).
struct GreysAlongTheEdge {
    double top = 0.0;  // as read
    int foot = 0;      // to the whole level a face's grey is held to
};
std::optional<GreysAlongTheEdge> FaceGreyAlongTheEdge(const WallFace& face, const VertexLine& line, int faceSide, double top, double foot)
{
    const double reach = EndGreyReach(face);
    auto read = [&](double along) {
        const WindowPoint p = line.at(along, faceSide * reach);
        return face.window->GetSmoothGrayLevel(p.u, p.v);
    };
    auto grey = [&](double along) {
        if (!face.sharp) {
            return read(along);
        }
        std::vector<double> greys;
        for (double d = -reach; d <= reach; d += 1.0) {
            greys.push_back(read(along + d));
        }
        return Median(std::move(greys));
    };
    // The light above the wall's top (the coping's, the roof's beside the corner where the top runs
    // down across the face) shows down the edge, an end's reach inside it, as far as the coping's
    // width as the camera gives it (WallFace::coping, with a pixel of blur either side) and the
    // blur's reach past that: where the grey an end's reach below the top lies off the face's, it
    // may lie on that light, and the stretch sets out below it instead. A face whose grey is still
    // off there was followed along another face, as before.
    double from = top + reach;
    if (std::abs(read(from) - face.wallGray) > kWallFaceTolerance) {
        from = top + face.coping + reach;
    }
    const double to = foot - reach;
    if (to - from < 2.0 * reach || std::abs(read(from) - face.wallGray) > kWallFaceTolerance) {
        return std::nullopt;
    }
    for (double s = from + 2.0 * reach; s <= to; s += 1.0) {
        if (std::abs(grey(s) - grey(s - 2.0 * reach)) > kWallFaceTolerance / 2.0) {
            return std::nullopt;
        }
    }
    return GreysAlongTheEdge{read(from), static_cast<int>(std::lround(read(to)))};
}

// The grey the face's bottom is read against where the face's own grey down this edge
// (FaceGreyAlongTheEdge) is not the grey the face was found by; none elsewhere. Two lights make it so:
// - A wall's face in sky light is not one grey: its lower part sees less of the sky (the street and
//   the buildings across it hide the sky near the ground), so its grey drifts slowly down the wall,
//   and by the foot it may lie farther from the grey read at the top than the face's tolerance. Its
//   whole pixels then thin out towards the foot and no bottom reads against the top's grey, though
//   the face goes on down to the ground. It drifted so where its grey just above the foot lies more
//   than half the tolerance from where it set out below the top.
// - The face's grey is read in a row just below the roof's lowest corner (FindWallStarts,
//   FindDarkWallStarts). In a picture blurred more than a pixel (WallFace::reachScale above 1) the
//   roof's light reaches two sigmas and more down the wall from its top, and for a face far darker
//   than its roof that row's grey may lie most of the tolerance off the face's own (the share of the
//   step the blur leaves there grows with the step); a face that then drifts even a little towards
//   its foot leaves the tolerance. Only for such a face whose top the caller holds to the outline's
//   corner (WallFace::startAtTheBlursReach): a top read from the face's pixels near a corner the
//   blur rounds may stray along the roof's edge, and there it is checked against the corner.
//   Below an end's reach (which widens with the blur, past those two sigmas) the face shows its own
//   grey (`ownAtTheTop`): where that lies off the grey read by more than a flat face's grain, the
//   grey may have been read within the blur. Or within a band of another grey along the top: under
//   a low sun a lit wall's coping and the parapet's shadow behind it blur into a band of about the
//   face's grey, and the face's top is read at the slab's edge above the corner. The caller tells
//   the two apart by the top (FollowSide).
// - Where the grey along the edge drifted by less, the face beside the edge just above its foot
//   (towards `neighbour`, FaceGreyAlongTheFoot) may have drifted farther, less of the sky reaching it
//   than reaches the edge: its grey there, where it lies farther from the face's grey than half the
//   tolerance (its pixels thin out there) and within half of it of the edge's own grey at the foot
//   (one surface shaded on from the edge across the face). Only in a picture no softer than a
//   pixel's blur (WallFace::reachScale 1): blurred more, the face's top beside the edge is no longer
//   placed surely enough (a parapet's coping and its shadow on the slab blur into one band of about
//   the face's grey, the corner rounds off) for a foot confirmed against a grey the edge itself does
//   not show to carry the height.
// In each the bottom is read against the face's grey just above the foot, the top against the
// grey the face was found by, as before: a face of one grey read against a grey found off it is no
// drifting face.
struct FootGrey {
    int foot = 0;                    // the grey the bottom is read against
    std::optional<int> ownAtTheTop;  // the face's own grey below the top, where the grey found may have been read within the blur
};
std::optional<FootGrey> FootGreyAlongTheEdge(const WallFace& face, const VertexLine& line, MaskPixel neighbour, int faceSide, double top, double foot)
{
    const auto greys = FaceGreyAlongTheEdge(face, line, faceSide, top, foot);
    if (!greys) {
        return std::nullopt;
    }
    if (std::abs(greys->foot - greys->top) > kWallFaceTolerance / 2.0) {
        return FootGrey{greys->foot, std::nullopt};
    }
    if (face.reachScale <= 1.0) {
        const auto alongTheFoot = FaceGreyAlongTheFoot(face, line, neighbour, top, foot);
        if (alongTheFoot && std::abs(*alongTheFoot - face.wallGray) > kWallFaceTolerance / 2.0 &&
            std::abs(*alongTheFoot - greys->foot) <= kWallFaceTolerance / 2.0) {
            return FootGrey{*alongTheFoot, std::nullopt};
        }
        return std::nullopt;
    }
    if (face.startAtTheBlursReach && std::abs(greys->top - face.wallGray) > kFaceGrain) {
        return FootGrey{greys->foot, static_cast<int>(std::lround(greys->top))};
    }
    return std::nullopt;
}

// The edge along `line` with the face on `faceSide` of it, its place across the line first
// taken at `offset`; none when it does not hold.
std::optional<WallCandidate> FollowSide(const WallFace& face, const VertexLine& line, MaskPixel previous, MaskPixel next,
                                        const std::vector<MaskPixel>& boundary, int faceSide, double offset, double startReach, double lastStart,
                                        bool onTheCorner, std::vector<MaskPixel>& taken)
{
    const MaskPixel top = line.top;
    const auto faceTop = FaceTopAlong(face, line, faceSide, offset, lastStart);
    if (!faceTop) {
        return std::nullopt;
    }
    const double nearest = offset;
    const FollowedEdge followed = FollowDown(face, line, faceSide, offset, *faceTop, startReach);
    offset = followed.offset;
    // The edge's ends and its candidate where the edge's run along the line ends at `foot`; none
    // when they do not hold.
    auto edgeEndingAt = [&](double foot) -> std::optional<WallCandidate> {
        // The wall's length in the picture is that of the face's edge. The vertex, a pixel of the
        // roof's outline, lies a little above the corner, up to kWallTopAllowance: so much of the face
        // top's distance from it is taken for the corner's, the rest (a face that narrows to a wedge at
        // the corner) for wall. These ends, read from whole face pixels, only guide the face lines
        // beside the edge, which place them to a fraction of a pixel. A vertex of the outline laid on
        // the roof's outer edge (`onTheCorner`) is the building's corner itself, to the outline's
        // pixel: the wall's top is there, however far down the edge's whole face pixels begin (near
        // the corner blur mixes the coping's light into them, and a sliver of the side wall seen
        // edge-on may lie beside the edge), and the face's top beside the edge must meet it there.
        const double topAlong = onTheCorner ? 0.0 : std::min(*faceTop, kWallTopAllowance);
        const auto neighbour = FaceTopNeighbour(line, faceSide, previous, next);
        if (!neighbour) {
            return std::nullopt;
        }
        // The foot guessed just inside the face, along the face's grey. Where the blur mixes so much
        // of the side's grey into that line that it starts off the face's grey, and the face lines do
        // not confirm the first guess, the line is followed again while it keeps its own grey, read
        // above the foot.
        const double faceGuess = FootGuessInside(face, line, faceSide, offset, foot, face.wallGray);
        const double ownGuess = FootGuessInside(face, line, faceSide, offset, foot, InsideGrey(face, line, faceSide, offset, std::max(*faceTop, foot - EndGreyReach(face))));
        // Where one surface of about the face's grey lies across the line past where the edge ended,
        // the face's grey running on there is something in front of this wall, not its face.
        if (FaceGreyCrossesTheLineBelow(face, line, faceSide, offset, *faceTop, foot, std::max(faceGuess, ownGuess))) {
            return std::nullopt;
        }
        // The edge is judged long enough from the farther end: the whole face pixels stop short
        // under blur.
        if (std::max(faceGuess, ownGuess) - topAlong < kWallMinLength) {
            return std::nullopt;
        }
        // The ends are measured along the edge's own line: from where the edge lies beside the
        // vertex towards the nadir. The vertex, a pixel of the outline blur may have cut off the
        // corner, lies up to a few pixels beside the building's vertical edge, and the line from it
        // leans a little off that edge; where the face's top and bottom cross the edge at a small
        // angle, that lean alone moves their crossings apart along the line by a pixel or more.
        const double place = EdgePlaceByHalfGrey(face, line, faceSide, offset, *faceTop, foot);
        const VertexLine edgeLine = VertexLine::Towards(top, line.at(0.0, place), line.at(line.reach, 0.0));
        // Each guess read inside the face (farther than the run's own foot) lies where the face's
        // bottom crosses that line inside the face: the bottom, a level line of the wall running
        // along the roof's edge, meets the edge itself nearer the top or farther down, the more so
        // the smaller the angle it makes with the edge. Where the guesses as read give no ends, they
        // are tried again carried along the bottom to the edge. Only in a picture sharper than a
        // pixel's blur: carrying a guess multiplies its error across the bottom by the roof's edge's
        // run along the line over its run across it, and blurred more, the side's grey and the
        // ground's mix into the grey read a pixel inside the face.
        const double inside = kFootInside + faceSide * (offset - place);
        auto atTheEdge = [&](double guess) {
            return face.sharp && guess > foot ? std::max(foot, BottomMeetsTheLine(edgeLine, *neighbour, guess, inside)) : guess;
        };
        std::vector<double> tried;
        std::optional<EdgeEndsAlong> ends;
        for (const double guess : {faceGuess, ownGuess, atTheEdge(faceGuess), atTheEdge(ownGuess)}) {
            if (ends || std::any_of(tried.begin(), tried.end(), [&](double t) { return std::abs(guess - t) <= 0.5; })) {
                continue;
            }
            tried.push_back(guess);
            ends = EdgeEnds(face, edgeLine, *neighbour, faceSide, topAlong, guess);
        }
        // Where the face's grey drifted down the wall, or was read within the blur of the roof's light,
        // its bottom is read against the grey it has just above the foot (FootGreyAlongTheEdge). A grey
        // read within the blur's reach of the roof's step leaves the top where the face's own grey
        // places it too: the top is placed where the grey crosses halfway between the face's and the
        // roof's, read either side of it, and one blurred step has one such crossing whichever face
        // pixels the search sets out from. A band of another grey along the top (the coping and the
        // parapet's shadow blurred into one) lies between the two: read against the face's own grey,
        // the top lies below the band or shows no line. Where the two tops lie farther apart than a
        // wall's length must be measured within, the top is not known so well, and there is no edge.
        if (!ends) {
            if (const auto footGray = FootGreyAlongTheEdge(face, edgeLine, *neighbour, faceSide, topAlong, std::max(faceGuess, ownGuess))) {
                WallFace atTheFoot = face;
                atTheFoot.wallGray = footGray->foot;
                for (const double guess : {faceGuess, ownGuess}) {
                    if (!ends) {
                        ends = EdgeEnds(face, edgeLine, *neighbour, faceSide, topAlong, guess, &atTheFoot);
                        if (ends && footGray->ownAtTheTop) {
                            WallFace own = face;
                            own.wallGray = *footGray->ownAtTheTop;
                            const auto ownEnds = EdgeEnds(own, edgeLine, *neighbour, faceSide, topAlong, guess, &atTheFoot);
                            if (!ownEnds || std::abs(ownEnds->top - ends->top) > kWallLengthPrecision) {
                                ends.reset();
                            }
                        }
                    }
                }
            }
        }
        const bool silhouette = SilhouetteCorner(line, faceSide, previous, next);
        if (!ends || (silhouette && FootLineGoesOnPastTheEdge(face, edgeLine, *neighbour, ends->foot, ends->facesBottom))) {
            return std::nullopt;
        }
        // Beside an edge that is no silhouette, the other wall hangs from the same corner: its top must
        // not lie farther down the edge than this face's (WallEdgeFaceEnds.h).
        if (const auto otherNeighbour = silhouette ? std::nullopt : FaceTopNeighbour(line, -faceSide, previous, next)) {
            if (OtherWallsTopFartherDown(face, edgeLine, faceSide, *otherNeighbour, ends->top, ends->foot)) {
                return std::nullopt;
            }
        }
        foot = ends->foot;
        const double length = foot - ends->top;
        if (length < kWallMinLength) {
            return std::nullopt;
        }
        TakeBoundaryAlong(line, boundary, offset, foot, taken);
        // The building's corner is where the edge meets the face's top; the wall edge stands on it
        // and reaches down to where the edge meets the face's bottom.
        return WallCandidate{top, edgeLine.at(ends->top, 0.0), edgeLine.at(foot, 0.0), static_cast<int>(platform::RoundHalfEven(length))};
    };
    if (auto found = edgeEndingAt(followed.foot)) {
        return found;
    }
    // Where the run ended at a band across the corner (a balcony, a ledge), the ends read there give
    // no foot: the face goes on below it.
    const FollowedEdge below = FollowOnBelowBands(face, line, faceSide, *faceTop, followed, startReach);
    if (below.foot > followed.foot) {
        if (auto found = edgeEndingAt(below.foot)) {
            return found;
        }
    }
    // Where the face's grey near the foot moved its whole pixels off the edge's place while the step
    // across the line stayed on it, the ends read where that step ends give the foot.
    if (followed.crossingFoot > followed.foot) {
        if (auto found = edgeEndingAt(followed.crossingFoot)) {
            return found;
        }
    }
    // A dark face in a picture blurred more than a pixel: where the edge's place read over the rows
    // the blur rounds at the corner left the straight edge below them, the edge is followed again
    // with its place read below those rows (FollowDown, WallEdgeLine.h).
    if (CornerRoundedDownTo(face) <= 0.0) {
        return std::nullopt;
    }
    const FollowedEdge belowTheCorner = FollowDown(face, line, faceSide, nearest, *faceTop, startReach, true);
    if (belowTheCorner.foot > followed.foot) {
        offset = belowTheCorner.offset;
        return edgeEndingAt(belowTheCorner.foot);
    }
    return std::nullopt;
}

// How far down the line from a vertex the face's boundary may begin: kWallStartReach, or, along a
// line leaning far from the picture's vertical, the boundary's first row a row's step plus 2 down.
double StartReach(const VertexLine& line) { return std::max(kWallStartReach, 1.0 / std::max(std::abs(line.av), 0.1) + 2.0); }

// How far across its line a vertex may lie beside the face's edge: kWallLineReach, a size on the
// building (a wall's end, about half a metre thick, may show beside the corner on this face's plane
// in another light), so as many more pixels as the picture shows a metre over; widened by
// `reachScale` (1, or WallFace::reachScale) where the blur holds the face's grey farther off.
double LineReach(const WallFace& face, double reachScale)
{
    return kWallLineReach * std::max(reachScale, face.window->sizeScale);
}

// The vertex stands on the face when the face's boundary (pixels no earlier edge took) comes near
// its line just below it. The boundary has a pixel or two in each row, so along a line leaning
// far from the picture's vertical its first row may lie farther down the line. `reachScale` (1,
// or WallFace::reachScale) widens both reaches: in a picture blurred by more than a pixel the
// roof's grey and that of what lies beside the face's edge mix into the face over as much more,
// so its pixels of its own grey (those its boundary holds) stop that much farther below its top
// and inside its edge, and the blur rounds the outline's corner off the building's by as much.
bool StandsOnTheFace(const WallFace& face, const VertexLine& line, const std::vector<MaskPixel>& boundary, const ByteMask& edge, double reachScale)
{
    const double lineReach = LineReach(face, reachScale);
    const double startReach = std::max(StartReach(line), kWallStartReach * reachScale);
    return std::any_of(boundary.begin(), boundary.end(), [&](const MaskPixel& p) {
        const double s = line.along(p);
        return edge.at(p.x, p.y) == kMaskTraced && s > 0.0 && s <= startReach && std::abs(line.across(p)) <= lineReach;
    });
}

// The edge from `top` towards the nadir, or none. `taken` receives the boundary pixels it passes.
// `previous` and `next` are the roof's vertices beside `top`; `onTheCorner` when `top` is a vertex of the
// outline laid on the roof's outer edge (the wall's top is then the vertex itself).
std::optional<WallCandidate> FollowEdge(const WallFace& face, MaskPixel top, MaskPixel previous, MaskPixel next, const std::vector<MaskPixel>& boundary,
                                        const ByteMask& edge, bool onTheCorner, std::vector<MaskPixel>& taken)
{
    const VertexLine line = VertexLine::Towards(top, {double(top.x), double(top.y)}, face.nadir);
    if (line.reach < 1.0) {
        return std::nullopt;  // the corner lies on the nadir: no direction
    }

    const double startReach = StartReach(line);
    taken.clear();
    // Where the caller holds the wall's top to the outline's corner (WallFace::startAtTheBlursReach),
    // the vertex may stand on the face as far off as the blur holds the face's grey from it.
    const double reachScale = face.startAtTheBlursReach ? face.reachScale : 1.0;
    if (!StandsOnTheFace(face, line, boundary, edge, reachScale)) {
        return std::nullopt;
    }

    // The side of the line the face lies on, and the edge's place across the line, from the
    // first steps: the side whose edge shows in most of them (near the top the roof corner and
    // the face's top edge make steps too), and there the edge nearest the vertex's line, looked
    // for as far across as the vertex may stand on the face.
    const double lineReach = LineReach(face, reachScale);
    std::array<int, 2> shows{};
    std::array<double, 2> nearest{lineReach + 1.0, lineReach + 1.0};
    const double lastStart = std::floor(startReach) + 2.0;
    for (double a = 1.0; a <= lastStart; a += 1.0) {
        for (const int side : {0, 1}) {
            if (const auto e = EdgeAcross(face, line, a, 0.0, lineReach, side == 0 ? 1 : -1, false)) {
                ++shows[static_cast<std::size_t>(side)];
                if (a > lastStart / 2 && std::abs(*e) < std::abs(nearest[static_cast<std::size_t>(side)])) {
                    nearest[static_cast<std::size_t>(side)] = *e;
                }
            }
        }
    }
    const std::size_t best = shows[1] > shows[0] ? 1 : 0;
    // Where the face shows on both sides of the line, its other side is tried when the edge on
    // the first does not hold.
    const std::size_t other = 1 - best;
    for (const std::size_t side : {best, other}) {
        if (shows[side] == 0 || std::abs(nearest[side]) > lineReach) {
            continue;
        }
        if (auto found = FollowSide(face, line, previous, next, boundary, side == 0 ? 1 : -1, nearest[side], startReach, lastStart, onTheCorner, taken)) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<WallCandidate> FindWallEdge(const WallFace& shown, const std::vector<MaskPixel>& vertices, const std::vector<MaskPixel>& boundary,
                                        ByteMask& edge, const std::vector<MaskPixel>* outer)
{
    std::vector<WallCandidate> candidates;
    std::vector<MaskPixel> taken;
    // The reaches about the face's ends widen with the picture's blur, which its roof's outline shows.
    WallFace face = shown;
    const double ramp = shown.outlineRamp ? *shown.outlineRamp : RoofOutlineRamp(*shown.window, shown.roofGray, vertices, true);
    face.reachScale = ReachScaleForRamp(ramp);
    face.outlineRamp = ramp;
    // The outline's corners, where the sides laid on their steps' half greys meet, stand on the
    // building's corners to the precision a wall's top needs only where the picture is sharper
    // than a pixel's blur: its steps read narrower than such a blur gives them (1.35 x sqrt(1 +
    // 1/4), about 1.5 px; 1.43 to 1.55 as the street scenes' outlines read it). Blurred more, the
    // outer vertex lies up to 2 px off the corner and is not tried.
    const bool outerHolds = ramp > 0.0 && ramp < kRampOfAPixelsBlur;
    face.sharp = ramp > 0.0 && ramp < kRampOfASharpPicture;
    // The roof's edges from vertex i of `of`, each to the first vertex at least
    // kWallEndDirectionReach away: a short side of the fitted outline says little about the
    // direction.
    auto along = [](const std::vector<MaskPixel>& of, std::size_t i, std::size_t step) {
        std::size_t j = i;
        do {
            j = (j + step) % of.size();
        } while (j != i && std::hypot(of[j].x - of[i].x, of[j].y - of[i].y) < kWallEndDirectionReach);
        return of[j];
    };
    auto follow = [&](const std::vector<MaskPixel>& of, std::size_t i) {
        return FollowEdge(face, of[i], along(of, i, of.size() - 1), along(of, i, 1), boundary, edge, &of == outer, taken);
    };
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (static_cast<int>(candidates.size()) >= kMaxWallEdgeCandidates) {
            break;
        }
        std::optional<WallCandidate> found;
        if (outer == nullptr) {
            found = follow(vertices, i);
        } else if (outerHolds && outer->size() == vertices.size() && (*outer)[i] != vertices[i]) {
            // Only a vertex that does not stand on the face, or lies off the corner, is tried, at the
            // outline's vertex it became. Wherever the outline's vertex holds, it is the corner to
            // about a pixel: blur spreads the roof's step but keeps its half grey on the building's
            // edge, so the sides laid there meet on the corner whether the picture is sharp or
            // blurred by less than a pixel. A fitted vertex the fit or a parapet cut 2 px or more off
            // it may still stand on the face, yet its line towards the nadir runs beside the face's
            // edge farther than the edge is looked for across it: the edge shows from the corner.
            // Not for a face far darker than its roof in a blurred picture (startAtTheBlursReach):
            // its whole pixels stop short of the crease, the vertex it stands on says little of
            // where the corner is, and its top is held to the outline's corner only as closely as a
            // wall's length is measured, not to the corner's own pixel.
            const VertexLine line = VertexLine::Towards(vertices[i], {double(vertices[i].x), double(vertices[i].y)}, face.nadir);
            const bool offTheCorner = (face.sharp || !face.startAtTheBlursReach) &&
                                      std::hypot((*outer)[i].x - vertices[i].x, (*outer)[i].y - vertices[i].y) >= kFittedOffTheCorner;
            const bool standsOnTheFace = StandsOnTheFace(face, line, boundary, edge, 1.0);
            if (line.reach >= 1.0 && (offTheCorner || !standsOnTheFace)) {
                found = follow(*outer, i);
                // Its top must be the roof's outer edge: a face that goes on inside the roof's
                // corner is another building's wall (WallEdgeOuterCorner.h).
                if (found && FaceGoesOnInsideTheCorner(face, *found, *outer, i, along(*outer, i, outer->size() - 1), along(*outer, i, 1))) {
                    found.reset();
                }
                // Blurred, the face's edge is read where its grey crosses halfway to what lies
                // beside it, and near the corner the roof's light mixes into both: the top read
                // there may lie along the roof's edge beside the corner. Where the fitted vertex
                // stood on the face, the outline's vertex is tried only as the better corner: the
                // top must then lie on it as closely as the wall's length must be measured
                // (kWallLengthPrecision), as a dark face's top is held to the outline's corner. The
                // outline's vertex lies within a pixel of the corner, and the top, where the face's
                // top line meets the edge's, is placed no more precisely than that in a blurred
                // picture, on either side of it along the roof's edge: held to a pixel of the
                // vertex, a top the blur placed a fraction of a pixel the other way was refused
                // though it lay on the corner; one farther off than the length's precision was not
                // read at the corner, and would move the wall's length past it.
                if (found && standsOnTheFace && !face.sharp &&
                    std::hypot(found->corner.u - (*outer)[i].x, found->corner.v - (*outer)[i].y) > kWallLengthPrecision) {
                    found.reset();
                }
            }
        }
        if (!found) {
            continue;
        }
        found->vertex = i;
        edge.set(found->top.x, found->top.y, kMaskTracedBack);
        for (const MaskPixel& p : taken) {
            edge.set(p.x, p.y, kMaskTracedBack);
        }
        candidates.push_back(*found);
    }
    return candidates;
}

std::optional<WallCandidate> LongestWallEdge(const std::vector<WallCandidate>& candidates)
{
    std::optional<WallCandidate> longest;
    int best = 0;
    for (const WallCandidate& c : candidates) {
        if (c.length > best) {
            best = c.length;
            longest = c;
        }
    }
    return longest;
}

WallEdgeEnds WallEdgeInPhoto(const WallCandidate& edge, const AnalysisWindow& window)
{
    // Both ends lie on the edge's line, measured in the frame of grey read between pixel centres,
    // which reads window positions as photo points (a mask position stands for the pixel below and
    // right of it, a smooth position for the point itself).
    auto photo = [&](WindowPoint p) { return PhotoPoint{static_cast<float>(window.toX(p.u)), static_cast<float>(window.toY(p.v))}; };
    return {photo(edge.corner), photo(edge.foot)};
}

}  // namespace roofdetect
