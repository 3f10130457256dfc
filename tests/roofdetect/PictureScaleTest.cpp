// The automatic roof on pictures larger than the tests' 788 x 678: the same streets seen with the
// same field of view on a picture twice as wide, and from an eye twice as far on that picture (a
// metre over as many pixels as at the tests' size, the picture reaching farther). Whatever the
// picture's size, the same roofs are found and outlined, and the heights given are as right.

#include <gtest/gtest.h>

#include <iostream>

#include "roofdetect/RoofDetector.h"
#include "tests/roofdetect/GreyPictures.h"
#include "tests/roofdetect/RealisticScenes.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;
using roofdetect::AnalysisWindow;
using roofdetect::GreyPicture;

// The bright peak is read from the same part of a larger picture: on a picture twice the tests'
// size whose roofs all lie beyond the tests' 500 x 370 units about its centre (but within twice
// that), the peak is the roofs' grey; the analysis window is twice as large, the click at its
// centre, and a roof twice as large as the tests' window is marked without being cut at it.
TEST(PictureScale, TheGateAndTheWindowCoverAsMuchOfALargerPicture)
{
    // Roof grey 210 on ground of 90 in a frame 300 to 480 units right and left of the centre.
    auto frame = [](double x, double) { return std::abs(x) > 300 && std::abs(x) < 480 ? 210 : 90; };
    const GreyPicture tests(roofpictures::GreyImage(788, 678, frame)), twice(roofpictures::GreyImage(1576, 1356, frame));
    EXPECT_EQ(roofdetect::GetPhotoGrayPeak(tests), 0) << "the tests' size reads the centre only";
    EXPECT_EQ(roofdetect::GetPhotoGrayPeak(twice), 210);

    // A roof 700 x 500 units: beyond the tests' 500 x 390 window, within twice that.
    const GreyPicture large(roofpictures::GreyImage(1576, 1356, [](double x, double y) { return std::abs(x) < 350 && std::abs(y) < 250 ? 210 : 90; }));
    const AnalysisWindow window = AnalysisWindow::AroundClick(large, 0.0, 0.0);
    EXPECT_EQ(window.lastU, 1000);
    EXPECT_EQ(window.lastV, 780);
    EXPECT_EQ(window.toU(0.0), 500.0);
    EXPECT_EQ(window.toV(0.0), 390.0);
    const roofdetect::RoofDetection d = roofdetect::DetectRoof(large, 0.0, 0.0);
    EXPECT_NEAR(d.region.maxX - d.region.minX, 699, 1);
    EXPECT_NEAR(d.region.maxY - d.region.minY, 499, 1);
    // Its corners where the tests' size puts a roof's corners: on the outline pixels, up to a
    // pixel and a half inside the roof's edge.
    ASSERT_EQ(d.polygon.size(), 5u);
    for (const PhotoPoint& p : d.polygon) {
        EXPECT_NEAR(std::abs(p.x), 349.25, 0.75);
        EXPECT_NEAR(std::abs(p.y), 249.25, 0.75);
    }
}

// The street seen by a camera of the same tilt from `altitude` metres on a picture of `size`: the
// same buildings where they stand, double-clicked at the same points of their roofs.
Street SeenFrom(const Street& s, QSize size, double altitude)
{
    Street t = s;
    t.camera = ViewCamera::FromTilt(s.camera.tiltDegrees(), altitude, size);
    t.plan = ViewCamera::PlanAltitudeFor(s.camera.tiltDegrees(), altitude);
    for (std::size_t k = 0; k < t.clicks.size(); ++k) {
        const std::optional<testscene::Vec3> onRoof = s.camera.OnLevel(s.clicks[k], t.buildings[t.judged[k]].height);
        t.clicks[k] = *t.camera.Photo(*onRoof);
    }
    t.name += "_" + std::to_string(size.width()) + "_from_" + std::to_string(int(altitude)) + "_m";
    return t;
}

struct Measured {
    Tally tally;
    std::string failures;
};

// Judges every street (Judge: its heights and how its roofs are outlined), blurred by each of
// `sigmas` (pixels).
std::vector<Measured> JudgeAll(const std::vector<Street>& streets, const std::vector<double>& sigmas)
{
    std::vector<Measured> all(sigmas.size());
    for (const Street& s : streets) {
        const QImage sharp = testscene::Render(s.camera, s.buildings, s.style, s.spikes);
        for (std::size_t level = 0; level < sigmas.size(); ++level) {
            all[level].tally += Judge(s, roofpictures::GaussianBlurred(sharp, sigmas[level]), all[level].failures);
        }
    }
    return all;
}

