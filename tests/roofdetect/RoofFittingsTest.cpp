// Fittings on a roof (a box, a tank) under a low sun: they and their long shadows stand inside the
// parapet, so the roof's outline runs round them along the roof's outer edge.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "tests/roofdetect/RealisticScenes.h"
#include "tests/roofdetect/Streets.h"

namespace {

using namespace streets;

// A box `across` metres square and `high` metres tall standing on the slab of roof `host` (a
// parapet round it), its nearest corner `in` metres in from both sides at footprint corner
// `corner`: a building of its own inside the host's footprint, whose walls rise from the host's
// slab in the picture (the host's roof hides them below it).
Building BoxOnTheRoof(const Building& host, std::size_t corner, double in, double across, double high)
{
    const std::vector<QPointF>& f = host.footprint;
    const QPointF at = f[corner], next = f[(corner + 1) % f.size()], previous = f[(corner + f.size() - 1) % f.size()];
    const QPointF u = (next - at) / std::hypot((next - at).x(), (next - at).y());
    const QPointF w = (previous - at) / std::hypot((previous - at).x(), (previous - at).y());
    Building box;
    box.footprint = {at + in * u + in * w, at + (in + across) * u + in * w, at + (in + across) * u + (in + across) * w, at + in * u + (in + across) * w};
    box.height = host.height - host.parapetHeight + high;
    box.roofGrey = host.roofGrey;
    return box;
}

// A box 3 m square and 3 m tall 2.5 m in from a roof's corner, the sun 30 degrees high over the
// roof beyond it, so that its shadow (5.2 m long) runs to the parapet at the corner and over it:
// the lit slab the region grows through has the corner cut out. The shadow's borders on the slab
// are straight steps from the roof's grey to the shadow's and read as sides of their own, so the
// cut ends at them; and where the shadow lies over the parapet, its coping is darker than half way
// to the roof's grey, and beyond the side the ground may lie in the building's own shadow at one
// end of it and not at the other. The outline runs round the box and its shadow all the same: to
// the corner where the two sides laid on the roof's outer edge meet beyond the cut. A roof square
// to the view at two tilts, the box at each corner: without the cut taking in sides laid on the
// shadow's borders, 6 of the 8 keep the cut; without the step read up to the shaded coping, the
// two far corners at tilt 30 do.
TEST(RoofFittings, ABoxAndItsShadowAtARoofsCornerAreInsideTheOutline)
{
    std::string failures;
    Tally all;
    int roofs = 0;
    for (const double tilt : {20.0, 30.0}) {
        for (std::size_t corner = 0; corner < 4; ++corner) {
            Street s = NewStreet("roof_fitting_tilt_" + std::to_string(int(tilt)) + "_corner_" + std::to_string(corner), tilt);
            const double scale = s.camera.range() / 300.0;
            AddBuilding(s, {0, 40}, 25.0, 0.0, false, 15 * scale, 10 * scale, 212);
            AddBuilding(s, {-200, -120}, 20.0, 10.0, false, 15 * scale, 10 * scale, 212);  // the picture's bright peak
            for (Building& b : s.buildings) {
                b.parapetHeight = 1.0;
                b.parapetThickness = 0.25;
            }
            const Building host = s.buildings[0];
            s.buildings.push_back(BoxOnTheRoof(host, corner, 2.5, 3.0, 3.0));
            QPointF centre;
            for (const QPointF& p : host.footprint) centre += p / double(host.footprint.size());
            const QPointF toCentre = centre - host.footprint[corner];
            SetContrast(s.style, 60);
            s.style.sunElevationDegrees = 30.0;
            s.style.sunAzimuthDegrees = std::atan2(toCentre.y(), toCentre.x()) * 180.0 / std::numbers::pi;
            s.style.seed = unsigned(tilt) + unsigned(corner);
            s.judged = {0};
            s.clicks = {Inside(s.camera, s.buildings[0])};
            JudgeOutlines(s, Picture(s, 0.0), all, failures);
            ++roofs;
        }
    }
    std::cout << "[ fittings ] box at a corner: " << all.traced << " of " << roofs << " roofs traced at their outer edge\n";
    EXPECT_EQ(all.traced, roofs) << failures;
    EXPECT_EQ(all.wrong, 0) << failures;
}

// Rendered roofs whose outline a fitting's shadow cut at a corner, the shadow's border read as a
// side of its own: under a low sun (blocks 5 building 3), and with materials blurred by 0.7 and
// 1.5 px (random 3 building 0). Each is traced at its outer edge.
TEST(RoofFittings, RenderedRoofsWithAFittingsShadowAtACornerAreTracedAtTheirOuterEdge)
{
    struct Case {
        const char* set;
        std::size_t street, building;
        realistic::Look look;
        double blur;
    };
    for (const Case c : {Case{"blocks", 5, 3, realistic::Look::LowSun, 0.0}, Case{"random", 3, 0, realistic::Look::Materials, 0.7},
                         Case{"random", 3, 0, realistic::Look::Materials, 1.5}}) {
        const realistic::RenderedRoof r = realistic::OneRenderedRoof(c.set, c.street, c.building, c.look);
        ASSERT_EQ(r.image.size(), r.street.camera.size()) << r.file;
        const QImage image = c.blur > 0.0 ? roofpictures::GaussianBlurred(r.image, c.blur) : r.image;
        std::string failures;
        const Tally t = Judge(r.street, image, failures);
        EXPECT_EQ(t.traced, 1) << r.file << " blurred by " << c.blur << " px, building " << c.building << ": " << failures;
        EXPECT_EQ(t.wrong, 0) << failures;
    }
}

}  // namespace
