// Whose wall hangs from a corner of the roof's outline: a face that goes on inside the roof's
// corner is another building's wall, but the dark a parapet's inner face and its shadow on the slab
// show just inside the coping's lit line round the corner is the roof's own, also where blur leaves
// that line nearer the face's grey than the roof's, as long as the slab shows again within the
// shadow's reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "roofdetect/GreyLevels.h"
#include "roofdetect/GreyPicture.h"
#include "roofdetect/WallEdgeOuterCorner.h"
#include "tests/roofdetect/GreyPictures.h"

namespace {

using roofdetect::AnalysisWindow;
using roofdetect::GreyPicture;
using roofdetect::MaskPixel;
using roofdetect::WallCandidate;
using roofdetect::WallFace;
using roofdetect::wall_edge_detail::FaceGoesOnInsideTheCorner;

constexpr int kWall = 90, kRoof = 210, kGround = 150;

// A square roof (window positions 100 to 200 each way), its corner at (200, 200); the grey inside
// the roof given by how far a point lies inside both sides, outside the ground's.
struct Case {
    const char* what;
    std::function<int(double inside)> roof;
    bool goesOn;
    int outside = kGround;
};

TEST(FaceGoesOnInsideTheCorner, TheParapetsDarkWithinItsCopingIsTheRoofsNotTheFaceGoingOn)
{
    const Case cases[] = {
        {"plain slab", [](double) { return kRoof; }, false},
        {"another building's wall going on 4 px inside, then its roof", [](double d) { return d < 4.0 ? kWall + 5 : kRoof; }, true},
        // A pixel of coping, lighter than the slab, then the parapet's shadow: as a low sun shows it.
        {"the coping lit round the corner, the parapet's shadow 5 px beyond it", [](double d) { return d < 1.2 ? kRoof + 15 : d < 6.0 ? kWall + 10 : kRoof; },
         false},
        // Under a low sun with the ground beside the corner in shade: the coping blurred into the
        // dark on either side reads nearer the face's grey than the roof's, yet lighter than both.
        {"a dim coping, the parapet's shadow 4 px deep, then the slab", [](double d) { return d < 1.5 ? kWall + 45 : d < 4.0 ? kWall : kRoof; }, false, 40},
        {"a dim coping, then a dark deeper than the parapet's shadow reaches", [](double d) { return d < 1.5 ? kWall + 45 : d < 12.0 ? kWall : kRoof; },
         true, 40},
        {"another building's wall going on 4 px inside, the ground beside it darker", [](double d) { return d < 4.0 ? kWall + 5 : kRoof; }, true, 40},
    };
    const std::vector<MaskPixel> outline{{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    for (const Case& c : cases) {
        const GreyPicture picture(roofpictures::GreyImageInWindow(502, 392, [&](double u, double v) {
            const double inside = std::min({200.0 - u, 200.0 - v, u - 100.0, v - 100.0});
            return inside > 0.0 ? c.roof(inside) : c.outside;
        }));
        const AnalysisWindow window = AnalysisWindow::AroundClick(picture, 0, 0);
        WallFace face;
        face.window = &window;
        face.wallGray = kWall;
        face.roofGray = kRoof;
        // The parapet's shadow with its inner face reaches at most 8 px across a side, as the
        // camera gives it at the roof.
        face.pastTheParapet = 8.0;
        WallCandidate edge;
        edge.corner = {200.0, 200.0};
        EXPECT_EQ(FaceGoesOnInsideTheCorner(face, edge, outline, 2, outline[1], outline[3]), c.goesOn) << c.what;
    }
}

}  // namespace
