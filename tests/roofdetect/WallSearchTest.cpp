// The wall face search and the wall edge selection on small pictures described in window
// positions (u right, v up): the bands, the run of equal greys, the search box, the face's
// boundary, the candidates and the longest edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "roofdetect/ClickedRoof.h"
#include "roofdetect/WallEdge.h"
#include "roofdetect/WallEdgeBlur.h"
#include "roofdetect/WallHeight.h"
#include "roofdetect/WallSearch.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/GreyPictures.h"

namespace {

using namespace roofdetect;

constexpr int kRoofGray = 200;
constexpr int kBackground = 250;  // outside both bands and every face below

// A picture covering the analysis window: window position (u, v) is its pixel (u + 1, 391 - v),
// photo point (u - 250, v - 195).
struct WindowPicture {
    explicit WindowPicture(const std::function<int(int u, int v)>& greyAt)
        : picture(roofpictures::GreyImage(502, 392, [&](double x, double y) { return greyAt(int(x) + 250, int(y) + 195); })),
          window(AnalysisWindow::AroundClick(picture, 0, 0))
    {
    }
    GreyPicture picture;
    AnalysisWindow window;
};

// One corner at (u, v).
std::vector<RoofCorner> CornerAt(int u, int v) { return {RoofCorner{0, u, v, false}}; }

// A row of `length` pixels of grey g starting at (u, v) on the background.
std::function<int(int, int)> RowRun(int u, int v, int length, int g)
{
    return [=](int x, int y) { return y == v && x >= u && x < u + length ? g : kBackground; };
}

TEST(FindWallStart, BandBordersAreStrict)
{
    struct Case {
        int wallGrey;
        bool found;
    };
    for (const Case c : {Case{kRoofGray - 30, false}, Case{kRoofGray - 31, true}, Case{kRoofGray - 59, true},
                         Case{kRoofGray - 60, false}, Case{kRoofGray - 61, true}, Case{kRoofGray - 119, true},
                         Case{kRoofGray - 120, false}}) {
        const WindowPicture p(RowRun(240, 190, 20, c.wallGrey));
        const auto start = FindWallStart(p.window, kRoofGray, CornerAt(250, 195));
        EXPECT_EQ(start.has_value(), c.found) << "wall grey " << c.wallGrey;
        if (start) {
            EXPECT_EQ(start->grey, c.wallGrey);
        }
    }
}

TEST(FindWallStart, TheEleventhEqualPixelStartsTheWallNotTheTenth)
{
    EXPECT_FALSE(FindWallStart(WindowPicture(RowRun(240, 190, 10, 150)).window, kRoofGray, CornerAt(250, 195)));
    const auto start = FindWallStart(WindowPicture(RowRun(240, 190, 11, 150)).window, kRoofGray, CornerAt(250, 195));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->pixel, (MaskPixel{250, 190}));
    EXPECT_EQ(start->grey, 150);
}

TEST(FindWallStart, ARunIsOfOneGreyWithinTheFacesGrainAndGoesOnPastADetail)
{
    // Pixels in a row from column 240 on, each given by its offset from 150 (100: the background,
    // off the band). A photograph's face varies by a level or two from pixel to pixel: eleven such
    // pixels are a run of one grey, and its grey is their median, not the eleventh pixel's. Greys
    // spanning more than the grain, or a steady drift along the row (a row mixing a slanted edge's
    // two sides), are no run. Pixels off the band (a window, a sign) interrupt the run without
    // ending it, up to 8 side by side; they do not count.
    constexpr int kOff = 100;
    struct Case {
        const char* name;
        std::vector<int> offsets;  // of the pixels at columns 240 on
        std::optional<int> grey;   // the start's grey at the last column, or none
    };
    const Case cases[] = {
        {"flat", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 150},
        {"ten pixels", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
        {"grain of +-2", {2, -1, 0, -2, 1, 2, -2, 0, 1, -1, 2}, 150},
        {"grain around 152", {2, 1, 4, 0, 2, 3, 4, 2, 1, 2, 0}, 152},
        {"greys spanning 7", {0, 3, 7, 1, 4, 0, 2, 6, 3, 1, 5}, std::nullopt},
        {"drift of 6", {0, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6}, std::nullopt},
        {"a window of 8 in the run", {0, 0, 0, 0, 0, kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff, 0, 0, 0, 0, 0, 0}, 150},
        {"a gap of 9 ends it", {0, 0, 0, 0, 0, kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOff, 0, 0, 0, 0, 0, 0}, std::nullopt},
        {"ten pixels around a gap", {0, 0, 0, 0, 0, kOff, 0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const int last = 240 + static_cast<int>(c.offsets.size()) - 1;
        const WindowPicture p([&](int x, int y) { return y == 190 && x >= 240 && x <= last ? 150 + c.offsets[std::size_t(x - 240)] : kBackground; });
        const auto start = FindWallStart(p.window, kRoofGray, CornerAt(250, 195));
        ASSERT_EQ(start.has_value(), c.grey.has_value()) << c.name;
        if (start) {
            EXPECT_EQ(start->pixel, (MaskPixel{last, 190})) << c.name;
            EXPECT_EQ(start->grey, *c.grey) << c.name;
        }
    }
}

// A window on a wall is as many metres across whatever the picture: where the camera shows a
// metre over more pixels than the pictures the gap of 8 was set on (0.19 m per unit), a run goes
// on past as many more pixels off it, and no more. At 0.1 m per unit that is 15 pixels (1.5 m).
TEST(FindWallStart, ADetailsGapIsAsManyMetresOnAFinerPicture)
{
    struct Case {
        double metresPerUnit;
        int gap;
        bool found;
    };
    for (const Case c : {Case{0.1, 15, true}, Case{0.1, 16, false}, Case{0.19, 9, false}, Case{0.4, 8, true}, Case{0.4, 9, false}}) {
        // Five face pixels, the gap, six more: a run of eleven only where the gap does not end it.
        const int last = 240 + 5 + c.gap + 5;
        const WindowPicture p([&](int x, int y) {
            const bool face = y == 190 && x >= 240 && x <= last && (x < 245 || x >= 245 + c.gap);
            return face ? 150 : kBackground;
        });
        AnalysisWindow window = p.window;
        window.sizeScale = SizeScale(ObliqueCamera{30.0, c.metresPerUnit * kFocalWidths * 788, 788});
        const auto start = FindWallStart(window, kRoofGray, CornerAt(250, 195));
        EXPECT_EQ(start.has_value(), c.found) << c.metresPerUnit << " m per unit, a gap of " << c.gap;
    }
}

TEST(FindWallStart, UpperRowAndFirstBandWin)
{
    // Second band in the row just below the corner, first band lower down: the first band wins.
    const WindowPicture p([](int x, int y) {
        if (y == 194 && x >= 240 && x < 260) return 100;
        if (y == 180 && x >= 240 && x < 260) return 150;
        if (y == 185 && x >= 245 && x < 260) return 155;
        return kBackground;
    });
    const auto start = FindWallStart(p.window, kRoofGray, CornerAt(250, 195));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->pixel, (MaskPixel{255, 185}));
    EXPECT_EQ(start->grey, 155);
}

TEST(FindWallStart, MixedRowsAlongTheRoofsEdgeAreNoFace)
{
    // The roof (grey 200) ends in row 195; below it one or two rows of `mixed` greys, then the
    // face's own grey from row `faceTop` down. Rows whose grey lies between the roof's and the
    // face's are the roof's edge straddling pixel rows: the start is on the face below them, also
    // where the mixed row lies the whole face tolerance (20) from the face. A face three rows
    // tall, one whose grey is not between, or one only a few levels off the row below it (its own
    // grain), is a face as before.
    struct Case {
        std::vector<int> mixed;  // greys of the rows 194, 193, ...
        int face;
        int startRow;
        int startGrey;
    };
    for (const Case& c : {Case{{158}, 104, 193, 104}, Case{{175, 160}, 120, 192, 120}, Case{{158}, 150, 194, 158}, Case{{150}, 130, 193, 130},
                          Case{{158, 158, 158}, 104, 194, 158}, Case{{158}, 185, 194, 158}, Case{{}, 104, 194, 104}}) {
        const WindowPicture p([&](int x, int y) {
            if (y >= 195) return kRoofGray;
            if (x < 230 || x > 270 || y < 150) return kBackground;
            const std::size_t row = static_cast<std::size_t>(194 - y);
            return row < c.mixed.size() ? c.mixed[row] : c.face;
        });
        const auto start = FindWallStart(p.window, kRoofGray, CornerAt(250, 195));
        ASSERT_TRUE(start) << c.face;
        EXPECT_EQ(start->pixel.y, c.startRow) << c.mixed.size() << " mixed rows, face " << c.face;
        EXPECT_EQ(start->grey, c.startGrey);
    }
}

TEST(FindWallStart, SearchBoxBelowTheLowestKeptCorner)
{
    // The lowest corner not merged is (250, 195); the merged one lies lower, the later one as low.
    const std::vector<RoofCorner> corners{{0, 100, 300, false}, {1, 250, 195, false}, {2, 400, 100, true}, {3, 380, 195, false}};
    struct Case {
        int u, v, length;
        bool found;
    };
    for (const Case c : {Case{230, 194, 11, true}, Case{229, 194, 11, false},   // columns 230 .. 270
                         Case{260, 194, 11, true}, Case{261, 194, 11, false},
                         Case{240, 175, 11, true}, Case{240, 174, 11, false},   // rows 194 .. 175
                         Case{240, 195, 11, false}}) {
        EXPECT_EQ(FindWallStart(WindowPicture(RowRun(c.u, c.v, c.length, 150)).window, kRoofGray, corners).has_value(), c.found)
            << c.u << ", " << c.v;
    }
    // Limits of the box at the window's borders: a corner at v 2 searches no row; at v 15 down to
    // row 2; at u 10 from column 2.
    EXPECT_FALSE(FindWallStart(WindowPicture(RowRun(240, 1, 20, 150)).window, kRoofGray, CornerAt(250, 2)));
    EXPECT_TRUE(FindWallStart(WindowPicture(RowRun(240, 2, 20, 150)).window, kRoofGray, CornerAt(250, 15)));
    EXPECT_FALSE(FindWallStart(WindowPicture(RowRun(240, 1, 20, 150)).window, kRoofGray, CornerAt(250, 15)));
    EXPECT_TRUE(FindWallStart(WindowPicture(RowRun(2, 190, 11, 150)).window, kRoofGray, CornerAt(10, 195)));
    EXPECT_FALSE(FindWallStart(WindowPicture(RowRun(0, 190, 12, 150)).window, kRoofGray, CornerAt(10, 195)));
}

TEST(FindWallStart, NoKeptCornerNoStart)
{
    const WindowPicture p(RowRun(240, 190, 20, 150));
    EXPECT_FALSE(FindWallStart(p.window, kRoofGray, {}));
    EXPECT_FALSE(FindWallStart(p.window, kRoofGray, {{0, 250, 195, true}}));
}

// A wall face of grey 150 over columns left..right and rows bottom..top.
std::function<int(int, int)> Face(int left, int right, int bottom, int top)
{
    return [=](int x, int y) { return x >= left && x <= right && y >= bottom && y <= top ? 150 : kBackground; };
}

// Flat ground beside a building gives runs of equal greys in the band as a face does: a run
// whose column does not lead up to roof grey is passed over, and the face hanging from the roof
// beside it is the start, wherever the ground's run lies in the scan before it.
TEST(FindWallStart, FlatGroundBesideTheBuildingIsNoFace)
{
    // Roof above row 195 over columns 262..300, its face (grey 150) below it down to row 150;
    // ground of one grey 140 (in the face's band, more than a face's grain from it) elsewhere. The
    // scan from column 250 meets twelve ground pixels first.
    const WindowPicture p([](int u, int v) {
        if (u >= 262 && u <= 300 && v >= 150) return v >= 195 ? kRoofGray : 150;
        return 140;
    });
    const auto start = FindWallStart(p.window, kRoofGray, CornerAt(270, 195));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->grey, 150);
    EXPECT_EQ(start->pixel, (MaskPixel{272, 194}));
}

// The faces to try for a wall edge: below the lowest corners A (250, 195) and B (300, 195), tied
// for lowest (A in the earlier row), a crease under A between faces of greys 165 and 90, and
// under B a face of 160 (5 levels from 165: the same face, never tried again) beside one of 148
// (17 levels from 165: the other face of a crease lit almost alike, tried too); below the upper
// corner C (120, 300) a face of 125.
// FindWallStart's face comes first, then A's other face, then B's, then C's.
TEST(FindWallStarts, FacesOfOtherGreysUnderTheKeptCornersLowestFirst)
{
    const WindowPicture p([](int u, int v) {
        if (v >= 150 && v < 195) {
            if (u >= 230 && u < 250) return 165;
            if (u >= 250 && u < 276) return 90;
            if (u >= 276 && u <= 300) return 160;
            if (u > 300 && u <= 320) return 148;
        }
        if (v >= 260 && v < 300 && u >= 100 && u <= 140) return 125;
        return v >= 195 ? kRoofGray : kBackground;
    });
    const std::vector<RoofCorner> corners{{0, 120, 300, false}, {1, 250, 195, false}, {2, 300, 195, false}, {3, 200, 150, true}};
    const std::vector<WallStart> starts = FindWallStarts(p.window, kRoofGray, corners);
    const std::vector<std::pair<MaskPixel, int>> expected{{{240, 194}, 165}, {{260, 194}, 90}, {{311, 194}, 148}, {{110, 299}, 125}};
    ASSERT_EQ(starts.size(), expected.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i].pixel, expected[i].first) << i;
        EXPECT_EQ(starts[i].grey, expected[i].second) << i;
    }
    const auto first = FindWallStart(p.window, kRoofGray, corners);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixel, starts.front().pixel);
    EXPECT_TRUE(FindWallStarts(p.window, kRoofGray, {{0, 250, 195, true}}).empty());
}

