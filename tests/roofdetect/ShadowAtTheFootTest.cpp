// The building's own shadow at its foot. The sun casts the shadow of a wall's vertical edge on the
// ground from the foot along the sun's direction, so below the face's bottom shadowed ground lies
// beside lit ground, their border starting at the foot and running off the edge's line. That is
// no lower storey (whose side is the building's edge and stays on the line): the foot stands.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/NumberText.h"
#include "roofdetect/WallEdgeShadowBorder.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

// Block buildings under a sun whose shadow at the foot of the measured edge runs off at a slant
// (the tests' renderer, shadows at 0.55 of the lit grey). Followed as a storey, the shadow had no
// bottom and each gave no height; each now gives its own.
TEST(ShadowAtTheFoot, ABuildingsOwnShadowRunningOffTheEdgeIsNoStorey)
{
    struct Case {
        double tilt;
        int contrast;
        double azimuth;
        std::size_t building;
        double sigma;
    };
    for (const Case& c : {Case{20, 30, 30, 3, 0.0}, Case{20, 60, 30, 3, 1.0}, Case{10, 30, 60, 1, 0.0}, Case{39, 30, 120, 0, 0.0},
                          Case{39, 30, 120, 2, 1.0}}) {
        Street s = Block(c.tilt, c.contrast);
        s.style.sunAzimuthDegrees = c.azimuth;
        s.style.sunElevationDegrees = 45;
        s.style.shadowShade = 0.55;
        s.judged = {c.building};
        s.clicks = {Inside(s.camera, s.buildings[c.building])};
        SCOPED_TRACE(s.name + " sun from " + std::to_string(int(c.azimuth)) + ", building " + std::to_string(c.building) + " blurred by " +
                     platform::FormatFixed(c.sigma, "0.0"));
        std::string failures;
        const Tally t = Judge(s, Picture(s, c.sigma), failures);
        EXPECT_EQ(t.right, 1) << failures;
    }
}

// Where two greys part below a foot, as read on the pictures (pixels past the foot along the line,
// across it): the border of a shadow is one straight line from the foot leaving the line; a storey
// at a crease read across the face's bottom first, or any other line that does not start at the
// foot, or a storey's side on the line, is not.
TEST(ShadowAtTheFoot, OnlyAStraightBorderFromTheFootLeavingTheLineIsAShadow)
{
    using Places = std::vector<std::pair<double, double>>;
    const struct {
        const char* what;
        Places places;
        bool shadow;
    } cases[] = {
        {"a shadow's border",
         {{2.6, 0.25}, {3.6, 0.44}, {4.6, 0.57}, {5.6, 0.73}, {6.6, 0.88}, {7.6, 1.01}, {8.6, 1.09}, {9.6, 1.21}, {10.6, 1.45},
          {11.6, 1.50}, {12.6, 1.72}, {13.6, 1.95}, {14.6, 2.00}, {15.6, 2.11}, {16.6, 2.37}, {17.6, 2.52}, {18.6, 2.57}, {19.6, 2.79}},
         true},
        {"the face's bottom, then a storey's side",
         {{3, -1.73}, {4, -3.00}, {5, -4.26}, {6, -5.40}, {7, -0.02}, {8, 0.06}, {9, 0.12}, {10, 0.06}, {11, -0.43}},
         false},
        {"a line that does not start at the foot",
         {{3, 1.57}, {4, 1.16}, {5, 0.74}, {6, 0.32}, {7, -0.12}, {8, -0.53}, {9, -0.94}, {10, -1.38}},
         false},
        {"a storey's side", {{7, 0.03}, {8, 0.08}, {9, 0.13}, {10, 0.15}, {11, 0.07}, {12, -0.01}}, false},
    };
    for (const auto& c : cases) {
        Places places = c.places;
        for (auto& [along, across] : places) along += 40.0;  // the foot 40 pixels down the line
        EXPECT_EQ(roofdetect::wall_edge_detail::PartingRunsOffTheLine(places, 40.0), c.shadow) << c.what;
    }
}

}  // namespace
