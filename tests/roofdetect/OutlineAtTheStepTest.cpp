// The found roof's sides laid on the step in the picture: where the grey stands half way between
// the roof's and what lies beside it, however much blur spreads the step, with corners cut off by
// the blur's rounding put back where the sides meet.
#include <gtest/gtest.h>

#include <QPolygonF>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "roofdetect/FoundRoof.h"
#include "tests/roofdetect/GreyPictures.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace roofdetect;

// A roof of grey 210 over x -40..40, y -25..25 (photo units, on pixel borders) on ground of
// `outside`, blurred by `sigma`.
GreyPicture Rectangle(double sigma, int outside = 90, int rightOutside = -1)
{
    const QImage sharp = roofpictures::GreyImage(200, 160, [&](double x, double y) {
        x += 0.5, y -= 0.5;  // the pixel's centre
        if (std::abs(x) < 40 && std::abs(y) < 25) return 210;
        return rightOutside >= 0 && x >= 40 && std::abs(y) < 25 ? rightOutside : outside;
    });
    return GreyPicture(roofpictures::GaussianBlurred(sharp, sigma));
}

// The outline the region leaves on a blurred roof: 3 px inside its sides, each corner cut off by a
// short side, counter-clockwise and closed.
std::vector<PhotoPoint> InsetAndCut()
{
    return {{-34, -22}, {34, -22}, {37, -19}, {37, 19}, {34, 22}, {-34, 22}, {-37, 19}, {-37, -19}, {-34, -22}};
}

double Distance(PhotoPoint p, double x, double y) { return std::hypot(p.x - x, p.y - y); }

TEST(SidesAtTheHalfGrey, BlurredSidesGoToTheirHalfGreyAndCutCornersBecomeOne)
{
    for (const double sigma : {1.0, 2.0}) {
        SCOPED_TRACE("blur " + std::to_string(sigma));
        const RoofAtTheStep r = SidesAtTheHalfGrey(Rectangle(sigma), 210, InsetAndCut(), 1.35 * sigma);
        ASSERT_EQ(r.polygon.size(), 5u);  // four corners, closed
        const double corners[4][2] = {{-40, -25}, {40, -25}, {40, 25}, {-40, 25}};
        for (const auto& c : corners) {
            double best = 1e9;
            for (const PhotoPoint& p : r.polygon) best = std::min(best, Distance(p, c[0], c[1]));
            EXPECT_LE(best, 0.5) << "corner " << c[0] << ", " << c[1];
        }
        // Both ends of each cut become one vertex.
        ASSERT_EQ(r.vertexOf.size(), 8u);
        for (std::size_t k = 0; k < 8; k += 2) {
            EXPECT_EQ(r.vertexOf[k], r.vertexOf[(k + 7) % 8]) << k;
            EXPECT_NE(r.vertexOf[k], r.vertexOf[k + 1]) << k;
        }
    }
}

// Where the roof meets a grey too near its own to tell a step (another roof, a flat of the same
// concrete), that side stays where the outline put it; the others still go to their half greys.
TEST(SidesAtTheHalfGrey, ASideWithoutACleanStepStays)
{
    const std::vector<PhotoPoint> inset{{-37, -22}, {37, -22}, {37, 22}, {-37, 22}, {-37, -22}};
    const RoofAtTheStep r = SidesAtTheHalfGrey(Rectangle(2.0, 90, 200), 210, inset, 2.7);
    ASSERT_EQ(r.polygon.size(), 5u);
    EXPECT_NEAR(r.polygon[1].x, 37.0, 1e-3);
    EXPECT_NEAR(r.polygon[2].x, 37.0, 1e-3);
    EXPECT_NEAR(r.polygon[1].y, -25.0, 0.5);
    EXPECT_NEAR(r.polygon[2].y, 25.0, 0.5);
    EXPECT_NEAR(r.polygon[0].x, -40.0, 0.5);
    EXPECT_NEAR(r.polygon[3].x, -40.0, 0.5);
}

