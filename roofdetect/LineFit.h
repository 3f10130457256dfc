#pragma once
// The least-squares line through points (x, y): a wall's ends read beside its edge, a roof side's
// reads across it, the widths of a band along a side.

#include <cstddef>
#include <utility>
#include <vector>

namespace roofdetect {

struct FittedLine {
    double meanX = 0.0, meanY = 0.0;
    double slope = 0.0;  // none where all x are one

    double At(double x) const { return meanY + slope * (x - meanX); }
    // Where the line crosses x = 0.
    double AtZero() const { return meanY - slope * meanX; }
};

// The line through `count` points, the i-th at (x(i), y(i)); `count` must not be 0.
template <class XAt, class YAt>
FittedLine FitLine(std::size_t count, XAt x, YAt y)
{
    FittedLine line;
    for (std::size_t i = 0; i < count; ++i) {
        line.meanX += x(i) / double(count);
        line.meanY += y(i) / double(count);
    }
    double sxx = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sxx += (x(i) - line.meanX) * (x(i) - line.meanX);
        sxy += (x(i) - line.meanX) * (y(i) - line.meanY);
    }
    line.slope = sxx > 0.0 ? sxy / sxx : 0.0;
    return line;
}

inline FittedLine FitLine(const std::vector<double>& xs, const std::vector<double>& ys)
{
    return FitLine(xs.size(), [&](std::size_t i) { return xs[i]; }, [&](std::size_t i) { return ys[i]; });
}

inline FittedLine FitLine(const std::vector<std::pair<double, double>>& points)
{
    return FitLine(points.size(), [&](std::size_t i) { return points[i].first; }, [&](std::size_t i) { return points[i].second; });
}

}  // namespace roofdetect
