#include "roofdetect/WallEdgeShadowBorder.h"

#include "roofdetect/Median.h"
#include "roofdetect/WallEdgeBorder.h"
#include "roofdetect/WallEdgeConstants.h"

#include <algorithm>
#include <cmath>

namespace roofdetect::wall_edge_detail {

namespace {

// A soft shadow's border on grainy ground may have one place in this many pulled off its line by
// the ground's blots: the places are read a pixel apart along the edge's line, and a blot of the
// ground's grain (a stain, a patch of paving) a pixel or two across that meets the border moves one
// or two of them, while the border goes on past it for the dozen pixels or more it is followed over
// to show it leaving the line. More places off say the greys part at no one line.
constexpr std::size_t kGrainOffTheBorder = 8;

}  // namespace

std::optional<double> PartingAcross(const WallFace& face, const VertexLine& line, int faceSide, double along, double own, double beside,
                                    double inner, double outer)
{
    constexpr double kStep = 0.25;
    const double half = (own + beside) / 2;
    auto grey = [&](double across) -> std::optional<double> {
        const WindowPoint p = line.at(along, across);
        if (!Seen(*face.window, p)) {
            return std::nullopt;
        }
        return face.window->GetSmoothGrayLevel(p.u, p.v);
    };
    double previous = faceSide * inner;
    auto previousGrey = grey(previous);
    for (double e = previous - faceSide * kStep; previousGrey && faceSide * e >= -outer - 1e-9; e -= faceSide * kStep) {
        const auto g = grey(e);
        if (!g) {
            return std::nullopt;
        }
        if ((*g - half) * (*previousGrey - half) <= 0.0 && *g != *previousGrey) {
            return previous + (e - previous) * (*previousGrey - half) / (*previousGrey - *g);
        }
        previous = e;
        previousGrey = g;
    }
    return std::nullopt;
}

double ClearOfTheBottom(const WallFace& face, const FaceLines& lines, const EndLine& bottom, int faceSide, double along, double most)
{
    const VertexLine& line = lines.line;
    // Along the roof's edge the bottom moves `acrossPerK` across the line and `alongPerK` along it.
    const double acrossPerK = (lines.dv * line.au - lines.du * line.av) / lines.side;
    const double alongPerK = bottom.slope + (lines.du * line.au + lines.dv * line.av) / lines.side;
    if (faceSide * acrossPerK <= 0.0) {
        return most;
    }
    // How far down the line the bottom lies per pixel into the face's side.
    const double fall = alongPerK / std::abs(acrossPerK);
    const double past = along - bottom.met - PastBlur(face) * lines.slant;
    if (fall <= 0.0) {
        return past >= 0.0 ? most : 0.0;
    }
    return std::clamp(past / fall, 0.0, most);
}

void FollowThePartingOn(const WallFace& face, const FaceLines& lines, const EndLine& bottom, int faceSide, double own, double beside, double from,
                        std::vector<std::pair<double, double>>& places)
{
    const double reach = EndGreyReach(face);
    for (double s = from; s <= lines.line.reach; s += 1.0) {
        const double inner = ClearOfTheBottom(face, lines, bottom, faceSide, s, 2.0 * reach);
        const auto across = inner >= reach ? PartingAcross(face, lines.line, faceSide, s, own, beside, inner, 2.0 * reach) : std::nullopt;
        if (!across) {
            return;
        }
        places.emplace_back(s, *across);
    }
}

bool PartingRunsOffTheLine(const std::vector<std::pair<double, double>>& places, double foot)
{
    std::vector<double> slopes;
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            slopes.push_back((places[j].second - places[i].second) / (places[j].first - places[i].first));
        }
    }
    if (slopes.size() < 3) {
        return false;
    }
    const double slope = Median(std::move(slopes));
    std::vector<double> offsets;
    for (const auto& [along, across] : places) {
        offsets.push_back(across - slope * (along - foot));
    }
    const double atTheFoot = Median(offsets);
    double scatter = 0.0;
    std::vector<double> off;
    for (const double offset : offsets) {
        scatter = std::max(scatter, std::abs(offset - atTheFoot));
        off.push_back(std::abs(offset - atTheFoot));
    }
    // How far the places scatter about the line once the few a blot of the ground's grain moved
    // are left out (kGrainOffTheBorder).
    std::sort(off.begin(), off.end());
    const double softScatter = off[off.size() - 1 - off.size() / kGrainOffTheBorder];
    const double span = places.back().first - places.front().first;
    const double leaves = std::abs(slope) * span;
    // It starts where the edge meets the ground ...
    if (std::abs(atTheFoot) > kWallEdgeTolerance) {
        return false;
    }
    // ... and is one straight border, every place on it, that leaves the line over the stretch;
    if (scatter <= kWallEdgeOnLine && leaves > kWallEdgeTolerance) {
        return true;
    }
    // or a soft one: the sun is no point, and its shadow's penumbra widens with the distance from
    // what casts it, so the border's half grey bends away from the foot and the ground's grain moves
    // it, its places scattering about their line by as much as the edge itself is followed within.
    // A building's edge keeps its place on the line within that; the border leaves it by twice as
    // much. Its line meets the foot on the side it leaves towards, or on the line within the
    // places' own precision: a storey's side on the line with a border leaving only from the
    // storey's bottom farther down puts the line's foot beyond the line on the other side.
    // On a ground of a grain of its own (paving, stains, patches of wear) a blot of another grey
    // that meets the soft border pulls the half grey there to the blot's own edge, off the border
    // by up to the read's reach, for as long as the blot spans the border along the line: a few
    // places off the line, which the median slope and foot do not follow. A storey's side keeps
    // its places on the line all the same and does not leave it; the border leaves it by the same
    // twice the tolerance.
    return softScatter <= kWallEdgeTolerance && leaves > 2.0 * kWallEdgeTolerance && (slope > 0.0 ? atTheFoot : -atTheFoot) >= -kWallEdgeOnLine;
}