// A wall in shade below the roof, darker than the faces' bands: FindWallStarts has none, and
// FindDarkWallStarts finds it in its own band (both bounds excluded), lowest corner first, one
// face per grey; a face of the lighter bands is none of its faces.
TEST(FindDarkWallStarts, FacesFarBelowTheRoofsGreyInTheirOwnBand)
{
    struct Case {
        int below;  // the face's grey, levels below the roof's
        bool lighter, dark;  // found by FindWallStarts, by FindDarkWallStarts
    };
    for (const Case c : {Case{119, true, false}, Case{120, false, false}, Case{121, false, true}, Case{149, false, true}, Case{150, false, false}}) {
        const WindowPicture p(RowRun(240, 190, 20, kRoofGray - c.below));
        EXPECT_EQ(!FindWallStarts(p.window, kRoofGray, CornerAt(250, 195)).empty(), c.lighter) << c.below << " below the roof";
        const std::vector<WallStart> dark = FindDarkWallStarts(p.window, kRoofGray, CornerAt(250, 195));
        EXPECT_EQ(!dark.empty(), c.dark) << c.below << " below the roof";
        if (!dark.empty()) {
            EXPECT_EQ(dark.front().grey, kRoofGray - c.below);
        }
    }
    // Below the lower corner A (250, 195) faces of 52 and 78, below B (120, 300) one of 56 (the
    // same face as A's first) and one of 65.
    const WindowPicture p([](int u, int v) {
        if (v >= 150 && v < 195 && u >= 230 && u < 250) return 52;
        if (v >= 150 && v < 195 && u >= 250 && u < 270) return 78;
        if (v >= 260 && v < 300 && u >= 100 && u < 120) return 56;
        if (v >= 260 && v < 300 && u >= 120 && u <= 140) return 65;
        return v >= 195 ? kRoofGray : kBackground;
    });
    const std::vector<WallStart> starts = FindDarkWallStarts(p.window, kRoofGray, {{0, 120, 300, false}, {1, 250, 195, false}});
    const std::vector<int> greys{52, 78, 65};
    ASSERT_EQ(starts.size(), greys.size());
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i].grey, greys[i]) << i;
}

// Blurred, the step from a face up to its roof spreads over more rows. A face 135 levels below its
// roof (a wall in shade under a sunlit roof) hangs from the roof's edge along columns 200..300; the
// roof is the rectangle above it. Blurred by 0.7 px the roof lies within a pixel's blur's rows
// above the face's last row; blurred by 2 px its grey begins farther up, as far as the blur's
// sigma, read off the roof's own outline, spreads the step. At the rows that ramp gives, the first
// start is the face in its own grey; at a pixel's blur's rows (no ramp read), blurred by 2 px, only
// a row of the roof's blurred edge hangs from the roof, its grey mixed off the face's, and the face
// itself is not found.
TEST(FindDarkWallStarts, TheRowsToTheRoofWidenAsTheRoofsOutlineReadsTheBlur)
{
    constexpr int kShadedFace = kRoofGray - 135;
    auto grey = [](int u, int v) {
        if (u < 200 || u > 300 || v < 150 || v > 260) return kBackground;
        return v >= 195 ? kRoofGray : kShadedFace;
    };
    const std::vector<MaskPixel> roof{{200, 195}, {300, 195}, {300, 260}, {200, 260}};
    struct Case {
        double sigma;
        bool atAPixelsBlur;  // the face found at the rows of a picture blurred by a pixel
    };
    for (const Case c : {Case{0.7, true}, Case{2.0, false}}) {
        SCOPED_TRACE("sigma " + std::to_string(c.sigma));
        const GreyPicture picture(roofpictures::GaussianBlurred(
            roofpictures::GreyImage(502, 392, [&](double x, double y) { return grey(int(x) + 250, int(y) + 195); }), c.sigma));
        const AnalysisWindow window = AnalysisWindow::AroundClick(picture, 0, 0);
        auto faceFound = [&](double stepRamp) {
            const std::vector<WallStart> starts = FindDarkWallStarts(window, kRoofGray, CornerAt(250, 195), stepRamp);
            return !starts.empty() && std::abs(starts.front().grey - kShadedFace) <= kFaceGrain / 2;
        };
        EXPECT_TRUE(faceFound(wall_edge_detail::RoofOutlineRamp(window, kRoofGray, roof, true)));
        EXPECT_EQ(faceFound(0.0), c.atAPixelsBlur);
    }
}

TEST(MarkWallArea, RecordsRightThenLeftBoundaryRowByRowUpThenDown)
{
    const WindowPicture p(Face(200, 260, 100, 103));
    ByteMask edge;
    edge.set(5, 5, kMaskOutline);
    const auto recorded = MarkWallArea(p.window, 150, {230, 101}, edge);
    const std::vector<MaskPixel> expected{{260, 102}, {200, 102}, {260, 103}, {200, 103},   // upwards from 102
                                          {260, 101}, {200, 101}, {260, 100}, {200, 100}};  // downwards from 101
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(edge.at(5, 5), kMaskNothing);
    for (const MaskPixel& m : expected) EXPECT_EQ(edge.at(m.x, m.y), kMaskTraced);
}

TEST(MarkWallArea, FaceAtTheRightBorderKeepsTheEarlierRightEdge)
{
    // Rows 100..101 end at column 300; row 102 reaches the border, so it records only its left
    // boundary and centres on (240 + 300) / 2 = 270, where row 103 (240..290) still lies.
    const WindowPicture p([](int x, int y) {
        if (y >= 100 && y <= 101 && x >= 200 && x <= 300) return 150;
        if (y == 102 && x >= 240) return 150;
        if (y == 103 && x >= 240 && x <= 290) return 150;
        return kBackground;
    });
    ByteMask edge;
    EXPECT_EQ(MarkWallArea(p.window, 150, {290, 100}, edge),
              (std::vector<MaskPixel>{{300, 101}, {200, 101}, {240, 102}, {290, 103}, {240, 103}, {300, 100}, {200, 100}}));

    // No right edge set yet: the centre of a row at the border is (left + 500) / 2.
    const WindowPicture q([](int x, int y) {
        if (y == 100 && x >= 280) return 150;
        if (y == 99 && x >= 350 && x <= 420) return 150;
        return kBackground;
    });
    EXPECT_EQ(MarkWallArea(q.window, 150, {290, 100}, edge), (std::vector<MaskPixel>{{280, 100}, {420, 99}, {350, 99}}));
}

TEST(MarkWallArea, StartOffTheFaceEndsTheDownwardPassAtOnce)
{
    const WindowPicture p(Face(200, 260, 100, 103));
    ByteMask edge;
    EXPECT_EQ(MarkWallArea(p.window, 150, {230, 99}, edge),
              (std::vector<MaskPixel>{{260, 100}, {200, 100}, {260, 101}, {200, 101}, {260, 102}, {200, 102}, {260, 103}, {200, 103}}));
    EXPECT_TRUE(MarkWallArea(p.window, 150, {230, 104}, edge).empty());
    EXPECT_EQ(edge.at(260, 100), kMaskNothing);  // cleared even when nothing is recorded
}

// A face of grey 150 over columns 200..260 and rows 100..130 with something else inside it: what
// the face encloses is on it, so that its sides are where it meets what lies beside it. A window
// (grey 80), also one whose sill a pixel tall the blur has broken (two pixels of it a mixed grey of
// 115, off the face, between the window and the ground below), is enclosed; a hole
// showing roof grey (a nearer roof seen
// through a gap) is not, nor one larger than a quarter of the face. A band across the face (a
// storey whose edge to the ground passes through the face's grey) is enclosed as a band, not as a
// detail beside which the face's own grey shows.
TEST(EnclosedByTheFace, WindowsAreOnTheFaceRoofAndLargeHolesAreNot)
{
    struct Case {
        const char* name;
        int left, right, bottom, top;  // what lies inside the face
        int grey;
        std::uint8_t enclosed;         // at the middle of it
        bool brokenSill = false;       // the face's bottom row below it broken for two pixels
    };
    const Case cases[] = {
        {"window", 220, 230, 110, 120, 80, kFaceDetail},
        {"window whose sill the blur broke", 220, 230, 101, 120, 80, kFaceDetail, true},
        {"roof grey through a gap", 220, 230, 110, 120, kRoofGray, 0},
        {"hole larger than a quarter", 205, 255, 105, 125, 80, 0},
        {"band across the face", 201, 259, 101, 104, 80, kFaceBand},
    };
    for (const Case& c : cases) {
        const WindowPicture p([&](int u, int v) {
            if (u < 200 || u > 260 || v < 100 || v > 130) return v < 100 ? 40 : kBackground;
            if (u >= c.left && u <= c.right && v >= c.bottom && v <= c.top) return c.grey;
            if (c.brokenSill && v == 100 && (u == 224 || u == 225)) return 115;
            return 150;
        });
        const FaceDetails details = EnclosedByTheFace(p.window, 150, kRoofGray, {205, 125});
        const int u = (c.left + c.right) / 2, v = (c.bottom + c.top) / 2;
        EXPECT_EQ(details.mask.at(u, v), c.enclosed) << c.name;
        EXPECT_EQ(OnTheFace(p.window, 150, &details, u, v), c.enclosed != 0) << c.name;
        EXPECT_EQ(OnADetailOfTheFace(p.window, 150, &details, u, v), c.enclosed == kFaceDetail) << c.name;
        // Another face's grey (a storey read from this face) takes none of this face's details.
        EXPECT_FALSE(OnTheFace(p.window, 30, &details, u, v)) << c.name;
        // Along the window's rows the face's boundary is its own side, not the window's edge.
        ByteMask edge;
        const std::vector<MaskPixel> recorded = MarkWallArea(p.window, 150, {205, 115}, edge, &details);
        const bool sideFound = std::find(recorded.begin(), recorded.end(), MaskPixel{260, 115}) != recorded.end();
        EXPECT_EQ(sideFound, c.enclosed != 0) << c.name;
    }
}