// A fitting on the roof at its edge (a box, dark on its shaded side) cuts a notch into the region
// grown from the click; beyond it the roof's edge runs on, the step to the ground with it, so the
// notch goes and the side runs straight. An L's niche cuts in as deep, but across the sides' lines
// beyond the niche both sides are the ground: the niche stays. Both within the reach a fitting may
// have, both with the sides around the cut laid on their step and those in it not (the niche's
// ground is patchy).
TEST(SidesAtTheHalfGrey, AFittingsNotchAtTheEdgeGoesAnLsNicheStays)
{
    const QImage box = roofpictures::GreyImage(200, 160, [](double x, double y) {
        x += 0.5, y -= 0.5;
        if (std::abs(x) < 40 && std::abs(y) < 25) return x > -10 && x < 0 && y < -17 ? 120 : 210;
        return 90;
    });
    const std::vector<PhotoPoint> notched{{-40, -25}, {-10, -25}, {-10, -17}, {0, -17}, {0, -25}, {40, -25}, {40, 25}, {-40, 25}, {-40, -25}};
    const RoofAtTheStep cut = SidesAtTheHalfGrey(GreyPicture(box), 210, notched, 1.0, 30.0);
    const std::vector<PhotoPoint> straight{{-40, -25}, {40, -25}, {40, 25}, {-40, 25}, {-40, -25}};
    ASSERT_EQ(cut.polygon.size(), straight.size()) << roofmeasures::Describe(roofmeasures::Vertices(cut.polygon));
    for (std::size_t k = 0; k < straight.size(); ++k) EXPECT_LE(Distance(cut.polygon[k], straight[k].x, straight[k].y), 0.5) << k;

    const QImage l = roofpictures::GreyImage(200, 160, [](double x, double y) {
        x += 0.5, y -= 0.5;
        const bool niche = x > 0 && y > 0;
        if (std::abs(x) < 40 && std::abs(y) < 25 && !niche) return 210;
        return niche && std::abs(x) < 40 && std::abs(y) < 25 ? ((int(x) / 2 + int(y) / 2) % 2 == 0 ? 60 : 120) : 90;
    });
    const std::vector<PhotoPoint> shape{{-40, -25}, {40, -25}, {40, 0}, {0, 0}, {0, 25}, {-40, 25}, {-40, -25}};
    const RoofAtTheStep kept = SidesAtTheHalfGrey(GreyPicture(l), 210, shape, 1.0, 60.0);
    ASSERT_EQ(kept.polygon.size(), shape.size()) << roofmeasures::Describe(roofmeasures::Vertices(kept.polygon));
    for (std::size_t k = 0; k < shape.size(); ++k) EXPECT_LE(Distance(kept.polygon[k], shape[k].x, shape[k].y), 0.5) << k;
}

// A fitting standing against the parapet casts its shadow up to it, about the ground's grey: across
// the line of the sides beside the notch no step from a roof grey shows there. The coping runs on
// past it, a light line along the edge, so the notch is the fitting's and goes. Where no coping
// runs across (the shadow reaches the edge), the notch looks as a niche does and stays.
TEST(SidesAtTheHalfGrey, AFittingsShadowAgainstTheParapetGoesWhereTheCopingRunsOnPastIt)
{
    const std::vector<PhotoPoint> notched{{-40, -25}, {-10, -25}, {-10, -15}, {0, -15}, {0, -25}, {40, -25}, {40, 25}, {-40, 25}, {-40, -25}};
    for (const bool coping : {true, false}) {
        SCOPED_TRACE(coping ? "coping in front of the shadow" : "no coping in front of the shadow");
        const QImage picture = roofpictures::GreyImage(200, 160, [&](double x, double y) {
            x += 0.5, y -= 0.5;
            if (std::abs(x) >= 40 || std::abs(y) >= 25) return 90;
            const bool shadow = x > -10 && x < 0 && y < -15;
            if (y < -24) return coping ? 180 : shadow ? 100 : 210;
            return shadow ? 100 : 210;
        });
        const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(picture), 210, notched, 1.0, 30.0);
        const std::vector<PhotoPoint> straight{{-40, -25}, {40, -25}, {40, 25}, {-40, 25}, {-40, -25}};
        const std::vector<PhotoPoint>& expected = coping ? straight : notched;
        ASSERT_EQ(r.polygon.size(), expected.size()) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_LE(Distance(r.polygon[k], expected[k].x, expected[k].y), 0.5) << k;
    }
}

