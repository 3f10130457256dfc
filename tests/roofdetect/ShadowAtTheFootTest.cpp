// The building's own shadow at its foot. The sun casts the shadow of a wall's vertical edge on the
// ground from the foot along the sun's direction, so below the face's bottom shadowed ground lies
// beside lit ground, their border starting at the foot and running off the edge's line. That is
// no lower storey (whose side is the building's edge and stays on the line): the foot stands.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/NumberText.h"
#include "roofdetect/WallEdgeShadowBorder.h"
#include "tests/roofdetect/RealisticScenes.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

// A building of the block streets (or, `silhouette`, of the silhouette street) under a sun from
// `azimuth`, 45 degrees high, shadows at 0.55 of the lit grey (the tests' renderer), blurred by
// `sigma`: clicked alone, it must give its height.
struct InTheSun {
    double tilt;
    int contrast;
    double azimuth;
    std::size_t building;
    double sigma;
    bool silhouette = false;
};

void ExpectEachHeight(const std::vector<InTheSun>& cases)
{
    for (const InTheSun& c : cases) {
        Street s = c.silhouette ? Silhouettes(c.tilt, c.contrast, 0.0) : Block(c.tilt, c.contrast);
        s.style.sunAzimuthDegrees = c.azimuth;
        s.style.sunElevationDegrees = 45;
        s.style.shadowShade = 0.55;
        s.judged = {c.building};
        s.clicks = {Inside(s.camera, s.buildings[c.building])};
        SCOPED_TRACE(s.name + " sun from " + std::to_string(int(c.azimuth)) + ", building " + std::to_string(c.building) + " blurred by " +
                     platform::FormatFixed(c.sigma, "0.0"));
        std::string failures;
        const Tally t = Judge(s, Picture(s, c.sigma), failures);
        EXPECT_EQ(t.right, 1) << failures;
    }
}

// Block buildings under a sun whose shadow at the foot of the measured edge runs off at a slant
// (the tests' renderer, shadows at 0.55 of the lit grey). Followed as a storey, the shadow had no
// bottom and each gave no height; each now gives its own.
TEST(ShadowAtTheFoot, ABuildingsOwnShadowRunningOffTheEdgeIsNoStorey)
{
    ExpectEachHeight({{20, 30, 30, 3, 0.0}, {20, 60, 30, 3, 1.0}, {10, 30, 60, 1, 0.0}, {39, 30, 120, 0, 0.0}, {39, 30, 120, 2, 1.0}});
}

// Block buildings whose measured edge is a silhouette corner (only one wall shows beside it), the
// sun behind the building's side: past the edge the building's own shadow lies on the ground above
// the foot's line and lit ground below it, their border starting at the foot. Read as the edge of
// something nearer running on along the foot's line, each gave no height; each now gives its own.
// The last case's edge reaches the ground only through a thin band of shadow below the face taken
// for a storey, whose border runs on below the face from the other corner's foot: that foot stays
// refused, and the building's other edge gives the height.
TEST(ShadowAtTheFoot, ABuildingsOwnShadowPastASilhouetteCornerIsNoLineRunningOn)
{
    ExpectEachHeight(
        {{10, 30, 180, 1, 0.0}, {20, 30, 0, 0, 1.0}, {20, 30, 150, 3, 0.0}, {39, 30, 300, 3, 1.0}, {39, 60, 0, 0, 0.0}, {30, 30, 180, 0, 1.0}});
}

// Where the own shadow's border runs off the edge's line below the foot only a few pixels before it
// passes the reads beside the line (a border at a small angle to the line, or a faint shadow), the
// places read there lie too close to the line to tell; followed on across the reads, the border
// runs off the line as far as it reaches, and the foot stands. Each gave no height before.
TEST(ShadowAtTheFoot, AShadowsBorderIsFollowedOnPastTheReadsBesideTheLine)
{
    ExpectEachHeight({{10, 30, 30, 1, 0.0}, {20, 30, 0, 3, 1.0}, {39, 60, 90, 3, 1.0}, {30, 60, 120, 2, 0.0}, {25, 40, 90, 1, 0.0, true}});
}

