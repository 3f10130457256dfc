// Heights of buildings as photographs show them: roofs with a parapet. Each case is one building
// of a street double-clicked, its height judged as the street suites judge it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

struct BuildingCase {
    const char* name;
    Street street;
    double sigma;          // blur, pixels
    std::size_t building;  // the building double-clicked
};

// Double-clicks `c`'s building alone (the picture still shows the whole street).
Tally JudgeTheBuilding(BuildingCase c, std::string& failures)
{
    Street& s = c.street;
    const auto at = std::find(s.judged.begin(), s.judged.end(), c.building);
    if (at == s.judged.end()) {
        failures += std::string(c.name) + ": building not judged on its street; ";
        return {};
    }
    s.clicks = {s.clicks[std::size_t(at - s.judged.begin())]};
    s.judged = {c.building};
    return Judge(s, Picture(s, c.sigma), failures);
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
        const Tally t = JudgeTheBuilding(c, failures);
        EXPECT_EQ(t.right, 1) << c.name << ": " << failures;
        EXPECT_EQ(t.offCorner, 0) << c.name << ": " << failures;
    }
}

}  // namespace
