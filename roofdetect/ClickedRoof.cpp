#include "roofdetect/ClickedRoof.h"

#include "roofdetect/Median.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>
#include <optional>

namespace roofdetect {

namespace {

// The roof's grey along the way from the click to a corner is the mean of a box of
// (2 kRoofBoxHalf + 1)^2 pixels, read where every pixel of the box has its neighbours up to
// kRoofGreyInside away in the region's band: two pixels or more inside the region, clear of the
// grey blur mixes in from the walls and the ground.
constexpr int kRoofBoxHalf = 2;
constexpr int kRoofGreyInside = 3;
// Readings this far apart (pixels) are compared: more than a box's width, so that a boundary
// blurred over a pixel or two lies wholly between two of them.
constexpr int kRoofStepSpan = 2 * kRoofBoxHalf + 4;
// What two readings a span apart differ by beyond the drift of the roof's grey along the way
// (shading, vignetting) marks a boundary when it exceeds both this many grey levels (rounding to
// whole levels leaves a smoothly shaded roof in steps of one level, and box means of 25 pixels of
// a sensor's noise, a level or two, wander by up to three quarters of a level over a few spans) ...
constexpr double kRoofStepLeast = 1.75;
// ... and this many times the grain: the spread of what the other pairs of the way differ by
// beyond the drift (box means of the roof's grain, blurred or not) ...
constexpr double kRoofStepSpread = 3.5;
// ... up to the least step plus as many times the roof's own texture about the click (stains,
// patches, moss: RoofTextureAboutTheClick), however much the way's pairs wander (a step's flanks,
// shading that bends, counted into the way's grain, would otherwise let a boundary pass). Read
// about the click, the texture is the roof's own, clear of any boundary the way crosses.
double TextureStep(double texture) { return kRoofStepLeast + kRoofStepSpread * texture; }
// However little the way's own pairs wander (a short way, or one along a smooth stretch, says
// little of the stains it crosses), a step is more than this many times the roof's texture: a
// stain's change over a span exceeds three times the spread of such changes about the click a
// few times in a thousand, while on a plain roof (a texture of half a level or so) a boundary
// step of 3 levels still stands out.
constexpr double kRoofTextureSpread = 3.0;
double StepAllowed(double texture, double wayGrain)
{
    return std::max({kRoofStepLeast, kRoofTextureSpread * texture, std::min(TextureStep(texture), kRoofStepSpread * wayGrain)});
}
// With fewer pairs than this the way says nothing about the roof's grain and drift ...
constexpr std::size_t kRoofStepReadings = 8;
// ... and only a step of more than this many levels, or than the roof's texture step and the least
// step more, marks a boundary there: more than a roof's own texture and a drift it cannot read
// make within a span.
constexpr double kRoofShortWayStep = 3.0 * kRoofStepLeast;
double ShortWayStep(double texture) { return std::max(kRoofShortWayStep, TextureStep(texture) + kRoofStepLeast); }
// The drift beside a step is read from at least this many pairs.
constexpr std::size_t kRoofDriftPairs = kRoofStepSpan / 2;

// The mean grey of the box of (2 half + 1)^2 pixels about window pixel (u, v), or none where the
// box is not well inside the band (kRoofGreyInside clear of its edge).
std::optional<double> BoxMeanInBand(const AnalysisWindow& window, const ByteMask& band, int u, int v, int half)
{
    const int reach = half + kRoofGreyInside;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (band.at(u + dx, v + dy) == 0) {
                return std::nullopt;
            }
        }
    }
    int sum = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            sum += window.GetGrayLevel(u + dx, v + dy);
        }
    }
    return sum / double((2 * half + 1) * (2 * half + 1));
}

// The way's reading about window pixel (u, v): the mean of a box of the way's size.
std::optional<double> RoofBoxMean(const AnalysisWindow& window, const ByteMask& band, int u, int v)
{
    return BoxMeanInBand(window, band, u, v, kRoofBoxHalf);
}

}  // namespace

namespace {

// The pixels the way from (u0, v0) to (u1, v1) is read at: one a pixel apart, rounded to the
// nearest pixel.
std::vector<MaskPixel> PixelsAlongTheWay(double u0, double v0, double u1, double v1)
{
    const double length = std::hypot(u1 - u0, v1 - v0);
    const int count = static_cast<int>(std::floor(length));
    std::vector<MaskPixel> pixels;
    for (int i = 0; i <= count; ++i) {
        const double t = count > 0 ? double(i) / length : 0.0;
        pixels.push_back({static_cast<int>(std::lround(u0 + (u1 - u0) * t)), static_cast<int>(std::lround(v0 + (v1 - v0) * t))});
    }
    return pixels;
}

}  // namespace

std::vector<std::optional<double>> RoofGreyAlongTheWay(const AnalysisWindow& window, const ByteMask& band, double u0, double v0, double u1, double v1)
{
    std::vector<std::optional<double>> readings;
    for (const MaskPixel& p : PixelsAlongTheWay(u0, v0, u1, v1)) {
        readings.push_back(RoofBoxMean(window, band, p.x, p.y));
    }
    return readings;
}

