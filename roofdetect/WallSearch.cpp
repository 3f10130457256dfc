#include "roofdetect/WallSearch.h"

#include "platform/NumberText.h"
#include "roofdetect/FaceLight.h"
#include "roofdetect/Median.h"
#include "roofdetect/WallEdgeBlur.h"
#include "roofdetect/WallEdgeConstants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace roofdetect {

namespace {

// In a picture blurred by up to a pixel, the roof lies at most this many rows above the face's last
// row: the rows between mix the roof's edge with the face (blurred, or falling between pixel rows).
constexpr int kRowsToTheRoof = 3;

// How many rows of mixed grey may lie between a face's last row and its roof in a picture whose
// steps read `stepRamp` wide (RoofOutlineRamp, one step at a time; 0 where none read): the blur's
// sigma, read from the ramp less the half pixel that reading between pixel centres adds, mixes the
// face's grey and the roof's over two sigmas each side of the roof's edge, so four sigmas of rows
// along a column that crosses the edge square. Never fewer than a pixel's blur leaves.
int RowsToTheRoof(double stepRamp)
{
    const double sigma = wall_edge_detail::BlurSigmaForRamp(stepRamp);
    return std::max(kRowsToTheRoof, static_cast<int>(std::lround(2.0 * wall_edge_detail::kMixedSigmasEachSide * sigma)));
}

// True when the face through `start` hangs from a roof: its column, followed upwards while it
// keeps the start's grey (within the face tolerance), meets roof grey (the roof's, or brighter)
// within `rowsToTheRoof` rows of mixed greys (RowsToTheRoof). A wall hangs from its roof's edge;
// the ground beside a building, where it is one flat grey (asphalt, a lawn, a picture's smooth
// blocks), gives runs of equal greys as a face does, but above it lies more ground or another face.
bool HangsFromRoof(const AnalysisWindow& window, int roofGray, MaskPixel start, int grey, int rowsToTheRoof)
{
    int y = start.y + 1;
    while (y <= window.lastV && std::abs(window.GetGrayLevel(start.x, y) - grey) <= kWallFaceTolerance) {
        ++y;
    }
    for (const int last = y + rowsToTheRoof; y <= last && y <= window.lastV; ++y) {
        // Roof grey, or brighter: a lit parapet or coping along the roof's edge.
        const int g = window.GetGrayLevel(start.x, y);
        if (InRoofBand(g, roofGray) || g > roofGray) {
            return true;
        }
    }
    return false;
}

// True when `grey` lies within half the face tolerance of one of `faceGreys`: on a face already
// tried. (Twice a face's grain and the drift of its light across it stay within that; the other
// face of a crease, lit alike, may lie anywhere beyond it.)
bool OnAFaceOf(const std::vector<int>& faceGreys, int grey)
{
    return std::any_of(faceGreys.begin(), faceGreys.end(), [&](int face) { return std::abs(grey - face) <= kWallFaceTolerance / 2; });
}

// True when `greys`, a run along a row, are of one grey as a photograph shows a flat face: they
// span at most kFaceGrain levels, and they hold level along the run. The greys of a face scatter
// about its grey with no trend; a row that runs along a roof's or a wall's edge, mixing the two
// sides in shares that change as the edge slants across the row, drifts steadily from one end to
// the other. The drift is the change across the run of the least-squares line through the greys;
// it may reach twice the greys' own scatter about that line (what the scatter alone gives the
// line's change over 11 pixels, about 1.3 times the scatter, stays well within it) and half a level
// for the rounding to whole levels.
bool WithinTheGrain(const int* greys, int count)
{
    const auto [least, most] = std::minmax_element(greys, greys + count);
    return *most - *least <= kFaceGrain;
}

bool OfOneGrey(const int* greys, int count)
{
    if (!WithinTheGrain(greys, count)) {
        return false;
    }
    const double meanX = (count - 1) / 2.0;
    double meanG = 0.0;
    for (int i = 0; i < count; ++i) meanG += greys[i] / double(count);
    double sxx = 0.0, sxg = 0.0;
    for (int i = 0; i < count; ++i) {
        sxx += (i - meanX) * (i - meanX);
        sxg += (i - meanX) * (greys[i] - meanG);
    }
    const double slope = sxg / sxx;
    double residuals = 0.0;
    for (int i = 0; i < count; ++i) {
        const double r = greys[i] - (meanG + slope * (i - meanX));
        residuals += r * r;
    }
    const double scatter = std::sqrt(residuals / std::max(count - 2, 1));
    return std::abs(slope) * (count - 1) <= 0.5 + 2.0 * scatter;
}

// The start of a run of one grey (OfOneGrey) inside the band lo < g < hi: the pixel that brings
// the run's pixels in the band to kWallRunLength + 2, scanning the box's rows from top to bottom,
// each from left to right; a run that does not hang from the roof is passed over. A pixel on a
// face of one of `triedGreys` counts as outside the band. Pixels outside the band break the run
// only where more than kDetailGap of them lie side by side: a window or a sign on the face
// interrupts it, and the face goes on beyond. The run is judged by its last kWallRunLength + 2
// pixels in the band; the start's grey is their median: the face's grey rather than one pixel's
// grain.
std::optional<WallStart> ScanBand(const AnalysisWindow& window, int roofGray, int left, int right, int top, int bottom, int lo, int hi,
                                  const std::vector<int>& triedGreys, int rowsToTheRoof)
{
    constexpr int kRun = kWallRunLength + 2;
    const int detailGap = window.SizeOnBuilding(kDetailGap);
    std::vector<int> run, columns;
    for (int y = top; y >= bottom; --y) {
        run.clear();
        columns.clear();
        int gap = 0;  // pixels outside the band since the run's last one
        for (int x = left; x <= right; ++x) {
            const int g = window.GetGrayLevel(x, y);
            if (g <= lo || g >= hi || OnAFaceOf(triedGreys, g)) {
                if (++gap > detailGap) {
                    run.clear();
                    columns.clear();
                }
                continue;
            }
            gap = 0;
            run.push_back(g);
            columns.push_back(x);
            if (static_cast<int>(run.size()) < kRun) {
                continue;
            }
            // A steady drift along the row is a face's uneven light where the rows beside the run
            // hold its grey (FaceLight.h), and an edge's blur otherwise.
            const int* last = &run[run.size() - kRun];
            if (!OfOneGrey(last, kRun) &&
                !(WithinTheGrain(last, kRun) && DriftsAsAFacesLight(window, std::vector<int>(columns.end() - kRun, columns.end()), y, last))) {
                continue;
            }
            const int grey = static_cast<int>(std::lround(Median(std::vector<double>(run.end() - kRun, run.end()))));
            if (HangsFromRoof(window, roofGray, {x, y}, grey, rowsToTheRoof)) {
                return WallStart{{x, y}, grey};
            }
            run.clear();  // ground, not a face: the next run is read afresh
            columns.clear();
        }
    }
    return std::nullopt;
}

// When `start` lies in the mixed rows along a roof's edge, the row below them where the face
// starts; otherwise -1. Mixed rows: at most two rows of the start's grey (within half the face
// tolerance: a face's own rows differ by its grain, far less) in its column, the pixel below them
// off that grey and the start's grey strictly between the roof's and that pixel's, as a pixel
// straddling the roof's edge and the face is. A mixed row may lie as far as the whole face
// tolerance from the face below it, and would then pass for the face itself.
int BelowRoofEdgeRows(const AnalysisWindow& window, int roofGray, const WallStart& start)
{
    // A roof's edge mixes into at most this many rows above the face.
    constexpr int kMixedRowsAboveFace = 2;
    constexpr int kSameRowGrey = kWallFaceTolerance / 2;
    const int x = start.pixel.x;
    for (int y = start.pixel.y - 1; y >= start.pixel.y - kMixedRowsAboveFace && y >= 0; --y) {
        const int g = window.GetGrayLevel(x, y);
        if (std::abs(g - start.grey) < kSameRowGrey) {
            continue;
        }
        const bool between = (roofGray > start.grey && start.grey > g) || (roofGray < start.grey && start.grey < g);
        return between ? y : -1;
    }
    return -1;
}

// A band of greys a face is looked for in, as levels below the roof's grey, both bounds excluded.
struct BelowTheRoof {
    int nearer = 0;
    int farther = 0;
};
// The faces' bands, tried in turn (FindWallStart) ...
const std::vector<BelowTheRoof> kFaceBands{{30, 60}, {60, 120}};
// ... and the dark faces' band (FindDarkWallStarts).
const std::vector<BelowTheRoof> kDarkFaceBands{{120, 150}};

// The wall start below `corner` (the search box, each of `bands` in turn, the mixed rows along the
// roof's edge passed), on no face of `triedGreys`.
std::optional<WallStart> StartBelowCorner(const AnalysisWindow& window, int roofGray, const RoofCorner& corner, const std::vector<int>& triedGreys,
                                          const std::vector<BelowTheRoof>& bands, int rowsToTheRoof = kRowsToTheRoof)
{
    const int left = std::max(corner.u - kWallSearchReach, 2);
    const int right = std::min(corner.u + kWallSearchReach, window.lastU - 2);
    const int top = std::min(corner.v - 1, window.lastV - 2);
    const int bottom = std::max(corner.v - kWallSearchReach, 2);
    auto search = [&](int fromRow) {
        for (const BelowTheRoof& band : bands) {
            if (auto start = ScanBand(window, roofGray, left, right, fromRow, bottom, roofGray - band.farther, roofGray - band.nearer, triedGreys, rowsToTheRoof)) {
                return start;
            }
        }
        return std::optional<WallStart>{};
    };
    std::optional<WallStart> start = search(top);
    // A roof edge that falls between pixel rows leaves a row or two of greys mixed from the roof
    // and the face below it; such a "face" is the roof's blurred edge, so the search goes on below.
    while (start) {
        const int below = BelowRoofEdgeRows(window, roofGray, *start);
        if (below < 0 || below < bottom) {
            break;
        }
        std::optional<WallStart> lower = search(below);
        if (!lower) {
            break;
        }
        start = lower;
    }
    return start;
}

// The corners not merged, lowest first (smallest v), the earlier row first among equals.
std::vector<RoofCorner> KeptCornersLowestFirst(const std::vector<RoofCorner>& corners)
{
    std::vector<RoofCorner> kept;
    std::copy_if(corners.begin(), corners.end(), std::back_inserter(kept), [](const RoofCorner& corner) { return !corner.merged; });
    std::stable_sort(kept.begin(), kept.end(), [](const RoofCorner& a, const RoofCorner& b) { return a.v < b.v; });
    return kept;
}

}  // namespace

