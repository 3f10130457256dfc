#pragma once
// The median, and the spread of values about a centre read from it: robust where a few values
// stand far off (a boundary among a roof's readings, a corner among an edge's steps).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace roofdetect {

// The median absolute deviation of Gaussian noise times this is its standard deviation
// (1 / the normal distribution's 75th percentile).
inline constexpr double kMedianDeviationToSigma = 1.4826;

// The median of the values first..last (the upper one of an even count), reordering them; there
// must be at least one.
inline double MedianInPlace(double* first, double* last)
{
    double* middle = first + (last - first) / 2;
    std::nth_element(first, middle, last);
    return *middle;
}

// The median of `values` (the upper one of an even count); `values` must not be empty.
inline double Median(std::vector<double> values) { return MedianInPlace(values.data(), values.data() + values.size()); }

// The spread of `values` about `centre` as a standard deviation of Gaussian noise: the median
// distance from it, scaled. `values` must not be empty.
inline double SpreadAbout(const std::vector<double>& values, double centre)
{
    std::vector<double> distances;
    distances.reserve(values.size());
    for (const double value : values) {
        distances.push_back(std::abs(value - centre));
    }
    return kMedianDeviationToSigma * Median(std::move(distances));
}

}  // namespace roofdetect