// The side that faces the walls (the nadir far below the picture) is read as near as its edge can
// lie there as well as across the far parapet's band, and the two reads are told apart by what
// lies inwards of the far one's step. Below the roof a facade: its face for 6 px, then a row of
// windows, dark, across the far read's reach, so that the far read's step lies at the windows'
// top, 6 px out, with the face's grey inwards of it: the edge is the near read's, the roof's own.
// Under a low sun the parapet's shadow lies on the slab along that side, 6 px wide, and the region
// ends at its inner edge; beyond it the coping, a light line, and the face: the far read's step is
// the coping's outer side, the roof's edge, and the near read (the shadow's inner edge) is not.
TEST(SidesAtTheHalfGrey, ASideFacingTheWallsIsReadAtTheRoofsEdgeNotAtAWindowOrAParapetsShadow)
{
    const ParapetBand parapet{2.5, 7.0, {0.0f, -1000.0f}};  // coping 2.5 px, inner face 7 px upright
    struct Case {
        const char* name;
        std::function<int(double)> below;  // grey at photo height y below the roof's middle
        double regionEnds;                 // where the region left the bottom side
    };
    const Case cases[] = {
        {"windows below the face", [](double y) { return y > -25 ? 210 : y > -31 ? 130 : 30; }, -24.0},
        {"the parapet's shadow on the slab", [](double y) { return y > -18 ? 210 : y > -24 ? 90 : y > -25 ? 235 : 130; }, -18.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = roofpictures::GreyImage(200, 160, [&](double x, double y) {
            x += 0.5, y -= 0.5;
            if (std::abs(x) >= 40 || y >= 25) return 90;
            return c.below(y);
        });
        const std::vector<PhotoPoint> outline{{-40, float(c.regionEnds)}, {40, float(c.regionEnds)}, {40, 25}, {-40, 25}, {-40, float(c.regionEnds)}};
        const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(picture), 210, outline, 0.5, 0.0, parapet);
        ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        EXPECT_NEAR(r.polygon[0].y, -25.0, 0.5);
        EXPECT_NEAR(r.polygon[1].y, -25.0, 0.5);
    }
}

// The far parapet: the slab, its inner face 3 px across, and its coping a pixel wide, stained so
// that along the side it stands above the half grey between the roof and the ground in one read
// and under it in the next. The reads split between the coping's outer side and the slab's edge
// 4 px inwards, and the roof's edge is the outer one.
TEST(SidesAtTheHalfGrey, ReadsSplitByAStainedCopingGoToItsOuterSide)
{
    const ParapetBand parapet{2.5, 7.0, {0.0f, -1000.0f}};  // the top side faces away from the nadir
    const QImage picture = roofpictures::GreyImage(200, 160, [](double x, double y) {
        x += 0.5, y -= 0.5;
        if (std::abs(x) >= 40 || std::abs(y) >= 25) return 90;
        if (y > 24) return int(std::floor((x + 1) / 2)) % 2 == 0 ? 175 : 135;
        return y > 21 ? 120 : 210;
    });
    const std::vector<PhotoPoint> slab{{-40, -25}, {40, -25}, {40, 21}, {-40, 21}, {-40, -25}};
    const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(picture), 210, slab, 0.5, 0.0, parapet);
    ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
    EXPECT_NEAR(r.polygon[2].y, 25.0, 0.5);
    EXPECT_NEAR(r.polygon[3].y, 25.0, 0.5);
}

