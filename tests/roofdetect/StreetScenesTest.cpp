// The automatic roof on pictures as a user's would be: several buildings per picture seen by the
// tests' own camera at tilts of 10 to 39 degrees, walls in two greys, roofs with pixel noise,
// face, roof and ground greys 30 to 120 levels apart, each picture also blurred as a lens and
// resampling blur a photograph (Gaussian of 0.5, 0.7, 1.0, 1.5 and 2.0 pixels). Every building is
// double-clicked at a whole pixel, as the window delivers a click. A height given is right within
// max(0.5 m, 1.5 picture units of the true wall), or none is given; never a wrong one. Each blur
// level prints how many heights were right, none and wrong.
#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "photoinput/PhotoModel.h"
#include "platform/NumberText.h"
#include "roofdetect/AutoRoof.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/RoofMeasures.h"
#include "tests/roofdetect/Streets.h"
#include "tests/scene/SceneRender.h"

namespace {

using namespace streets;

class StreetScenes : public ::testing::TestWithParam<int> {};

// The sharp scenes' own floor, one below the 27 they held before: since the grey below a face's
// bottom is compared with the grey beside the line clear of the bottom's blur (so that a dark
// storey near the ground's grey gives none rather than its top), one block's ground patch below a
// foot reads just past the tolerance of the ground beside it, and that wall gives none (26 right,
// none wrong). The blurred levels keep their floors.
constexpr int kSharpRightSinceTheGreyBesideTheLine = 26;

TEST_P(StreetScenes, EachHeightIsRightOrThereIsNone)
{
    const std::size_t level = std::size_t(GetParam());
    const double sigma = kBlurSigmas[level];
    Tally all;
    std::string failures;
    for (const Street& s : Streets()) {
        all += Judge(s, Picture(s, sigma), failures);
    }
    const std::string label = sigma == 0 ? "sharp" : "blur " + platform::FormatFixed(sigma, "0.0") + " px";
    std::cout << "[ heights  ] " << label << ": " << all.right << " right, " << all.none << " none, " << all.wrong << " wrong, "
              << all.missed << " roofs not found\n";
    RecordProperty("right", all.right);
    RecordProperty("none", all.none);
    RecordProperty("wrong", all.wrong);
    EXPECT_EQ(all.wrong, 0) << failures;
    EXPECT_EQ(all.missed, 0) << failures;
    EXPECT_EQ(all.offVertex, 0) << failures;
    // Blurred by more than a pixel the roof's outline rounds off the corners: at 1.5 px one wall's
    // top lies 3.9 units from an L's inner corner, at 2 px two lie 1.8 and 5.6 units off theirs,
    // their heights right. That many at most there.
    EXPECT_LE(all.offCorner, (BlurFloors{0, 0, 0, 0, 1, 2})[level]) << failures;
    // The right heights these scenes reach at every blur level; a change that lowers it says why.
    EXPECT_GE(all.right, level == 0 ? kSharpRightSinceTheGreyBesideTheLine : (BlurFloors{27, 27, 27, 27, 26, 18})[level]) << failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, StreetScenes, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);

// Blurred by 1 pixel, the face's lower corner beside this building's wall edge is so rounded that
// the whole face pixels along the edge stop 3 pixels above the foot, and the line just inside the
// face starts 20 grey levels off the face's grey (the side's grey mixed in): the foot is found by
// following that line in its own grey, and the height is right.
TEST(StreetScenesBlurredFoot, RoundedLowerCornerStillGivesTheRightHeight)
{
    Street s = Block(20.0, 60);
    s.judged = {0};
    s.clicks.resize(1);
    std::string failures;
    const Tally t = Judge(s, Picture(s, 1.0), failures);
    EXPECT_EQ(t.right, 1) << failures;
}

// Under sky light a wall's lower part sees less of the sky, and its grey falls smoothly towards its
// foot: here by 30 levels, farther than the face's tolerance from the grey at its top. Blurred by
// more than a pixel, the face's whole pixels thin out above the foot and none cross the bottom
// beside the edge; read against the face's own grey just above the foot, the bottom gives the
// walls their heights (8 and 4 of 24; read against the top's grey, 2 at each), and none a wrong one.
TEST(SkyShadedWalls, AFaceDarkeningTowardsItsFootGivesTheRightHeightOrNone)
{
    struct Case {
        double sigma;
        int right;
    };
    for (const auto [sigma, right] : {Case{1.5, 7}, Case{2.0, 4}}) {
        Tally all;
        std::string failures;
        for (const double tilt : {20.0, 30.0, 39.0}) {
            for (const int contrast : {30, 60}) {
                Street s = Block(tilt, contrast);
                s.style.wallSkyShade = 30;
                all += Judge(s, Picture(s, sigma), failures);
            }
        }
        std::cout << "[ heights  ] sky-shaded walls, blur " << sigma << " px: " << all.right << " right, " << all.none << " none, " << all.wrong
                  << " wrong\n";
        EXPECT_EQ(all.wrong, 0) << failures;
        EXPECT_GE(all.right, right) << failures;
    }
}

// Where a taller building's roof touches a lower one's in the picture, the two roofs grow into
// one region; a wall edge from the taller building's corner would give its height to the roof
// clicked behind it. The boundary between the two roofs, a step of 3 or 6 grey levels against
// roofs of grain +-2, shaded or not, keeps that wall from the roof behind: each building's height
// is its own, or there is none. The nearer building, clicked on its own roof, gives its own
// height (a floor per blur level: sharp, its unshaded single face loses some).
TEST(TouchingRoofs, EachBuildingGetsItsOwnHeightOrNone)
{
    for (const double sigma : {0.0, 0.7}) {
        int nearRight = 0;
        for (const double tilt : {25.0, 35.0}) {
            for (const int step : {3, 6}) {
                for (const int shading : {0, 8}) {
                    for (const int sign : {1, -1}) {
                        Street s = TouchingRoofs(tilt, 211 - sign * step / 2, 211 - sign * step / 2 + sign * step);
                        s.style.roofShading = shading;
                        SCOPED_TRACE(s.name + " shaded by " + std::to_string(shading) + " blurred by " + platform::FormatFixed(sigma, "0.0"));
                        std::string failures;
                        const QImage image = Picture(s, sigma);
                        Street farther = s, nearer = s;
                        farther.judged = {0};
                        farther.clicks = {s.clicks[0]};
                        nearer.judged = {1};
                        nearer.clicks = {s.clicks[1]};
                        const Tally near = Judge(nearer, image, failures);
                        Tally both = Judge(farther, image, failures);
                        both += near;
                        EXPECT_EQ(both.wrong, 0) << failures;
                        EXPECT_EQ(both.missed, 0) << failures;
                        nearRight += near.right;
                    }
                }
            }
        }
        std::cout << "[ heights  ] nearer building, blur " << sigma << " px: " << nearRight << " right of 16\n";
        EXPECT_GE(nearRight, sigma == 0.0 ? 10 : 16) << "blur " << sigma;
    }
}

// Photo points every `every` pixels over what shows of building `b`'s roof, each with all of the
// roof within `inside` pixels around it: read from the street drawn with that roof alone in a
// grey of its own, flat, on flat ground.
std::vector<QPointF> ClicksOverTheRoof(const Street& s, std::size_t b, int inside, int every)
{
    constexpr int kMarked = 250;
    std::vector<Building> buildings = s.buildings;
    for (Building& other : buildings) other.roofGrey = 100;
    buildings[b].roofGrey = kMarked;
    testscene::Style flat;
    flat.wallLightest = 36;
    flat.wallDarkest = 90;
    flat.groundPatches = 0;
    flat.groundNoise = 0;
    const QImage marked = testscene::Render(s.camera, buildings, flat);
    auto onRoof = [&](int x, int y) { return marked.rect().contains(x, y) && qRed(marked.pixel(x, y)) == kMarked; };
    std::vector<QPointF> clicks;
    for (int y = 0; y < marked.height(); y += every) {
        for (int x = 0; x < marked.width(); x += every) {
            bool all = true;
            for (int dy = -inside; dy <= inside && all; ++dy) {
                for (int dx = -inside; dx <= inside && all; ++dx) {
                    all = dx * dx + dy * dy > inside * inside || onRoof(x + dx, y + dy);
                }
            }
            if (all) clicks.push_back(s.camera.ToPhoto(QPointF(x, y)));
        }
    }
    return clicks;
}

// Wherever the farther roof of two touching ones is double-clicked (every 4 pixels over what
// shows of it, at least 6 pixels inside), the way from the click to the nearer building's corner
// crosses the boundary between the roofs, and no height of the nearer building is given to it:
// also where that way's readings drop out about the boundary (the box leaves the region's band
// there) over more than the span compared. Steps of 3, 6 and 20 levels either way, sharp and
// blurred. The farther building shows no wall of its own (none is right); the nearer one,
// clicked on its own roof, gives its height (a floor per blur level; sharp, its unshaded single
// face loses most). A click the gate refuses (a roof 10 levels or more from the picture's bright
// peak) gives no height either. Up to 1.5 px of blur: blurred by 2 px, the steps of 3 levels no
// longer keep the nearer building's wall from the farther roof (14 m read as 38 m for 9 clicks on
// four of the twelve streets), which the roof's own boundary must mend, not the wall edge.
// Reading the way from a span behind the click as well (on the clicked roof, so that a boundary
// near the click has readings a span before it) left the nine as they were.
TEST(TouchingRoofs, AClickAnywhereOnTheFartherRoofGivesNoOtherBuildingsHeight)
{
    const auto& sigmas = kBlurSigmas;
    const BlurFloors nearFloor{1, 9, 10, 11, 6};
    constexpr std::size_t kUpToOneAndAHalfPixels = 5;
    for (std::size_t level = 0; level < kUpToOneAndAHalfPixels; ++level) {
        const double sigma = sigmas[level];
        int nearRight = 0, clicks = 0;
        for (const double tilt : {25.0, 35.0}) {
            for (const int step : {3, 6, 20}) {
                for (const int sign : {1, -1}) {
                    Street s = TouchingRoofs(tilt, 211 - sign * step / 2, 211 - sign * step / 2 + sign * step);
                    SCOPED_TRACE(s.name + " blurred by " + platform::FormatFixed(sigma, "0.0"));
                    const QImage image = Picture(s, sigma);
                    Street farther = s, nearer = s;
                    farther.clicks = ClicksOverTheRoof(s, 0, 6, 4);
                    farther.judged.assign(farther.clicks.size(), 0);
                    nearer.judged = {1};
                    nearer.clicks = {s.clicks[1]};
                    std::string failures;
                    const Tally far = Judge(farther, image, failures);
                    const Tally near = Judge(nearer, image, failures);
                    EXPECT_EQ(far.wrong + near.wrong, 0) << failures;
                    nearRight += near.right;
                    clicks += int(farther.clicks.size());
                }
            }
        }
        std::cout << "[ heights  ] blur " << sigma << " px: " << clicks << " clicks on the farther roofs, " << nearRight << " of 12 nearer buildings right\n";
        EXPECT_GE(nearRight, nearFloor[level]) << "blur " << sigma;
    }
}

// A building at each of the picture's borders, its walls or its roof running out of the picture,
// at tilts of 20, 33 and 39 degrees. Beyond the border nothing is known: the picture reads 0 there,
// which once passed for flat ground below the face (a 30 m building whose walls ran out of the
// picture's bottom got 20.9 m at a tilt of 33 degrees and 11.0 m at 39). No foot is found there,
// and a face whose reads reach past the border does not show its foot; walls whose feet the
// picture shows keep their heights (a floor per blur level).
TEST_P(StreetScenes, ABuildingAtThePicturesBorderGetsItsHeightOrNone)
{
    const std::size_t level = std::size_t(GetParam());
    const double sigma = kBlurSigmas[level];
    Tally all;
    std::string failures;
    for (const Border border : {Border::Bottom, Border::Left, Border::Right, Border::Top}) {
        // At the top the roof runs out of the picture; one cut by much more than a twentieth of
        // the building's picture is not found at all. The walls below it stay whole.
        const std::array<double, 2> outs = border == Border::Top ? std::array{0.02, 0.05} : std::array{0.15, 0.35};
        for (const double tilt : {20.0, 33.0, 39.0}) {
            for (const double turn : {0.0, 35.0}) {
                for (const double out : outs) {
                    const Street s = AtTheBorder(tilt, border, 30.0, turn, out);
                    all += Judge(s, Picture(s, sigma), failures);
                }
            }
        }
    }
    std::cout << "[ heights  ] buildings at the border, blur " << sigma << " px: " << all.right << " right, " << all.none << " none, "
              << all.wrong << " wrong\n";
    EXPECT_EQ(all.wrong, 0) << failures;
    EXPECT_EQ(all.missed, 0) << failures;
    EXPECT_EQ(all.offVertex, 0) << failures;
    const int floor = BlurFloors{23, 24, 28, 27, 20, 16}[level];
    EXPECT_GE(all.right, floor) << failures;
}

// Buildings of 15, 30 and 50 m whose lowest foot lies 10, 20 or 40 pixels above the picture's bottom
// border, the ground plainly in the picture below it, at tilts of 20, 33 and 39 degrees, square to
// the view or turned 35 degrees (two faces meeting at a crease above the lowest foot). Whether the
// foot stands is read from what the picture shows below it, as far as reading the foot reaches:
// the ground running on past the border below is no storey whose end is unknown (a 30 m box 20
// pixels above the border, turned 35 degrees at tilt 33, once gave no height at all). Each height
// right or none, and a floor of right ones per blur level (sharp, 0.5, 0.7, 1.0 px). Square to the
// view, feet 10 pixels beyond the border cut both front walls: no height.
TEST_P(StreetScenes, AFootJustAboveTheBottomBorderGetsItsHeightAndACutWallNone)
{
    const std::size_t level = std::size_t(GetParam());
    const double sigma = kBlurSigmas[level];
    Tally above, cut;
    std::string failures;
    for (const double height : {15.0, 30.0, 50.0}) {
        for (const double tilt : {20.0, 33.0, 39.0}) {
            for (const double turn : {0.0, 35.0}) {
                for (const double pixels : {10.0, 20.0, 40.0}) {
                    const Street s = AtTheBorder(tilt, Border::Bottom, height, turn, 0.0, -pixels);
                    above += Judge(s, Picture(s, sigma), failures);
                }
                if (turn == 0.0) {
                    const Street s = AtTheBorder(tilt, Border::Bottom, height, turn, 0.0, 10.0);
                    cut += Judge(s, Picture(s, sigma), failures);
                }
            }
        }
    }
    std::cout << "[ heights  ] feet just above the bottom border, blur " << sigma << " px: " << above.right << " right, " << above.none
              << " none, " << above.wrong << " wrong; walls cut by it " << cut.right << " right, " << cut.none << " none, " << cut.wrong
              << " wrong\n";
    EXPECT_EQ(above.wrong, 0) << failures;
    EXPECT_EQ(above.missed + cut.missed, 0) << failures;
    EXPECT_EQ(above.offVertex, 0) << failures;
    EXPECT_EQ(cut.right + cut.wrong, 0) << failures;
    const int floor = BlurFloors{36, 35, 34, 33, 31, 25}[level];
    EXPECT_GE(above.right, floor) << failures;
}

// A nearer building's roof hides the foot of the far building's wall (HiddenFoot), the nearer
// roof in greys 70 to 180: no roof grey, so nothing but the line the face ends on tells it from
// the ground. At the far building's silhouette corners that line runs on past the building as the
// nearer roof's back edge, the ground above it and the nearer roof below: no height, sharp or
// blurred (blur once turned the nearer roof's edge into a foot: 20.5 m for 36.0 m). A twin of the
// far building beside it, its foot on the ground, keeps its right height (a floor per blur level).
TEST_P(StreetScenes, ANearerRoofOfAnotherGreyHidingTheFootGivesNoHeight)
{
    const std::size_t level = std::size_t(GetParam());
    const double sigma = kBlurSigmas[level];
    Tally hidden, twins;
    std::string failures;
    for (const double tilt : {20.0, 27.0, 33.0}) {
        for (const int nearerGrey : {70, 100, 130, 160, 180}) {
            Street s = HiddenFoot(tilt);
            s.name += "_nearer_roof_" + std::to_string(nearerGrey);
            s.buildings[1].roofGrey = nearerGrey;
            const double scale = s.camera.range() / 300.0;
            AddBuilding(s, {-230, 60}, s.buildings[0].height, 0, false, 15 * scale, 10 * scale, s.buildings[0].roofGrey);
            const QImage image = Picture(s, sigma);
            Street far = s, twin = s;
            far.judged = {0};
            far.clicks = {s.clicks[0]};
            twin.judged = {2};
            twin.clicks = {Inside(s.camera, s.buildings[2])};
            hidden += Judge(far, image, failures);
            twins += Judge(twin, image, failures);
        }
    }
    std::cout << "[ heights  ] nearer roofs hiding the foot, blur " << sigma << " px: " << hidden.right << " right, " << hidden.none << " none, "
              << hidden.wrong << " wrong; twins beside them " << twins.right << " right of 15\n";
    EXPECT_EQ(hidden.wrong + twins.wrong, 0) << failures;
    EXPECT_EQ(hidden.missed + twins.missed, 0) << failures;
    EXPECT_GE(twins.right, (BlurFloors{4, 13, 13, 13, 14, 0})[level]) << failures;
}

// Two touching roofs drawn at random from a seed: a lower building behind a taller one at a tilt
// of 15 to 39 degrees, anywhere in the picture, of random sizes and heights, the nearer one
// shifted sideways and covering a fifth to a half of the farther roof's depth; roof greys 206 to
// 214 with the nearer roof 3 to 20 levels lighter or darker, shaded or not along any direction,
// mottled or not, the sun anywhere.
Street RandomTouchingRoofs(unsigned seed)
{
    std::mt19937 rng(seed);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    Street s = NewStreet("random_touching_roofs_" + std::to_string(seed), uni(15, 39));
    const ViewCamera& camera = s.camera;
    const double scale = camera.range() / 300.0;
    const double farHeight = uni(8, 20), nearHeight = farHeight + uni(12, 30);
    const double farHalf = uni(10, 18) * scale, depth = uni(18, 30) * scale;
    const double nearLeft = uni(-0.9, 0.3) * farHalf, nearRight = nearLeft + uni(1.0, 2.0) * farHalf, nearDepth = uni(8, 16) * scale;
    const QPointF at(uni(-200, 200), uni(-120, 160));
    const int farGrey = 206 + int(uni(0, 9));
    const int step = int(uni(3, 21)) * (uni(0, 1) < 0.5 ? -1 : 1);
    const double hiddenPart = uni(0.2, 0.5);
    s.style.roofNoise = 2;
    s.style.roofShading = uni(0, 1) < 0.5 ? 0 : int(uni(2, 9));
    s.style.shadeAzimuthDegrees = uni(0, 360);
    s.style.roofBlotches = uni(0, 1) < 0.3 ? 2 : 0;
    s.style.sunAzimuthDegrees = uni(0, 360);
    s.style.seed = seed;
    const auto g = camera.OnLevel(at, farHeight);
    const QPointF c(g->x, g->y);
    const double farFront = c.y() - depth / 2;
    // The sight line over the near roof's back edge meets the far roof `hiddenPart` of its depth in.
    const double hidden = farFront + depth * hiddenPart;
    const double eyeY = camera.eye().y, eyeZ = camera.eye().z;
    const double nearBack = eyeY + (hidden - eyeY) * (eyeZ - nearHeight) / (eyeZ - farHeight);
    s.buildings.push_back({{{c.x() - farHalf, farFront}, {c.x() + farHalf, farFront}, {c.x() + farHalf, farFront + depth}, {c.x() - farHalf, farFront + depth}},
                           farHeight, farGrey});
    s.buildings.push_back({{{c.x() + nearLeft, nearBack - nearDepth}, {c.x() + nearRight, nearBack - nearDepth}, {c.x() + nearRight, nearBack},
                            {c.x() + nearLeft, nearBack}}, nearHeight, farGrey + step});
    return s;
}


// Whichever of two touching roofs at random placements (seeds 1 to 20) is double-clicked, every 6
// pixels over what shows of each, at least 6 pixels inside it, no height of the other building
// is given: each click gives its own building's height or none, sharp and blurred, and the right
// heights hold (a floor per blur level: sharp, 0.5, 0.7, 1.0 px, over both roofs' clicks). A
// click the gate refuses (a roof 10 levels or more from the picture's bright peak) gives no
// roof. Blurred, seed 20's farther building gives none: the grey beside its edge's line below
// the foot differs from the grey past its face's bottom and the outline goes on down the line,
// as a lower storey's does, and no storey can be followed there. Seed 221 puts the nearer roof's
// corner where the two roofs meet and leaves the nearer roof too narrow there for the way's boxes:
// every way from the farther roof reads its own grey up to the corner, and once gave the nearer
// building's height for nearly every click.
TEST(TouchingRoofs, AtRandomPlacementsEachClickGivesItsOwnBuildingsHeightOrNone)
{
    const auto& sigmas = kBlurSigmas;
    const BlurFloors floors{350, 270, 308, 268, 264, 184};
    std::vector<unsigned> seeds;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        seeds.push_back(seed);
    }
    seeds.push_back(221);
    for (std::size_t level = 0; level < kBlurSigmas.size(); ++level) {
        Tally far, near;
        std::string failures;
        for (const unsigned seed : seeds) {
            const Street s = RandomTouchingRoofs(seed);
            const QImage image = Picture(s, sigmas[level]);
            for (std::size_t b = 0; b < 2; ++b) {
                Street clicked = s;
                clicked.clicks = ClicksOverTheRoof(s, b, 6, 6);
                clicked.judged.assign(clicked.clicks.size(), b);
                (b == 0 ? far : near) += Judge(clicked, image, failures);
            }
        }
        std::cout << "[ heights  ] random touching roofs, blur " << sigmas[level] << " px: farther roof " << far.right << " right, " << far.none
                  << " none, " << far.wrong << " wrong; nearer roof " << near.right << " right, " << near.none << " none, " << near.wrong << " wrong\n";
        EXPECT_EQ(far.wrong + near.wrong, 0) << WrongHeights(failures);
        EXPECT_GE(far.right + near.right, floors[level]) << "blur " << sigmas[level];
    }
}


