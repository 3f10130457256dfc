// The automatic roof on streets where the buildings cast shadows on the ground and on each other:
// the sun from several sides and heights (a low sun of 30 degrees casts shadows 1.7 times as long
// as the buildings are tall), shadowed ground at 0.45 to 0.65 of its lit grey, sharp and blurred
// by 0.7, 1, 1.5 and 2 pixels. Where the sun stands behind a wall, the building's own shadow lies
// on the ground below it and the shadow's border can run on from the foot in line with the wall's
// vertical edge, the shadow's far border level with the wall's bottom: no height may come from
// following it. Each height right or none, never a wrong one.
#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

// A sun: where it stands (azimuth counter-clockwise from the plan's x, elevation above the
// horizon) and how dark the shadows it casts are (a shadow shows this share of the lit grey).
struct Sun {
    double azimuth;
    double elevation;
    double shade;
};

Street InSun(Street s, const Sun& sun)
{
    s.style.sunAzimuthDegrees = sun.azimuth;
    s.style.sunElevationDegrees = sun.elevation;
    s.style.shadowShade = sun.shade;
    s.name += "_sun_" + std::to_string(int(sun.azimuth)) + "_" + std::to_string(int(sun.elevation)) + "_shade_" + platform::FormatFixed(sun.shade, "0.00");
    return s;
}

// The blur levels of the shadow suites (Gaussian sigma, pixels).
constexpr std::array<double, 5> kShadowBlurs{0.0, 0.7, 1.0, 1.5, 2.0};

std::string ShadowBlurName(const ::testing::TestParamInfo<int>& info) { return roofpictures::BlurName(kShadowBlurs[std::size_t(info.param)]); }

using streets::Floor;

// What a shadow suite reached at each blur level (kShadowBlurs' order): right heights, and wall
// tops more than 1.5 units off their corners, their heights right (blurred by 2 px the roof's
// outline rounds off the corners; at 0.7 px one wall top of the blocks lies 1.75 units off).
struct Reached {
    std::array<int, kShadowBlurs.size()> right;
    std::array<int, kShadowBlurs.size()> offCorner;
};

// Judges `streets` at blur level `level`: every roof found, each height right or none, every wall
// edge on a vertex of its roof, wall tops off their corners and right heights as reached; prints
// the tally under `label`.
// A building whose wall top is judged apart from its suite's count of tops off their corners,
// within a bound of its own (photo units from the corner).
struct OwnCornerBound {
    std::string street;
    std::size_t building = 0;
    double units = 1.5;
};

void JudgeShadowed(const std::string& label, const std::vector<Street>& streets, int level, const Reached& reached,
                   const std::optional<OwnCornerBound>& apart = std::nullopt)
{
    const double sigma = kShadowBlurs[std::size_t(level)];
    Tally all;
    std::string failures;
    for (const Street& s : streets) {
        const QImage picture = Picture(s, sigma);
        if (!apart || s.name != apart->street) {
            all += Judge(s, picture, failures);
            continue;
        }
        // The building apart is judged on its own; the rest of its street as the others.
        Street rest = s, one = s;
        rest.judged.clear(), rest.clicks.clear(), one.judged.clear(), one.clicks.clear();
        for (std::size_t k = 0; k < s.judged.size(); ++k) {
            Street& into = s.judged[k] == apart->building ? one : rest;
            into.judged.push_back(s.judged[k]);
            into.clicks.push_back(s.clicks[k]);
        }
        ASSERT_EQ(one.judged.size(), 1u) << apart->street << " building " << apart->building;
        all += Judge(rest, picture, failures);
        Tally own = Judge(one, picture, failures);
        EXPECT_LE(own.farthestTop, apart->units) << label << ": " << failures;
        own.offCorner = 0;
        all += own;
    }
    std::cout << "[ heights  ] " << label << ", blur " << sigma << " px: " << all.right << " right, " << all.none << " none, " << all.wrong
              << " wrong, " << all.missed << " roofs not found, " << all.offCorner << " wall tops off their corners\n";
    EXPECT_EQ(all.wrong, 0) << label << ": " << WrongHeights(failures);
    EXPECT_EQ(all.missed, 0) << label << ": " << failures;
    EXPECT_EQ(all.offVertex, 0) << label << ": " << failures;
    EXPECT_LE(all.offCorner, reached.offCorner[std::size_t(level)]) << label << ": " << failures;
    EXPECT_GE(all.right, Floor(reached.right[std::size_t(level)])) << label;
}