// Under a low sun the parapet's shadow lies on the slab along the far side (away from the nadir,
// far below the picture), 12 px wide, with the coping's light line a pixel wide beyond it; blurred
// by 2 px the line is mixed into the band and the ground, and the region ends at the shadow's inner
// border. The side goes past the shadow to the band's outer step, the roof's edge. Beyond a roof
// without a parapet, a lit strip of ground whose far border runs aslant of the side, then a dark
// grey: read as far, the strip's border is no straight band along the side, and the side is laid
// on the roof's own step.
TEST(SidesAtTheHalfGrey, TheFarSideGoesPastTheParapetsShadowNotPastAStripBeyondTheRoof)
{
    ParapetBand parapet{2.5, 2.0, {0.0f, -1000.0f}};  // coping 2.5 px, inner face 2 px upright
    parapet.shadow = 13.0;
    struct Case {
        const char* name;
        std::function<int(double, double)> above;  // grey at photo point (x, y) of the top side's band
        float regionEnds;                          // where the region left the top side
    };
    const Case cases[] = {
        {"the parapet's shadow on the slab", [](double, double y) { return y < 12 ? 210 : y < 24 ? 105 : y < 25 ? 220 : 40; }, 12.0f},
        {"a strip of lit ground ending aslant", [](double x, double y) { return y < 25 ? 210 : y < 37 + 0.125 * x ? 125 : 20; }, 22.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage sharp = roofpictures::GreyImage(200, 160, [&](double x, double y) {
            x += 0.5, y -= 0.5;
            if (std::abs(x) >= 40 || y < -25) return 40;
            return y < 0 ? 210 : c.above(x, y);
        });
        const std::vector<PhotoPoint> outline{{-38, -23}, {38, -23}, {38, c.regionEnds}, {-38, c.regionEnds}, {-38, -23}};
        const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, 2.0)), 210, outline, 2.7, 0.0, parapet);
        ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        // Within a pixel and a half: the coping's light, blurred into the band's outer side, lifts
        // the band's grey there and draws its half grey towards the ground by up to a pixel.
        EXPECT_NEAR(r.polygon[2].y, 25.0, 1.5);
        EXPECT_NEAR(r.polygon[3].y, 25.0, 1.5);
    }
}

// Under a low sun, the parapet's shadow on the slab about as grey as the ground beyond the coping:
// blurred by 2 px, the coping's lit top a pixel wide shows no step down from the shadow to the
// ground, only a ridge at its middle, half a pixel inside the roof's outer edge. Where the picture's
// single steps read blurred, the side goes out to that ridge. Where they read sharp (the outline's
// ramp widened only by a parapet's steps side by side), it is laid on the shadow's inner border,
// where the plain reads put it: in a sharp picture the coping shows as a line of its own.
TEST(SidesAtTheHalfGrey, BlurredTheFarSideGoesOutToTheCopingsRidgeBeyondTheParapetsShadow)
{
    ParapetBand parapet{1.0, 2.0, {0.0f, -1000.0f}};  // coping 1 px, inner face 2 px upright
    parapet.shadow = 13.0;
    const QImage sharp = roofpictures::GreyImage(200, 160, [](double x, double y) {
        x += 0.5, y -= 0.5;
        if (std::abs(x) >= 40 || y < -25) return 40;
        return y < 12 ? 210 : y < 24 ? 105 : y < 25 ? 230 : 110;
    });
    const GreyPicture picture(roofpictures::GaussianBlurred(sharp, 2.0));
    const std::vector<PhotoPoint> outline{{-38, -23}, {38, -23}, {38, 11.0f}, {-38, 11.0f}, {-38, -23}};
    for (const auto& [oneStepRamp, edge] : {std::pair{2.7, 24.5}, std::pair{0.8, 12.0}}) {
        SCOPED_TRACE(oneStepRamp);
        const RoofAtTheStep r = SidesAtTheHalfGrey(picture, 210, outline, 2.7, 0.0, parapet, oneStepRamp);
        ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        EXPECT_NEAR(r.polygon[2].y, edge, 1.0);
        EXPECT_NEAR(r.polygon[3].y, edge, 1.0);
    }
}

// The outline the region leaves on a roof 80 px wide at its near side (y = -25) and 40 px at its
// far one (y = 25), ending at `regionEnds` across the near side: counter-clockwise and closed.
std::vector<PhotoPoint> NarrowingRoofsOutline(float regionEnds)
{
    const float endsAt = 40.0f - 20.0f * (regionEnds + 25.0f) / 50.0f;
    return {{-endsAt, regionEnds}, {endsAt, regionEnds}, {20, 25}, {-20, 25}, {-endsAt, regionEnds}};
}

// That roof in a picture (photo y up, the ground 40): `below(x, y)` gives the grey below its near
// side (y < -25: its wall, the ground beside it), `on(x, y)` the grey on the roof.
QImage NarrowingRoof(const std::function<int(double, double)>& below, const std::function<int(double, double)>& on)
{
    return roofpictures::GreyImage(200, 160, [&](double x, double y) {
        x += 0.5, y -= 0.5;
        const double halfWidth = 30.0 - 10.0 * y / 25.0;  // 40 at the near side, 20 at the far one
        if (y < -25) return below(x, y);
        if (y >= 25 || std::abs(x) >= halfWidth) return 40;
        return on(x, y);
    });
}

