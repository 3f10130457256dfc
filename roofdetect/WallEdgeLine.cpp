#include "roofdetect/WallEdgeLine.h"

#include "roofdetect/Median.h"
#include "roofdetect/WallEdgeBlur.h"
#include "roofdetect/WallEdgeBorder.h"
#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallEdgeHalfGrey.h"
#include "roofdetect/WallHeight.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace roofdetect::wall_edge_detail {

namespace {

// The edge's place across its line is taken from this many of its first steps.
constexpr std::size_t kOffsetSteps = 5;

// What of a balcony or a ledge hides the wall's corner (metres on the wall), seen from the camera.
// Each stands in front of the wall: a balcony's front is about 1.2 m tall, and what juts out does so
// by a metre or less. Seen from above at the camera's tilt t (the rays' angle from the vertical), a
// thing that far in front of the wall lies over the wall depth / tan t below its own height, so the
// band spans the front and that much more. Never more than a storey's height (3 m): ledges,
// balconies and sills belong each to one storey, and between two storeys' bands the face shows
// again at the corner. A band hiding more is a storey of another grey, or something standing
// before the wall, and the edge ends there.
constexpr double kBalconyFront = 1.2;
constexpr double kBalconyDepth = 1.0;
constexpr double kStoreyHeight = 3.0;
double BandAcrossTheCorner(const ObliqueCamera& camera)
{
    const double tangent = std::tan(camera.tilt());
    return tangent > 0.0 ? std::min(kStoreyHeight, kBalconyFront + kBalconyDepth / tangent) : kStoreyHeight;
}
// Below such a band the edge must show again this many steps in a row, within the tolerance it is
// followed within (kWallEdgeTolerance), and this many of them on its place (kWallEdgeOnLine): a
// step or two of a wall's grain or stains can fall on the line by chance, and the face's tiles,
// grain and stains move each step's last whole face pixel across the line by up to a pixel, so that
// below a band, as above it (FollowDown), the steps of one straight edge fall on its place and
// beside it by turns, and three in a row on it may never come. Another line beside the edge (a
// shadow's border on the ground below the foot) keeps its own place, off the edge's.
constexpr int kEdgeBackSteps = 3;
constexpr int kEdgeBackOnPlace = 2;

// Where, from `foot` down the line, the edge comes back (kEdgeBackSteps, kEdgeBackOnPlace): the
// first step of that run, the band that hides the edge from `foot` (the edge's last step above it)
// to there spanning no more than BandAcrossTheCorner of the wall. The band is read over the steps
// that miss the edge, from the first to the last: the step above it and the one where the edge
// shows again are steps on the edge, off the band, so read from one to the other the band would
// take in up to two steps it does not hide. The blur only widens what a band hides (its light
// mixes into the face's pixels a step or so either side of it), so its missed steps span at least
// the band's own rows less the two steps either end that the pixel grid may cut off. At a pixel or
// so a metre (a tall building in a small picture) those two steps are two metres: a ledge's lit top,
// a sill or a window's lit frame by the corner, two or three steps under the blur, read so would
// pass for a band taller than a storey's, and the run would end there, short of the foot. The
// band's metres are read as those of a wall whose foot stood at the band's lower end: more than the
// band's own where the wall goes on below it (HeightBetweenRows). None otherwise, or without the
// camera.
std::optional<double> EdgeBackBelowABand(const WallFace& face, const VertexLine& line, int faceSide, double offset, double foot)
{
    if (face.camera == nullptr) {
        return std::nullopt;
    }
    auto row = [&](double s) { return face.window->toY(line.at(s, offset).v); };
    const double band = BandAcrossTheCorner(*face.camera);
    // The steps in a row within the tolerance, and how many of them lie on the place.
    int run = 0, onPlace = 0;
    for (double s = foot + 1.0; s <= line.reach; s += 1.0) {
        const auto e = EdgeAcross(face, line, s, offset, kWallEdgeTolerance, faceSide, true);
        const bool back = e && std::abs(*e - offset) <= kWallEdgeTolerance;
        run = back ? run + 1 : 0;
        onPlace = back ? onPlace + (std::abs(*e - offset) <= kWallEdgeOnLine ? 1 : 0) : 0;
        // The band's missed steps so far: from the first below `foot` to this one.
        if (!back && HeightBetweenRows(*face.camera, row(foot + 1.0), row(s)) > band) {
            return std::nullopt;
        }
        if (run >= kEdgeBackSteps && onPlace >= kEdgeBackOnPlace) {
            return s - (run - 1);
        }
    }
    return std::nullopt;
}

}  // namespace

double CornerRoundedDownTo(const WallFace& face)
{
    if (!face.startAtTheBlursReach || face.reachScale <= 1.0 || !face.outlineRamp) {
        return 0.0;
    }
    return 2.0 * kMixedSigmasEachSide * BlurSigmaForRamp(*face.outlineRamp);
}

