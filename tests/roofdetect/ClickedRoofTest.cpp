// The boundary between two roofs on the way from the click to a corner, read from the roof's
// grey along the way (box means a pixel apart, none where the box leaves the region's band).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "roofdetect/ClickedRoof.h"
#include "roofdetect/GreyPicture.h"
#include "tests/roofdetect/GreyPictures.h"

namespace {

using roofdetect::RoofGreyStepsOnTheWay;
using roofdetect::RoofTextureAboutTheClick;

// 70 readings of a roof of grey 210 with a grain of box means (+-0.3 levels), changed by
// `shape` at each reading; none where `missing` says so.
template <typename Shape, typename Missing>
std::vector<std::optional<double>> Way(Shape shape, Missing missing)
{
    std::vector<std::optional<double>> readings;
    for (int i = 0; i < 70; ++i) {
        const double grain = 0.15 * ((i * 7) % 5 - 2);
        readings.push_back(missing(i) ? std::nullopt : std::optional<double>(210.0 + grain + shape(i)));
    }
    return readings;
}

// A boundary is a step that lasts; a roof's drift, a blotch that rises and falls back, and a
// gap where the box left the band are not, but a step inside such a gap is.
TEST(RoofGreyStepsOnTheWay, AStepThatLastsIsABoundaryTextureIsNot)
{
    auto none = [](int) { return false; };
    auto gap = [](int i) { return i >= 26 && i < 40; };  // wider than the span of 8 compared
    auto step = [](double levels) { return [levels](int i) { return i >= 33 ? levels : 0.0; }; };
    auto blotch = [](int i) { return i >= 30 && i < 35 ? 2.0 : 0.0; };
    auto drift = [](int i) { return -0.12 * i; };
    struct Case {
        std::string name;
        std::vector<std::optional<double>> readings;
        bool boundary;
    };
    const Case cases[] = {
        {"one roof", Way([](int) { return 0.0; }, none), false},
        {"one roof drifting by 8 levels", Way(drift, none), false},
        {"a step of 3", Way(step(3.0), none), true},
        {"a step of 3 down against the drift", Way([&](int i) { return drift(i) + step(-3.0)(i); }, none), true},
        {"a step of 3 inside a gap", Way(step(3.0), gap), true},
        {"one roof read across a gap", Way([](int) { return 0.0; }, gap), false},
        {"a blotch of 2 levels over 5 pixels", Way(blotch, none), false},
        {"a rise of 2 levels that stays", Way([](int i) { return i >= 30 ? 2.0 : 0.0; }, none), true},
        {"a blotch beside a gap", Way(blotch, [](int i) { return i >= 36 && i < 44; }), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoofGreyStepsOnTheWay(c.readings), c.boundary) << c.name;
    }
}

// A way with fewer than 8 pairs of readings a span apart is too short to read the roof's grain
// and drift: only a step larger than a roof's texture and drift make within a span, and lasting,
// is a boundary there. A way just long enough, most of whose pairs straddle the step, reads the
// drift beside the step from readings half a span apart: flat either side, the step stands.
TEST(RoofGreyStepsOnTheWay, AShortWayTellsOnlyAStepNoRoofMakes)
{
    auto way = [](std::size_t count, std::size_t at, double step, double drift) {
        std::vector<std::optional<double>> readings;
        for (std::size_t i = 0; i < count; ++i) readings.push_back(210.0 + drift * double(i) + (i >= at ? step : 0.0) + 0.15 * double(int(i * 7 % 5) - 2));
        return readings;
    };
    struct Case {
        const char* name;
        std::vector<std::optional<double>> readings;
        bool boundary;
    };
    const Case cases[] = {
        {"a short way with a step of 10", way(15, 8, 10.0, 0.0), true},
        {"a short way with a step of 10 down", way(15, 8, -10.0, 0.0), true},
        {"a short way with a step of 3", way(15, 8, 3.0, 0.0), false},
        {"a short way drifting by half a level a pixel", way(15, 0, 0.0, 0.5), false},
        {"a step of 3 with 9 pairs", way(17, 8, 3.0, 0.0), true},
        {"a step of 5 in the middle of 25 readings", way(25, 12, 5.0, 0.0), true},
        {"25 readings drifting by a third of a level a pixel", way(25, 0, 0.0, 0.33), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoofGreyStepsOnTheWay(c.readings), c.boundary) << c.name;
    }
}

// A stained roof's grey rises and falls by a few levels over stretches longer than a span: read
// along a way that happens to run smoothly across one, it looks like a lasting step of a few
// levels. The roof's texture about the click says how much its grey wanders over a span, and a
// step must stand out from that too; a boundary step well beyond it still stands.
TEST(RoofGreyStepsOnTheWay, AStainIsNoBoundaryOnARoofOfThatTexture)
{
    auto none = [](int) { return false; };
    // A stain 3 levels darker from reading 26 on, its flank 4 readings wide: the way ends on it (a
    // stretch it leaves again reads as a shadow crossed, below).
    auto stain = [](int i) { return -3.0 * std::clamp((i - 26) / 4.0, 0.0, 1.0); };
    auto step = [](int i) { return i >= 33 ? 5.0 : 0.0; };
    struct Case {
        const char* name;
        std::vector<std::optional<double>> readings;
        double texture;
        bool boundary;
    };
    const Case cases[] = {
        {"a stain on a plain roof", Way(stain, none), 0.0, true},
        {"a stain on a roof stained all over", Way(stain, none), 1.5, false},
        {"a step of 5 on a roof stained all over", Way(step, none), 1.5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoofGreyStepsOnTheWay(c.readings, c.texture), c.boundary) << c.name;
    }
}

// A shadow cast on the roof (a tank's, a parapet's under a low sun) darkens a stretch of it: the
// way steps down into it and back up out of it onto the roof's own grey, and no boundary lies on
// it, however deep the shadow. A way that ends in the dark stretch or leaves it onto another
// grey, that comes back to the click's grey only gradually (another roof shaded towards the
// click's grey after a step down onto it), or that reads a stretch lighter than the click's grey
// (a roof shaded lighter towards a step onto another roof of the click's grey, whose own shadow it
// then crosses) still steps.
TEST(RoofGreyStepsOnTheWay, AShadowCrossedOnTheRoofIsNoBoundary)
{
    auto none = [](int) { return false; };
    // Darker by `depth` between readings `from` and `to`, its borders 3 readings wide.
    auto shadow = [](double depth, int from, int to) {
        return [=](int i) { return -depth * std::clamp(std::min(i - from, to - i) / 3.0, 0.0, 1.0); };
    };
    struct Case {
        const char* name;
        std::vector<std::optional<double>> readings;
        bool boundary;
    };
    const Case cases[] = {
        {"a shadow 4 levels deep over 20 readings", Way(shadow(4.0, 20, 40), none), false},
        {"a shadow 12 levels deep over 24 readings", Way(shadow(12.0, 15, 39), none), false},
        {"a shadow the way ends in", Way(shadow(4.0, 40, 90), none), true},
        {"a shadow 6 levels deep left onto a roof 2.5 darker", Way([&](int i) { return i < 34 ? shadow(6.0, 20, 40)(i) : -2.5; }, none), true},
        {"a step down of 4 onto a roof shaded back by 0.1 a reading",
         Way([](int i) { return i >= 20 ? -4.0 + 0.1 * (i - 20) : 0.0; }, none), true},
        {"a roof shaded 2.5 lighter, a step down of 3, a shadow beyond",
         Way([&](int i) { return (i < 30 ? 2.5 * i / 30.0 : i < 33 ? 2.5 : -0.5) + shadow(3.0, 45, 58)(i); }, none), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoofGreyStepsOnTheWay(c.readings), c.boundary) << c.name;
    }
}

// The texture about the click: a roof of a sensor's grain alone (+-2 levels a pixel) reads well
// under a level; stains of +-3 levels a few pixels across read more than a level; a boundary
// through the reach (another roof 3 levels lighter beyond a straight line 6 pixels from the
// click) moves only the pairs that straddle it and the texture stays that of the roof.
TEST(RoofTextureAboutTheClick, ReadsTheRoofsOwnWanderNotABoundary)
{
    auto grain = [](int x, int y) { return ((x * 7 + y * 13) % 5) - 2; };
    auto stains = [](int x, int y) { return std::lround(3.0 * std::sin(x * 0.6) * std::cos(y * 0.5)); };
    struct Case {
        const char* name;
        std::function<int(int, int)> grey;
        double least, most;
    };
    const Case cases[] = {
        {"grain", [&](int x, int y) { return 200 + grain(x, y); }, 0.0, 0.6},
        {"stains", [&](int x, int y) { return 200 + grain(x, y) + int(stains(x, y)); }, 1.0, 4.0},
        {"grain beside a boundary", [&](int x, int y) { return 200 + grain(x, y) + (x >= 6 ? 3 : 0); }, 0.0, 0.6},
    };
    for (const Case& c : cases) {
        const roofdetect::GreyPicture picture(roofpictures::GreyImage(502, 392, [&](double x, double y) { return c.grey(int(std::floor(x)), int(std::floor(y))); }));
        const roofdetect::AnalysisWindow window = roofdetect::AnalysisWindow::AroundClick(picture, 0, 0);
        roofdetect::ByteMask band;
        for (int v = 100; v <= 290; ++v)
            for (int u = 150; u <= 350; ++u) band.set(u, v, 1);
        const double texture = RoofTextureAboutTheClick(window, band, 250, 195);
        EXPECT_GE(texture, c.least) << c.name;
        EXPECT_LE(texture, c.most) << c.name;
    }
}

}  // namespace
