// The found roof's sides beside fittings on the roof (boxes, tanks and their shadows): a fitting
// near a side is no reason to leave the side off its step, and one that cuts the roof's corner off
// the region goes where the roof's edge runs on past it along one of the corner's two sides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "roofdetect/FoundRoof.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/GreyPictures.h"
#include "tests/roofdetect/RealisticScenes.h"
#include "tests/roofdetect/RoofMeasures.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace roofdetect;

double Distance(PhotoPoint p, double x, double y) { return std::hypot(p.x - x, p.y - y); }

// A roof of grey 210 over x -40..40, y -25..25 on ground of 90 with a dark box (grey 100) on it
// over x 24..32, y -20..20: a row of fittings 8 px in from the right side, along most of it. The
// region left its outline 2 px inside every side. Across the right side the reads start 6 px
// inside the outline (the blur's reach), on the box: the roof's flat grey lies between the box
// and the edge, and the side is laid on its step there as on a side with nothing beside it.
TEST(OutlineBesideFittings, ASideWithAFittingWithinTheReadsReachIsLaidOnItsStep)
{
    const QImage sharp = roofpictures::GreyImage(200, 160, [](double x, double y) {
        x += 0.5, y -= 0.5;  // the pixel's centre
        if (std::abs(x) >= 40 || std::abs(y) >= 25) return 90;
        return x > 24 && x < 32 && std::abs(y) < 20 ? 100 : 210;
    });
    const std::vector<PhotoPoint> inset{{-38, -23}, {38, -23}, {38, 23}, {-38, 23}, {-38, -23}};
    for (const double sigma : {1.0, 1.5}) {
        SCOPED_TRACE("blur " + std::to_string(sigma));
        const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, sigma)), 210, inset, 1.35 * sigma);
        ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        for (const PhotoPoint& p : r.polygon) {
            EXPECT_NEAR(std::abs(p.x), 40.0, 0.5) << p.x << ", " << p.y;
            EXPECT_NEAR(std::abs(p.y), 25.0, 0.5) << p.x << ", " << p.y;
        }
    }
}

// A tall tank near the roof's corner rises in the picture over the far side's edge, and the
// region, stopped by the tank, leaves the corner out. Along the right side the roof's edge runs
// on past the tank, a strip of roof between the tank and the ground; along the top side the tank
// hides the edge and no step shows on its line. The tank's lit and shaded parts give its own
// outline no clean step. The corner is the roof's all the same: an L's
// niche, cut as deep, shows the ground on both sides of both lines (held by
// AFittingsNotchAtTheEdgeGoesAnLsNicheStays).
TEST(OutlineBesideFittings, ACornerCutOffByATankGoesWhereOneSidesEdgeRunsOnPastIt)
{
    const QImage picture = roofpictures::GreyImage(200, 160, [](double x, double y) {
        x += 0.5, y -= 0.5;
        if (x > 26 && x < 38 && y > 12 && y < 27) return (int(x) / 2 + int(y) / 2) % 2 == 0 ? 60 : 140;  // lit and shaded
        return std::abs(x) < 40 && std::abs(y) < 25 ? 210 : 90;
    });
    const std::vector<PhotoPoint> notched{{-40, -25}, {40, -25}, {40, 12}, {26, 12}, {26, 25}, {-40, 25}, {-40, -25}};
    const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(picture), 210, notched, 1.0, 30.0);
    const std::vector<PhotoPoint> whole{{-40, -25}, {40, -25}, {40, 25}, {-40, 25}, {-40, -25}};
    ASSERT_EQ(r.polygon.size(), whole.size()) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
    for (std::size_t k = 0; k < whole.size(); ++k) EXPECT_LE(Distance(r.polygon[k], whole[k].x, whole[k].y), 0.5) << k;
}