// Two touching roofs (seed 13) blurred by 0.7 px grow into one region, and the outline laid on
// their outer edge has a corner beside the nearer building's front corner, where the farther,
// lower building's wall shows 19 levels from the nearer one's face, within the face's tolerance:
// its edge was followed as the nearer face's, down to its own foot, and gave 6.8 m for the nearer
// building's 46.4 m. That wall's face goes on up inside the roof's corner; a wall hanging from the
// corner has the roof there.
TEST(TouchingRoofs, AWallWhoseFaceGoesOnInsideTheRoofsCornerIsAnotherBuildings)
{
    const Street s = RandomTouchingRoofs(13);
    Street nearer = s;
    nearer.clicks = ClicksOverTheRoof(s, 1, 6, 6);
    nearer.judged.assign(nearer.clicks.size(), 1);
    std::string failures;
    const Tally t = Judge(nearer, Picture(s, 0.7), failures);
    std::cout << "[ heights  ] nearer roof of seed 13 at 0.7 px: " << t.right << " right, " << t.none << " none, " << t.wrong << " wrong\n";
    EXPECT_EQ(t.wrong, 0) << WrongHeights(failures);
}

// Seed 18 at 0.5 px: the farther roof's left side reads its step on one line but for two reads
// near its far end, beside the short side the region cut the corner off with. Blurred this little
// the region stops at the step itself, and the side left where it put it runs on the roof's edge;
// laid on the reads' line instead, it moved the front corner half a pixel along the front side,
// which the nearer building cuts short, and the corner's wall was no longer found there (13.2 m
// read from the corner, none after).
TEST(TouchingRoofs, ANearlySharpSideLeftWhereTheRegionPutItKeepsItsCornersWall)
{
    const Street s = RandomTouchingRoofs(18);
    Street farther = s;
    farther.clicks = {ClicksOverTheRoof(s, 0, 6, 6).at(13)};
    farther.judged = {0};
    std::string failures;
    const Tally t = Judge(farther, Picture(s, 0.5), failures);
    EXPECT_EQ(t.right, 1) << failures;
}

