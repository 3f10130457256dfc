// A wall edge whose picture line meets the building's own roof again before its foot: the roof,
// the building's top, hides the edge there, and what the line shows beyond is another edge.
#include <gtest/gtest.h>

#include <vector>

#include "roofdetect/WallEdgeOwnRoof.h"

namespace {

using roofdetect::MaskPixel;
using roofdetect::WallCandidate;
using roofdetect::WindowPoint;
using roofdetect::wall_edge_detail::EdgeMeetsItsOwnRoof;

// An L's outline (window pixels, y up): the back wing's outer corner at vertex 2 (60, 60), the
// niche below it, and the front wing's corner at vertex 4 (60, 30) straight below it, so that an
// edge from vertex 2 towards the nadir (straight down) runs on past the front wing's roof.
const std::vector<MaskPixel> kL{{0, 100}, {60, 100}, {60, 60}, {30, 60}, {60, 30}, {30, 0}, {0, 0}};
// The same L as the fit leaves it under blur: a short side cut off each of the two corners.
const std::vector<MaskPixel> kCut{{0, 100}, {60, 100}, {60, 62}, {58, 60}, {30, 60}, {57, 33}, {58, 30}, {30, 0}, {0, 0}};

struct Case {
    const char* what;
    const std::vector<MaskPixel>* outline;
    std::size_t vertex;
    WindowPoint corner, foot;
    bool meets;
};

TEST(EdgeMeetsItsOwnRoof, OnlyAnEdgeWhoseLinePassesTheRoofBeforeItsFootMeetsIt)
{
    const double reach = 3.0;
    const Case cases[] = {
        {"line through the front wing's corner, foot beyond", &kL, 2, {60, 60}, {60, 0}, true},
        {"line within the blur of that corner, foot beyond", &kL, 2, {62.5, 60}, {62.5, 0}, true},
        {"line clear of the blur, foot beyond", &kL, 2, {64, 60}, {64, 0}, false},
        {"foot above the front wing's roof", &kL, 2, {60, 60}, {60, 37}, false},
        {"foot a reach past the front wing's roof", &kL, 2, {60, 60}, {60, 26}, true},
        // Ending within the blur of the roof, the edge was not followed on past it.
        {"foot at the front wing's roof, within the blur", &kL, 2, {60, 60}, {60, 32}, false},
        {"both corners cut by the fit, foot beyond", &kCut, 2, {60, 62}, {60, 0}, true},
        // A short side cut off the edge's own corner lies within the blur of the line's top.
        {"both corners cut by the fit, foot above the roof", &kCut, 2, {60, 62}, {60, 40}, false},
        // An outer corner of a plain building: its line leaves the roof.
        {"the front wing's corner, foot below", &kL, 4, {60, 30}, {60, -20}, false},
    };
    for (const Case& c : cases) {
        WallCandidate found;
        found.corner = c.corner;
        found.foot = c.foot;
        EXPECT_EQ(EdgeMeetsItsOwnRoof(found, *c.outline, c.vertex, reach), c.meets) << c.what;
    }
}

}  // namespace
