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
    const WindowPoint p = line.at((top + foot) / 2, -faceSide * EndGreyReach(face));
    return Seen(*face.window, p) && std::abs(face.window->GetSmoothGrayLevel(p.u, p.v) - besideBelow) > read.inside + read.beyondGrain;
}

namespace {

// The storey's step read `k` along the roof's edge (see StoreyStepBelowACrease): how far below the
// face's bottom along the edge's line the band's grey ends, and that grey; none where the band
// drifts off its grey before any step, does not step, or the picture's border comes first. The
// band is read from as far below the bottom as an end's grey is read, clear of its blur, and its
// grey is its first read there: a storey 4 to 8 pixels tall under a blur of a pixel shows a
// plateau of only a pixel or two before its own bottom's ramp.
std::optional<StoreyStep> StepBelowTheBottom(const WallFace& face, const ShownEnds& shown, const EndLine& bottom, double k, const EndProfile& read)
{
    const FaceLines& lines = shown.lines;
    const double met = bottom.met + bottom.slope * k;
    std::vector<double> band;
    const double from = EndGreyReach(face);
    for (double d = from; bottom.met + d <= std::min(lines.line.reach, 2.0 * bottom.met - shown.top.line.met); d += 1.0) {
        const WindowPoint p = lines.at(k, met + d);
        if (!Seen(*face.window, p)) {
            break;
        }
        band.push_back(face.window->GetSmoothGrayLevel(p.u, p.v));
    }
    const auto reach = static_cast<std::size_t>(std::lround(from));
    if (band.size() <= 2 * reach) {
        return std::nullopt;
    }
    // What one grey scatters by is what the bottom's samples scatter by past it (and at least two
    // levels of rounding), not the band's range over its first pixels, which a low storey's own
    // bottom may already cross.
    const double own = band[0];
    const double tolerance = std::max(read.beyondGrain, 2.0);
    for (std::size_t i = 0; i + 2 * reach < band.size(); ++i) {
        // The step is looked for before the drift: the step's ramp itself leaves the band's grey.
        // A step: across the blur the grey leaves the band's by more than twice what one grey
        // scatters by, stays away, and changes less than half as much over as far again; the
        // ground's own shading drifts evenly.
        const double across = std::abs(band[i + reach] - band[i]);
        if (std::abs(band[i + reach] - own) > 2.0 * tolerance && std::abs(band[i + 2 * reach] - own) > 2.0 * tolerance &&
            std::abs(band[i + 2 * reach] - band[i + reach]) < across / 2) {
            return StoreyStep{from + static_cast<double>(i), static_cast<int>(std::lround(own))};
        }
        if (std::abs(band[i] - own) > tolerance) {
            return std::nullopt;  // it drifts off its grey before any step
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<StoreyStep> StoreyStepBelowACrease(const WallFace& face, const ShownEnds& shown, const FaceEndRead& bottom, const EndProfile& read)
{
    const FaceLines& lines = shown.lines;
    const auto near = StepBelowTheBottom(face, shown, bottom.line, EndGreyReach(face) * lines.slant, read);
    const auto far = StepBelowTheBottom(face, shown, bottom.line, lines.reach, read);
    // A storey's bottom is a level line of the wall: it lies as far below the face's bottom at both
    // distances along the roof's edge (within the agreement of a foot and the pixel step read).
    if (!near || !far || std::abs(near->end - far->end) > kWallFootAgreement + 1.0) {
        return std::nullopt;
    }
    return StoreyStep{bottom.line.met + near->end, near->grey};
}

}  // namespace roofdetect::wall_edge_detail