// Block buildings whose own shadow falls below the measured face: between the wall's bottom and
// the shadow's border lies a wedge of shadowed ground that starts at the edge's foot and widens
// along the bottom, so the ground beyond the bottom changes grey along it and reads as a band below
// the face. Its border meets the bottom at the foot, which therefore lies on the ground: the foot
// stands. Each gave no height before.
TEST(ShadowAtTheFoot, AWedgeOfTheBuildingsOwnShadowBelowTheFaceLeavesTheFootOnTheGround)
{
    ExpectEachHeight({{10, 30, 180, 0, 0.0}, {20, 30, 60, 2, 0.0}, {20, 30, 90, 2, 0.0}, {30, 30, 180, 2, 1.0}, {39, 30, 30, 1, 1.0}});
}

// Another building's shadow across the face's lower corner (the rendered hidden street 0, lit,
// building 1 of 25.1 m): its border on the wall was read as the bottom, and between it and the
// wall's true bottom lies a wedge of shaded wall that the two close near the edge, as the own
// shadow's wedge on the ground does. Taken for that, the foot went onto the border: 24.0 m (the
// foot 1.2 px short, inside what the judge of the suites allows, but on the wrong line; flat-shaded
// the same wall gives 25.15 m). That border is no level line of the wall: no height, or one whose
// foot lies on the wall's bottom (within 0.5 m here).
TEST(ShadowAtTheFoot, AShadowsBorderAcrossTheFaceIsNoBottomOverAWedge)
{
    const Street s = realistic::Dressed(realistic::Set("hidden")[0], realistic::Look::Lit);
    const QString file = QString::fromStdString(realistic::FileName("hidden", 0, realistic::Look::Lit));
    const QImage image(QString(GPSPLAN_TEST_DATA_DIR) + "/rendered/" + file);
    ASSERT_EQ(image.size(), s.camera.size());
    const std::size_t k = std::size_t(std::find(s.judged.begin(), s.judged.end(), std::size_t(1)) - s.judged.begin());
    ASSERT_LT(k, s.judged.size());
    ResetAllDataBuildingData();
    SetPhotoPictureWidth(float(s.camera.size().width()));
    const QPointF click = testscene::WholePixel(s.camera, s.clicks[k]);
    const AutoRoofResult r = roofdetect::DetectRoofAndWall(roofdetect::GreyPicture(image), click.x(), click.y(), s.plan, s.camera.obliqueAltitude());
    ASSERT_EQ(r.outcome, AutoRoofOutcome::Detected);
    if (r.height) {
        EXPECT_NEAR(*r.height, s.buildings[1].height, 0.5);
    }
}

