// A parapet's shadow on its slab under a low sun: the roof is traced at the coping's outer side,
// not at the shadow's inner border; what looks like a coping beyond a shadow on a facade (a
// ledge, a row of window heads beyond a band of the wall's grey) is none; and a wall whose top the
// coping and the shadow, blurred together, seem to lift past the building's corner gives no height.
#include <gtest/gtest.h>

#include <QImage>

#include <iostream>
#include <string>
#include <vector>

#include "tests/roofdetect/RealisticScenes.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

// Under a low sun (30 degrees, shadows 1.7 times as long as what casts them) a parapet casts its
// shadow on the slab along the sides facing the sun: the region grown from the click is the lit
// slab and stops at the shadow's inner border, several pixels inside the coping, which shows
// beyond the shadow as a light line. The outline is the coping's outer side all the same. Roofs
// with a 1 m parapet, square to the view and turned, seen at two tilts, the sun beyond the far
// side, the far corner and either side (beyond the near side the near parapet hides part of its
// own shadow and the walls hang below: not looked for there); beyond the far side once more with
// the ground about as grey as the shadow on the slab (contrast 30). Without the coping read beyond
// the shadow, half of those at contrast 60 stop at the shadow's border, several pixels inside the
// roof's corners; read only where the outside is not the shadow's grey, the one of contrast 30
// seen at tilt 20 does.
TEST(ParapetShadow, ARoofUnderALowSunIsTracedAtTheCopingsOuterSideNotAtItsShadowsBorder)
{
    std::string failures;
    Tally all;
    int roofs = 0;
    for (const double tilt : {20.0, 30.0}) {
        for (const double turn : {0.0, 25.0}) {
            for (const auto& [sun, contrast] : {std::pair{0.0, 60}, std::pair{90.0, 60}, std::pair{90.0, 30}, std::pair{135.0, 60}, std::pair{180.0, 60}}) {
                Street s = OneRoofWithAParapet("parapet_shadow_tilt_" + std::to_string(int(tilt)) + "_turn_" + std::to_string(int(turn)) +
                                                   "_sun_" + std::to_string(int(sun)) + "_contrast_" + std::to_string(contrast),
                                               tilt, turn);
                SetContrast(s.style, contrast);
                s.style.sunElevationDegrees = 30.0;
                s.style.sunAzimuthDegrees = sun;
                s.style.seed = unsigned(tilt + turn + sun);
                JudgeOutlines(s, Picture(s, 0.0), all, failures);
                ++roofs;
            }
        }
    }
    std::cout << "[ parapets ] low sun: " << all.traced << " of " << roofs << " roofs traced at their outer edge\n";
    EXPECT_EQ(all.traced, roofs) << failures;
    EXPECT_EQ(all.wrong, 0) << failures;
}

// A rendered roof: building `building` of street `street` of `set`.
struct RenderedCase {
    const char* set;
    std::size_t street, building;
};

// Each roof of `cases` rendered in `look` (blurred by `sigma` pixels, 0 sharp) is traced at its
// outer edge, and gives no wrong height.
void ExpectTracedAtTheOuterEdge(const std::vector<RenderedCase>& cases, realistic::Look look, double sigma = 0.0)
{
    for (const RenderedCase& c : cases) {
        const realistic::RenderedRoof r = realistic::OneRenderedRoof(c.set, c.street, c.building, look);
        ASSERT_EQ(r.image.size(), r.street.camera.size()) << r.file;
        std::string failures;
        const Tally t = Judge(r.street, sigma > 0.0 ? roofpictures::GaussianBlurred(r.image, sigma) : r.image, failures);
        EXPECT_EQ(t.traced, 1) << r.file << " building " << c.building << ": " << failures;
        EXPECT_EQ(t.wrong, 0) << failures;
    }
}

// The parapet's shadow along a short side (random street 0, building 0: a side about twice the
// widest shadow band long), or along a side where a fitting's shadow joins it and breaks its
// stretch (blocks street 4, building 0), or along a wing's side shortened by the niche (shadow
// street 0, building 1), is no shorter than a fitting is wide: the scans across it find the
// coping all along, at one depth, beyond a band wider than the coping. The roofs are traced at
// the coping's outer side; without the shorter stretches read, all three stop at the shadow's
// inner border.
TEST(ParapetShadow, AShortSidesShadowIsCrossedToTheCopingAsALongOnesIs)
{
    ExpectTracedAtTheOuterEdge({{"random", 0, 0}, {"blocks", 4, 0}, {"shadows", 0, 1}}, realistic::Look::LowSun);
}