// The blocks and silhouette corners (96 roofs) at the tests' size, at twice the width with the
// same field of view, and from twice as far at twice the width, sharp and blurred by 0.7 px (blur
// is the lens's and the resampling's, in pixels at any size). The larger pictures find every roof
// the tests' size finds, twice the width outlines as many right (within 3 of its units, or IoU 0.9
// or more); no wrong height. Right heights: floors at what the larger pictures reach less the
// margin of a coin flip (half the square root): twice the width 50 sharp and 52 blurred, where
// the tests' size gives 50 and 56 (walls twice as long in pixels pass and fail the ends' checks
// on other buildings, a few either way); twice as far, where a metre covers as many pixels as at
// the tests' size, 61 and 64.
TEST(PictureScale, TwiceTheWidthGivesTheSameRoofsAndHeights)
{
    const std::vector<Street> streets = BlocksAndSilhouettes();
    std::vector<Street> twice, farther;
    for (const Street& s : streets) {
        twice.push_back(realistic::Scaled(s, 2));
        farther.push_back(SeenFrom(s, kSize * 2, 2 * kEyeAltitude));
    }
    const std::vector<double> sigmas{0.0, 0.7};
    const std::vector<Measured> ones = JudgeAll(streets, sigmas), twos = JudgeAll(twice, sigmas), fars = JudgeAll(farther, sigmas);
    for (std::size_t level = 0; level < sigmas.size(); ++level) {
        const double sigma = sigmas[level];
        const Measured &one = ones[level], &two = twos[level], &far = fars[level];
        for (const auto& [name, m] : {std::pair{"788", &one}, std::pair{"1576", &two}, std::pair{"1576 from twice as far", &far}}) {
            std::cout << "[ heights  ] " << name << ", blur " << sigma << " px: " << m->tally.traced << " roofs traced right, " << m->tally.right
                      << " right, " << m->tally.none << " none, " << m->tally.wrong << " wrong, " << m->tally.missed << " roofs not found\n";
        }
        for (const Measured* m : {&two, &far}) {
            EXPECT_EQ(m->tally.wrong, 0) << m->failures;
            EXPECT_EQ(m->tally.missed, one.tally.missed) << m->failures;
            EXPECT_EQ(m->tally.offVertex, 0) << m->failures;
        }
        EXPECT_GE(two.tally.traced, one.tally.traced) << "blur " << sigma;
        // The farther eye sees the roofs in another perspective: 9 in 10 outlined right (95 and 88
        // of 96 reached).
        EXPECT_GE(10 * far.tally.traced, 9 * 96) << "blur " << sigma;
        EXPECT_GE(two.tally.right, level == 0 ? 46 : 48) << "blur " << sigma;
        EXPECT_GE(far.tally.right, level == 0 ? 57 : 60) << "blur " << sigma;
    }
}

// Random streets no rule was tuned on (seed 777: tilts, sizes, heights, turns and greys drawn at
// random) at twice the width, sharp and blurred by 0.7 and 1 px: no wrong height, and a floor of
// right ones at what they reach less the margin of a coin flip (31, 31 and 26 right; the tests'
// size gives 34, 29 and 30). A roof whose grey lies near 10 levels from the picture's bright peak
// is found or not as the peak's samples fall, at either size: the roofs not found are counted,
// not matched.
TEST(PictureScale, UnseenStreetsAtTwiceTheWidthGiveNoWrongHeight)
{
    std::vector<Street> twice;
    for (const Street& s : RandomStreets(777, 12)) twice.push_back(realistic::Scaled(s, 2));
    const std::vector<double> sigmas{0.0, 0.7, 1.0};
    const std::vector<Measured> measured = JudgeAll(twice, sigmas);
    const int floors[] = {28, 28, 23};
    for (std::size_t level = 0; level < sigmas.size(); ++level) {
        const Measured& m = measured[level];
        std::cout << "[ heights  ] unseen streets at 1576, blur " << sigmas[level] << " px: " << m.tally.traced << " roofs traced right, "
                  << m.tally.right << " right, " << m.tally.none << " none, " << m.tally.wrong << " wrong, " << m.tally.missed
                  << " roofs not found\n";
        EXPECT_EQ(m.tally.wrong, 0) << WrongHeights(m.failures);
        EXPECT_EQ(m.tally.offVertex, 0) << m.failures;
        EXPECT_GE(m.tally.right, floors[level]) << "blur " << sigmas[level];
    }
}

}  // namespace
