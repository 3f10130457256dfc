#include "roofdetect/Parapet.h"

#include "roofdetect/WallEdge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace roofdetect {

namespace {

// The outside's grey is the median of this many reads beyond the reach: the ground or a wall,
// whatever speck or grain one read meets.
constexpr int kOutsideRun = 3;
// Greys this far apart are two surfaces (the coping, thin and mixed into its pixels with what lies
// beside it, still stands this far above the inner face and the ground).
constexpr int kStep = 20;

// A stretch of the band goes on across this many columns where scans found no coping.
constexpr int kBridge = 4;

// The fall pauses where it falls this many grey levels less than before and after: more than a
// roof's or a wall's grain does, stored as a JPEG with its ringing at an edge (a roof of +-5
// levels blurred by 0.7 px and stored at quality 85 pauses by up to 8 or so), less than a coping
// blurred by a pixel.
constexpr int kRise = 12;

// The coping's outer side above the region's top pixel (x, y) of a column: how many pixels up it
// lies, within `reach`; 0 when the column shows no parapet there. What lies beyond the reach is
// the outside (the ground, or a wall behind), its grey the median of kOutsideRun reads there; the
// coping's outer side is the last pixel below them off that grey by more than kStep.
int CopingReach(const AnalysisWindow& window, int roofGray, int reach, int x, int y)
{
    const auto grey = [&](int k) { return window.GetGrayLevel(x, y + k); };
    for (int k = 1; k <= reach + kOutsideRun; ++k) {
        if (!window.InPicture(x, y + k)) {
            return 0;
        }
    }
    std::vector<int> beyond;
    for (int k = reach + 1; k <= reach + kOutsideRun; ++k) beyond.push_back(grey(k));
    std::sort(beyond.begin(), beyond.end());
    const int outside = beyond[beyond.size() / 2];
    const auto off = [&](int k) { return std::abs(grey(k) - outside) > kStep; };
    int last = reach;
    while (last >= 1 && !off(last)) --last;
    if (last < 2) {
        return 0;
    }
    // The grey falls from the roof's to the outside's across the band, and pauses on the way where
    // the inner face and the coping lie: a step that falls kRise less than a step before it and a
    // step after it (sharp, the coping rises over the inner face; blurred, the two run into a
    // shoulder). The pause lies nearer the roof's grey than the outside's (a coping is as light as
    // the roof or lighter, mixed with what lies beside it; an inner face a wall's grey).
    const auto fall = [&](int k) { return grey(k - 1) - grey(k); };
    for (int k = 1, steepest = -255; k <= last; ++k) {
        int after = -255;
        for (int j = k + 1; j <= last + 1; ++j) after = std::max(after, fall(j));
        if (fall(k) <= steepest - kRise && fall(k) <= after - kRise && grey(k) >= outside + kStep && 3 * (grey(k) - outside) >= roofGray - outside) {
            return last;
        }
        steepest = std::max(steepest, fall(k));
    }
    return 0;
}

// The walls hang from the roof's sides towards the nadir's picture point. Straight towards it the
// region's edge is the near parapet's coping with its wall below it in the picture: a facade's
// ledges and window heads are light lines parallel to that edge, as a coping is, beyond a band of
// the wall's grey, and the near parapet hides part of its own shadow on the slab behind it. Scans
// within this angle of the verticals' direction (cosine) do not look for a coping beyond a shadow.
constexpr double kTowardTheWalls = 0.7;  // 45 degrees

// How far a scan from window position (x, y) along (dx, dy) runs towards `nadir` (photo
// coordinates): the cosine of the angle between the two, 0 at the nadir itself.
double TowardTheNadir(const AnalysisWindow& window, PhotoPoint nadir, int x, int y, int dx, int dy)
{
    const double u = window.toU(nadir.x) - x, v = window.toV(nadir.y) - y, length = std::hypot(u, v);
    return length > 0.0 ? (dx * u + dy * v) / length : 0.0;
}

// The coping beyond a parapet's shadow on the slab, read from region pixel (x, y) outwards along
// (dx, dy): how many pixels out its outer side lies, or 0. The pixels beyond the region are the
// shadow's band, up to the shadow's reach, darker than the roof's grey; then come the pixels of
// the coping's lit top, no more than the coping's width: as light as the slab, a coping thinner
// than a pixel mixed into it with what lies beside it, so at least half way from the darkest of
// the band to the roof's grey; then the outside. `wallsBelow`: the scan runs towards the nadir at
// all, across a side whose walls may show below it.
int CopingBeyondTheShadow(const AnalysisWindow& window, int roofGray, const ParapetShadow& sizes, int x, int y, int dx, int dy, bool wallsBelow)
{
    const auto grey = [&](int k) { return window.GetGrayLevel(x + k * dx, y + k * dy); };
    const auto inside = [&](int k) { return window.InPicture(x + k * dx, y + k * dy); };
    if (!inside(1) || grey(1) >= roofGray - kRoofBand) {
        return 0;
    }
    std::vector<int> shade{grey(1)};
    int darkest = grey(1), k = 2;
    const auto light = [&](int j) { return 2 * grey(j) >= darkest + roofGray; };
    for (; k <= sizes.reach && inside(k) && !light(k); ++k) {
        shade.push_back(grey(k));
        darkest = std::min(darkest, grey(k));
    }
    if (k > sizes.reach || !inside(k)) {
        return 0;
    }
    std::sort(shade.begin(), shade.end());
    // The coping ends where the grey falls off it by a step: to the ground, or to a wall lit by
    // the sun that faces it, which may be lighter than half way.
    const int first = k;
    int peak = grey(k);
    for (; k < first + sizes.coping && inside(k) && light(k) && grey(k) > peak - kStep; ++k) peak = std::max(peak, grey(k));
    if (!inside(k) || (light(k) && grey(k) > peak - kStep)) {
        return 0;
    }
    // The coping is the building's outermost line: beyond it lies the outside. Below a side whose
    // walls show, that is the wall of a side facing the sun, lit, not the slab's shadow: a light
    // line there with the band's grey beyond it again is a line across a facade (a ledge, a row of
    // window frames) below a coping the region holds already, the facade's grey on both sides of
    // it. Beyond the far sides lies the ground, which may be as grey as the shadow.
    const int outer = k - 1;
    std::vector<int> beyond;
    for (int j = outer + 1; j <= outer + kOutsideRun; ++j) {
        if (!inside(j)) return 0;
        beyond.push_back(grey(j));
    }
    std::sort(beyond.begin(), beyond.end());
    if (wallsBelow && std::abs(beyond[beyond.size() / 2] - shade[shade.size() / 2]) <= kStep) {
        return 0;
    }
    return outer;
}

// The positions of a box that lie within kBridge (each way) of a pixel of the coping's band (3
// in `gap`), a byte a position: the band is a few lines along the roof's sides, so the box's
// pixels that lie near it are found from its pixels.
class NearTheBand {
public:
    NearTheBand(const ByteMask& gap, int minX, int maxX, int minY, int maxY)
        : x0_(minX), y0_(minY), width_(maxX - minX + 1), near_(std::size_t(width_) * std::size_t(maxY - minY + 1), 0)
    {
        for (int y = std::max(minY - kBridge, 0); y <= std::min(maxY + kBridge, gap.lastY()); ++y) {
            const std::uint8_t* cells = gap.row(y);
            for (int x = std::max(minX - kBridge, 0); x <= std::min(maxX + kBridge, gap.lastX()); ++x) {
                if (cells[x] != 3) continue;
                any_ = true;
                const int fromX = std::max(x - kBridge, minX), toX = std::min(x + kBridge, maxX);
                for (int ny = std::max(y - kBridge, minY); ny <= std::min(y + kBridge, maxY); ++ny) {
                    std::fill_n(near_.begin() + (ny - y0_) * width_ + (fromX - x0_), toX - fromX + 1, std::uint8_t{1});
                }
            }
        }
    }
    // False when no pixel of the band lies near the box.
    bool any() const { return any_; }
    bool at(int x, int y) const { return near_[std::size_t((y - y0_) * width_ + (x - x0_))] != 0; }

private:
    int x0_, y0_, width_;
    bool any_ = false;
    std::vector<std::uint8_t> near_;
};

// Where a scan found no coping between two that did, the band leaves a notch up to kBridge
// pixels wide: each pixel near the band (within kBridge of a pixel marked 3 in `gap`) with region
// on both sides of it, along a row or a column within kBridge, becomes region, twice over.
void CloseTheNotches(ByteMask& gap, RegionBox& box, ByteMask& edge)
{
    const auto region = [&](int x, int y) { return edge.at(x, y) == kMaskRegion; };
    const auto between = [&](int x, int y, int dx, int dy) {
        bool before = false, after = false;
        for (int j = 1; j <= kBridge; ++j) {
            before = before || region(x - j * dx, y - j * dy);
            after = after || region(x + j * dx, y + j * dy);
        }
        return before && after;
    };
    // The region's own limits (MarkRoofEdge's clamp).
    const int minX = std::max(box.minX, 2), maxX = std::min(box.maxX, edge.windowLastU() - 5);
    const int minY = std::max(box.minY, 2), maxY = std::min(box.maxY, edge.windowLastV() - 5);
    if (maxX < minX || maxY < minY) {
        return;
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Only a pixel near the band can close a notch: the band's neighbourhood is read first.
        const NearTheBand nearTheBand(gap, minX, maxX, minY, maxY);
        if (!nearTheBand.any()) {
            return;
        }
        std::vector<MaskPixel> notch;
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                if (nearTheBand.at(x, y) && !region(x, y) && (between(x, y, 1, 0) || between(x, y, 0, 1))) notch.push_back({x, y});
            }
        }
        for (const MaskPixel& p : notch) {
            edge.set(p.x, p.y, kMaskRegion);
            gap.set(p.x, p.y, 3);
        }
    }
}