namespace {

// Two readings compared: `from` before `to` along the way.
struct ComparedPair {
    std::size_t from = 0;
    std::size_t to = 0;
};

// Each reading with the first reading at least kRoofStepSpan farther along: where readings drop
// out (the box leaves the band near the region's outline or a hole in it), the readings on either
// side of the gap are compared, so that a boundary inside the gap still lies between two of them.
std::vector<ComparedPair> PairsAlongTheWay(const std::vector<std::optional<double>>& readings)
{
    std::vector<ComparedPair> pairs;
    std::size_t to = 0;
    for (std::size_t from = 0; from < readings.size(); ++from) {
        if (!readings[from]) {
            continue;
        }
        to = std::max(to, from + kRoofStepSpan);
        while (to < readings.size() && !readings[to]) {
            ++to;
        }
        if (to >= readings.size()) {
            break;
        }
        pairs.push_back({from, to});
    }
    return pairs;
}

// The nearest reading at least kRoofStepSpan before reading `at` (`dir` -1) or after it (`dir`
// +1); where the way's readings end sooner, its first or last reading.
std::size_t ReadingASpanAway(const std::vector<std::optional<double>>& readings, std::size_t at, int dir)
{
    std::size_t found = at;
    for (std::size_t k = 1; k < readings.size(); ++k) {
        if ((dir < 0 && k > at) || (dir > 0 && at + k >= readings.size())) {
            break;
        }
        const std::size_t i = dir < 0 ? at - k : at + k;
        if (readings[i]) {
            found = i;
            if (k >= kRoofStepSpan) {
                break;
            }
        }
    }
    return found;
}

// The readings of one way, the pairs compared along it and each pair's change per pixel.
struct ReadWay {
    const std::vector<std::optional<double>>& readings;
    std::vector<ComparedPair> pairs;
    std::vector<double> rates;

    explicit ReadWay(const std::vector<std::optional<double>>& r) : readings(r), pairs(PairsAlongTheWay(r))
    {
        for (const ComparedPair& p : pairs) {
            rates.push_back(change(p.from, p.to) / double(p.to - p.from));
        }
    }
    double change(std::size_t from, std::size_t to) const { return *readings[to] - *readings[from]; }
};

// The median change per pixel of readings half a span apart (kRoofStepSpan / 2) that lie wholly
// before reading `from` or wholly after reading `to`; none unless at least kRoofDriftPairs / 2
// such pairs lie on each side (the flank of a blotch on one side is no drift of the roof).
std::optional<double> DriftOverHalfSpans(const std::vector<std::optional<double>>& readings, std::size_t from, std::size_t to)
{
    constexpr std::size_t half = kRoofStepSpan / 2;
    std::vector<double> rates;
    std::size_t before = 0, after = 0;
    for (std::size_t i = 0; i + half < readings.size(); ++i) {
        const bool isBefore = i + half <= from, isAfter = i >= to;
        if ((isBefore || isAfter) && readings[i] && readings[i + half]) {
            rates.push_back((*readings[i + half] - *readings[i]) / double(half));
            ++(isBefore ? before : after);
        }
    }
    if (before < kRoofDriftPairs / 2 || after < kRoofDriftPairs / 2) {
        return std::nullopt;
    }
    return Median(std::move(rates));
}

// The roof's drift along the way (shading, vignetting, a stain fading out) beside a step between
// the readings of `step`: the median change per pixel of the pairs that share no stretch of the
// way with it. The pairs straddling a boundary change by its step, and all of them overlap
// `step` when it straddles the boundary too; counted in, they would tilt the drift towards the
// step. Where fewer than kRoofDriftPairs pairs lie apart (a short way, most of whose pairs
// straddle the step), the drift is read from readings half a span apart on both sides of the
// step; where too few of those lie on either side, the whole way's drift `drift` stands in.
double DriftAwayFrom(const ReadWay& way, const ComparedPair& step, double drift)
{
    std::vector<double> away;
    for (std::size_t k = 0; k < way.pairs.size(); ++k) {
        const ComparedPair& p = way.pairs[k];
        if (p.to < step.from || p.from > step.to) {
            away.push_back(way.rates[k]);
        }
    }
    if (away.size() >= kRoofDriftPairs) {
        return Median(std::move(away));
    }
    return DriftOverHalfSpans(way.readings, step.from, step.to).value_or(drift);
}

// The roof's grain as box means see it (blurred or not): the spread, as a standard deviation,
// of what the pairs that share no stretch of the way with `step` change by beyond `drift`. A
// boundary moves every pair that straddles it, and all of those overlap a pair that straddles
// it too.
double GrainAwayFrom(const ReadWay& way, const ComparedPair& step, double drift)
{
    std::vector<double> away;
    for (const ComparedPair& p : way.pairs) {
        if (p.to < step.from || p.from > step.to) {
            away.push_back(way.change(p.from, p.to) - drift * double(p.to - p.from));
        }
    }
    return away.empty() ? 0.0 : SpreadAbout(away, 0.0);
}

// The slab's drift along the whole way, read over stretches longer than a blotch: the median
// change per pixel of readings at least `blotch` pixels apart (Theil and Sen's line through them);
// none where the readings span no more than two such stretches or fewer than kRoofDriftPairs such
// pairs can be read. A stain on the slab is a blotch with the slab's grey on every side, so of
// the pairs farther apart than its width few have an end on it, and its flanks, which change the
// grey quickly over a few pixels, tilt the fit little.
std::optional<double> DriftOverBlotches(const std::vector<std::optional<double>>& readings, std::size_t blotch)
{
    std::vector<double> rates;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (!readings[i]) continue;
        for (std::size_t j = i + blotch; j < readings.size(); ++j) {
            if (readings[j]) rates.push_back((*readings[j] - *readings[i]) / double(j - i));
        }
    }
    const auto first = std::find_if(readings.begin(), readings.end(), [](const auto& r) { return r.has_value(); });
    const auto last = std::find_if(readings.rbegin(), readings.rend(), [](const auto& r) { return r.has_value(); });
    if (rates.size() < kRoofDriftPairs || first == readings.end() || std::size_t(std::distance(first, last.base())) <= 2 * blotch) {
        return std::nullopt;
    }
    return Median(std::move(rates));
}

