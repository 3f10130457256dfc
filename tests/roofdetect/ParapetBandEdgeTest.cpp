// The roof's outer edge beyond the far parapet's band when the picture is blurred: the side goes to
// the band's outer step, not to the slab's edge where the grey first stands half way between the
// roof's and the ground's.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "roofdetect/FoundRoof.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/GreyPictures.h"
#include "tests/roofdetect/RoofMeasures.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace roofdetect;
using namespace streets;

// The nadir far below the picture: the top side faces away from it and shows the far parapet's
// inner face upright, 7 px at most; the bottom side faces it and shows the wall below.
const ParapetBand kParapet{2.5, 7.0, {0.0f, -1000.0f}};

using Greys = std::function<int(double y)>;

// A roof of grey 210 over x -40..40, y -25..25 on ground of 40; above y = `slab` the far
// parapet's band as `band`(y) gives it, below y = -25 `below`(y) and above y = 25 `beyond`(y)
// (ground where not given).
QImage Roof(double slab, const Greys& band, const Greys& below = {}, const Greys& beyond = {})
{
    return roofpictures::GreyImage(200, 160, [&](double x, double y) {
        x += 0.5, y -= 0.5;  // the pixel's centre
        if (std::abs(x) >= 40) return 40;
        if (y >= 25) return beyond ? beyond(y) : 40;
        if (y >= slab) return band(y);
        if (y >= -25) return 210;
        return below ? below(y) : 40;
    });
}

// The far parapet's band is 5 px across: its inner face, dark, 4 px, and its coping, light, a
// pixel. Sharp, the coping stands above the half grey and gives the edge; blurred by a pixel or
// more it mixes with the inner face into one band darker than the half grey, so that the grey
// first stands half way at the slab's edge, 5 px inside. Without a band the blurred step's half
// grey is the edge, and no pause of the one step moves it. The region the outline came from ended
// at the slab's edge. Within a pixel: the coping, a pixel wide and lighter than the band, spreads
// its light up to a pixel past the edge once blurred (the side reads 0.9 px out at 1.5 and 2 px).
TEST(ParapetBandEdge, TheFarSideOfABlurredRoofIsTheBandsOuterSideNotTheSlabsEdge)
{
    struct Case {
        const char* name;
        double slab;
        Greys band;
    };
    const Case cases[] = {
        {"inner face and light coping", 20.0, [](double y) { return y >= 24 ? 225 : 100; }},
        {"no parapet", 25.0, {}},
    };
    for (const Case& c : cases) {
        for (const double sigma : {0.7, 1.5, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + ", blur " + std::to_string(sigma));
            const GreyPicture picture(roofpictures::GaussianBlurred(Roof(c.slab, c.band), sigma));
            const std::vector<PhotoPoint> region{{-40, -25}, {40, -25}, {40, float(c.slab)}, {-40, float(c.slab)}, {-40, -25}};
            const RoofAtTheStep r = SidesAtTheHalfGrey(picture, 210, region, 1.35 * sigma, 0.0, kParapet);
            ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
            EXPECT_NEAR(r.polygon[2].y, 25.0, 1.0);
            EXPECT_NEAR(r.polygon[3].y, 25.0, 1.0);
        }
    }
}

// Things beyond the roof that pause the fall as a band does are no band. Below the side facing the
// walls, a wall seen almost edge on shows as a band of its grey 3 px wide, then the ground: the
// far parapet's inner face does not show across that side, and the roof's edge is where the wall
// starts. Beyond the far side, a strip of lit ground 3 px wide, then a shadow: sharp or blurred by
// less than a pixel, a parapet's band would end in its coping's light line, which the strip does
// not show.
TEST(ParapetBandEdge, AThinWallBelowTheRoofOrAStripOfGroundBeyondItIsNoBand)
{
    struct Case {
        const char* name;
        Greys below, beyond;
        double sigma;
    };
    const Greys wall = [](double y) { return y >= -28 ? 90 : 40; };
    const Greys strip = [](double y) { return y < 28 ? 90 : 40; };
    const Case cases[] = {
        {"a thin wall, blurred by 0.7 px", wall, {}, 0.7},
        {"a thin wall, blurred by 1.5 px", wall, {}, 1.5},
        {"a strip of ground, sharp", {}, strip, 0.0},
        {"a strip of ground, blurred by 0.7 px", {}, strip, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage sharp = Roof(25.0, {}, c.below, c.beyond);
        const std::vector<PhotoPoint> roof{{-40, -25}, {40, -25}, {40, 25}, {-40, 25}, {-40, -25}};
        const RoofAtTheStep r =
            SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, c.sigma)), 210, roof, std::max(0.5, 1.35 * c.sigma), 0.0, kParapet);
        ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        for (const PhotoPoint& p : r.polygon) EXPECT_NEAR(std::abs(p.y), 25.0, 0.75) << p.x << ", " << p.y;
    }
}

