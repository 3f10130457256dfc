#pragma once
// How a wall's face is lit along a row of the picture. Sky light falls on a face from the part
// of the sky it sees; a nearer building hides part of that sky from the end of the wall beside
// it, so the face darkens smoothly along its rows towards that building, a few tenths of a level
// per pixel. A row that runs along an edge (a roof's, a storey's, the foot's) drifts steadily too,
// as the edge slants across it, but the rows beside it differ by the edge's step.

#include "roofdetect/GreyLevels.h"

#include <vector>

namespace roofdetect {

// True when a run of `greys` read along row `y` at `columns` (one column per grey) drifts as a
// face's light does: the rows kAcrossTheRun above and below it, read at the same columns, hold
// the run's grey (their means within kLitAlikeAcross of the run's). A face lit unevenly along its
// rows changes across them by no more than along them; a row along an edge's blur lies between
// rows that differ from it by the edge's step.
bool DriftsAsAFacesLight(const AnalysisWindow& window, const std::vector<int>& columns, int y, const int* greys);

}  // namespace roofdetect
