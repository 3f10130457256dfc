// Flat roofs with a parapet round their edge, as most have: a low wall 0.5 to 1 m high and 0.2 to
// 0.3 m thick, its top (the coping) lighter than the roof's slab and its inner faces standing on
// the slab. The building's height is the coping's, and the roof's outline its outer side. The
// streets of Streets.h are drawn with such parapets, sharp and blurred by 0.7 to 2 px, every
// building double-clicked as a user would: each roof is traced within 3 px of its outer corners
// (or to an IoU of 0.9 with its outer outline), and each height given is right or there is none.
#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "photoinput/Calibration.h"
#include "platform/NumberText.h"
#include "roofdetect/RoofDetector.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

// The blur levels the parapet scenes are judged at (Gaussian sigma, pixels).
constexpr std::array<double, 5> kParapetBlurs{0.0, 0.7, 1.0, 1.5, 2.0};

std::string ParapetBlurName(const ::testing::TestParamInfo<int>& info) { return roofpictures::BlurName(kParapetBlurs[std::size_t(info.param)]); }

// Every building of the street gets a parapet 0.5 to 1 m high and 0.2 to 0.3 m thick, drawn from
// `seed`.
void WithParapets(Street& s, unsigned seed)
{
    std::mt19937 rng(seed);
    for (Building& b : s.buildings) {
        b.parapetHeight = std::uniform_real_distribution<double>(0.5, 1.0)(rng);
        b.parapetThickness = std::uniform_real_distribution<double>(0.2, 0.3)(rng);
    }
}

struct Figures {
    Tally tally;
    std::string failures;
};

// Each street with its parapets, double-clicked on every building: roofs traced at their outer
// edge (Tally::traced) and heights.
Figures JudgeStreets(std::vector<Street> streets, double sigma, unsigned seed)
{
    Figures f;
    for (std::size_t n = 0; n < streets.size(); ++n) {
        Street& s = streets[n];
        WithParapets(s, seed + unsigned(n));
        f.tally += Judge(s, Picture(s, sigma), f.failures);
    }
    return f;
}

void Print(const std::string& name, double sigma, const Figures& f)
{
    const Tally& t = f.tally;
    std::cout << "[ parapets ] " << name << ", blur " << sigma << " px: " << t.traced << " roofs traced at their outer edge, heights " << t.right
              << " right, " << t.none << " none, " << t.wrong << " wrong, " << t.missed << " roofs not found\n";
}

// The tests' renderer draws a parapet where the camera puts it: around each of the building's top
// corners (the footprint's corners at its height) the coping shows in its own grey just inside the
// corner and not just outside it; the slab shows in the roof's grey at the parapet's foot and the
// far parapet's inner face between them, darker. Drawn three times the tests' size, so that a
// coping 0.3 m thick spans a few whole pixels.
TEST(ParapetRender, TheCopingShowsAtTheBuildingsTopCornersAndTheSlabBelowIt)
{
    const ViewCamera camera = ViewCamera::FromTilt(30.0, kEyeAltitude, kSize * 3);
    const double height = 30.0, w = 15.0, d = 10.0;
    const auto ground = camera.OnLevel({0, 0}, height);
    const QPointF c(ground->x, ground->y);
    Building b{{c + QPointF(-w, -d), c + QPointF(w, -d), c + QPointF(w, d), c + QPointF(-w, d)}, height, 200};
    b.parapetHeight = 1.0;
    b.parapetThickness = 0.3;
    b.copingLift = 20;
    testscene::Style style;
    style.groundPatches = 0;
    style.groundNoise = 0;
    const std::vector<Building> buildings{b};
    const QImage image = testscene::Render(camera, buildings, style);
    const auto greyAt = [&](testscene::Vec3 p) {
        const QPointF pixel = camera.ToPixel(*camera.Photo(p));
        return qGray(image.pixel(int(pixel.x()), int(pixel.y())));
    };
    const double t = b.parapetThickness;
    for (const QPointF corner : b.footprint) {
        const QPointF inwards((corner.x() < c.x() ? 1 : -1) * t / 2, (corner.y() < c.y() ? 1 : -1) * t / 2);
        SCOPED_TRACE("corner " + std::to_string(corner.x() - c.x()) + ", " + std::to_string(corner.y() - c.y()));
        EXPECT_NEAR(greyAt({corner.x() + inwards.x(), corner.y() + inwards.y(), height}), b.roofGrey + b.copingLift, 2);
        EXPECT_NE(greyAt({corner.x() - inwards.x(), corner.y() - inwards.y(), height}), b.roofGrey + b.copingLift);
    }
    EXPECT_EQ(greyAt({c.x(), c.y() + d - 2 * t, height - b.parapetHeight}), b.roofGrey);
    const int innerFace = greyAt({c.x(), c.y() + d - t, height - b.parapetHeight / 2});
    EXPECT_LT(innerFace, b.roofGrey - style.wallLightest / 2);
    EXPECT_NE(innerFace, style.groundGrey);
}