// The scans close the gap to the coping one row or column at a time, and where a scan finds no
// coping (a read mixed the coping away) they leave a hole between the slab and the band: every
// hole that the band (pixels marked 3 in `gap`) borders becomes region, so that the region's
// outline runs round its outside only. Other holes (a roof fitting) stay as they were.
void FillTheGapsHoles(const ByteMask& gap, const RegionBox& box, ByteMask& edge)
{
    if (box.maxX < box.minX || box.maxY < box.minY) {
        return;
    }
    // No hole is filled where no band borders one: the box is searched only where it holds band.
    bool band = false;
    for (int y = std::max(box.minY, 0); y <= std::min(box.maxY, gap.lastY()) && !band; ++y) {
        const std::uint8_t* cells = gap.row(y);
        for (int x = std::max(box.minX, 0); x <= std::min(box.maxX, gap.lastX()) && !band; ++x) band = cells[x] == 3;
    }
    if (!band) {
        return;
    }
    // The pieces stay inside the box: what they have seen is kept over it.
    const int width = box.maxX - box.minX + 1;
    std::vector<std::uint8_t> seenInBox(std::size_t(width) * std::size_t(box.maxY - box.minY + 1), 0);
    const auto seen = [&](MaskPixel p) -> std::uint8_t& { return seenInBox[std::size_t((p.y - box.minY) * width + (p.x - box.minX))]; };
    std::vector<MaskPixel> stack, hole;
    for (int y = box.minY; y <= box.maxY; ++y) {
        for (int x = box.minX; x <= box.maxX; ++x) {
            if (edge.at(x, y) == kMaskRegion || seen({x, y}) != 0) {
                continue;
            }
            // One 4-connected piece of what is not region: a hole when it stays inside the box.
            hole.clear();
            stack = {{x, y}};
            seen({x, y}) = 1;
            bool enclosed = true, byTheBand = false;
            while (!stack.empty()) {
                const MaskPixel p = stack.back();
                stack.pop_back();
                hole.push_back(p);
                for (const MaskPixel n : {MaskPixel{p.x + 1, p.y}, MaskPixel{p.x - 1, p.y}, MaskPixel{p.x, p.y + 1}, MaskPixel{p.x, p.y - 1}}) {
                    if (n.x < box.minX || n.x > box.maxX || n.y < box.minY || n.y > box.maxY) {
                        enclosed = false;
                        continue;
                    }
                    if (edge.at(n.x, n.y) == kMaskRegion) {
                        byTheBand = byTheBand || gap.at(n.x, n.y) == 3;
                    } else if (seen(n) == 0) {
                        seen(n) = 1;
                        stack.push_back(n);
                    }
                }
            }
            if (enclosed && byTheBand) {
                for (const MaskPixel& p : hole) edge.set(p.x, p.y, kMaskRegion);
            }
        }
    }
}

