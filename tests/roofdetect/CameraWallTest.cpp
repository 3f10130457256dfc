// The automatic roof end to end on pictures of known buildings rendered with the tests' own camera,
// and on the two built-in pictures: the stored roof against the roof corners that camera projects,
// its wall edge and height against the building's, and the plan conversion's footprint against
// the building's. Every expected value comes from the scene through the tests' own camera and
// renderer, never from the program's camera.
//
// The limits, each from what a right roof or a right height allows:
// - A roof is right where the roof detection's own promise holds: every corner within 3 picture
//   units of its projection, or an IoU of at least 0.9 with the projected roof.
// - A height is right within max(0.5 m, 1.5 picture units of the true wall): the wall's two ends
//   are each read on an edge a mixed pixel wide, three quarters of a unit off at most; 0.5 m where
//   that is less. The true wall, not the one found, so that a wall found short does not widen its
//   own tolerance.
// - The wall edge's top and foot each lie within the distance along the true wall that a right
//   height allows: an end farther off, the other one right, would carry the height past its
//   tolerance.
// - The footprint's corners lie within the plan distance that a roof corner as far off as the roof
//   reaches (3 units, or its own worst corner for a roof right by its overlap) and a height off by
//   its tolerance carry them: each footprint point is its photo point taken down its viewing ray
//   to the roof's height.
#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>

#include "photoinput/SampleData.h"
#include "planview/PlanConversion.h"
#include "roofdetect/AutoRoof.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/RoofMeasures.h"
#include "tests/scene/SceneRender.h"