// A roof without a parapet keeps its own outline where a light thing stands on the ground just
// behind it in the picture, beyond a strip of dark ground as a far parapet's coping lies beyond
// its inner face: a car (4.5 by 1.8 m, 1.5 m high) is wider than a coping, a kerb stone or a
// bench (3 by 0.4 m, 0.4 m high) shorter than a roof's side, and the roof spreads over neither.
// Each in the roof's grey and lighter, sharp and blurred.
TEST(ParapetBand, ALightThingOnTheGroundBehindARoofIsNoCoping)
{
    struct Thing {
        const char* name;
        double length, width, height;
    };
    for (const Thing thing : {Thing{"car", 4.5, 1.8, 1.5}, Thing{"kerb", 3.0, 0.4, 0.4}}) {
        for (const double tilt : {20.0, 30.0, 39.0}) {
            for (const int grey : {212, 230}) {
                Street s = NewStreet(std::string(thing.name) + "_behind_tilt_" + std::to_string(int(tilt)), tilt);
                const double scale = s.camera.range() / 300.0;
                AddBuilding(s, {0, 40}, 25.0, 0.0, false, 15 * scale, 10 * scale, 212);
                const std::vector<QPointF> top = testscene::RoofCorners(s.camera, s.buildings[0]);
                // The ground seen two pixels above the middle of the roof's far edge.
                const auto behind = s.camera.OnLevel((top[2] + top[3]) / 2 + QPointF(0, 2), 0.0);
                const QPointF at(behind->x, behind->y + thing.width / 2 + 0.3);
                const double l = thing.length / 2, w = thing.width / 2;
                s.buildings.push_back({{at + QPointF(-l, -w), at + QPointF(l, -w), at + QPointF(l, w), at + QPointF(-l, w)}, thing.height, grey});
                SetContrast(s.style, 60);
                const ObliqueCamera camera = *SetUpCamera(s.plan, kEyeAltitude, s.camera.size().width()).camera;
                const QPointF click = testscene::WholePixel(s.camera, Inside(s.camera, s.buildings[0]));
                Street alone = s;
                alone.buildings.pop_back();
                for (const double sigma : {0.0, 0.7}) {
                    const roofdetect::GreyPicture picture(Picture(s, sigma)), without(Picture(alone, sigma));
                    const QPolygonF found = roofmeasures::Vertices(roofdetect::DetectRoof(picture, click.x(), click.y(), &camera).polygon);
                    const QPolygonF own = roofmeasures::Vertices(roofdetect::DetectRoof(without, click.x(), click.y(), &camera).polygon);
                    // The outline the roof has with nothing behind it.
                    EXPECT_EQ(found, own) << s.name << " grey " << grey << " blur " << sigma << ": " << roofmeasures::Describe(found) << " alone "
                                          << roofmeasures::Describe(own);
                }
            }
        }
    }
}

// The streets of the height rule (four tilts, three contrasts, hidden feet): 54 roofs. Blurred
// by more than a pixel, the screen wall in front of a tall building's foot blurs away to a faint
// line and the foot is taken at the screen wall's base, parapet or none (the README's limit):
// those two streets are left out there.
std::vector<Street> ParapetStreets(double sigma)
{
    std::vector<Street> streets = Streets();
    if (sigma > 1.0) std::erase_if(streets, [](const Street& s) { return s.name.starts_with("wall_in_front"); });
    return streets;
}

// Floors sit at what each suite reaches (53, 54, 54, 51 and 50 of these 54 roofs traced at their
// outer edge, sharp to 2 px), less a coin flip's margin (Floor). Without the parapet's band the
// roofs fall short by the inner face and coping: 28, 20, 14, 8 and 6; with the band but without
// the sides laid on the half grey of their step, blur leaves them inside it: 51, 43, 36, 8 and 7.
class ParapetScenes : public ::testing::TestWithParam<int> {};

