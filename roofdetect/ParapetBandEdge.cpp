#include "roofdetect/ParapetBandEdge.h"

#include "roofdetect/FoundRoof.h"

#include <algorithm>
#include <cmath>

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

// A step blurred by a sigma of one pixel reads this wide from a quarter to three quarters.
constexpr double kCopingLineUpToRamp = 1.35;

}  // namespace

bool CopingShowsAsALine(double ramp) { return ramp < kCopingLineUpToRamp; }

std::optional<double> OuterStepOfTheBand(const GreyAcross& grey, double half, double outside, double widest, double outsideFrom,
                                         bool copingShows)
{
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
    if (!paused || off(pause) < kOffTheOutside) return std::nullopt;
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
            return g == previous ? t : t - kAcross * (g - bandHalf) / (g - previous);
        }
        previous = g;
    }
    return std::nullopt;
}

}  // namespace roofdetect