// One building blurred by 2 px whose wall faces lie 100 to 160 levels below its roof, the one
// that shows the wall far darker than the roof: the blur holds the face's own grey off its top and
// its edge by about two of its sigmas, so the face's boundary begins 7 px down the line from the
// roof's vertex, or 3 to 5 px beside it, farther than a pixel's blur leaves it. The reaches at
// which the vertex stands on such a face widen with the blur the roof's outline shows, and each
// wall gives its right height.
TEST(BlurredCorner, AFaceWhoseGreyBeginsFarBelowTheRoofsVertexGivesTheRightHeight)
{
    struct Case {
        double tilt;
        int contrast;
        double turn;
    };
    for (const Case& c : {Case{25.0, 100, 20.0}, Case{35.0, 100, 65.0}, Case{35.0, 120, 0.0}, Case{35.0, 120, 65.0}}) {
        Street s = NewStreet("tilt_" + std::to_string(int(c.tilt)) + "_contrast_" + std::to_string(c.contrast) + "_turn_" + std::to_string(int(c.turn)), c.tilt);
        const double scale = s.camera.range() / 300.0;
        AddBuilding(s, {0, 30}, 25.0, c.turn, false, 15 * scale, 10 * scale, 212);
        AddBuilding(s, {-200, -120}, 20.0, 10.0, false, 15 * scale, 10 * scale, 212);  // the picture's bright peak
        SetContrast(s.style, c.contrast);
        s.judged = {0};
        s.clicks = {Inside(s.camera, s.buildings[0])};
        SCOPED_TRACE(s.name);
        std::string failures;
        const Tally t = Judge(s, Picture(s, 2.0), failures);
        EXPECT_EQ(t.right, 1) << failures;
        EXPECT_EQ(t.offVertex, 0) << failures;
    }
}

// Random streets blurred by 1 pixel where the measured wall edge runs along the building's corner
// and the lighter face of its other wall narrows to a wedge there: blur mixes the wedge's end with
// the ground, so the face seems to end a few pixels above the foot on a line parallel to its top.
// No height is given rather than one a few metres short, and the streets' other buildings keep
// their right heights.
TEST(RandomStreets, AWedgeFaceBlurredAtTheCornerGivesNoWrongHeight)
{
    const std::vector<Street> streets = RandomStreets(20261211u, 27);
    int right = 0;
    for (const int n : {13, 23}) {
        SCOPED_TRACE(streets[std::size_t(n)].name);
        std::string failures;
        const Street& s = streets[std::size_t(n)];
        const Tally t = Judge(s, Picture(s, 1.0), failures);
        EXPECT_EQ(t.wrong, 0) << failures;
        EXPECT_EQ(t.offVertex, 0) << failures;
        right += t.right;
    }
    // The other buildings of these streets keep their right heights.
    std::cout << "[ heights  ] " << right << " right\n";
    EXPECT_GE(right, 1);
}