// Where two greys part below a foot, as read on the pictures (pixels past the foot along the line,
// across it): the border of a shadow is one straight line from the foot leaving the line, or, soft
// under a low sun, one that bends and scatters about its line by up to the edge's own tolerance
// while leaving the line by twice that; a storey at a crease read across the face's bottom first,
// or any other line that does not start at the foot, or a storey's side on the line, however its
// grain scatters it, or a storey's side with a border leaving the line only from its bottom, is not.
// A blot of the ground's grain may pull a few places off a soft border, but greys parting at no
// one line are no border.
TEST(ShadowAtTheFoot, OnlyABorderFromTheFootLeavingTheLineIsAShadow)
{
    using Places = std::vector<std::pair<double, double>>;
    const struct {
        const char* what;
        Places places;
        bool shadow;
    } cases[] = {
        {"a shadow's border",
         {{2.6, 0.25}, {3.6, 0.44}, {4.6, 0.57}, {5.6, 0.73}, {6.6, 0.88}, {7.6, 1.01}, {8.6, 1.09}, {9.6, 1.21}, {10.6, 1.45},
          {11.6, 1.50}, {12.6, 1.72}, {13.6, 1.95}, {14.6, 2.00}, {15.6, 2.11}, {16.6, 2.37}, {17.6, 2.52}, {18.6, 2.57}, {19.6, 2.79}},
         true},
        {"the face's bottom, then a storey's side",
         {{3, -1.73}, {4, -3.00}, {5, -4.26}, {6, -5.40}, {7, -0.02}, {8, 0.06}, {9, 0.12}, {10, 0.06}, {11, -0.43}},
         false},
        {"a line that does not start at the foot",
         {{3, 1.57}, {4, 1.16}, {5, 0.74}, {6, 0.32}, {7, -0.12}, {8, -0.53}, {9, -0.94}, {10, -1.38}},
         false},
        {"a storey's side", {{7, 0.03}, {8, 0.08}, {9, 0.13}, {10, 0.15}, {11, 0.07}, {12, -0.01}}, false},
        // Read below a face turned from a low sun, its foot in the building's own shadow (the block
        // streets, street 0, building 0).
        {"a soft shadow's border, its penumbra widening away from the foot",
         {{2.6, 1.09}, {4.6, 1.37}, {6.6, 1.67}, {8.6, 1.95}, {10.6, 2.19}, {12.6, 2.42}, {14.6, 1.98}, {16.6, 2.19}, {18.6, 2.45}, {20.6, 2.98},
          {22.6, 4.06}, {24.6, 4.36}, {26.6, 4.73}, {28.6, 4.98}, {30.6, 5.43}, {32.6, 5.54}, {34.6, 5.47}, {36.6, 5.34}, {38.6, 5.48}, {40.6, 5.96}},
         true},
        {"a storey's side scattered by its grain",
         {{3, 0.4}, {5, -0.6}, {7, 0.9}, {9, -0.3}, {11, 1.1}, {13, -0.8}, {15, 0.2}, {17, -1.0}, {19, 0.6}, {21, -0.2}},
         false},
        // Read below a face in the sun on textured ground, the building's shadow beside it (the
        // shadow streets, street 1, building 0): a blot of the ground's grain where the soft border
        // passes pulls two places off it.
        {"a soft border on grainy ground, a blot pulling two places off it",
         {{3.7, 1.2}, {4.7, 1.5}, {5.7, 1.7}, {6.7, 1.5}, {7.7, 1.3}, {8.7, 0.9}, {9.7, 2.3}, {11.7, 3.1}, {13.7, 3.2}, {14.7, 4.1}, {15.7, 4.3}, {16.7, 4.5},
          {17.7, 3.1}, {18.7, 4.3}, {19.7, 5.2}, {20.7, 5.0}, {21.7, 0.6}, {22.7, 0.5}, {23.7, 4.7}, {24.7, 3.6}, {25.7, 3.3}, {26.7, 5.8}, {27.7, 4.3}, {28.7, 5.1}},
         true},
        {"greys parting at no one line, every fourth place off it",
         {{3, 0.00}, {4, 0.15}, {5, 0.30}, {6, 3.45}, {7, 0.60}, {8, 0.75}, {9, 0.90}, {10, 4.05}, {11, 1.20}, {12, 1.35}, {13, 1.50}, {14, 4.65},
          {15, 1.80}, {16, 1.95}, {17, 2.10}, {18, 5.25}, {19, 2.40}, {20, 2.55}, {21, 2.70}, {22, 5.85}, {23, 3.00}, {24, 3.15}, {25, 3.30}, {26, 6.45}},
         false},
        {"a storey's side, a blot beside it pulling two places off",
         {{3, 0.1}, {4, -0.2}, {5, 0.3}, {6, 0.0}, {7, 3.5}, {8, 3.8}, {9, 0.2}, {10, -0.1}, {11, 0.1}, {12, 0.3}, {13, -0.2}, {14, 0.0},
          {15, 0.2}, {16, 0.1}, {17, -0.3}, {18, 0.0}},
         false},
        {"a storey's side, then a border leaving the line from the storey's bottom",
         {{2, 0.0}, {4, 0.0}, {6, 0.0}, {8, 0.0}, {10, 0.0}, {12, 0.3}, {14, 0.6}, {16, 0.9}, {18, 1.2}, {20, 1.5}, {22, 1.8}, {24, 2.1},
          {26, 2.4}, {28, 2.7}, {30, 3.0}, {32, 3.3}},
         false},
    };
    for (const auto& c : cases) {
        Places places = c.places;
        for (auto& [along, across] : places) along += 40.0;  // the foot 40 pixels down the line
        EXPECT_EQ(roofdetect::wall_edge_detail::PartingRunsOffTheLine(places, 40.0), c.shadow) << c.what;
    }
}

}  // namespace