// A box near a corner of an L's wing (the blocks street 1 with materials, building 2, blurred by
// 1.5 px) cuts the corner off the region. The roof's edge runs on past the box along one of the
// corner's lines, but the blur rounds the corner: within its reach the grey across that line mixes
// in what lies beyond the other side, and the reads there kept the cut in. Read clear of the
// corner's blur, the cut goes and the roof is traced at its outer edge.
TEST(OutlineBesideFittings, ACutCornerIsReadClearOfTheCornersBlur)
{
    const realistic::RenderedRoof r = realistic::OneRenderedRoof("blocks", 1, 2, realistic::Look::Materials);
    ASSERT_EQ(r.image.size(), r.street.camera.size()) << r.file;
    std::string failures;
    const streets::Tally t = streets::Judge(r.street, roofpictures::GaussianBlurred(r.image, 1.5), failures);
    EXPECT_EQ(t.traced, 1) << failures;
    EXPECT_EQ(t.wrong, 0) << failures;
}

// Where the step runs on along only one of the two lines, the other is drawn on across the cut:
// a fitting's cut reaches a metre or more inside both. On the tests' own street at tilt 10 with
// parapets (the parapet scenes' second street), one building's side blurs into a bend the outline
// follows with two short sides a pixel or two off the line; taken for a fitting's cut, its corner
// went 3.0 px off (0.75 px without the cut).
TEST(OutlineBesideFittings, ASidesOwnBendIsNoCutAlongOneLine)
{
    streets::Street s = streets::Streets()[1];
    ASSERT_EQ(s.name, "tilt_10_contrast_60");
    std::mt19937 draws(5502);  // the parapet scenes' draws for this street
    for (testscene::Building& b : s.buildings) {
        b.parapetHeight = std::uniform_real_distribution<double>(0.5, 1.0)(draws);
        b.parapetThickness = std::uniform_real_distribution<double>(0.2, 0.3)(draws);
    }
    const roofdetect::GreyPicture picture(streets::Picture(s, 0.0));
    ResetAllDataBuildingData();
    SetPhotoPictureWidth(float(s.camera.size().width()));
    const QPointF click = testscene::WholePixel(s.camera, s.clicks[0]);
    const AutoRoofResult r = DetectRoofAndWall(picture, click.x(), click.y(), s.plan, s.camera.obliqueAltitude());
    ASSERT_EQ(r.outcome, roofdetect::AutoRoofOutcome::Detected);
    const std::vector<QPointF> corners = testscene::RoofCorners(s.camera, s.buildings[s.judged[0]]);
    EXPECT_LE(roofmeasures::WorstCornerDistance(QPolygonF(QList<QPointF>(corners.begin(), corners.end())), roofmeasures::Vertices(r.polygon)), 1.5)
        << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
}

// A roof of grey 210 over x -40..40, y -25..25 on ground of 90 with a dark patch (grey 60) on it
// against its top edge over x `from`..`to`, 6 px deep: a fitting's shadow reaching the edge,
// blurred by 1.5 px. The region left its outline 3 px inside every side.
RoofAtTheStep ShadowAgainstTheTopEdge(double from, double to)
{
    const QImage sharp = roofpictures::GreyImage(200, 160, [&](double x, double y) {
        x += 0.5, y -= 0.5;  // the pixel's centre
        if (std::abs(x) >= 40 || std::abs(y) >= 25) return 90;
        return x > from && x < to && y > 19 ? 60 : 210;
    });
    const std::vector<PhotoPoint> inset{{-37, -22}, {37, -22}, {37, 22}, {-37, 22}, {-37, -22}};
    return SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, 1.5)), 210, inset, 1.35 * 1.5, 0.0, {}, 1.35 * 1.5);
}

// Across the shadow the grey falls from the roof's to the shadow's and stays below half way out to
// the ground: those reads find the shadow's inner border, 6 px inside the roof's edge, and a third
// of the reads along the top side lie there. The others lie on the edge, one straight line, and the
// side is laid on them: a line through all the reads runs between the two and keeps too few.
TEST(OutlineBesideFittings, AFittingsShadowAgainstAThirdOfASideLeavesItOnTheEdgesReads)
{
    const RoofAtTheStep r = ShadowAgainstTheTopEdge(-34, -10);
    const std::vector<PhotoPoint> whole{{-40, -25}, {40, -25}, {40, 25}, {-40, 25}, {-40, -25}};
    ASSERT_EQ(r.polygon.size(), whole.size()) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
    for (std::size_t k = 0; k < whole.size(); ++k) EXPECT_LE(Distance(r.polygon[k], whole[k].x, whole[k].y), 0.5) << k;
}