std::optional<WallStart> FindWallStart(const AnalysisWindow& window, int roofGray, const std::vector<RoofCorner>& corners)
{
    const std::vector<RoofCorner> kept = KeptCornersLowestFirst(corners);
    if (kept.empty()) {
        return std::nullopt;
    }
    return StartBelowCorner(window, roofGray, kept.front(), {}, kFaceBands);
}

namespace {

// The faces in `bands` under the kept corners, lowest corner first, one face per grey.
std::vector<WallStart> StartsBelowTheCorners(const AnalysisWindow& window, int roofGray, const std::vector<RoofCorner>& corners,
                                             const std::vector<BelowTheRoof>& bands, double stepRamp)
{
    std::vector<WallStart> starts;
    std::vector<int> triedGreys;
    for (const RoofCorner& corner : KeptCornersLowestFirst(corners)) {
        while (const auto start = StartBelowCorner(window, roofGray, corner, triedGreys, bands, RowsToTheRoof(stepRamp))) {
            starts.push_back(*start);
            triedGreys.push_back(start->grey);
        }
    }
    return starts;
}

}  // namespace

std::vector<WallStart> FindWallStarts(const AnalysisWindow& window, int roofGray, const std::vector<RoofCorner>& corners)
{
    // A pixel's blur's rows (no ramp) whatever the blur: a lighter face's step up to its roof is
    // short, and the face's tolerance and the roof's band take in most of it, so that even blurred
    // by 2 px few rows between them are neither (for a face 60 levels below its roof, a quarter
    // of the step, under a sigma). Wider rows there let ground under a blurred roof's edge pass
    // for a face hanging from it (touching roofs and parapets under a low sun blurred by 2 px lost
    // right heights and read wrong ones).
    return StartsBelowTheCorners(window, roofGray, corners, kFaceBands, 0.0);
}