// Wall edges on pictures of one face of grey 150 on dark ground, its boundary as MarkWallArea
// finds it from a pixel of the face.
constexpr int kFaceGrey = 150;
constexpr int kGround = 60;

// The ground's grain, as a photograph shows it: -6..6 grey levels per pixel, repeatable. A wall is
// one flat grey, the ground is not.
int GroundGrain(int u, int v)
{
    unsigned h = static_cast<unsigned>(u) * 73856093u ^ static_cast<unsigned>(v) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % 13) - 6;
}

struct FacePicture {
    // Roof above row `roofFrom` (or where onRoof says), the face where onFace says, dark ground
    // elsewhere.
    explicit FacePicture(const std::function<bool(int u, int v)>& onFace, MaskPixel start, int roofFrom = 100,
                         const std::function<bool(int u, int v)>& onRoof = nullptr)
        : p([=](int u, int v) {
              const bool roof = onRoof ? onRoof(u, v) : v >= roofFrom;
              return onFace(u, v) ? kFaceGrey : roof ? kRoofGray : kGround + GroundGrain(u, v);
          })
    {
        boundary = MarkWallArea(p.window, kFaceGrey, start, edge);
    }
    std::vector<WallCandidate> edges(const std::vector<MaskPixel>& vertices, WindowPoint nadir)
    {
        return FindWallEdge(WallFace{&p.window, kFaceGrey, kRoofGray, nadir}, vertices, boundary, edge);
    }
    WindowPicture p;
    ByteMask edge;
    std::vector<MaskPixel> boundary;
};

// The nadir straight below: vertical edges run down the columns.
constexpr WindowPoint kNadirBelow{100, -1e6};

TEST(FindWallEdge, TheEdgeEndsWhereTheFaceLeavesItsLine)
{
    // A face right of column 100 below the roof's edge from (100, 100) to (160, 100), whose bottom
    // leaves the column at row 60 and runs along the roof's edge, level or slightly sloping. The
    // edge ends there, not where the bottom leads. The foot lies on the edge, at u = 100 (the
    // left side of pixel column 100, where the grey crosses halfway from the ground to the face).
    // The edge's place is read from the grey, and the ground beside it has a grain: the ground
    // grey read beyond the edge (grain g1) and the ground pixel next to the face (grain g2) move
    // the halfway crossing by (g1 - g2) / (2 (contrast - g2)) of a pixel, at most 12 / (2 x 84)
    // with a grain of +-6 and a contrast of 90.
    constexpr double kGrainShift = 12.0 / (2 * (kFaceGrey - kGround - 6));
    for (const double slope : {-0.3, 0.0, 0.3}) {
        SCOPED_TRACE(slope);
        FacePicture f([=](int u, int v) { return u >= 100 && u <= 160 && v <= 99 && v >= 60 + slope * (u - 100) && v >= 2; }, {130, 90});
        const auto candidates = f.edges({{100, 100}, {160, 100}}, kNadirBelow);
        ASSERT_FALSE(candidates.empty());
        EXPECT_EQ(candidates[0].top, (MaskPixel{100, 100}));
        EXPECT_NEAR(candidates[0].foot.u, 100, kGrainShift);
        EXPECT_NEAR(candidates[0].foot.v, 60, 1.5);
        EXPECT_EQ(f.edge.at(100, 80), kMaskTracedBack);
    }
    // A bottom running down steeply beside the edge (3 rows per column) leaves it at no clear
    // foot: the face does not show its bottom along the roof's edge, so no edge is given rather
    // than one that runs on down the bottom.
    FacePicture steep([](int u, int v) { return u >= 100 && u <= 160 && v <= 99 && v >= 60 - 3 * (u - 100) && v >= 2; }, {130, 90});
    const auto candidates = steep.edges({{100, 100}, {160, 100}}, kNadirBelow);
    EXPECT_TRUE(std::none_of(candidates.begin(), candidates.end(), [](const WallCandidate& c) { return c.top == MaskPixel{100, 100}; }));
}

// Beyond the picture's border nothing is known: the picture reads 0 there, which is no ground.
// A face that runs out of the picture's bottom (row 0 is its last), or ends so near it that the
// ground beyond its foot would be read past the border, gives no edge; one whose foot and the
// ground beyond it the picture shows gives its edge.
TEST(FindWallEdge, NoFootIsFoundPastThePicturesBorder)
{
    struct Case {
        int bottom;  // the face's lowest row
        bool found;
    };
    for (const Case c : {Case{-10, false}, Case{0, false}, Case{3, false}, Case{8, true}, Case{20, true}}) {
        SCOPED_TRACE(c.bottom);
        FacePicture f([=](int u, int v) { return u >= 100 && u <= 160 && v <= 99 && v >= c.bottom; }, {130, 90});
        const auto candidates = f.edges({{100, 100}, {160, 100}}, kNadirBelow);
        ASSERT_EQ(!candidates.empty(), c.found);
        if (c.found) {
            EXPECT_NEAR(candidates[0].foot.v, c.bottom, 1.0);
        }
    }
}

// At an outer corner (both roof edges on the face's side: only this wall shows there) what lies
// beside the building's edge lies behind it. A nearer roof of another grey, no roof grey, hides
// the face's foot: the face ends on the nearer roof's back edge, and that edge runs on past the
// building, the ground above it and the nearer roof below. The wall goes on behind: no edge. On
// the ground the same face gives its edge.
TEST(FindWallEdge, AFootLineRunningOnPastTheBuildingIsANearerEdge)
{
    // The face right of column 100 from row 99 down to row 60; the nearer roof (grey 110, flat)
    // from row 59 down to row 35, over columns 70 to 190.
    auto face = [](int u, int v) { return u >= 100 && u <= 160 && v <= 99 && v >= 60; };
    for (const double sigma : {0.0, 0.7}) {
        for (const bool nearer : {false, true}) {
            SCOPED_TRACE("sigma " + std::to_string(sigma) + (nearer ? " nearer roof" : " ground"));
            auto grey = [&](int u, int v) {
                if (face(u, v)) return kFaceGrey;
                if (v >= 100) return kRoofGray;
                if (nearer && u >= 70 && u <= 190 && v >= 35 && v <= 59) return 110;
                return kGround + GroundGrain(u, v);
            };
            // Laid out as WindowPicture lays its picture, then blurred.
            const GreyPicture picture(roofpictures::GaussianBlurred(
                roofpictures::GreyImage(502, 392, [&](double x, double y) { return grey(int(x) + 250, int(y) + 195); }), sigma));
            const AnalysisWindow window = AnalysisWindow::AroundClick(picture, 0, 0);
            ByteMask edge;
            const std::vector<MaskPixel> boundary = MarkWallArea(window, kFaceGrey, {130, 90}, edge);
            const auto candidates = FindWallEdge(WallFace{&window, kFaceGrey, kRoofGray, kNadirBelow}, {{100, 100}, {160, 100}}, boundary, edge);
            EXPECT_EQ(candidates.empty(), nearer);
        }
    }
}

TEST(FindWallEdge, FollowsAnyLeanTheNadirGives)
{
    // The nadir lies far to the lower left of the corner (300, 200): its edge leans up to 80
    // degrees from the picture's vertical, the face lies beside it, under the roof's edge from
    // the corner (the roof 20 pixels deep above it), and the wall is 40 pixels long.
    for (const double degrees : {0.0, 30.0, 60.0, 80.0}) {
        SCOPED_TRACE(degrees);
        const double a = degrees * std::numbers::pi / 180;
        const double au = -std::sin(a), av = -std::cos(a);
        // Pixel centre in line coordinates: s along, e across (to the face's side).
        auto line = [=](int u, int v) {
            const double x = u + 0.5 - 300, y = v - 0.5 - 200;
            return std::pair{x * au + y * av, y * au - x * av};
        };
        FacePicture f(
            [=](int u, int v) {
                const auto [s, e] = line(u, v);
                return s > 0 && s < 40 && e > 0 && e < 30;
            },
            {static_cast<int>(300 + 20 * au - 10 * av), static_cast<int>(200 + 20 * av + 10 * au)}, 1000,
            [=](int u, int v) {
                const auto [s, e] = line(u, v);
                return s <= 0 && s > -20 && e > 0 && e < 30;
            });
        const MaskPixel neighbour{static_cast<int>(std::lround(300 - 30 * av)), static_cast<int>(std::lround(200 + 30 * au))};
        const auto candidates = f.edges({{300, 200}, neighbour}, {300 + 1e6 * au, 200 + 1e6 * av});
        ASSERT_FALSE(candidates.empty());
        EXPECT_EQ(candidates[0].top, (MaskPixel{300, 200}));
        EXPECT_NEAR(std::hypot(candidates[0].foot.u - 300, candidates[0].foot.v - 200), 40, 1.5);
    }
}

// A wall face seen along a line leaning `degrees` from the picture's vertical towards the nadir:
// the roof above the face's top (which rises `topSlope` pixels along the line per pixel across it:
// gently by default, steeply for a face whose top meets the edge at a small angle), the face
// between its top and its bottom `length` pixels lower, and the ground below and beside it. The true ends lie
// between pixel centres; each pixel is the mean of 8 x 8 samples of the scene (as a camera sums
// the light over a pixel) and the picture is then blurred.
struct EndScene {
    double degrees = 0;
    double sigma = 0;
    int roofGrey = kRoofGray;
    int faceGrey = 150;
    int groundGrey = 60;
    int belowGrey = -1;  // grey below the face's bottom when it is not the ground (-1: ground)
    bool belowFlat = false;  // what lies below the face's bottom has no grain (a wall, or smooth ground)
    int stripGrey = -1;      // a strip of this grey along the face's bottom (a nearer roof's edge; -1: none) ...
    double stripWidth = 0;   // ... this many pixels wide along the line ...
    bool stripPastLine = false;  // ... running on past the edge's line on the other side too (else it ends at the line)
    double length = 37.6;
    double bottomTurn = 0;  // the face's bottom rises this much more per pixel across than its top
    double topSlope = 0.12;  // the face's top and bottom rise this much per pixel across
    int roofPeak = 0;        // the picture's bright peak the gate knows (0: none)
    double roofWedge = 0;    // the roof above the face deepens this much along the line per pixel across (0: 60 deep throughout)
    double neighbourAcross = 40;  // the roof's next corner lies this far across, on the face's top
    int patchGrey = -1;           // a patch of this grey inside the face (-1: none), from 5 to 13 pixels
                                  // below its top and 4 to 12 across from the edge's line
    int ledgeGrey = -1;           // a line of this grey across the whole face (-1: none), a pixel tall,
    double ledgeAbove = 4;        // its lower side this many pixels above the face's bottom
    int copingGrey = -1;          // a parapet on the roof's edge above the face (-1: none): its coping a pixel
    int innerGrey = -1;           // wide along the line, then its inner face this grey over innerWide
    double innerWide = 1.5;       // pixels, then the roof
    double copingReach = 0;       // how far past the face's top the search looks for the coping's light
                                  // (WallFace::coping; 0: a pixel) ...
    double pastTheParapet = 0;    // ... and for the slab beyond the parapet's shadow (WallFace::pastTheParapet)
    int nearerGrey = -1;          // a nearer building across the face's lower part and what lies beside it
    double nearerFrom = 0;        // (-1: none), its roof in shadow and its wall of this one grey, from this
    double nearerTo = 0;          // far below the face's top down to its own foot this far below it
    double shadowShade = 0;       // another building's shadow (0: none) showing this share of the grey below a
    double shadowAbove = 0;       // border that crosses the edge's line this far above the face's bottom and
    double shadowSlope = 0;       // falls this much per pixel across, over the face's corner and the ground
                                  // beside the line (with a flat top only), then down the ground along the line
    bool roofAlongTheLine = false;  // the roof's outline runs on up the edge's line from the vertex (no
                                    // silhouette corner: a third vertex 40 pixels up the line)
    double footGlow = 0;      // the face's grey rises by this many levels towards its bottom (0: flat; below 0: falls) ...
    double footGlowOver = 3;  // ... evenly over this many pixels above it
    bool topOnTheOutline = false;  // the caller holds the wall's top to the outline's corner (a dark face,
                                   // WallFace::startAtTheBlursReach)
    int readGrey = -1;  // the face's grey as the wall search read it (-1: faceGrey)
    double drift = 0;  // the face's grey falls by this many levels evenly from its top to its bottom
};

