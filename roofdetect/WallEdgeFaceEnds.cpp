#include "roofdetect/WallEdgeFaceEnds.h"

#include "roofdetect/LineFit.h"
#include "roofdetect/Median.h"
#include "roofdetect/Parapet.h"
#include "roofdetect/WallEdgeBorder.h"
#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallHeight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace roofdetect::wall_edge_detail {

namespace {

// The ends of an edge are checked up to this far (pixels) along the roof's edge from it ...
constexpr double kWallEndCheckReach = 8.0;
// ... where the face's top and bottom must run straight within this ...
constexpr double kWallEndStraight = 1.0;
// ... and, carried back to the edge, meet it within kWallFootAgreement of its foot and within this
// of its top (the roof's edge, a fitted line, shows the face's top less sharply).
constexpr double kWallTopAgreement = 2.0;
// At least this many samples of the face's top must remain where those nearest a silhouette
// corner were passed over: two always lie on a line.
constexpr int kLeastFaceSamples = 3;

// A face that ends at a line brighter than both the face and what lies beyond, by more than this
// many grey levels and more than the grain beyond, ends at the edge of a nearer roof: a pixel of
// roof between two walls stands out by tens of levels; blurred by a pixel, a line of roof a pixel
// or two wide by a few (the ground's own rise beside a true foot stays within a level or two).
constexpr double kLeastRidge = 3.0;

// In a picture sharper than a pixel's blur a step's grey mixes over about this far (pixels) each
// side of it.
constexpr double kSharpPictureMixes = 1.0;

// The lines beside the edge along which the face's ends are read; none where the roof's edge is
// too short or meets the edge at too small an angle for enough of them.
std::optional<FaceLines> FaceLinesBeside(const VertexLine& line, MaskPixel neighbour)
{
    FaceLines lines{line, neighbour.x - line.ou, neighbour.y - line.ov};
    lines.side = std::hypot(lines.du, lines.dv);
    if (lines.side < 1.0) {
        return std::nullopt;  // no roof's edge to read the face along
    }
    // The face's top and bottom run along the roof's edge and cross the edge's line at the angle
    // the roof's edge makes with it. Distances are measured across them: the face lines stand as
    // far from the edge's side, and each end is read as far about it, as on a face whose top
    // meets the edge square, so that where the angle is smaller the other side's grey, blurred
    // across the edge, reaches neither.
    lines.slant = lines.side / std::max(std::abs(line.au * lines.dv - line.av * lines.du), 1e-9);
    lines.reach = std::min(kWallEndCheckReach * lines.slant, lines.side / 2);
    if (lines.reach < 3.0 * lines.slant) {
        return std::nullopt;
    }
    lines.samples = static_cast<int>(std::floor((lines.reach + 1e-9) / lines.slant)) - 1;
    return lines;
}

bool IsRoofGrey(const WallFace& face, int grey);

// The coping's light past `t`, the last pixel of the face's grey below its top at `k` along the
// roof's edge: the brightest grey from a pixel past it out to the coping's width with its blur
// (WallFace::coping; a pixel where none is given). The coping, thinner than a pixel, shows its light
// only blurred into what lies either side: under a low sun a lit wall's coping has the parapet's
// shadow on the slab just behind it, as dark as the face or darker, and the two mix the pixel past
// the face's last one below the roof's grey while the coping's peak, up to its width and a pixel
// of blur farther out, still reads roof grey or lighter.
double CopingsLight(const WallFace& face, const FaceLines& lines, double k, double t)
{
    double light = 0.0;
    for (double past = lines.slant; past <= std::max(1.0, face.coping) * lines.slant + 1e-9; past += 0.25) {
        const WindowPoint p = lines.at(k, t - past);
        light = std::max(light, face.window->GetSmoothGrayLevel(p.u, p.v));
    }
    return light;
}

// Where the face begins (dir = -1: searched upwards from below the top) or ends (dir = +1:
// searched downwards from above the foot) at `k` along the roof's edge: first the last face
// pixel before one off the face, then, from there, where the grey crosses halfway between the
// face and what lies beyond (EndByHalfGrey), for the top against a parapet's coping a pixel
// across it (also where the half grey against what lies beyond is crossed only past a lit
// coping); past a line across the face beyond which the face's grey shows again (a ledge, a sill
// band), on to the next such pixel. `detail` is set where a detail of the face lies too
// near the end to read it there. `stopped` is set where the face's pixels ended with no end placed
// (something off the face's grey beyond them, no line across the face): where they stopped along
// the line. A bottom (dir = +1) that stopped so an end's reach or more above `end`, where the face
// ended along the edge, ends at something across the face that it does not enclose (a window of the
// lowest storey, its sill a metre or less above the ground, so near that blur and the shade at the
// foot join the strip below it to the ground), not at the wall's foot, which the edge showed
// farther down.
std::optional<PlacedEnd> FaceEndAt(const WallFace& face, const FaceLines& lines, double k, double end, int dir, bool& detail,
                                   std::optional<double>& stopped)
{
    stopped.reset();
    auto onFace = [&](double along) { return face.OnFace(lines.at(k, along)); };
    const double window = 2.0 + k;
    const double reach = EndGreyReach(face) * lines.slant;
    detail = false;
    for (double t = end - dir * window; dir * (t - end) <= window; t += dir * 0.25) {
        if (!onFace(t) || onFace(t + dir * 0.5)) {
            continue;
        }
        // A detail the face encloses (a window a storey's sill above the wall's bottom or below its
        // top) within the reach inside the end leaves no face's grey to place the end by, unless
        // the picture is sharp enough to read the face's grey between the two.
        double endReach = reach;
        for (double inside = 0.25; inside <= reach; inside += 0.25) {
            if (face.Encloses(lines.at(k, t - dir * inside))) {
                // In a sharp picture a step's grey mixes over about a pixel: with the face's own
                // grey showing over two pixels or more between the detail and the end, the end is
                // placed by greys read a pixel clear of both.
                const double clear = kSharpPictureMixes * lines.slant;
                if (!face.sharp || inside - 0.25 < 2.0 * clear) {
                    detail = true;
                    return std::nullopt;
                }
                endReach = inside - 0.25 - clear;
                break;
            }
        }
        const auto at = [&](double along) { return lines.at(k, along); };
        // The wall's top is the roof's outer edge. On a roof with a parapet that is the outer edge
        // of its coping, a light line about a pixel wide (0.2 to 0.3 m across) with the parapet's
        // inner face behind it, a wall in shade that may read as this face's grey a reach past the
        // top. Where the coping's light past the top is roof grey or lighter, the top is placed by
        // the half grey between the face and the pixel just past it, read a pixel across the top.
        const auto atTheCoping = [&]() -> std::optional<PlacedEnd> {
            const double coping = CopingsLight(face, lines, k, t);
            if (coping > face.roofGray || IsRoofGrey(face, static_cast<int>(std::lround(coping)))) {
                return EndByHalfGrey(*face.window, at, t, dir, lines.slant);
            }
            return std::nullopt;
        };
        if (auto placed = EndByHalfGrey(*face.window, at, t, dir, endReach)) {
            // Under a low sun a lit wall's coping is a light line over the face with the parapet's
            // shadow on the slab behind it, darker than the roof and near the face's grey: the half
            // grey between the face and that shadow a reach beyond is crossed only past the coping,
            // at its inner side, above the wall's top by the coping's width. Where no roof grey lies
            // beyond and the coping's own step lies nearer the face, the top is placed there.
            if (dir < 0 && !IsRoofGrey(face, placed->beyondGrey)) {
                if (auto coping = atTheCoping(); coping && coping->along > placed->along) {
                    return coping;
                }
            }
            return placed;
        }
        if (dir < 0) {
            if (auto placed = atTheCoping()) {
                return placed;
            }
        }
        // The face's own grey again past the line, as far out as inside it: no end, but a line
        // across the face narrower than the reach an end's grey is read at (a ledge, a sill band,
        // the frames of a row of windows), lighter or darker than the face. The face goes on
        // beyond it, and so does the search for its end.
        const WindowPoint beyond = lines.at(k, t + dir * reach), inside = lines.at(k, t - dir * reach);
        if (!face.OnFace(beyond) ||
            std::abs(face.window->GetSmoothGrayLevel(beyond.u, beyond.v) - face.window->GetSmoothGrayLevel(inside.u, inside.v)) > kWallFaceTolerance) {
            stopped = t;
            break;
        }
    }
    return std::nullopt;
}

// The least-squares line through `points`; none when a point lies farther than kWallEndStraight
// from it (the ends do not run straight).
std::optional<EndLine> StraightThrough(const std::vector<std::pair<double, double>>& points)
{
    const FittedLine line = FitLine(points);
    for (const auto& [k, t] : points) {
        if (std::abs(line.At(k) - t) > kWallEndStraight) {
            return std::nullopt;
        }
    }
    return EndLine{line.AtZero(), line.slope};
}

// Grey the gate would take for roof: within the roof region's band of the roof grey, or within
// the gate's difference of the picture's bright peak.
bool IsRoofGrey(const WallFace& face, int grey)
{
    return InRoofBand(grey, face.roofGray) || (face.roofPeak > 0 && std::abs(grey - face.roofPeak) < kGateDifference);
}

// The face's top is read only where roof lies beyond it: at a silhouette corner the roof above
// the face narrows to a wedge at the corner, and there the read past the top crosses the whole
// roof onto what lies behind it.
bool RoofBeyond(const WallFace& face, const std::optional<PlacedEnd>& placed)
{
    return placed && IsRoofGrey(face, placed->beyondGrey) && IsRoofGrey(face, placed->fartherGrey);
}

// Under a low sun a lit wall's parapet throws its shadow on the slab behind the coping: past the
// wall's top lie the coping's lit top (light, a coping's width), then the parapet's inner face and
// its shadow, darker, and only then the slab. The top read at `k` along the roof's edge (`placed`,
// against the coping) has roof beyond it where that order shows within the parapet's reach
// (WallFace::pastTheParapet) and the slab's grey holds there over an end's reach, as RoofBeyond
// reads it. At a silhouette corner the read past the top crosses the roof's wedge onto the
// outside, where no slab follows a shadow.
bool SlabBeyondTheParapetsShadow(const WallFace& face, const FaceLines& lines, double k, const std::optional<PlacedEnd>& placed)
{
    if (!placed || face.pastTheParapet <= 0.0) {
        return false;
    }
    const auto grey = [&](double along) {
        const WindowPoint p = lines.at(k, along);
        return static_cast<int>(std::lround(face.window->GetSmoothGrayLevel(p.u, p.v)));
    };
    // A coping thinner than a pixel mixes with the face and the shadow beside it: light where it
    // reads at least half way from the face's grey to the roof's.
    const auto light = [&](int g) { return 2 * g >= face.wallGray + face.roofGray; };
    const double reach = EndGreyReach(face) * lines.slant, last = placed->along - face.pastTheParapet * lines.slant;
    constexpr double kStep = 0.25;
    // The coping just past the top, then the shadow: the grey falls below the coping's.
    double t = placed->along - kStep;
    if (!light(grey(t))) {
        return false;
    }
    while (t >= last && light(grey(t))) t -= kStep;
    // The slab beyond the shadow, within the parapet's reach.
    for (; t >= last; t -= kStep) {
        if (IsRoofGrey(face, grey(t)) && IsRoofGrey(face, grey(t - reach))) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// True where, at `k` along the roof's edge, a pixel off the face's grey lies within the reach an
// end's grey is read at inside `end`: a detail of the wall or something before it there, not the
// face's grey running on past the end (another wall of nearly its grey beyond a crease).
bool OffTheFaceInsideTheEnd(const WallFace& face, const FaceLines& lines, double k, double end)
{
    const double reach = EndGreyReach(face) * lines.slant;
    for (double t = end - reach; t <= end; t += 0.5) {
        if (!face.OnFace(lines.at(k, t))) {
            return true;
        }
    }
    return false;
}

// An end placed within kEndPlaceAcross of where it truly is across its own line lies `slant`
// (1 / sin of the angle the face's top makes with the edge) times as far off along the edge.
// A line carried back to the edge from samples that begin farther out moves its end there by
// up to 1 + 2 carried / span times a sample's own error (two samples at the span's ends, each
// off by that error the other way): the top's samples passed over at a silhouette corner widen
// the top's error so, and the farther its `read` samples reach (never counted fewer than the face
// lines' own number), the less. Both ends together must give the wall's length within
// kWallLengthPrecision; at a smaller angle, or carried farther, this face gives no edge.
bool EndsPlacedPreciselyEnough(const FaceLines& lines, double carried, std::size_t read)
{
    const double span = (std::max(static_cast<double>(lines.samples), static_cast<double>(read)) - 1.0) * lines.slant;
    return kEndPlaceAcross * lines.slant * (2.0 + 2.0 * carried / span) <= kWallLengthPrecision;
}

// The wall's top is one straight line, the roof's outer edge. Where its samples do not run
// straight only because one of them ends above the line all the others make, by more than an end's
// reach, the face's grey ran on there past the top through something on the slab as dark as the
// face (the shadow a fitting on the roof casts, or the parapet's where the coping's light is weak),
// and roof was found only beyond it: that sample is read beside, as one ending below the line is.
// The others must make the line on their own, at least kLeastFaceSamples of them and all but that
// one; a top two samples leave, or one leaves below, is not straight (another building's roof
// beyond, a step in the roof) and gives none. Only where the coping's light was looked for over
// its width as the camera gives it (WallFace::coping): looked for a pixel past the top only, a
// sample ends high wherever the coping's light lies just beyond that pixel, and such a sample
// tells nothing of what lies on the slab. The sample is dropped from `read` and the others' line
// returned.
std::optional<EndLine> TopPastOneHighSample(const WallFace& face, const FaceLines& lines, FaceEndRead& read,
                                            std::vector<std::pair<double, double>>& points)
{
    if (static_cast<int>(points.size()) <= kLeastFaceSamples || face.coping <= 0.0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::vector<std::pair<double, double>> others = points;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
        const auto line = StraightThrough(others);
        const auto& [k, t] = points[i];
        if (!line || t >= line->met + line->slope * k - EndGreyReach(face) * lines.slant) {
            continue;
        }
        points = std::move(others);
        read.ends.erase(read.ends.begin() + static_cast<std::ptrdiff_t>(i));
        read.at.erase(read.at.begin() + static_cast<std::ptrdiff_t>(i));
        return line;
    }
    return std::nullopt;
}

}  // namespace

std::optional<FaceEndRead> FaceEndBeside(const WallFace& face, const FaceLines& lines, double end, int dir, double agreement, bool nearestOnly)
{
    FaceEndRead read;
    std::vector<std::pair<double, double>> points;
    bool roofBeyond = dir > 0;
    // The bottom's samples passed over beside something across the face near the foot (a window
    // or a door of the lowest storey): the wall's bottom is one level line all along the face, and
    // its windows and doors stand apart along it with the face's grey meeting the ground between
    // them. Where too few samples within the reach are left to make a line, as many samples more
    // as were passed over are read farther along the roof's edge, up to half its length, until
    // enough make one. Only in a picture sharper than a pixel's blur (WallFace::sharp): a line
    // carried back to the edge from samples farther out moves its end there by as much more as
    // each sample is off, and blurred, the face's grey and the ground's mix over more than a pixel
    // into the samples beside the windows' dark reveals.
    int passedOver = 0;
    for (double k = 2.0 * lines.slant;; k += lines.slant) {
        // The top is the roof's outer edge, straight all along: where the samples nearest a
        // silhouette corner were passed over, its line is carried back to the edge from farther
        // out, and more samples along it, up to half the roof's edge, place it there as precisely
        // as the height needs. Only where each sample is placed within kEndPlaceAcross: in a
        // picture no softer than a pixel's blur (WallFace::reachScale 1).
        if (static_cast<int>(points.size()) >= lines.samples &&
            (dir > 0 || read.carried <= 0.0 || face.reachScale > 1.0 || EndsPlacedPreciselyEnough(lines, read.carried, points.size()))) {
            break;
        }
        const bool bottomTooFew =
            dir > 0 && face.sharp && static_cast<int>(points.size()) < std::min(lines.samples, kLeastFaceSamples);
        const double bottomReach = bottomTooFew ? std::min(lines.reach + passedOver * lines.slant, std::max(lines.reach, lines.side / 2)) : lines.reach;
        if (k > bottomReach + 1e-9 && (dir > 0 || k > lines.side / 2)) {
            break;
        }
        bool detail = false;
        std::optional<double> stopped;
        const auto placed = FaceEndAt(face, lines, k, end, dir, detail, stopped);
        const bool above = dir > 0 && stopped && end - *stopped > EndGreyReach(face) * lines.slant;
        if (detail) {
            passedOver += dir > 0 ? 1 : 0;
            continue;  // read beside the detail only: between windows and beyond them
        }
        if (!roofBeyond) {
            if (!RoofBeyond(face, placed) && !(dir < 0 && SlabBeyondTheParapetsShadow(face, lines, k, placed))) {
                continue;
            }
            roofBeyond = true;
            read.carried = k - 2.0 * lines.slant;
        }
        // The wall's top is one straight level line with the roof beyond it. Where the samples
        // nearest the edge made one, a sample farther out whose face ends an end's reach or more
        // below it ended at something on the face, not at the top: it is read beside. So is one
        // whose end lies there with no roof beyond (the shadow a fitting on the roof casts down the
        // wall under a low sun), and one whose face's pixels stopped there with no end placed (a
        // window of a storey below the top, its frame and glass off the face's grey): the face goes
        // on above it to the top the samples nearer the edge show.
        const std::optional<double> faceEnds = !placed ? stopped : RoofBeyond(face, placed) ? std::nullopt : std::optional<double>(placed->along);
        if (dir < 0 && faceEnds && static_cast<int>(points.size()) >= kLeastFaceSamples) {
            const auto top = StraightThrough(points);
            if (top && *faceEnds > top->met + top->slope * k + EndGreyReach(face) * lines.slant) {
                continue;
            }
        }
        if (!placed) {
            // The wall's bottom is read from the edge outwards. Farther out a window and its sill
            // may reach down to the foot, or something stand before it (a car, a hedge), and no
            // end shows there: the bottom is the one the samples nearest the edge show, up to the
            // first that shows none, where enough of them lie before it to make a line.
            if (nearestOnly && dir > 0 && static_cast<int>(points.size()) >= kLeastFaceSamples && OffTheFaceInsideTheEnd(face, lines, k, end)) {
                read.shortened = true;
                break;
            }
            // Before the samples nearest the edge make a line, one whose end lies an end's reach or
            // more above the foot (`above`) is read beside: something across the face there.
            if (above && static_cast<int>(points.size()) < kLeastFaceSamples) {
                ++passedOver;
                continue;
            }
            return std::nullopt;
        }
        // The wall's bottom is one level line, and the foot where the edge's run ended (`end`) lies
        // on it. Before the samples nearest the edge make a line, one whose end lies an end's reach
        // or more above that foot ends at something across the face that reaches down near the
        // ground (a door or a window of the lowest storey, the border of a shadow cast across the
        // face's lower part): it is read beside, as one whose face's pixels stopped there with no end
        // placed (`above`), and the bottom is read from the samples beside it that meet the ground.
        if (nearestOnly && dir > 0 && static_cast<int>(points.size()) < kLeastFaceSamples &&
            end - placed->along > EndGreyReach(face) * lines.slant) {
            ++passedOver;
            continue;
        }
        // The wall's bottom is one straight line. Where the samples nearest the edge made one and a
        // sample farther out ends the face an end's reach or more above it, the face ends there at
        // something across it (a door or a window of the lowest storey reaching down near the
        // ground), not at the foot: the bottom is the one the nearest samples show, as where no
        // end shows.
        if (nearestOnly && dir > 0 && static_cast<int>(points.size()) >= kLeastFaceSamples) {
            const auto bottom = StraightThrough(points);
            if (bottom && placed->along < bottom->met + bottom->slope * k - EndGreyReach(face) * lines.slant) {
                read.shortened = true;
                break;
            }
        }
        read.farther = read.farther || k > lines.reach + 1e-9;
        read.ends.push_back(*placed);
        read.at.push_back(k);
        points.emplace_back(k, placed->along);
    }
    if (static_cast<int>(points.size()) < std::min(lines.samples, kLeastFaceSamples)) {
        return std::nullopt;
    }
    auto straight = StraightThrough(points);
    if (!straight && dir < 0) {
        straight = TopPastOneHighSample(face, lines, read, points);
    }
    if (!straight) {
        return std::nullopt;
    }
    // The end read from whole face pixels stops before the pixel the end passes through, so
    // the face's true end may lie up to a pixel farther out.
    const double outwards = dir * (straight->met - end);
    if (outwards < -agreement || outwards > agreement + 1.0) {
        return std::nullopt;
    }
    read.line = *straight;
    return read;
}

bool BottomLevelWithTop(const EndLine& top, const EndLine& bottom, double side)
{
    return std::abs(bottom.slope - top.slope) * side <= bottom.met - top.met;
}

bool FootHidden(const WallFace& face, const std::vector<PlacedEnd>& beyond)
{
    // In a picture sharper than a pixel's blur a line of roof a pixel or two wide keeps tens of
    // levels over the walls either side, while a lit face's own grey rises by a few levels over its
    // last pixels towards the foot (the lit ground throws light back onto the wall's lowest part),
    // no more than a flat face's grain: there only a line standing out by more than that grain is a
    // nearer roof's edge.
    const double least = face.sharp ? double(kFaceGrain) : kLeastRidge;
    std::vector<double> ridges;
    for (const PlacedEnd& end : beyond) {
        ridges.push_back(end.ridge - std::max(least, double(end.fartherSpread)));
    }
    const bool hangingWall = !ridges.empty() && Median(ridges) > 0.0;
    const bool nearerRoof = std::any_of(beyond.begin(), beyond.end(), [&](const PlacedEnd& end) { return IsRoofGrey(face, end.beyondGrey); });
    return nearerRoof || hangingWall;
}

bool RoofAcrossTheFace(const WallFace& face, const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom)
{
    const double reach = EndGreyReach(face) * lines.slant;
    for (const double k : bottom.at) {
        const double from = top.line.met + top.line.slope * k + reach;
        const double to = bottom.line.met + bottom.line.slope * k - reach;
        int roof = 0;  // half-pixel steps in a row on roof grey off the face
        for (double t = from; t <= to; t += 0.5) {
            const WindowPoint p = lines.at(k, t);
            const bool onRoof = !face.OnFace(p) && IsRoofGrey(face, static_cast<int>(std::lround(face.window->GetSmoothGrayLevel(p.u, p.v))));
            roof = onRoof ? roof + 1 : 0;
            if (roof > 2) {
                return true;
            }
        }
    }
    return false;
}

namespace {

// How much the grey a reach beyond the bottom (`near`) and as far again (`far`, where the picture
// shows it) changes along the bottom: the range of the greys its samples read there.
struct GreyChangeBeyond {
    int near = 0;
    int far = 0;
};

GreyChangeBeyond ChangeBeyond(const FaceEndRead& bottom)
{
    int nearLow = 255, nearHigh = 0, farLow = 255, farHigh = 0;
    for (const PlacedEnd& end : bottom.ends) {
        nearLow = std::min(nearLow, end.beyondGrey);
        nearHigh = std::max(nearHigh, end.beyondGrey);
        if (end.fartherGrey != kUnseenGrey) {
            farLow = std::min(farLow, end.fartherGrey);
            farHigh = std::max(farHigh, end.fartherGrey);
        }
    }
    return {nearHigh - nearLow, std::max(0, farHigh - farLow)};
}

// The half grey places one blurred step where it lies whatever the greys on either side of it, so
// the face's bottom, read against a ground that changes along it, still runs as its top does: both
// are level lines of one wall, and across the few pixels the samples span the two outer samples,
// each placed within kEndPlaceAcross across the bottom, turn its line by at most twice that.
// Where the grey a reach beyond the bottom changes along it by more than the face's tolerance
// (beyond how much the grey as far again changes) and the bottom turns away from the top by more,
// the crossings are pulled by what lies inside the reach: a dark band just below the face whose
// width changes along it, as the border of the wall's own cast shadow running off from the foot
// makes, moves each crossing by another amount, and the line through them meets the edge off the
// foot. True then: the bottom gives no foot.
bool BottomPulledByAChangingGrey(const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom)
{
    const GreyChangeBeyond change = ChangeBeyond(bottom);
    if (change.near - change.far <= kWallFaceTolerance) {
        return false;
    }
    const double span = bottom.at.back() - bottom.at.front();
    return std::abs(bottom.line.slope - top.line.slope) * span > 2.0 * kEndPlaceAcross * lines.slant;
}

// How far past the face's bottom, in end reaches, the face's grey is looked for again below a band
// across it ...
constexpr double kBandLookReach = 4.0;
// ... and over how many pixels in a row (across the bottom) it must show there.
constexpr double kFaceAgainRun = 2.0;

// Below a wall's foot lies the ground, not more of the wall. A band across the face wider than the
// reach an end's grey is read at (a balcony's front, a ledge with its shadow below it) ends the
// face's grey as the ground does, but past it the face's own grey shows again: within a flat
// face's grain of the face's grey, or of the grey read inside the bottom (a face's grey drifts
// along it under the sky's light), over kFaceAgainRun pixels in a row, within kBandLookReach end
// reaches past the bottom. True where that holds beside most of the edge: the bottom is such a
// band, and the foot lies farther down. (Asked of a bottom read over the samples nearest the edge
// only, which the samples farther out do not confirm.)
bool FaceGoesOnPastTheBottom(const WallFace& face, const FaceLines& lines, const FaceEndRead& bottom)
{
    const double reach = EndGreyReach(face) * lines.slant;
    int again = 0;
    for (std::size_t i = 0; i < bottom.at.size(); ++i) {
        const double k = bottom.at[i], e = bottom.ends[i].along;
        const WindowPoint pin = lines.at(k, e - reach);
        const double inside = face.window->GetSmoothGrayLevel(pin.u, pin.v);
        int run = 0, best = 0;
        for (double t = e + reach; t <= e + kBandLookReach * reach; t += 0.5) {
            const WindowPoint p = lines.at(k, t);
            if (!Seen(*face.window, p)) {
                break;
            }
            const double g = face.window->GetSmoothGrayLevel(p.u, p.v);
            run = std::abs(g - inside) <= kFaceGrain || std::abs(g - face.wallGray) <= kFaceGrain ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best * 0.5 >= kFaceAgainRun * lines.slant) {
            ++again;
        }
    }
    return 2 * again > static_cast<int>(bottom.at.size());
}

// The face's top and bottom are the pictures of two level lines of one wall, so both run to one
// point of the horizon (whose row the camera gives): where the roof's edge meets it. Carried there
// from the foot, the bottom has a slope the camera fixes. Where the ground beyond the bottom
// changes grey along it by more than the face's tolerance (a shadow's border reaching the bottom)
// the bottom found may be that shadow's border running on across the face (another building's
// shadow on the wall's lower corner, the shaded face as grey as the lit ground below it). True
// where such a bottom turns away from the slope the horizon gives by more than its outer samples,
// each placed within kEndPlaceAcross (widened as the picture's steps read wider than a pixel's
// blur, WallFace::reachScale), can turn it: it is no level line of the wall, and gives no foot.
// Whatever the ground, where the camera gives the horizon: a bottom is taken as straight where
// each sample lies within kWallEndStraight of its line, so one that turns off the horizon's slope
// by more than its two outer samples so placed can turn it is no level line either. A row of
// windows a metre or less above the foot lies within the blur of it; where a sample crosses a
// pane, the pane and the ground beyond it read as one darker grey from the pane's top on, which
// pulls that sample up the face and tilts the line through the samples, carried back to the
// edge, past the foot.
bool BottomOffTheHorizon(const WallFace& face, const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom)
{
    const bool changes = ChangeBeyond(bottom).near > kWallFaceTolerance;
    const double turn = BottomTurnOffTheHorizon(face, lines, top, bottom);
    return (std::isfinite(face.horizonV) && turn > 2.0 * kWallEndStraight) || (changes && turn > BottomTurnPlaced(face, lines));
}

// The share of a blurred step left `sigmas` of its blur inside where it crosses halfway: how far the
// grey there still lies from the grey on that side, over the whole step (1 - Phi(sigmas)).
double StepLeftAt(double sigmas) { return 0.5 * std::erfc(sigmas / std::numbers::sqrt2); }

// The wall's top is the roof's outer edge, the parapet's coping. Under a low sun a lit wall's
// parapet casts its shadow on the slab just behind it: above the face lie the coping, a light line
// under a pixel wide, and the shadow, a dark band. A blur of 1.5 to 2 px (2 sigmas each side of
// each edge) mixes the two into one band of about the face's grey, and the face's top is read at
// the lit slab's edge, above the building's corner by the band (the roof's outline is laid there
// too). The band is no higher than the camera shows the coping and the part of the parapet's
// shadow the parapet does not hide (ParapetBandBelowTheSlab). Beside the edge, at each of the
// top's samples, the greys 2 and 2.5 sigmas of the measured blur inside the top are held against
// the face's own grey read past the band and the blur: a single blurred step from the face's grey
// leaves the first within StepLeftAt (2.3%) of the step of it and the second within a grey level
// (0.6% of the steps a face shows against a roof), a band's own grey holds over both. True where,
// over the samples that read the face's own grey there (no detail), the first lies farther from it
// than the face's grain and that share of the step, and the second than the grain: a band of another grey lies inside the top, the
// wall's top lies somewhere within it, and the height would be too great. Only in a picture
// blurred more than a pixel (WallFace::reachScale above 1): sharper, the coping still shows apart
// from the shadow between the face and the slab, and the top is read at the coping.
bool BandInsideTheTop(const WallFace& face, const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom)
{
    if (!face.outlineRamp || face.reachScale <= 1.0) {
        return false;
    }
    const double band = ParapetBandBelowTheSlab(face, lines.line, top.line.met, bottom.line.met);
    const double sigma = *face.outlineRamp / kRampSigmas;
    constexpr std::array<double, 2> kInside{2.0, 2.5};
    std::array<std::vector<double>, kInside.size()> apart;
    std::vector<double> steps;
    for (std::size_t i = 0; i < top.at.size(); ++i) {
        const double k = top.at[i], t = top.ends[i].along;
        const WindowPoint past = lines.at(k, t + (band + kInside[0] * sigma) * lines.slant);
        if (!Seen(*face.window, past) || !face.OnFace(past) || face.Encloses(past)) {
            continue;
        }
        const double own = face.window->GetSmoothGrayLevel(past.u, past.v);
        for (std::size_t r = 0; r < kInside.size(); ++r) {
            const WindowPoint p = lines.at(k, t + kInside[r] * sigma * lines.slant);
            apart[r].push_back(std::abs(face.window->GetSmoothGrayLevel(p.u, p.v) - own));
        }
        steps.push_back(std::abs(top.ends[i].beyondGrey - own));
    }
    if (static_cast<int>(steps.size()) < kLeastFaceSamples) {
        return false;
    }
    const double step = Median(std::move(steps));
    return Median(std::move(apart[0])) > kFaceGrain + StepLeftAt(kInside[0]) * step && Median(std::move(apart[1])) > kFaceGrain;
}

}  // namespace

double WallPixelsPerMetre(const WallFace& face, const VertexLine& line, double top, double foot)
{
    if (face.camera == nullptr) {
        return 0.0;
    }
    const MeasuredWall wall = MeasureWall(WallCandidate{{}, line.at(top, 0.0), line.at(foot, 0.0), 0}, *face.window, *face.camera);
    return wall.height > 0.0 ? wall.length / wall.height : 0.0;
}

double ParapetBandBelowTheSlab(const WallFace& face, const VertexLine& line, double top, double foot)
{
    const double perMetreUp = WallPixelsPerMetre(face, line, top, foot);
    if (perMetreUp <= 0.0) {
        return 0.0;
    }
    const WindowPoint corner = line.at(top, 0.0);
    const double lean = RayAngleFromTheVertical(*face.camera, {static_cast<float>(face.window->toX(corner.u)), static_cast<float>(face.window->toY(corner.v))});
    const double perMetreAcross = perMetreUp / std::max(std::sin(lean), 1e-3);
    const double shadow = kParapetHighest / std::tan(kLowestSunDegrees * std::numbers::pi / 180.0);
    const double shown = kParapetThickest + std::max(0.0, shadow - kParapetHighest * std::tan(lean));
    return shown * std::cos(lean) * perMetreAcross;
}

double BottomTurnOffTheHorizon(const WallFace& face, const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom)
{
    // Along the roof's edge (the face lines' k, in which the top runs level) to its vanishing
    // point on the horizon; none where the edge runs level in the picture or the horizon is unknown.
    const WindowPoint corner = lines.line.at(top.line.met, 0.0);
    const double rise = lines.dv / lines.side;
    const bool meets = std::abs(rise) > 1e-9 && std::isfinite(face.horizonV) && std::abs(face.horizonV - corner.v) > 1e-9;
    const double length = bottom.line.met - top.line.met;
    // A level line through the foot meets the top's there: its slope is -length / (k there).
    const double level = meets ? -length * rise / (face.horizonV - corner.v) : 0.0;
    const double span = bottom.at.back() - bottom.at.front();
    return std::abs(bottom.line.slope - level) * span;
}

double BottomTurnPlaced(const WallFace& face, const FaceLines& lines) { return 2.0 * kEndPlaceAcross * lines.slant * face.reachScale; }

bool EndsOnMixedGrey(const std::vector<PlacedEnd>& beyond)
{
    const auto mixedEnds = std::count_if(beyond.begin(), beyond.end(), [](const PlacedEnd& end) {
        return std::abs(end.fartherGrey - end.beyondGrey) > kWallFaceTolerance;
    });
    return 2 * static_cast<std::size_t>(mixedEnds) > beyond.size();
}

bool OtherWallsTopFartherDown(const WallFace& face, const VertexLine& line, int faceSide, MaskPixel neighbour, double topAlong, double footAlong)
{
    const auto lines = FaceLinesBeside(line, neighbour);
    if (!lines) {
        return false;
    }
    // The other wall's grey: read a reach across the edge, clear of its blur, along its middle, clear
    // of both ends'.
    std::vector<double> greys;
    const double reach = EndGreyReach(face);
    for (double s = topAlong + 0.3 * (footAlong - topAlong); s <= topAlong + 0.7 * (footAlong - topAlong); s += 1.0) {
        const WindowPoint p = line.at(s, -faceSide * reach);
        greys.push_back(face.window->GetSmoothGrayLevel(p.u, p.v));
    }
    if (greys.empty()) {
        return false;
    }
    WallFace other = face;
    other.wallGray = static_cast<int>(std::lround(Median(std::move(greys))));
    other.details = nullptr;
    if (std::abs(other.wallGray - face.wallGray) <= kFaceGrain) {
        return false;  // no other wall to tell from this face across the edge
    }
    const auto top = FaceEndBeside(other, *lines, topAlong, -1, kWallEndCheckReach);
    return top && EndsPlacedPreciselyEnough(*lines, top->carried, top->ends.size()) && top->line.met - topAlong > 2.0 * kWallTopAgreement;
}

std::optional<int> FaceGreyAlongTheFoot(const WallFace& face, const VertexLine& line, MaskPixel neighbour, double topAlong, double foot)
{
    const auto lines = FaceLinesBeside(line, neighbour);
    if (!lines) {
        return std::nullopt;
    }
    const auto top = FaceEndBeside(face, *lines, topAlong, -1, kWallTopAgreement);
    if (!top) {
        return std::nullopt;
    }
    const double reach = EndGreyReach(face) * lines->slant;
    std::vector<double> greys;
    for (int i = 0; i < lines->samples; ++i) {
        const double k = (2.0 + i) * lines->slant;
        const WindowPoint p = lines->at(k, foot + top->line.slope * k - reach);
        if (Seen(*face.window, p) && !face.Encloses(p)) {
            greys.push_back(face.window->GetSmoothGrayLevel(p.u, p.v));
        }
    }
    if (static_cast<int>(greys.size()) < kLeastFaceSamples) {
        return std::nullopt;
    }
    const double median = Median(greys);
    const auto even = std::count_if(greys.begin(), greys.end(), [&](double g) { return std::abs(g - median) <= kWallFaceTolerance / 2.0; });
    if (2 * static_cast<std::size_t>(even) <= greys.size()) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(median));
}

std::optional<ShownEnds> FaceShowsTheEnds(const WallFace& face, const VertexLine& line, MaskPixel neighbour, double topAlong, double footAlong,
                                          const WallFace* atTheFoot)
{
    const auto lines = FaceLinesBeside(line, neighbour);
    if (!lines) {
        return std::nullopt;
    }
    const auto top = FaceEndBeside(face, *lines, topAlong, -1, kWallTopAgreement);
    const WallFace& footFace = atTheFoot ? *atTheFoot : face;
    const auto bottom = FaceEndBeside(footFace, *lines, footAlong, 1, kWallFootAgreement, true);
    if (!top || !bottom) {
        return std::nullopt;
    }
    // A bottom read farther along the face than the samples nearest the edge is a line carried
    // back to the edge from there, off at the edge by more than each sample is. The top carried
    // back so too (its samples nearest a silhouette corner passed over) adds as much again: the
    // wall's length between two carried lines is not placed precisely enough for a height.
    if (bottom->farther && top->carried > 0.0) {
        return std::nullopt;
    }
    if (!EndsPlacedPreciselyEnough(*lines, top->carried, top->ends.size()) || !BottomLevelWithTop(top->line, bottom->line, lines->side)) {
        return std::nullopt;
    }
    if (BottomPulledByAChangingGrey(*lines, *top, *bottom) || BottomOffTheHorizon(face, *lines, *top, *bottom)) {
        return std::nullopt;
    }
    if (bottom->shortened && FaceGoesOnPastTheBottom(footFace, *lines, *bottom)) {
        return std::nullopt;
    }
    if (FootHidden(face, bottom->ends) || RoofAcrossTheFace(face, *lines, *top, *bottom) || BandInsideTheTop(face, *lines, *top, *bottom)) {
        return std::nullopt;
    }
    return ShownEnds{*lines, *top, *bottom};
}

}  // namespace roofdetect::wall_edge_detail