// Where such reads are the most, the edge's reads beyond them still lie on one straight line: a
// step farther out, which may be the roof's edge read at fewer places. The side is not laid on the
// line inside it, which would cut the roof short of its edge; it stays where the outline put it.
TEST(OutlineBesideFittings, ReadsOnAStraightStepBeyondTheMostReadsKeepTheSideOffTheInnerLine)
{
    const RoofAtTheStep r = ShadowAgainstTheTopEdge(-34, 14);
    ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
    EXPECT_NEAR(r.polygon[2].y, 22.0, 1e-3);
    EXPECT_NEAR(r.polygon[3].y, 22.0, 1e-3);
}

}  // namespace

namespace {

// An L's roof of grey 210 over x -40..40, y -45..25 on ground of 90, its niche over x > 10,
// y < -5, and in the niche's inner corner over x -2..11, y -20..-6 either a tank (lit and shaded,
// no clean step round it) standing on the slab against the niche's parapet, or the building's own
// notch (ground). The region runs round either; the outline given is where it ends.
RoofAtTheStep NicheCorner(bool tank)
{
    const QImage picture = roofpictures::GreyImage(200, 160, [tank](double x, double y) {
        x += 0.5, y -= 0.5;
        if (x > -2 && x < 11 && y > -20 && y < -6) return tank ? ((int(x + 40) / 2 + int(y + 40) / 2) % 2 == 0 ? 60 : 140) : 90;
        const bool niche = x > 10 && y < -5;
        return std::abs(x) < 40 && y > -45 && y < 25 && !niche ? 210 : 90;
    });
    const std::vector<PhotoPoint> around{{-40, -45}, {10, -45}, {10, -20}, {-2, -20}, {-2, -6}, {10, -5}, {40, -5}, {40, 25}, {-40, 25}, {-40, -45}};
    return SidesAtTheHalfGrey(GreyPicture(picture), 210, around, 1.0, 30.0);
}

}  // namespace

// A tank in an L's inner corner joins the niche in the region, and the region's outline runs round
// it into the slab, outside the niche's top line and inside its side's: the tank hides the edge
// along the side it stands against, while the region follows the top side's step right into the
// corner. The cut is the tank's and goes, the corner being where the two lines meet. The
// building's own notch there, the same shape with the ground in it, shows clean steps round it and
// stays.
TEST(OutlineBesideFittings, AFittingInAnLsInnerCornerGoesTheBuildingsNotchThereStays)
{
    const RoofAtTheStep cut = NicheCorner(true);
    const std::vector<PhotoPoint> l{{-40, -45}, {10, -45}, {10, -5}, {40, -5}, {40, 25}, {-40, 25}, {-40, -45}};
    ASSERT_EQ(cut.polygon.size(), l.size()) << roofmeasures::Describe(roofmeasures::Vertices(cut.polygon));
    for (std::size_t k = 0; k < l.size(); ++k) EXPECT_LE(Distance(cut.polygon[k], l[k].x, l[k].y), 0.5) << k;

    const RoofAtTheStep notch = NicheCorner(false);
    EXPECT_GE(notch.polygon.size(), 9u) << roofmeasures::Describe(roofmeasures::Vertices(notch.polygon));
    for (const PhotoPoint& p : notch.polygon) {
        if (std::abs(p.x - -2) <= 1.0 && p.y < -15) return;  // the notch's corner kept
    }
    ADD_FAILURE() << "the notch went: " << roofmeasures::Describe(roofmeasures::Vertices(notch.polygon));
}

// The same in a rendered picture: the shadows street at tilt 25 under a low sun, building 3, whose
// fitting stands in its L's inner corner; the roof is traced at its outer edge.
TEST(OutlineBesideFittings, AFittingInAnLsInnerCornerUnderALowSunLeavesTheRoofTraced)
{
    const realistic::RenderedRoof r = realistic::OneRenderedRoof("shadows", 0, 3, realistic::Look::LowSun);
    ASSERT_EQ(r.image.size(), r.street.camera.size()) << r.file;
    std::string failures;
    const streets::Tally t = streets::Judge(r.street, r.image, failures);
    EXPECT_EQ(t.traced, 1) << failures;
    EXPECT_EQ(t.wrong, 0) << failures;
}