struct EndPicture {
    explicit EndPicture(const EndScene& c)
        : picture(roofpictures::GaussianBlurred(Render(c), c.sigma)), window(AnalysisWindow::AroundClick(picture, 0, 0))
    {
    }
    static constexpr MaskPixel kVertex{300, 250};
    static constexpr double kCornerBelow = 0.4;  // the true corner lies this far down the line from the vertex ...
    static constexpr double kEdgeBeside = 0.3;   // ... and this far across it
    static double Au(double degrees) { return -std::sin(degrees * std::numbers::pi / 180); }
    static double Av(double degrees) { return -std::cos(degrees * std::numbers::pi / 180); }
    static QImage Render(const EndScene& c)
    {
        const double au = Au(c.degrees), av = Av(c.degrees);
        auto lit = [&](double u, double v) {
            const double x = u - kVertex.x, y = v - kVertex.y;
            const double s = x * au + y * av, e = y * au - x * av;
            const double top = kCornerBelow - c.topSlope * (e - kEdgeBeside);
            // Second value: the surface has the ground's grain.
            if (c.stripPastLine && c.stripGrey >= 0 && e > -30 && e <= kEdgeBeside) {
                const double bottomHere = kCornerBelow - c.topSlope * (e - kEdgeBeside) + c.length;
                if (s >= bottomHere && s < bottomHere + c.stripWidth) return std::pair{double(c.stripGrey), false};
            }
            if (c.nearerGrey >= 0 && e > -30 && e <= 80 && s >= top + c.nearerFrom && s < top + c.nearerTo) {
                return std::pair{double(c.nearerGrey), false};
            }
            if (e <= kEdgeBeside || e > 80) return std::pair{double(c.groundGrey), true};
            const double depth = c.roofWedge > 0 ? std::min(60.0, c.roofWedge * (e - kEdgeBeside)) : 60.0;
            if (c.copingGrey >= 0 && s < top && s >= top - 1) return std::pair{double(c.copingGrey), false};
            if (c.copingGrey >= 0 && s < top - 1 && s >= top - 1 - c.innerWide) return std::pair{double(c.innerGrey), false};
            if (s < top) return s > top - depth ? std::pair{double(c.roofGrey), false} : std::pair{double(c.groundGrey), true};
            if (c.patchGrey >= 0 && s >= top + 5 && s < top + 13 && e >= kEdgeBeside + 4 && e < kEdgeBeside + 12) {
                return std::pair{double(c.patchGrey), false};
            }
            if (c.ledgeGrey >= 0 && s >= top + c.length - c.bottomTurn * (e - kEdgeBeside) - c.ledgeAbove - 1 &&
                s < top + c.length - c.bottomTurn * (e - kEdgeBeside) - c.ledgeAbove) {
                return std::pair{double(c.ledgeGrey), false};
            }
            if (s < top + c.length - c.bottomTurn * (e - kEdgeBeside)) {
                const double aboveBottom = top + c.length - c.bottomTurn * (e - kEdgeBeside) - s;
                return std::pair{c.faceGrey + c.footGlow * std::max(0.0, 1.0 - aboveBottom / c.footGlowOver) - c.drift * (s - top) / c.length, false};
            }
            const double bottom = top + c.length - c.bottomTurn * (e - kEdgeBeside);
            if (s < bottom + c.stripWidth && c.stripGrey >= 0) return std::pair{double(c.stripGrey), false};
            if (s < top + c.length + 15 && (c.belowGrey >= 0 || c.belowFlat)) {
                return std::pair{double(c.belowGrey >= 0 ? c.belowGrey : c.groundGrey), !c.belowFlat};
            }
            return std::pair{double(c.groundGrey), true};
        };
        auto grey = [&](double u, double v) {
            auto [g, grainy] = lit(u, v);
            const double x = u - kVertex.x, y = v - kVertex.y;
            const double s = x * au + y * av, e = y * au - x * av;
            // The border meets the face's bottom where it has fallen shadowAbove; on the ground
            // below the bottom it runs on from there down along the line.
            const double meets = kEdgeBeside + c.shadowAbove / std::max(c.shadowSlope, 1e-9);
            const bool belowBorder = s > kCornerBelow + c.length - c.shadowAbove + c.shadowSlope * (e - kEdgeBeside);
            if (c.shadowShade > 0 && belowBorder && (e < meets || s < kCornerBelow + c.length)) g *= c.shadowShade;
            return std::pair{g, grainy};
        };
        return roofpictures::GreyImage(502, 392, [&](double x, double y) {
            double sum = 0, grain = 0;
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j) {
                    const auto [g, grainy] = grey(x + 250 + (i + 0.5) / 8, y + 195 - (j + 0.5) / 8);
                    sum += g;
                    grain += grainy ? 1 : 0;
                }
            return static_cast<int>(std::lround((sum + grain * GroundGrain(int(x), int(y))) / 64));
        });
    }
    // The wall's length in the picture, corner to foot, of the first edge found; none where none is.
    std::optional<double> firstLength(const EndScene& c)
    {
        const auto candidates = edges(c);
        if (candidates.empty()) {
            return std::nullopt;
        }
        return std::hypot(candidates[0].foot.u - candidates[0].corner.u, candidates[0].foot.v - candidates[0].corner.v);
    }

    std::vector<WallCandidate> edges(const EndScene& c)
    {
        const double au = Au(c.degrees), av = Av(c.degrees);
        // Window position `s` along the line and `e` across it from the vertex.
        auto at = [&](double s, double e) { return QPointF(kVertex.x + s * au - e * av, kVertex.y + s * av + e * au); };
        auto topAt = [&](double e) { return kCornerBelow - c.topSlope * (e - kEdgeBeside); };
        const QPointF inFace = at(topAt(10) + c.length / 2, 10);
        const MaskPixel start{static_cast<int>(inFace.x()), static_cast<int>(inFace.y())};
        const int wallGrey = c.readGrey >= 0 ? c.readGrey : c.faceGrey;
        const std::vector<MaskPixel> boundary = MarkWallArea(window, wallGrey, start, edge);
        // The roof's next corner, on the face's top.
        const QPointF onTop = at(topAt(c.neighbourAcross), c.neighbourAcross);
        const MaskPixel neighbour{static_cast<int>(std::lround(onTop.x())), static_cast<int>(std::lround(onTop.y()))};
        const WindowPoint nadir{kVertex.x + 1e6 * au, kVertex.y + 1e6 * av};
        std::vector<MaskPixel> vertices{kVertex, neighbour};
        if (c.roofAlongTheLine) {
            const QPointF up = at(-40, kEdgeBeside);
            vertices.push_back({static_cast<int>(std::lround(up.x())), static_cast<int>(std::lround(up.y()))});
        }
        WallFace face{&window, wallGrey, c.roofGrey, nadir, c.roofPeak};
        face.startAtTheBlursReach = c.topOnTheOutline;
        face.coping = c.copingReach;
        face.pastTheParapet = c.pastTheParapet;
        return FindWallEdge(face, vertices, boundary, edge);
    }
    GreyPicture picture;
    AnalysisWindow window;
    ByteMask edge;
};

// The wall's length in the picture, from the face's top to its bottom along the edge: placed
// from the grey itself, whatever the blur, the contrasts and the lean, within a third of a pixel
// wherever an edge is given; most cases give one.
TEST(FindWallEdge, EndsArePlacedWhereTheGreyCrossesHalfway)
{
    int found = 0, cases = 0;
    for (const double sigma : {0.0, 0.5, 0.7, 1.0}) {
        // Face against roof 31 to 115 grey levels, face against ground 30 to 120.
        for (const auto& [face, ground] : {std::pair{169, 139}, std::pair{140, 20}, std::pair{110, 230}, std::pair{85, 40}}) {
            for (const double degrees : {0.0, 25.0, -50.0}) {
                const EndScene c{degrees, sigma, kRoofGray, face, ground};
                SCOPED_TRACE("sigma " + std::to_string(sigma) + " face " + std::to_string(face) + " ground " + std::to_string(c.groundGrey) + " lean " +
                             std::to_string(degrees));
                EndPicture p(c);
                const auto candidates = p.edges(c);
                ++cases;
                if (candidates.empty()) continue;
                ++found;
                const WallCandidate& w = candidates[0];
                ASSERT_EQ(w.top, EndPicture::kVertex);
                // The corner where the edge meets the face's top, and the wall's length from it.
                const double au = EndPicture::Au(degrees), av = EndPicture::Av(degrees);
                const double cornerU = EndPicture::kVertex.x + EndPicture::kCornerBelow * au - EndPicture::kEdgeBeside * av;
                const double cornerV = EndPicture::kVertex.y + EndPicture::kCornerBelow * av + EndPicture::kEdgeBeside * au;
                EXPECT_NEAR(std::hypot(w.corner.u - cornerU, w.corner.v - cornerV), 0.0, 1.0 / 3) << w.corner.u << " " << w.corner.v << " true " << cornerU << " " << cornerV;
                EXPECT_NEAR(std::hypot(w.foot.u - w.corner.u, w.foot.v - w.corner.v), c.length, 1.0 / 3);
            }
        }
    }
    EXPECT_GE(found, cases * 3 / 4) << found << " of " << cases;
}

// A line across the face a few pixels above its foot (a ledge, a sill band, a row of window
// frames), lighter or darker than the face by more than its tolerance, is no end of the face: the
// face's grey goes on below it down to the foot, where the wall's length is read. Without that
// the face's bottom, read beside the edge, stopped at the line, where no end shows, and the edge
// gave no height.
TEST(FindWallEdge, ALineAcrossTheFaceAboveItsFootIsNoEnd)
{
    for (const double sigma : {0.0, 0.7}) {
        for (const auto& [face, ledge] : {std::pair{150, 100}, std::pair{110, 150}}) {
            for (const double degrees : {0.0, 25.0}) {
                EndScene c{degrees, sigma, kRoofGray, face, 40};
                c.ledgeGrey = ledge;
                SCOPED_TRACE("sigma " + std::to_string(sigma) + " face " + std::to_string(face) + " ledge " + std::to_string(ledge) + " lean " +
                             std::to_string(degrees));
                const auto length = EndPicture(c).firstLength(c);
                ASSERT_TRUE(length);
                EXPECT_NEAR(*length, c.length, 1.0 / 3);
            }
        }
    }
}