// Random streets, slightly blurred, where a wall's height once came out 0.6 to 1.9 m off:
// - the roof's vertex lay 1 to 2.4 pixels beside the building's corner (blur cut the corner off
//   the outline), and the wall was measured along the line from the vertex, not along the
//   building's edge: where the face's top and bottom meet the edge at a small angle, that lean
//   alone moved their crossings apart by a pixel or more, and a wall standing beside the corner
//   gave a wrong height where the edge runs nearly level in the picture (22.9 m read as 24.8);
// - the face's top met the edge at 17 to 20 degrees, where an end placed a third of a pixel off
//   across its own line lies a pixel off along the edge;
// - the face's top met the edge at about 27 degrees, and the face's ends were read beside the
//   edge within a pixel or two across it, where the other face's grey blurred in (a building
//   among others drawn closer together: 25.5 m read as 24.8).
// Each height is now right, or there is none.
TEST(RandomStreets, ABlurCutCornerOrAFaceMeetingTheEdgeAtASmallAngleGivesNoWrongHeight)
{
    struct Case {
        unsigned seed;
        int scene;
        double sigma;
        double pull = 1.0;
    };
    const Case cases[] = {{20261211u, 26, 1.0}, {20261211u, 18, 0.7}, {20261211u, 18, 1.0}, {777u, 1, 0.5},     {777u, 1, 0.7},
                          {4242u, 0, 0.7},      {4242u, 25, 1.0},     {31337u, 28, 0.7},    {777u, 26, 1.0, 0.5}};
    int right = 0;
    for (const Case& c : cases) {
        const Street s = RandomStreets(c.seed, c.scene + 1, c.pull)[std::size_t(c.scene)];
        SCOPED_TRACE(s.name + " blurred by " + platform::FormatFixed(c.sigma, "0.0") + " px");
        std::string failures;
        const Tally t = Judge(s, Picture(s, c.sigma), failures);
        EXPECT_EQ(t.wrong, 0) << failures;
        EXPECT_EQ(t.offVertex, 0) << failures;
        right += t.right;
    }
    // The other buildings of these streets keep their right heights. (One more was right before
    // an edge had to hold its height against the nadir's place: one of random_20261211_26 at 1.0 px leans
    // so far that a nadir a pixel off would move its height beyond a right one.)
    std::cout << "[ heights  ] " << right << " right\n";
    EXPECT_GE(right, 15);
}

// A building at the nadir's row near the picture's side, seen at a tilt of 15 degrees: its
// vertical edge runs nearly level in the picture, so its ends lie in nearly one row, and the
// height read from their rows came out -47.5 m for 36.0 m. Such an edge gives no height; the
// street's other buildings keep theirs.
TEST(RandomStreets, AnEdgeRunningNearlyLevelInThePictureGivesNoHeight)
{
    const Street s = RandomStreets(11u, 4)[3];
    std::string failures;
    const Tally t = Judge(s, Picture(s, 0.7), failures);
    EXPECT_EQ(t.wrong, 0) << failures;
    std::cout << "[ heights  ] " << t.right << " right\n";
    EXPECT_GE(t.right, 2) << failures;
}

// The smaller angle (degrees) at which a face's top meets the vertical edge below the box's
// lowest roof corner, where two faces meet there (the roof's two edges on either side of the
// vertical edge); none where one face or none shows below that corner.
std::optional<double> LowestCreaseSliverDegrees(const ViewCamera& camera, const Building& b)
{
    const std::vector<QPointF> c = testscene::RoofCorners(camera, b);
    const std::size_t n = c.size();
    const std::size_t i = std::size_t(std::min_element(c.begin(), c.end(), [](QPointF p, QPointF q) { return p.y() < q.y(); }) - c.begin());
    const QPointF down = testscene::FootCorner(camera, b, i) - c[i];
    const QPointF e1 = c[(i + n - 1) % n] - c[i], e2 = c[(i + 1) % n] - c[i];
    auto sine = [&](QPointF e) { return (down.x() * e.y() - down.y() * e.x()) / (std::hypot(down.x(), down.y()) * std::hypot(e.x(), e.y())); };
    if (sine(e1) * sine(e2) >= 0) return std::nullopt;
    return std::asin(std::min(std::abs(sine(e1)), std::abs(sine(e2)))) * 180 / M_PI;
}

// Boxes whose lowest roof corner is a crease with one of its faces seen nearly edge-on, the two
// faces in greys sun and shade keep well apart (30 levels or more: two faces of one grey are one
// face to the wall search): at each of the four places, the first turn from 0 on (half-degree
// steps) at which that face's top meets the crease at `sliver` degrees, within a quarter degree.
// Walls `contrast` to 110 levels below the roof, on dark ground.
Street CreaseSlivers(double tilt, int contrast, double sliver)
{
    Street s = NewStreet("crease_tilt_" + std::to_string(int(tilt)) + "_sliver_" + std::to_string(int(sliver)), tilt);
    SetContrast(s.style, contrast);
    s.style.wallDarkest = 110;
    s.style.groundGrey = 40;
    s.style.seed = unsigned(tilt) * 13 + unsigned(sliver);
    const double scale = s.camera.range() / 300.0;
    auto fits = [&](const Building& b) {
        const auto degrees = LowestCreaseSliverDegrees(s.camera, b);
        if (!degrees || std::abs(*degrees - sliver) > 0.25) return false;
        const std::vector<QPointF> c = testscene::RoofCorners(s.camera, b);
        const std::size_t i = std::size_t(std::min_element(c.begin(), c.end(), [](QPointF p, QPointF q) { return p.y() < q.y(); }) - c.begin());
        return std::abs(testscene::WallGrey(b, (i + c.size() - 1) % c.size(), s.style) - testscene::WallGrey(b, i, s.style)) >= 30;
    };
    for (const QPointF at : {QPointF(-230, 150), QPointF(210, 170), QPointF(-190, -150), QPointF(190, -120)}) {
        for (double turn = 0.0; turn < 180.0; turn += 0.5) {
            AddBuilding(s, at, 28.0, turn, false, 15 * scale, 9 * scale, 212);
            if (fits(s.buildings.back())) break;
            s.buildings.pop_back();
        }
    }
    JudgeEvery(s);
    return s;
}

// At a crease whose lowest face is seen nearly edge-on (its top and bottom meet the crease at 10
// to 25 degrees), the ends of that face cannot be placed along the edge to a height's precision,
// and it gives no edge; the other face of the crease, seen squarely, gives the height. Never a
// wrong height; a floor of right ones per blur level. Blurred by more than a pixel the roof's
// outline rounds off at the corners: at 1.5 px one wall's top lies 1.58 units from its corner, at
// 2 px one 2.23 units, their heights right; that many at most there (kOffCorner).
class CreaseSliverScenes : public ::testing::TestWithParam<int> {};

TEST_P(CreaseSliverScenes, TheCreasesOtherFaceGivesTheHeight)
{
    const double sigma = kBlurSigmas[std::size_t(GetParam())];
    const int floor = BlurFloors{35, 34, 34, 34, 30, 20}[std::size_t(GetParam())];
    constexpr BlurFloors kOffCorner{0, 0, 0, 0, 1, 1};
    Tally all;
    std::string failures;
    int n = 0;
    for (const double tilt : {15.0, 21.0, 27.0, 33.0, 38.0}) {
        for (const double sliver : {12.0, 18.0, 24.0}) {
            const Street s = CreaseSlivers(tilt, 30 + 10 * (n++ % 3), sliver);
            all += Judge(s, Picture(s, sigma), failures);
        }
    }
    std::cout << "[ heights  ] creases, blur " << sigma << " px: " << all.right << " right, " << all.none << " none, " << all.wrong << " wrong\n";
    EXPECT_EQ(all.wrong, 0) << failures;
    EXPECT_EQ(all.missed, 0) << failures;
    EXPECT_EQ(all.offVertex, 0) << failures;
    EXPECT_LE(all.offCorner, kOffCorner[std::size_t(GetParam())]) << failures;
    EXPECT_GE(all.right, floor) << failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, CreaseSliverScenes, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);

// Boxes turned square to the view, so that the roof's front edge runs level in the picture and its
// two front corners tie for lowest, at places off the picture's middle where one side wall shows
// beside the front wall. The sun from behind leaves the front wall in deep shade, darker than
// either band of the wall search (130 levels below the roof); the side wall shows in the lower
// band. Where the tied corner that comes first has only the shaded front wall below it, the search
// there finds no face; the side wall, below the other tied corner or the back corner above it,
// gives the height. Never a wrong height; a floor of right ones per blur level. Blurred by more
// than a pixel the roof's outline rounds off at the corners: at 1.5 px three walls' tops lie 2.15,
// 2.47 and 3.72 units from their corners (the one at 2.47, at tilt 16, since the wall's bottom is
// read up to a window or sill at the foot farther out), at 2 px one 3.55 units, their heights
// right; that many at most there (kOffCorner).
class TiedLowestCorners : public ::testing::TestWithParam<int> {};

TEST_P(TiedLowestCorners, AnotherCornersFaceGivesTheHeight)
{
    const double sigma = kBlurSigmas[std::size_t(GetParam())];
    const int floor = BlurFloors{6, 5, 2, 9, 8, 10}[std::size_t(GetParam())];
    constexpr BlurFloors kOffCorner{0, 0, 0, 0, 3, 1};
    Tally all;
    std::string failures;
    for (const double tilt : {16.0, 20.0, 24.0, 28.0, 32.0, 36.0}) {
        Street s = NewStreet("tied_corners_tilt_" + std::to_string(int(tilt)), tilt);
        const double scale = s.camera.range() / 300.0;
        for (const QPointF at : {QPointF(-280, 150), QPointF(260, 170), QPointF(-250, -150), QPointF(250, -120)}) {
            AddBuilding(s, at, 30.0, 0.0, false, 12 * scale, 9 * scale, 212);
        }
        SetContrast(s.style, 30);
        s.style.wallDarkest = 130;
        s.style.groundGrey = 40;
        s.style.sunAzimuthDegrees = 90;
        s.style.seed = unsigned(tilt) * 17;
        JudgeEvery(s);
        all += Judge(s, Picture(s, sigma), failures);
    }
    std::cout << "[ heights  ] tied corners, blur " << sigma << " px: " << all.right << " right, " << all.none << " none, " << all.wrong << " wrong\n";
    EXPECT_EQ(all.wrong, 0) << failures;
    EXPECT_EQ(all.missed, 0) << failures;
    EXPECT_EQ(all.offVertex, 0) << failures;
    EXPECT_LE(all.offCorner, kOffCorner[std::size_t(GetParam())]) << failures;
    EXPECT_GE(all.right, floor) << failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, TiedLowestCorners, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);