// The drift credited to the slab beside a step: as far as both the readings beside it (`beside`,
// DriftAwayFrom) and the whole way read over blotches (`overBlotches`, DriftOverBlotches) show it,
// the one nearer no drift; none where they disagree in sign. One slab is one material lit by one
// sun: its grey drifts slowly (the sky it sees, its parapet's shade) and over all of the way,
// while the flank of a blotch next to a step tilts the readings beside it alone. A boundary's step
// tilts the whole way's fit towards itself instead, and the readings beside it show none of that.
double SlabsDrift(double beside, std::optional<double> overBlotches)
{
    if (!overBlotches) {
        return beside;
    }
    if (beside * *overBlotches <= 0.0) {
        return 0.0;
    }
    return std::abs(beside) < std::abs(*overBlotches) ? beside : *overBlotches;
}

// True when the grey steps between the readings of `step` as it does at a boundary between
// two roofs: by more than the drift beside it, the grain and the roof's texture allow (StepAllowed),
// and for good. Texture (a blotch, a stain) rises and falls back within a few pixels, while two
// roofs each keep their own grey: the grey a span beyond the step must still differ the same
// way, less the drift, from the grey a span before it. Where the way's readings end within a
// span of the step, its last (or first) reading stands in: a step there cannot be told from
// texture, and a wrong height is worse than none.
// `slabDrift`, where read, is the whole way's drift over blotches (SlabsDrift); the grain is read
// about the drift beside the step.
bool StepAtABoundary(const ReadWay& way, const ComparedPair& step, double wayDrift, double texture, std::optional<double> slabDrift)
{
    const double beside = DriftAwayFrom(way, step, wayDrift);
    const double drift = SlabsDrift(beside, slabDrift);
    const double across = way.change(step.from, step.to) - drift * double(step.to - step.from);
    if (std::abs(across) <= kRoofStepLeast) {
        return false;
    }
    const double allowed = StepAllowed(texture, GrainAwayFrom(way, step, beside));
    if (std::abs(across) <= allowed) {
        return false;
    }
    const std::size_t before = ReadingASpanAway(way.readings, step.from, -1);
    const std::size_t beyond = ReadingASpanAway(way.readings, step.to, 1);
    const double wider = way.change(before, beyond) - drift * double(beyond - before);
    return wider * across > 0.0 && std::abs(wider) > allowed;
}

}  // namespace

namespace {

// True when a way too short to read the roof's grain and drift (fewer than kRoofStepReadings
// pairs) steps between the readings of `step` by more than a roof's texture and drift can
// (kRoofShortWayStep), and for good: the grey a span beyond it (or the way's last reading) still
// differs the same way, by as much, from the grey a span before it (or the way's first).
bool StepOnAShortWay(const ReadWay& way, const ComparedPair& step, double texture)
{
    const double least = ShortWayStep(texture);
    const double across = way.change(step.from, step.to);
    if (std::abs(across) <= least) {
        return false;
    }
    const double wider = way.change(ReadingASpanAway(way.readings, step.from, -1), ReadingASpanAway(way.readings, step.to, 1));
    return wider * across > 0.0 && std::abs(wider) > least;
}

// The roof's grey at an end of the way: the median of the readings of its first or last span.
constexpr std::size_t kWayEndReadings = kRoofStepSpan;

// The roof's grey where the way's readings start (`last` false) or end (`last` true), and how far
// that lies from the way's start or end (pixels along the way), or none where the way has no
// reading.
struct WayEnd {
    double grey = 0.0;
    double short_of_the_end = 0.0;
};

std::optional<WayEnd> GreyAtTheWaysEnd(const std::vector<std::optional<double>>& readings, bool last = true)
{
    std::vector<double> greys;
    std::vector<double> at;
    for (std::size_t k = 0; k < readings.size() && greys.size() < kWayEndReadings; ++k) {
        const std::size_t i = last ? readings.size() - 1 - k : k;
        if (readings[i]) {
            greys.push_back(*readings[i]);
            at.push_back(double(i));
        }
    }
    if (greys.empty()) {
        return std::nullopt;
    }
    const double middle = Median(at);
    return WayEnd{Median(greys), last ? double(readings.size() - 1) - middle : middle};
}

// A shadow cast on the roof (a tank's or a box's, a parapet's under a low sun) darkens a stretch
// of the same slab: the way's grey steps down where it enters the shadow and back up where it
// leaves it, each border a fall or a rise of more than the least step within a span, and the
// way goes on over the roof's own grey. Two roofs each keep their own grey, and a way that crosses
// onto another roof ends on that roof's grey. So the steps of a way that falls and later rises
// back, ends on the grey it starts from (the greys of its first and last span) and is nowhere
// lighter than that grey are a shadow's borders, no boundary (both within the least step and
// kRoofTextureSpread times the roof's texture about the click). A roof shaded lighter towards
// another roof whose grey happens to be the click's keeps its step (the shading is lighter than
// the click's grey), and so does another roof shaded back towards the click's grey after a step
// down onto it: shading comes back gradually, not in a rise within a span.
bool OnlyAShadowsBorders(const ReadWay& way, double texture)
{
    const std::optional<WayEnd> start = GreyAtTheWaysEnd(way.readings, false), end = GreyAtTheWaysEnd(way.readings);
    const double allowed = std::max(kRoofStepLeast, kRoofTextureSpread * texture);
    if (!start || !end || std::abs(end->grey - start->grey) > allowed) {
        return false;
    }
    const auto into = std::find_if(way.pairs.begin(), way.pairs.end(), [&](const ComparedPair& p) { return way.change(p.from, p.to) < -kRoofStepLeast; });
    const auto outOf = std::find_if(way.pairs.rbegin(), way.pairs.rend(), [&](const ComparedPair& p) { return way.change(p.from, p.to) > kRoofStepLeast; });
    if (into == way.pairs.end() || outOf == way.pairs.rend() || outOf->from < into->from) {
        return false;
    }
    const double lightest = std::max(start->grey, end->grey) + allowed;
    return std::none_of(way.readings.begin(), way.readings.end(), [&](const std::optional<double>& r) { return r && *r > lightest; });
}

}  // namespace

