#include "roofdetect/ParapetBandEdge.h"

#include "roofdetect/FoundRoof.h"
#include "roofdetect/WallEdgeConstants.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace roofdetect {

namespace {

// The grey is read across the side as the outline's sides are (FoundRoof.h).
constexpr double kAcross = kAcrossStep;
// A grey this far from the outside's is off it: the least step the outline's sides are laid on.
constexpr double kOffTheOutside = kLeastStep;
// The fall pauses where it falls this many grey levels a pixel less than it does outwards and
// inwards of there: twice what stains and grain of a roof or the ground leave of a fall once
// blurred, or stored as a JPEG of quality 85 (about 3 levels a pixel).
constexpr double kPause = 6.0;
// The band's outer side lies at least a pixel beyond the half grey: a step a pixel wide is one
// step, however uneven.
constexpr double kBandBeyondTheHalf = 1.0;
// The slab's step, where the band is darker than the half grey, lies at the half grey within the
// blur's spread (up to 2 px of blur: its steepest rise within 2 px).
constexpr double kSlabsStepWithin = 2.0;
// A coping lighter than the roof by this much (half the least step) shows as a light line; where
// one stands at the half grey or inwards of it, the step read is already its outer side.
constexpr double kLightLine = kOffTheOutside / 2;

// The blurred band's shape is read every half pixel (two steps of the edges tried), from three
// sigmas of blur inwards of where the slab's step may lie (the roof's flat grey) to three past the
// band (the outside's).
constexpr int kModelSteps = 2;
constexpr double kModelInwards = 3.0;
// One step, blurred as the picture is, is looked for within a pixel of the half grey.
constexpr double kOneStepNear = 1.0;
// Two steps fit far better than one where they leave less than half of its misfit, by more than the
// grain of a roof or the ground blurred, or a JPEG's (about 3 levels).
constexpr double kFarBetter = 2.0;
constexpr double kFitsBetter = 3.0;

// The grey across the side as the band's models read it, every kModelSteps steps of kAcross from
// three sigmas inwards of where the slab's step may lie (the roof's flat grey, `roof`, read as far
// beyond the half grey `half` as the outside's lies on its side) out to three sigmas past `past`,
// no farther than `outsideFrom`.
struct ModelReads {
    double roof = 0.0;
    double inwards = 0.0;  // the three sigmas
    double from = 0.0;     // the first read's place
    std::vector<double> at, grey;
};
ModelReads ReadForTheModels(const GreyAcross& grey, double half, double outside, double sigma, double past, double outsideFrom)
{
    ModelReads r;
    r.roof = 2.0 * grey(half) - outside;
    r.inwards = kModelInwards * sigma;
    r.from = half - kSlabsStepWithin - r.inwards;
    for (double t = r.from; t <= std::min(outsideFrom, past + r.inwards) + 1e-9; t += kModelSteps * kAcross) {
        r.grey.push_back(grey(t));
        r.at.push_back(t);
    }
    return r;
}

// A step blurred by a sigma of one pixel reads this wide from a quarter to three quarters.
constexpr double kCopingLineUpToRamp = 1.35;

// The outer step of a band that pauses (OuterStepOfTheBand), read again where the coping no longer
// shows as a line of its own. The band is not of one grey: the coping's top faces the sky and is
// lit, lighter than the upright inner face inwards of it. Blurred by a pixel or more, that light
// line, as wide as the coping (`coping` pixels through the camera), spreads its light over the
// band's outer step, and the pause, where the grey turns on the coping's top, reads the line's
// light for the band's grey: half way from there to the outside's grey lies outwards of the roof's
// edge (`edge`, read so), by up to the line's width, never inwards. The grey across the side, from
// the roof's flat grey to three sigmas past `last`, is fitted again by the slab's step (within the
// blur's reach of the half grey `half`) and the band's outer step, each blurred by `sigma`, with the
// coping's strip inwards of the outer step of a grey of its own, lighter than the inner face's,
// and the inner face's between the roof's and the outside's; the outer step is looked for from
// `edge` up to the coping's width inwards of it. Where no such pair of greys fits, `edge` stands.
double LinedOuterStep(const GreyAcross& grey, double half, double outside, double last, double sigma, double outsideFrom, double coping, double edge)
{
    if (coping <= 0.0 || sigma <= 0.0) return edge;
    const ModelReads reads = ReadForTheModels(grey, half, outside, sigma, std::max(last, edge), outsideFrom);
    const double roof = reads.roof;
    const double lightest = std::max(roof, outside), darkest = std::min(roof, outside);
    const std::vector<double>& gs = reads.grey;
    const std::vector<double>& ts = reads.at;
    // The share of the inner grey at each read of a step at `at`, blurred by sigma.
    const auto shares = [&](double at) {
        std::vector<double> in(gs.size());
        for (std::size_t k = 0; k < gs.size(); ++k) in[k] = 0.5 * std::erfc((ts[k] - at) / (sigma * std::sqrt(2.0)));
        return in;
    };
    const int slabs = int(std::lround(kSlabsStepWithin / kAcross)), outers = int(std::ceil(coping / kAcross - 1e-9));
    std::vector<std::vector<double>> slab;
    for (int i = 0; i <= slabs; ++i) slab.push_back(shares(half - kSlabsStepWithin + i * kAcross));
    double best = 1e300, bestEdge = edge;
    for (int j = 0; j <= outers; ++j) {
        const double b = edge - j * kAcross;
        if (b - coping <= half - kSlabsStepWithin) break;
        const std::vector<double> outer = shares(b), copingsInner = shares(b - coping);
        for (int i = 0; i <= slabs; ++i) {
            const double a = half - kSlabsStepWithin + i * kAcross;
            if (a >= b - coping) break;
            double rr = 0.0, rf = 0.0, rl = 0.0, ff = 0.0, fl = 0.0, ll = 0.0;
            for (std::size_t k = 0; k < gs.size(); ++k) {
                const double inA = slab[std::size_t(i)][k], inB = outer[k], inC = copingsInner[k];
                const double rest = gs[k] - outside * (1.0 - inB) - roof * inA;
                const double face = inC - inA, line = inB - inC;
                rr += rest * rest;
                rf += rest * face;
                rl += rest * line;
                ff += face * face;
                fl += face * line;
                ll += line * line;
            }
            const double det = ff * ll - fl * fl;
            if (det <= 1e-12) continue;
            const double faceGrey = (rf * ll - rl * fl) / det, copingGrey = (rl * ff - rf * fl) / det;
            if (copingGrey <= faceGrey || faceGrey <= darkest || faceGrey >= lightest) continue;
            const double sum = rr - faceGrey * rf - copingGrey * rl;
            if (sum < best) best = sum, bestEdge = b;
        }
    }
    return bestEdge;
}

// Blurred by more than a pixel, a band a few pixels wide shows no pause: the two steps' ramps
// overlap and the fall from the roof only slows. Their sum still has a known shape: the roof's grey
// falls to the band's over the slab's step and on to the outside's over the band's outer step, each
// blurred by the picture's `sigma`. Where that shape fits the grey across the side far better than
// one blurred step does, with the band's grey off both the half grey and the outside's, the roof's
// edge is the band's outer step. Read up to three sigmas past `last`, the outermost read off the
// outside's grey.
std::optional<double> BlurredBandsOuterStep(const GreyAcross& grey, double half, double outside, double widest, double last, double sigma, double outsideFrom)
{
    if (sigma <= 0.0) return std::nullopt;
    // The reads, and the edges tried, on one grid of kAcross from `from`: read k lies kModelSteps * k
    // steps out, edge i at i steps out plus the reach inwards of the roof's flat grey.
    const ModelReads modelReads = ReadForTheModels(grey, half, outside, sigma, last, outsideFrom);
    const double roof = modelReads.roof, inwards = modelReads.inwards, from = modelReads.from;
    const double towardsRoof = roof >= outside ? 1.0 : -1.0;
    const std::vector<double>& gs = modelReads.grey;
    const int reads = int(gs.size());
    const int slabFrom = 0, slabTo = int(std::lround(kSlabsStepWithin / kAcross));
    const int oneFrom = int(std::lround((kSlabsStepWithin - kOneStepNear) / kAcross)), oneTo = int(std::lround((kSlabsStepWithin + kOneStepNear) / kAcross));
    const int bandFrom = int(std::lround((kSlabsStepWithin + kBandBeyondTheHalf) / kAcross));
    const int bandTo = int(std::floor((kSlabsStepWithin + widest) / kAcross + 1e-9));
    if (bandTo < bandFrom) return std::nullopt;
    // A step blurred by a Gaussian of `sigma`: the share of the inner grey at read k of a step at edge
    // i, which depends on i - kModelSteps * k alone.
    const int lowest = -kModelSteps * (reads - 1);
    std::vector<double> inner(std::size_t(bandTo - lowest + 1));
    for (int q = lowest; q <= bandTo; ++q) inner[std::size_t(q - lowest)] = 0.5 * std::erfc(-(inwards + q * kAcross) / (sigma * std::sqrt(2.0)));
    const auto share = [&](int i, int k) { return inner[std::size_t(i - kModelSteps * k - lowest)]; };

    double single = 1e300;
    for (int i = oneFrom; i <= oneTo; ++i) {
        double sum = 0.0;
        for (int k = 0; k < reads; ++k) {
            const double d = gs[std::size_t(k)] - outside - (roof - outside) * share(i, k);
            sum += d * d;
        }
        single = std::min(single, sum);
    }
    // Two steps: the slab's at edge a, within the blur of the half grey inwards of it (the band
    // darker than the half grey draws the half grey outwards of the slab's edge), and the band's at
    // edge b, at least a pixel beyond the half grey, up to the band's widest. The band's grey fits
    // the rest: the reads less what the two steps give of the roof's and the outside's, against
    // what they give of the band's.
    double best = 1e300, bestBand = 0.0;
    int bestOuter = 0;
    for (int a = slabFrom; a <= slabTo; ++a) {
        for (int b = bandFrom; b <= bandTo; ++b) {
            double rr = 0.0, rc = 0.0, cc = 0.0;
            for (int k = 0; k < reads; ++k) {
                const double inA = share(a, k), inB = share(b, k);
                const double rest = gs[std::size_t(k)] - outside * (1.0 - inB) - roof * inA;
                const double c = inB - inA;
                rr += rest * rest;
                rc += rest * c;
                cc += c * c;
            }
            if (cc <= 0.0) continue;
            const double sum = rr - rc * rc / cc;
            if (sum < best) best = sum, bestBand = rc / cc, bestOuter = b;
        }
    }
    if (best >= 1e300) return std::nullopt;
    const double oneRms = std::sqrt(single / reads), twoRms = std::sqrt(best / reads);
    const double middle = (roof + outside) / 2.0;
    const bool bandBetween = towardsRoof * (middle - bestBand) > 0.0 && towardsRoof * (bestBand - outside) >= kOffTheOutside;
    if (!bandBetween || oneRms - twoRms < kFitsBetter || twoRms * kFarBetter > oneRms) return std::nullopt;
    return from + inwards + bestOuter * kAcross;
}

}  // namespace