TEST_P(ParapetScenes, RoofsAreTracedAtTheParapetsOuterSideAndNoHeightIsWrong)
{
    const double sigma = kParapetBlurs[std::size_t(GetParam())];
    const Figures f = JudgeStreets(ParapetStreets(sigma), sigma, 5501);
    Print("streets", sigma, f);
    constexpr std::array<int, 5> kOutlineReached{53, 54, 54, 51, 50};
    EXPECT_GE(f.tally.traced, Floor(kOutlineReached[std::size_t(GetParam())])) << f.failures;
    EXPECT_EQ(f.tally.wrong, 0) << f.failures;
    EXPECT_EQ(f.tally.missed, 0) << f.failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, ParapetScenes, ::testing::Range(0, int(kParapetBlurs.size())), ParapetBlurName);

// Building `building` of street `street` of the random streets of `seed` with their parapets
// (drawn from 7789 and the street), blurred by `sigma`: traced at its outer edge, no wrong height.
void ExpectTracedAndNoWrongHeight(unsigned seed, std::size_t street, std::size_t building, double sigma)
{
    Street s = RandomStreets(seed, 12)[street];
    WithParapets(s, 7789 + unsigned(street));
    s.clicks = {s.clicks[building]};
    s.judged = {s.judged[building]};
    std::string failures;
    const Tally t = Judge(s, Picture(s, sigma), failures);
    EXPECT_EQ(t.traced, 1) << failures;
    EXPECT_EQ(t.wrong, 0) << failures;
}

// A small roof blurred by 2 px has its corners cut off by short sides and lies well within a
// fitting's reach of each of its corners, and each side's step runs on along its own line: a cut
// of a fitting taking in sides laid on the step would take in the roof's own sides back round to
// the corner behind the side before it, and leave nothing laid on the step. Such a corner is no
// cut's: the cut's corner lies ahead of the side before it and behind the side after it. Without
// that, this roof (one of random streets, 9241 street 4 building 3) is left 7.6 px inside its
// corners.
TEST(ParapetCuts, ACutOfAFittingIsNotTakenBackRoundTheRoofToAnotherCorner) { ExpectTracedAndNoWrongHeight(9241, 4, 3, 2.0); }

// Blurred by 2 px, the far parapet's band of this roof (random streets 9377, street 1, building 1)
// has a grey near the half grey of the whole step, and across its short right side the band shows
// in four of the five reads and not in the fifth. Taken read by read, the two sets lie the band's
// width apart on no one line: the side was not laid on the step at all, and the roof was left
// 7.4 px inside its corner. The parapet, and its band, run along the whole side.
TEST(ParapetBandAlongTheSide, ASideWhoseReadsMostlyShowTheBandIsLaidOnItsOuterStep) { ExpectTracedAndNoWrongHeight(9377, 1, 1, 2.0); }

// Random streets that no rule was tuned on (48 roofs; a new seed each time the streets of the
// seed before had shown a fault of a rule: 9241 for ACutOfAFittingIsNotTakenBackRoundTheRoofToAnotherCorner,
// 9377 for ASideWhoseReadsMostlyShowTheBandIsLaidOnItsOuterStep): 48, 48, 48, 47 and 47 traced at
// their outer edge, sharp to 2 px, as they came; floors a coin flip's margin less (Floor).
class ParapetScenesUnseen : public ::testing::TestWithParam<int> {};

TEST_P(ParapetScenesUnseen, RoofsAreTracedAtTheParapetsOuterSideAndNoHeightIsWrong)
{
    const double sigma = kParapetBlurs[std::size_t(GetParam())];
    const Figures f = JudgeStreets(RandomStreets(9613, 12), sigma, 7789);
    Print("unseen random streets", sigma, f);
    constexpr std::array<int, 5> kOutlineReached{48, 48, 48, 47, 47};
    EXPECT_GE(f.tally.traced, Floor(kOutlineReached[std::size_t(GetParam())])) << f.failures;
    EXPECT_EQ(f.tally.wrong, 0) << f.failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, ParapetScenesUnseen, ::testing::Range(0, int(kParapetBlurs.size())), ParapetBlurName);

}  // namespace
