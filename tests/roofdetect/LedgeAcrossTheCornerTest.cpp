// The wall's edge followed down past a lit band across the building's corner: a ledge's lit top, a
// sill or a window's lit frame by the corner, which the render's antialiasing spreads over the
// pixels either side, so the edge is missing over a few steps. In a small picture of a tall
// building, where a metre up the wall shows over about a pixel, the band must be read over the
// steps it hides, not with the edge's steps above and below it: read so it takes in two steps (two
// metres) it does not hide, passes for a band taller than a storey's, and the run ends there,
// short of the wall's foot.
#include <gtest/gtest.h>

#include "photoinput/PhotoGeometry.h"
#include "roofdetect/GreyPicture.h"
#include "roofdetect/WallEdge.h"
#include "roofdetect/WallEdgeLine.h"
#include "roofdetect/WallHeight.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/GreyPictures.h"

namespace {

using roofdetect::AnalysisWindow;
using roofdetect::GreyPicture;
using roofdetect::HeightBetweenRows;
using roofdetect::MaskPixel;
using roofdetect::NadirInPhoto;
using roofdetect::WallFace;
using roofdetect::WindowPoint;
using roofdetect::wall_edge_detail::FaceTopAlong;
using roofdetect::wall_edge_detail::FollowDown;
using roofdetect::wall_edge_detail::FollowedEdge;
using roofdetect::wall_edge_detail::FollowOnBelowBands;
using roofdetect::wall_edge_detail::VertexLine;

constexpr int kRoof = 205, kWall = 120, kGround = 60, kLitTop = 235, kSign = 180;

// A wall 44 px tall below its roof corner at window (250, 300), its face to the right of an edge
// running straight down the picture (the nadir lies straight below the corner), ground beside it
// and below its foot; across the face, from `bandFrom` px below the corner, a band `bandRows` px
// tall of grey `bandGrey`. Blurred as a renderer's antialiasing leaves a sharp picture (a sigma of
// 0.7 px).
struct Corner {
    double bandFrom = 0.0;
    int bandRows = 0;
    int bandGrey = 0;
};

constexpr double kWallLength = 44.0;

struct Followed {
    double stopped = 0.0;  // where the run down the edge first ended
    double below = 0.0;    // where it ended followed on below bands
};

Followed FollowTheEdge(const Corner& c, const ObliqueCamera& camera)
{
    const QImage sharp = roofpictures::GreyImageInWindow(502, 392, [&](double u, double v) {
        const double along = 300.0 - v;  // down the edge from the corner
        if (u < 250.0) return kGround;
        if (along < 0.0) return u < 330.0 ? kRoof : kGround;
        if (along >= kWallLength || u >= 330.0) return kGround;
        if (along >= c.bandFrom && along < c.bandFrom + c.bandRows) return c.bandGrey;
        return kWall;
    });
    const GreyPicture picture(roofpictures::GaussianBlurred(sharp, 0.7));
    const AnalysisWindow window = AnalysisWindow::AroundClick(picture, 0, 0);
    const PhotoPoint nadir = NadirInPhoto(camera);
    WallFace face;
    face.window = &window;
    face.wallGray = kWall;
    face.roofGray = kRoof;
    face.nadir = {window.toU(nadir.x), window.toV(nadir.y)};
    face.sharp = true;
    face.camera = &camera;
    const MaskPixel top{250, 300};
    const VertexLine line = VertexLine::Towards(top, {250.0, 300.0}, face.nadir);
    const auto faceTop = FaceTopAlong(face, line, 1, 0.0, 5.0);
    if (!faceTop) {
        ADD_FAILURE() << "no face below the corner";
        return {};
    }
    const FollowedEdge followed = FollowDown(face, line, 1, 0.0, *faceTop, 3.0);
    return {followed.foot, FollowOnBelowBands(face, line, 1, *faceTop, followed, 3.0).foot};
}

TEST(LedgeAcrossTheCorner, TheEdgeGoesOnPastALitLineTheBlurSpreadsButNotPastABandTallerThanAStoreys)
{
    // Seen 25 degrees off the vertical from 350 m in a picture 788 px wide, a metre up the wall
    // shows over about a pixel beside the corner: the wall stands some 45 m, and a band across the
    // corner may hide up to 3 m of it (a storey's).
    const ObliqueCamera camera{25.0, 350.0, 788.0};
    const double row = 300.0 - 195.0;  // the corner's photo row
    const double metre = 1.0 / HeightBetweenRows(camera, row - 20.0, row - 21.0);
    ASSERT_GT(metre, 0.9);
    ASSERT_LT(metre, 1.05);

    struct Case {
        const char* what;
        Corner corner;
        bool pastTheBand;
    };
    const Case cases[] = {
        // Two lit pixels across the corner: blurred, they hide the edge over two steps, some 2 m
        // of the wall; read from the edge's last step above to its first below, 3 m and more.
        {"a lit line two pixels tall", {20.0, 2, kLitTop}, true},
        // A band of another grey 6 px (5 m) tall across the corner, a sign or a storey's front:
        // more than a storey's band, whatever the blur adds.
        {"a band taller than a storey's", {20.0, 6, kSign}, false},
    };
    for (const Case& c : cases) {
        const Followed f = FollowTheEdge(c.corner, camera);
        // The run ends where the band begins, a step or so above it.
        EXPECT_NEAR(f.stopped, c.corner.bandFrom - 1.0, 1.5) << c.what;
        if (c.pastTheBand) {
            EXPECT_NEAR(f.below, kWallLength, 1.5) << c.what;
        } else {
            EXPECT_EQ(f.below, f.stopped) << c.what;
        }
    }
}

}  // namespace