// Whether a stretch of the band (its pixels, and how far it runs along the edge: its extent's
// longer side, pixels) is a parapet's.
using ParapetsStretch = std::function<bool(const std::vector<MaskPixel>& stretch, int length)>;

// The gap pixels (marked 1 in `gap`) within `scanned` widened by `sideways` columns each way and
// `upwards` rows above, in stretches: each 4-or-more-connected piece going on over a scan or two
// that found nothing (kBridge). A stretch that `parapets` takes becomes region (marked 3 in `gap`,
// `box` widened to it), as a parapet runs along its roof's whole side; others stay out (marked 2).
void KeepLongStretches(ByteMask& gap, const RegionBox scanned, int sideways, int upwards, const ParapetsStretch& parapets, ByteMask& edge,
                       RegionBox& box)
{
    std::vector<MaskPixel> stack, stretch;
    for (int y = scanned.minY - sideways; y <= scanned.maxY + std::max(sideways, upwards); ++y) {
        for (int x = scanned.minX - sideways; x <= scanned.maxX + sideways; ++x) {
            if (gap.at(x, y) != 1) {
                continue;
            }
            stretch.clear();
            stack = {{x, y}};
            gap.set(x, y, 2);
            RegionBox extent;
            while (!stack.empty()) {
                const MaskPixel p = stack.back();
                stack.pop_back();
                stretch.push_back(p);
                extent = {std::min(extent.minX, p.x), std::max(extent.maxX, p.x), std::min(extent.minY, p.y), std::max(extent.maxY, p.y)};
                for (int dy = -kBridge; dy <= kBridge; ++dy) {
                    for (int dx = -kBridge; dx <= kBridge; ++dx) {
                        if (gap.at(p.x + dx, p.y + dy) == 1) {
                            gap.set(p.x + dx, p.y + dy, 2);
                            stack.push_back({p.x + dx, p.y + dy});
                        }
                    }
                }
            }
            if (!parapets(stretch, std::max(extent.maxX - extent.minX, extent.maxY - extent.minY) + 1)) {
                continue;
            }
            for (const MaskPixel& p : stretch) {
                edge.set(p.x, p.y, kMaskRegion);
                box = {std::min(box.minX, p.x), std::max(box.maxX, p.x), std::min(box.minY, p.y), std::max(box.maxY, p.y)};
                gap.set(p.x, p.y, 3);
            }
        }
    }
}

}  // namespace

