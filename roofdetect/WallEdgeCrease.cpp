#include "roofdetect/WallEdgeCrease.h"

#include "roofdetect/WallEdgeBorder.h"
#include "roofdetect/WallEdgeConstants.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace roofdetect::wall_edge_detail {

bool BandBottomTurnsAtTheLine(const WallFace& face, const FaceLines& lines, const EndLine& bandBottom, int own)
{
    const double k = -lines.reach;
    const double straightOn = bandBottom.met + bandBottom.slope * k;
    auto onBand = [&](double along) {
        const WindowPoint p = lines.at(k, along);
        return Seen(*face.window, p) && std::abs(face.window->GetGrayLevel(p.u, p.v) - own) <= kWallFaceTolerance;
    };
    const double window = kWallFootAgreement + 1.0;
    for (double t = straightOn - window; t <= straightOn + window; t += 0.25) {
        if (onBand(t) && !onBand(t + 0.5)) {
            return false;
        }
    }
    return true;
}

bool AtACrease(const WallFace& face, const VertexLine& line, int faceSide, double top, double foot, double besideBelow, const EndProfile& read)
{
    const WindowPoint p = line.at((top + foot) / 2, -faceSide * kEndGreyReach);
    return Seen(*face.window, p) && std::abs(face.window->GetSmoothGrayLevel(p.u, p.v) - besideBelow) > read.inside + read.beyondGrain;
}

namespace {

// True when the other face beside the edge's line, just above the foot, is seen almost edge-on: no
// wider there than twice the reach of an end's grey (kEndGreyReach and as far again across the
// line show two greys). A wider face beside the line (a neighbour's wall) shows one grey there.
bool OtherFaceNarrowAbove(const WallFace& face, const VertexLine& line, int faceSide, double foot, const EndProfile& read)
{
    const WindowPoint near = line.at(foot - kEndGreyReach, -faceSide * kEndGreyReach);
    const WindowPoint far = line.at(foot - kEndGreyReach, -faceSide * 2.0 * kEndGreyReach);
    return Seen(*face.window, far) &&
           std::abs(face.window->GetSmoothGrayLevel(near.u, near.v) - face.window->GetSmoothGrayLevel(far.u, far.v)) > read.inside + read.beyondGrain;
}

}  // namespace

bool TwoGreysBelowACrease(const WallFace& face, const VertexLine& line, int faceSide, const ShownEnds& shown, double besideBelow, const EndProfile& read)
{
    const double top = shown.top.line.met, foot = shown.bottom.line.met;
    if (!AtACrease(face, line, faceSide, top, foot, besideBelow, read) || !OtherFaceNarrowAbove(face, line, faceSide, foot, read)) {
        return false;
    }
    std::vector<double> beside;
    for (double s = foot + kPastBlur; s <= std::min(line.reach, 2.0 * foot - top); s += 1.0) {
        const WindowPoint p = line.at(s, -faceSide * kEndGreyReach);
        if (!Seen(*face.window, p)) {
            break;
        }
        beside.push_back(face.window->GetSmoothGrayLevel(p.u, p.v));
    }
    if (beside.empty()) {
        return true;
    }
    // The grain of what lies beside: the range of its greys over the first pixels below the foot.
    const std::size_t grainSpan = std::min(beside.size(), static_cast<std::size_t>(2.0 * kEndGreyReach));
    const auto [low, high] = std::minmax_element(beside.begin(), beside.begin() + static_cast<std::ptrdiff_t>(grainSpan));
    const double tolerance = read.inside + std::max(read.beyondGrain, *high - *low + 1.0);
    if (std::any_of(beside.begin(), beside.end(), [&](double grey) { return std::abs(grey - read.justPast) <= tolerance; })) {
        return false;
    }
    // The other face's storey ends at its own bottom: beside the line the grey steps there, across
    // the blur (kEndGreyReach along the line), by more than the grain; another ground beside only
    // drifts.
    const auto reach = static_cast<std::size_t>(kEndGreyReach);
    for (std::size_t i = 0; i + reach < beside.size(); ++i) {
        if (std::abs(beside[i + reach] - beside[i]) > tolerance) {
            return true;
        }
    }
    return false;
}

}  // namespace roofdetect::wall_edge_detail
