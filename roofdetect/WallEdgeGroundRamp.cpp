#include "roofdetect/WallEdgeGroundRamp.h"

#include "roofdetect/Median.h"
#include "roofdetect/WallEdgeBorder.h"
#include "roofdetect/WallEdgeConstants.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace roofdetect::wall_edge_detail {

namespace {

// Where the grey read across an end (`grey` at a distance past it, negative inside the face) first
// reaches `share` of the way from the face's grey `reach` (an end's grey reach) inside the end to
// the grey as far beyond it: read every quarter pixel from the face's side, placed between by
// straight interpolation; `reach` when it never does.
template <typename Grey>
double ShareReached(Grey grey, double share, double reach)
{
    const double face = grey(-reach);
    const double level = face + share * (grey(reach) - face);
    double previous = -reach, previousGrey = face;
    for (double t = previous + 0.25; t <= reach + 1e-9; t += 0.25) {
        const double g = grey(t);
        if ((g - level) * (face - level) <= 0.0) {
            return previous + (t - previous) * (previousGrey - level) / (previousGrey - g);
        }
        previous = t;
        previousGrey = g;
    }
    return reach;
}

// Pixels across the end per unit its greys are read past it: they are read along the edge's line
// so far that they lie as far across the roof's edge (FaceLines::slant), and an end whose line
// leans off the roof's edge (the wall's bottom, running to another vanishing point) lies nearer.
double AcrossTheEnd(const FaceLines& lines, const EndLine& end)
{
    const double u = lines.du / lines.side + end.slope * lines.line.au;
    const double v = lines.dv / lines.side + end.slope * lines.line.av;
    return 1.0 / std::max(std::hypot(u, v), 1e-9);
}

// How wide a step's ramp reads across an end, as EndProfile holds it: from a quarter of the way to
// three quarters (`ramp`), and twice from halfway, the crossing, to three quarters (`rampBeyond`),
// in pixels across the end: the median over the end's samples and the range of each.
struct RampRead {
    double width = 0.0;
    double beyond = 0.0;
    double widthGrain = 0.0;
    double beyondGrain = 0.0;
};

template <typename Grey>
RampRead RampAcross(const FaceLines& lines, const FaceEndRead& end, Grey grey, double reach)
{
    const double across = AcrossTheEnd(lines, end.line);
    std::vector<double> widths, beyond;
    for (std::size_t i = 0; i < end.ends.size(); ++i) {
        const auto at = [&](double past) { return grey(i, past); };
        const double quarter = ShareReached(at, 0.25, reach), half = ShareReached(at, 0.5, reach), threeQuarters = ShareReached(at, 0.75, reach);
        widths.push_back((threeQuarters - quarter) * across);
        beyond.push_back(2.0 * (threeQuarters - half) * across);
    }
    RampRead ramp;
    ramp.widthGrain = *std::max_element(widths.begin(), widths.end()) - *std::min_element(widths.begin(), widths.end());
    ramp.beyondGrain = *std::max_element(beyond.begin(), beyond.end()) - *std::min_element(beyond.begin(), beyond.end());
    ramp.width = Median(std::move(widths));
    ramp.beyond = Median(std::move(beyond));
    return ramp;
}

}  // namespace

