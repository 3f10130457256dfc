// The wall's top and bottom read beside its edge, each one straight level line: the top the roof's
// outer edge, the bottom through the foot the edge's run ended at. A sample that meets something
// just past the end (a fitting's shadow on the slab above the top, a door of the lowest storey
// reaching down near the ground) and so ends far from the line the others make is read beside; a top
// that truly steps, or a face that ends above the foot all along, is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "roofdetect/GreyPicture.h"
#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallEdgeFaceEnds.h"
#include "tests/roofdetect/GreyPictures.h"

namespace {

using roofdetect::AnalysisWindow;
using roofdetect::GreyPicture;
using roofdetect::WallFace;
using roofdetect::wall_edge_detail::FaceEndBeside;
using roofdetect::wall_edge_detail::FaceEndRead;
using roofdetect::wall_edge_detail::FaceLines;
using roofdetect::wall_edge_detail::kWallFootAgreement;
using roofdetect::wall_edge_detail::VertexLine;

constexpr int kWall = 90, kRoof = 210, kGround = 150, kDoor = 30;

// The grey of whatever lies at (u, v) over the slab or across the face, or -1 for their own.
using Over = std::function<int(double u, double v)>;

struct Case {
    const char* what;
    Over over;
    bool read;
};

// A wall's face (window positions u 100 to 200, v 100 to 160) under its roof, the edge at u = 200
// running straight down from the roof's corner at (200, 100) to its foot at v = 160; beside the
// edge and below the foot, ground. The end is read by `read` from the face and the edge's lines.
std::optional<FaceEndRead> EndOfTheFace(const Over& over, const std::function<void(WallFace&)>& set,
                                        const std::function<std::optional<FaceEndRead>(const WallFace&, const FaceLines&)>& read)
{
    const GreyPicture picture(roofpictures::GreyImageInWindow(502, 392, [&](double u, double v) {
        if (u < 100.0 || u >= 200.0 || v >= 160.0) return kGround;
        const int there = over(u, v);
        return there >= 0 ? there : v < 100.0 ? kRoof : kWall;
    }));
    const AnalysisWindow window = AnalysisWindow::AroundClick(picture, 0, 0);
    WallFace face;
    face.window = &window;
    face.wallGray = kWall;
    face.roofGray = kRoof;
    set(face);
    FaceLines lines{VertexLine::Towards({200, 100}, {200.0, 100.0}, {200.0, 5000.0}), -100.0, 0.0};
    lines.side = 100.0;
    lines.slant = 1.0;
    lines.reach = 8.0;
    lines.samples = 7;
    return read(face, lines);
}

void ExpectLevelLineAt(const std::optional<FaceEndRead>& end, const Case& c, double met)
{
    EXPECT_EQ(end.has_value(), c.read) << c.what;
    if (end && c.read) {
        EXPECT_NEAR(end->line.met, met, 1.0) << c.what;
        EXPECT_NEAR(end->line.slope, 0.0, 0.05) << c.what;
    }
}

TEST(WallEdgeFaceTop, OneSampleRunningUpThroughADarkPatchOnTheSlabIsReadBesideAStepIsNot)
{
    // The top's samples are read 2 to 8 px along the roof's edge from the corner, a pixel apart:
    // the one at `k` in the pixel column from u = 200 - k to a pixel farther.
    const auto column = [](double u, double k) { return std::abs(u - (200.5 - k)) < 0.5; };
    const Case cases[] = {
        {"plain slab", [](double, double) { return -1; }, true},
        {"a fitting's shadow 6 px up the slab across one sample", [&](double u, double v) { return column(u, 6.0) && v >= 94.0 && v < 100.0 ? kWall + 4 : -1; }, true},
        {"one 8 px up across the sample farthest out", [&](double u, double v) { return column(u, 8.0) && v >= 92.0 && v < 100.0 ? kWall + 4 : -1; }, true},
        // The wall is taller beyond 6 px along the roof's edge: three samples end 8 px higher.
        {"a step in the roof", [](double u, double v) { return u < 194.5 && v >= 92.0 && v < 100.0 ? kWall : -1; }, false},
    };
    for (const Case& c : cases) {
        // The coping's light looked for over its width as the camera gives a 0.3 m coping at
        // 3 px a metre, with a pixel of blur on either side.
        const auto top = EndOfTheFace(
            c.over, [](WallFace& face) { face.coping = 3.0; },
            [](const WallFace& face, const FaceLines& lines) { return FaceEndBeside(face, lines, 0.0, -1, 2.0); });
        ExpectLevelLineAt(top, c, 0.0);
    }
}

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
        const auto bottom = EndOfTheFace(
            c.over, [](WallFace& face) { face.sharp = true; },
            [](const WallFace& face, const FaceLines& lines) { return FaceEndBeside(face, lines, 60.0, 1, kWallFootAgreement, true); });
        ExpectLevelLineAt(bottom, c, 60.0);
    }
}

}  // namespace