namespace {

// The lean from the vertical of the ray through photo height y0.
double RayLean(const ObliqueCamera& camera, double y0) { return camera.tilt() + std::atan(y0 * camera.metresPerUnit() / camera.range); }

}  // namespace

double RayAngleFromTheVertical(const ObliqueCamera& camera, PhotoPoint p)
{
    // The ray (x, y, f) in the camera's frame against the downward vertical, which the camera's
    // tilt t turns to (0, -sin t, cos t); f is the camera's range over its metres per unit.
    const double f = camera.range / camera.metresPerUnit(), x = p.x, y = p.y;
    const double down = f * std::cos(camera.tilt()) - y * std::sin(camera.tilt());
    return std::acos(std::clamp(down / std::sqrt(x * x + y * y + f * f), -1.0, 1.0));
}

ParapetShadow ParapetShadowAt(const ObliqueCamera& camera, double y0)
{
    // The shadow on the slab as long as the highest parapet casts it under the lowest sun, the
    // inner face upright across the ray beside it, the coping along the ray at most; a pixel of
    // blur on either side of each.
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    constexpr int kBlur = 2;
    const double perMetre = RoofPixelsPerMetre(camera, y0);
    const double shadow = kParapetHighest / std::tan(kLowestSunDegrees * kDegree) + kParapetHighest * std::sin(RayLean(camera, y0));
    return {static_cast<int>(std::ceil(shadow * perMetre)) + kBlur, static_cast<int>(std::ceil(kParapetThickest * perMetre)) + kBlur,
            NadirInPhoto(camera), static_cast<int>(std::ceil(kFittingWidestMetres * perMetre)) + kBlur};
}