namespace {

// A fall between two readings is spread over them where neither half of it (read at the reading
// nearest their middle) holds more than this share of it.
constexpr double kSpreadFallShare = 2.0 / 3.0;

// True when the grey falls between the readings of `p` and the fall is spread over the span, as
// a shade's does, not held in a step as sharp as the picture's blur.
bool FallsSmoothly(const ReadWay& way, const ComparedPair& p)
{
    const double fall = -way.change(p.from, p.to);
    if (fall <= 0.0) {
        return false;
    }
    const std::size_t middle = (p.from + p.to) / 2;
    std::size_t mid = p.from;
    for (std::size_t k = 0; k <= middle - p.from; ++k) {
        if (way.readings[middle - k]) {
            mid = middle - k;
            break;
        }
        if (way.readings[middle + k]) {
            mid = middle + k;
            break;
        }
    }
    const double first = -way.change(p.from, mid), second = -way.change(mid, p.to);
    return first <= kSpreadFallShare * fall && second <= kSpreadFallShare * fall;
}

// True when the grey falls between the readings of `p` and keeps darkening to the way's last
// reading, ever more steeply: no reading from `p` on is lighter than one before it by more than
// the least step, and the last half span falls at least as fast as the whole stretch from `p` to
// the way's end. Towards the corner of a parapeted roof the parapets hide ever more of the sky
// from the slab (two of them meet at the corner), so its grey falls faster the nearer the corner.
// Another roof beyond a boundary keeps a grey of its own: past the step the way levels off, and
// its last half span falls more slowly than the stretch that holds the step.
bool DarkensIntoTheCorner(const ReadWay& way, const ComparedPair& p)
{
    if (way.change(p.from, p.to) >= 0.0) {
        return false;
    }
    std::size_t last = p.to;
    double darkest = *way.readings[p.from];
    for (std::size_t i = p.from; i < way.readings.size(); ++i) {
        if (!way.readings[i]) continue;
        if (*way.readings[i] > darkest + kRoofStepLeast) {
            return false;
        }
        darkest = std::min(darkest, *way.readings[i]);
        last = i;
    }
    constexpr std::size_t half = kRoofStepSpan / 2;
    if (last < p.from + half || !way.readings[last - half]) {
        return false;
    }
    const double endRate = way.change(last - half, last) / double(half);
    return endRate < 0.0 && endRate <= way.change(p.from, last) / double(last - p.from);
}

// A stain on a slab spans up to half the widest fitting: the slab's drift over the whole way is
// read over stretches that long (DriftOverBlotches), at least a span.
std::size_t BlotchWidth(int fitting) { return std::max<std::size_t>(kRoofStepSpan, std::size_t(fitting) / 2); }

// RoofGreyStepsOnTheWay, where `shaded` marks the readings (one flag for each) that may lie in a
// shade: a fall along the way with either of its readings marked, spread over the span as a
// shade's soft border and the shade of the sky fall (FallsSmoothly), is no boundary. A shade
// takes light away, so the grey only falls into it, and softly: a rise there, or a fall held
// in a step as sharp as the picture's blur, is a boundary as anywhere, unless both its readings
// are marked and the grey darkens from it into the corner ever more steeply (DarkensIntoTheCorner):
// the sky the parapets hide grows towards the corner, while past a boundary the grey levels off on
// the other roof's own. The marked readings still count in the roof's drift and grain along the
// way, in whether a step lasts and in whether the steps are a shadow's borders. Where no step
// touches a marked reading, the way's steps are a shadow's borders also where the way read short
// of the marked readings is (OnlyAShadowsBorders): a fitting's shadow across the slab darkens a
// stretch of it, and the grey by the corner, in the parapet's shade, says nothing of which roof
// the way ended on. Where `fitting` (the widest fitting, pixels) is known, the drift credited to
// the slab beside a step is only what the whole way read over blotches also shows (SlabsDrift).
bool StepsOnTheWay(const std::vector<std::optional<double>>& readings, const std::vector<bool>& shaded, double texture, int fitting)
{
    const ReadWay way(readings);
    const bool shortWay = way.pairs.size() < kRoofStepReadings;
    const double drift = shortWay ? 0.0 : Median(way.rates);
    const std::optional<double> slabDrift = fitting > 0 && !shortWay ? DriftOverBlotches(readings, BlotchWidth(fitting)) : std::nullopt;
    const auto steps = [&](const ComparedPair& p) {
        const bool inTheShade = shaded[p.from] && shaded[p.to] && DarkensIntoTheCorner(way, p);
        const bool open = ((!shaded[p.from] && !shaded[p.to]) || !FallsSmoothly(way, p)) && !inTheShade;
        return open && (shortWay ? StepOnAShortWay(way, p, texture) : StepAtABoundary(way, p, drift, texture, slabDrift));
    };
    if (std::none_of(way.pairs.begin(), way.pairs.end(), steps) || OnlyAShadowsBorders(way, texture)) {
        return false;
    }
    if (std::any_of(way.pairs.begin(), way.pairs.end(), [&](const ComparedPair& p) { return (shaded[p.from] || shaded[p.to]) && steps(p); })) {
        return true;
    }
    std::vector<std::optional<double>> shortOfTheShade = readings;
    for (std::size_t i = 0; i < shortOfTheShade.size(); ++i) {
        if (shaded[i]) shortOfTheShade[i].reset();
    }
    return !OnlyAShadowsBorders(ReadWay(shortOfTheShade), texture);
}

}  // namespace