namespace {

using roofdetect::AutoRoofOutcome;
using roofdetect::AutoRoofResult;
using roofmeasures::Describe;
using roofmeasures::IoU;
using roofmeasures::Vertices;
using roofmeasures::WorstCornerDistance;
using testscene::Building;
using testscene::ViewCamera;

constexpr double kCornerUnits = 3.0;  // a roof's corners, picture units from the projected ones
constexpr double kRoofIoU = 0.9;      // or its overlap with the projected roof

// The right-height tolerance above, metres, for a true wall `trueWallUnits` long in the picture.
double RightHeightTolerance(double height, double trueWallUnits) { return std::max(0.5, 1.5 * height / trueWallUnits); }

// The true wall at the building's corner nearest a wall edge's top: the roof corner and the
// ground point below it, photo points.
struct TrueWall {
    QPointF top, foot;
    double units() const { return std::hypot(foot.x() - top.x(), foot.y() - top.y()); }
    // How far along the wall one end may lie off with the height still right, picture units.
    double endLimit(double height) const { return RightHeightTolerance(height, units()) * units() / height; }
};

TrueWall TrueWallAt(const ViewCamera& camera, const Building& box, PhotoPoint top)
{
    const std::vector<QPointF> corners = testscene::RoofCorners(camera, box);
    const std::size_t nearest = testscene::NearestCorner(corners, QPointF(top.x, top.y));
    return {corners[nearest], testscene::FootCorner(camera, box, nearest)};
}

// The farthest a footprint corner of `box` moves when its roof corner moves `cornerUnits` in any
// direction of the picture and the height by up to `heightTolerance`, metres.
double FootprintLimit(const ViewCamera& camera, const Building& box, double cornerUnits, double heightTolerance)
{
    double worst = 0;
    for (const QPointF& corner : testscene::RoofCorners(camera, box)) {
        const auto at = camera.OnLevel(corner, box.height);
        for (int k = 0; k < 64; ++k) {
            const QPointF off = cornerUnits * QPointF(std::cos(k * std::numbers::pi / 32), std::sin(k * std::numbers::pi / 32));
            for (const double dh : {-heightTolerance, heightTolerance}) {
                const auto moved = camera.OnLevel(corner + off, box.height + dh);
                if (at && moved) worst = std::max(worst, std::hypot(moved->x - at->x, moved->y - at->y));
            }
        }
    }
    return worst;
}

struct Measured {
    AutoRoofResult result;
    QPolygonF projected;  // the building's roof corners in the picture
    int clickGrey = 0;
    double cornerError = 0;  // worst corner distance, picture units
    double iou = 0;
    TrueWall wall;               // at the corner nearest the wall edge's top (with a wall edge)
    double topError = -1;        // wall edge's top against the true wall's, picture units
    double footError = -1;       // wall edge's foot against the true wall's, picture units
    double footprintError = -1;  // worst plan corner distance, metres (-1: not converted)
};

// Double-clicks at the mean of the building's roof corners, at the whole pixel the window delivers,
// then converts the model to the plan.
Measured ClickBox(const roofdetect::GreyPicture& picture, const ViewCamera& camera, const Building& box, double plan, double oblique)
{
    Measured m;
    const std::vector<QPointF> projected = testscene::RoofCorners(camera, box);
    m.projected = QPolygonF(QList<QPointF>(projected.begin(), projected.end()));
    QPointF mean;
    for (const QPointF& p : projected) mean += p / double(projected.size());
    const QPointF click = testscene::WholePixel(camera, mean);
    const auto window = roofdetect::AnalysisWindow::AroundClick(picture, click.x(), click.y());
    m.clickGrey = window.GetGrayLevel(window.toU(click.x()), window.toV(click.y()));
    m.result = roofdetect::DetectRoofAndWall(picture, click.x(), click.y(), plan, oblique);
    if (m.result.outcome != AutoRoofOutcome::Detected) return m;
    const QPolygonF found = Vertices(m.result.polygon);
    m.cornerError = WorstCornerDistance(m.projected, found);
    m.iou = IoU(m.projected, found);
    if (!m.result.wall) return m;
    m.wall = TrueWallAt(camera, box, m.result.wall->top);
    m.topError = std::hypot(m.wall.top.x() - m.result.wall->top.x, m.wall.top.y() - m.result.wall->top.y);
    m.footError = std::hypot(m.wall.foot.x() - m.result.wall->foot.x, m.wall.foot.y() - m.result.wall->foot.y);
    if (ComputeFlatTopHeight() == PlanResult::Done && ComputeFlatTopArea() == PlanResult::Done) {
        const int roof = m.result.roof;
        m.footprintError = 0;
        for (const QPointF& corner : box.footprint) {
            double best = 1e9;
            for (int k = gEachTopAreaStartNum[roof]; k < gEachTopAreaStartNum[roof] + gEachTopAreaPointNum[roof]; ++k) {
                best = std::min(best, std::hypot(gFlatTopAreaX[k] - corner.x(), gFlatTopAreaY[k] - corner.y()));
            }
            m.footprintError = std::max(m.footprintError, best);
        }
    }
    return m;
}

std::string Report(const Measured& m)
{
    return "found " + Describe(Vertices(m.result.polygon)) + " projected " + Describe(m.projected) + " corner error " + std::to_string(m.cornerError) +
           " IoU " + std::to_string(m.iou) + " height " + m.result.heightText + " top error " + std::to_string(m.topError) + " foot error " +
           std::to_string(m.footError) + " true wall " + std::to_string(m.wall.units()) + " footprint error " + std::to_string(m.footprintError);
}

constexpr double kPlan = 589;
constexpr double kOblique = 134;
const QSize kSize(788, 678);

ViewCamera CameraOf(double plan, double oblique) { return *ViewCamera::FromAltitudes(plan, oblique, kSize); }

// Dark ground, far below the walls' greys (as an asphalt street around the block), and no grain on
// roofs or walls: a wall is one flat grey, which is what the face search looks for.
testscene::Style FlatWalls()
{
    testscene::Style style;
    style.groundGrey = 30;
    style.groundPatches = 4;
    return style;
}

struct BoxCase {
    const char* name;
    Building box;
};

class CameraWall : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override
    {
        ResetAllDataBuildingData();
        SetPhotoPictureWidth(float(kSize.width()));
    }
};