double RoofPixelsPerMetre(const ObliqueCamera& camera, double y0)
{
    // The ray through the point leans t + a from the vertical; a point of the ground there lies
    // cos t / cos(t + a) ranges away, a roof up to half the eye's altitude up at least half that.
    return 2.0 * std::cos(RayLean(camera, y0)) / (std::cos(camera.tilt()) * camera.metresPerUnit());
}

int ParapetReach(const ObliqueCamera& camera, double y0)
{
    const ParapetBand band = ParapetBandAt(camera, y0, {});
    return static_cast<int>(std::ceil(band.coping + band.upright));
}

ParapetBand ParapetBandAt(const ObliqueCamera& camera, double y0, PhotoPoint nadir)
{
    // The inner face upright across the ray, the coping along it at most, and a pixel of blur on
    // either side.
    constexpr int kBlur = 2;
    const double perMetre = RoofPixelsPerMetre(camera, y0);
    return {kParapetThickest * perMetre + kBlur, kParapetHighest * std::sin(RayLean(camera, y0)) * perMetre, nadir,
            double(ParapetShadowAt(camera, y0).reach), kParapetThickest * perMetre, std::cos(RayLean(camera, y0))};
}

double ParapetBand::Facing(PhotoPoint middle, double nx, double ny) const
{
    const double ux = double(middle.x) - nadir.x, uy = double(middle.y) - nadir.y;
    const double length = std::hypot(ux, uy);
    return length > 0.0 ? (nx * ux + ny * uy) / length : 1.0;
}

double ParapetBand::Across(PhotoPoint middle, double nx, double ny) const
{
    return coping + upright * std::max(0.0, Facing(middle, nx, ny));
}

double ParapetBand::CopingAcross(PhotoPoint middle, double nx, double ny) const
{
    const double facing = Facing(middle, nx, ny);
    // The top's width splits into its part along the picture's vertical, foreshortened, and its
    // part across it, not.
    return copingAlone * std::sqrt(facing * facing * copingTopShows * copingTopShows + 1.0 - facing * facing);
}

void ReachOverTheParapet(const AnalysisWindow& window, int roofGray, int reach, ByteMask& edge, ByteMask& band, RegionBox& box)
{
    if (reach <= 0 || box.maxX < box.minX || box.maxY < box.minY) {
        return;
    }
    const auto region = [&](int x, int y) { return edge.at(x, y) == kMaskRegion; };
    // The pixels that close the gap to a coping, marked apart so that one scan does not feed
    // another; coping pixels already in the region (roof grey) join the band's stretch too.
    ByteMask gap(window);
    for (int y = box.minY; y <= box.maxY; ++y) {
        for (int x = box.minX; x <= box.maxX; ++x) {
            if (!region(x, y) || region(x, y + 1)) {
                continue;
            }
            const int k = CopingReach(window, roofGray, reach, x, y);
            for (int j = 1; j <= k && y + j <= window.lastV - 5; ++j) gap.set(x, y + j, 1);
        }
    }

    // Each stretch of gap pixels counts only where it runs along the edge for more than twice the
    // parapet's reach upwards: a parapet runs along its roof's whole side. The gap lies in the
    // region's columns, up to the reach above its box.
    KeepLongStretches(gap, box, 0, reach, [&](const std::vector<MaskPixel>&, int length) { return length > 2 * reach; }, edge, box);
    CloseTheNotches(gap, box, edge);
    FillTheGapsHoles(gap, box, edge);
    WidenIntoBand(box, edge, band);
}

}  // namespace roofdetect