bool RoofGreyStepsOnTheWay(const std::vector<std::optional<double>>& readings, double texture)
{
    return StepsOnTheWay(readings, std::vector<bool>(readings.size(), false), texture, 0);
}

double RoofTextureAboutTheClick(const AnalysisWindow& window, const ByteMask& band, int u, int v)
{
    // Box means a span apart across and along the window, from places kTextureStride apart within
    // kTextureReach of the click; each direction's median change (the roof's shading) taken off.
    constexpr int kTextureReach = 2 * kRoofStepSpan;
    constexpr int kTextureStride = kRoofBoxHalf * 2;
    constexpr std::size_t kLeastTexturePairs = 8;
    std::vector<double> residuals;
    for (const auto& [ex, ey] : {std::pair{kRoofStepSpan, 0}, std::pair{0, kRoofStepSpan}}) {
        std::vector<double> changes;
        for (int dy = -kTextureReach; dy <= kTextureReach; dy += kTextureStride) {
            for (int dx = -kTextureReach; dx <= kTextureReach; dx += kTextureStride) {
                const auto a = RoofBoxMean(window, band, u + dx, v + dy);
                const auto b = a ? RoofBoxMean(window, band, u + dx + ex, v + dy + ey) : std::nullopt;
                if (b) changes.push_back(*b - *a);
            }
        }
        if (changes.empty()) continue;
        const double shading = Median(changes);
        for (const double c : changes) residuals.push_back(c - shading);
    }
    return residuals.size() < kLeastTexturePairs ? 0.0 : SpreadAbout(residuals, 0.0);
}

namespace {

// How deep a pixel lies in the band, counted in rings of pixels (chessboard distance to the
// nearest pixel outside it), up to kRoofReadDepth: a box mean is read about a pixel that deep
// (RoofBoxMean).
constexpr int kRoofReadDepth = kRoofBoxHalf + kRoofGreyInside + 1;
// A step along a way inside the region costs this much more per ring short of kRoofReadDepth
// than a step among pixels deep enough to read, in units of half a pixel: the way keeps to where
// the roof's grey can be read and crosses the region's narrow necks at their middle.
constexpr int kShallowCost = 4;

// The shortest ways inside the region's band from the click, as a field over the band's
// bounding box: each band pixel's cost from the click and the pixel it was reached from.
class WaysInsideTheBand {
public:
    WaysInsideTheBand(const ByteMask& band, int clickX, int clickY);
    // The way from the click to the reached band pixel nearest (x, y) within kRoofStepSpan
    // pixels, pulled taut: the corners of a line of straight stretches, the click first; empty
    // where no reached pixel lies that near.
    std::vector<MaskPixel> WayTo(int x, int y) const;

private:
    // The fields cover the bounding box and a ring of one pixel round it, which lies outside
    // the band: a step to a neighbour needs no check of the box's limits.
    int x0_ = 0, y0_ = 0, width_ = 0, height_ = 0, stride_ = 0;
    std::vector<std::uint8_t> inBand_;
    std::vector<int> cost_;
    std::vector<int> from_;
    std::vector<int> depth_;
    bool within(int x, int y) const { return x >= x0_ && x < x0_ + width_ && y >= y0_ && y < y0_ + height_; }
    int index(int x, int y) const { return (y - y0_ + 1) * stride_ + (x - x0_ + 1); }
    MaskPixel pixel(int at) const { return {x0_ - 1 + at % stride_, y0_ - 1 + at / stride_}; }
    std::vector<int> Depths() const;
    std::vector<MaskPixel> Taut(const std::vector<MaskPixel>& way) const;
    int ShallowOnTheStraight(MaskPixel a, MaskPixel b) const;
};

std::vector<int> WaysInsideTheBand::Depths() const
{
    // Two passes of the chessboard distance transform over the bounding box (one pixel beyond it
    // counts as outside: its depth stays 0).
    std::vector<int> depth(cost_.size(), 0);
    const std::array<int, 4> before{-stride_ - 1, -stride_, -stride_ + 1, -1};
    const std::array<int, 4> after{stride_ + 1, stride_, stride_ - 1, 1};
    for (int y = y0_; y < y0_ + height_; ++y) {
        for (int x = x0_; x < x0_ + width_; ++x) {
            const int at = index(x, y);
            if (inBand_[std::size_t(at)] == 0) continue;
            int d = kRoofReadDepth;
            for (const int step : before) d = std::min(d, depth[std::size_t(at + step)] + 1);
            depth[std::size_t(at)] = d;
        }
    }
    for (int y = y0_ + height_ - 1; y >= y0_; --y) {
        for (int x = x0_ + width_ - 1; x >= x0_; --x) {
            const int at = index(x, y);
            if (inBand_[std::size_t(at)] == 0) continue;
            int d = depth[std::size_t(at)];
            for (const int step : after) d = std::min(d, depth[std::size_t(at + step)] + 1);
            depth[std::size_t(at)] = d;
        }
    }
    return depth;
}

WaysInsideTheBand::WaysInsideTheBand(const ByteMask& band, int clickX, int clickY)
{
    const auto [minX, minY, maxX, maxY] = band.NonZeroExtent();
    if (maxX < 0 || band.at(clickX, clickY) == 0) {
        return;
    }
    x0_ = minX, y0_ = minY, width_ = maxX - minX + 1, height_ = maxY - minY + 1, stride_ = width_ + 2;
    inBand_.assign(std::size_t(stride_) * std::size_t(height_ + 2), 0);
    for (int y = y0_; y < y0_ + height_; ++y) {
        const std::uint8_t* cells = band.row(y);
        for (int x = x0_; x < x0_ + width_; ++x) inBand_[std::size_t(index(x, y))] = cells[x] != 0;
    }
    cost_.assign(inBand_.size(), std::numeric_limits<int>::max());
    from_.assign(cost_.size(), -1);
    depth_ = Depths();
    const std::vector<int>& depth = depth_;
    // Dijkstra's search with a bucket per cost. Every step costs a few units, at most kLongestStep:
    // the buckets from the one being read on are kept in a ring of that many and one more.
    constexpr int kLongestStep = 3 + kShallowCost * kRoofReadDepth;
    std::array<std::vector<int>, kLongestStep + 1> buckets;
    const int start = index(clickX, clickY);
    cost_[std::size_t(start)] = 0;
    buckets[0].push_back(start);
    int last = 0;  // the highest cost reached
    for (int c = 0; c <= last; ++c) {
        std::vector<int>& bucket = buckets[std::size_t(c % (kLongestStep + 1))];
        for (std::size_t k = 0; k < bucket.size(); ++k) {
            const int at = bucket[k];
            if (cost_[std::size_t(at)] != c) continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int to = at + dy * stride_ + dx;
                    if ((dx == 0 && dy == 0) || inBand_[std::size_t(to)] == 0) continue;
                    // Half pixels: 2 across, 3 diagonally.
                    const int step = (dx != 0 && dy != 0 ? 3 : 2) + kShallowCost * (kRoofReadDepth - depth[std::size_t(to)]);
                    const int reached = c + step;
                    if (reached < cost_[std::size_t(to)]) {
                        cost_[std::size_t(to)] = reached;
                        from_[std::size_t(to)] = at;
                        last = std::max(last, reached);
                        buckets[std::size_t(reached % (kLongestStep + 1))].push_back(to);
                    }
                }
            }
        }
        bucket.clear();
    }
}