EndProfile ReadEndProfile(const WallFace& face, const FaceLines& lines, const FaceEndRead& end, int dir)
{
    auto grey = [&](std::size_t i, double beyond) {
        const WindowPoint p = lines.at(end.at[i], end.ends[i].along + dir * beyond * lines.slant);
        return face.window->GetSmoothGrayLevel(p.u, p.v);
    };
    std::vector<double> justPast, past, inside, step;
    double faceLow = 255.0, faceHigh = 0.0, pastLow = 255.0, pastHigh = 0.0, nearLow = 255.0, nearHigh = 0.0;
    for (std::size_t i = 0; i < end.ends.size(); ++i) {
        const double nearIn = grey(i, -PastBlur(face)), nearOut = grey(i, PastBlur(face));
        const double farIn = grey(i, -EndGreyReach(face)), farOut = grey(i, EndGreyReach(face));
        justPast.push_back(nearOut);
        past.push_back(farOut);
        inside.push_back(std::abs(nearIn - farIn));
        step.push_back(std::abs(farIn - farOut));
        faceLow = std::min(faceLow, farIn);
        faceHigh = std::max(faceHigh, farIn);
        nearLow = std::min(nearLow, nearOut);
        nearHigh = std::max(nearHigh, nearOut);
        pastLow = std::min(pastLow, farOut);
        pastHigh = std::max(pastHigh, farOut);
    }
    EndProfile profile;
    profile.justPast = static_cast<int>(std::lround(Median(justPast)));
    profile.past = static_cast<int>(std::lround(Median(past)));
    profile.inside = Median(std::move(inside));
    profile.step = Median(std::move(step));
    profile.faceGrain = faceHigh - faceLow + 1.0;
    profile.beyondGrain = std::max(pastHigh - pastLow, nearHigh - nearLow) + 1.0;
    std::vector<double> spreads;
    for (const PlacedEnd& placed : end.ends) {
        spreads.push_back(placed.fartherSpread);
    }
    profile.groundGrain = Median(std::move(spreads)) + 1.0;
    const RampRead ramp = RampAcross(lines, end, grey, EndGreyReach(face));
    profile.ramp = ramp.width;
    profile.rampBeyond = ramp.beyond;
    profile.rampGrain = ramp.widthGrain;
    profile.rampBeyondGrain = ramp.beyondGrain;
    return profile;
}

namespace {

// The grey read kPastBlur from a crossing, between pixel centres, takes in a pixel whose centre
// lies up to half a pixel nearer the crossing, where the blur leaves more of the other grey: what
// is left there may exceed what the same blur leaves at another end, read at another phase of the
// pixel grid, by up to kPastBlur / (kPastBlur - 0.5) times.
constexpr double kPixelPhase = kPastBlur / (kPastBlur - 0.5);
// Read between pixel centres rather than through them, one step's ramp reads wider: by up to a
// pixel in quadrature. Sharp, a step spans one pixel or two as it falls on a pixel's border or
// across its centre (from a quarter of the way to three quarters: half a pixel or one); blurred,
// the two readings of one step stay within a pixel squared of each other.
constexpr double kPixelPhaseSquared = 1.0;
// Blurred by more than a pixel (a ramp wider than kRampTheReachesHold), the grey changes smoothly
// over several pixels and reading it between their centres shifts the two crossings of one step
// nearly alike: over every phase of the grid, steps blurred by a sigma of 1 to 3 pixels read
// within 0.45 pixels squared of each other (point-sampled or pixel-averaged). A storey a pixel or
// two tall of a grey between the face's and the ground's, which the blur runs into the bottom's
// ramp, widens it by more.
constexpr double kPixelPhaseSquaredBlurred = 0.5;

// A storey too low for the blur to show apart (a pixel or two tall, of a grey between the face's
// and the ground's) lies between the face's bottom and the ground: the grey goes from the face to
// the ground in two steps that the blur runs into one ramp, wider on the ground's side of the
// crossing than one step of the picture's blur; the crossing, taken for the foot, lies inside the
// storey. The face's top, one step in the same picture, shows that blur (its `ramp`); one step
// is symmetric about its crossing, so twice its share beyond the crossing reads as its whole
// width. So the bottom's share beyond (`rampBeyond`) reads no wider than the top's ramp, allowing
// for the pixel grid's phase (kPixelPhaseSquared), half the scatter of the two readings over
// their samples, and half a level of rounding at each of the two greys that place it (the grey
// rises a quarter of the step over half the share, so half a level moves each crossing by
// rampBeyond / step, and the doubled share by up to 4 rampBeyond / step).
bool OneStepToTheGround(const EndProfile& read, const EndProfile& top)
{
    const double rounding = read.step > 0.0 ? 4.0 * read.rampBeyond / read.step : 0.0;
    const double phase = top.ramp > kRampTheReachesHold ? kPixelPhaseSquaredBlurred : kPixelPhaseSquared;
    const double allowed = std::sqrt(top.ramp * top.ramp + phase) + (read.rampBeyondGrain + top.rampGrain) / 2 + rounding;
    return read.rampBeyond <= allowed;
}

}  // namespace