// That roof's near side at its outer edge: its corners at (-40, -25) and (40, -25).
void ExpectTheNearSidesCorners(const RoofAtTheStep& r)
{
    ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
    EXPECT_NEAR(r.polygon[0].y, -25.0, 1.0);
    EXPECT_NEAR(r.polygon[1].y, -25.0, 1.0);
    EXPECT_NEAR(r.polygon[0].x, -40.0, 1.0);
    EXPECT_NEAR(r.polygon[1].x, 40.0, 1.0);
}

// A near side whose wall shows below it (the nadir far below the picture), the roof narrowing away
// from it so that the walls of its two end sides do not show. Lit by a low sun, the wall's parapet
// casts its shadow on the slab, 5 px wide, with the coping's lit top a pixel wide beyond it and the
// lit wall below, about the shadow's grey: blurred by 2 px the region ends at the shadow's border
// on the slab, 6 px short of the roof's outer edge, and no step shows where the coping ends. The
// wall's two vertical end edges against the ground place the roof's corners on the end sides'
// lines, and the side goes out to them. So it does where the shadow's border steps in and out by
// 3 px along the side (stains on the slab, a fitting's shadow), so that the reads across the side
// lie on no one line and lay it nowhere. A short side where the region cut the roof's corner off
// faces the walls too, but it is no side of the roof: it goes into the corner, not out by itself.
// In the wall's own shade no shadow lies on the slab and the side, read at the coping's outer side
// already, stays.
TEST(SidesAtTheHalfGrey, BlurredTheNearSideOverALitWallGoesOutToWhereTheWallsEndsPutItsCorners)
{
    ParapetBand parapet{1.0, 2.0, {0.0f, -1000.0f}};  // coping 1 px, inner face 2 px upright
    parapet.shadow = 8.0;
    struct Case {
        const char* name;
        int shadow, wall;  // the slab's grey along the near side, and the wall's
        float regionEnds;  // where the region left the near side
        int uneven = 0;    // how far the shadow's border on the slab steps in, every other 8 px
        bool cutCorner = false;  // the region cut the near side's right corner off
    };
    const Case cases[] = {
        {"a lit wall, the parapet's shadow on the slab", 140, 135, -19.0f},
        {"a lit wall, the shadow's border stepping in and out", 140, 135, -20.0f, 3},
        {"a lit wall, the region cutting a corner off", 140, 135, -19.0f, 0, true},
        {"a wall in its own shade", 210, 90, -25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage sharp = NarrowingRoof([&](double x, double y) { return y > -70 && std::abs(x) < 40 ? c.wall : 40; },
                                           [&](double x, double y) {
                                               const double border = -19.0 - (int(std::floor((x + 40.0) / 8.0)) % 2 == 0 ? 0 : c.uneven);
                                               return y > border ? 210 : y > -24 ? c.shadow : 235;
                                           });
        std::vector<PhotoPoint> outline = NarrowingRoofsOutline(c.regionEnds);
        const float endsAt = outline[1].x;
        if (c.cutCorner) {
            // 4 px back along the near side and 4 px up the right one.
            const float up = 4.0f / std::hypot(20.0f - endsAt, 25.0f - c.regionEnds);
            outline[1].x -= 4.0f;
            outline.insert(outline.begin() + 2, {endsAt + up * (20.0f - endsAt), c.regionEnds + up * (25.0f - c.regionEnds)});
        }
        const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, 2.0)), 210, outline, 2.7, 0.0, parapet, 2.7);
        ExpectTheNearSidesCorners(r);
    }
}

