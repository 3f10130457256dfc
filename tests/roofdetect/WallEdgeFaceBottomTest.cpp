// The wall's bottom read beside its edge from the samples nearest it: one level line through the foot
// the edge's run ended at. A sample that meets something across the face reaching down near the
// ground (a door of the lowest storey) and so ends well above that foot is read beside, even before
// the nearest samples make a line; a face that ends above the foot all along is refused.
#include <gtest/gtest.h>

#include <functional>

#include "roofdetect/GreyPicture.h"
#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallEdgeFaceEnds.h"
#include "tests/roofdetect/GreyPictures.h"

namespace {

using roofdetect::AnalysisWindow;
using roofdetect::GreyPicture;
using roofdetect::WallFace;
using roofdetect::wall_edge_detail::FaceEndBeside;
using roofdetect::wall_edge_detail::FaceLines;
using roofdetect::wall_edge_detail::kWallFootAgreement;
using roofdetect::wall_edge_detail::VertexLine;

constexpr int kWall = 90, kRoof = 210, kGround = 150, kDoor = 30;

// A wall's face (window positions u 100 to 200, v 100 to 160) under its roof, the edge at u = 200
// running straight down from the roof's corner at (200, 100) to its foot at v = 160; beside the
// edge and below the foot, ground. `across(u, v)` gives the grey of whatever lies across the face,
// or -1 for the face's own.
struct Case {
    const char* what;
    std::function<int(double u, double v)> across;
    bool read;
};

TEST(WallEdgeFaceBottom, ASampleEndingAtADoorNearTheEdgeIsReadBesideAFaceEndingHighAllAlongIsNot)
{
    // The bottom's samples are read from 2 px along the roof's edge from the corner, a pixel apart;
    // the two nearest lie at u 198 and 197. A door 6 px tall (two metres at 3 px a metre), more
    // than an end's reach, stands from u 190 to 197.
    const Case cases[] = {
        {"plain face", [](double, double) { return -1; }, true},
        {"a door of the lowest storey past the two nearest samples",
         [](double u, double v) { return u >= 190.0 && u < 197.0 && v >= 154.0 ? kDoor : -1; }, true},
        // Something before the wall's lower part all along but by the corner: the face meets the
        // ground only in the two nearest samples, too few to make a line.
        {"the face ending 6 px high beyond the two nearest samples",
         [](double u, double v) { return u < 197.0 && v >= 154.0 ? kGround : -1; }, false},
    };
    for (const Case& c : cases) {
        const GreyPicture picture(roofpictures::GreyImageInWindow(502, 392, [&](double u, double v) {
            if (u < 100.0 || u >= 200.0 || v >= 160.0) return kGround;
            if (v < 100.0) return kRoof;
            const int across = c.across(u, v);
            return across >= 0 ? across : kWall;
        }));
        const AnalysisWindow window = AnalysisWindow::AroundClick(picture, 0, 0);
        WallFace face;
        face.window = &window;
        face.wallGray = kWall;
        face.roofGray = kRoof;
        face.sharp = true;
        FaceLines lines{VertexLine::Towards({200, 100}, {200.0, 100.0}, {200.0, 5000.0}), -100.0, 0.0};
        lines.side = 100.0;
        lines.slant = 1.0;
        lines.reach = 8.0;
        lines.samples = 7;
        const auto bottom = FaceEndBeside(face, lines, 60.0, 1, kWallFootAgreement, true);
        EXPECT_EQ(bottom.has_value(), c.read) << c.what;
        if (bottom && c.read) {
            EXPECT_NEAR(bottom->line.met, 60.0, 1.0) << c.what;
            EXPECT_NEAR(bottom->line.slope, 0.0, 0.05) << c.what;
        }
    }
}

}  // namespace