// Each box shows a wall of one flat grey: a wall edge is found and gives the box's height.
TEST_P(CameraWall, RoofWallEdgeHeightAndFootprint)
{
    const BoxCase& c = GetParam();
    const ViewCamera camera = CameraOf(kPlan, kOblique);
    const roofdetect::GreyPicture picture(testscene::Render(camera, std::span(&c.box, 1), FlatWalls()));
    const Measured m = ClickBox(picture, camera, c.box, kPlan, kOblique);
    SCOPED_TRACE(Report(m));
    ASSERT_EQ(m.result.outcome, AutoRoofOutcome::Detected);
    EXPECT_TRUE(m.cornerError <= kCornerUnits || m.iou >= kRoofIoU);
    ASSERT_TRUE(m.result.wall);
    EXPECT_EQ(roofmeasures::StoredWallOffItsRoof(m.result), "");
    ASSERT_TRUE(m.result.height);
    const double tolerance = RightHeightTolerance(c.box.height, m.wall.units());
    EXPECT_NEAR(*m.result.height, c.box.height, tolerance);
    EXPECT_LE(m.topError, m.wall.endLimit(c.box.height));
    EXPECT_LE(m.footError, m.wall.endLimit(c.box.height));
    ASSERT_GE(m.footprintError, 0.0) << "the plan conversion refused";
    EXPECT_LE(m.footprintError, FootprintLimit(camera, c.box, std::max(kCornerUnits, m.cornerError), tolerance));
}