std::vector<MaskPixel> WaysInsideTheBand::WayTo(int x, int y) const
{
    int best = -1;
    int bestDistance = kRoofStepSpan * kRoofStepSpan + 1;
    for (int dy = -kRoofStepSpan; dy <= kRoofStepSpan; ++dy) {
        for (int dx = -kRoofStepSpan; dx <= kRoofStepSpan; ++dx) {
            if (!within(x + dx, y + dy) || dx * dx + dy * dy >= bestDistance) continue;
            const int at = index(x + dx, y + dy);
            if (cost_[std::size_t(at)] != std::numeric_limits<int>::max()) {
                best = at, bestDistance = dx * dx + dy * dy;
            }
        }
    }
    std::vector<MaskPixel> way;
    for (int at = best; at >= 0; at = from_[std::size_t(at)]) {
        way.push_back(pixel(at));
    }
    std::reverse(way.begin(), way.end());
    return Taut(way);
}

// How many pixels of the straight line from a to b (a pixel apart, rounded) lie too near the
// band's edge for a box mean to be read about them (outside the bounding box: all).
int WaysInsideTheBand::ShallowOnTheStraight(MaskPixel a, MaskPixel b) const
{
    const int count = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    int shallow = 0;
    for (int i = 0; i <= count; ++i) {
        const double t = count > 0 ? double(i) / count : 0.0;
        const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * t)), y = static_cast<int>(std::lround(a.y + (b.y - a.y) * t));
        if (!within(x, y) || depth_[std::size_t(index(x, y))] < kRoofReadDepth) ++shallow;
    }
    return shallow;
}

// The search's way steps in the eight directions of the pixel grid, and of the many ways of equal
// cost it keeps one that runs level or diagonal in long stretches: one that may run along a
// boundary between two roofs and read the blend of both. Pulled taut, it runs straight wherever
// the straight line reads the roof's grey as fully as the way did (no more of it lies too near
// the band's edge), and bends where the region's outline turns in (a concave outline, a narrow
// neck, the other roof's corner reached from inside that roof).
std::vector<MaskPixel> WaysInsideTheBand::Taut(const std::vector<MaskPixel>& way) const
{
    std::vector<MaskPixel> corners;
    if (way.empty()) return corners;
    corners.push_back(way.front());
    std::size_t anchor = 0;
    while (anchor + 1 < way.size()) {
        std::size_t reach = anchor + 1;
        int shallowOnTheWay = depth_[std::size_t(index(way[anchor].x, way[anchor].y))] < kRoofReadDepth ? 1 : 0;
        for (std::size_t j = anchor + 1; j < way.size(); ++j) {
            if (depth_[std::size_t(index(way[j].x, way[j].y))] < kRoofReadDepth) ++shallowOnTheWay;
            if (ShallowOnTheStraight(way[anchor], way[j]) <= shallowOnTheWay) reach = j;
        }
        corners.push_back(way[reach]);
        anchor = reach;
    }
    return corners;
}

}  // namespace

namespace {

// The pixels the way inside the band from the click to the candidate's top vertex
// (WaysInsideTheBand) is read at, along each straight stretch as RoofGreyAlongTheWay reads; along
// the straight line where no band pixel the search reached lies near the vertex.
std::vector<MaskPixel> PixelsInsideTheRegion(const WaysInsideTheBand& ways, double clickU, double clickV, MaskPixel top)
{
    const std::vector<MaskPixel> way = ways.WayTo(top.x, top.y);
    if (way.size() < 2) {
        return PixelsAlongTheWay(clickU, clickV, top.x, top.y);
    }
    std::vector<MaskPixel> pixels;
    for (std::size_t k = 0; k + 1 < way.size(); ++k) {
        std::vector<MaskPixel> stretch = PixelsAlongTheWay(way[k].x, way[k].y, way[k + 1].x, way[k + 1].y);
        if (k + 2 < way.size()) {
            stretch.pop_back();  // the next stretch reads from this corner on
        }
        pixels.insert(pixels.end(), stretch.begin(), stretch.end());
    }
    return pixels;
}

}  // namespace