// Below a wall the sun stands behind lies the building's own shadow; seen along the line to the
// nadir, the border the wall's vertical edge casts runs on from its foot in line with that edge,
// and the far border the roof's edge casts runs level with the wall's bottom, as a lower storey's
// edge and bottom would. Followed as a storey, the shadow gave a 12 m building 25.1 m, a 40 m one
// 99.8 m and, blurred by a pixel, a 30 m one 50.6 m. Each now gets its height or none.
TEST(ShadowBelowTheWall, TheShadowsBorderInLineWithTheEdgeIsNoStorey)
{
    struct Case {
        double tilt;
        int contrast;
        Sun sun;
        std::size_t building;
        double sigma;
    };
    for (const Case& c : {Case{10, 30, {45, 60, 0.45}, 1, 0.0}, Case{10, 60, {45, 60, 0.45}, 1, 0.7}, Case{30, 30, {45, 60, 0.65}, 3, 0.0},
                          Case{39, 60, {90, 45, 0.45}, 0, 1.0}, Case{10, 30, {45, 60, 0.45}, 1, 1.5}}) {
        Street s = InSun(Block(c.tilt, c.contrast), c.sun);
        s.judged = {c.building};
        s.clicks = {Inside(s.camera, s.buildings[c.building])};
        SCOPED_TRACE(s.name + " blurred by " + platform::FormatFixed(c.sigma, "0.0"));
        std::string failures;
        const Tally t = Judge(s, Picture(s, c.sigma), failures);
        EXPECT_EQ(t.wrong, 0) << failures;
        EXPECT_EQ(t.missed, 0) << failures;
    }
}

// The suns the block streets are drawn under: from every side, high and low, shadows light and dark.
constexpr std::array<Sun, 8> kSuns{{{45, 60, 0.45}, {90, 45, 0.45}, {180, 30, 0.55}, {180, 60, 0.65},
                                    {270, 45, 0.55}, {135, 30, 0.65}, {0, 45, 0.45}, {225, 60, 0.55}}};

std::vector<Street> BlocksInSuns()
{
    std::vector<Street> streets;
    for (const Sun& sun : kSuns) {
        for (const double tilt : {10.0, 20.0, 30.0, 39.0}) {
            for (const int contrast : {30, 60, 120}) streets.push_back(InSun(Block(tilt, contrast), sun));
        }
    }
    return streets;
}

// The block streets (StreetScenes) under eight suns: each height right or none, and a floor of
// right ones per blur level (sharp, 0.7, 1, 1.5, 2 px) at the figures reached less the margin of a
// coin flip. Without the sun the same streets give about 27 of 48 at each blur up to a pixel; under
// these suns about 24 (189 to 202 of 384 up to 1.5 px), blurred by 2 px 17 (136). Since the
// building's own shadow past a silhouette corner is no line running on, one building blurred by
// 2 px gives a height it gave none before (12 m, right), its wall's top 1.67 units from the corner
// the blur rounds off: tilt_39_contrast_30 under the sun from 180 degrees, building 1. It is held
// apart from the count of tops off their corners, within 1.75 units of its own (its reading and a
// twentieth of a pixel), so that the count keeps its bound for every other building.
class ShadowScenes : public ::testing::TestWithParam<int> {};