// The same near side in a picture blurred by less than a pixel, the ground beside the wall as grey
// as the lit wall, so that no vertical end edge of the wall shows below the roof's corners. The
// region ends at the parapet's shadow on the slab, 6 px inside the roof's outer edge, with the
// coping's lit top a pixel wide beyond the shadow: the side goes out to the coping's outer side.
// Where the region ends at the roof's edge and a ledge's lit top runs along the wall 6 px below
// it, the end sides' steps do not run on past the roof's corners, and the side stays.
TEST(SidesAtTheHalfGrey, SharpTheNearSideGoesOutAcrossTheParapetsShadowToTheCopingsLitTop)
{
    ParapetBand parapet{1.0, 2.0, {0.0f, -1000.0f}};  // coping 1 px, inner face 2 px upright
    parapet.shadow = 8.0;
    struct Case {
        const char* name;
        std::function<int(double)> nearSide;  // grey at photo height y, inside the roof's width, y < 25
        float regionEnds;                     // where the region left the near side
    };
    const Case cases[] = {
        {"the parapet's shadow on the slab, the coping's lit top beyond", [](double y) { return y > -19 ? 210 : y > -24 ? 105 : y > -25 ? 225 : 110; },
         -19.0f},
        {"a ledge's lit top on the wall below the roof's edge", [](double y) { return y > -25 ? 210 : y > -31 ? 110 : y > -32 ? 225 : 110; },
         -25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage sharp = NarrowingRoof([&](double x, double y) { return y > -70 ? (std::abs(x) < 40 ? c.nearSide(y) : 110) : 40; },
                                           [&](double, double y) { return c.nearSide(y); });
        const RoofAtTheStep r =
            SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, 0.5)), 210, NarrowingRoofsOutline(c.regionEnds), 0.7, 0.0, parapet, 0.7);
        ExpectTheNearSidesCorners(r);
    }
}

// A side turned a little towards the nadir (the nadir far below and to the right of the picture):
// its wall's face shows beyond it as a thin band, and as the picture's verticals spread along the
// side the wall's foot runs off the roof's edge, the band widening from 2 px to 6 px. Blurred by
// 2 px, the band's outer step is no roof's edge: the side stays at the roof's edge, the band's
// inner step. Where the band beyond the step is the parapet's shadow on the slab instead (the
// region ending at its border, 5 px inside the coping's outer side), it runs parallel to the side
// at one width, and the side goes out across it to the coping's outer side.
TEST(SidesAtTheHalfGrey, BlurredASideTurnedTowardsTheNadirStaysOffItsWallsWideningFace)
{
    ParapetBand parapet{1.0, 2.0, {100.0f, -1000.0f}};  // coping 1 px, inner face 2 px upright
    parapet.shadow = 13.0;
    struct Case {
        const char* name;
        std::function<int(double, double)> right;  // grey at photo point (x, y) right of x = 34
        float regionEnds;                          // where the region left the right side
    };
    const Case cases[] = {
        {"the wall's face widening along the side",
         [](double x, double y) { return x < 40 ? 210 : x < 42 + 0.08 * (y + 25) ? 70 : 40; }, 38.0f},
        {"the parapet's shadow on the slab", [](double x, double) { return x < 35 ? 210 : x < 39 ? 105 : x < 40 ? 230 : 40; }, 34.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage sharp = roofpictures::GreyImage(200, 160, [&](double x, double y) {
            x += 0.5, y -= 0.5;
            if (std::abs(y) >= 25 || x < -40) return 40;
            return x < 34 ? 210 : c.right(x, y);
        });
        const std::vector<PhotoPoint> outline{{-38, -23}, {c.regionEnds, -23}, {c.regionEnds, 23}, {-38, 23}, {-38, -23}};
        const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, 2.0)), 210, outline, 2.7, 0.0, parapet, 2.7);
        ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        EXPECT_NEAR(r.polygon[1].x, 40.0, 1.0);
        EXPECT_NEAR(r.polygon[2].x, 40.0, 1.0);
    }
}

// The block streets as the tests' renderer draws them, blurred as aerial pictures resampled for
// the screen often are: the roofs are traced within 3 px of their corners (24 and 23 of 24, floors
// a coin flip less), and no height is wrong. Without the sides laid on their half greys, 8 and 5
// of the 24 roofs were.
TEST(SidesAtTheHalfGrey, BlurredBlockStreetsAreTracedAtTheirRoofsEdge)
{
    for (const auto& [sigma, reached] : {std::pair{1.5, 24}, std::pair{2.0, 23}}) {
        streets::Tally all;
        std::string failures;
        for (const double tilt : {20.0, 30.0, 39.0}) {
            for (const int contrast : {30, 120}) {
                const streets::Street s = streets::Block(tilt, contrast);
                all += streets::Judge(s, streets::Picture(s, sigma), failures);
            }
        }
        EXPECT_GE(all.traced, streets::Floor(reached)) << "blur " << sigma << ": " << failures;
        EXPECT_EQ(all.wrong, 0) << "blur " << sigma << ": " << failures;
    }
}

}  // namespace
