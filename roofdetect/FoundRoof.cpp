#include "roofdetect/FoundRoof.h"
#include "roofdetect/WallEdgeBlur.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace roofdetect {

std::vector<PhotoPoint> FoundRoofPolygon(const std::vector<RoofCorner>& corners, const AnalysisWindow& window)
{
    std::vector<PhotoPoint> polygon;
    for (const RoofCorner& corner : corners) {
        if (!corner.merged) {
            polygon.push_back({static_cast<float>(window.maskToX(corner.u)), static_cast<float>(window.maskToY(corner.v))});
        }
    }
    if (polygon.empty()) {
        return polygon;
    }
    const PhotoPoint first = polygon.front();
    const PhotoPoint last = polygon.back();
    if (std::hypot(double(last.x) - first.x, double(last.y) - first.y) < kClosingDistance) {
        polygon.back() = first;
    } else {
        polygon.push_back(first);
    }

    // Distinct vertices, the closing point aside.
    std::vector<PhotoPoint> vertices(polygon.begin(), polygon.end() - 1);
    int distinct = 0;
    for (std::size_t i = 0; i < vertices.size() && distinct < 3; ++i) {
        if (std::find(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(i), vertices[i]) == vertices.begin() + static_cast<std::ptrdiff_t>(i)) {
            ++distinct;
        }
    }
    if (distinct < 3) {
        polygon.clear();
    }
    return polygon;
}

}  // namespace roofdetect

#include "roofdetect/EdgeMask.h"
#include "roofdetect/LineFit.h"
#include "roofdetect/Median.h"
#include "roofdetect/ParapetBandEdge.h"
#include "roofdetect/WallEdgeConstants.h"

#include <optional>

