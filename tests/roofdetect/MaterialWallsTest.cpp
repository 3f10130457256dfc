// Heights of buildings whose walls and roofs look as a photograph shows them: a parapet round the
// roof, windows down to the wall's foot. First how soft the picture reads from the roof's outline
// when a parapet's band lies along it, then rendered buildings that give their heights only when
// these are read right.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "roofdetect/GreyLevels.h"
#include "roofdetect/GreyPicture.h"
#include "roofdetect/WallEdgeBlur.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/GreyPictures.h"
#include "tests/roofdetect/RealisticScenes.h"

namespace {

using namespace roofdetect;
using wall_edge_detail::RoofOutlineRamp;

// A square roof slab of grey 205 over |x|, |y| < 30 on ground of 60; with `parapet`, a band round it
// as a sharp picture shows a parapet: 2 px of its inner face (grey 120) and 1 px of its light
// coping (230), both outside the slab.
QImage Roof(bool parapet)
{
    return roofpictures::GreyImage(200, 200, [&](double x, double y) {
        const double out = std::max(std::abs(x + 0.5), std::abs(y - 0.5));  // the pixel's centre
        if (out < 30) return 205;
        if (parapet && out < 32) return 120;
        if (parapet && out < 33) return 230;
        return 60;
    });
}

// The ramp read across the slab's sides, from the corners a fit on the slab gives.
double RampRead(const QImage& image, bool oneStepOnly)
{
    const GreyPicture picture(image);
    const AnalysisWindow window = AnalysisWindow::AroundClick(picture, 0.0, 0.0);
    std::vector<MaskPixel> corners;
    for (const auto& [x, y] : {std::pair{-30, -30}, std::pair{30, -30}, std::pair{30, 30}, std::pair{-30, 30}}) {
        corners.push_back({static_cast<int>(std::lround(window.toU(x))), static_cast<int>(std::lround(window.toV(y)))});
    }
    return RoofOutlineRamp(window, 205, corners, oneStepOnly);
}

// How soft a picture is, as its roof's outline reads: a step's ramp from a quarter of the way to
// three quarters. A sharp parapet's inner face and coping between the slab and the ground read as
// one ramp 3 px wide or more, as a blur of 2 px would give, though each of their steps is sharp;
// the wall search then reads every end 2 px farther out and passes over the outline's corners.
// Read one step at a time, the band is left out, and a blurred plain outline still reads its blur.
TEST(OutlineRamp, AParapetsSharpBandIsNoBlurButABlurredStepIs)
{
    EXPECT_GT(RampRead(Roof(true), false), 2.0) << "the band read as one wide ramp";
    EXPECT_LT(RampRead(Roof(true), true), 1.0) << "a sharp picture";
    // A plain roof blurred by 1.5 px: 1.35 sigma of the blur and the pixels' own, about 2.2 px.
    const QImage blurred = roofpictures::GaussianBlurred(Roof(false), 1.5);
    EXPECT_GT(RampRead(blurred, true), 1.9);
    EXPECT_NEAR(RampRead(blurred, true), RampRead(blurred, false), 1e-9);
}

// Buildings of the rendered streets (tests/data/rendered) that give their height, its top on the
// roof's corner, only where the wall search reads the picture's softness past the parapet's band
// (the wall's ends read at the reach a sharp picture needs, the outline's corners tried), reads
// the wall's foot between the lowest row of windows and the ground, follows the edge down to the
// foot where the face's grey near it moves the face's whole pixels off the edge's place, or, at the
// outline's corner on the roof's outer edge, takes the corner for the wall's top where the edge's
// own face pixels begin a few pixels lower (the coping's light blurred into them), reads the wall's
// bottom beside a window of the lowest storey that ends the face above the foot, reads the bottom
// the samples nearest the edge show where farther out the lowest storey's doors and windows end the
// face above it, follows the wall's edge on below the balconies and ledges that hide the
// building's corner over a band of a storey (where it comes back within the tolerance it is
// followed within, its steps scattered on and beside its place by the face's grain), carries the foot guessed a pixel inside the face
// along the wall's bottom to the edge, where the bottom meets the edge at a small angle, or reads the
// bottom against the face's grey just above the foot beside the edge, where sky light darkened the
// face there farther off its grey than along the edge itself.
TEST(MaterialWalls, RenderedBuildingsWithParapetsAndWindowsGiveTheirHeights)
{
    struct RenderedCase {
        const char* why;
        const char* set;
        std::size_t street, building;
        realistic::Look look;
        double sigma;  // blur, pixels
        int jpeg = 0;  // JPEG quality (0: kept as rendered)
    };
    const std::vector<RenderedCase> cases{
        {"parapet's band read as blur", "blocks", 5, 1, realistic::Look::Materials, 0.7},
        {"parapet's band read as blur", "blocks", 0, 1, realistic::Look::LowSun, 0.0},
        {"windows near the foot", "blocks", 4, 1, realistic::Look::Materials, 0.0},
        {"both: the band and windows near the foot", "blocks", 4, 1, realistic::Look::LowSun, 0.0},
        {"the edge's face pixels begin below the outline's corner", "blocks", 3, 0, realistic::Look::Materials, 0.7},
        {"a window of the lowest storey beside the edge, above the foot", "random", 3, 1, realistic::Look::Materials, 1.5},
        {"bands across the corner: the edge followed on below each", "random", 0, 0, realistic::Look::LowSun, 0.0},
        {"bands across the corner: the edge followed on below each", "random", 0, 0, realistic::Look::Materials, 0.0, 85},
        {"bands across the corner: the edge followed on below each", "blocks", 5, 3, realistic::Look::Materials, 0.0, 85},
        {"bands across the corner: the edge followed on below each", "random", 3, 1, realistic::Look::Materials, 0.0, 85},
        {"below a band the edge's steps fall beside its place by turns: the edge back within its tolerance", "blocks", 5, 3, realistic::Look::Materials, 0.7},
        {"the face's grey changes near the foot: the edge followed on where its step stays on its place", "blocks", 1, 0, realistic::Look::Materials, 0.0},
        {"doors and windows of the lowest storey end the face above the foot away from the edge", "random3", 3, 0, realistic::Look::Materials, 0.0},
        {"doors and windows of the lowest storey end the face above the foot away from the edge", "random3", 3, 1, realistic::Look::Materials, 0.0},
        {"doors and windows of the lowest storey end the face above the foot away from the edge", "shadows", 1, 3, realistic::Look::Materials, 0.0},
        {"the foot guessed inside the face carried along the bottom to the edge", "shadows", 3, 1, realistic::Look::Materials, 0.0},
        {"the foot guessed inside the face carried along the bottom to the edge", "random2", 3, 2, realistic::Look::Materials, 0.0},
        {"the foot guessed inside the face carried along the bottom to the edge", "random2", 3, 2, realistic::Look::LowSun, 0.0},
        {"the foot guessed inside the face carried along the bottom to the edge", "random2", 1, 3, realistic::Look::Flat, 0.0},
        {"the face darker just above the foot beside the edge than along it: the bottom read against its grey there", "random2", 2, 2, realistic::Look::Materials, 0.0},
        {"the face darker just above the foot beside the edge than along it: the bottom read against its grey there", "random2", 2, 2, realistic::Look::Materials, 0.7, 85},
        {"a window of a storey below the top stops the face short of the top along the roof's edge: that sample read beside", "hidden", 3, 2, realistic::Look::Materials, 0.0},
        {"a window of a storey below the top stops the face short of the top along the roof's edge: that sample read beside", "random3", 3, 3, realistic::Look::Materials, 0.0},
    };
    for (const RenderedCase& c : cases) {
        const realistic::RenderedRoof r = realistic::OneRenderedRoof(c.set, c.street, c.building, c.look);
        ASSERT_EQ(r.image.size(), r.street.camera.size()) << r.file;
        QImage image = c.sigma > 0.0 ? roofpictures::GaussianBlurred(r.image, c.sigma) : r.image;
        if (c.jpeg > 0) image = roofpictures::JpegSaved(image, c.jpeg);
        std::string failures;
        const streets::Tally t = streets::Judge(r.street, image, failures);
        EXPECT_EQ(t.right, 1) << c.why << ": " << r.file << " building " << c.building << " blurred " << c.sigma << " JPEG " << c.jpeg << ": " << failures;
        EXPECT_EQ(t.offCorner, 0) << r.file << ": " << failures;
    }
}

// A silhouette corner's walls with a row of windows on every storey, the lowest row's sills 0.8 m
// above the foot and the row kept a metre off the wall's end: beside the edge, within the reach the
// wall's bottom is first read at, most places lie beside a pane and too few show the foot. The
// bottom is one level line along the whole face and between the panes the face meets the ground:
// read there, farther along the roof's edge, it gives the height, right and its top on the corner.
TEST(MaterialWalls, TheBottomIsReadFartherAlongBetweenTheLowestStoreysWindows)
{
    streets::Street s = streets::Silhouettes(12.0, 40, 0.0);
    s.style.windowShade = 0.55;
    s.judged = {0};
    s.clicks = {streets::Inside(s.camera, s.buildings[0])};
    std::string failures;
    const streets::Tally t = streets::Judge(s, streets::Picture(s, 0.0), failures);
    EXPECT_EQ(t.right, 1) << failures;
    EXPECT_EQ(t.offCorner, 0) << failures;
}

}  // namespace
