#include "roofdetect/WallEdgeBlur.h"

#include "roofdetect/Median.h"
#include "roofdetect/WallEdgeConstants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace roofdetect::wall_edge_detail {

namespace {

// The outline is read this far (pixels) each side of the fitted side: the fitted line may lie a
// pixel or two off the step, and the ramp of a step blurred by 2 pixels reaches about 4 past it.
constexpr double kAcrossReach = 8.0;
// The flat greys on each side are read over the last this many pixels of that reach.
constexpr double kPlateau = 2.0;
// Along a side, reads lie this far (pixels) apart, and at least this far from its corners, where
// the outline rounds off and the other side's step comes near.
constexpr double kAlongStep = 3.0;
constexpr double kClearOfCorners = 6.0;
// A Gaussian blurred step's quarter-to-three-quarters ramp over its step divided by its steepest
// slope: 1.349 sigma over sqrt(2 pi) sigma.
constexpr double kSteepestToRamp = 0.538;
// A read whose ramp is more than this many times what its steepest slope gives a single step is
// several steps (the clean steps read 0.8 to 1.4 times it, a parapet's band 3 to 10 times).
constexpr double kOneStepsSpread = 2.0;

// The ramp across the step at one place: from a quarter of the way to three quarters between the
// flat greys each side; none where the step is not a clean one from roof to a flat other grey.
template <typename Grey>
std::optional<double> RampAt(Grey readGrey, int roofGray, bool oneStepOnly)
{
    constexpr double kStep = 0.25;
    // Every read below lies on the steps from -kAcrossReach to kAcrossReach: each is read once.
    constexpr int kReads = static_cast<int>(2 * kAcrossReach / kStep) + 1;
    std::array<double, kReads> profile;
    for (int i = 0; i < kReads; ++i) profile[static_cast<std::size_t>(i)] = readGrey(-kAcrossReach + i * kStep);
    auto grey = [&](double t) { return profile[static_cast<std::size_t>(std::lround((t + kAcrossReach) / kStep))]; };
    auto plateau = [&](double from, double to, double& low, double& high) {
        std::vector<double> g;
        low = 255.0;
        high = 0.0;
        for (double t = from; t <= to + 1e-9; t += kStep) {
            g.push_back(grey(t));
            low = std::min(low, g.back());
            high = std::max(high, g.back());
        }
        return Median(std::move(g));
    };
    double lowA = 0, highA = 0, lowB = 0, highB = 0;
    double a = plateau(-kAcrossReach, -kAcrossReach + kPlateau, lowA, highA);
    double b = plateau(kAcrossReach - kPlateau, kAcrossReach, lowB, highB);
    int dir = 1;
    if (!InRoofBand(static_cast<int>(std::lround(a)), roofGray)) {
        std::swap(a, b);
        std::swap(lowA, lowB);
        std::swap(highA, highB);
        dir = -1;
    }
    const double step = b - a;
    // Roof inside, a grey clearly off it outside, both flat over their reads.
    if (!InRoofBand(static_cast<int>(std::lround(a)), roofGray) || std::abs(step) < kWallFaceTolerance ||
        std::max(highA - lowA, highB - lowB) > std::abs(step) / 4) {
        return std::nullopt;
    }
    // Where the grey first reaches `share` of the way from the roof's, going outwards.
    auto reached = [&](double share) -> std::optional<double> {
        const double level = a + share * step;
        double previous = -kAcrossReach, previousGrey = grey(dir * previous);
        for (double t = previous + kStep; t <= kAcrossReach + 1e-9; t += kStep) {
            const double g = grey(dir * t);
            if ((g - level) * (previousGrey - level) <= 0.0 && g != previousGrey) {
                return previous + (t - previous) * (previousGrey - level) / (previousGrey - g);
            }
            previous = t;
            previousGrey = g;
        }
        return std::nullopt;
    };
    const auto quarter = reached(0.25), threeQuarters = reached(0.75);
    if (!quarter || !threeQuarters || *threeQuarters < *quarter) {
        return std::nullopt;
    }
    // One blurred step is steepest in its middle: a Gaussian blur of sigma spreads the step there
    // over sqrt(2 pi) sigma at the steepest, and its quarter to three quarters over 1.35 sigma, 0.54
    // times that. A read that spreads much wider than its steepest part allows is no single step
    // but several: a parapet's inner face and its lighter coping between the roof and what lies
    // beyond, each sharp, read as one wide ramp. It says nothing of the blur.
    if (oneStepOnly) {
        double steepest = 0.0;
        for (int i = 0; i + 1 < kReads; ++i) {
            steepest = std::max(steepest, std::abs(profile[static_cast<std::size_t>(i + 1)] - profile[static_cast<std::size_t>(i)]) / kStep);
        }
        if (*threeQuarters - *quarter > kOneStepsSpread * kSteepestToRamp * std::abs(step) / steepest) {
            return std::nullopt;
        }
    }
    return *threeQuarters - *quarter;
}

}  // namespace

double RoofOutlineRamp(const AnalysisWindow& window, int roofGray, const std::vector<MaskPixel>& vertices, bool oneStepOnly)
{
    std::vector<double> ramps;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const MaskPixel from = vertices[i], to = vertices[(i + 1) % vertices.size()];
        const double du = to.x - from.x, dv = to.y - from.y;
        const double length = std::hypot(du, dv);
        if (length < 2 * kClearOfCorners) {
            continue;
        }
        const double au = du / length, av = dv / length;
        for (double s = kClearOfCorners; s <= length - kClearOfCorners; s += kAlongStep) {
            const double u = from.x + s * au, v = from.y + s * av;
            auto grey = [&](double t) { return window.GetSmoothGrayLevel(u - t * av, v + t * au); };
            if (!window.InPicture(u - kAcrossReach * av, v + kAcrossReach * au) || !window.InPicture(u + kAcrossReach * av, v - kAcrossReach * au)) {
                continue;
            }
            if (const auto ramp = RampAt(grey, roofGray, oneStepOnly)) {
                ramps.push_back(*ramp);
            }
        }
    }
    return ramps.empty() ? 0.0 : Median(std::move(ramps));
}

double ReachScaleForRamp(double ramp) { return std::max(1.0, ramp / kRampTheReachesHold); }

double BlurSigmaForRamp(double ramp)
{
    // Reading a step between pixel centres widens it as half a pixel's more blur would.
    constexpr double kBetweenPixelCentres = 0.5;
    const double rampSigma = ramp / kRampSigmas;
    return std::sqrt(std::max(0.0, rampSigma * rampSigma - kBetweenPixelCentres * kBetweenPixelCentres));
}

}  // namespace roofdetect::wall_edge_detail