namespace {

// Next to a corner the region is often too narrow for the way's boxes (a neck where two roofs
// meet, the strip of a nearer roof beside it), so the roof's grey about the candidate's top vertex
// is read in boxes of (2 kCornerBoxHalf + 1)^2 pixels, as far inside the band as the way's boxes
// (kRoofGreyInside), within kRoofStepSpan of the vertex.
constexpr int kCornerBoxHalf = 1;
// A box there reads another roof when it differs from the clicked roof's grey at the way's end,
// less the way's drift, by more than the least step, kRoofTextureSpread times the roof's texture
// about the click and kRoofStepSpread times the grain of such a box (a box of 9 pixels spreads 5/3
// times as much as one of 25).
constexpr double kCornerBoxSpread = double(2 * kRoofBoxHalf + 1) / double(2 * kCornerBoxHalf + 1);

std::optional<double> CornerBoxMean(const AnalysisWindow& window, const ByteMask& band, int u, int v)
{
    return BoxMeanInBand(window, band, u, v, kCornerBoxHalf);
}


// True when another roof's grey shows about the candidate's top vertex: a patch of at least a
// box's width of small boxes (kCornerBoxHalf) near the vertex differs the same way from the
// clicked roof's grey at the way's end, drift allowed for, by more than a blotch and the grain can.
// The way reads the roof in boxes that need room; where the region narrows towards the corner, its
// last readings still lie on the clicked roof while the corner itself belongs to a roof beside
// it, whose wall does not give the clicked building's height.
bool AnotherRoofAtTheCorner(const AnalysisWindow& window, const ByteMask& band, const std::vector<std::optional<double>>& readings, MaskPixel top,
                            double texture)
{
    const std::optional<WayEnd> end = GreyAtTheWaysEnd(readings);
    if (!end) {
        return false;
    }
    const ReadWay way(readings);
    double drift = 0.0, boxGrain = 0.0;
    if (!way.pairs.empty()) {
        drift = Median(way.rates);
        std::vector<double> beyond;
        for (const ComparedPair& p : way.pairs) {
            beyond.push_back(way.change(p.from, p.to) - drift * double(p.to - p.from));
        }
        // A pair's change spreads sqrt(2) times as much as one box mean.
        boxGrain = SpreadAbout(beyond, 0.0) / std::sqrt(2.0) * kCornerBoxSpread;
    }
    const double expected = end->grey + drift * end->short_of_the_end;
    const double allowed = std::max({kRoofStepLeast, kRoofTextureSpread * texture, kRoofStepSpread * boxGrain});
    int lighter = 0, darker = 0;
    for (int dy = -kRoofStepSpan; dy <= kRoofStepSpan; ++dy) {
        for (int dx = -kRoofStepSpan; dx <= kRoofStepSpan; ++dx) {
            const std::optional<double> grey = CornerBoxMean(window, band, top.x + dx, top.y + dy);
            if (!grey) continue;
            if (*grey - expected > allowed) ++lighter;
            if (expected - *grey > allowed) ++darker;
        }
    }
    constexpr int patch = (2 * kCornerBoxHalf + 1) * (2 * kCornerBoxHalf + 1);
    return lighter >= patch || darker >= patch;
}

// A dark spot about the click is read on this many rays from it, evenly spread round it.
constexpr int kSpotRays = 16;

// The rim of a dark spot about window pixel (u, v) on the slab: a patch that lighter slab closes
// in on every side. On each of kSpotRays rays from the pixel the roof's grey (RoofBoxMean) comes
// back above `lighter` within `reach` pixels, or the ray meets the band's edge first (the region's
// outline by a spot near the roof's edge: walls or ground, no roof of the region). At least half
// the rays come back; the rim is the farthest a ray came back at. None where any ray stays darker
// over the whole reach: there the dark patch runs on, as another roof does along its edge.
std::optional<int> RimOfADarkSpot(const AnalysisWindow& window, const ByteMask& band, int u, int v, double lighter, int reach)
{
    int rim = 0, backRays = 0;
    for (int k = 0; k < kSpotRays; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / kSpotRays;
        bool leftTheBand = false;
        int back = 0;
        for (int t = 1; t <= reach && back == 0 && !leftTheBand; ++t) {
            const std::optional<double> grey =
                RoofBoxMean(window, band, u + static_cast<int>(std::lround(t * std::cos(angle))), v + static_cast<int>(std::lround(t * std::sin(angle))));
            if (!grey) {
                leftTheBand = true;
            } else if (*grey > lighter) {
                back = t;
            }
        }
        if (back == 0 && !leftTheBand) {
            return std::nullopt;
        }
        if (back > 0) {
            ++backRays;
            rim = std::max(rim, back);
        }
    }
    if (2 * backRays < kSpotRays) {
        return std::nullopt;
    }
    return rim;
}

// How far from the click (pixels) the way reads the slab's own grey, where the click lies in a
// small dark spot on the slab: a fitting's soft shadow, the sky the fitting hides from the slab at
// its foot. A shadow darkens the slab it falls on, so round the spot the slab's lighter grey comes
// back on every side (RimOfADarkSpot): more than the least step lighter than the click's within a
// span (kRoofStepSpan). The box reaches its half width past the farthest rim. None where any ray
// keeps the click's grey over a whole span: a click on a darker roof beside a lighter one reads
// its own roof's grey on the side away from the other.
std::optional<int> DarkSpotAboutTheClick(const AnalysisWindow& window, const ByteMask& band, int u, int v)
{
    const std::optional<double> atTheClick = RoofBoxMean(window, band, u, v);
    if (!atTheClick) {
        return std::nullopt;
    }
    const std::optional<int> rim = RimOfADarkSpot(window, band, u, v, *atTheClick + kRoofStepLeast, kRoofStepSpan);
    if (!rim) {
        return std::nullopt;
    }
    return *rim + kRoofBoxHalf;
}

// The way's readings with the dark patches it crosses on the slab left out: a fitting's shadow, a
// stain. Where the grey falls by more than the least step within a span (outside `shaded`, the
// corner's shade), sinks below the slab's grey before the fall by more than the least step and
// kRoofTextureSpread times the roof's texture, and comes back within that of the slab's grey (or,
// where the slab's own shading has darkened it meanwhile, at least half way up from the darkest),
// the way's darkest pixel between is looked at round about: where the grey climbs past half way
// back to the slab's on every side within a fitting's width and its shadow (`fitting` pixels,
// RimOfADarkSpot), the dip is a patch on the slab, and what the way reads before and after it is
// one slab. Another roof begins at a line (its coping, its parapet, a wall's top) that runs on
// along the way's sides beyond any fitting's width, and its grey stays its own there: its dark
// patch stays open and its readings stay.
std::vector<std::optional<double>> ShortOfTheSlabsDarkSpots(const AnalysisWindow& window, const ByteMask& band, const std::vector<MaskPixel>& pixels,
                                                            std::vector<std::optional<double>> readings, const std::vector<bool>& shaded,
                                                            double texture, int fitting)
{
    const double allowed = std::max(kRoofStepLeast, kRoofTextureSpread * texture);
    const ReadWay way(readings);
    std::size_t past = 0;  // the readings before this one are read
    std::vector<std::pair<std::size_t, std::size_t>> spots;
    for (const ComparedPair& p : way.pairs) {
        if (p.from < past || shaded[p.from] || shaded[p.to] || way.change(p.from, p.to) >= -kRoofStepLeast) continue;
        const double slab = *readings[p.from];
        // The dip runs from the fall to where the grey is back on the slab's, or else to the
        // lightest it comes back to before the corner's shade, at least half way up from its darkest.
        std::size_t darkest = p.to, back = readings.size(), lightest = readings.size();
        for (std::size_t i = p.to; i < readings.size() && !shaded[i] && back == readings.size(); ++i) {
            if (!readings[i]) continue;
            if (*readings[i] < *readings[darkest]) darkest = i, lightest = readings.size();
            if (i > darkest && (lightest == readings.size() || *readings[i] > *readings[lightest])) lightest = i;
            if (*readings[darkest] < slab - allowed && *readings[i] >= slab - allowed) back = i;
        }
        const double halfWay = (slab + *readings[darkest]) / 2.0;
        if (back == readings.size() && lightest < readings.size() && *readings[lightest] > halfWay) back = lightest;
        if (*readings[darkest] >= slab - allowed) continue;  // a fall within the roof's texture
        if (back == readings.size()) break;                   // the way stays darker: no patch it crosses
        past = back;
        if (RimOfADarkSpot(window, band, pixels[darkest].x, pixels[darkest].y, halfWay, fitting)) {
            spots.emplace_back(p.from + 1, back);
        }
    }
    for (const auto& [from, to] : spots) {
        for (std::size_t i = from; i < to; ++i) readings[i].reset();
    }
    return readings;
}

}  // namespace

