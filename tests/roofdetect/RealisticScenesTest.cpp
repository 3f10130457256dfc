// The automatic roof on the street scenes as an independent photo-realistic renderer draws them:
// POV-Ray's pictures checked in under tests/data/rendered/ (tools/rendered_scenes/render.sh made
// them from the list in RealisticScenes.h; this suite rebuilds the same streets to know the
// truth). First the pictures' geometry against the program's own photo camera, then the suites:
// each picture double-clicked on each building, the roofs' outlines and heights judged.
#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "photoinput/PhotoGeometry.h"
#include "tests/roofdetect/RealisticScenes.h"

namespace {

using namespace streets;
using realistic::Look;

QImage Rendered(const std::string& file)
{
    return QImage(QString(GPSPLAN_TEST_DATA_DIR) + "/rendered/" + QString::fromStdString(file));
}

// The line through `points` (photo points) fitted by least squares across it: a point on it and
// its unit direction.
std::pair<QPointF, QPointF> FittedLine(const std::vector<QPointF>& points)
{
    QPointF mean;
    for (const QPointF& p : points) mean += p / double(points.size());
    double xx = 0, xy = 0, yy = 0;
    for (const QPointF& p : points) {
        const QPointF d = p - mean;
        xx += d.x() * d.x();
        xy += d.x() * d.y();
        yy += d.y() * d.y();
    }
    const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
    return {mean, QPointF(std::cos(angle), std::sin(angle))};
}

// The corners of a white roof on black walls and ground, measured in the picture to a fraction
// of a pixel: along the middle of each roof edge (the tests' camera says roughly where it runs)
// the roof's coverage summed across the edge along a pixel row or column gives where the edge
// crosses that row's or column's middle; a line fitted through those crossings is the edge, and
// two edges meet at a corner.
std::vector<QPointF> MeasuredRoofCorners(const QImage& image, const ViewCamera& camera, const Building& b)
{
    const std::vector<QPointF> approx = testscene::RoofCorners(camera, b);
    const std::size_t n = approx.size();
    double area = 0;
    for (std::size_t k = 0; k < n; ++k) area += approx[k].x() * approx[(k + 1) % n].y() - approx[(k + 1) % n].x() * approx[k].y();
    const double turn = area > 0 ? 1.0 : -1.0;
    auto coverage = [&](int i, int j) { return qGray(image.pixel(i, j)) / 255.0; };
    std::vector<std::pair<QPointF, QPointF>> edges;
    for (std::size_t k = 0; k < n; ++k) {
        const QPointF a = approx[k], d = approx[(k + 1) % n] - a;
        const double length = std::hypot(d.x(), d.y());
        const QPointF outward = turn * QPointF(d.y(), -d.x()) / length;
        std::vector<QPointF> crossings;
        for (double t = 0.2; t <= 0.8; t += 1.0 / length) {
            const QPointF pixel = camera.ToPixel(a + t * d);
            constexpr int kReach = 6;
            if (std::abs(outward.x()) >= std::abs(outward.y())) {
                const int j = int(std::floor(pixel.y())), step = outward.x() > 0 ? 1 : -1;
                const int from = int(std::floor(pixel.x())) - kReach * step;
                double covered = 0;
                for (int i = from; i != from + (2 * kReach + 1) * step; i += step) covered += coverage(i, j);
                crossings.push_back(camera.ToPhoto({step > 0 ? from + covered : from + 1 - covered, j + 0.5}));
            } else {
                const int i = int(std::floor(pixel.x())), step = outward.y() > 0 ? -1 : 1;  // photo y up, pixel rows down
                const int from = int(std::floor(pixel.y())) - kReach * step;
                double covered = 0;
                for (int j = from; j != from + (2 * kReach + 1) * step; j += step) covered += coverage(i, j);
                crossings.push_back(camera.ToPhoto({i + 0.5, step > 0 ? from + covered : from + 1 - covered}));
            }
        }
        edges.push_back(FittedLine(crossings));
    }
    std::vector<QPointF> corners;
    for (std::size_t k = 0; k < n; ++k) {
        const auto& [p, u] = edges[(k + n - 1) % n];
        const auto& [q, v] = edges[k];
        const double det = u.x() * -v.y() - u.y() * -v.x();
        const QPointF r = q - p;
        const double s = (r.x() * -v.y() - r.y() * -v.x()) / det;
        corners.push_back(p + s * u);
    }
    return corners;
}

// POV-Ray's camera reproduces the tests' camera, and so the program's: a flat-shaded render's roof
// corners lie where the program's photo camera (set up from the typed eye altitudes and the
// picture width) puts the buildings' corners, within half a pixel, at both picture sizes.
TEST(RenderedPictures, RoofCornersLieWhereTheProgramsPhotoCameraPutsThemWithinHalfAPixel)
{
    for (const realistic::CameraCheck& check : realistic::CameraChecks()) {
        const Street& s = check.street;
        const QImage image = Rendered(check.file);
        ASSERT_EQ(image.size(), s.camera.size()) << check.file;
        const CameraSetUp setUp = SetUpCamera(s.plan, kEyeAltitude, s.camera.size().width());
        ASSERT_TRUE(setUp.camera) << setUp.message;
        double worst = 0;
        for (const Building& b : s.buildings) {
            const std::vector<QPointF> measured = MeasuredRoofCorners(image, s.camera, b);
            for (std::size_t k = 0; k < b.footprint.size(); ++k) {
                double x = 0, y = 0;
                ASSERT_TRUE(ComputePhotoPoint(*setUp.camera, b.footprint[k].x(), b.footprint[k].y(), b.height, x, y));
                const double off = std::hypot(measured[k].x() - x, measured[k].y() - y);
                worst = std::max(worst, off);
                EXPECT_LE(off, 0.5) << check.file << " corner at (" << x << ", " << y << ") measured at (" << measured[k].x() << ", "
                                    << measured[k].y() << ")";
            }
        }
        std::cout << "[ camera   ] " << check.file << ": worst roof corner " << worst << " px from the program's camera\n";
    }
}

}  // namespace