namespace {

// A roof of grey 210 over x -40..40, y -25..25 on dark ground (30), a lit wall (150) showing
// beyond its right side, blurred by 1.5 px (its ramp 2 px, the corners' blur 5 px): near the top
// right corner the grey across the right side's line mixes in the ground beyond the top. The
// corner is cut by a fitting's long shadow against the top edge (grey 100, the sky lighting it) or
// by a niche of the building (the ground): from x 10 to the right side, its straight border running
// from 12 px below the top at x 10 to `atTheSide` px below it at the right side. The region stops
// at the cut; its outline runs round it.
RoofAtTheStep CutAtTheTopRightCorner(double atTheSide, bool shadow)
{
    const QImage sharp = roofpictures::GreyImage(200, 160, [=](double x, double y) {
        x += 0.5, y -= 0.5;  // the pixel's centre
        if (x >= 40 && std::abs(y) < 25) return 150;
        if (std::abs(x) >= 40 || std::abs(y) >= 25) return 30;
        const double border = 13.0 + (25.0 - atTheSide - 13.0) * (x - 10.0) / 30.0;
        return x > 10 && y > border ? (shadow ? 100 : 30) : 210;
    });
    const std::vector<PhotoPoint> around{{-40, -25}, {40, -25}, {40, float(25 - atTheSide)}, {10, 13}, {10, 25}, {-40, 25}, {-40, -25}};
    return SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, 1.5)), 210, around, 1.35 * 1.5, 60.0, {}, 1.35 * 1.5);
}

}  // namespace

// The shadow's border meets the right side within the corner's blur of the top: up that side the
// region reached the corner's rounding, where no read tells whether the edge runs on, while along
// the top the shaded edge runs on past the shadow. The cut goes and the corner is the roof's. The
// niche of the same shape keeps the ground on both sides of the top's line and stays.
TEST(OutlineBesideFittings, AShadowsCutEndingWithinTheCornersBlurGoesANicheThereStays)
{
    const RoofAtTheStep cut = CutAtTheTopRightCorner(3.0, true);
    const std::vector<PhotoPoint> whole{{-40, -25}, {40, -25}, {40, 25}, {-40, 25}, {-40, -25}};
    ASSERT_EQ(cut.polygon.size(), whole.size()) << roofmeasures::Describe(roofmeasures::Vertices(cut.polygon));
    for (std::size_t k = 0; k < whole.size(); ++k) EXPECT_LE(Distance(cut.polygon[k], whole[k].x, whole[k].y), 0.5) << k;

    const RoofAtTheStep niche = CutAtTheTopRightCorner(3.0, false);
    EXPECT_GE(niche.polygon.size(), 6u) << roofmeasures::Describe(roofmeasures::Vertices(niche.polygon));
    for (const PhotoPoint& p : niche.polygon) {
        EXPECT_GT(Distance(p, 40, 25), 1.5) << "the niche went: " << roofmeasures::Describe(roofmeasures::Vertices(niche.polygon));
    }
}

// The same on a rendered picture: the random street 3 under a low sun, building 1, blurred by
// 0.7 px. The fittings' long shadows reach the far parapet near its left corner; the region comes
// up the left side (its lit wall below) into the corner's blur and turns along the shadows' border.
// The roof is traced at its outer edge.
TEST(OutlineBesideFittings, ALowSunShadowsCutAtTheFarCornerGoesUnderBlur)
{
    const realistic::RenderedRoof r = realistic::OneRenderedRoof("random", 3, 1, realistic::Look::LowSun);
    ASSERT_EQ(r.image.size(), r.street.camera.size()) << r.file;
    std::string failures;
    const streets::Tally t = streets::Judge(r.street, roofpictures::GaussianBlurred(r.image, 0.7), failures);
    EXPECT_EQ(t.traced, 1) << failures;
    EXPECT_EQ(t.wrong, 0) << failures;
}
