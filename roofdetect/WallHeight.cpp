/*
 * Measures a wall edge's height in metres from the photo rows of its ends, then checks that
 * height. MeasureWall gets the ends from WallEdgeInPhoto and the metres from HeightBetweenRows,
 * and it also records the edge's length in the picture. WallHeightHolds measures the height again
 * with the edge's foot turned about its top both ways. WallEdgesAgree compares every candidate's
 * height against one tolerance.
 */
#include "roofdetect/WallHeight.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace roofdetect {

double HeightBetweenRows(const ObliqueCamera& camera, double topY, double footY)
{
    const double rate = camera.metresPerUnit();
    return ComputeWallEdgeHeight(camera.tilt(), camera.range, rate * footY, rate * topY);
}

MeasuredWall MeasureWall(const WallCandidate& candidate, const AnalysisWindow& window, const ObliqueCamera& camera)
{
    const WallEdgeEnds ends = WallEdgeInPhoto(candidate, window);
    return {ends, HeightBetweenRows(camera, ends.top.y, ends.foot.y), std::hypot(ends.foot.x - ends.top.x, ends.foot.y - ends.top.y)};
}

bool WallHeightHolds(const WallCandidate& candidate, const AnalysisWindow& window, const ObliqueCamera& camera)
{
    const MeasuredWall wall = MeasureWall(candidate, window, camera);
    const PhotoPoint top = wall.ends.top;
    const double du = wall.ends.foot.x - top.x, dv = wall.ends.foot.y - top.y;
    const PhotoPoint nadir = NadirInPhoto(camera);
    const double reach = std::hypot(nadir.x - top.x, nadir.y - top.y);
    // The negated test also rejects a NaN height. A zero length or reach would divide by zero
    // below.
    if (!(wall.height > 0.0) || wall.length <= 0.0 || reach <= 0.0) {
        return false;
    }
    // The edge's line turned about its top by the angle under which kNadirPlace is seen from
    // there: the foot moves across the line, and its row by that much of the line's lean.
    const double turn = kNadirPlace / reach;
    // kWallLengthPrecision pixels turned into metres at this edge's metres per unit: an edge 10 m
    // high and 50 units long allows kWallLengthPrecision × 0.2 m.
    const double allowed = kWallLengthPrecision * wall.height / wall.length;
    for (const double sign : {-1.0, 1.0}) {
        // Only the row of the rotated (du, dv) matters. With a reach of 200 units, the turn is
        // 0.005 radians.
        const double footY = top.y + dv * std::cos(sign * turn) + du * std::sin(sign * turn);
        // The negated comparison also fails when the height comes out NaN.
        if (!(std::abs(HeightBetweenRows(camera, top.y, footY) - wall.height) <= allowed)) {
            return false;
        }
    }
    return true;
}

bool WallEdgesAgree(const std::vector<WallCandidate>& candidates, const AnalysisWindow& window, const ObliqueCamera& camera)
{
    // The infinite starts let the first candidate set both bounds.
    double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
    double tolerance = kWallHeightAgreement, longest = 0.0;
    for (const WallCandidate& c : candidates) {
        const MeasuredWall wall = MeasureWall(c, window, camera);
        if (wall.length > longest) {
            longest = wall.length;
            // The tolerance follows only the longest edge, and strict > keeps the earlier one on
            // ties.
            tolerance = std::max(kWallHeightAgreement, kWallLengthPrecision * wall.height / wall.length);
        }
        lowest = std::min(lowest, wall.height);
        highest = std::max(highest, wall.height);
    }
    // No candidates pass, and one candidate gives a spread of 0.
    return candidates.empty() || highest - lowest <= tolerance;
}

}  // namespace roofdetect