namespace {

// A realistic suite: pictures of a look (blurred or saved as JPEG in the test, as a lens,
// resampling or a camera leaves them) double-clicked on every building.
struct Figures {
    int traced = 0, right = 0, wrong = 0, missed = 0;
};

struct Suite {
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::size_t>>> sets;  // set and its streets (none listed: all)
    Look look;
    double blur = 0.0;  // Gaussian sigma, pixels
    int jpeg = 0;       // JPEG quality (0: kept as rendered)
    // What the suite reaches today: its floors (roofs traced right, right heights) sit that far
    // less the margin a coin flip needs (Floor), its wrong heights and roofs not found at most
    // that many.
    Figures today;
    // The goal, printed beside the figures until a mend brings the suite there and its floors
    // follow: no wrong height, 9 in 10 roofs traced, and right heights on at least `share` of
    // what suite `flat` (the same pictures flat-shaded) gives: five in six where only light and
    // shadow are added, half with materials, parapets, blur or JPEG.
    const char* flat = nullptr;
    double share = 0.0;
};

using streets::Floor;

const std::vector<std::pair<std::string, std::vector<std::size_t>>> kStreets{{"blocks", {}}, {"random", {}}};
const std::vector<std::pair<std::string, std::vector<std::size_t>>> kHidden{{"hidden", {}}};
const std::vector<std::pair<std::string, std::vector<std::size_t>>> kWide{{"wide", {}}};
const std::vector<std::pair<std::string, std::vector<std::size_t>>> kRandom2{{"random2", {}}};
const std::vector<std::pair<std::string, std::vector<std::size_t>>> kRandom3{{"random3", {}}};
const std::vector<std::pair<std::string, std::vector<std::size_t>>> kUnseen{{"unseen", {}}};
const std::vector<std::pair<std::string, std::vector<std::size_t>>> kShadows{{"shadows", {}}};
// The block streets the wide pictures show twice as large, at the tests' size.
const std::vector<std::pair<std::string, std::vector<std::size_t>>> kNarrow{{"blocks", {0, 3}}};

constexpr double kLight = 5.0 / 6.0, kMaterials = 0.5;

// Today's figures: traced right, right heights, wrong heights, roofs not found.
const Suite kSuites[] = {
    {"streets_flat", kStreets, Look::Flat, 0.0, 0, {40, 35, 0, 0}},
    {"streets_lit", kStreets, Look::Lit, 0.0, 0, {40, 35, 0, 0}, "streets_flat", kLight},
    {"streets_lit_blur_07", kStreets, Look::Lit, 0.7, 0, {40, 31, 0, 0}, "streets_flat", kMaterials},
    {"streets_lit_blur_15", kStreets, Look::Lit, 1.5, 0, {40, 28, 0, 0}, "streets_flat", kMaterials},
    {"streets_lit_blur_20", kStreets, Look::Lit, 2.0, 0, {40, 18, 0, 0}, "streets_flat", kMaterials},
    {"hidden_flat", kHidden, Look::Flat, 0.0, 0, {16, 12, 0, 0}},
    {"hidden_lit", kHidden, Look::Lit, 0.0, 0, {13, 10, 0, 3}, "hidden_flat", kLight},
    {"hidden_materials", kHidden, Look::Materials, 0.0, 0, {14, 5, 0, 2}, "hidden_flat", kMaterials},
    {"streets_materials", kStreets, Look::Materials, 0.0, 0, {38, 22, 0, 1}, "streets_flat", kMaterials},
    {"streets_materials_blur_07", kStreets, Look::Materials, 0.7, 0, {40, 18, 0, 0}, "streets_flat", kMaterials},
    {"streets_materials_blur_15", kStreets, Look::Materials, 1.5, 0, {38, 7, 0, 0}, "streets_flat", kMaterials},
    {"streets_materials_blur_20", kStreets, Look::Materials, 2.0, 0, {31, 2, 0, 0}, "streets_flat", kMaterials},
    {"streets_materials_jpeg_85", kStreets, Look::Materials, 0.0, 85, {40, 20, 0, 0}, "streets_flat", kMaterials},
    {"streets_materials_blur_07_jpeg_85", kStreets, Look::Materials, 0.7, 85, {38, 14, 0, 0}, "streets_flat", kMaterials},
    {"streets_lowsun", kStreets, Look::LowSun, 0.0, 0, {37, 23, 0, 2}, "streets_flat", kMaterials},
    {"streets_lowsun_blur_07", kStreets, Look::LowSun, 0.7, 0, {34, 15, 0, 0}, "streets_flat", kMaterials},
    {"narrow_flat", kNarrow, Look::Flat, 0.0, 0, {8, 7, 0, 0}},
    {"wide_flat", kWide, Look::Flat, 0.0, 0, {8, 8, 0, 0}, "narrow_flat", 1.0},
    {"narrow_lit", kNarrow, Look::Lit, 0.0, 0, {8, 8, 0, 0}, "narrow_flat", kLight},
    {"wide_lit", kWide, Look::Lit, 0.0, 0, {8, 8, 0, 0}, "narrow_lit", 1.0},
    {"narrow_materials", kNarrow, Look::Materials, 0.0, 0, {8, 5, 0, 0}, "narrow_flat", kMaterials},
    {"wide_materials", kWide, Look::Materials, 0.0, 0, {8, 4, 0, 0}, "narrow_materials", 1.0},
    // L-shaped buildings, a wing's shadow falling into the niche in front of the other wing.
    {"shadows_flat", kShadows, Look::Flat, 0.0, 0, {16, 16, 0, 0}},
    {"shadows_lit", kShadows, Look::Lit, 0.0, 0, {16, 15, 0, 0}, "shadows_flat", kLight},
    {"shadows_lit_blur_07", kShadows, Look::Lit, 0.7, 0, {16, 14, 0, 0}, "shadows_flat", kMaterials},
    {"shadows_materials", kShadows, Look::Materials, 0.0, 0, {16, 7, 0, 0}, "shadows_flat", kMaterials},
    {"shadows_lowsun", kShadows, Look::LowSun, 0.0, 0, {12, 7, 0, 0}, "shadows_flat", kMaterials},
    // Blurred by 1.5 px, an L's outer corner whose line runs down past the other wing's roof corner.
    {"shadows_materials_blur_15", kShadows, Look::Materials, 1.5, 0, {13, 4, 0, 0}, "shadows_flat", kMaterials},
    {"shadows_materials_blur_20", kShadows, Look::Materials, 2.0, 0, {10, 3, 0, 0}, "shadows_flat", kMaterials},
    {"streets_lowsun_blur_15", kStreets, Look::LowSun, 1.5, 0, {23, 3, 0, 0}, "streets_flat", kMaterials},
    // Blurred by 2 px a lit wall's coping (a bright line) merges with the parapet's shadow on the
    // slab, both about the face's grey, and the wall's top seems to lie on the slab's edge, 6 px
    // above the corner (random street 3, building 1 read 31.8 m for 29.7 m): the other wall's top at
    // that corner, lower down the edge, gives that edge no height.
    {"streets_lowsun_blur_20", kStreets, Look::LowSun, 2.0, 0, {20, 2, 0, 0}, "streets_flat", kMaterials},
    // Random streets of a second seed, the unseen check of an earlier round.
    {"random2_flat", kRandom2, Look::Flat, 0.0, 0, {16, 15, 0, 0}},
    {"random2_lit", kRandom2, Look::Lit, 0.0, 0, {16, 13, 0, 0}, "random2_flat", kLight},
    {"random2_lit_blur_15", kRandom2, Look::Lit, 1.5, 0, {16, 10, 0, 0}, "random2_flat", kMaterials},
    {"random2_materials", kRandom2, Look::Materials, 0.0, 0, {13, 6, 0, 3}, "random2_flat", kMaterials},
    {"random2_lit_blur_20", kRandom2, Look::Lit, 2.0, 0, {15, 7, 0, 0}, "random2_flat", kMaterials},
    {"random2_materials_blur_07_jpeg_85", kRandom2, Look::Materials, 0.7, 85, {13, 5, 0, 3}, "random2_flat", kMaterials},
    {"random2_lowsun", kRandom2, Look::LowSun, 0.0, 0, {13, 5, 0, 2}, "random2_flat", kMaterials},
    // Random streets of a third seed, the unseen check of an earlier round.
    {"random3_flat", kRandom3, Look::Flat, 0.0, 0, {16, 14, 0, 0}},
    {"random3_lit", kRandom3, Look::Lit, 0.0, 0, {16, 14, 0, 0}, "random3_flat", kLight},
    {"random3_lit_blur_15", kRandom3, Look::Lit, 1.5, 0, {16, 10, 0, 0}, "random3_flat", kMaterials},
    {"random3_materials", kRandom3, Look::Materials, 0.0, 0, {16, 9, 0, 0}, "random3_flat", kMaterials},
    {"random3_lit_blur_20", kRandom3, Look::Lit, 2.0, 0, {15, 7, 0, 0}, "random3_flat", kMaterials},
    {"random3_materials_blur_07_jpeg_85", kRandom3, Look::Materials, 0.7, 85, {14, 8, 0, 0}, "random3_flat", kMaterials},
    {"random3_lowsun", kRandom3, Look::LowSun, 0.0, 0, {15, 11, 0, 0}, "random3_flat", kMaterials},
    // Random streets no rule was tuned on (realistic::kUnseenSeed), rendered before this round's
    // mends and judged after them.
    {"unseen_flat", kUnseen, Look::Flat, 0.0, 0, {16, 14, 0, 0}},
    {"unseen_lit", kUnseen, Look::Lit, 0.0, 0, {15, 12, 0, 1}, "unseen_flat", kLight},
    {"unseen_lit_blur_15", kUnseen, Look::Lit, 1.5, 0, {16, 5, 0, 0}, "unseen_flat", kMaterials},
    {"unseen_materials", kUnseen, Look::Materials, 0.0, 0, {16, 6, 0, 0}, "unseen_flat", kMaterials},
    {"unseen_lit_blur_20", kUnseen, Look::Lit, 2.0, 0, {16, 6, 0, 0}, "unseen_flat", kMaterials},
    {"unseen_materials_blur_07_jpeg_85", kUnseen, Look::Materials, 0.7, 85, {15, 3, 0, 1}, "unseen_flat", kMaterials},
    {"unseen_lowsun", kUnseen, Look::LowSun, 0.0, 0, {14, 6, 0, 0}, "unseen_flat", kMaterials},
};

void PrintTo(const Suite& suite, std::ostream* os) { *os << suite.name; }

const Suite& SuiteNamed(const std::string& name)
{
    return *std::find_if(std::begin(kSuites), std::end(kSuites), [&](const Suite& s) { return s.name == name; });
}

class RealisticScenes : public ::testing::TestWithParam<Suite> {};

TEST_P(RealisticScenes, EachRoofIsTracedAtItsOuterEdgeAndEachHeightIsRightOrThereIsNone)
{
    const Suite& suite = GetParam();
    Tally all;
    int roofs = 0;
    std::string failures;
    for (const auto& [set, chosen] : suite.sets) {
        const std::vector<Street> streets = realistic::Set(set);
        for (std::size_t i = 0; i < streets.size(); ++i) {
            if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), i) == chosen.end()) continue;
            const Street s = realistic::Dressed(streets[i], suite.look);
            const std::string file = realistic::FileName(set, i, suite.look);
            QImage image = Rendered(file);
            ASSERT_EQ(image.size(), s.camera.size()) << file << " missing or of another size";
            if (suite.blur > 0.0) image = roofpictures::GaussianBlurred(image, suite.blur);
            if (suite.jpeg > 0) image = roofpictures::JpegSaved(image, suite.jpeg);
            all += Judge(s, image, failures);
            roofs += int(s.judged.size());
        }
    }
    std::cout << "[ realistic] " << suite.name << ": " << roofs << " roofs, " << all.traced << " traced right, " << all.right
              << " right heights, " << all.none << " none, " << all.wrong << " wrong, " << all.missed << " roofs not found";
    std::cout << " (goal: 0 wrong, " << int(std::ceil(0.9 * roofs)) << " traced";
    if (suite.flat) std::cout << ", " << int(std::ceil(suite.share * SuiteNamed(suite.flat).today.right)) << " right";
    std::cout << ")\n";
    if (all.wrong > 0) std::cout << "[ realistic] " << suite.name << " wrong: " << WrongHeights(failures) << "\n";
    RecordProperty("traced", all.traced);
    RecordProperty("right", all.right);
    RecordProperty("none", all.none);
    RecordProperty("wrong", all.wrong);
    EXPECT_LE(all.wrong, suite.today.wrong) << WrongHeights(failures);
    EXPECT_LE(all.missed, suite.today.missed) << failures;
    EXPECT_GE(all.traced, Floor(suite.today.traced)) << failures;
    EXPECT_GE(all.right, Floor(suite.today.right)) << failures;
    EXPECT_EQ(all.offVertex, 0) << failures;
}

INSTANTIATE_TEST_SUITE_P(Looks, RealisticScenes, ::testing::ValuesIn(kSuites),
                         [](const ::testing::TestParamInfo<Suite>& info) { return std::string(info.param.name); });

}  // namespace