std::optional<double> EdgeAcross(const WallFace& face, const VertexLine& line, double s, double guess, double range, int faceSide, bool belowTop)
{
    auto onFace = [&](double e) { return face.OnFace(line.at(s, e)); };
    auto onRoof = [&](double e) {
        const WindowPoint p = line.at(s, e);
        return InRoofBand(face.window->GetGrayLevel(p.u, p.v), face.roofGray);
    };
    // Beyond the picture's border nothing is known: the border is no edge of the face, so a step
    // whose pixels reach past it is not read.
    auto seen = [&](double e) {
        const WindowPoint p = line.at(s, e);
        return face.window->InPicture(p.u, p.v);
    };
    constexpr double kStep = 0.5;
    for (double k = 0.0; k <= range + 1e-9; k += kStep) {
        for (const double e : {guess - k, guess + k}) {
            // The step lies between e - faceSide * step / 2 (off the face) and e + faceSide * step / 2.
            const double in = e + faceSide * kStep / 2, out = e - faceSide * kStep / 2;
            if (seen(in + faceSide * kStep) && seen(out - faceSide * kStep) && onFace(in) && onFace(in + faceSide * kStep) && !onFace(out) &&
                !onFace(out - faceSide * kStep) && !(belowTop && onRoof(out - faceSide * kStep))) {
                return e;
            }
            if (k == 0.0) {
                break;
            }
        }
    }
    return std::nullopt;
}

double EdgePlaceByHalfGrey(const WallFace& face, const VertexLine& line, int faceSide, double offset, double top, double foot)
{
    std::vector<double> places;
    constexpr int kPlaces = 7;
    for (int i = 1; i <= kPlaces; ++i) {
        const double s = top + (foot - top) * (0.2 + 0.6 * i / (kPlaces + 1.0));
        const auto placed = PlaceByHalfGrey(*face.window, [&](double e) { return line.at(s, e); }, offset, -faceSide, EndGreyReach(face));
        if (placed && std::abs(*placed - offset) <= kWallEdgeTolerance) {
            places.push_back(*placed);
        }
    }
    if (2 * places.size() <= kPlaces) {
        return offset;
    }
    return Median(std::move(places));
}

std::optional<double> FaceTopAlong(const WallFace& face, const VertexLine& line, int faceSide, double offset, double lastStart)
{
    for (double a = 0.25; a <= lastStart; a += 0.25) {
        if (EdgeAcross(face, line, a, offset, 1.0, faceSide, false)) {
            return a;
        }
    }
    return std::nullopt;
}

FollowedEdge FollowDown(const WallFace& face, const VertexLine& line, int faceSide, double offset, double faceTop, double startReach,
                        bool placeBelowTheCorner)
{
    std::vector<double> firstSteps, firstCrossings, cornerSteps;
    // Where the step across the line crosses halfway between the greys either side of it, read
    // over the first steps as the whole face pixels place the edge there; none where most of them
    // show no such crossing, or in a picture blurred more than a pixel, where the first steps lie
    // within the blur of the corner and the roof's grey mixes into their crossings.
    std::optional<double> crossingPlace;
    auto crossingAt = [&](double s, double guess) {
        return PlaceByHalfGrey(*face.window, [&](double e) { return line.at(s, e); }, guess, -faceSide, EndGreyReach(face));
    };
    auto onThePlace = [&](double e) { return std::abs(e - offset) <= kWallEdgeOnLine; };
    auto crossesOnThePlace = [&](double s) {
        if (!crossingPlace) {
            return false;
        }
        const auto placed = crossingAt(s, offset);
        return placed && std::abs(*placed - *crossingPlace) <= kWallEdgeOnLine;
    };
    // With `placeBelowTheCorner`, the place read over the rows the blur rounds the face's corner
    // holds only down to them: below them it is read again from the first steps there.
    const double cornerRounded = placeBelowTheCorner ? CornerRoundedDownTo(face) : 0.0;
    double s = faceTop;
    FollowedEdge run{s - 1.0, offset, s - 1.0};
    int missed = 0;
    for (; s <= line.reach && missed < 2; s += 1.0) {
        const auto e = EdgeAcross(face, line, s, offset, kWallEdgeTolerance, faceSide, s > startReach + 2.0);
        if (!e || std::abs(*e - offset) > kWallEdgeTolerance) {
            ++missed;
            continue;
        }
        missed = 0;
        if (s < cornerRounded) {
            if (cornerSteps.size() < kOffsetSteps) {
                cornerSteps.push_back(*e);
                offset = Median(cornerSteps);
            }
        } else if (firstSteps.size() < kOffsetSteps) {
            firstSteps.push_back(*e);
            offset = Median(firstSteps);
            if (const auto placed = crossingAt(s, *e)) {
                firstCrossings.push_back(*placed);
            }
            if (face.sharp && firstSteps.size() == kOffsetSteps && 2 * firstCrossings.size() > kOffsetSteps) {
                crossingPlace = Median(firstCrossings);
            }
        }
        if (onThePlace(*e)) {
            run.foot = run.crossingFoot = s;
        } else if (crossesOnThePlace(s)) {
            run.crossingFoot = s;
        }
    }
    // Each foot refined to a quarter pixel.
    auto refined = [&](double foot, bool byCrossing) {
        for (double a = foot + 0.25; a < foot + 1.0; a += 0.25) {
            const auto e = EdgeAcross(face, line, a, offset, kWallEdgeTolerance, faceSide, true);
            if (!e || !(onThePlace(*e) || (byCrossing && crossesOnThePlace(a)))) {
                return a - 0.25;
            }
        }
        return foot;
    };
    run.foot = refined(run.foot, false);
    run.crossingFoot = run.crossingFoot > run.foot ? refined(run.crossingFoot, true) : run.foot;
    run.offset = offset;
    return run;
}

