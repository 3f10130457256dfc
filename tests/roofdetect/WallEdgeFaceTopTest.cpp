// The wall's top read beside its edge: one straight line, the roof's outer edge. A sample that meets
// something on the slab just past the top, as dark as the face (a fitting's shadow), and so ends far
// above the line the others make, is read beside; a top that truly steps is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "roofdetect/GreyPicture.h"
#include "roofdetect/WallEdgeFaceEnds.h"
#include "tests/roofdetect/GreyPictures.h"

namespace {

using roofdetect::AnalysisWindow;
using roofdetect::GreyPicture;
using roofdetect::wall_edge_detail::VertexLine;
using roofdetect::WallFace;
using roofdetect::wall_edge_detail::FaceEndBeside;
using roofdetect::wall_edge_detail::FaceLines;

constexpr int kWall = 90, kRoof = 210, kGround = 150;

// A wall's face (window positions u 100 to 200, v 100 to 160) under its roof, the edge at u = 200
// running straight down from the roof's corner at (200, 100); beside the edge and below the foot,
// ground. `over(u, v)` gives the grey of whatever lies on the slab (v < 100), or -1 for the slab's.
struct Case {
    const char* what;
    std::function<int(double u, double v)> over;
    bool read;
};

TEST(WallEdgeFaceTop, OneSampleRunningUpThroughADarkPatchOnTheSlabIsReadBesideAStepIsNot)
{
    // The top's samples are read 2 to 8 px along the roof's edge from the corner, a pixel apart:
    // the one at `k` in the pixel column from u = 200 - k to a pixel farther.
    const auto column = [](double u, double k) { return std::abs(u - (200.5 - k)) < 0.5; };
    const Case cases[] = {
        {"plain slab", [](double, double) { return -1; }, true},
        {"a fitting's shadow 6 px up the slab across one sample", [&](double u, double v) { return column(u, 6.0) && v >= 94.0 ? kWall + 4 : -1; }, true},
        {"one 8 px up across the sample farthest out", [&](double u, double v) { return column(u, 8.0) && v >= 92.0 ? kWall + 4 : -1; }, true},
        // The wall is taller beyond 6 px along the roof's edge: three samples end 8 px higher.
        {"a step in the roof", [](double u, double v) { return u < 194.5 && v >= 92.0 ? kWall : -1; }, false},
    };
    for (const Case& c : cases) {
        const GreyPicture picture(roofpictures::GreyImageInWindow(502, 392, [&](double u, double v) {
            if (u < 100.0 || u >= 200.0 || v >= 160.0) return kGround;
            if (v >= 100.0) return kWall;
            const int over = c.over(u, v);
            return over >= 0 ? over : kRoof;
        }));
        const AnalysisWindow window = AnalysisWindow::AroundClick(picture, 0, 0);
        WallFace face;
        face.window = &window;
        face.wallGray = kWall;
        face.roofGray = kRoof;
        // The coping's light looked for over its width as the camera gives a 0.3 m coping at
        // 3 px a metre, with a pixel of blur on either side.
        face.coping = 3.0;
        FaceLines lines{VertexLine::Towards({200, 100}, {200.0, 100.0}, {200.0, 5000.0}), -100.0, 0.0};
        lines.side = 100.0;
        lines.slant = 1.0;
        lines.reach = 8.0;
        lines.samples = 7;
        const auto top = FaceEndBeside(face, lines, 0.0, -1, 2.0);
        EXPECT_EQ(top.has_value(), c.read) << c.what;
        if (top && c.read) {
            EXPECT_NEAR(top->line.met, 0.0, 1.0) << c.what;
            EXPECT_NEAR(top->line.slope, 0.0, 0.05) << c.what;
        }
    }
}

}  // namespace