// A roof whose outline carries small spikes (fittings, a tree's crown over the edge: plates of
// 1 x 1.5 m in the roof's grey every few metres along its sides) and an L beside it, sharp and
// blurred by up to 2 px: the spiky roof is stored, with at most 17 corners, and the L keeps its six
// corners, each within 3 units.
TEST_P(StreetScenes, SpikyOutlineKeepsAtMostSeventeenCornersAndAnLItsSix)
{
    const std::size_t level = std::size_t(GetParam());
    const double sigma = kBlurSigmas[level];
    const ViewCamera camera = ViewCamera::FromTilt(33.0, kEyeAltitude, kSize);
    const double plan = ViewCamera::PlanAltitudeFor(33.0, kEyeAltitude);
    const auto at = [&](QPointF photo, double height) {
        const auto g = camera.OnLevel(photo, height);
        return QPointF(g->x, g->y);
    };
    const QPointF c = at({-150, 40}, 15.0);
    std::vector<Building> buildings{{Placed(c, {{-16, -10}, {16, -10}, {16, 10}, {-16, 10}}, 15), 15.0, 212},
                                    {Placed(at({200, 20}, 15.0), {{-12, -12}, {12, -12}, {12, 0}, {0, 0}, {0, 12}, {-12, 12}}, 30), 15.0, 212}};
    std::vector<testscene::Spike> spikes;
    const std::vector<QPointF>& f = buildings[0].footprint;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const QPointF a = f[i], e = f[(i + 1) % f.size()] - f[i];
        const double length = std::hypot(e.x(), e.y());
        const QPointF along = e / length, out(along.y(), -along.x());  // the footprint turns counter-clockwise
        for (double u = 2.5; u + 1.0 < length - 1.5; u += 3.5 + std::fmod(u, 2.0)) {
            const QPointF base = a + along * u;
            spikes.push_back({0, {base - out * 1.0, base + along * 1.0 - out * 1.0, base + along * 0.6 + out * 1.5, base + out * 1.2}});
        }
    }
    testscene::Style style;
    style.roofNoise = 2;
    const QImage image = roofpictures::GaussianBlurred(testscene::Render(camera, buildings, style, spikes), sigma);
    const roofdetect::GreyPicture picture(image);
    for (std::size_t b = 0; b < buildings.size(); ++b) {
        ResetAllDataBuildingData();
        SetPhotoPictureWidth(float(kSize.width()));
        const QPointF click = testscene::WholePixel(camera, Inside(camera, buildings[b]));
        const AutoRoofResult r = roofdetect::DetectRoofAndWall(picture, click.x(), click.y(), plan, kEyeAltitude);
        const std::vector<QPointF> corners = testscene::RoofCorners(camera, buildings[b]);
        const QPolygonF truth(QList<QPointF>(corners.begin(), corners.end()));
        const QPolygonF found = roofmeasures::Vertices(r.polygon);
        SCOPED_TRACE("building " + std::to_string(b) + " found " + roofmeasures::Describe(found) + " true " + roofmeasures::Describe(truth) + " click " + std::to_string(click.x()) + "," + std::to_string(click.y()) + r.message);
        ASSERT_EQ(r.outcome, AutoRoofOutcome::Detected);
        if (b == 0) {
            // Seventeen corners cannot follow every spike, nor need they: the roof without its
            // spikes is the truth here.
            EXPECT_GE(roofmeasures::IoU(truth, found), 0.85);
            EXPECT_LE(found.size(), 17);
        } else {
            EXPECT_GE(roofmeasures::IoU(truth, found), 0.9);
            EXPECT_EQ(found.size(), 6);
            EXPECT_LE(roofmeasures::WorstCornerDistance(truth, found), 3.0);
        }
    }
}

// The looks a street is drawn in: roofs shaded across (sun, vignetting, a stain: 8 grey levels
// from one side to the other), and ground of no grain (asphalt, a lawn, the flat blocks of a
// JPEG) or of one level; the plain look of the other tests has unshaded roofs on ground of +-6.
struct Look {
    const char* name;
    int roofShading;
    int groundNoise;
};
constexpr Look kShadedOnSmoothGround{"shaded roofs, smooth ground", 8, 0};
constexpr Look kShadedOnFineGround{"shaded roofs, ground of +-1", 8, 1};
constexpr Look kPlain{"plain", 0, 6};

// Shading and smooth ground change nothing a wall edge needs: the blocks of StreetScenes give as
// many right heights in these looks as in the plain one, and the silhouette corners (whose roof
// narrows to a wedge above the face) give theirs in every look; never a wrong height. Each set
// holds a floor of right heights per blur level (sharp, 0.5, 0.7, 1.0 px): the figures reached
// when these rules were made. A change that lowers one must say why.
class StreetLooks : public ::testing::TestWithParam<int> {};