TEST_P(ShadowScenes, EachHeightIsRightOrThereIsNone)
{
    JudgeShadowed("block streets in the sun", BlocksInSuns(), GetParam(), {{196, 202, 193, 189, 136}, {0, 1, 0, 5, 15}},
                  OwnCornerBound{"tilt_39_contrast_30_sun_180_30_shade_0.55", 1, 1.75});
}

INSTANTIATE_TEST_SUITE_P(Blur, ShadowScenes, ::testing::Range(0, int(kShadowBlurs.size())), ShadowBlurName);

// Random streets (RandomStreets, seed 5150), each under a sun of its own drawn
// from the same seed (anywhere, 30 to 65 degrees high, shadows at 0.45 to 0.65 of the lit grey),
// nearer buildings hiding parts of farther ones: each height right or none, a floor per blur.
// One L lit from the east (random_5150_7 building 2) gave 18.1 m for 19.0 m, sharp and blurred by
// 1 and 1.5 px: another building's shadow falls on its front wall's lower corner, the shaded face
// as grey as the lit ground below, and that shadow's border across the face was taken for the
// foot. It gives none now; the rule was mended on these streets, so they are no longer unseen
// (ShadowScenesFreshSeed below draws streets of another seed).
std::vector<Street> UnseenInSuns(unsigned seed, int count)
{
    std::mt19937 rng(seed);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<Street> streets;
    for (const Street& s : RandomStreets(seed, count, 0.8)) {
        const double azimuth = uni(0, 360), elevation = uni(30, 65), shade = uni(0.45, 0.65);
        streets.push_back(InSun(s, {azimuth, elevation, shade}));
    }
    return streets;
}

class ShadowScenesUnseen : public ::testing::TestWithParam<int> {};

TEST_P(ShadowScenesUnseen, EachHeightIsRightOrThereIsNone)
{
    JudgeShadowed("unseen streets in the sun", UnseenInSuns(5150, 24), GetParam(), {{52, 56, 52, 47, 34}, {0, 0, 1, 3, 10}});
}

INSTANTIATE_TEST_SUITE_P(Blur, ShadowScenesUnseen, ::testing::Range(0, int(kShadowBlurs.size())), ShadowBlurName);

// The same kind of streets from a seed drawn after the last rule was mended on the streets above
// (seed 6317), judged as they came once the rules were in: each height right or none, a floor of
// right ones per blur at what they reached then (62, 59, 55, 49 and 32 of 96; since the building's
// own shadow at the foot is read, 64, 61, 56, 49 and 33) less a coin flip,
// and the wall tops off their corners as they were. Blurred by 2 px one more wall top lies off its
// corner since a storey's ramp that does not settle on the ground gives no foot: another edge of
// random_6317_1's building 1 gives its height (11.5 m, right), its top 2.38 units from the corner
// the blur rounds off.
class ShadowScenesFreshSeed : public ::testing::TestWithParam<int> {};

TEST_P(ShadowScenesFreshSeed, EachHeightIsRightOrThereIsNone)
{
    JudgeShadowed("fresh streets in the sun", UnseenInSuns(6317, 24), GetParam(), {{64, 61, 56, 49, 33}, {0, 2, 1, 7, 9}});
}

INSTANTIATE_TEST_SUITE_P(Blur, ShadowScenesFreshSeed, ::testing::Range(0, int(kShadowBlurs.size())), ShadowBlurName);