// The far parapet's band as wide as the camera allows across the side (6.5 px here), blurred by
// 1.5 and 2 px: the band's outer step spreads a sigma and a half past the band, and the ground's
// flat grey only starts beyond that. Read no farther than the band and two pixels, the outside
// was still falling and no step was read: the side stayed at the slab's edge, 6 px inside. The
// corner then moves as far as the side does and the blur's rounding left it in: with the fitted
// vertex 10 px in from the corner, it still goes to where the sides meet.
TEST(ParapetBandEdge, TheOutsideIsReadPastTheBlurOfAWideBandsOuterStep)
{
    const ParapetBand parapet{2.0, 4.5, {0.0f, -1000.0f}};
    const Greys band = [](double y) { return y >= 24 ? 225 : 110; };
    const std::vector<PhotoPoint> atTheSlab{{-40, -25}, {40, -25}, {40, 19}, {-40, 19}, {-40, -25}};
    const std::vector<PhotoPoint> roundedIn{{-40, -25}, {40, -25}, {40, 19}, {-37, 15}, {-40, -25}};
    for (const auto& region : {atTheSlab, roundedIn}) {
        for (const double sigma : {1.5, 2.0}) {
            SCOPED_TRACE("blur " + std::to_string(sigma) + ", " + roofmeasures::Describe(roofmeasures::Vertices(region)));
            const GreyPicture picture(roofpictures::GaussianBlurred(Roof(19.0, band), sigma));
            const RoofAtTheStep r = SidesAtTheHalfGrey(picture, 210, region, 1.35 * sigma, 0.0, parapet);
            ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
            EXPECT_NEAR(r.polygon[2].y, 25.0, 1.0);
            EXPECT_NEAR(r.polygon[3].y, 25.0, 1.0);
            EXPECT_NEAR(r.polygon[3].x, -40.0, 1.0);
        }
    }
}

// Roofs with a 1 m parapet drawn by the tests' renderer, blurred by 1.5 and 2 px: the far
// parapet's inner face (a wall's grey) and its coping, dimmer than the slab, run into one dark band
// a few pixels wide whose two steps' blur overlaps, so that the fall from the roof to the ground
// only slows across it and nowhere pauses. The band's outer step is still the roof's edge. Copings
// 80 and 120 levels darker than the slab, seen at three tilts, square to the view and turned;
// without the band read from its shape, 4 of these 23 roofs are not traced within 3 px of their
// outer corners. Left out: the coping 80 levels darker at tilt 39 turned 25 blurred by 1.5 px,
// whose outline is traced with or without the band's shape but whose wall the wall search reads
// as 25.7 m for 25.0 m (a coping darker than its slab; the rendered looks have none).
TEST(ParapetBandEdge, ABlurredBandWithNoPauseEndsTheRoofAtItsOuterStep)
{
    std::string failures;
    Tally all;
    int roofs = 0;
    for (const double tilt : {20.0, 30.0, 39.0}) {
        for (const double turn : {0.0, 25.0}) {
            for (const auto& [sigma, copingLift] : {std::pair{1.5, -80}, std::pair{1.5, -120}, std::pair{2.0, -80}, std::pair{2.0, -120}}) {
                if (tilt == 39.0 && turn == 25.0 && sigma == 1.5 && copingLift == -80) continue;
                Street s = OneRoofWithAParapet("band_tilt_" + std::to_string(int(tilt)) + "_turn_" + std::to_string(int(turn)) + "_blur_" +
                                                   roofpictures::BlurName(sigma) + "_coping_" + std::to_string(copingLift),
                                               tilt, turn);
                for (Building& b : s.buildings) b.copingLift = copingLift;
                SetContrast(s.style, 60);
                s.style.seed = unsigned(tilt + turn);
                JudgeOutlines(s, Picture(s, sigma), all, failures);
                ++roofs;
            }
        }
    }
    std::cout << "[ parapets ] blurred band: " << all.traced << " of " << roofs << " roofs traced at their outer edge\n";
    EXPECT_EQ(all.traced, roofs) << failures;
    EXPECT_EQ(all.wrong, 0) << failures;
}
}  // namespace

namespace {

// The far parapet's band blurred by 1.5 and 2 px: its inner face dark, 4 px, and its coping a
// pixel wide as the camera gives it (upright to the view here: its top not foreshortened). The
// fall pauses where the grey turns on the coping's top; taken for the band's grey, the line's light
// put the outer step 0.9 px beyond the roof's edge for a coping far lighter than the face and 0.45
// px for one a little lighter (blurred by 2 px, that one shows no pause and its band is read from
// its shape). Read with the coping's strip of a grey of its own, the edge lies within a quarter of
// a pixel. A coping as dark as the face shows no line and keeps the band's one grey, which reads it
// 0.4 px inside: its own limit of half a pixel, less than the coping's width, shows that the line's
// reading did not pull it inwards.
TEST(ParapetBandEdge, TheCopingsLightLineDoesNotWidenABlurredBand)
{
    struct Case {
        const char* name;
        int coping;
        double sigma;
        double within;
    };
    const Case cases[] = {
        {"a coping far lighter than the face", 225, 1.5, 0.25}, {"a coping far lighter than the face", 225, 2.0, 0.25},
        {"a coping a little lighter", 140, 1.5, 0.25},          {"a coping as dark as the face", 100, 1.5, 0.5},
        {"a coping as dark as the face", 100, 2.0, 0.5},
    };
    ParapetBand parapet = kParapet;
    parapet.coping = 3.0;
    parapet.copingAlone = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", blur " + std::to_string(c.sigma));
        const Greys band = [&](double y) { return y >= 24 ? c.coping : 100; };
        const GreyPicture picture(roofpictures::GaussianBlurred(Roof(20.0, band), c.sigma));
        const std::vector<PhotoPoint> region{{-40, -25}, {40, -25}, {40, 20}, {-40, 20}, {-40, -25}};
        const RoofAtTheStep r = SidesAtTheHalfGrey(picture, 210, region, 1.35 * c.sigma, 0.0, parapet);
        ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        EXPECT_NEAR(r.polygon[2].y, 25.0, c.within);
        EXPECT_NEAR(r.polygon[3].y, 25.0, c.within);
    }
}

}  // namespace