// A wall's edge shows where its face meets what lies beside it, down to the foot. A nearer
// building across the face's lower part, its roof in the taller one's shadow and its wall both
// within the face's tolerance, hides the foot: the edge ends where the nearer roof meets it, and
// the face's grey runs on along the line down to the nearer building's foot, level with the top.
// Below the edge's end the line runs inside that one surface (the greys either side of it alike,
// 9 levels off the face's). Without the rule that such a surface across the line hides the foot,
// that foot was taken: 70 pixels of wall for 38. Now there is no edge.
TEST(FindWallEdge, AFaceWhoseEdgeEndsAboveANearerBuildingInItsGreyGivesNoEdge)
{
    for (const double sigma : {0.0, 0.7, 2.0}) {
        for (const double degrees : {0.0, 25.0}) {
            EndScene c{degrees, sigma, kRoofGray, 108, 40};
            c.nearerGrey = 117;
            c.nearerFrom = 20;
            c.nearerTo = 70;
            c.roofAlongTheLine = true;
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " lean " + std::to_string(degrees));
            EndPicture p(c);
            EXPECT_TRUE(p.edges(c).empty());
        }
    }
}

// The face's top and bottom are level lines of one wall: both run to where the roof's edge meets
// the horizon. Another building's shadow on the wall's lower corner, its border crossing the edge
// 1.6 pixels above the foot and falling across the face to its bottom 7 pixels along, shades the
// face to the lit ground's grey; beside the edge the ground lies in that shadow. The shadow's
// border then reads as the face's bottom, straight but turned off the level, and gave the wall
// 0.9 pixels short (the real street's picture: 1.6). With the ground beyond the bottom changing
// grey along it, a bottom turned off the level by more than its samples' placing allows gives no
// foot.
TEST(FindWallEdge, AShadowsBorderAcrossTheFacesCornerIsNoFoot)
{
    for (const double sigma : {0.0, 1.0}) {
        for (const double degrees : {0.0, 25.0}) {
            EndScene c{degrees, sigma, kRoofGray, 156, 81};
            c.topSlope = 0;
            c.shadowShade = 0.52;
            c.shadowAbove = 1.6;
            c.shadowSlope = 0.23;
            c.roofAlongTheLine = true;
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " lean " + std::to_string(degrees));
            EndPicture p(c);
            for (const WallCandidate& w : p.edges(c)) {
                if (w.top == EndPicture::kVertex) {
                    EXPECT_NEAR(std::hypot(w.foot.u - w.corner.u, w.foot.v - w.corner.v), c.length, 1.0 / 3);
                }
            }
        }
    }
}

// A wall's top is the roof's outer edge: on a roof with a parapet, the outer edge of its coping,
// a light line a pixel or so wide (0.2 to 0.3 m) with the parapet's inner face behind it, a wall
// in shade whose grey may lie within the face's tolerance of this one's. Read as far past the top
// as an end's grey is, that inner face shows no end; the first pixel past the top, the coping,
// does. The wall's length is then read from the coping's outer edge. (Sharp: blurred, or leaning
// the other way, this picture's one-pixel coping still gives no edge.)
TEST(FindWallEdge, AWallsTopIsTheOuterEdgeOfItsParapetsCoping)
{
    for (const double degrees : {0.0, -10.0, -25.0}) {
        SCOPED_TRACE("lean " + std::to_string(degrees));
        EndScene c{degrees, 0.0, kRoofGray, 120, 40};
        c.copingGrey = kRoofGray + 15;
        c.innerGrey = 110;
        const auto length = EndPicture(c).firstLength(c);
        ASSERT_TRUE(length);
        EXPECT_NEAR(*length, c.length, 1.0 / 3);
    }
}

// Under a low sun a lit wall's parapet throws its shadow on the slab just behind the coping, a
// little darker than the lit face: blurred by 0.7 px, the coping's light, thinner than a pixel,
// mixes with that shadow, and the pixel just past the face's top reads below the roof's grey while
// the coping's peak a little farther out still reads lighter than the roof. Looked for over the
// coping's width and its blur (3 px, as the camera gives a 0.3 m coping with a pixel of blur on
// either side), the coping's light places the top at the coping and the wall's length is read from
// there; looked for a pixel past the top only, this face gives no edge. The top is placed by the
// half grey read a pixel across it, where the blur mixes the shadow's dark into the coping's light:
// the crossing lies up to half a pixel inside the coping's outer edge (0.23 to 0.40 px short here),
// well within the 1.5 px a right height allows the wall's length (kWallLengthPrecision).
TEST(FindWallEdge, ALitWallsTopIsItsCopingWithTheParapetsShadowBehindIt)
{
    constexpr double kShortOfTheCoping = 0.5;
    for (const double degrees : {0.0, -10.0, -25.0}) {
        SCOPED_TRACE("lean " + std::to_string(degrees));
        EndScene c{degrees, 0.7, kRoofGray, 140, 40};
        c.copingGrey = kRoofGray + 37;
        c.innerGrey = 135;
        c.innerWide = 3.0;
        c.pastTheParapet = 10.0;
        EndPicture onePixel(c);
        EXPECT_TRUE(onePixel.edges(c).empty());
        c.copingReach = 3.0;
        const auto length = EndPicture(c).firstLength(c);
        ASSERT_TRUE(length);
        EXPECT_NEAR(*length, c.length, kShortOfTheCoping);
    }
}

// A foot stands on the ground: a face that ends against roof grey (a nearer building's roof,
// also one brighter than this roof but at the picture's bright peak the gate takes for roof), or
// against a nearer building's wall hanging from the edge of its roof (a line of roof a pixel or
// two wide, brighter than both walls), has its foot hidden and gives no edge. So does a face that
// ends against a band of another grey a few pixels wide that runs on past the edge's line, the
// ground beyond it (a nearer building's low wall: the grey beyond the end still changes farther
// out, and the same band lies beside the line). On the ground it gives one, whether the ground
// has a grain or is one flat grey as a wall is. A band of another grey that ends at the edge's
// line is a lower storey of the wall (a plinth 4.5 pixels tall): the edge reaches down to its
// bottom.
TEST(FindWallEdge, AFootHiddenBehindANearerBuildingGivesNoEdge)
{
    enum class Foot { Hidden, OnTheGround, BelowAStorey };
    struct Below {
        const char* name;
        int grey;   // -1: the ground's grey
        bool flat;  // no grain
        int strip;  // the grey of a strip along the bottom (a nearer roof's edge, a band; -1: none) ...
        double stripWidth;  // ... this many pixels wide along the line ...
        bool stripPastLine; // ... on both sides of the edge's line
        int peak;   // the picture's bright peak (0: none known)
        Foot foot;
    };
    // The nearer roof 35 levels above this roof's grey (beyond its band), 3 below the peak.
    constexpr int kPeak = kRoofGray + 38;
    for (const double sigma : {0.0, 0.7, 1.0}) {
        for (const Below below : {Below{"grainy ground", -1, false, -1, 0, false, 0, Foot::OnTheGround},
                                  Below{"flat ground", -1, true, -1, 0, false, 0, Foot::OnTheGround},
                                  Below{"a nearer roof", kRoofGray - 3, false, -1, 0, false, 0, Foot::Hidden},
                                  Below{"a brighter nearer roof at the bright peak", kPeak - 3, true, -1, 0, false, kPeak, Foot::Hidden},
                                  Below{"a darker nearer wall", 30, true, kRoofGray - 10, 1.5, false, 0, Foot::Hidden},
                                  Below{"a lighter nearer wall", 100, true, kRoofGray - 10, 1.5, false, 0, Foot::Hidden},
                                  Below{"a band of another grey 4.5 pixels wide past the line, the ground beyond", -1, false, 105, 4.5, true, 0,
                                        Foot::Hidden},
                                  Below{"a lower storey 4.5 pixels tall, the ground below", -1, false, 105, 4.5, false, 0, Foot::BelowAStorey}}) {
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " " + below.name);
            EndScene c{10.0, sigma};
            c.belowGrey = below.grey;
            c.belowFlat = below.flat;
            c.stripGrey = below.strip;
            c.stripWidth = below.stripWidth;
            c.stripPastLine = below.stripPastLine;
            c.roofPeak = below.peak;
            EndPicture p(c);
            const auto edges = p.edges(c);
            ASSERT_EQ(edges.empty(), below.foot == Foot::Hidden);
            if (!edges.empty()) {
                const double wall = c.length + (below.foot == Foot::BelowAStorey ? c.stripWidth : 0.0);
                EXPECT_NEAR(std::hypot(edges[0].foot.u - edges[0].corner.u, edges[0].foot.v - edges[0].corner.v), wall, 1.0 / 3);
            }
        }
    }
}

// A lower storey of a grey between the face's and the ground's, blurred by more than a pixel: its
// top and its bottom run into one ramp from the face to the ground, wider than one step's, and the
// crossing in that ramp was taken for the foot, the wall short of the storey's bottom (0.4 pixels
// for a storey 7 pixels tall blurred by 2). A wall on the ground keeps its length; below a storey
// the edge reaches down to the storey's bottom or there is none.
TEST(FindWallEdge, AStoreyRunIntoTheRampByBlurIsNoFoot)
{
    for (const double sigma : {1.5, 2.0}) {
        for (const double storey : {0.0, 5.0, 7.0}) {  // pixels tall; 0: the face stands on the ground
            for (const double degrees : {0.0, 10.0}) {
                SCOPED_TRACE("sigma " + std::to_string(sigma) + " storey " + std::to_string(storey) + " lean " + std::to_string(degrees));
                EndScene c{degrees, sigma, kRoofGray, 150, 60};
                if (storey > 0) {
                    c.stripGrey = 105;
                    c.stripWidth = storey;
                }
                EndPicture p(c);
                const auto edges = p.edges(c);
                if (storey == 0) {
                    ASSERT_FALSE(edges.empty());
                }
                if (!edges.empty()) {
                    EXPECT_NEAR(std::hypot(edges[0].foot.u - edges[0].corner.u, edges[0].foot.v - edges[0].corner.v), c.length + storey, 1.0 / 3);
                }
            }
        }
    }
}

// The ground beside a true foot can rise a level or two along it (a kerb, a gutter's lip, the
// ground's own shading): a line that little brighter than both the face and the flat ground is no
// nearer roof's edge, and the foot stands; a line tens of levels brighter, a pixel and a half wide
// (the edge of a nearer roof above its wall), hides it.
TEST(FindWallEdge, AGroundLineALevelOrTwoBrighterIsNoNearerRoofsEdge)
{
    struct Case {
        int rise;  // the line's grey above the ground's
        double width;
        bool found;
    };
    for (const double sigma : {0.0, 0.7, 1.0}) {
        for (const Case k : {Case{0, 0.0, true}, Case{2, 1.5, true}, Case{2, 3.0, true}, Case{30, 1.5, false}}) {
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " rise " + std::to_string(k.rise) + " width " + std::to_string(k.width));
            EndScene c{10.0, sigma, kRoofGray, 100, 140};
            c.belowFlat = true;
            c.stripGrey = k.width > 0 ? c.groundGrey + k.rise : -1;
            c.stripWidth = k.width;
            EndPicture p(c);
            EXPECT_EQ(!p.edges(c).empty(), k.found);
        }
    }
}

// Lit by the sun, a face takes light back from the lit ground in front of it, most on its lowest
// pixels: its grey rises by a few levels towards its foot. In a sharp picture that is no line of a
// nearer roof between two walls, which keeps tens of levels over both (a line of roof a pixel and a
// half wide hides the foot in AFootHiddenBehindANearerBuildingGivesNoEdge), and the foot stands.
TEST(FindWallEdge, ASharpFaceBrighteningAFewLevelsTowardsItsFootStandsOnTheGround)
{
    for (const double degrees : {0.0, 10.0}) {
        for (const auto& [glow, over] : {std::pair{5.0, 3.0}, std::pair{5.0, 2.0}, std::pair{4.0, 1.5}}) {
            SCOPED_TRACE("lean " + std::to_string(degrees) + " glow " + std::to_string(glow) + " over " + std::to_string(over));
            EndScene c{degrees, 0.0, kRoofGray, 100, 20};
            c.belowFlat = true;
            c.footGlow = glow;
            c.footGlowOver = over;
            EndPicture p(c);
            const auto edges = p.edges(c);
            ASSERT_FALSE(edges.empty());
            EXPECT_NEAR(std::hypot(edges[0].foot.u - edges[0].corner.u, edges[0].foot.v - edges[0].corner.v), c.length, 1.0 / 3);
        }
    }
}