INSTANTIATE_TEST_SUITE_P(Boxes, CameraWall,
                         ::testing::Values(BoxCase{"front_wall_12m", {{{-15, 0}, {15, 0}, {15, 20}, {-15, 20}}, 12.0, 212}},
                                           BoxCase{"front_wall_20m", {{{-15, 0}, {15, 0}, {15, 20}, {-15, 20}}, 20.0, 212}},
                                           BoxCase{"near_low_8m", {{{-10, -20}, {10, -20}, {10, -5}, {-10, -5}}, 8.0, 212}},
                                           BoxCase{"right_15m", {{{20, 10}, {40, 10}, {40, 30}, {20, 30}}, 15.0, 212}},
                                           BoxCase{"left_turned_15m", {{{-40, 10}, {-20, 14}, {-24, 34}, {-44, 30}}, 15.0, 212}}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// A flat roof on the ground shows no wall: no wall edge and no height. A wall whose grey varies
// by a level or two from pixel to pixel, as a photograph's does (with grain on the roof too), is
// found as a face all the same and gives the box's height.
TEST(CameraWallGrain, NoWallGivesNoHeightAndAWallOfGrainGivesIt)
{
    const ViewCamera camera = CameraOf(kPlan, kOblique);
    struct Case {
        const char* name;
        double height;
        int wallGrain, roofGrain;
    };
    for (const Case& c : {Case{"flat roof on the ground", 0.0, 0, 0}, Case{"walls of +-1", 12.0, 1, 2}, Case{"walls of +-2", 12.0, 2, 2}}) {
        const Building box{{{-15, 0}, {15, 0}, {15, 20}, {-15, 20}}, c.height, 212};
        testscene::Style style = FlatWalls();
        style.wallNoise = c.wallGrain;
        style.roofNoise = c.roofGrain;
        ResetAllDataBuildingData();
        SetPhotoPictureWidth(float(kSize.width()));
        const roofdetect::GreyPicture picture(testscene::Render(camera, std::span(&box, 1), style));
        const Measured m = ClickBox(picture, camera, box, kPlan, kOblique);
        SCOPED_TRACE(std::string(c.name) + ": " + Report(m));
        ASSERT_EQ(m.result.outcome, AutoRoofOutcome::Detected);
        EXPECT_TRUE(m.cornerError <= kCornerUnits || m.iou >= kRoofIoU);
        if (c.height == 0.0) {
            EXPECT_FALSE(m.result.wall);
            EXPECT_EQ(gWallEdgeNumber, 0);
            EXPECT_EQ(m.result.heightText, "");
        } else {
            ASSERT_TRUE(m.result.height);
            EXPECT_NEAR(*m.result.height, box.height, RightHeightTolerance(box.height, m.wall.units()));
        }
    }
}

// The built-in pictures' scenes as the tests' own camera sees them: each traced roof's photo
// points taken down that camera's rays to the roof's height give its footprint.
std::vector<Building> TracedBuildings(const SampleSet& set, const ViewCamera& camera)
{
    std::vector<Building> buildings;
    for (const LineRoof& roof : set.data.roofs) {
        Building b{{}, roof.height, 212};
        for (int k = roof.start; k < roof.start + roof.count - 1; ++k) {  // the closing point dropped
            const auto corner = camera.OnLevel(QPointF(set.data.points[k].x, set.data.points[k].y), roof.height);
            if (corner) b.footprint.emplace_back(corner->x, corner->y);
        }
        buildings.push_back(b);
    }
    return buildings;
}

ViewCamera CameraOf(const SampleSet& set)
{
    return *ViewCamera::FromAltitudes(set.data.sourceHeight, set.data.slideHeight, QSize(set.picture.width, set.picture.height));
}

// Plan distance from `p` to the nearest footprint's outline.
double DistanceToFootprints(QPointF p, const std::vector<Building>& buildings)
{
    double best = 1e9;
    for (const Building& b : buildings) {
        for (std::size_t i = 0; i < b.footprint.size(); ++i) {
            const QPointF a = b.footprint[i], ab = b.footprint[(i + 1) % b.footprint.size()] - a, ap = p - a;
            const double s = std::clamp(QPointF::dotProduct(ap, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
            best = std::min(best, std::hypot(ap.x() - s * ab.x(), ap.y() - s * ab.y()));
        }
    }
    return best;
}

// The truth below describes the built-in pictures: the tests' renderer, given the traced
// buildings, draws their roofs and walls where the built-in picture shows them. It draws them in
// three flat greys (roof, wall, ground), and each pixel away from its outlines (its 3 x 3 pixels
// of one grey) must show the same in the built-in picture, read by the greys its scene was drawn
// in: roofs 208 to 214 and walls 36 to 120 darker (88 to 178), grain of 2 on the roofs, so a roof
// is 193 or lighter; the ground within 14 m of a building is its street and pavement (48 and 56,
// at most 67 with patches, texture and grain), so a wall is 78 or lighter and that ground darker.
// Farther out the ground has lighter lots (up to 92): there it need only not be roof. Pixels next
// to an outline may differ (mixed pixels, drawn with other antialiasing, and JPEG's ringing); the
// comparison covers the buildings and two pixels round them, so an outline off by more than a
// pixel either way shows. The untraced lower buildings stand clear of that ring. Where two traced
// buildings overlap in the picture, the built-in picture paints the nearer one whole over the
// other, while a ray meets whichever surface comes first: where a hand-traced outline reaches
// under its neighbour's wall (between the two towers at the left of picture 2) the two differ, so
// pixels that more than one building covers are left out.
TEST(SamplePictures, TheTestRendererDrawsTheTracedBuildingsWhereThePictureShowsThem)
{
    constexpr int kRoof = 255, kWall = 128, kGround = 0;  // the test picture's greys
    constexpr int kRoofSplit = 193, kWallSplit = 78;      // the built-in picture's
    constexpr double kStreetReach = 14.0;                 // metres
    for (const int which : {1, 2}) {
        const SampleSet& set = SampleDataSet(which);
        const QImage image = QImage(set.picture.resource).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(image.isNull());
        const ViewCamera camera = CameraOf(set);
        ASSERT_EQ(image.size(), camera.size());
        std::vector<Building> buildings = TracedBuildings(set, camera);
        for (Building& b : buildings) b.roofGrey = kRoof;
        testscene::Style flat;
        flat.wallLightest = flat.wallDarkest = kRoof - kWall;
        flat.groundGrey = flat.skyGrey = kGround;
        flat.groundPatches = flat.groundNoise = 0;
        const QImage drawn = testscene::Render(camera, buildings, flat).convertToFormat(QImage::Format_Grayscale8);
        std::vector<QImage> alone;  // each building drawn without the others
        for (const Building& b : buildings) alone.push_back(testscene::Render(camera, std::span(&b, 1), flat).convertToFormat(QImage::Format_Grayscale8));
        const int w = image.width(), h = image.height();
        const auto at = [&](const QImage& picture, int i, int j) { return int(picture.constScanLine(std::clamp(j, 0, h - 1))[std::clamp(i, 0, w - 1)]); };
        int covered = 0, compared = 0, differ = 0;
        std::string where;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                const int grey = at(drawn, i, j);
                covered += grey != kGround;
                bool clear = true, near = false;
                for (int dj = -2; dj <= 2; ++dj) {
                    for (int di = -2; di <= 2; ++di) {
                        const int g = at(drawn, i + di, j + dj);
                        near |= g != kGround;
                        clear &= std::abs(di) > 1 || std::abs(dj) > 1 || g == grey;
                    }
                }
                const auto covering = std::count_if(alone.begin(), alone.end(), [&](const QImage& a) { return at(a, i, j) != kGround; });
                if (!near || !clear || covering > 1) continue;
                ++compared;
                const int shown = at(image, i, j);
                bool same = grey == kRoof ? shown >= kRoofSplit : grey == kWall ? shown >= kWallSplit && shown < kRoofSplit : shown < kRoofSplit;
                if (grey == kGround) {
                    const auto ground = camera.OnLevel(camera.ToPhoto(QPointF(i + 0.5, j + 0.5)), 0.0);
                    same &= !ground || DistanceToFootprints(QPointF(ground->x, ground->y), buildings) >= kStreetReach || shown < kWallSplit;
                }
                if (!same && ++differ <= 5) where += " (" + std::to_string(i) + ", " + std::to_string(j) + ") " + std::to_string(shown) + "/" + std::to_string(grey);
            }
        }
        EXPECT_GT(compared, covered / 2) << "most of the buildings are compared";
        EXPECT_EQ(differ, 0) << "picture " << which << ":" << where;
    }
}

// The built-in pictures with their sample sets' roofs and altitudes, clicked at the middle of
// each roof. Every roof passes the gate (its grey within 9 of the picture's bright peak) and is
// stored as a right roof. The pictures' walls are flat greys on a dark ground, so the wall search
// finds every visible wall: the wall edge is stored on a vertex of the new roof and gives the
// building's height within 0.5 m (the right-height floor, which these pictures hold even where
// 1.5 units of their wall is more). Set 2 roof 1, the rear half of a pair, has its wall hidden by
// the roof in front: no wall edge, no height.
TEST(SamplePictures, ClickInsideEachTracedRoof)
{
    struct Roof {
        int set;
        std::size_t roof;
    };
    const Roof noWall[] = {{2, 1}};
    for (const int which : {1, 2}) {
        const SampleSet& set = SampleDataSet(which);
        const QImage image(set.picture.resource);
        ASSERT_FALSE(image.isNull());
        const roofdetect::GreyPicture picture(image);
        const int peak = roofdetect::GetPhotoGrayPeak(picture);
        const ViewCamera camera = CameraOf(set);
        const std::vector<Building> buildings = TracedBuildings(set, camera);
        for (std::size_t b = 0; b < buildings.size(); ++b) {
            ResetAllDataBuildingData();
            SetPhotoPictureWidth(static_cast<float>(set.picture.width));
            const Measured m = ClickBox(picture, camera, buildings[b], set.data.sourceHeight, set.data.slideHeight);
            SCOPED_TRACE("set " + std::to_string(which) + " roof " + std::to_string(b) + ": " + Report(m));
            ASSERT_LT(std::abs(m.clickGrey - peak), 10);
            ASSERT_EQ(m.result.outcome, AutoRoofOutcome::Detected);
            EXPECT_TRUE(m.cornerError <= kCornerUnits || m.iou >= kRoofIoU);
            EXPECT_GE(m.iou, 0.85);
            if (std::any_of(std::begin(noWall), std::end(noWall), [&](const Roof& r) { return r.set == which && r.roof == b; })) {
                EXPECT_FALSE(m.result.wall);
                EXPECT_EQ(m.result.heightText, "");
                EXPECT_EQ(gWallEdgeNumber, 0);
                continue;
            }
            ASSERT_TRUE(m.result.wall);
            EXPECT_EQ(roofmeasures::StoredWallOffItsRoof(m.result), "");
            ASSERT_TRUE(m.result.height);
            EXPECT_FALSE(m.result.heightText.empty());
            EXPECT_NEAR(*m.result.height, buildings[b].height, 0.5);
        }
    }
}

// Scenes as a user's pictures show them: steep views (tilts 10 and 20 degrees, where the vertical
// edges near the picture's sides lean past 45 degrees towards the nadir's picture point, and
// wall bottoms run down steeply beside them) and the built-in pictures' 33 degrees; rectangles
// turned so that one wall or two show, two front walls of one grey (sun from behind), L shapes,
// and a lower neighbour beside some. A height, when one is given, is right within max(0.5 m,
// 1.5 picture units of the wall); where the edges found do not hold, no height is given. The
// right heights hold a floor: the figures these scenes reach (21 sharp, 20 at 0.5 px, 19 at 0.7 and
// 1.0 px, where blur lowers the picture's bright peak and the gate refuses some clicks); a change
// that lowers one says why.
class RenderedScenes : public ::testing::TestWithParam<double> {};

TEST_P(RenderedScenes, EachHeightIsRightOrThereIsNone)
{
    const double sigma = GetParam();  // the pictures blurred as a photograph's lens blurs them
    struct Camera {
        double plan, oblique;
    };
    int measured = 0, scenes = 0, wrong = 0;
    for (const Camera cam : {Camera{500, 410}, Camera{500, 270}, Camera{589, 134}}) {
        SetPhotoPictureWidth(788);
        const ViewCamera camera = CameraOf(cam.plan, cam.oblique);
        const double scale = camera.range() / 300.0;  // buildings of about the same picture size
        for (const QPointF at : {QPointF(-260, 40), QPointF(270, -100), QPointF(0, -230), QPointF(-120, 200)}) {
            for (const int shape : {0, 1, 2, 3}) {
                ResetAllDataBuildingData();
                const double height = shape == 1 ? 10.0 : 30.0;
                const auto ground = camera.OnLevel(at, height);
                ASSERT_TRUE(ground);
                const QPointF c(ground->x, ground->y);
                const double w = 15 * scale, d = 10 * scale;
                Building box{{}, height, 212};
                testscene::Style style;  // dark ground in patches, flat walls
                style.roofNoise = 2;     // roofs with pixel noise
                if (shape == 3) {
                    box.footprint = testscene::Placed(c, {{-w, -w}, {w, -w}, {w, 0}, {0, 0}, {0, w}, {-w, w}}, 25);
                } else {
                    box.footprint = testscene::Placed(c, {{-w, -d}, {w, -d}, {w, d}, {-w, d}}, shape == 0 ? 25.0 : shape == 1 ? 70.0 : 45.0);
                }
                if (shape == 2) {
                    style.sunAzimuthDegrees = 270;  // both front walls in one grey
                }
                std::vector<Building> boxes{box};
                if (shape == 0) {
                    boxes.push_back(Building{testscene::Placed(c + QPointF(45 * scale, 5 * scale), {{-8, -8}, {8, -8}, {8, 8}, {-8, 8}}, 10), height * 0.7, 205});
                }
                const std::vector<QPointF> projected = testscene::RoofCorners(camera, box);
                QPointF mean;
                for (const QPointF& p : projected) mean += p / double(projected.size());
                if (shape == 3) {
                    mean = projected[0] * 0.5 + projected[2] * 0.25 + projected[5] * 0.25;  // inside the L's long arm
                }
                const QPointF click = testscene::WholePixel(camera, mean);
                const roofdetect::GreyPicture picture(roofpictures::GaussianBlurred(testscene::Render(camera, boxes, style), sigma));
                const AutoRoofResult r = roofdetect::DetectRoofAndWall(picture, click.x(), click.y(), cam.plan, cam.oblique);
                ++scenes;
                SCOPED_TRACE("tilt " + std::to_string(camera.tiltDegrees()) + " at " + std::to_string(at.x()) + ", " + std::to_string(at.y()) +
                             " shape " + std::to_string(shape) + " height " + r.heightText);
                if (!r.height) {
                    EXPECT_EQ(r.heightText, "");
                    continue;
                }
                ++measured;
                const double tolerance = RightHeightTolerance(height, TrueWallAt(camera, box, r.wall->top).units());
                wrong += std::abs(*r.height - height) > tolerance;
                EXPECT_NEAR(*r.height, height, tolerance);
            }
        }
    }
    std::cout << "[ heights  ] blur " << sigma << " px: " << measured - wrong << " right, " << scenes - measured << " none, " << wrong
              << " wrong\n";
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(measured - wrong, sigma == 0.0 ? 21 : sigma == 0.5 ? 20 : 19) << measured << " of " << scenes;
}

INSTANTIATE_TEST_SUITE_P(Blur, RenderedScenes, ::testing::Values(0.0, 0.5, 0.7, 1.0),
                         [](const ::testing::TestParamInfo<double>& info) { return roofpictures::BlurName(info.param); });

}  // namespace