std::vector<WallStart> FindDarkWallStarts(const AnalysisWindow& window, int roofGray, const std::vector<RoofCorner>& corners, double stepRamp)
{
    return StartsBelowTheCorners(window, roofGray, corners, kDarkFaceBands, stepRamp);
}

namespace {

// What of the face of grey `wallGray` lies at window position (u, v) off the face's own grey: a
// detail or a band it encloses (kFaceDetail, kFaceBand), else 0, also where `details` are another
// face's (a lower storey read from the face above it).
std::uint8_t EnclosedAt(const AnalysisWindow& window, int wallGray, const FaceDetails* details, double u, double v)
{
    if (details == nullptr || details->wallGray != wallGray) {
        return 0;
    }
    const auto [wu, wv] = window.WholePositionOf(u, v);
    return details->mask.at(wu, wv);
}

bool OfTheFacesGrey(const AnalysisWindow& window, int wallGray, double u, double v)
{
    return std::abs(window.GetGrayLevel(u, v) - wallGray) <= kWallFaceTolerance;
}

}  // namespace

FaceDetails EnclosedByTheFace(const AnalysisWindow& window, int wallGray, int roofGray, MaskPixel start)
{
    FaceDetails details{wallGray, ByteMask(window), ByteMask(window)};
    ByteMask& enclosed = details.mask;
    auto inWindow = [&](int u, int v) { return u >= 0 && u <= window.lastU && v >= 0 && v <= window.lastV; };
    auto onFace = [&](int u, int v) { return window.InPicture(u, v) && OfTheFacesGrey(window, wallGray, u, v); };
    if (!inWindow(start.x, start.y) || !onFace(start.x, start.y)) {
        return details;
    }
    // The face: its pixels connected side by side to the start (code 1 in `seen`). The other
    // codes mark what lies off the face; only kFace (kFaceComponent) is read from it.
    constexpr std::uint8_t kFace = kFaceComponent, kOutside = 2, kInside = 3;
    ByteMask& seen = details.face;
    std::vector<MaskPixel> stack{start};
    seen.set(start.x, start.y, kFace);
    int left = start.x, right = start.x, bottom = start.y, top = start.y;
    std::size_t area = 0;
    while (!stack.empty()) {
        const MaskPixel p = stack.back();
        stack.pop_back();
        ++area;
        left = std::min(left, p.x), right = std::max(right, p.x), bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int u = p.x + dx, v = p.y + dy;
            if (inWindow(u, v) && seen.at(u, v) == 0 && onFace(u, v)) {
                seen.set(u, v, kFace);
                stack.push_back({u, v});
            }
        }
    }
    // Off the face: what a way off the face leads from to beyond the face's box is outside it. The
    // way must pass between face pixels more than two pixels apart: blur runs a window's edge into
    // the ground's across a sill or a lintel a pixel or two tall and may break the face's grey
    // there, and the face, closed over such gaps (grown by a pixel, then shrunk by one), still
    // encloses the window.
    left = std::max(left - 1, 0), right = std::min(right + 1, window.lastU), bottom = std::max(bottom - 1, 0), top = std::min(top + 1, window.lastV);
    // The box is read with a ring of one pixel round it, so that no step checks its limits: the
    // codes beyond it read as the face (no way leads on there), the face and its growth as none.
    const int stride = right - left + 3;
    const std::size_t cells = std::size_t(stride) * std::size_t(top - bottom + 3);
    const auto at = [&](int u, int v) { return std::size_t((v - bottom + 1) * stride + (u - left + 1)); };
    const auto pixel = [&](std::size_t i) { return MaskPixel{left - 1 + int(i) % stride, bottom - 1 + int(i) / stride}; };
    std::vector<std::uint8_t> code(cells, kFace), isFace(cells, 0), grown(cells, 0);
    for (int v = bottom; v <= top; ++v) {
        const std::uint8_t* row = seen.row(v);
        for (int u = left; u <= right; ++u) {
            code[at(u, v)] = row[u];
            isFace[at(u, v)] = row[u] == kFace;
        }
    }
    const std::array<int, 8> neighbours{-stride - 1, -stride, -stride + 1, -1, 1, stride - 1, stride, stride + 1};
    for (int v = bottom; v <= top; ++v) {
        for (int u = left; u <= right; ++u) {
            const std::size_t i = at(u, v);
            std::uint8_t near = isFace[i];
            for (const int n : neighbours) near |= isFace[i + std::size_t(std::ptrdiff_t(n))];
            grown[i] = near;
        }
    }
    constexpr std::uint8_t kClosed = 4;
    for (int v = bottom; v <= top; ++v) {
        for (int u = left; u <= right; ++u) {
            const std::size_t i = at(u, v);
            if (code[i] != 0 || grown[i] == 0) continue;
            bool all = true;
            for (const int n : neighbours) all = all && grown[i + std::size_t(std::ptrdiff_t(n))] != 0;
            if (all) code[i] = kClosed;
        }
    }
    std::vector<std::size_t> ways;
    auto spread = [&](std::size_t from, std::uint8_t mark, std::vector<MaskPixel>* group) {
        ways.assign(1, from);
        code[from] = mark;
        while (!ways.empty()) {
            const std::size_t p = ways.back();
            ways.pop_back();
            if (group) group->push_back(pixel(p));
            for (const int n : neighbours) {
                const std::size_t q = p + std::size_t(std::ptrdiff_t(n));
                // Outside spreads over what is off the closed face; a group inside also
                // takes the closing's pixels.
                if (code[q] == 0 || (group && code[q] == kClosed)) {
                    code[q] = mark;
                    ways.push_back(q);
                }
            }
        }
    };
    for (int v = bottom; v <= top; ++v) {
        for (int u = left; u <= right; ++u) {
            if ((u == left || u == right || v == bottom || v == top) && code[at(u, v)] == 0) {
                spread(at(u, v), kOutside, nullptr);
            }
        }
    }
    // The rest lies inside: each group a detail unless it holds roof grey or is too large.
    std::vector<MaskPixel> group;
    for (int v = bottom; v <= top; ++v) {
        for (int u = left; u <= right; ++u) {
            if (code[at(u, v)] != 0 && code[at(u, v)] != kClosed) continue;
            group.clear();
            spread(at(u, v), kInside, &group);
            const bool roof = std::any_of(group.begin(), group.end(), [&](const MaskPixel& p) {
                const int g = window.GetGrayLevel(p.x, p.y);
                return InRoofBand(g, roofGray) || g > roofGray;
            });
            if (roof || 4 * group.size() > area) continue;
            // A group as wide as half the face is a band across it (a storey of another grey, its
            // blurred lower edge passing through the face's grey), no detail beside which the
            // face's own grey shows.
            const auto [narrowest, widest] = std::minmax_element(group.begin(), group.end(), [](const MaskPixel& a, const MaskPixel& b) { return a.x < b.x; });
            const bool band = 2 * (widest->x - narrowest->x + 1) >= right - left - 1;
            for (const MaskPixel& p : group) enclosed.set(p.x, p.y, band ? kFaceBand : kFaceDetail);
        }
    }
    for (int v = bottom; v <= top; ++v) {
        std::uint8_t* row = seen.row(v);
        for (int u = left; u <= right; ++u) row[u] = code[at(u, v)];
    }
    return details;
}