// A wall's face shows no roof between its top and its bottom: roof grey across it is a nearer
// roof in front of the wall (a nearer wing's, whose own wall below it may be of the face's grey), so
// the bottom read below it is no foot and there is no edge. A window of the face's, darker, is
// enclosed by the face and the wall's length is read as on a plain face.
TEST(FindWallEdge, RoofAcrossTheFaceHidesTheFootAndAWindowDoesNot)
{
    struct Case {
        const char* name;
        int patch;
        bool found;
    };
    for (const double sigma : {0.0, 0.7, 1.0}) {
        for (const Case k : {Case{"a plain face", -1, true}, Case{"a window", 90, true}, Case{"roof across the face", kRoofGray, false}}) {
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " " + k.name);
            EndScene c{10.0, sigma};
            c.patchGrey = k.patch;
            EndPicture p(c);
            const auto edges = p.edges(c);
            ASSERT_EQ(!edges.empty(), k.found);
            if (!edges.empty()) {
                EXPECT_NEAR(std::hypot(edges[0].foot.u - edges[0].corner.u, edges[0].foot.v - edges[0].corner.v), c.length, 1.0 / 3);
            }
        }
    }
}

// The face's top and bottom picture two level lines of the wall: over the face's width they
// converge little. A bottom running off at quite another slope (the edge of something in front
// of the wall) is no foot; one nearly parallel to the top is.
TEST(FindWallEdge, ABottomNotParallelToTheTopIsNoFoot)
{
    struct Case {
        double turn;
        bool found;
    };
    for (const double sigma : {0.0, 0.7}) {
        for (const Case c : {Case{0.0, true}, Case{0.15, true}, Case{1.5, false}, Case{-1.5, false}}) {
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " turn " + std::to_string(c.turn));
            EndScene scene{10.0, sigma};
            scene.bottomTurn = c.turn;
            EndPicture p(scene);
            EXPECT_EQ(!p.edges(scene).empty(), c.found);
        }
    }
}

TEST(FindWallEdge, CornersOffTheFaceOrAtTheNadirAreNoCandidates)
{
    // The face's left edge lies in column 105: 5 columns beside the corner (100, 100), beyond the
    // line's reach, but 1 beside the corner (104, 100). The roof's edge runs on to (200, 100).
    auto face = [](int u, int v) { return u >= 105 && u <= 160 && v <= 99 && v >= 60; };
    FacePicture f(face, {130, 90});
    EXPECT_TRUE(f.edges({{100, 100}, {200, 100}}, kNadirBelow).empty());
    FacePicture n(face, {130, 90});
    EXPECT_TRUE(n.edges({{104, 100}, {200, 100}}, {104, 100}).empty()) << "no direction at the nadir";
    FacePicture g(face, {130, 90}, 120);
    EXPECT_TRUE(g.edges({{104, 120}, {200, 120}}, {104, -1e6}).empty()) << "20 rows above the face";
    FacePicture h(face, {130, 90});
    const auto candidates = h.edges({{104, 100}, {200, 100}}, {104, -1e6});
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates[0].top, (MaskPixel{104, 100}));
    EXPECT_NEAR(candidates[0].foot.v, 60, 1.5);
}

TEST(FindWallEdge, EdgesShareNoPixel)
{
    FacePicture f([](int u, int v) { return u >= 100 && u <= 160 && v <= 99 && v >= 60; }, {130, 90});
    // The second corner stands on the same boundary: the first edge took it, so it gives none.
    const auto candidates = f.edges({{100, 100}, {101, 100}, {160, 100}}, {100, -1e6});
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates[0].top, (MaskPixel{100, 100}));
    EXPECT_TRUE(std::none_of(candidates.begin(), candidates.end(), [](const WallCandidate& c) { return c.top == MaskPixel{101, 100}; }));
}

TEST(WallEdgesAgree, EdgesOfOneBuildingMustGiveOneHeight)
{
    // At the built-in pictures' camera, edges 40 and 41 units long agree (within 1.5 units of
    // wall), 40 and 46 do not; one edge or none always agree.
    const WindowPicture p([](int, int) { return 0; });
    const ObliqueCamera camera = *SetUpCamera(589, 134, 788).camera;
    const WallCandidate a{{100, 100}, {100, 60}, 40};
    const WallCandidate b{{160, 100}, {160, 59}, 41};
    const WallCandidate c{{160, 100}, {160, 54}, 46};
    EXPECT_TRUE(WallEdgesAgree({a, b}, p.window, camera));
    EXPECT_FALSE(WallEdgesAgree({a, c}, p.window, camera));
    EXPECT_FALSE(WallEdgesAgree({c, b, a}, p.window, camera));
    EXPECT_TRUE(WallEdgesAgree({c}, p.window, camera));
    EXPECT_TRUE(WallEdgesAgree({}, p.window, camera));
}

// A wall's height is read from its ends' rows. An edge standing up the picture holds its height
// however the nadir's place (the point its line runs to) may be a pixel off; one running nearly
// level towards the nadir's picture point (a building at the nadir's row, seen at a small tilt)
// spans a fraction of a row, and a nadir a pixel off turns that into any height at all: none.
TEST(WallHeightHolds, OnlyWhereTheEdgesRowsGiveTheHeight)
{
    const WindowPicture p([](int, int) { return 0; });
    const ObliqueCamera camera{15.0, 155.0, 788.0};
    const PhotoPoint nadir = NadirInPhoto(camera);
    // Window position of photo point (x, y), and the point `length` units from (x, y) towards
    // the nadir.
    auto window = [](double x, double y) { return WindowPoint{x + 250, y + 195}; };
    auto towardsNadir = [&](double x, double y, double length) {
        const double d = std::hypot(nadir.x - x, nadir.y - y);
        return window(x + (nadir.x - x) * length / d, y + (nadir.y - y) * length / d);
    };
    const WallCandidate upright{{0, 0}, window(40, 60), towardsNadir(40, 60, 33), 33};
    const WallCandidate leaning{{0, 0}, window(160, -100), towardsNadir(160, -100, 33), 33};
    const WallCandidate level{{0, 0}, window(138, nadir.y + 0.03), towardsNadir(138, nadir.y + 0.03, 33), 33};
    EXPECT_TRUE(WallHeightHolds(upright, p.window, camera));
    EXPECT_TRUE(WallHeightHolds(leaning, p.window, camera));
    EXPECT_FALSE(WallHeightHolds(level, p.window, camera));
}

TEST(LongestWallEdge, FirstOfEquallyLongAndNeverLengthZero)
{
    const std::vector<WallCandidate> equal{{{1, 50}, {1, 50}, {1, 10}, 40}, {{9, 50}, {9, 50}, {9, 10}, 40}, {{5, 50}, {5, 50}, {5, 20}, 30}};
    ASSERT_TRUE(LongestWallEdge(equal));
    EXPECT_EQ(LongestWallEdge(equal)->top, (MaskPixel{1, 50}));
    EXPECT_FALSE(LongestWallEdge({{{1, 50}, {1, 50}, {1, 50}, 0}}));
    EXPECT_FALSE(LongestWallEdge({}));
}

// A face whose top meets the edge at a small angle crosses the edge's line at that angle: an end
// placed a third of a pixel off across its own line lies 1 / sin(angle) times as far off along
// the edge, so below about 26 degrees the wall's length cannot be told within the pixel and a
// half a height needs, and no edge is given (at 25 degrees the face's own checks would still give
// one). At 35 degrees the ends are read across the face's top and
// bottom and the edge, wherever one is given (most cases give one), is placed as on a square face.
TEST(FindWallEdge, AFaceMeetingTheEdgeAtASmallAngleGivesNoEdge)
{
    constexpr double kDegree = std::numbers::pi / 180;
    int found = 0;
    for (const double sigma : {0.0, 0.7}) {
        for (const double lean : {0.0, 25.0}) {
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " lean " + std::to_string(lean));
            EndScene narrow{lean, sigma, kRoofGray, 140, 20};
            narrow.topSlope = 1 / std::tan(25 * kDegree);
            EndPicture n(narrow);
            EXPECT_TRUE(n.edges(narrow).empty());

            EndScene wide = narrow;
            wide.topSlope = 1 / std::tan(35 * kDegree);
            EndPicture w(wide);
            const auto candidates = w.edges(wide);
            if (candidates.empty()) continue;
            ++found;
            const WallCandidate& c = candidates[0];
            const double au = EndPicture::Au(lean), av = EndPicture::Av(lean);
            const double cornerU = EndPicture::kVertex.x + EndPicture::kCornerBelow * au - EndPicture::kEdgeBeside * av;
            const double cornerV = EndPicture::kVertex.y + EndPicture::kCornerBelow * av + EndPicture::kEdgeBeside * au;
            EXPECT_NEAR(std::hypot(c.corner.u - cornerU, c.corner.v - cornerV), 0.0, 1.0 / 3);
            EXPECT_NEAR(std::hypot(c.foot.u - c.corner.u, c.foot.v - c.corner.v), wide.length, 1.0 / 3);
        }
    }
    EXPECT_GE(found, 3);
}

// At a silhouette corner the roof above the face narrows to a wedge at the vertex (here it
// deepens `wedge` pixels along the line per pixel across, the ground lying beyond it): the face's
// top is read only where roof lies beyond it, farther along the roof's edge, and the line through
// those samples is carried back to the edge. Carried so far, a sample's error across its line
// moves the corner along the edge by more, and where the face also meets the edge at a small
// angle the wall's length could not be told within a pixel and a half from the usual samples:
// the top, the roof's straight outer edge, is then read farther along, up to half the roof's
// edge, and placed to the precision a height needs. Where the roof's edge to the next corner is
// too short for that (24 pixels across), no edge; the same face under a roof as deep at the
// corner as beyond it, or met more squarely, gives one there too.
TEST(FindWallEdge, ASilhouetteCornerAtASmallAngleReadsItsTopFartherOrGivesNoEdge)
{
    struct Case {
        double degrees;  // the angle the face's top makes with the edge
        double wedge;    // 0: the roof is 60 pixels deep right from the corner
        double across;   // the roof's next corner, on the face's top
        bool found;
    };
    for (const double sigma : {0.0, 0.7}) {
        for (const Case k : {Case{40, 0, 40, true}, Case{40, 2.0, 40, true}, Case{50, 1.5, 40, true}, Case{50, 3.0, 40, true}, Case{70, 1.5, 40, true},
                             Case{40, 0, 24, true}, Case{40, 2.0, 24, false}, Case{50, 1.5, 24, false}, Case{70, 1.5, 24, true}}) {
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " angle " + std::to_string(k.degrees) + " wedge " + std::to_string(k.wedge) +
                         " next corner " + std::to_string(k.across));
            EndScene c{10.0, sigma, kRoofGray, 140, 20};
            c.topSlope = 1 / std::tan(k.degrees * std::numbers::pi / 180);
            c.roofWedge = k.wedge;
            c.neighbourAcross = k.across;
            EndPicture p(c);
            const auto candidates = p.edges(c);
            ASSERT_EQ(!candidates.empty(), k.found);
            if (k.found) {
                const WallCandidate& w = candidates[0];
                EXPECT_NEAR(std::hypot(w.foot.u - w.corner.u, w.foot.v - w.corner.v), c.length, 1.0 / 3);
            }
        }
    }
}

