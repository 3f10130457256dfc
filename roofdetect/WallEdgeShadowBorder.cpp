#include "roofdetect/WallEdgeShadowBorder.h"

#include "roofdetect/Median.h"
#include "roofdetect/WallEdgeBorder.h"
#include "roofdetect/WallEdgeConstants.h"

#include <algorithm>
#include <cmath>

namespace roofdetect::wall_edge_detail {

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
    // One straight border, every place on it ...
    for (const double offset : offsets) {
        if (std::abs(offset - atTheFoot) > kWallEdgeOnLine) {
            return false;
        }
    }
    // ... that starts where the edge meets the ground and leaves the line over the stretch.
    const double span = places.back().first - places.front().first;
    return std::abs(atTheFoot) <= kWallEdgeTolerance && std::abs(slope) * span > kWallEdgeTolerance;
}

}  // namespace roofdetect::wall_edge_detail