namespace roofdetect {

namespace {

// One scan across a parapet's shadow: from region pixel (x, y) along (dx, dy), the coping's outer
// side `depth` pixels out.
struct ShadowScan {
    int x, y, dx, dy, depth;
};

// True when the scans that reached a stretch of the band (the positions marked in `inStretch`,
// `length` pixels along the edge) read one parapet's shadow along one side: the coping is a light
// line along the whole side, so the scans of one direction find it from at least three quarters of
// the rows or columns the stretch runs along; the shadow's inner border runs parallel to the side
// as the coping does, so the middle half of their depths agree within the coping's width with its
// blur (`sizes.coping`); and the band is wider than that, a shadow on the slab and not just the far
// parapet's inner face, whose outer step the sides are read across already (ParapetBandEdge.h).
bool OneParapetsShadow(const std::vector<ShadowScan>& scans, const ByteMask& inStretch, int length, const ParapetShadow& sizes)
{
    std::vector<int> most;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        std::vector<int> depths;
        for (const ShadowScan& s : scans) {
            if (s.dx == dx && s.dy == dy && inStretch.at(s.x + dx, s.y + dy) != 0) depths.push_back(s.depth);
        }
        if (depths.size() > most.size()) most = std::move(depths);
    }
    if (4 * static_cast<int>(most.size()) < 3 * length) {
        return false;
    }
    std::sort(most.begin(), most.end());
    return most[most.size() * 3 / 4] - most[most.size() / 4] <= sizes.coping && most[most.size() / 2] > sizes.coping;
}

}  // namespace

void ReachOverTheParapetsShadow(const AnalysisWindow& window, int roofGray, const ParapetShadow& sizes, ByteMask& edge, ByteMask& band,
                                RegionBox& box)
{
    if (sizes.reach <= 0 || box.maxX < box.minX || box.maxY < box.minY) {
        return;
    }
    const auto region = [&](int x, int y) { return edge.at(x, y) == kMaskRegion; };
    // The region's own limits (MarkRoofEdge's clamp).
    const auto inLimits = [&](int x, int y) { return x >= 2 && y >= 2 && x <= edge.windowLastU() - 5 && y <= edge.windowLastV() - 5; };
    ByteMask gap(window);
    std::vector<ShadowScan> scans;
    for (int y = box.minY; y <= box.maxY; ++y) {
        for (int x = box.minX; x <= box.maxX; ++x) {
            if (!region(x, y)) {
                continue;
            }
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                if (region(x + dx, y + dy)) {
                    continue;
                }
                const double nadirward = TowardTheNadir(window, sizes.nadir, x, y, dx, dy);
                if (nadirward > kTowardTheWalls) {
                    continue;
                }
                const int k = CopingBeyondTheShadow(window, roofGray, sizes, x, y, dx, dy, nadirward > 0.0);
                if (k == 0) {
                    continue;
                }
                scans.push_back({x, y, dx, dy, k});
                for (int j = 1; j <= k && inLimits(x + j * dx, y + j * dy); ++j) {
                    if (!region(x + j * dx, y + j * dy)) gap.set(x + j * dx, y + j * dy, 1);
                }
            }
        }
    }
    // A stretch longer than twice the widest shadow band is a parapet's; one longer than the widest
    // fitting only where its scans read one parapet's shadow (OneParapetsShadow): the parapet of a
    // short side, or of a side where a fitting's shadow breaks the band.
    std::optional<ByteMask> inStretch;
    const auto parapets = [&](const std::vector<MaskPixel>& stretch, int length) {
        if (length > 2 * sizes.reach) return true;
        if (length <= sizes.fitting) return false;
        if (!inStretch) inStretch.emplace(window);
        for (const MaskPixel& p : stretch) inStretch->set(p.x, p.y, 1);
        const bool one = OneParapetsShadow(scans, *inStretch, length, sizes);
        for (const MaskPixel& p : stretch) inStretch->set(p.x, p.y, 0);
        return one;
    };
    KeepLongStretches(gap, box, sizes.reach, 0, parapets, edge, box);
    CloseTheNotches(gap, box, edge);
    FillTheGapsHoles(gap, box, edge);
    WidenIntoBand(box, edge, band);
}

}  // namespace roofdetect