bool CopingShowsAsALine(double ramp) { return ramp < kCopingLineUpToRamp; }

std::optional<double> OuterStepOfTheBand(const GreyAcross& grey, double half, double outside, double widest, double outsideFrom,
                                         bool copingShows, double ramp, double coping)
{
    const double sigma = ramp / wall_edge_detail::kRampSigmas;
    // The roof lies inwards, on the other side of the half grey from the outside.
    const double towardsRoof = grey(half) >= outside ? 1.0 : -1.0;
    const auto off = [&](double t) { return towardsRoof * (grey(t) - outside); };
    // The outermost read still off the outside's grey: the band's outer side lies about there, and
    // within the band's width of the half grey; beyond it, up to where the outside's grey was read,
    // nothing else.
    double last = half - 1.0;
    for (double t = half; t <= outsideFrom + 1e-9; t += kAcross) {
        if (off(t) < kOffTheOutside) continue;
        if (t > half + widest) return std::nullopt;
        last = t;
    }
    if (last < half + kBandBeyondTheHalf) return std::nullopt;

    // Inwards from there the grey rises from the outside's towards the roof's: over the band's
    // outer step, along the band (a pause: the rise drops, or turns where the coping shows as a
    // light line), then over the slab's step. The first pause met is the band.
    const auto rise = [&](double t) { return towardsRoof * (grey(t - 0.5) - grey(t + 0.5)); };
    double steepestOuter = -1e9;
    double pause = 0.0;
    bool paused = false;
    for (double t = last; t >= half - 1e-9 && !paused; t -= kAcross) {
        const double r = rise(t);
        steepestOuter = std::max(steepestOuter, r);
        if (r > steepestOuter - kPause) continue;
        // The rise must pick up again inwards, over the slab's step, whose steepest rise lies within
        // the blur's reach of the half grey.
        double steepestInner = -1e9;
        for (double u = t - kAcross; u >= half - kSlabsStepWithin - 1e-9; u -= kAcross) steepestInner = std::max(steepestInner, rise(u));
        if (steepestInner < r + kPause) return std::nullopt;
        // The pause's bottom: where the rise is least, or where it turns (the coping's top).
        double least = r;
        pause = t;
        for (double u = t - kAcross; u >= half - 1e-9 && least > 0.0; u -= kAcross) {
            const double ru = rise(u);
            if (ru > least) break;
            least = ru;
            pause = u;
        }
        paused = true;
    }
    if (!paused) return copingShows ? std::nullopt : BlurredBandsOuterStep(grey, half, outside, widest, last, sigma, outsideFrom);
    if (off(pause) < kOffTheOutside) return std::nullopt;
    // Where the coping still shows as a light line, inwards of it lies the inner face's dip: going
    // inwards from the line, the grey falls by more than grain before it rises to the slab's.
    if (copingShows) {
        double deepest = 0.0;
        for (double t = pause; t >= half - 1e-9; t -= kAcross) deepest = std::min(deepest, rise(t));
        if (deepest > -kPause) return std::nullopt;
    }
    // Inwards of the band the slab: no light line lighter than the roof there (the roof's grey is
    // as far beyond the half grey as the outside's is on the other side).
    const double roof = towardsRoof * (2.0 * grey(half) - outside);
    for (double t = pause; t >= half - kSlabsStepWithin - 1e-9; t -= kAcross) {
        if (towardsRoof * grey(t) > roof + kLightLine) return std::nullopt;
    }

    // The band's outer step: half way between the band's grey and the outside's, outwards of the
    // pause.
    const double bandHalf = (grey(pause) + outside) / 2.0;
    double previous = grey(pause);
    for (double t = pause + kAcross; t <= outsideFrom + 1e-9; t += kAcross) {
        const double g = grey(t);
        if (towardsRoof * (g - bandHalf) <= 0.0) {
            const double edge = g == previous ? t : t - kAcross * (g - bandHalf) / (g - previous);
            // Blurred so that the coping shows as no line of its own, the pause's grey is the
            // coping's light spread over the band's outer step (LinedOuterStep).
            return copingShows ? edge : LinedOuterStep(grey, half, outside, edge, sigma, outsideFrom, coping, edge);
        }
        previous = g;
    }
    return std::nullopt;
}

}  // namespace roofdetect
