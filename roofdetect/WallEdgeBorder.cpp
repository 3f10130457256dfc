#include "roofdetect/WallEdgeBorder.h"

#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallEdgeFaceEnds.h"
#include "roofdetect/WallEdgeHalfGrey.h"
#include "roofdetect/WallEdgeLine.h"

#include <algorithm>

namespace roofdetect::wall_edge_detail {

bool Seen(const AnalysisWindow& window, WindowPoint p)
{
    return window.InPicture(p.u, p.v);
}

bool GroundBeyondSeen(const std::vector<PlacedEnd>& ends)
{
    return std::none_of(ends.begin(), ends.end(), [](const PlacedEnd& end) { return end.fartherGrey == kUnseenGrey; });
}

bool BandRunsToTheBorder(const WallFace& face, const ShownEnds& shown, int faceSide, const FaceEndRead& bottom, int own)
{
    WallFace band = face;
    band.wallGray = own;
    const VertexLine& line = shown.lines.line;
    const double runs = GreyRunsInside(band, line, faceSide, 0.0, bottom.line.met + kPastBlur, own);
    return runs < std::min(line.reach, 2.0 * bottom.line.met - shown.top.line.met) &&
           !Seen(*face.window, line.at(runs + 0.25, faceSide * kFootInside));
}

}  // namespace roofdetect::wall_edge_detail