double GreyRunsInside(const WallFace& face, const VertexLine& line, int faceSide, double offset, double foot, double grey)
{
    double insideEnd = foot;
    while (insideEnd < line.reach) {
        const WindowPoint p = line.at(insideEnd + 0.25, offset + faceSide * kFootInside);
        if (!Seen(*face.window, p) || std::abs(face.window->GetSmoothGrayLevel(p.u, p.v) - grey) > kWallFaceTolerance) {
            break;
        }
        insideEnd += 0.25;
    }
    return insideEnd;
}

double FootGuessInside(const WallFace& face, const VertexLine& line, int faceSide, double offset, double foot, double grey)
{
    auto inside = [&](double along) { return line.at(along, offset + faceSide * kFootInside); };
    const double insideEnd = GreyRunsInside(face, line, faceSide, offset, foot, grey);
    const auto placed = PlaceByHalfGrey(*face.window, inside, insideEnd, 1, EndGreyReach(face));
    return placed ? std::max(foot, *placed) : foot;
}

double BottomMeetsTheLine(const VertexLine& line, MaskPixel neighbour, double along, double inside)
{
    const double du = neighbour.x - line.ou, dv = neighbour.y - line.ov;
    const double runAlong = line.au * du + line.av * dv, runAcross = std::abs(line.au * dv - line.av * du);
    if (runAcross < 1e-9) {
        return along;
    }
    return along - inside * runAlong / runAcross;
}

bool FaceGreyCrossesTheLineBelow(const WallFace& face, const VertexLine& line, int faceSide, double offset, double faceTop, double edgeEnd, double guess)
{
    if (guess - edgeEnd <= edgeEnd - faceTop) {
        return false;
    }
    const double reach = EndGreyReach(face);
    auto grey = [&](double along, double across) {
        const WindowPoint p = line.at(along, offset + across);
        return face.window->GetSmoothGrayLevel(p.u, p.v);
    };
    int onFace = 0;
    std::vector<double> across, fromFace;
    for (double s = edgeEnd + reach; s <= guess - reach; s += 1.0) {
        if (face.OnFace(line.at(s, offset - faceSide * reach))) {
            ++onFace;
        }
        const double inside = grey(s, faceSide * reach);
        across.push_back(std::abs(inside - grey(s, -faceSide * reach)));
        fromFace.push_back(std::abs(inside - face.wallGray));
    }
    return !across.empty() && 2 * static_cast<std::size_t>(onFace) > across.size() && 2.0 * Median(across) < Median(fromFace);
}

double InsideGrey(const WallFace& face, const VertexLine& line, int faceSide, double offset, double along)
{
    const WindowPoint p = line.at(along, offset + faceSide * kFootInside);
    return face.window->GetSmoothGrayLevel(p.u, p.v);
}

void TakeBoundaryAlong(const VertexLine& line, const std::vector<MaskPixel>& boundary, double offset, double foot, std::vector<MaskPixel>& taken)
{
    for (const MaskPixel& p : boundary) {
        const double a = line.along(p);
        if (a > 0.0 && a <= foot + 1.0 && std::abs(line.across(p) - offset) <= kWallLineReach) {
            taken.push_back(p);
        }
    }
}

FollowedEdge FollowOnBelowBands(const WallFace& face, const VertexLine& line, int faceSide, double faceTop, const FollowedEdge& followed,
                                double startReach)
{
    FollowedEdge run = followed;
    // The edge's place across is known once its first steps were read: only below them is a band
    // told from a place read wrong.
    if (followed.foot - faceTop < static_cast<double>(kOffsetSteps)) {
        return run;
    }
    while (const auto back = EdgeBackBelowABand(face, line, faceSide, run.offset, run.foot)) {
        const FollowedEdge below = FollowDown(face, line, faceSide, run.offset, *back, startReach);
        if (below.foot <= run.foot) {
            break;
        }
        run.foot = below.foot;
    }
    return run;
}

}  // namespace roofdetect::wall_edge_detail
