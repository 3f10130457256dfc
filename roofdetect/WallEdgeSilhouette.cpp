#include "roofdetect/WallEdgeSilhouette.h"

#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallEdgeShadowBorder.h"

#include <algorithm>
#include <cmath>

namespace roofdetect::wall_edge_detail {

namespace {

// How far `p` lies on the face's side of the line, per pixel of its distance from the vertex.
double FaceSideOf(const VertexLine& line, int faceSide, MaskPixel p)
{
    return faceSide * line.across(p) / std::max(1.0, std::hypot(p.x - line.top.x, p.y - line.top.y));
}

}  // namespace

bool SilhouetteCorner(const VertexLine& line, int faceSide, MaskPixel previous, MaskPixel next)
{
    return FaceSideOf(line, faceSide, previous) > 0.0 && FaceSideOf(line, faceSide, next) > 0.0;
}

std::optional<MaskPixel> FaceTopNeighbour(const VertexLine& line, int faceSide, MaskPixel previous, MaskPixel next)
{
    const double previousSide = FaceSideOf(line, faceSide, previous);
    const double nextSide = FaceSideOf(line, faceSide, next);
    if (std::max(previousSide, nextSide) <= 0.0) {
        return std::nullopt;
    }
    if (SilhouetteCorner(line, faceSide, previous, next)) {
        auto downward = [&](MaskPixel p) { return line.along(p) / std::max(1.0, std::hypot(p.x - line.top.x, p.y - line.top.y)); };
        return downward(previous) > downward(next) ? previous : next;
    }
    return previousSide > nextSide ? previous : next;
}

namespace {

// The mean grey of the 3 x 3 pixels about window position `p`, or none where the box reaches past
// the picture's border.
std::optional<double> BoxGrey(const AnalysisWindow& window, WindowPoint p)
{
    const int u = static_cast<int>(std::lround(p.u)), v = static_cast<int>(std::lround(p.v));
    if (!window.InPicture(u - 1, v - 1) || !window.InPicture(u + 1, v + 1)) {
        return std::nullopt;
    }
    int sum = 0;
    for (int dv = -1; dv <= 1; ++dv) {
        for (int du = -1; du <= 1; ++du) {
            sum += window.GetGrayLevel(u + du, v + dv);
        }
    }
    return sum / 9.0;
}

}  // namespace

bool FootLineGoesOnPastTheEdge(const WallFace& face, const VertexLine& edgeLine, MaskPixel neighbour, double foot, bool facesBottom)
{
    const double du = neighbour.x - edgeLine.ou, dv = neighbour.y - edgeLine.ov;
    const double side = std::hypot(du, dv);
    const double sine = std::abs(edgeLine.au * dv - edgeLine.av * du) / std::max(side, 1e-9);
    if (side < 1.0 || sine < 1e-3) {
        return true;
    }
    // What lies behind the building shows only past its outline, the vertical through its roof's
    // corner (the vertex): where the edge lies inside that vertical (a sliver of the wall's end in
    // another light beside the edge, on the wall's own plane), the reads go as much farther out.
    const double normalU = edgeLine.av, normalV = -edgeLine.au;
    const double faceSide = normalU * du + normalV * dv > 0.0 ? 1.0 : -1.0;
    const double vertexOutside = std::max(0.0, -faceSide * (normalU * (edgeLine.top.x - edgeLine.ou) + normalV * (edgeLine.top.y - edgeLine.ov)));
    const double reach = (EndGreyReach(face) + vertexOutside) / sine;
    const WindowPoint footPoint = edgeLine.at(foot, 0.0);
    const WindowPoint past{footPoint.u - reach * du / side, footPoint.v - reach * dv / side};
    const auto above = BoxGrey(*face.window, {past.u - reach * edgeLine.au, past.v - reach * edgeLine.av});
    const auto below = BoxGrey(*face.window, {past.u + reach * edgeLine.au, past.v + reach * edgeLine.av});
    if (!above || !below) {
        return true;
    }
    // Two greys past the edge either side of the foot's line may be the ground either side of the
    // border of the building's own shadow, which starts at the foot and runs off that line: where
    // the face ends on the ground there. Below a lower storey followed down from the face, the foot
    // may be such a border itself, running on below the face from another corner's foot.
    return std::abs(*above - *below) > kWallFaceTolerance &&
           !(facesBottom && ShadowBorderFromTheFoot(face, edgeLine, footPoint, -du / side, -dv / side, *above, *below, EndGreyReach(face)));
}

}  // namespace roofdetect::wall_edge_detail
