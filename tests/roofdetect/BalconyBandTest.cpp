// Walls with rows of windows and balcony fronts across them: on every storey but the lowest a band
// a metre or so tall, lighter or darker than the wall, in front of the lower part of the storey's
// panes. Near the wall's foot only the lowest row of windows lies, its panes' sills a metre or less
// above the ground: blurred by a pixel or more, that row lies within the blur of the foot.

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

// Windows and balcony fronts on every wall of a street.
struct BalconyLook {
    const char* name;
    double windowShade;  // panes at this share of the wall's grey
    int balconyLift;     // the fronts' grey less the wall's
    double balconyHeight;  // metres
};

void Dress(Street& s, const BalconyLook& look)
{
    s.style.windowShade = look.windowShade;
    s.style.balconyLift = look.balconyLift;
    s.style.balconyHeight = look.balconyHeight;
}

// Buildings whose lowest row of windows, blurred, pulled one sample of the face's bottom up the face
// and tilted the bottom's line past the foot: 25.8 m for 25 m, each. The bottom is a level line of
// the wall, whose slope the horizon gives: turned off it by more than its samples can turn it, it
// gives no foot. Each gives its height right or none.
TEST(BalconyFronts, TheLowestRowOfWindowsWithinTheFootsBlurPullsNoFootPastTheWall)
{
    struct Case {
        double tilt;
        int contrast;
        std::size_t building;
        BalconyLook look;
        double sigma;
    };
    const Case cases[] = {
        {12.0, 40, 0, {"light fronts", 0.55, 30, 1.0}, 1.0},
        {37.0, 90, 2, {"bright fronts", 0.4, 50, 1.2}, 1.0},
    };
    for (const Case& c : cases) {
        Street s = Silhouettes(c.tilt, c.contrast, 0.0);
        Dress(s, c.look);
        s.judged = {c.building};
        s.clicks = {Inside(s.camera, s.buildings[c.building])};
        SCOPED_TRACE(s.name + ", " + c.look.name + ", blurred by " + platform::FormatFixed(c.sigma, "0.0"));
        std::string failures;
        const Tally t = Judge(s, Picture(s, c.sigma), failures);
        EXPECT_EQ(t.wrong, 0) << failures;
        EXPECT_EQ(t.missed, 0) << failures;
    }
}

// The blocks and silhouette corners with windows and balcony fronts lighter and darker than the
// wall, blurred by 0.7 to 2 px: each height right or none, and a floor of right heights per look,
// what each reaches less a coin flip (Floor). A roof not found is no wrong height: on the palest
// walls light fronts come within the roof's grey, and the user is told no roof was found. Before the bottom had to run level, five of these
// heights were wrong by 0.6 to 0.8 m, all too tall.
struct BalconyLevel {
    double sigma;
    std::array<int, 4> reached;  // right heights per look, in kBalconyLooks' order
};

constexpr std::array<BalconyLook, 4> kBalconyLooks{{{"light fronts", 0.55, 30, 1.0},
                                                    {"dark fronts", 0.55, -30, 1.0},
                                                    {"tall light fronts", 0.4, 30, 1.2},
                                                    {"tall bright fronts", 0.4, 50, 1.2}}};
constexpr std::array<BalconyLevel, 4> kBalconyLevels{{{0.7, {31, 29, 25, 17}}, {1.0, {22, 22, 18, 16}}, {1.5, {29, 16, 18, 14}}, {2.0, {24, 9, 22, 17}}}};

class BalconyFrontStreets : public ::testing::TestWithParam<int> {};

TEST_P(BalconyFrontStreets, EachHeightIsRightOrThereIsNone)
{
    const BalconyLevel& level = kBalconyLevels[std::size_t(GetParam())];
    for (std::size_t k = 0; k < kBalconyLooks.size(); ++k) {
        const BalconyLook& look = kBalconyLooks[k];
        Tally all;
        std::string failures;
        for (Street s : BlocksAndSilhouettes()) {
            Dress(s, look);
            all += Judge(s, Picture(s, level.sigma), failures);
        }
        std::cout << "[ heights  ] " << look.name << ", blur " << level.sigma << " px: " << all.right << " right, " << all.none << " none, "
                  << all.wrong << " wrong, " << all.missed << " roofs not found\n";
        EXPECT_EQ(all.wrong, 0) << look.name << ": " << failures;
        EXPECT_GE(all.right, Floor(level.reached[k])) << look.name;
    }
}

std::string BalconyLevelName(const ::testing::TestParamInfo<int>& info) { return roofpictures::BlurName(kBalconyLevels[std::size_t(info.param)].sigma); }

INSTANTIATE_TEST_SUITE_P(Blur, BalconyFrontStreets, ::testing::Range(0, int(kBalconyLevels.size())), BalconyLevelName);

}  // namespace