namespace roofdetect {

namespace {

struct Vec {
    double x = 0.0, y = 0.0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Length(Vec a) { return std::hypot(a.x, a.y); }

// The flat greys each side are read over the last this many pixels of the reach, every quarter
// pixel (kAcrossStep), and are flat when they spread over no more than a quarter of the step.
constexpr double kPlateau = 2.0;
// Along a side, reads lie this far apart (pixels); a side is laid on its half greys when at least
// this many read a clean step, at least half of those tried, and they lie on one line within a
// pixel (a texture, a thing beside the roof or a corner's blur leaves a few off it).
constexpr double kAlongStep = 2.0;
constexpr std::size_t kLeastReads = 3;
constexpr double kOnTheLine = 1.0;
// A side whose outside faces the nadir by more than this (cosine) has its walls below it in the
// picture.
constexpr double kWallsBelow = 0.2;
// A side turns by at most this much (tangent) when laid on its half greys: the fitted side runs
// between outline pixels a pixel or two off the step at either end.
constexpr double kMostTurn = 0.1;
// Two lines meet in a corner when they cross at this angle or more (sine): nearer parallel, a
// pixel off on either moves their crossing far along them.
constexpr double kLeastCornerSine = 0.34;  // 20 degrees
// A short side between two such sides is a corner cut off when their lines meet at this angle or
// more (sine).
constexpr double kLeastCutCornerSine = 0.5;  // 30 degrees

// Where the grey square across a side at `at` (outward `n`) stands half way between the roof's
// grey and the grey beyond the step, in pixels outwards from `at`; none where the profile is no
// clean step from a flat roof grey to a flat other grey within `reach`. Read from outside in, the
// first half grey met is the roof's outer edge: a parapet's coping and inner face lie inside it.
struct Step {
    double offset = 0.0;   // outwards from where it was read
    double outside = 0.0;  // the flat grey beyond it
    bool band = false;     // moved from the slab's edge to the far parapet's band's outer side
    double half = 0.0;     // where it was read before that move
    bool shadow = false;   // moved across the parapet's shadow on the slab
    double plainOutside = 0.0;  // the outside's grey as read before that move
    bool bandsStep = false;     // moved to the shadow's band's own outer step (OuterStepOfTheBand)
};

// The median grey over kPlateau pixels from `from` on a profile `grey`(t), and how far its reads
// spread.
template <typename Profile>
double Plateau(const Profile& grey, double from, double& spread)
{
    // Read at every step of a side's profiles: the reads are kept on the stack.
    std::array<double, static_cast<std::size_t>(kPlateau / kAcrossStep) + 2> g;
    std::size_t count = 0;
    for (double t = from; t <= from + kPlateau + 1e-9 && count < g.size(); t += kAcrossStep) g[count++] = grey(t);
    const auto [low, high] = std::minmax_element(g.begin(), g.begin() + count);
    spread = *high - *low;
    return MedianInPlace(g.data(), g.data() + count);
}

std::optional<Step> HalfGreyAcross(const GreyPicture& picture, int roofGray, Vec at, Vec n, double reach, bool roofInside = true,
                                   double outsideReach = 0.0)
{
    const auto grey = [&](double t) { return picture.smoothLevel(at.x + t * n.x, at.y + t * n.y); };
    const double beyond = outsideReach > 0.0 ? outsideReach : reach;
    if (grey(-reach) < 0.0 || grey(beyond) < 0.0) {
        return std::nullopt;
    }
    const auto plateau = [&](double from, double& spread) { return Plateau(grey, from, spread); };
    double insideSpread = 0.0, outsideSpread = 0.0;
    const double outside = plateau(beyond - kPlateau, outsideSpread);
    const auto flatInside = [&](double inside, double spread) {
        const double step = outside - inside;
        return (!roofInside || InRoofBand(static_cast<int>(std::lround(inside)), roofGray)) && std::abs(step) >= kLeastStep &&
               std::max(spread, outsideSpread) <= std::abs(step) / 4;
    };
    double inside = plateau(-reach, insideSpread);
    // A fitting on the roof, or its shadow, may stand where the reach ends inside: the roof's flat
    // grey then lies nearer the step, between the fitting and the roof's edge (fittings stand
    // back from the edge). It is read there, the nearest flat roof grey from the reach's end out
    // to the outline, which runs on the roof's grey.
    for (double from = -reach + kAcrossStep; roofInside && !flatInside(inside, insideSpread) && from + kPlateau <= 1e-9; from += kAcrossStep) {
        inside = plateau(from, insideSpread);
    }
    if (!flatInside(inside, insideSpread)) {
        return std::nullopt;
    }
    const double half = (inside + outside) / 2.0;
    double previous = grey(beyond);
    for (double t = beyond - kAcrossStep; t >= -reach - 1e-9; t -= kAcrossStep) {
        const double g = grey(t);
        if ((g - half) * (inside - half) >= 0.0) {
            return Step{g == previous ? t : t + kAcrossStep * (g - half) / (g - previous), outside};
        }
        previous = g;
    }
    return std::nullopt;
}

// A side's line: a point on it and its unit direction; `measured` when laid on the half greys.
struct SideLine {
    Vec point, direction;
    double length = 0.0;
    bool measured = false;
    double outside = 0.0;    // the grey beyond its step, where measured
    double nearReach = 0.0;  // how far out its edge can lie (StepAcrossTheSide)
    double reach = 0.0;      // how far across it the step was read
    double farthest = -1e9;  // the farthest out a step was read across it (none read: -1e9)
    // How far the blur lets the coping's light line rise from the outside towards the roof's grey
    // (1: all the way): a strip of the coping's own width through the camera, spread by the
    // picture's measured blur, peaks at erf(width / (2 sqrt 2 sigma)) of its contrast.
    double copingPeak = 1.0;
};

// Whether the grey within `width` pixels inwards of a step read at `at` across `n` (its half grey
// at `step.offset`) reaches the roof's band or lighter: the coping's top, a light line at the
// roof's outer edge.
bool LightLineInside(const GreyPicture& picture, int roofGray, Vec at, Vec n, const Step& step, double width)
{
    for (double t = step.offset; t >= step.offset - width; t -= kAcrossStep) {
        if (picture.smoothLevel(at.x + t * n.x, at.y + t * n.y) >= roofGray - kRoofBand) return true;
    }
    return false;
}

// Inwards of the coping a band darker than the roof may lie along a side whose walls do not show
// below it: the parapet's shadow on the slab under a low sun. Beyond the coping lies the outside,
// which may be about as grey as that band: no step then leads down from the band to the outside,
// and the fall from the roof shows no pause that ends in one. Blurred by a pixel or more, the
// coping's lit top, a pixel wide or less, shows no flat grey of its own, but a thin light line,
// however blurred, keeps its lightest grey at its middle: a ridge between the dark band and the
// outside, half the coping's width (half a pixel or less) inside the roof's outer edge. Read
// outwards from the slab's step at `from`: down into the band, whose darkest grey the blur leaves
// no flat stretch (the grey rises again within one and a half `ramp`s of where it was darkest; a
// flat grey there is the ground beyond a plain step), up by kRidge to the ridge, within `widest`
// of the step, and down by as much within the blur's spread beyond it. Where it does, the ridge is
// the roof's edge; none elsewhere. kRidge is more than the grain a roof or the ground keeps once
// blurred by a pixel or more (a level or two).
constexpr double kRidge = 4.0;
std::optional<double> CopingRidgeBeyondTheBand(const GreyAcross& grey, double from, double widest, double ramp)
{
    // Outwards from the slab's step: down into the band until the grey rises kRidge above the
    // darkest met, then up the ridge until it falls kRidge below the lightest met.
    double dark = 1e9, darkFrom = from, top = -1.0, topAt = from;
    bool rising = false;
    for (double t = from; t <= from + widest + 1.5 * ramp + 1e-9; t += kAcrossStep) {
        const double g = grey(t);
        if (g < 0.0) return std::nullopt;
        if (!rising) {
            if (g < dark) darkFrom = t;
            dark = std::min(dark, g);
            if (t - darkFrom > 1.5 * ramp) return std::nullopt;
            if (g >= dark + kRidge) rising = true;
        }
        if (rising) {
            if (g > top) top = g, topAt = t;
            if (g <= top - kRidge) return topAt <= from + widest ? std::optional<double>(topAt) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Whether the coping's lit top stands as a light line just inwards of an edge read at `edge`
// across a side from the half grey at `from`: the lightest grey within one and a half `ramp`s
// inwards of the edge (the blur spreads a line thinner than a pixel over about that much) stands
// kRidge above the darkest grey between the half grey and it. A parapet's shadow on the slab falls
// off towards the coping as its penumbra and the inner face darken it; the coping's lit top beyond
// it rises again.
bool CopingLineInside(const GreyAcross& grey, double from, double edge, double ramp)
{
    double light = -1.0, lightAt = edge;
    for (double t = std::max(from, edge - 1.5 * ramp); t <= edge + 1e-9; t += kAcrossStep) {
        if (const double g = grey(t); g > light) light = g, lightAt = t;
    }
    for (double t = from; t < lightAt; t += kAcrossStep) {
        if (grey(t) <= light - kRidge) return true;
    }
    return false;
}

// How far beyond the step read the far parapet's band may reach across a side (0: its inner face
// does not show there), and whether its coping still shows as a light line (ParapetBandEdge.h).
struct BandAcross {
    double widest = 0.0;
    bool copingShows = false;
    double ramp = 0.0;  // the width the picture's steps read across (WallEdgeBlur.h)
    // How far beyond the step read the parapet's shadow on the slab, with the coping beyond it,
    // may reach across the side (0: none looked for), and how far out the outside's grey is read
    // past it.
    double shadowWidest = 0.0;
    double shadowReach = 0.0;
    // Whether the coping beyond the parapet's shadow is looked for as a ridge
    // (CopingRidgeBeyondTheBand): only where the picture's single steps read blurred.
    bool copingRidge = false;
    // The coping's own width across the side, through the camera (0: not known): the band's outer
    // part, lighter than the inner face where the sky lights its top (ParapetBandEdge.h).
    double copingAlone = 0.0;
};

// The step across a side at `at`, outward `n`. The grey beyond the roof is read as far out as the
// parapet's band and the blur may put the roof's outer edge (`reach`); where the side faces walls
// rather than the far parapet, as near as the edge can lie there (`nearReach`) too. The two differ
// where the far read met a thing beyond the edge (a facade's window below the coping, a car on
// the ground): its half grey then lies out there, with the face's grey, not the roof's, inwards of
// it. The far read's step is the roof's edge where a light line (the coping) lies inwards of it
// within `coping` pixels; otherwise the near read's is. Where the far parapet's inner face shows
// across the side, the step read may be the slab's edge, and the roof's edge the band's outer
// side (ParapetBandEdge.h).
std::optional<Step> StepAcrossTheSide(const GreyPicture& picture, int roofGray, Vec at, Vec n, double reach, double nearReach, double coping,
                                      const BandAcross& band)
{
    const auto outerSide = [&](std::optional<Step> step, double outsideReach) {
        if (step && band.widest > 0.0) {
            const GreyAcross grey = [&](double t) { return picture.smoothLevel(at.x + t * n.x, at.y + t * n.y); };
            if (const auto edge = OuterStepOfTheBand(grey, step->offset, step->outside, band.widest, outsideReach - kPlateau, band.copingShows, band.ramp, band.copingAlone)) {
                step->half = step->offset;
                step->offset = *edge;
                step->band = true;
            }
        }
        return step;
    };
    const auto far = HalfGreyAcross(picture, roofGray, at, n, reach);
    std::optional<Step> step;
    if (nearReach >= reach) {
        step = outerSide(far, reach);
    } else {
        const auto near = HalfGreyAcross(picture, roofGray, at, n, reach, true, nearReach);
        step = far && near && far->offset > near->offset + kOnTheLine && !LightLineInside(picture, roofGray, at, n, *far, coping)
                   ? outerSide(near, nearReach)
                   : (far ? outerSide(far, reach) : outerSide(near, nearReach));
    }
    if (band.shadowWidest <= 0.0) {
        return step;
    }
    // The far parapet's band read within its own reach may be only the inner part of the parapet's
    // shadow on the slab with the inner face: under a low sun the shadow reaches farther, and the
    // read took the outside's grey inside it. Its step is kept unless the wider read finds the
    // band's outer step farther out with the coping's light line inwards of it (CopingLineInside);
    // elsewhere the wide read has nothing to add to the far parapet's band.
    const GreyAcross grey = [&](double t) { return picture.smoothLevel(at.x + t * n.x, at.y + t * n.y); };
    const bool farBand = step && step->band;
    // Under a low sun the parapet casts its shadow on the slab along the sides the sun faces: a
    // band darker than the roof, as wide as the parapet's height casts it, with the coping's lit
    // top beyond it. Blurred by a pixel or more the coping's thin line mixes into the band and
    // the ground beyond, and the region stops at the shadow's border on the slab, where the roof's
    // grey falls to the band's. Read only as far as the parapet's own band, the shadow's grey is
    // taken for the outside and that border for the roof's edge. Read past the shadow and the
    // coping, to the outside's own grey, the fall from the roof pauses on the band, and the roof's
    // edge is the band's outer step (ParapetBandEdge.h), as across the far parapet's inner face.
    // Blurred, the coping may still show as a ridge beyond the shadow where no step leads down from
    // it to the outside (CopingRidgeBeyondTheBand); sharp, it shows as a line of its own.
    const auto ridge = [&]() -> std::optional<Step> {
        if (!step || farBand || !band.copingRidge || band.copingShows) return step;
        const auto top = CopingRidgeBeyondTheBand(grey, step->offset, band.shadowWidest, band.ramp);
        if (!top || *top <= step->offset + kOnTheLine) return step;
        return Step{*top, step->outside, true, step->offset, true, step->outside};
    };
    const auto wide = HalfGreyAcross(picture, roofGray, at, n, reach, true, band.shadowReach);
    if (!wide) {
        return ridge();
    }
    auto edge = OuterStepOfTheBand(grey, wide->offset, wide->outside, band.shadowWidest, band.shadowReach - kPlateau, band.copingShows, band.ramp, band.copingAlone);
    // A shadow lighter than half way from the roof to the outside puts the half grey of the whole
    // fall at its outer side already.
    const bool lighter = !edge && step && !farBand && wide->offset > step->offset + kOnTheLine && wide->offset - step->offset <= band.shadowWidest;
    if (lighter) {
        edge = wide->offset;
    }
    if (!edge || (step && *edge <= step->offset + kOnTheLine) || (farBand && !CopingLineInside(grey, step->half, *edge, band.ramp))) {
        return ridge();
    }
    return Step{*edge, wide->outside, true, step ? step->offset : wide->offset, true, step ? step->outside : wide->outside, !lighter};
}

// The reads (offsets across a side at places along it) that lie within kOnTheLine of one line
// turning by at most kMostTurn, the line that the most of them lie on; of lines with as many, the
// one lying farthest out at the side's middle (along 0). That line's offset there and its turn are
// given too. Each pair of reads, and each read alone (the line along the side), puts a line
// through them.
std::vector<std::size_t> MostReadsOnOneLine(const std::vector<double>& along, const std::vector<double>& offsets, double& bestMiddle, double& bestTurn)
{
    std::vector<std::size_t> best;
    bestMiddle = bestTurn = 0.0;
    const auto tryLine = [&](double at, double offset, double turn) {
        std::vector<std::size_t> on;
        for (std::size_t k = 0; k < along.size(); ++k) {
            if (std::abs(offsets[k] - offset - turn * (along[k] - at)) <= kOnTheLine) on.push_back(k);
        }
        const double middle = offset - turn * at;
        if (on.size() > best.size() || (on.size() == best.size() && middle > bestMiddle)) {
            best = std::move(on);
            bestMiddle = middle;
            bestTurn = turn;
        }
    };
    for (std::size_t i = 0; i < along.size(); ++i) {
        tryLine(along[i], offsets[i], 0.0);
        for (std::size_t j = i + 1; j < along.size(); ++j) {
            if (along[j] == along[i]) continue;
            const double turn = (offsets[j] - offsets[i]) / (along[j] - along[i]);
            if (std::abs(turn) <= kMostTurn) tryLine(along[i], offsets[i], turn);
        }
    }
    return best;
}

// A step as read across the side, before any move across the parapet's shadow on the slab.
Step AsRead(const Step& o) { return o.shadow ? Step{o.half, o.plainOutside} : o; }

// The sun is far away and the parapet straight, so the border of the parapet's shadow on the slab
// runs parallel to the coping: the reads moved across that shadow (StepAcrossTheSide) cross it at
// one width all along the side. A band that widens or narrows along the side is another thing
// beyond the roof's edge: below a side turned a little towards the nadir the wall's face shows as
// a thin band, its foot running off the roof's edge as the picture's verticals spread. Whether the
// width the shadow's reads crossed (`along` the side) changes, by the line fitted through them, by
// more than the coping's width over the stretch they span (a merged coping and the blur's grain
// move a read's outer step by about that much).
bool ShadowBandWidens(const std::vector<Step>& steps, const std::vector<double>& along, double coping)
{
    std::vector<double> xs, widths;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (!steps[k].shadow) continue;
        xs.push_back(along[k]);
        widths.push_back(steps[k].offset - steps[k].half);
    }
    if (xs.size() < kLeastReads) return false;
    const auto [first, last] = std::minmax_element(xs.begin(), xs.end());
    return std::abs(FitLine(xs, widths).slope) * (*last - *first) > coping;
}

// The side from `a` to `b` of a roof whose outside lies to the side's `outward` hand (+1 right,
// -1 left), laid on its half greys where they read so (StepAcrossTheSide).
SideLine SideAtTheHalfGrey(const GreyPicture& picture, int roofGray, Vec a, Vec b, double outward, double reach, double nearReach, double coping,
                           double band, double ramp, double clear, double shadow = 0.0, bool copingRidge = false, bool blurred = false,
                           bool wallShows = false, double copingAlone = 0.0)
{
    // Where the parapet's shadow may lie across this side, wider than its band, the grey is read
    // past it, and the side may be laid that far out.
    const double shadowReach = shadow > band ? shadow + 1.5 * ramp + 2.0 : 0.0;
    // The far parapet's inner face shows across this side where its band is wider than the coping's
    // by a pixel or more; its outer side lies within the band, and a pixel of blur, of the slab's.
    const BandAcross bandsOuterSide{band - coping >= 1.0 ? band + 1.0 : 0.0, CopingShowsAsALine(ramp), ramp, shadowReach > 0.0 ? shadow + 1.0 : 0.0,
                                    shadowReach, copingRidge, copingAlone};
    // Blurred, the region stops inside the slab's step, up to one and a half ramps short of the
    // slab's edge; beyond it lie the far parapet's band (or the parapet's shadow on the slab) and the
    // band's outer step, which the blur spreads one and a half ramps past the coping's outer side.
    // Where the reads as far as `reach` find no flat outside there (the outer step's blur is still
    // under way at their end), the grey is read that much farther: across the band, the blur of its
    // two steps and the two pixels of the outside's flat grey. Not across a side whose walls show
    // below it: the near coping alone lies beyond the slab there, and a read past it would take the
    // wall for a band and its foot for the roof's edge.
    const double blurredReach = bandsOuterSide.widest > 0.0 || shadowReach > 0.0 ? band + 3.0 * ramp + 2.0 : 0.0;
    SideLine side{a, {1.0, 0.0}, Length(b - a), false, 0.0, nearReach, std::max({reach, shadowReach, blurredReach})};
    if (side.length <= 0.0) {
        return side;
    }
    const Vec d = (1.0 / side.length) * (b - a);
    side.direction = d;
    const Vec n = outward * Vec{d.y, -d.x};
    // Clear of the corners, which blur rounds (`clear`).
    std::vector<Step> steps;
    std::vector<double> alongSteps;
    int tried = 0;
    for (double s = clear; s <= side.length - clear + 1e-9; s += kAlongStep, ++tried) {
        auto o = StepAcrossTheSide(picture, roofGray, a + s * d, n, reach, nearReach, coping, bandsOuterSide);
        if (!o && blurredReach > reach) o = StepAcrossTheSide(picture, roofGray, a + s * d, n, blurredReach, nearReach, coping, bandsOuterSide);
        if (o) {
            alongSteps.push_back(s - side.length / 2.0);
            steps.push_back(*o);
            side.farthest = std::max(side.farthest, o->offset);
        }
    }
    // Where the band the shadow's reads crossed widens along a side whose wall may show below it, it
    // is no parapet's shadow: those reads are taken at the step as read, before the move across it.
    if (wallShows && ShadowBandWidens(steps, alongSteps, coping)) {
        for (Step& o : steps) o = AsRead(o);
    }
    // The parapet runs along the whole side, and so does its band: where the band shows in half the
    // reads or more, the side is laid on its outer step, and the reads where it did not show (its
    // grey near the half grey, a stain, a fitting's shadow over the parapet) are left out. Kept,
    // they lie the band's width inside the others, and on a short side the two sets left too few
    // reads on one line to lay the side at all.
    // The reads laid on one line where they show one (below); none laid: false.
    const auto layOn = [&](const std::vector<Step>& steps, const std::vector<double>& alongSteps) {
        const auto onTheBand = std::size_t(std::count_if(steps.begin(), steps.end(), [](const Step& o) { return o.band; }));
        const bool alongTheBand = onTheBand > 0 && 2 * onTheBand >= steps.size();
        std::vector<double> along, offsets, outsides;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            if (alongTheBand && !steps[k].band) continue;
            along.push_back(alongSteps[k]);
            offsets.push_back(steps[k].offset);
            outsides.push_back(steps[k].outside);
        }
        // A line through the reads, fitted twice: the second time without those a pixel off the first.
        const auto fitted = [&](std::vector<double> xs, std::vector<double> ys, std::size_t least, double& offset, double& turn) {
            for (int pass = 0; pass < 2; ++pass) {
                if (xs.size() < kLeastReads || xs.size() < least) {
                    return false;
                }
                const FittedLine line = FitLine(xs, ys);
                offset = line.AtZero();  // at the side's middle
                turn = line.slope;
                std::vector<double> keptAlong, keptOffsets;
                for (std::size_t k = 0; k < xs.size(); ++k) {
                    if (std::abs(ys[k] - offset - turn * xs[k]) <= kOnTheLine) {
                        keptAlong.push_back(xs[k]);
                        keptOffsets.push_back(ys[k]);
                    }
                }
                xs = std::move(keptAlong);
                ys = std::move(keptOffsets);
            }
            return xs.size() >= kLeastReads;
        };
        double offset = 0.0, turn = 0.0;
        if (along.size() < kLeastReads) {
            return false;
        }
        if (!fitted(along, offsets, (std::size_t(tried) + 1) / 2, offset, turn)) {
            // A coping about as wide as a pixel stands at the half grey in some reads and under it in
            // others, as it falls on the pixels or as stains mark it: the reads split between its outer
            // side and the slab's edge inwards of the parapet's band. The outer ones are the roof's
            // edge, where they lie on one line, a third of the reads tried at least, within the
            // parapet's band across this side (`band`) of the inner ones.
            double middle = 0.0;
            for (const double o : offsets) middle += o / double(offsets.size());
            std::vector<double> outerAlong, outerOffsets;
            double inner = 0.0, outer = 0.0;
            for (std::size_t k = 0; k < along.size(); ++k) {
                if (offsets[k] > middle) {
                    outerAlong.push_back(along[k]);
                    outerOffsets.push_back(offsets[k]);
                    outer += offsets[k];
                } else {
                    inner += offsets[k];
                }
            }
            const std::size_t outers = outerAlong.size(), inners = along.size() - outers;
            if (outers == 0 || inners == 0 || outer / double(outers) - inner / double(inners) > band ||
                !fitted(outerAlong, outerOffsets, std::max(outers, (std::size_t(tried) + 2) / 3), offset, turn)) {
                return false;
            }
        }
        if (std::abs(offset) > side.reach || std::abs(turn) > kMostTurn) {
            return false;
        }
        const Vec turned = d + turn * n;
        side.point = a + (side.length / 2.0) * d + offset * n;
        side.direction = (1.0 / Length(turned)) * turned;
        side.measured = true;
        side.outside = Median(std::move(outsides));
        return true;
    };
    // Where the fall pauses on the shadow's band and steps down from it to the outside, the band's
    // outer step is the coping's outer side (OuterStepOfTheBand). Where the band is lighter than
    // half way, the half grey of the whole fall is taken for it, and that lies anywhere across the
    // band as its grey varies along the side (a fitting's shadow, a stain, the blur of a ground
    // object beyond): such reads scatter across the band. The coping runs straight along the side,
    // so where the reads that found the band's two steps are half of those tried or more (the
    // coping runs along the whole side) and lie on one line, the side is laid on them. The shadow's border on the slab runs parallel to the side as
    // the coping does, so those reads cross the band at one width: the middle half of their widths
    // agree within the coping's (`coping`, with its blur); a band that widens or narrows along the
    // side is some other thing beyond the roof.
    const auto bandsSteps = std::count_if(steps.begin(), steps.end(), [](const Step& o) { return o.bandsStep; });
    if (!layOn(steps, alongSteps) && 2 * bandsSteps >= tried && std::size_t(bandsSteps) < steps.size()) {
        std::vector<Step> twoSteps;
        std::vector<double> twoStepsAlong, widths;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            if (!steps[k].bandsStep) continue;
            twoSteps.push_back(steps[k]);
            twoStepsAlong.push_back(alongSteps[k]);
            widths.push_back(steps[k].offset - steps[k].half);
        }
        std::sort(widths.begin(), widths.end());
        if (widths[widths.size() * 3 / 4] - widths[widths.size() / 4] <= coping && layOn(twoSteps, twoStepsAlong)) return side;
    }
    // The parapet runs straight along its side, and so does its shadow: where the reads moved
    // across a shadow do not lie on one line with the others, the band they crossed is another
    // thing (the ground beside an L's other wing, a car beyond the roof), and the side is laid on
    // the steps as read.
    if (!side.measured && std::any_of(steps.begin(), steps.end(), [](const Step& o) { return o.shadow; })) {
        std::vector<Step> plain;
        for (const Step& o : steps) plain.push_back(AsRead(o));
        layOn(plain, alongSteps);
    }
    // The roof's edge is one straight line along the side, and the reads that met it lie on it;
    // reads that met something else (a fitting or its shadow at the edge, the far parapet's band
    // taken too wide or too narrow where the blur merges its two steps) scatter off it, some far
    // off. A line drawn through all of them is pulled off the edge by those, and the reads on the
    // edge then fall more than a pixel off it. Where no line is found so, the side is laid on the
    // reads of the line that the most reads lie on within a pixel (turning no more than a side
    // may), when they are half the reads tried or more as above; of two such lines with as many
    // reads, the outer one, as the roof's edge is the outermost step read. Only in a blurred
    // picture (`blurred`): sharp, the region stops at the step itself and a side left where it
    // put it lies on the roof's edge already, while blurred it stops up to one and a half ramps
    // short of it.
    if (blurred && !side.measured && steps.size() >= kLeastReads) {
        std::vector<double> offsets;
        for (const Step& o : steps) offsets.push_back(o.offset);
        double middle = 0.0, turn = 0.0;
        const std::vector<std::size_t> onTheLine = MostReadsOnOneLine(alongSteps, offsets, middle, turn);
        // Reads beyond the line that lie on a line of their own are a straight step farther out,
        // which may be the roof's outer edge read at fewer places: the side is not laid then.
        std::vector<double> outerAlong, outerOffsets;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            if (offsets[k] > middle + turn * alongSteps[k] + kOnTheLine) {
                outerAlong.push_back(alongSteps[k]);
                outerOffsets.push_back(offsets[k]);
            }
        }
        double outerMiddle = 0.0, outerTurn = 0.0;
        const bool stepBeyond = MostReadsOnOneLine(outerAlong, outerOffsets, outerMiddle, outerTurn).size() >= kLeastReads;
        if (!stepBeyond && 2 * onTheLine.size() >= std::size_t(tried) && onTheLine.size() < steps.size()) {
            std::vector<Step> lineSteps;
            std::vector<double> lineAlong;
            for (const std::size_t k : onTheLine) {
                lineSteps.push_back(steps[k]);
                lineAlong.push_back(alongSteps[k]);
            }
            layOn(lineSteps, lineAlong);
        }
    }
    return side;
}

// Where two sides' lines cross; none where they cross at less than `leastSine`.
std::optional<Vec> Crossing(const SideLine& l, const SideLine& m, double leastSine)
{
    const double sine = Cross(l.direction, m.direction);
    if (std::abs(sine) < leastSine) {
        return std::nullopt;
    }
    const double t = Cross(m.point - l.point, m.direction) / sine;
    return l.point + t * l.direction;
}

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// How far outside a measured side's line `p` lies (pixels, along the side's outward normal).
double Outside(const SideLine& side, double outward, Vec p) { return outward * Cross(p - side.point, side.direction); }

// Where a wall's face ends beside the ground, its vertical edge runs from the roof's outer corner
// down to the wall's foot, along the picture's vertical (through the nadir's picture point `nadir`).
// Below `corner`, where the wall's side meets `other`'s line (a side whose walls do not show), the
// grey is read across that vertical every kAlongStep pixels from clear of the corner's blur
// (`clear`) on, from the wall's face inside to the ground beyond `other`'s outside, within `reach`.
// The edge starts at the roof's corner, so it shows from the first reads on: where kLeastReads reads
// in a row, starting within the first kLeastReads, step cleanly and lie on one vertical line within
// a pixel, the roof's corner is where that line meets `other`'s. A line met only farther down is
// another thing's edge (a fitting's, a face beyond), and a row of reads that drifts across the
// vertical follows `other`'s own step, not the wall's end. None elsewhere.
constexpr std::size_t kWallsEndReads = 8;
std::optional<Vec> WallsEndCorner(const GreyPicture& picture, const SideLine& other, double outward, Vec corner, Vec nadir, double clear, double reach)
{
    const Vec toNadir = nadir - corner;
    if (Length(toNadir) <= 0.0) return std::nullopt;
    const Vec down = (1.0 / Length(toNadir)) * toNadir;
    Vec across{down.y, -down.x};
    if (Dot(across, outward * Vec{other.direction.y, -other.direction.x}) < 0.0) across = -1.0 * across;
    std::vector<std::optional<Step>> reads;
    for (std::size_t k = 0; k < kWallsEndReads; ++k) {
        reads.push_back(HalfGreyAcross(picture, 0, corner + (clear + double(k) * kAlongStep) * down, across, reach, false));
    }
    for (std::size_t first = 0; first < kLeastReads && first + kLeastReads <= reads.size(); ++first) {
        std::vector<double> offsets;
        for (std::size_t k = first; k < first + kLeastReads && reads[k]; ++k) offsets.push_back(reads[k]->offset);
        if (offsets.size() < kLeastReads) continue;
        const auto [lowest, highest] = std::minmax_element(offsets.begin(), offsets.end());
        if (*highest - *lowest > kOnTheLine) continue;
        const SideLine edge{corner + Median(std::move(offsets)) * across, down};
        return Crossing(other, edge, kLeastCornerSine);
    }
    return std::nullopt;
}

// Under a low sun a lit wall's parapet casts its shadow on the slab just inside its coping. Read
// outwards from the shadow's border on the slab (the side's line, t = 0), the grey stays down on
// the band, darker than the roof by a step at least, then rises to the coping's lit top and falls
// beyond it to the wall's face. The coping's top is horizontal, lit by the sun as the slab is, so
// where the picture shows it as a line of its own (blurred by less than a pixel) its grey comes up
// into the roof's band or lighter. The coping lies within `widest` pixels of the border (the
// parapet's shadow and coping as the camera gives them). The roof's edge is its outer side: half
// way down from its top to the grey where the fall beyond it ends, a step below it at least. None
// where no such line shows.
std::optional<double> CopingBeyondTheShadow(const GreyAcross& grey, int roofGray, double widest)
{
    double dark = 1e9;
    for (double t = 0.0; t <= widest + 1e-9; t += kAcrossStep) {
        const double g = grey(t);
        if (g < 0.0) return std::nullopt;
        if (g < roofGray - kRoofBand) {
            dark = std::min(dark, g);
            continue;
        }
        // The coping's top: the lightest grey of the line, then down to where the fall ends.
        if (dark > roofGray - kLeastStep) return std::nullopt;
        double top = g, topAt = t, previous = g;
        double u = t + kAcrossStep;
        for (; grey(u) >= previous; u += kAcrossStep) {
            previous = grey(u);
            if (previous > top) top = previous, topAt = u;
        }
        double bottom = top;
        for (double h = grey(u); h >= 0.0 && h < bottom; h = grey(u += kAcrossStep)) bottom = h;
        if (top - bottom < kLeastStep) return std::nullopt;
        const double half = (top + bottom) / 2.0;
        double before = top;
        for (double w = topAt + kAcrossStep; w <= u + 1e-9; w += kAcrossStep) {
            const double h = grey(w);
            if (h <= half) return w - kAcrossStep * (half - h) / std::max(before - h, 1e-9);
            before = h;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// A fitting on the roof (a box, a tank) and its shadow cut into the region where they stand at
// its edge, as a niche of the building (an L's inner corner) does. The two differ beyond the cut:
// the roof's edge runs on there, the step from it to the ground beyond, while beside a niche both
// sides of the line are the ground. A read of the step runs on where the grey square across the
// line from `from` to `to` (on measured `side`'s line) steps within this many pixels of the line to
// the side's own outside grey, within this many levels, at this share of the reads at least. A
// corner blurs round: within `clear` of `corner` (where the two sides' lines meet) the grey across
// either line mixes in the other side's outside, and the step read there may leave the line or its
// roof grey. The reads there are left out where the stretch reaches clear of that blur; a stretch
// lying wholly within it has no other reads, and is read all along (`withinTheBlur` says so).
constexpr double kRunsOnWithin = 1.5;
constexpr double kSameOutside = 15.0;
constexpr double kRunsOnShare = 0.6;

// A fitting's shadow, or a dark side of it, may lie against the parapet where it stands, so that
// no flat grey of the roof shows inside the line there; the parapet's coping runs on past it all
// the same, a light line along the roof's edge. Across the line at `at` (outward `n`) that reads as
// the side's own outside grey (`outside`, read as near as the side's edge lies, `nearReach`) and,
// coming in from it, the grey first rising half way to the roof's within kRunsOnWithin of the
// line. Blurred, the coping's line, a strip a few tenths of a metre wide, rises only part way to the
// roof's grey (`copingPeak`, from its width through the camera and the measured blur), and half way
// is taken of that rise: read against the roof's grey, whether it shows would hang on a pixel of
// where the line runs. Beside a niche the ground lies on both sides of the line and no such line
// shows.
bool CopingRunsOn(const GreyPicture& picture, int roofGray, Vec at, Vec n, double nearReach, double outside, double copingPeak)
{
    const auto grey = [&](double t) { return picture.smoothLevel(at.x + t * n.x, at.y + t * n.y); };
    if (grey(nearReach) < 0.0 || grey(-kRunsOnWithin) < 0.0) {
        return false;
    }
    double spread = 0.0;
    const double there = Plateau(grey, nearReach - kPlateau, spread);
    if (std::abs(there - outside) > kSameOutside || std::abs(roofGray - there) < kLeastStep || spread > std::abs(roofGray - there) / 4) {
        return false;
    }
    const double half = there + copingPeak * (roofGray - there) / 2.0;
    for (double t = nearReach; t >= -kRunsOnWithin - 1e-9; t -= kAcrossStep) {
        if ((grey(t) - half) * (roofGray - half) >= 0.0) return t <= kRunsOnWithin;
    }
    return false;
}

// Where the fitting's shadow falls across the parapet too, the coping lies in it, darker than half
// way to the roof's grey; the roof's outer edge still steps there from what lies beyond it (read
// as far out as CopingRunsOn reads it) up to the shaded coping and slab: a flat grey inside the
// line, darker than the roof's band and at least a step lighter than the outside, its half grey
// within kRunsOnWithin of the line. The outside there may differ from the rest of the side's (the
// building's own shadow on the ground beside one end of the side, not the other). Beside a niche
// the ground lies across the line and no such step shows on it.
bool ShadedEdgeRunsOn(const GreyPicture& picture, int roofGray, Vec at, Vec n, double nearReach)
{
    const auto grey = [&](double t) { return picture.smoothLevel(at.x + t * n.x, at.y + t * n.y); };
    const double inner = -kRunsOnWithin - kPlateau;
    if (grey(nearReach) < 0.0 || grey(inner) < 0.0) {
        return false;
    }
    double outsideSpread = 0.0, shadeSpread = 0.0;
    const double there = Plateau(grey, nearReach - kPlateau, outsideSpread), shade = Plateau(grey, inner, shadeSpread);
    const double step = shade - there;
    if (step < kLeastStep || shade >= roofGray - kRoofBand || std::max(outsideSpread, shadeSpread) > step / 4) {
        return false;
    }
    const double half = (there + shade) / 2.0;
    for (double t = nearReach; t >= inner - 1e-9; t -= kAcrossStep) {
        if (grey(t) >= half) return std::abs(t) <= kRunsOnWithin;
    }
    return false;
}

bool StepRunsOn(const GreyPicture& picture, int roofGray, const SideLine& side, double outward, Vec from, Vec to, double reach,
                std::optional<Vec> corner = std::nullopt, double clear = 0.0, bool* withinTheBlur = nullptr)
{
    const Vec n = outward * Vec{side.direction.y, -side.direction.x};
    double s0 = Dot(from - side.point, side.direction), s1 = Dot(to - side.point, side.direction);
    if (s1 < s0) std::swap(s0, s1);
    // Whether any read of the stretch lies clear of the corner's blur.
    bool clearOfIt = false;
    for (double s = s0 + kAlongStep / 2; s < s1 && corner && !clearOfIt; s += kAlongStep) {
        clearOfIt = Length(side.point + s * side.direction - *corner) >= clear;
    }
    if (withinTheBlur) *withinTheBlur = corner && !clearOfIt;
    int tried = 0, runsOn = 0;
    for (double s = s0 + kAlongStep / 2; s < s1; s += kAlongStep) {
        const Vec at = side.point + s * side.direction;
        if (clearOfIt && Length(at - *corner) < clear) continue;
        ++tried;
        const auto step = HalfGreyAcross(picture, roofGray, at, n, reach, false);
        if ((step && std::abs(step->offset) <= kRunsOnWithin && std::abs(step->outside - side.outside) <= kSameOutside) ||
            CopingRunsOn(picture, roofGray, at, n, side.nearReach, side.outside, side.copingPeak) ||
            ShadedEdgeRunsOn(picture, roofGray, at, n, side.nearReach)) {
            ++runsOn;
        }
    }
    return runsOn >= kRunsOnShare * tried;
}

}  // namespace

RoofAtTheStep SidesAtTheHalfGrey(const GreyPicture& picture, int roofGray, const std::vector<PhotoPoint>& polygon, double ramp, double fittingReach, const ParapetBand& parapet,
                                 double oneStepRamp)
{
    RoofAtTheStep kept{polygon, {}};
    if (polygon.size() < 4) {
        return kept;
    }
    const std::size_t n = polygon.size() - 1;  // the last point repeats the first
    for (std::size_t k = 0; k < n; ++k) kept.vertexOf.push_back(k);
    std::vector<Vec> v;
    double twiceArea = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        v.push_back({polygon[k].x, polygon[k].y});
        twiceArea += double(polygon[k].x) * polygon[k + 1].y - double(polygon[k + 1].x) * polygon[k].y;
    }
    // Counter-clockwise (photo y up) the outside lies to the right of each side.
    const double outward = twiceArea > 0.0 ? 1.0 : -1.0;
    // The region ends anywhere within the blurred step, which spreads over about one and a half
    // times its ramp each way from the half grey: the reads reach across all of it from the
    // outline and two pixels beyond for the flat greys, and at least across the far parapet's band
    // (the region may stop inside it, or inside a parapet's shadow on the slab). Where a side faces
    // the walls, its edge lies nearer: there it is read as far as the parapet's band lies across
    // that side too (ParapetBand), a coping's width, off what lies farther beyond (StepAcrossTheSide).
    const double blurReach = std::max(4.0, 3.0 * ramp + 2.0);
    const double reach = std::max(blurReach, std::ceil(parapet.coping + parapet.upright) + 2.0);
    // Along each side the reads keep clear of its corners by as far as the blur rounds a corner:
    // one and a half times the ramp (two sigmas of the blur) from where the sides meet, and two
    // pixels more for a fitted vertex that the rounding left off the corner. How far the reads reach
    // across the side (the parapet's band) is no matter there, so a side a few metres long on a
    // roof with a parapet is read too.
    const double clearOfCorners = 1.5 * ramp + 2.0;
    // Whether the picture is blurred, read from its single steps: a parapet's steps side by side
    // widen the outline's ramp even in a sharp picture, where the coping shows as a line of its own.
    const bool blurred = oneStepRamp >= wall_edge_detail::kRampOfASharpPicture;
    std::vector<SideLine> sides;
    std::vector<bool> wallsBelow, wallsHidden;
    for (std::size_t k = 0; k < n; ++k) {
        const Vec a = v[k], b = v[(k + 1) % n];
        const double length = Length(b - a);
        const Vec normal = length > 0.0 ? (outward / length) * Vec{b.y - a.y, a.x - b.x} : Vec{};
        const Vec middle = 0.5 * (a + b);
        const double across = parapet.Across({static_cast<float>(middle.x), static_cast<float>(middle.y)}, normal.x, normal.y);
        const double copingWidth = parapet.CopingAcross({static_cast<float>(middle.x), static_cast<float>(middle.y)}, normal.x, normal.y);
        // Across a side where the far parapet's band shows, the band's outer step is blurred as
        // the slab's is: the outside's flat grey starts one and a half ramps past the band, and is
        // read two pixels beyond that.
        const double sideReach = std::max(reach, across + 1.5 * ramp + 2.0);
        // The parapet's shadow is read across the sides whose walls do not show below them, where
        // the ground lies beyond the coping.
        const Vec fromNadir = middle - Vec{parapet.nadir.x, parapet.nadir.y};
        // How far the side faces away from the nadir: its walls show below it where it faces it.
        const double facing = Length(fromNadir) > 0.0 ? Dot(normal, fromNadir) / Length(fromNadir) : 0.0;
        wallsBelow.push_back(facing < -kWallsBelow);
        wallsHidden.push_back(facing > kWallsBelow);
        sides.push_back(SideAtTheHalfGrey(picture, roofGray, a, b, outward, sideReach, std::max(blurReach, across + 2.0), parapet.coping, across,
                                          ramp, clearOfCorners, parapet.shadow > 0.0 && !wallsBelow.back() ? parapet.shadow + parapet.coping : 0.0,
                                          blurred && !wallsBelow.back(), blurred, facing < 0.0,
                                          copingWidth));
        // The coping's light line, blurred, rises only part way from the outside to the roof's
        // grey (SideLine::copingPeak).
        if (copingWidth > 0.0) {
            sides.back().copingPeak = std::erf(copingWidth / (2.0 * std::sqrt(2.0) * (ramp / wall_edge_detail::kRampSigmas)));
        }
    }

    // Under a low sun a lit wall's parapet casts its shadow on the slab inside its coping, and
    // blurred, the lit coping mixes with the lit wall below it into one band about the shadow's
    // grey: the side whose wall shows is laid on the shadow's border on the slab, short of the
    // roof's outer edge, which is where the wall's face begins. At an end of the wall beside a side
    // whose walls do not show, the wall's vertical edge against the ground meets that side's line
    // at the roof's corner (WallsEndCorner). The roof's edge runs on along that side's line out to
    // the corner (StepRunsOn): the coping and the parapet's shadow lie inside it there, the ground
    // beyond. Beside a wall in its own shade, whose side lies at the coping's outer side already,
    // the line runs on over the wall's top instead, with no step across it. The side is moved out,
    // parallel, onto that corner, by a pixel at least and no more than the parapet's shadow and
    // coping reach across it; where both ends place it, they agree within a pixel.
    // Where the lit coping, the lit wall and the parapet's shadow blur together unevenly along the
    // side, its reads scatter over the band and lie on no one line: the side stays where the region
    // ended, on the shadow's border, as short of the roof's edge. The wall's end places it all the
    // same, along the direction the region's outline gives it, where the outline shows it whole: a
    // side laid on the step on either hand (no notch or cut corner beside it splits the roof's side)
    // and longer than a cut corner (`cut`), whose direction a pixel of the outline's grain turns
    // little. Its reads scatter from the shadow's border out to the coping's blur against the wall
    // and the wall's own marks below it: the roof's edge lies no farther out than the farthest of
    // them, a pixel and the blur's ramp aside. A corner placing it farther is another thing's (the
    // far wing's wall beyond an L's niche). Laid there, it is one of the roof's sides, and its
    // corners go where its line meets its neighbours'.
    const double cut = reach + 3.0;
    std::vector<bool> whole(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        whole[k] = sides[k].measured || (sides[k].length >= cut && sides[(k + n - 1) % n].measured && sides[(k + 1) % n].measured);
    }
    std::vector<bool> carried(n, false);
    for (std::size_t k = 0; k < n && parapet.shadow > 0.0; ++k) {
        if (!wallsBelow[k] || !whole[k]) continue;
        const Vec normal = outward * Vec{sides[k].direction.y, -sides[k].direction.x};
        std::vector<double> moves;
        for (const std::size_t other : {(k + n - 1) % n, (k + 1) % n}) {
            if (!sides[other].measured || !wallsHidden[other]) continue;
            const auto corner = Crossing(sides[k], sides[other], kLeastCornerSine);
            if (!corner) continue;
            if (const auto end = WallsEndCorner(picture, sides[other], outward, *corner, {parapet.nadir.x, parapet.nadir.y}, clearOfCorners,
                                                parapet.shadow + parapet.coping + blurReach)) {
                if (!StepRunsOn(picture, roofGray, sides[other], outward, *corner, *end, reach)) continue;
                moves.push_back(Outside(sides[k], outward, *end));
            }
        }
        if (moves.empty()) continue;
        const auto [least, most] = std::minmax_element(moves.begin(), moves.end());
        if (*most - *least > kOnTheLine || *least < kOnTheLine || *most > parapet.shadow + parapet.coping) continue;
        if (!sides[k].measured && *most > sides[k].farthest + kOnTheLine + ramp) continue;
        sides[k].point = sides[k].point + (0.5 * (*least + *most)) * normal;
        sides[k].measured = true;
        carried[k] = true;
    }
    // Where no wall's end carries such a side out, the coping itself places it in a picture that
    // shows the coping as a line of its own: beyond the shadow's band it is a light line
    // (CopingBeyondTheShadow). The sun is far away and the parapet straight, so the shadow's border
    // on the slab runs parallel to the coping: read across the side laid on that border, the coping
    // lies at one distance from it all along the side, and shows at nearly every read (a fitting's
    // shadow over it or a stain may hide it at a few). Where three quarters of the reads tried find
    // it within a pixel of their median, the side goes out parallel by that median, a pixel at
    // least. Window sills show at the windows only, at no one distance along the side.
    for (std::size_t k = 0; k < n && parapet.shadow > 0.0 && CopingShowsAsALine(ramp); ++k) {
        if (!wallsBelow[k] || !sides[k].measured || carried[k]) continue;
        const Vec d = sides[k].direction;
        const Vec normal = outward * Vec{d.y, -d.x};
        std::vector<double> edges;
        int tried = 0;
        for (double s = clearOfCorners - sides[k].length / 2.0; s <= sides[k].length / 2.0 - clearOfCorners + 1e-9; s += kAlongStep, ++tried) {
            const Vec at = sides[k].point + s * d;
            const GreyAcross grey = [&](double t) { return picture.smoothLevel(at.x + t * normal.x, at.y + t * normal.y); };
            if (const auto edge = CopingBeyondTheShadow(grey, roofGray, parapet.shadow + parapet.coping)) {
                edges.push_back(*edge);
            }
        }
        if (edges.size() < kLeastReads || 4 * edges.size() < 3 * std::size_t(tried)) continue;
        const double middle = Median(edges);
        const auto agree = std::count_if(edges.begin(), edges.end(), [&](double e) { return std::abs(e - middle) <= kOnTheLine; });
        if (4 * agree < 3 * tried || middle < kOnTheLine) continue;
        // The roof's edge runs on along the neighbouring sides whose walls do not show, out past
        // where the side's line met them to where the coping's line does: the coping and the
        // shadow lie inside it there, the ground beyond (StepRunsOn). Where the side lies at the
        // roof's edge already and the light line is a ledge's lit top on the wall's face below it,
        // that stretch lies past the roof's corner, beside the wall, with no roof inside it.
        SideLine out = sides[k];
        out.point = out.point + middle * normal;
        int runsOn = 0, checked = 0;
        for (const std::size_t other : {(k + n - 1) % n, (k + 1) % n}) {
            if (!sides[other].measured || !wallsHidden[other]) continue;
            const auto from = Crossing(sides[k], sides[other], kLeastCornerSine), to = Crossing(out, sides[other], kLeastCornerSine);
            if (!from || !to) continue;
            ++checked;
            runsOn += StepRunsOn(picture, roofGray, sides[other], outward, *from, *to, reach);
        }
        if (checked == 0 || runsOn < checked) continue;
        sides[k].point = sides[k].point + middle * normal;
        sides[k].reach += middle;
    }

    // Runs of short sides not laid on the step between two that are: a corner cut off, when the
    // two lines meet near every vertex of the run. Its vertices become the one corner.
    std::vector<Vec> at = v;
    std::vector<bool> withPrevious(n, false);  // the vertex is one corner with the vertex before it
    std::vector<bool> placed(n, false);        // the vertex is placed on a corner of two sides' lines
    for (std::size_t first = 0; first < n; ++first) {
        const std::size_t before = (first + n - 1) % n;
        if (!sides[before].measured || sides[first].measured || sides[first].length >= cut) continue;
        std::size_t last = first;
        while (!sides[(last + 1) % n].measured && sides[(last + 1) % n].length < cut && (last + 1) % n != before) last = (last + 1) % n;
        const std::size_t after = (last + 1) % n;
        if (!sides[after].measured || after == before) continue;
        const auto corner = Crossing(sides[before], sides[after], kLeastCutCornerSine);
        if (!corner) continue;
        bool near = true;
        for (std::size_t k = first;; k = (k + 1) % n) {
            near = near && Length(v[k] - *corner) <= cut;
            if (k == after) break;
        }
        if (!near) continue;
        for (std::size_t k = first;; k = (k + 1) % n) {
            at[k] = *corner;
            placed[k] = true;
            if (k != first) withPrevious[k] = true;
            if (k == after) break;
        }
    }
    // Runs of sides not laid on the step, cut into the roof between two that are, where the step
    // runs on along the sides' lines across the cut (StepRunsOn): a fitting or its shadow at the
    // roof's edge, at most `fittingReach` deep. Where the two lines meet at a corner, the step
    // running on along one of them is enough: a fitting near the corner may hide the other side's
    // edge (a tank rises in the picture over the far parapet), while beside an L's niche neither
    // line has the roof's edge running on, the ground lying on both sides of both. The cut's
    // vertices then become that corner; where the two lines run on in one line, they go.
    const auto runFrom = [&](std::size_t first, std::size_t after) {
        std::vector<std::size_t> run;
        for (std::size_t k = first;; k = (k + 1) % n) {
            run.push_back(k);
            if (k == after) break;
        }
        return run;
    };
    const auto free = [&](const std::vector<std::size_t>& run) {
        return std::none_of(run.begin(), run.end(), [&](std::size_t k) { return placed[k] || withPrevious[k]; });
    };
    // How far the run's deepest vertex lies inside a side's line.
    const auto depth = [&](const std::vector<std::size_t>& run, const SideLine& side) {
        double deepest = 0.0;
        for (const std::size_t k : run) deepest = std::max(deepest, -Outside(side, outward, v[k]));
        return deepest;
    };
    const auto inside = [&](const std::vector<std::size_t>& run, const SideLine& side, double deepest) {
        return std::all_of(run.begin(), run.end(), [&](std::size_t k) {
            const double o = Outside(side, outward, v[k]);
            return o <= kRunsOnWithin && -o <= deepest;
        });
    };
    // The cut's vertices all become the one corner.
    const auto toCorner = [&](const std::vector<std::size_t>& run, const Vec& corner) {
        for (const std::size_t k : run) {
            at[k] = corner;
            placed[k] = true;
            if (k != run.front()) withPrevious[k] = true;
        }
        return true;
    };
    // The cut's vertices (`run`, from the end of side `before` to the start of side `after`) become
    // the corner where the two sides' lines meet, when they meet near all of them, lie inside both
    // lines and the step runs on along one of them across the cut. A cut that takes in sides laid
    // on the step (`takesInSides`, below) needs the step running on along both lines, and the
    // corner ahead of the side before it and behind the side after it.
    const auto cutCorner = [&](const std::vector<std::size_t>& run, std::size_t before, std::size_t after, bool takesInSides) {
        const auto corner = Crossing(sides[before], sides[after], kLeastCutCornerSine);
        if (!corner) return false;
        if (takesInSides &&
            (Dot(*corner - v[run.front()], sides[before].direction) <= 0.0 || Dot(v[after] - *corner, sides[after].direction) <= 0.0)) {
            return false;
        }
        const bool near = std::all_of(run.begin(), run.end(), [&](std::size_t k) { return Length(v[k] - *corner) <= fittingReach; });
        // At a niche's inner corner the roof lies on three quarters round the corner, inside either
        // line, and a fitting standing by the corner (against the niche's parapet) joins the
        // niche in the region: the cut runs round it, outside one line and inside the other, and
        // the fitting hides the edge along the line it stands against, so no step runs on there.
        // The region's outline follows the other side's step right into the corner (its vertex
        // there within the corner's blur of where the two lines meet): the roof's edge turns at
        // that corner, and the cut between, none of its sides a clean step as a notch of the
        // building's own would give, inside the roof and a fitting's least size deep, is the
        // fitting's and goes.
        if (!takesInSides && Outside(sides[before], outward, *corner + sides[after].direction) > 0.0) {
            const bool inRoof = std::all_of(run.begin(), run.end(), [&](std::size_t k) {
                return std::min(Outside(sides[before], outward, v[k]), Outside(sides[after], outward, v[k])) <= kRunsOnWithin;
            });
            const double deepest = std::max(depth(run, sides[before]), depth(run, sides[after]));
            const bool intoTheCorner = Length(v[run.front()] - *corner) <= clearOfCorners || Length(v[after] - *corner) <= clearOfCorners;
            if (!near || !inRoof || !intoTheCorner || deepest < fittingReach / kFittingReachMetres) {
                return false;
            }
            return toCorner(run, *corner);
        }
        if (!near || !inside(run, sides[before], fittingReach) || !inside(run, sides[after], fittingReach)) {
            return false;
        }
        // Read clear of the corner the two lines meet at, which the blur rounds as it rounds every
        // corner of the roof.
        bool blurOnlyBefore = false, blurOnlyAfter = false;
        const bool runsOnBefore =
            StepRunsOn(picture, roofGray, sides[before], outward, v[run.front()], *corner, reach, corner, clearOfCorners, &blurOnlyBefore);
        const bool runsOnAfter = StepRunsOn(picture, roofGray, sides[after], outward, *corner, v[after], reach, corner, clearOfCorners, &blurOnlyAfter);
        // Along one line only: the other is drawn on across the cut, and a side read over a few
        // metres may turn a little; the cut must reach a fitting's least size (a metre) inside
        // both lines, or it is the sides' own bend.
        const double metre = fittingReach / kFittingReachMetres;
        const bool alongOne = !takesInSides && (runsOnBefore || runsOnAfter) && depth(run, sides[before]) >= metre && depth(run, sides[after]) >= metre;
        // A cut that takes in sides may end along one line within the corner's blur: the region
        // followed that side's step right up to the corner, whose rounding (one and a half ramps
        // and two pixels) leaves no read there that says whether the edge runs on or turns. Along
        // that line the cut is no more than the corner's own rounding, and the step running on
        // along the other line decides it. A niche of the building (an L's) reaches from the corner
        // along both lines as far as its own width and depth, read clear of the corner's blur,
        // with the ground on both sides of each.
        const bool alongOneUpToTheCorner =
            takesInSides && (runsOnBefore || runsOnAfter) && (runsOnBefore || blurOnlyBefore) && (runsOnAfter || blurOnlyAfter);
        if (!(runsOnBefore && runsOnAfter) && !alongOne && !alongOneUpToTheCorner) {
            return false;
        }
        return toCorner(run, *corner);
    };
    for (std::size_t first = 0; first < n && fittingReach > 0.0; ++first) {
        const std::size_t before = (first + n - 1) % n;
        if (!sides[before].measured || sides[first].measured || placed[first] || withPrevious[first]) continue;
        std::size_t last = first;
        while (!sides[(last + 1) % n].measured && (last + 1) % n != before) last = (last + 1) % n;
        const std::size_t after = (last + 1) % n;
        if (!sides[after].measured || after == before) continue;
        const std::vector<std::size_t> run = runFrom(first, after);
        if (!free(run)) continue;
        if (Crossing(sides[before], sides[after], kLeastCutCornerSine)) {
            cutCorner(run, before, after, false);
        } else if (std::abs(Cross(sides[before].direction, sides[after].direction)) < kLeastCornerSine / 2 &&
                   std::abs(Outside(sides[before], outward, sides[after].point)) <= kRunsOnWithin && inside(run, sides[before], fittingReach) &&
                   StepRunsOn(picture, roofGray, sides[before], outward, v[first], v[after], reach)) {
            for (const std::size_t k : run) withPrevious[k] = true;
        }
    }
    // A fitting's shadow on the slab is a flat grey with straight borders, so a border of it reads
    // as a clean step and a side of the cut is laid on it: the cut then ends at that side, not at
    // the roof's. Where a corner's two sides meet beyond a cut that takes in such sides, the cut
    // goes as above, each side within it counting as part of it: the nearest pair of sides laid on
    // the step around the cut whose lines meet so, the step running on along both, the corner
    // ahead of the side before the cut and behind the side after it (not back along either: that
    // corner is another of the roof's).
    for (std::size_t before = 0; before < n && fittingReach > 0.0; ++before) {
        if (!sides[before].measured) continue;
        for (std::size_t span = 2; span + 1 < n; ++span) {
            const std::size_t after = (before + span) % n;
            const std::vector<std::size_t> run = runFrom((before + 1) % n, after);
            // Vertices made one corner above may be taken in whole (a short side of the cut
            // whose two neighbours met at the shadow's corner); a group reaching past the run not.
            if (withPrevious[run.front()]) break;
            if (withPrevious[(after + 1) % n]) continue;
            const bool takesInASide = std::any_of(run.begin(), run.end() - 1, [&](std::size_t k) { return sides[k].measured; });
            if (sides[after].measured && takesInASide && cutCorner(run, before, after, true)) break;
        }
    }
    // Every other corner where its two sides' lines meet, near where it was: within as far as its
    // sides were read across.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t before = (k + n - 1) % n;
        if (withPrevious[k] || placed[k]) continue;
        if (!sides[before].measured && !sides[k].measured) continue;
        if (const auto corner = Crossing(sides[before], sides[k], kLeastCornerSine);
            corner && Length(*corner - v[k]) <= std::max(sides[before].reach, sides[k].reach) + 1.0) {
            at[k] = *corner;
        }
    }

    std::size_t start = 0;
    while (start < n && withPrevious[start]) ++start;
    if (start == n) {
        return kept;
    }
    RoofAtTheStep moved;
    moved.vertexOf.assign(n, 0);
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = (start + j) % n;
        if (!withPrevious[k]) moved.polygon.push_back({static_cast<float>(at[k].x), static_cast<float>(at[k].y)});
        moved.vertexOf[k] = moved.polygon.size() - 1;
    }
    if (moved.polygon.size() < 3) {
        return kept;
    }
    moved.polygon.push_back(moved.polygon.front());
    return moved;
}

}  // namespace roofdetect
