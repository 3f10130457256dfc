#include "roofdetect/RoofDetector.h"

#include "roofdetect/Parapet.h"
#include "roofdetect/SlabRoundFittings.h"

namespace roofdetect {

RoofDetection DetectRoof(const GreyPicture& picture, double x0, double y0, const ObliqueCamera* camera)
{
    RoofDetection d;
    d.window = AnalysisWindow::AroundClick(picture, x0, y0);
    d.window.sizeScale = camera != nullptr ? SizeScale(*camera) : 1.0;
    d.roofGray = GetRoofGrayLevel(d.window, x0, y0);
    d.region = MarkRoofEdge(d.window, d.roofGray, x0, y0, d.edgeMask, d.bandMask);
    // The outline runs round the roof's fittings and its parapet too; the band mask stays the
    // region's as the walk grew it, whose grey the wall search reads as the roof's.
    if (camera != nullptr) {
        ByteMask outlineBand = d.bandMask;
        const ParapetShadow sizes = ParapetShadowAt(*camera, y0);
        JoinTheSlabRoundItsFittings(d.window, d.roofGray, sizes.fitting, d.edgeMask, outlineBand, d.region);
        ReachOverTheParapet(d.window, d.roofGray, ParapetReach(*camera, y0), d.edgeMask, outlineBand, d.region);
        ReachOverTheParapetsShadow(d.window, d.roofGray, sizes, d.edgeMask, outlineBand, d.region);
        d.listed = ListRoofOutline(d.region, outlineBand, d.edgeMask);
    } else {
        d.listed = ListRoofOutline(d.region, d.bandMask, d.edgeMask);
    }
    d.outline = TraceRoofOutline(d.listed, d.edgeMask);
    d.corners = FitRoofPolygon(d.outline);
    d.polygon = FoundRoofPolygon(d.corners, d.window);
    return d;
}

PhotoEdit SetFoundTopArea(const RoofDetection& detection)
{
    if (detection.polygon.empty()) {
        return PhotoEdit::OutOfRange;
    }
    return SetNewTopArea(detection.polygon);
}

}  // namespace roofdetect