bool OneGroundBeyond(const FaceEndRead& bottom, const EndProfile& read, const EndProfile& top)
{
    const double blurShare = top.step > 0.0 ? (top.inside + top.faceGrain) / top.step : 1.0;
    const bool wide = read.inside > kPixelPhase * blurShare * read.step + read.faceGrain + 1.0;
    const bool band = std::abs(read.justPast - read.past) > read.inside + std::max(read.beyondGrain, read.groundGrain);
    return !wide && !band && !EndsOnMixedGrey(bottom.ends) && OneStepToTheGround(read, top);
}

namespace {

// A step has settled this many sigmas past its crossing.
constexpr double kSettledSigmas = 3.0;

}  // namespace

bool RampGoesOnPastTheBlur(const WallFace& face, const FaceLines& lines, const FaceEndRead& bottom, const EndProfile& read, const EndProfile& top)
{
    if (face.reachScale <= 1.0 || top.ramp <= 0.0) {
        return false;
    }
    const double settled = kSettledSigmas * top.ramp / kRampSigmas;
    const double farther = settled + EndGreyReach(face);
    const double least = std::max(kLeastBand, read.groundGrain);
    std::size_t goesOn = 0, seen = 0;
    for (std::size_t i = 0; i < bottom.ends.size(); ++i) {
        auto grey = [&](double past) -> std::optional<double> {
            const WindowPoint p = lines.at(bottom.at[i], bottom.ends[i].along + past * lines.slant);
            return Seen(*face.window, p) ? std::optional<double>(face.window->GetSmoothGrayLevel(p.u, p.v)) : std::nullopt;
        };
        const auto faceGrey = grey(-EndGreyReach(face)), atSettled = grey(settled), beyond = grey(farther);
        if (!faceGrey || !atSettled || !beyond) {
            continue;
        }
        ++seen;
        // The way the step went: from the face's grey to the grey at the settled point.
        const double way = *atSettled >= *faceGrey ? 1.0 : -1.0;
        if ((*beyond - *atSettled) * way > least) {
            ++goesOn;
        }
    }
    return seen > 0 && 2 * goesOn > seen;
}

namespace {

// A shadow keeps this share of the lit ground's grey at least (sky light under a clear sky) and
// at most (a bright, hazy sky): outside it, a band darker than the ground is no shadow.
constexpr double kShadeLeast = 0.25;
constexpr double kShadeMost = 0.8;
// The building's own shadow along the edge's line is at least this share of the face above it
// (see ShadowBelowTheFace); lower storeys below it are shorter.
constexpr double kShadowLeastLength = 0.4;

}  // namespace

bool ShadowBelowTheFace(const ShownEnds& shown, const FaceEndRead& bandBottom, int band)
{
    std::vector<double> beyond;
    for (const PlacedEnd& end : bandBottom.ends) {
        beyond.push_back(end.beyondGrey);
    }
    if (beyond.empty()) {
        return false;
    }
    const double ground = Median(std::move(beyond));
    const double face = shown.bottom.line.met - shown.top.line.met;
    const double length = bandBottom.line.met - shown.bottom.line.met;
    return band >= kShadeLeast * ground && band <= kShadeMost * ground && length >= kShadowLeastLength * face;
}

}  // namespace roofdetect::wall_edge_detail