bool OwnShadowWedgeBelow(const WallFace& face, const FaceLines& lines, const FaceEndRead& top, const FaceEndRead& bottom)
{
    if (bottom.at.size() < 2 || BottomTurnOffTheHorizon(face, lines, top, bottom) > BottomTurnPlaced(face, lines)) {
        return false;
    }
    const double reach = EndGreyReach(face), blur = PastBlur(face), far = 4.0 * reach;
    auto grey = [&](double k, double past) -> std::optional<double> {
        const WindowPoint p = lines.at(k, bottom.line.met + bottom.line.slope * k + past * lines.slant);
        return Seen(*face.window, p) ? std::optional<double>(face.window->GetSmoothGrayLevel(p.u, p.v)) : std::nullopt;
    };
    // The wedge is read at the bottom's samples and on along the bottom as far again, clear of the
    // wall's far corner: the farther, the wider it has grown.
    std::vector<double> at;
    const double step = bottom.at[1] - bottom.at[0];
    for (double k = bottom.at.front(); k <= std::min(2.0 * bottom.at.back(), lines.side - 2.0 * lines.slant) + 1e-9; k += step) {
        at.push_back(k);
    }
    std::vector<double> grounds;
    for (const double k : at) {
        if (const auto g = grey(k, far)) {
            grounds.push_back(*g);
        }
    }
    if (at.size() < bottom.at.size() || grounds.size() < at.size()) {
        return false;
    }
    const double ground = Median(std::move(grounds));
    // The band's grey where it is widest: the grey clear of the bottom's blur farthest from the ground's.
    double band = ground;
    for (const double k : at) {
        if (const auto g = grey(k, blur); g && std::abs(*g - ground) > std::abs(band - ground)) {
            band = *g;
        }
    }
    if (std::abs(band - ground) <= kFaceGrain) {
        return false;
    }
    const double half = (band + ground) / 2;
    std::vector<std::pair<double, double>> places;
    for (const double k : at) {
        auto previous = grey(k, blur);
        if (!previous || (*previous - half) * (band - half) <= 0.0) {
            continue;  // the border lies inside the bottom's blur here
        }
        for (double t = blur + 0.25; t <= far + 1e-9; t += 0.25) {
            const auto g = grey(k, t);
            if (!g) {
                break;
            }
            if ((*g - half) * (band - half) <= 0.0) {
                places.emplace_back(k, t - 0.25 + 0.25 * (*previous - half) / (*previous - *g));
                break;
            }
            previous = g;
        }
    }
    return PartingRunsOffTheLine(places, 0.0);
}

bool ShadowBorderFromTheFoot(const WallFace& face, const VertexLine& edgeLine, WindowPoint foot, double du, double dv, double above, double below,
                             double reach)
{
    // How far off the edge's line a step along the foot's line goes.
    const double sine = std::abs(edgeLine.au * dv - edgeLine.av * du);
    if (sine < 1e-3 || std::abs(above - below) <= 0.0) {
        return false;
    }
    constexpr double kStep = 0.25;
    const double half = (above + below) / 2, most = 2.0 * reach / sine;
    std::vector<std::pair<double, double>> places;
    for (double off = reach; off <= 4.0 * reach; off += 1.0) {
        const double s = off / sine;
        // Along the edge's direction through the place s along the foot's line: from `most` above
        // the foot's line to as far below it, the grey crossing halfway between the two sides.
        auto grey = [&](double t) -> std::optional<double> {
            const WindowPoint p{foot.u + s * du + t * edgeLine.au, foot.v + s * dv + t * edgeLine.av};
            return Seen(*face.window, p) ? std::optional<double>(face.window->GetSmoothGrayLevel(p.u, p.v)) : std::nullopt;
        };
        std::optional<double> first, last;
        const auto start = grey(-most);
        auto previous = start;
        for (double t = -most + kStep; previous && t <= most + 1e-9; t += kStep) {
            const auto g = grey(t);
            if (!g) {
                previous.reset();
                break;
            }
            if ((*g - half) * (*previous - half) <= 0.0 && *g != *previous) {
                const double crossing = t - kStep + kStep * (*previous - half) / (*previous - *g);
                first = first.value_or(crossing);
                last = crossing;
            }
            previous = g;
        }
        // The border crosses once within the grain, from the grey above to the grey below: a place;
        // otherwise the reads have left it.
        if (!previous || !first || *last - *first > 1.0 || (*start - half) * (above - half) <= 0.0 || (*previous - half) * (below - half) <= 0.0) {
            break;
        }
        places.emplace_back(s, sine * (*first + *last) / 2);
    }
    return PartingRunsOffTheLine(places, 0.0);
}

}  // namespace roofdetect::wall_edge_detail
