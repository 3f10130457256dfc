// Heights of buildings as photographs show them: roofs with a parapet, and the pictures POV-Ray
// rendered (tests/data/rendered). Each case is one building of a street double-clicked, its height
// judged as the street suites judge it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/roofdetect/RealisticScenes.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

struct BuildingCase {
    const char* name;
    Street street;
    double sigma;          // blur, pixels
    std::size_t building;  // the building double-clicked
};

// Double-clicks `building` of street `s` alone on `image` (which still shows the whole street).
Tally JudgeTheBuilding(Street s, std::size_t building, const QImage& image, const std::string& name, std::string& failures)
{
    const auto at = std::find(s.judged.begin(), s.judged.end(), building);
    if (at == s.judged.end()) {
        failures += name + ": building not judged on its street; ";
        return {};
    }
    s.clicks = {s.clicks[std::size_t(at - s.judged.begin())]};
    s.judged = {building};
    return Judge(s, image, failures);
}

// One building of a street POV-Ray rendered (tests/data/rendered), its picture blurred by `sigma`.
struct RenderedCase {
    const char* set;
    std::size_t street;
    realistic::Look look;
    std::size_t building;
    double sigma = 0.0;  // blur, pixels
};

// Double-clicks the case's building alone on its rendered picture; `where` names it in failures.
Tally JudgeRendered(const RenderedCase& c, std::string& where, std::string& failures)
{
    const Street s = realistic::Dressed(realistic::Set(c.set)[c.street], c.look);
    const std::string file = realistic::FileName(c.set, c.street, c.look);
    where = file + " building " + std::to_string(c.building) + ", blurred " + platform::FormatFixed(c.sigma, "0.0") + " px";
    QImage image(QString(GPSPLAN_TEST_DATA_DIR) + "/rendered/" + QString::fromStdString(file));
    if (image.size() != s.camera.size()) {
        failures += file + ": missing or of another size; ";
        return {};
    }
    if (c.sigma > 0.0) image = roofpictures::GaussianBlurred(image, c.sigma);
    return JudgeTheBuilding(s, c.building, image, where, failures);
}

// Each case's building gives its right height, none of its wall edges counted in `off` (a wall
// stored off its roof's vertex, or its top off the building's corner).
void ExpectEachGivesItsHeight(const std::vector<RenderedCase>& cases, int Tally::*off)
{
    for (const RenderedCase& c : cases) {
        std::string where, failures;
        const Tally t = JudgeRendered(c, where, failures);
        EXPECT_EQ(t.right, 1) << where << ": " << failures;
        EXPECT_EQ(t.*off, 0) << where << ": " << failures;
    }
}

// Every building of `s` with a parapet 0.5 to 1 m high and 0.2 to 0.3 m thick (its top the
// building's height), drawn from `seed`.
Street WithParapets(Street s, unsigned seed)
{
    std::mt19937 rng(seed);
    for (Building& b : s.buildings) {
        b.parapetHeight = std::uniform_real_distribution<double>(0.5, 1.0)(rng);
        b.parapetThickness = std::uniform_real_distribution<double>(0.2, 0.3)(rng);
    }
    return s;
}

// A roof with a parapet is traced on its slab and widened over the parapet, and the polygon
// fitted to that outline may cut a corner a parapet's band or more inside the building's corner,
// off the wall face below it. Its sides, laid on their steps' half greys, meet at the building's
// corner: where no face shows a wall edge from the fitted corners, the wall is looked for from
// the outline's corners, and gives the building's height, its top on the corner. (A roof whose
// fitted corners all stand off the faces below them, blurred by 0.7 px.)
TEST(WallsWithParapets, ARoofWhoseFittedCornersStandOffTheFacesGetsItsHeightFromTheOutlinesCorners)
{
    const std::vector<BuildingCase> cases{
        {"random 5501_3, 0.7 px", WithParapets(RandomStreets(5501, 4)[3], 5544), 0.7, 0},
    };
    for (const BuildingCase& c : cases) {
        std::string failures;
        const Tally t = JudgeTheBuilding(c.street, c.building, Picture(c.street, c.sigma), c.name, failures);
        EXPECT_EQ(t.right, 1) << c.name << ": " << failures;
        EXPECT_EQ(t.offCorner, 0) << c.name << ": " << failures;
    }
}

// In a picture sharper than a pixel's blur the outline's vertex, where the sides laid on the
// roof's outer edge meet, is the building's corner to about a pixel: blur spreads the roof's step
// but keeps its half grey on the edge. A fitted vertex the fit cut 2 px or more off the corner
// stands on the face below it, yet its line towards the nadir runs beside the face's edge farther
// than the edge is looked for across it, and no edge is found: the outline's vertex is tried, and
// gives the height with the wall's top on the corner. (Rendered pictures, sharp and blurred by
// 0.7 px; each case gave no height from its fitted vertices alone.)
TEST(WallsFromTheOutlinesCorners, AFittedVertexOffTheCornerIsTriedAtTheOutlinesVertex)
{
    const std::vector<RenderedCase> cases{
        {"shadows", 2, realistic::Look::Lit, 1},
        {"shadows", 2, realistic::Look::Flat, 1},
        {"blocks", 5, realistic::Look::Flat, 0},
        {"random", 0, realistic::Look::Materials, 0, 0.7},
        {"random", 2, realistic::Look::Materials, 3, 0.7},
    };
    ExpectEachGivesItsHeight(cases, &Tally::offCorner);
}

// Blurred, the top read where the face's top line meets its edge is placed on the corner no more
// precisely than the outline's vertex is, a pixel, and may lie on the vertex's other side along the
// roof's edge: within the precision a wall's length is measured to (1.3 px in this case), it is
// the corner, and the outline's vertex tried as the better corner gives the height with the wall's
// top on the building's corner. (A rendered picture blurred by 0.7 px; it gave no height while the
// top was held to a pixel of the vertex.)
TEST(WallsFromTheOutlinesCorners, ABlurredTopWithinTheLengthsPrecisionOfTheOutlinesVertexIsOnTheCorner)
{
    const std::vector<RenderedCase> cases{
        {"blocks", 0, realistic::Look::Materials, 0, 0.7},
    };
    ExpectEachGivesItsHeight(cases, &Tally::offCorner);
}

// At a silhouette corner the end of the building's other wall, about half a metre thick, shows on
// the face's plane beside the corner in that wall's own light: a sliver of another grey between
// the face's edge and the vertical through the roof's corner. The vertex still stands on the face,
// as far beside its edge as that size on the building, as many more pixels on a picture that
// shows a metre over more (the wide set); and what lies behind the building shows only past that
// vertical, so the reads that tell a true foot (ground on both sides of the foot's line) from a
// nearer thing's edge are taken past it, not on the sliver. The wall's top then lies on the face's
// edge, the wall end's thickness off the building's corner, on a vertical as long: the height is
// the building's. (Rendered pictures; each case gave no height before.)
TEST(WallsBesideTheOtherWallsEnd, ASilhouetteCornerOffTheFacesEdgeGivesTheHeight)
{
    const std::vector<RenderedCase> cases{
        {"blocks", 5, realistic::Look::Flat, 3},
        {"blocks", 3, realistic::Look::LowSun, 1, 2.0},
        {"wide", 1, realistic::Look::Lit, 3},
    };
    ExpectEachGivesItsHeight(cases, &Tally::offVertex);
}

}  // namespace