TEST_P(StreetLooks, EachHeightIsRightOrThereIsNoneAndTheRightOnesHold)
{
    const auto& sigmas = kBlurSigmas;
    const int level = GetParam();
    const double sigma = sigmas[level];
    struct Set {
        bool silhouettes;
        Look look;
        BlurFloors floor;
    };
    // Blurred by 0.7 and 1.0 px, the shaded blocks give one right height fewer than when these
    // floors were set: on one roof the grey read towards the corner rises by about a level and a
    // half within a span and stays so for more than a span, as the step between two touching
    // roofs 3 levels apart does where the way crosses it at a slant under blur.
    const Set sets[] = {{false, kShadedOnSmoothGround, {24, 24, 23, 24, 23, 19}}, {false, kShadedOnFineGround, {25, 25, 24, 24, 23, 19}},
                        {true, kPlain, {20, 28, 26, 28, 24, 11}},                  {true, kShadedOnSmoothGround, {21, 31, 27, 27, 21, 6}},
                        {true, kShadedOnFineGround, {21, 31, 27, 27, 21, 7}}};
    for (const Set& set : sets) {
        std::vector<Street> streets;
        if (set.silhouettes) {
            for (const double tilt : {12.0, 25.0, 37.0})
                for (const int contrast : {40, 90})
                    for (const double turn : {0.0, 50.0}) streets.push_back(Silhouettes(tilt, contrast, turn));
        } else {
            for (const double tilt : {10.0, 20.0, 30.0, 39.0})
                for (const int contrast : {30, 60, 120}) streets.push_back(Block(tilt, contrast));
        }
        Tally all;
        std::string failures;
        for (Street& s : streets) {
            s.style.roofShading = set.look.roofShading;
            s.style.groundNoise = set.look.groundNoise;
            all += Judge(s, Picture(s, sigma), failures);
        }
        const std::string name = std::string(set.silhouettes ? "silhouette corners, " : "blocks, ") + set.look.name;
        std::cout << "[ heights  ] " << name << ", blur " << sigma << " px: " << all.right << " right, " << all.none << " none, " << all.wrong
                  << " wrong\n";
        EXPECT_EQ(all.wrong, 0) << name << ": " << failures;
        EXPECT_EQ(all.missed, 0) << name << ": " << failures;
        EXPECT_GE(all.right, set.floor[level]) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Blur, StreetLooks, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);

// Lower storeys of another grey (a shop front, an entrance, a plinth, a dark glass ground floor):
// the lowest `metres` of every wall of the street in a grey of its own kind.
enum class StoreyKind {
    Darker,       // 30 levels darker than its face
    Lighter,      // 30 levels lighter than its face
    Between,      // halfway between the walls' grey and the ground's, the same light as its face
    OneMaterial,  // one grey on every face whatever its light, halfway between the walls' and the ground's
    GroundGrey,   // the ground's own grey on every face
};

void AddStoreys(Street& s, double metres, StoreyKind kind)
{
    for (Building& b : s.buildings) {
        const int wall = b.roofGrey - (s.style.wallLightest + s.style.wallDarkest) / 2;
        const int ground = s.style.groundGrey;
        b.storeyHeight = metres;
        switch (kind) {
        case StoreyKind::Darker: b.storeyShift = -30; break;
        case StoreyKind::Lighter: b.storeyShift = 30; break;
        case StoreyKind::Between: b.storeyShift = (ground - wall) / 2; break;
        case StoreyKind::OneMaterial: b.storeyGrey = (ground + wall) / 2; break;
        case StoreyKind::GroundGrey: b.storeyGrey = ground; break;
        }
    }
}

// The streets of the lower-storey rule: blocks (creases: two faces meet at most wall edges) and
// silhouette corners (one face, the ground behind), seen at a middle tilt, walls 60 levels below
// their roofs, every wall on a lower storey of `kind` as tall as each of `storeys` (metres).
std::vector<Street> StoreyStreets(StoreyKind kind, const std::vector<double>& storeys)
{
    std::vector<Street> streets;
    for (const double metres : storeys) {
        for (Street s : {Block(25.0, 60), Silhouettes(25.0, 60, 0.0)}) {
            AddStoreys(s, metres, kind);
            s.name += "_storeys_" + platform::FormatFixed(metres, "0");
            streets.push_back(std::move(s));
        }
    }
    return streets;
}

// The storeys' heights of the lower-storey streets (metres).
const std::vector<double> kStoreyMetres{1.0, 3.0, 5.0, 8.0};

// Storey streets of one kind and their floor of right heights per blur level.
struct StoreySet {
    const char* name;
    StoreyKind kind;
    BlurFloors floor;
    // The set is judged at the blur levels before this one; blurred more, some of its storeys still
    // give their tops, and its tally is shown, not judged.
    int judgedLevels = int(kBlurSigmas.size());
    // How tall its storeys are (metres).
    std::vector<double> metres = kStoreyMetres;
    // The set is drawn from this blur level on (a part of another set, judged where that one is not).
    int firstLevel = 0;
};

// Judges each set's streets (`streets` draws them for a kind) at blur level `level`: every roof
// found, no wrong height, and at least the set's floor of right ones; prints the tally under `label`.
// Past a set's judged levels the tally is printed only.
void JudgeStoreySets(const char* label, int level, const std::vector<StoreySet>& sets,
                     const std::function<std::vector<Street>(StoreyKind, const std::vector<double>&)>& streets)
{
    const double sigma = kBlurSigmas[std::size_t(level)];
    for (const StoreySet& set : sets) {
        if (level < set.firstLevel) continue;
        Tally all;
        std::string failures;
        for (const Street& s : streets(set.kind, set.metres)) {
            all += Judge(s, Picture(s, sigma), failures);
        }
        const bool judged = level < set.judgedLevels;
        std::cout << "[ heights  ] " << label << " " << set.name << ", blur " << sigma << " px: " << all.right << " right, " << all.none
                  << " none, " << all.wrong << " wrong" << (judged ? "" : " (shown, not judged)") << "\n";
        EXPECT_EQ(all.missed, 0) << set.name << ": " << failures;
        if (!judged) continue;
        EXPECT_EQ(all.wrong, 0) << set.name << ": " << failures;
        EXPECT_GE(all.right, set.floor[std::size_t(level)]) << set.name;
    }
}

// A wall's lowest storeys of another grey end the face's grey above the ground: the height read at
// the face's bottom would be short by them. A lower storey lies inside the building's vertical edge
// and ends at a level line of the same wall, so the edge is followed on down it to the building's
// foot, or no height is given. Darker and lighter storeys, storeys between the walls' grey and the
// ground's, and storeys of one material on every face, 1 to 8 m tall: each height right or none,
// and a floor of right heights per blur level (sharp to 2 px). At a crease, storeys of
// one material on both faces show the other face's storey beside the edge below the foot, where
// the ground would lie: they too give their height or none. A storey too low for the blur to show
// apart (1 m storeys between the walls' grey and the ground's, blurred by 0.7 or 1 pixel) makes the
// ramp from the face to the ground wider than the face's top shows the blur: no height.
// A storey of the ground's own grey cannot be told from the ground: the face's bottom passes for
// the foot, and its heights may come out short by the storey; they are counted, not judged.
// Blurred by 1.5 and 2 px every set is judged (floors at what each reaches, less a coin flip):
// blurred by 2 px, a wall seen edge-on beside the line mixed with the ground into the lighter
// storey's grey and gave 17.8 m for 25 m; darker storeys gave 36.9 m for 40 m at 1.5 px, and 3 m
// storeys of one material or between the walls' grey and the ground's 27.6 and 27.8 m for 30 m at
// 2 px, where the grey past the face's bottom goes on to the ground's after one step's blur has
// settled; and a 3 m storey between the two greys at a silhouette corner 23.6 m for 25 m at 2 px,
// its two steps one ramp wider than one step's by more than the pixel grid lets a blurred step
// vary. Only the 1 m storeys between the walls' grey and the ground's are judged up to a pixel:
// blurred by 1.5 and 2 px their two steps, 2.6 pixels apart, make one ramp symmetric about the
// half grey and as wide as the pixel grid lets one step's be read, and one of the eight gives
// its foot in the storey's middle (29.4 m for 30 m, 0.6 m short where 0.55 is right); the
// storeys of 3 to 8 m of that grey are judged at every blur. Measured on that building: the
// bottom's ramp reads 2.47 to 2.53 px at 1.5 px and 3.03 to 3.07 px at 2 px, where the face's
// top, one step, reads 2.09 to 2.11 and 2.72 to 2.73 px and the same wall without its storey
// 2.07 to 2.12 and 2.70 to 2.79 px; the ramp one step may read, its pixel phase with the scatter
// and rounding of the reads added, is 2.47 to 2.55 and 3.13 to 3.16 px. Summing those allowances
// as independent errors rather than worst cases drops that foot, but costs right heights of the
// darker, one material and square-to-the-view storeys below their floors (darker 16 -> 14 at
// 1.5 px).
class LowerStoreys : public ::testing::TestWithParam<int> {};

TEST_P(LowerStoreys, EachHeightIsRightOrThereIsNone)
{
    const int level = GetParam();
    const double sigma = kBlurSigmas[std::size_t(level)];
    JudgeStoreySets("lower storeys", level,
                    {{"darker", StoreyKind::Darker, {19, 19, 16, 15, 14, 11}},
                     {"lighter", StoreyKind::Lighter, {14, 14, 11, 10, 7, 9}},
                     {"between wall and ground", StoreyKind::Between, {19, 19, 16, 13}, kLevelsUpToAPixel},
                     {"between wall and ground, 3 to 8 m", StoreyKind::Between, {0, 0, 0, 0, 11, 4}, int(kBlurSigmas.size()), {3.0, 5.0, 8.0}, kLevelsUpToAPixel},
                     {"one material", StoreyKind::OneMaterial, {18, 18, 15, 14, 16, 10}}},
                    StoreyStreets);
    // The ground's own grey: shown, not judged.
    Tally ground;
    std::string failures;
    for (const Street& s : StoreyStreets(StoreyKind::GroundGrey, kStoreyMetres)) {
        ground += Judge(s, Picture(s, sigma), failures);
    }
    std::cout << "[ heights  ] lower storeys of the ground's grey, blur " << sigma << " px: " << ground.right << " right, " << ground.none
              << " none, " << ground.wrong << " wrong\n";
    EXPECT_EQ(ground.missed, 0) << failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, LowerStoreys, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);

// 30 m buildings turned square or almost square to the view (0 and 2 degrees) at five places over
// the picture, every wall on 5 or 8 m lower storeys, walls 60 levels below their roofs, seen at
// tilts 20 and 33. A building to one side of the picture's middle shows its front wall squarely and
// one side wall almost edge-on, a sliver a few pixels wide: at the crease between them the side
// wall's storey lies beside the edge's line below the front face's bottom, too narrow to follow
// down the line, and the front face's bottom (the storey's top) must not pass for the foot.
std::vector<Street> SquareStoreyStreets(StoreyKind kind, double metres)
{
    std::vector<Street> streets;
    for (const double tilt : {20.0, 33.0}) {
        for (const double turn : {0.0, 2.0}) {
            Street s = NewStreet("square_tilt_" + std::to_string(int(tilt)) + "_turn_" + std::to_string(int(turn)) + "_storeys_" +
                                     platform::FormatFixed(metres, "0"),
                                 tilt);
            const double scale = s.camera.range() / 300.0;
            for (const QPointF at : {QPointF(-230, 150), QPointF(210, 170), QPointF(-190, -150), QPointF(190, -120), QPointF(0, 0)}) {
                AddBuilding(s, at, 30.0, turn, false, 15 * scale, 10 * scale, 212);
            }
            SetContrast(s.style, 60);
            s.style.seed = unsigned(tilt) * 13 + unsigned(turn) + unsigned(metres);
            AddStoreys(s, metres, kind);
            JudgeEvery(s);
            streets.push_back(std::move(s));
        }
    }
    return streets;
}

// Lower storeys on buildings square to the view, where a side wall shows as a sliver beside the
// front wall: each height right or none, and a floor of right heights per blur level (sharp to 2
// px). Blurred by a pixel, a 5 m storey at the sliver's crease at tilt 20 lies 3
// pixels tall across the edge: the blur makes storey and ground one ramp, and its top must not pass
// for the foot. Blurred by 1.5 px the sliver itself, a few pixels wide, mixes with the ground beyond
// it into the grey of a lighter storey below the front face, which then passed for the ground on
// both sides of the line (25.8 m and 23.1 m for 30 m): the grey beside the line is ground only where
// it goes on, across the line and down it. Blurred by 2 px a storey between the walls' grey and
// the ground's so gave its top (23.2 m) beside a sliver whose grey changes down the line: where
// the grey beside does not go on as ground does, nothing says the face ended on the ground, and
// there is no foot. Every set is judged at every blur.
class SquareLowerStoreys : public ::testing::TestWithParam<int> {};

TEST_P(SquareLowerStoreys, EachHeightIsRightOrThereIsNone)
{
    JudgeStoreySets("square to the view, lower storeys", GetParam(),
                    {{"darker", StoreyKind::Darker, {27, 29, 31, 29, 23, 5}},
                     {"lighter", StoreyKind::Lighter, {23, 19, 21, 27, 19, 12}},
                     {"between wall and ground", StoreyKind::Between, {25, 28, 30, 28, 22, 7}},
                     {"one material", StoreyKind::OneMaterial, {26, 27, 30, 29, 22, 8}}},
                    [](StoreyKind kind, const std::vector<double>&) {
                        std::vector<Street> streets = SquareStoreyStreets(kind, 5.0);
                        for (Street& s : SquareStoreyStreets(kind, 8.0)) streets.push_back(std::move(s));
                        return streets;
                    });
}

INSTANTIATE_TEST_SUITE_P(Blur, SquareLowerStoreys, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);


// Buildings of 30 and 46 m turned 10 to 70 degrees, at tilts 20 to 33, their lowest 5 m in a dark
// grey (30, 39 or 48) on a ground 32 to 34 levels lighter (62, 72 or 82; patches of +-10 over it).
// Their tops once gave 42.4 m for 46 m and 25.9 m for 30 m. Blurred by half a pixel to a pixel the
// blur mixes the face into the grey read just past its bottom, and the storey, 4 to 8 pixels tall,
// is read clear of that blur. Each height right or none, and a floor of right ones per blur
// (sharp, 0.5, 0.7 and 1 px). Blurred by 1.5 and 2 px the reaches about the face's ends widen with
// the blur (WallEdgeBlur.h), and a storey the blur runs into the steps about it gives no height
// (42 m for 46 m once): floors there at what they reach, less a coin flip.
class DarkStoreyAtACrease : public ::testing::TestWithParam<int> {};

TEST_P(DarkStoreyAtACrease, IsFollowedToTheFootOrGivesNoHeight)
{
    const int level = GetParam();
    const double sigma = kBlurSigmas[std::size_t(level)];
    DarkStoreyLs scenes;
    scenes.tilts = {20.0, 27.0, 33.0};
    scenes.turns = {10.0, 30.0, 50.0, 70.0};
    scenes.greys = {{30, 62}, {39, 72}, {48, 82}};
    scenes.heights = {30.0, 46.0};
    scenes.first = {-150, 0};
    scenes.second = {150, 0};
    std::string failures;
    const Tally all = JudgeDarkStoreyLs(scenes, sigma, failures);
    std::cout << "[ heights  ] dark storey at an L's crease, blur " << sigma << " px: " << all.right << " right, " << all.none << " none, "
              << all.wrong << " wrong\n";
    EXPECT_EQ(all.missed, 0) << failures;
    EXPECT_EQ(all.wrong, 0) << failures;
    EXPECT_GE(all.right, (BlurFloors{115, 111, 111, 97, 70, 18})[std::size_t(level)]) << failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, DarkStoreyAtACrease, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);

// The same kind of street with everything the rules were not tuned on: other tilts, turns, heights
// and greys, storeys of 4 and 6.5 m, buildings of another size and place, roofs of another grey.
// The storeys' greys lie at least 30 levels from the ground's, so that the ground's patches of
// +-10 leave them apart by more than a face's tolerance.
DarkStoreyLs UnseenDarkStoreyLs(double storeyHeight)
{
    DarkStoreyLs scenes;
    scenes.tilts = {23.0, 30.0, 36.0};
    scenes.turns = {20.0, 40.0, 60.0, 80.0};
    scenes.greys = {{35, 70}, {55, 90}, {20, 56}};
    scenes.heights = {24.0, 38.0};
    scenes.storeyHeight = storeyHeight;
    scenes.first = {-140, 20};
    scenes.second = {160, -10};
    scenes.width = 14.0;
    scenes.depth = 11.0;
    scenes.roofGrey = 205;
    scenes.contrast = 70;
    // A new seed after each mend of the storey rules, so that the check stays on pictures no rule
    // was tuned on (the last mend: reaches widened with the blur, bands beyond the ground's grey).
    scenes.seedSalt = 202;
    return scenes;
}

// Blurred by more than a pixel the reaches about the face's ends widen with the blur the roof's
// outline shows, and a storey the blur runs into the steps about it shows only as the grey past
// the face's bottom going beyond the ground's: no height there. Before, these streets gave 23
// storeys' tops for feet at 1.5 px and 70 at 2 px. Floors per blur level, at what the suite reaches
// less a coin flip or two.
class DarkStoreyAtACreaseUnseen : public ::testing::TestWithParam<int> {};

TEST_P(DarkStoreyAtACreaseUnseen, IsFollowedToTheFootOrGivesNoHeight)
{
    const int level = GetParam();
    const double sigma = kBlurSigmas[std::size_t(level)];
    Tally all;
    std::string failures;
    for (const double storeyHeight : {4.0, 6.5}) {
        all += JudgeDarkStoreyLs(UnseenDarkStoreyLs(storeyHeight), sigma, failures);
    }
    std::cout << "[ heights  ] dark storey at an L's crease, unseen streets, blur " << sigma << " px: " << all.right << " right, " << all.none
              << " none, " << all.wrong << " wrong\n";
    EXPECT_EQ(all.missed, 0) << failures;
    EXPECT_EQ(all.wrong, 0) << failures;
    EXPECT_GE(all.right, (BlurFloors{235, 220, 187, 162, 113, 53})[std::size_t(level)]) << failures;
}

INSTANTIATE_TEST_SUITE_P(Blur, DarkStoreyAtACreaseUnseen, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);

// One of those streets, sharp: the second L (38 m, turned 110 degrees, tilt 23) shows its two
// wings' walls that face one way in line, their vertical edges 2 pixels apart across the far
// wing's edge line, with the near wing's roof corner inside the far wing's face. The far wing's
// face runs on, in one grey, into the near wing's wall below the far wing's hidden foot; that
// wall's own storey and bottom once gave 57.9 m. Roof across the face says the foot is hidden.
TEST(DarkStoreyAtACreaseAlignedWings, ANearerWingsRoofAcrossTheFaceGivesNoFootBelowIt)
{
    DarkStoreyLs scenes = UnseenDarkStoreyLs(4.0);
    scenes.tilts = {23.0};
    scenes.turns = {20.0};
    scenes.greys = {{55, 90}};
    scenes.heights = {38.0};
    scenes.seedSalt = 101;  // the pictures that showed it
    std::string failures;
    const Tally t = JudgeDarkStoreyLs(scenes, 0.0, failures);
    EXPECT_EQ(t.missed, 0) << failures;
    EXPECT_EQ(t.wrong, 0) << failures;
}


// An L near the bottom of a picture seen at a low tilt (21 degrees), a dark lowest storey
// of 3.4 m (grey 38 on a ground of 72 +-10) on every wall: its nearest corner's walls are short
// there (23 pixels for 46.3 m), and the storey is a pixel or two along the corner. The face beside
// the edge ends in a bottom that crosses the edge's line at a slant, so across that bottom the
// storey reads less than a pixel thin, within the grain of the ground: its top passed for the foot
// (43.1 m for 46.3 m, sharp and blurred by 0.7 px; 26.6 m for 30 m). At the corner, where both
// walls' storeys meet, it shows over its whole height: each height right or none.
TEST(DarkStoreyAtALowTilt, AStoreyThinAcrossTheFacesBottomIsReadAlongTheCorner)
{
    struct Case {
        double turn, halfWidth, height, sigma;
    };
    const double tilt = 21.0;
    for (const Case& c : {Case{36, 12, 46.3, 0.0}, Case{36, 10, 46.3, 0.0}, Case{42, 12, 46.3, 0.7}, Case{42, 15, 30.0, 0.0}}) {
        Street s = NewStreet("low_tilt_L_turn_" + std::to_string(int(c.turn)), tilt);
        const double scale = s.camera.range() / 300.0;
        AddBuilding(s, {0, -120}, c.height, c.turn, true, c.halfWidth * scale, 10 * scale, 212);
        SetContrast(s.style, 60);
        s.style.groundGrey = 72;
        s.style.sunAzimuthDegrees = 315;
        s.style.seed = unsigned(c.turn + c.halfWidth + tilt);
        s.buildings[0].storeyHeight = 3.4;
        s.buildings[0].storeyGrey = 38;
        JudgeEvery(s);
        SCOPED_TRACE(s.name + " half width " + platform::FormatFixed(c.halfWidth, "0") + " blurred by " + platform::FormatFixed(c.sigma, "0.0"));
        std::string failures;
        const Tally t = Judge(s, Picture(s, c.sigma), failures);
        EXPECT_EQ(t.missed, 0) << failures;
        EXPECT_EQ(t.wrong, 0) << failures;
    }
}

// Dark storeys close to the ground's grey: the unseen L streets with storeys 25 levels darker than
// the ground's mean (its patches of +-10 bring parts of the ground within 15 levels of the storey),
// blurred by 0.7 and 1 px. At the building's outer corner the grey just past the face's bottom
// still holds what the blur leaves of the face, which brought the storey within the tolerance of
// the ground beside the line, and the storey's top passed for the foot (24 m read as 18.3 m). The
// grey below the bottom is compared clear of that blur, and the storey is followed down its edge.
// No wrong height; floors at what the streets reach, less a coin flip.
TEST(DarkStoreyNearTheGroundsGrey, IsFollowedToTheFootOrGivesNoHeight)
{
    for (const auto& [sigma, floor] : {std::pair{0.7, 122}, std::pair{1.0, 104}}) {
        Tally all;
        std::string failures;
        for (const double storeyHeight : {4.0, 6.5}) {
            DarkStoreyLs scenes = UnseenDarkStoreyLs(storeyHeight);
            scenes.seedSalt = 101;
            scenes.greys = {{45, 70}, {65, 90}, {31, 56}};
            all += JudgeDarkStoreyLs(scenes, sigma, failures);
        }
        std::cout << "[ heights  ] dark storey 25 levels below the ground, blur " << sigma << " px: " << all.right << " right, " << all.none
                  << " none, " << all.wrong << " wrong\n";
        EXPECT_EQ(all.missed, 0) << failures;
        EXPECT_EQ(all.wrong, 0) << WrongHeights(failures);
        EXPECT_GE(all.right, floor) << "blur " << sigma;
    }
}

// Roof texture is no boundary: mottled roofs (blotches 1.5 m across, 2 levels lighter, in about
// half of the cells of a 3 m grid) and roofs whose shading steepens towards their darkest corner
// (8 levels across and 8 more with the square of the distance) give no wrong height, and about
// as many right ones as plain roofs (a floor per blur level: sharp, 0.5, 0.7, 1.0 px).
class RoofTexture : public ::testing::TestWithParam<int> {};

TEST_P(RoofTexture, IsNoBoundaryAndTheRightHeightsHold)
{
    const auto& sigmas = kBlurSigmas;
    const int level = GetParam();
    struct Set {
        const char* name;
        int blotches, shading, bend;
        BlurFloors floor;
    };
    const Set sets[] = {{"mottled roofs", 2, 0, 0, {40, 50, 43, 47, 47, 29}}, {"roofs shaded more steeply near a corner", 0, 8, 8, {45, 55, 52, 49, 45, 25}}};
    for (const Set& set : sets) {
        std::vector<Street> streets = BlocksAndSilhouettes();
        Tally all;
        std::string failures;
        for (Street& s : streets) {
            s.style.roofBlotches = set.blotches;
            s.style.roofShading = set.shading;
            s.style.roofShadingBend = set.bend;
            all += Judge(s, Picture(s, sigmas[level]), failures);
        }
        std::cout << "[ heights  ] " << set.name << ", blur " << sigmas[level] << " px: " << all.right << " right, " << all.none << " none, "
                  << all.wrong << " wrong\n";
        EXPECT_EQ(all.wrong, 0) << set.name << ": " << failures;
        EXPECT_EQ(all.missed, 0) << set.name << ": " << failures;
        EXPECT_GE(all.right, set.floor[level]) << set.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Blur, RoofTexture, ::testing::Range(0, int(kBlurSigmas.size())), BlurParamName);

// What a photograph shows that a plain rendering does not: walls whose grey varies from pixel to
// pixel by a level or two (sensor noise, render), rows of windows darker than the wall, roofs of
// coarser grain and with stains, all of it blurred by the lens and stored as a JPEG.
struct PhotoLook {
    const char* name;
    int wallGrain;       // +- grey levels per pixel on the walls
    double windowShade;  // panes at this share of the wall's grey (0: none)
    int roofGrain;       // +- grey levels per pixel on the roofs
    int roofStains;      // +- grey levels of smooth stains a few pixels across on the roofs
};

// `streets` drawn in the look `look`.
std::vector<Street> InLook(std::vector<Street> streets, const PhotoLook& look)
{
    for (Street& s : streets) {
        s.style.wallNoise = look.wallGrain;
        s.style.windowShade = look.windowShade;
        s.style.roofNoise = look.roofGrain;
        s.style.roofStains = look.roofStains;
    }
    return streets;
}

// Blur levels (sharp, 0.7, 1.0 px), each also stored as a JPEG of quality 85.
struct PhotoFinish {
    double sigma;
    bool jpeg;
};
constexpr std::array<PhotoFinish, 6> kPhotoFinishes{{{0.0, false}, {0.7, false}, {1.0, false}, {0.0, true}, {0.7, true}, {1.0, true}}};

std::string FinishName(int finish)
{
    const PhotoFinish& f = kPhotoFinishes[std::size_t(finish)];
    return roofpictures::BlurName(f.sigma) + (f.jpeg ? "_jpeg_85" : "");
}

std::string PhotoFinishName(const ::testing::TestParamInfo<int>& info) { return FinishName(info.param); }

// The looks the photograph suites draw their streets in.
constexpr std::array<PhotoLook, 8> kPhotoLooks{{{"plain", 0, 0.0, 2, 0},
                                                {"walls of +-1", 1, 0.0, 2, 0},
                                                {"walls of +-2", 2, 0.0, 2, 0},
                                                {"windows", 0, 0.55, 2, 0},
                                                {"roofs of +-5", 0, 0.0, 5, 0},
                                                {"stains of +-3", 0, 0.0, 2, 3},
                                                {"stains of +-6", 0, 0.0, 2, 6},
                                                {"all together", 2, 0.55, 5, 3}}};

// Judges `streets` in each photograph look at `finish` (an index of kPhotoFinishes): no wrong
// height, and at least `floors` (one per look, in kPhotoLooks' order) right ones; prints the
// tallies under `label`. A roof not found is no wrong height: the click's own grey, taken by the
// roofs' grain and a stain 10 levels from the picture's bright peak, finds none, and the user is
// told so.
void JudgePhotoLooks(const char* label, const std::vector<Street>& streets, int finish, const std::array<int, kPhotoLooks.size()>& floors)
{
    for (std::size_t k = 0; k < kPhotoLooks.size(); ++k) {
        const PhotoLook& look = kPhotoLooks[k];
        Tally all;
        std::string failures;
        for (const Street& s : InLook(streets, look)) {
            QImage picture = Picture(s, kPhotoFinishes[std::size_t(finish)].sigma);
            if (kPhotoFinishes[std::size_t(finish)].jpeg) picture = roofpictures::JpegSaved(picture, 85);
            all += Judge(s, picture, failures);
        }
        std::cout << "[ heights  ] " << label << ", " << look.name << ", " << FinishName(finish) << ": " << all.right << " right, " << all.none
                  << " none, " << all.wrong << " wrong, " << all.missed << " roofs not found\n";
        EXPECT_EQ(all.wrong, 0) << look.name << ": " << failures;
        EXPECT_GE(all.right, floors[k]) << look.name;
    }
}

// Photographic looks give each building its height or none, never a wrong one, and about as many
// right heights as the same scenes drawn plain (a floor per look and finish).
class PhotoLooks : public ::testing::TestWithParam<int> {};

TEST_P(PhotoLooks, EachHeightIsRightOrThereIsNoneAndTheRightOnesHold)
{
    // Floors per finish (kPhotoFinishes' order), each a row over kPhotoLooks. Sharp, and sharp as
    // JPEG with roofs of +-5, one fewer since the grey below a face's bottom is compared with the
    // grey beside the line clear of the bottom's blur (the same block's wall as in StreetScenes).
    // Windows and all together, blurred: what they reach since a wall's bottom is read up to the
    // first window reaching down to the foot, less a coin flip's margin (Floor).
    constexpr std::array<std::array<int, kPhotoLooks.size()>, kPhotoFinishes.size()> kFloors{{
        {49, 50, 50, 44, 45, 46, 45, 38},
        {56, 56, 56, 39, 53, 50, 50, 34},
        {55, 54, 54, 33, 49, 49, 45, 31},
        {49, 49, 49, 31, 46, 48, 48, 29},
        {54, 53, 55, 33, 52, 50, 50, 29},
        {54, 54, 53, 32, 52, 48, 48, 28},
    }};
    JudgePhotoLooks("photograph", BlocksAndSilhouettes(), GetParam(), kFloors[std::size_t(GetParam())]);
}

INSTANTIATE_TEST_SUITE_P(Finish, PhotoLooks, ::testing::Range(0, int(kPhotoFinishes.size())), PhotoFinishName);

// The photograph looks on streets no rule was tuned on: buildings of random sizes, heights, turns
// and greys, a quarter of them L-shaped, at random tilts, the sun from anywhere (RandomStreets,
// seed 4242), sharp and blurred by 0.7 and 1 px. No wrong height, and a floor of right ones per
// look; windows give fewer here than on the blocks, where more walls are narrow and low and their
// windows leave too few samples of the wall's bottom between them.
class PhotoLooksUnseen : public ::testing::TestWithParam<int> {};

TEST_P(PhotoLooksUnseen, EachHeightIsRightOrThereIsNoneAndTheRightOnesHold)
{
    // Windows and all together blurred by 0.7 and 1 px: what they reach since a wall's bottom is read
    // up to the first window reaching down to the foot, less a coin flip's margin (Floor).
    constexpr std::array<std::array<int, kPhotoLooks.size()>, 3> kFloors{{
        {28, 26, 27, 13, 26, 28, 26, 11},
        {23, 23, 23, 11, 22, 22, 22, 11},
        {23, 23, 24, 11, 22, 21, 22, 11},
    }};
    JudgePhotoLooks("photograph, unseen streets", RandomStreets(4242, 12), GetParam(), kFloors[std::size_t(GetParam())]);
}

INSTANTIATE_TEST_SUITE_P(Finish, PhotoLooksUnseen, ::testing::Range(0, 3), PhotoFinishName);

}  // namespace