// At a silhouette corner whose roof's edge over the face is short (15 to 18 pixels to the next
// corner) and whose roof narrows to a wedge, roof lies beyond the face's top only at the last
// samples before half that edge. Two samples always lie on a line, and carried back to the edge
// from there they placed the corner a pixel or more off (the wall's length 0.8 and 1.4 pixels
// off): at least three must show the top running straight, or no edge is given.
TEST(FindWallEdge, TwoSamplesOfTheFacesTopAreNoLine)
{
    struct Case {
        double across;  // the roof's next corner
        double wedge;
    };
    for (const double sigma : {0.0, 0.5}) {
        for (const Case k : {Case{15, 1.4}, Case{16, 1.6}, Case{18, 1.2}, Case{18, 1.4}}) {
            SCOPED_TRACE("sigma " + std::to_string(sigma) + " next corner " + std::to_string(k.across) + " wedge " + std::to_string(k.wedge));
            EndScene c{10.0, sigma, kRoofGray, 140, 20};
            c.topSlope = 1 / std::tan(60 * std::numbers::pi / 180);
            c.roofWedge = k.wedge;
            c.neighbourAcross = k.across;
            EndPicture p(c);
            for (const WallCandidate& w : p.edges(c)) {
                EXPECT_NEAR(std::hypot(w.foot.u - w.corner.u, w.foot.v - w.corner.v), c.length, 1.0 / 3);
            }
        }
    }
}

// A face far darker than its bright roof, beside ground darker still (a shadow), in a picture
// blurred by 1.5 or 2 px, the wall's top held to the outline's corner as for such a face
// (WallFace::startAtTheBlursReach), the roof's edge over the face sloping either way. Over the
// four sigmas below the vertex the roof's light lifts the blurred pixels beside the edge into the
// face's grey, so the face's whole pixels reach out farther there than lower down. Its edge's
// place across, read from those first rows, lay off the straight edge below by more than the half
// pixel the edge is followed within, and the edge ended a few pixels below the corner: no edge.
// Read below those rows, the edge runs on to the foot, and the wall's length is measured within
// half a pixel (a third of what a right height allows, kWallLengthPrecision).
TEST(FindWallEdge, ADarkFacesEdgeIsPlacedBelowTheRowsTheBlurRoundsAtItsCorner)
{
    for (const double sigma : {1.5, 2.0}) {
        for (const int ground : {20, 25}) {
            for (const double topSlope : {-0.6, 0.3, 0.6}) {
                for (const double degrees : {0.0, 15.0, -25.0}) {
                    SCOPED_TRACE("sigma " + std::to_string(sigma) + " ground " + std::to_string(ground) + " top slope " + std::to_string(topSlope) +
                                 " lean " + std::to_string(degrees));
                    EndScene c{degrees, sigma, kRoofGray, 60, ground};
                    c.length = 60.3;
                    c.topSlope = topSlope;
                    c.topOnTheOutline = true;
                    const auto length = EndPicture(c).firstLength(c);
                    ASSERT_TRUE(length);
                    EXPECT_NEAR(*length, c.length, kWallLengthPrecision / 3);
                }
            }
        }
    }
}

// Blurred by 1.5 to 2 px, the roof's light reaches two sigmas and more down a wall from its top, and
// the face's grey read in a row there, near the corner, lies 10 to 20 levels off the face's own grey
// lower down. A face of grey 60 under a roof of 200 (far darker than its roof, its top held to the
// outline's corner by the caller), its grey falling by 6 levels over the 10 pixels above its foot
// where it sees less of the sky, read as 70 to 79: its pixels near the foot fall out of that grey's
// tolerance and its bottom does not read against it. With its bottom read against the grey the face
// has along the edge just above its foot, the wall's length is that of a face read in its own grey.
TEST(FindWallEdge, AFaceWhoseGreyWasReadWithinTheBlurOfItsCornerHasItsFootReadInItsOwnGrey)
{
    struct Case {
        double sigma;
        int read;     // the face's grey as read near the corner
        double fall;  // how far the face's grey falls towards its foot
        double degrees;
    };
    for (const Case k : {Case{1.5, 76, 0.0, 10.0}, Case{1.5, 76, 6.0, 0.0}, Case{1.5, 79, 6.0, 10.0}, Case{2.0, 70, 6.0, 10.0}, Case{2.0, 76, 6.0, 10.0}}) {
        SCOPED_TRACE("sigma " + std::to_string(k.sigma) + " read " + std::to_string(k.read) + " fall " + std::to_string(k.fall) + " lean " +
                     std::to_string(k.degrees));
        EndScene c{k.degrees, k.sigma, kRoofGray, 60, 20};
        c.length = 40.3;
        c.readGrey = k.read;
        c.topOnTheOutline = true;
        c.footGlow = -k.fall;
        c.footGlowOver = 10;
        const auto length = EndPicture(c).firstLength(c);
        ASSERT_TRUE(length);
        EXPECT_NEAR(*length, c.length, 1.0 / 3);
    }
}

// A face in sky light darkens slowly down the wall (its lower part sees less of the sky): here from
// 125 at its top to 95 at its foot, read as 122, so its pixels near the foot leave the tolerance and
// its bottom is read against its grey just above the foot. That grey is followed down the edge from
// an end's reach below the top, read an end's reach inside the edge. Here the face's top falls a
// pixel down the edge for each pixel across it, so that far inside the edge the light above the
// top (the roof's, the coping's) still lies an end's reach below the corner, within the coping's
// width as the camera gives it (5 px): read there, the grey lay off the face's and the drift was
// not followed, so no edge. Set out below the coping's width and the reach, it is, and the wall's
// length is the whole face's. The same face without the drift is read as before.
TEST(FindWallEdge, ADriftingFaceWithLightAtItsTopIsFollowedFromBelowTheCopingsWidth)
{
    struct Case {
        double drift;
        double sigma;
        double degrees;
    };
    for (const Case k : {Case{30, 1.0, 10.0}, Case{30, 1.5, 0.0}, Case{30, 1.5, 10.0}, Case{0, 1.0, 10.0}, Case{0, 1.5, 10.0}}) {
        SCOPED_TRACE("drift " + std::to_string(k.drift) + " sigma " + std::to_string(k.sigma) + " lean " + std::to_string(k.degrees));
        EndScene c{k.degrees, k.sigma, kRoofGray, 125, 40};
        c.length = 50.3;
        c.topSlope = -1.0;
        c.drift = k.drift;
        c.readGrey = 122;
        c.copingReach = 5.0;
        const auto length = EndPicture(c).firstLength(c);
        ASSERT_TRUE(length);
        EXPECT_NEAR(*length, c.length, 1.0 / 3);
    }
}

// The band of one roof's region in the clicked-roof tables: columns 150 to 350, rows 120 to 270.
ByteMask OneRoofsBand()
{
    ByteMask band;
    for (int u = 150; u <= 350; ++u) {
        for (int v = 120; v <= 270; ++v) band.set(u, v, 1);
    }
    return band;
}

// Two roofs touching in the picture, left and right of column 250, in one region: a corner on
// the other roof stands beyond a step of the roof's grey on the way from the click, however
// small the step against the roofs' grain (+-2) and whichever way the roofs are shaded; a roof
// whose grey drifts smoothly across, however far, is one roof.
TEST(OnTheClickedRoof, KeepsTheCornersNoStepOfTheRoofsGreyLiesBefore)
{
    struct Case {
        const char* name;
        int left, right;  // the two roofs' greys
        double drift;     // grey levels the whole region darkens by from column 150 to 350
        bool rightKept;
    };
    const WallCandidate onLeft{{160, 130}, {160, 129}, {160, 60}, 69};
    const WallCandidate onRight{{340, 130}, {340, 129}, {340, 60}, 69};
    const ByteMask band = OneRoofsBand();
    for (const Case c : {Case{"step of 6", 208, 214, 0, false}, Case{"step of 3 down", 212, 209, 0, false}, Case{"step of 3 against a drift", 209, 212, 8, false},
                         Case{"one roof", 210, 210, 0, true}, Case{"one roof drifting by 8", 210, 210, 8, true}, Case{"one roof drifting by -12", 210, 210, -12, true}}) {
        SCOPED_TRACE(c.name);
        const WindowPicture p([&](int u, int v) {
            const double drift = c.drift * std::clamp(u - 150, 0, 200) / 200.0;
            return (u < 250 ? c.left : c.right) - int(std::lround(drift)) + (u * 7 + v * 13) % 5 - 2;
        });
        const auto kept = OnTheClickedRoof({onLeft, onRight}, p.window, band, 200, 200);
        ASSERT_EQ(kept.size(), c.rightKept ? 2u : 1u);
        EXPECT_EQ(kept[0].top, onLeft.top);
    }
}

// Two roofs touching in the picture in an L-shaped region: the farther roof across the top
// (columns 150 to 350, rows 120 to 200), the nearer below its right half. The straight line from
// a click at the top left to the nearer roof's lower left corner leaves the region at the
// concave corner and reads nothing of the nearer roof; the way is read inside the region, round
// that corner, and meets the step between the roofs. A corner of the clicked roof stays, and
// both stay where the two roofs are one.
TEST(OnTheClickedRoof, ReadsTheWayInsideAConcaveRegion)
{
    const WallCandidate onFarther{{150, 200}, {150, 199}, {150, 240}, 40};
    const WallCandidate onNearer{{250, 270}, {250, 269}, {250, 330}, 60};
    ByteMask band;
    for (int u = 150; u <= 350; ++u) {
        for (int v = 120; v <= 270; ++v) {
            if (v <= 200 || u >= 250) band.set(u, v, 1);
        }
    }
    for (const int nearer : {214, 204, 210}) {
        SCOPED_TRACE(nearer);
        const WindowPicture p([&](int u, int v) { return (v <= 200 ? 210 : nearer) + (u * 7 + v * 13) % 5 - 2; });
        const auto kept = OnTheClickedRoof({onFarther, onNearer}, p.window, band, 170, 140);
        ASSERT_EQ(kept.size(), nearer == 210 ? 2u : 1u);
        EXPECT_EQ(kept[0].top, onFarther.top);
    }
}

