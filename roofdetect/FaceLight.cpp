#include "roofdetect/FaceLight.h"

#include <cmath>
#include <cstddef>

namespace roofdetect {

namespace {

// The rows compared with the run: two rows away, so that a row next to an edge's blur is not read
// as its neighbour's grey mixed one row over.
constexpr int kAcrossTheRun = 2;
// The means of rows of one face agree within this: the mean of a run of 11 pixels of a face's
// grain (a level or two) varies by about half a level, and a face's light changes across two rows
// by a few tenths of a level. A row along an edge whose greys drift by a level or more across the
// run differs from the rows two away by as much or more, wherever the edge lies nearer level
// than upright (and an edge nearer upright changes its greys along the row by far more than a
// face's grain).
constexpr double kLitAlikeAcross = 1.0;

}  // namespace

bool DriftsAsAFacesLight(const AnalysisWindow& window, const std::vector<int>& columns, int y, const int* greys)
{
    if (columns.empty()) return false;
    double run = 0.0, above = 0.0, below = 0.0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        run += greys[i];
        if (!window.InPicture(columns[i], y + kAcrossTheRun) || !window.InPicture(columns[i], y - kAcrossTheRun)) return false;
        above += window.GetGrayLevel(columns[i], y + kAcrossTheRun);
        below += window.GetGrayLevel(columns[i], y - kAcrossTheRun);
    }
    const double n = static_cast<double>(columns.size());
    return std::abs(above - run) / n <= kLitAlikeAcross && std::abs(below - run) / n <= kLitAlikeAcross;
}

}  // namespace roofdetect
