// A short side of the found roof is laid on the step in the picture as a long one is: its reads
// keep clear of its corners by as far as the blur rounds them, however wide the parapet's band
// the reads cross.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "roofdetect/FoundRoof.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/GreyPictures.h"
#include "tests/roofdetect/RoofMeasures.h"

namespace {

using namespace roofdetect;

// A roof of grey 210 over x -40..40, y -12..12 on ground of 40, blurred: its short sides are
// 24 px long, a few metres. The region left its outline 3 px inside every side. The camera allows
// a parapet's band up to 9.5 px across, so the reads reach 12 px across each side; kept that far
// from the corners too, a side of 18 px got none and stayed inside.
TEST(OutlineShortSides, AShortSideIsLaidOnItsStepAsALongOneIs)
{
    const ParapetBand parapet{2.5, 7.0, {0.0f, -1000.0f}};
    for (const double sigma : {1.0, 1.5}) {
        SCOPED_TRACE("blur " + std::to_string(sigma));
        const QImage sharp = roofpictures::GreyImage(200, 160, [](double x, double y) {
            x += 0.5, y -= 0.5;  // the pixel's centre
            return std::abs(x) < 40 && std::abs(y) < 12 ? 210 : 40;
        });
        const std::vector<PhotoPoint> inset{{-37, -9}, {37, -9}, {37, 9}, {-37, 9}, {-37, -9}};
        const RoofAtTheStep r = SidesAtTheHalfGrey(GreyPicture(roofpictures::GaussianBlurred(sharp, sigma)), 210, inset, 1.35 * sigma, 0.0, parapet);
        ASSERT_EQ(r.polygon.size(), 5u) << roofmeasures::Describe(roofmeasures::Vertices(r.polygon));
        for (const PhotoPoint& p : r.polygon) {
            EXPECT_NEAR(std::abs(p.x), 40.0, 0.5) << p.x << ", " << p.y;
            EXPECT_NEAR(std::abs(p.y), 12.0, 0.5) << p.x << ", " << p.y;
        }
    }
}

}  // namespace