// Under a low sun the slab by a corner lies in its parapet's shadow, the shadow's soft border and
// the shade the parapet casts from the sky: the roof's grey falls towards the corner within the
// shadow's reach of it, and a way read there steps as onto a darker roof. Within that reach a fall
// spread over the span is no boundary: the corner of one roof (columns 150 to 350, rows 120 to
// 270, clicked at the left) stays where the grey falls by 6 levels over the last 24 pixels. A dip
// just before the reach (2.5 levels over 6 pixels) that the grey comes back from within it is the
// roof's texture: the readings within the reach still say that a step does not last. Another roof
// beyond a step far before the corner (right of column 250, 4 levels lighter) is still told,
// shaded by the corner too; so is one whose corner lies within the reach of the step onto it (a
// nearer roof's corner where the two roofs meet), lighter or darker: a shade only darkens, and
// softly, while a boundary steps as sharply as the picture's blur. A fitting's shadow across the
// way (5 levels darker over 12 pixels) is left behind as the way goes on over the slab's own grey,
// which the shade by the corner then lowers: the corner stays. Beyond such a shadow another roof is
// still told, before the reach or within it.
TEST(OnTheClickedRoof, TakesNoStepWithinTheParapetsShadeByTheCornerForABoundary)
{
    const WallCandidate atTheCorner{{348, 268}, {348, 267}, {348, 330}, 62};
    const ByteMask band = OneRoofsBand();
    constexpr double kShadeReach = 24.0;
    const auto fromTheCorner = [](int u, int v) { return std::hypot(u - 348.0, v - 268.0); };
    const auto shade = [&](int u, int v) { return 6.0 * std::clamp(1.0 - fromTheCorner(u, v) / kShadeReach, 0.0, 1.0); };
    const auto dip = [&](int u, int v) { return fromTheCorner(u, v) > kShadeReach && fromTheCorner(u, v) <= kShadeReach + 6.0 ? 2.5 : 0.0; };
    const auto lighterRoof = [](int u, int) { return u >= 250 ? -4.0 : 0.0; };
    const auto fittingsShadow = [&](int u, int v) { return fromTheCorner(u, v) > 80.0 && fromTheCorner(u, v) <= 92.0 ? 5.0 : 0.0; };
    const auto darkerCornerRoof = [](int u, int v) { return u >= 334 && v >= 254 ? 3.0 : 0.0; };
    struct Case {
        const char* name;
        std::function<double(int, int)> darker;
        double shadedReach;
        bool kept;
    };
    const Case cases[] = {
        {"the shade read as a step", shade, 0.0, false},
        {"the shade", shade, kShadeReach, true},
        {"a dip just before the reach, the roof's own grey within it", dip, kShadeReach, true},
        {"another roof, shaded by the corner", [&](int u, int v) { return lighterRoof(u, v) + shade(u, v); }, kShadeReach, false},
        {"another roof 3 levels lighter, its corner within the reach of the step onto it", [](int u, int v) { return u >= 334 && v >= 254 ? -3.0 : 0.0; },
         kShadeReach, false},
        {"another roof 3 levels darker, its corner within the reach of the step onto it", darkerCornerRoof, kShadeReach, false},
        {"a fitting's shadow across the way, the shade by the corner", [&](int u, int v) { return fittingsShadow(u, v) + shade(u, v); }, kShadeReach, true},
        {"a fitting's shadow, then another roof shaded by the corner",
         [&](int u, int v) { return fittingsShadow(u, v) + lighterRoof(u, v) + shade(u, v); }, kShadeReach, false},
        {"a fitting's shadow, then another roof 3 levels darker within the reach",
         [&](int u, int v) { return fittingsShadow(u, v) + darkerCornerRoof(u, v); }, kShadeReach, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPicture p([&](int u, int v) { return 210 - int(std::lround(c.darker(u, v))) + (u * 7 + v * 13) % 5 - 2; });
        EXPECT_EQ(OnTheClickedRoof({atTheCorner}, p.window, band, 170, 195, c.shadedReach).size(), c.kept ? 1u : 0u);
    }
}

// A click inside a small dark spot on the slab (a fitting's soft shadow, 5 levels darker at its
// middle, its rim 5 pixels out): the way to the corner rises out of it within its first span and
// keeps the slab's grey, and the corner of the one roof (columns 150 to 350, rows 120 to 270)
// stays. The slab round the spot is the roof's grey, and another roof beyond it is still told. A
// click on a darker roof 5 pixels from its boundary with a lighter one rises as steeply towards
// the lighter roof, but stays on its own roof's grey on the other side: the step stands.
TEST(OnTheClickedRoof, ReadsTheSlabsGreyBeyondADarkSpotAboutTheClick)
{
    const WallCandidate atTheCorner{{348, 268}, {348, 267}, {348, 330}, 62};
    const ByteMask band = OneRoofsBand();
    const auto spot = [](int u, int v) { return 5.0 * std::clamp(1.0 - std::hypot(u - 200.0, v - 195.0) / 5.0, 0.0, 1.0); };
    struct Case {
        const char* name;
        std::function<double(int, int)> darker;
        bool kept;
    };
    const Case cases[] = {
        {"a dark spot about the click", spot, true},
        {"a dark spot about the click, another roof 4 levels lighter beyond column 250",
         [&](int u, int v) { return spot(u, v) + (u >= 250 ? -4.0 : 0.0); }, false},
        {"the click on a roof 4 levels darker, 5 pixels from its boundary", [](int u, int) { return u <= 205 ? 4.0 : 0.0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPicture p([&](int u, int v) { return 210 - int(std::lround(c.darker(u, v))) + (u * 7 + v * 13) % 5 - 2; });
        EXPECT_EQ(OnTheClickedRoof({atTheCorner}, p.window, band, 200, 195).size(), c.kept ? 1u : 0u);
    }
}

// A fitting's shadow on the slab (8 levels darker at its middle, 9 pixels round) lies across the
// way from the click to the corner of one roof (columns 150 to 350, rows 120 to 270) whose grey
// the sun's slant darkens by 3 levels towards the corner: the way falls into the shadow, comes
// back and ends darker than it starts, as on another roof. Lighter slab closes in on the shadow on
// every side within a fitting's width (27 pixels), so the slab before and after it is one and the
// corner stays; told nothing of a fitting's width, the check drops it. A dark band as deep and as
// wide that runs on across the whole roof is a line another roof begins at (its coping, its
// parapet's shadow): the corner beyond it is still dropped.
TEST(OnTheClickedRoof, ReadsTheSlabOnBothSidesOfAFittingsShadowOnTheWay)
{
    const WallCandidate atTheCorner{{348, 268}, {348, 267}, {348, 330}, 62};
    const ByteMask band = OneRoofsBand();
    constexpr int kFitting = 27;
    const auto slant = [](int u, int) { return 3.0 * (u - 150) / 200.0; };
    const auto shadow = [](int u, int v) { return 8.0 * std::clamp((9.0 - std::hypot(u - 232.0, v - 220.0)) / 3.0, 0.0, 1.0); };
    const auto band9 = [](int u, int) { return 8.0 * std::clamp((9.0 - std::abs(u - 232.0)) / 3.0, 0.0, 1.0); };
    struct Case {
        const char* name;
        std::function<double(int, int)> darker;
        int fitting;
        bool kept;
    };
    const Case cases[] = {
        {"a fitting's shadow on a slanted slab", [&](int u, int v) { return slant(u, v) + shadow(u, v); }, kFitting, true},
        {"a fitting's shadow, no fitting's width known", [&](int u, int v) { return slant(u, v) + shadow(u, v); }, 0, false},
        {"a dark band across the whole roof", [&](int u, int v) { return slant(u, v) + band9(u, v); }, kFitting, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPicture p([&](int u, int v) { return 210 - int(std::lround(c.darker(u, v))) + (u * 7 + v * 13) % 5 - 2; });
        EXPECT_EQ(OnTheClickedRoof({atTheCorner}, p.window, band, 170, 195, 0.0, c.fitting).size(), c.kept ? 1u : 0u);
    }
}

// A light stain on the slab (2 levels lighter at its middle, 8 pixels round) 12 pixels from the
// click on a short way (35 pixels) to the corner of one roof (columns 150 to 350, rows 120 to 270):
// the way rises onto it and falls back to the slab's grey. Read beside the rise, its falling flank
// seems the roof's drift and the rise a lasting step; read over the whole way in stretches longer
// than a stain (half the widest fitting, of 27 pixels), the slab keeps its grey and the corner stays,
// also on a slab the sun's slant darkens towards the corner. Told nothing of a fitting's width, the
// check drops it. Another roof beyond the stain (right of column 330, 3 levels darker or 4
// lighter) is still told.
TEST(OnTheClickedRoof, ReadsTheSlabsDriftOverTheWholeWayNotALightStainsFlank)
{
    const WallCandidate atTheCorner{{348, 268}, {348, 267}, {348, 330}, 62};
    const ByteMask band = OneRoofsBand();
    constexpr int kFitting = 27;
    const int clickU = 318, clickV = 250;
    const double along = 12.0 / std::hypot(348.0 - clickU, 268.0 - clickV);
    const double stainU = clickU + (348 - clickU) * along, stainV = clickV + (268 - clickV) * along;
    const auto stain = [&](int u, int v) { return 2.0 * std::clamp(1.0 - std::hypot(u - stainU, v - stainV) / 8.0, 0.0, 1.0); };
    const auto slant = [](int u, int) { return -1.5 * (u - 150) / 200.0; };
    const auto otherRoof = [](double levels) { return [levels](int u, int) { return u >= 330 ? levels : 0.0; }; };
    struct Case {
        const char* name;
        std::function<double(int, int)> lighter;
        int fitting;
        bool kept;
    };
    const Case cases[] = {
        {"a light stain by the click", stain, kFitting, true},
        {"a light stain by the click on a slanted slab", [&](int u, int v) { return stain(u, v) + slant(u, v); }, kFitting, true},
        {"a light stain by the click, no fitting's width known", stain, 0, false},
        {"a light stain, then another roof 3 levels darker", [&](int u, int v) { return stain(u, v) + otherRoof(-3.0)(u, v); }, kFitting, false},
        {"a light stain, then another roof 4 levels lighter", [&](int u, int v) { return stain(u, v) + otherRoof(4.0)(u, v); }, kFitting, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPicture p([&](int u, int v) { return 210 + int(std::lround(c.lighter(u, v))) + (u * 7 + v * 13) % 5 - 2; });
        EXPECT_EQ(OnTheClickedRoof({atTheCorner}, p.window, band, clickU, clickV, 0.0, c.fitting).size(), c.kept ? 1u : 0u);
    }
}

TEST(RoofVertexCorners, OnlyTheStoredRoofsVertices)
{
    // Merged corners are left out; the last kept corner too when the closing replaced it by the
    // first (the stored polygon then has as many points as there are kept corners).
    const std::vector<RoofCorner> corners{{0, 10, 10, false}, {5, 50, 10, false}, {9, 52, 11, true}, {20, 50, 50, false}, {30, 12, 12, false}};
    EXPECT_EQ(RoofVertexCorners(corners, 4), (std::vector<MaskPixel>{{10, 10}, {50, 10}, {50, 50}}));
    EXPECT_EQ(RoofVertexCorners(corners, 5), (std::vector<MaskPixel>{{10, 10}, {50, 10}, {50, 50}, {12, 12}}));
    EXPECT_TRUE(RoofVertexCorners(corners, 0).empty());
}

// A wall's face lit unevenly along its rows: sky light falls on a face from the part of the sky it
// sees, and a nearer building beside one end of the wall hides part of it, so the face darkens
// smoothly towards that building. Its rows drift steadily, as a row along an edge's blur does, but
// the rows beside a face's row hold the same greys.
// Below a roof corner at (250, 195): the roof above row 195, a face from column 230 to 270 down
// to row 160 whose grey falls by `drift` levels per pixel along its rows (and `across` per row
// downwards), the background elsewhere.
std::function<int(int, int)> DriftingFace(double drift, double across)
{
    return [=](int u, int v) {
        if (v >= 195) return kRoofGray;
        if (u < 230 || u > 270 || v < 160) return kBackground;
        return static_cast<int>(std::lround(150.0 - drift * (u - 230) - across * (194 - v)));
    };
}

TEST(FindWallStart, AFaceDarkeningAlongItsRowsIsFoundWhereTheRowsBesideItHoldItsGrey)
{
    struct Case {
        const char* name;
        double drift, across;
        bool found;
    };
    for (const Case c : {Case{"a face of one grey", 0.0, 0.0, true}, Case{"darkening by 0.4 levels a pixel along its rows", 0.4, 0.0, true},
                         Case{"and by 0.2 a row downwards", 0.4, 0.2, true},
                         // Rows that change across by more than along them: an edge's blur, no face.
                         Case{"changing by 1.5 levels a row downwards", 0.4, 1.5, false}}) {
        const WindowPicture p(DriftingFace(c.drift, c.across));
        const auto start = FindWallStart(p.window, kRoofGray, {RoofCorner{0, 250, 195, false}});
        EXPECT_EQ(start.has_value(), c.found) << c.name;
        if (start) {
            // The start's grey is the face's where the start lies, within the drift over half a run.
            const int expected = DriftingFace(c.drift, c.across)(start->pixel.x, start->pixel.y);
            EXPECT_NEAR(start->grey, expected, 2.5) << c.name;
        }
    }
}

}  // namespace