// Two L-shaped buildings 4 m apart, a 40 m one on the side the sun stands and a 25 m one, roofs of
// greys 10 levels apart: the taller one's shadow falls across the lower one's walls and the ground
// about their feet, its border crossing a face (or, with the sun behind the lower one, across the
// taller one's). `turn` turns both, the taller one a quarter more.
Street NeighbourInTheSun(double tilt, double turn, const Sun& sun)
{
    Street s = NewStreet("neighbour_tilt_" + std::to_string(int(tilt)) + "_turn_" + std::to_string(int(turn)), tilt);
    const double scale = s.camera.range() / 300.0, w = 12 * scale, apart = 2 * w + 4.0;
    const double lower = 25.0, taller = 40.0;
    AddBuilding(s, {0, -40}, lower, turn, true, w, w, 212);
    const auto at = s.camera.OnLevel({0, -40}, lower);
    const double a = sun.azimuth * std::numbers::pi / 180.0;
    const auto shown = s.camera.Photo({at->x + apart * std::cos(a), at->y + apart * std::sin(a), taller});
    AddBuilding(s, *shown, taller, turn + 90.0, true, w, w, 202);
    SetContrast(s.style, 60);
    s.style.seed = unsigned(tilt + turn + sun.azimuth + sun.elevation);
    JudgeEvery(s);
    // On every ray the two roofs share, the taller one lies nearer the eye: where the lower one's
    // click point falls inside the taller roof's picture, the click lands on the taller roof (seen
    // at tilt 37 with the sun from the west, a 40 m height for a click meant for the 25 m
    // building), so the lower one is not judged there.
    const std::vector<QPointF> tallerRoof = testscene::RoofCorners(s.camera, s.buildings[1]);
    if (QPolygonF(QList<QPointF>(tallerRoof.begin(), tallerRoof.end())).containsPoint(s.clicks[0], Qt::OddEvenFill)) {
        s.judged.erase(s.judged.begin());
        s.clicks.erase(s.clicks.begin());
    }
    return InSun(s, sun);
}

// The suns of the neighbour streets: every side, low and high.
std::vector<Sun> NeighbourSuns()
{
    std::vector<Sun> suns;
    for (double azimuth = 0.0; azimuth < 360.0; azimuth += 45.0) {
        for (const double elevation : {30.0, 60.0}) suns.push_back({azimuth, elevation, 0.55});
    }
    return suns;
}

// Another building's shadow across a wall: each height right or none, at every blur, and a floor of
// right ones per blur level (kShadowBlurs' order) at what the streets reach less a coin flip. A
// roof in the other's shadow is no roof grey and is not found; those are counted apart. Under a
// low sun behind the taller one its front walls and the ground before them lie in its own shadow,
// and so does the lower one's roof in front of its foot, at about the face's grey: the face's grey
// runs on down the line past where its edge ends, over the lower roof and the lower one's wall, to
// that wall's foot (60.4 and 56.7 m for 40 m sharp and at 0.7 px, 67.1 and 62.4 m at 2 px under a
// sun from the east); now those give none.
class NeighbourShadow : public ::testing::TestWithParam<int> {};

TEST_P(NeighbourShadow, EachHeightIsRightOrThereIsNone)
{
    const int level = GetParam();
    const double sigma = kShadowBlurs[std::size_t(level)];
    Tally all;
    std::string failures;
    for (const double tilt : {20.0, 30.0, 37.0}) {
        for (const double turn : {0.0, 30.0}) {
            for (const Sun& sun : NeighbourSuns()) {
                const Street s = NeighbourInTheSun(tilt, turn, sun);
                all += Judge(s, Picture(s, sigma), failures);
            }
        }
    }
    std::cout << "[ heights  ] neighbour's shadow across a wall, blur " << sigma << " px: " << all.right << " right, " << all.none << " none, "
              << all.wrong << " wrong, " << all.missed << " roofs not found\n";
    EXPECT_EQ(WrongHeights(failures), "");
    // Floors of right heights at what each blur reaches, less a coin flip's margin: 78, 76 and 70
    // sharp to 1 px since a building's own shadow at the foot is read as ground (63, 62 and 63
    // before; 82, 77 and 70 now); 65 and 37 at 1.5 and 2 px, where that rule changed nothing (63
    // and 37 now, two fewer at 1.5 px since the outline and wall rules that followed, above its floor).
    EXPECT_GE(all.right, Floor(std::array{78, 76, 70, 65, 37}[std::size_t(level)]));
    EXPECT_EQ(all.offVertex, 0) << failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, NeighbourShadow, ::testing::Range(0, int(kShadowBlurs.size())), ShadowBlurName);

}  // namespace
