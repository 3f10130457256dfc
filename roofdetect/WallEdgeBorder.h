#pragma once
// The picture's border in the wall edge search. Beyond it nothing is known: the 0 read there is no
// ground, no face and no roof. So an end read against it is not seen and gives no edge rather than
// a wrong one. Whether a foot stands is decided from what the picture shows below it, as far as
// reading that foot reaches: a foot whose reads stay inside the picture is read as anywhere else.

#include "roofdetect/WallEdge.h"

namespace roofdetect::wall_edge_detail {

// True when the picture shows window position `p`. Beyond the picture's border nothing is known:
// the 0 read there is no ground, no face and no roof, and an end read against it is not seen.
bool Seen(const AnalysisWindow& window, WindowPoint p);

}  // namespace roofdetect::wall_edge_detail