// Blurred by 1.5 px, the coping beyond a far side's parapet shadow mixes into the band, which the
// reads across the side cross to its outer step where the fall from the roof pauses on it; where
// the band is lighter than half way (a fitting's shadow or a stain along it) a few reads take the
// whole fall's half grey instead, anywhere across the band, and the reads no longer lie on one
// line. Those that found the band's two steps do (blocks street 3, building 3): the roof is traced
// at the coping's outer side, not 10 px inside it at the shadow's border on the slab.
TEST(ParapetShadow, ABlurredShadowsOuterStepIsTakenWhereSomeReadsScatterAcrossTheBand)
{
    ExpectTracedAtTheOuterEdge({{"blocks", 3, 3}}, realistic::Look::LowSun, 1.5);
}

// Blurred by 1.5 px, a far side's parapet shadow with the inner face falls off towards the coping
// (blocks street 0, building 0): the far parapet's band, read only as far as the inner face shows,
// took the outside's grey on the shadow and its outer step 5 px inside the roof's edge. Read past
// the shadow, the band's outer step lies farther out with the coping's light line inwards of it,
// and the roof is traced there.
TEST(ParapetShadow, AFarParapetsBandInsideItsShadowIsReadOnToTheCoping)
{
    ExpectTracedAtTheOuterEdge({{"blocks", 0, 0}}, realistic::Look::LowSun, 1.5);
}

// Below a roof's side that faces the walls, a facade's ledges and window heads run as light lines
// parallel to the coping beyond a band of the wall's grey, as a coping does beyond its parapet's
// shadow. Roofs of the rendered streets with materials (sun 55 degrees) whose outline ran down
// over such a facade to one of those lines (blocks 0 building 3 and random 0 building 1 both at
// an angle to the verticals where the wall's grey shows on both sides of the line; random 3
// building 3 along the verticals) are traced at their outer edge.
TEST(ParapetShadow, ALightLineAcrossAFacadeIsNoCopingBeyondAShadow)
{
    ExpectTracedAtTheOuterEdge({{"blocks", 0, 3}, {"random", 0, 1}, {"random", 3, 3}}, realistic::Look::Materials);
}

// Blurred by two pixels, a lit wall's parapet coping (a light line) and the parapet's shadow on the
// slab behind it (a dark band) mix to about that wall's grey, and its face seems to go on up past
// the building's corner to the lit slab: its top, read there, gave a height too great by the band
// (random street 3, building 1 under the low sun: 31.8 m for 29.7 m, its top 6 px above the
// corner). The other wall at that corner, in shade, shows its top at the corner, lower down the
// edge: the two tops disagree, and no height is given.
TEST(ParapetShadow, AWallWhoseTopSeemsToGoOnUpPastTheOtherWallsTopGivesNoHeight)
{
    const realistic::RenderedRoof r = realistic::OneRenderedRoof("random", 3, 1, realistic::Look::LowSun);
    ASSERT_EQ(r.image.size(), r.street.camera.size()) << r.file;
    std::string failures;
    const Tally t = Judge(r.street, roofpictures::GaussianBlurred(r.image, 2.0), failures);
    EXPECT_EQ(t.wrong, 0) << failures;
}

// Under a low sun a lit wall's coping is a light line over the face, with the parapet's shadow on
// the slab just behind it, darker than the roof and near the face's grey (random3 street 3,
// building 3). Read against that shadow, the half grey between the face and what lies beyond is
// crossed only past the coping, at its inner side, about three pixels above the wall's top at some
// of the samples beside the edge: the top no longer runs straight and the height is lost. Read at
// the coping's own step wherever it lies nearer the face, the top is straight and the height right.
TEST(ParapetShadow, ALitCopingOverItsShadowOnTheSlabIsReadAsTheWallsTop)
{
    const realistic::RenderedRoof r = realistic::OneRenderedRoof("random3", 3, 3, realistic::Look::LowSun);
    ASSERT_EQ(r.image.size(), r.street.camera.size()) << r.file;
    std::string failures;
    const Tally t = Judge(r.street, r.image, failures);
    EXPECT_EQ(t.right, 1) << failures;
    EXPECT_EQ(t.wrong, 0) << failures;
}

}  // namespace
