/*
 * Tells whether a window position lies inside the picture, as the window itself judges it.
 */
#include "roofdetect/WallEdgeBorder.h"

namespace roofdetect::wall_edge_detail {

bool Seen(const AnalysisWindow& window, WindowPoint p)
{
    return window.InPicture(p.u, p.v);
}

}  // namespace roofdetect::wall_edge_detail