std::vector<WallCandidate> OnTheClickedRoof(const std::vector<WallCandidate>& candidates, const AnalysisWindow& window, const ByteMask& band,
                                            double clickU, double clickV, double shadedReach, int fitting)
{
    // The ways through the region cost a search over it: none is made for no candidate.
    if (candidates.empty()) {
        return {};
    }
    const int u = static_cast<int>(std::lround(clickU)), v = static_cast<int>(std::lround(clickV));
    const WaysInsideTheBand ways(band, u, v);
    const double texture = RoofTextureAboutTheClick(window, band, u, v);
    const std::optional<int> spot = DarkSpotAboutTheClick(window, band, u, v);
    std::vector<WallCandidate> kept;
    for (const WallCandidate& c : candidates) {
        const std::vector<MaskPixel> pixels = PixelsInsideTheRegion(ways, clickU, clickV, c.top);
        std::vector<std::optional<double>> readings;
        std::vector<bool> shaded;
        for (const MaskPixel& p : pixels) {
            const bool inTheSpot = spot && std::hypot(double(p.x - u), double(p.y - v)) <= *spot;
            readings.push_back(inTheSpot ? std::nullopt : RoofBoxMean(window, band, p.x, p.y));
            shaded.push_back(shadedReach > 0.0 && std::hypot(double(p.x - c.top.x), double(p.y - c.top.y)) <= shadedReach);
        }
        bool steps = StepsOnTheWay(readings, shaded, texture, fitting);
        // A step may be a fitting's shadow that the way crosses: read the slab on either side of it.
        if (steps && fitting > 0) {
            std::vector<std::optional<double>> slab = ShortOfTheSlabsDarkSpots(window, band, pixels, readings, shaded, texture, fitting);
            if (slab != readings) {
                readings = std::move(slab);
                steps = StepsOnTheWay(readings, shaded, texture, fitting);
            }
        }
        if (!steps && !AnotherRoofAtTheCorner(window, band, readings, c.top, texture)) {
            kept.push_back(c);
        }
    }
    return kept;
}

}  // namespace roofdetect