bool OnTheFace(const AnalysisWindow& window, int wallGray, const FaceDetails* details, double u, double v)
{
    return OfTheFacesGrey(window, wallGray, u, v) || EnclosedAt(window, wallGray, details, u, v) != 0;
}

bool OnADetailOfTheFace(const AnalysisWindow& window, int wallGray, const FaceDetails* details, double u, double v)
{
    return !OfTheFacesGrey(window, wallGray, u, v) && EnclosedAt(window, wallGray, details, u, v) == kFaceDetail;
}

std::vector<MaskPixel> MarkWallArea(const AnalysisWindow& window, int wallGray, MaskPixel start, ByteMask& edge, const FaceDetails* details)
{
    auto onFace = [&](int u, int v) { return OnTheFace(window, wallGray, details, u, v); };
    std::vector<MaskPixel> recorded;
    int right = window.lastU;
    // One row from the centre column c: the right boundary, then the left one with the centre
    // moved to the middle of the row's span. False when the centre is off the face.
    auto followRow = [&](int& c, int y) {
        if (!onFace(c, y)) {
            return false;
        }
        for (int u = c + 1; u <= window.lastU; ++u) {
            if (!onFace(u, y)) {
                recorded.push_back({u - 1, y});
                right = u - 1;
                break;
            }
        }
        for (int u = c; u >= 0; --u) {
            if (!onFace(u, y)) {
                recorded.push_back({u + 1, y});
                c = static_cast<int>(platform::RoundHalfEven(((u + 1) + right) / 2.0));
                break;
            }
        }
        return true;
    };
    int c = start.x;
    for (int y = start.y + 1; y <= window.lastV && followRow(c, y); ++y) {
    }
    c = start.x;
    for (int y = start.y; y >= 0 && followRow(c, y); --y) {
    }
    edge.reset(window);
    for (const MaskPixel& p : recorded) {
        edge.set(p.x, p.y, kMaskTraced);
    }
    return recorded;
}

}  // namespace roofdetect
