// Fittings on a roof (a box, a tank) under a low sun: they and their long shadows stand inside the
// parapet, so the roof's outline runs round them along the roof's outer edge.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "roofdetect/SlabRoundFittings.h"
#include "tests/roofdetect/GreyPictures.h"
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

// An L-shaped roof (arms 8.3 m wide, a 1 m parapet) with a box `across` metres square and `high`
// metres tall standing 1 m in from the long side of the arm that does not hold the click, half way
// along it, the sun 30 degrees high beyond that side: the box's shadow runs across the arm towards
// its other side.
Street BoxAcrossAWing(double tilt, double turn, double high)
{
    Street s = OneRoofWithAParapet("box_across_a_wing_tilt_" + std::to_string(int(tilt)) + "_turn_" + std::to_string(int(turn)), tilt,
                                   turn, true, 15.0);
    // The L's footprint: (-w, -w), (w, -w), (w, 0), (0, 0), (0, w), (-w, w) placed and turned; the
    // click lies in the square at (-w, -w), the box in the arm's half beyond it.
    const Building host = s.buildings[0];
    const std::vector<QPointF>& f = host.footprint;
    const double w = std::hypot((f[2] - f[3]).x(), (f[2] - f[3]).y());
    const QPointF ex = (f[2] - f[3]) / w, ey = (f[4] - f[3]) / w;
    const auto at = [&](double x, double y) { return f[3] + x * ex + y * ey; };
    constexpr double kAcross = 2.0, kIn = 1.0;
    const double x0 = w / 2 - kAcross / 2, y0 = -w + kIn;
    Building box;
    box.footprint = {at(x0, y0), at(x0 + kAcross, y0), at(x0 + kAcross, y0 + kAcross), at(x0, y0 + kAcross)};
    box.height = host.height - host.parapetHeight + high;
    box.roofGrey = host.roofGrey;
    s.buildings.push_back(box);
    const QPointF toSun = f[1] - f[2];
    SetContrast(s.style, 60);
    s.style.sunElevationDegrees = 30.0;
    s.style.sunAzimuthDegrees = std::atan2(toSun.y(), toSun.x()) * 180.0 / std::numbers::pi;
    s.style.seed = unsigned(tilt + turn);
    return s;
}

// A box 2 m tall whose shadow (3.5 m) runs across most of an L's arm: the region's walk from the
// click stops at the box and its shadow, and the part of the arm beyond them is cut off, though
// the slab goes on round them (1.8 m of it between the shadow's end and the arm's other side).
// The outline runs round the whole roof. Without the slab joined round the fitting none of these
// is traced at its outer edge (the outline 18 to 25 px inside a corner). Seen from the side the
// arm runs along (turned 90 and 270 degrees) and, at tilt 30, with the shadow running towards the
// camera.
TEST(RoofFittings, TheSlabBeyondABoxAndItsShadowAcrossAWingIsInsideTheOutline)
{
    std::string failures;
    Tally all;
    int roofs = 0;
    for (const auto& [tilt, turn] : {std::pair{20.0, 90.0}, std::pair{20.0, 270.0}, std::pair{30.0, 90.0}, std::pair{30.0, 180.0}, std::pair{30.0, 270.0}}) {
        const Street s = BoxAcrossAWing(tilt, turn, 2.0);
        JudgeOutlines(s, Picture(s, 0.0), all, failures);
        ++roofs;
    }
    std::cout << "[ fittings ] box across a wing: " << all.traced << " of " << roofs << " roofs traced at their outer edge\n";
    EXPECT_EQ(all.traced, roofs) << failures;
    EXPECT_EQ(all.wrong, 0) << failures;
}

// A box 2.5 m tall whose shadow runs on to the near parapet: between the shadow's end and the
// coping there is less than a metre of slab, and the coping beside it is roof grey too. Two parts
// of the slab joined through so thin a passage are no one surface the outline can run round: the
// outline traced round them ran round the small part beyond the shadow alone (IoU with the roof
// below 0.15). The outline keeps to the part the walk grew from the click, more than three
// quarters of the roof (IoU 0.78 and 0.81).
TEST(RoofFittings, AThinPassageBesideAFittingsShadowJoinsNoSlabBeyondIt)
{
    for (const double tilt : {20.0, 30.0}) {
        Street s = BoxAcrossAWing(tilt, 180.0, 2.5);
        ResetAllDataBuildingData();
        SetPhotoPictureWidth(float(s.camera.size().width()));
        const QImage image = Picture(s, 0.0);
        const roofdetect::GreyPicture picture(image);
        const QPointF click = testscene::WholePixel(s.camera, s.clicks[0]);
        const AutoRoofResult r = roofdetect::DetectRoofAndWall(picture, click.x(), click.y(), s.plan, s.camera.obliqueAltitude());
        ASSERT_EQ(r.outcome, AutoRoofOutcome::Detected) << s.name;
        const std::vector<QPointF> corners = testscene::RoofCorners(s.camera, s.buildings[0]);
        const double iou = roofmeasures::IoU(QPolygonF(QList<QPointF>(corners.begin(), corners.end())), roofmeasures::Vertices(r.polygon));
        EXPECT_GE(iou, 0.75) << s.name;
    }
}

// A slab of grey 205 over x -60..60, y -20..20 on ground of 60, and across it at x 10..20 a dark
// fitting (grey 110) that leaves strips of slab 2 px wide, narrower than the square a surface
// holds, between it and the roof's edge. The region grown from the click at the slab's left end
// stops at the fitting. A fitting no larger than `fitting` pixels either way, closed in by the
// slab, is part of the slab's surface, and the slab beyond it joins the region; a dark patch that
// runs out to the ground (a gap between two roofs, a niche) is the outside, and a thin strip beside
// it joins nothing, nor does one beside a patch larger than a fitting.
TEST(RoofFittings, TheSlabBeyondAFittingThatLeavesOnlyThinStripsBesideItJoinsTheRegion)
{
    struct Case {
        const char* name;
        double fromY;  // the dark patch's lower end (the upper lies at 18)
        int fitting;
        bool joined;
    };
    for (const Case c : {Case{"a fitting closed in by the slab", -18, 40, true}, Case{"a patch larger than a fitting", -18, 30, false},
                         Case{"a patch that runs out to the ground", -30, 60, false}}) {
        SCOPED_TRACE(c.name);
        const roofdetect::GreyPicture picture(roofpictures::GreyImage(788, 678, [&](double x, double y) {
            if (x >= 10 && x < 21 && y >= c.fromY && y < 18) return 110;
            return std::abs(x) <= 60 && std::abs(y) <= 20 ? 205 : 60;
        }));
        const roofdetect::AnalysisWindow window = roofdetect::AnalysisWindow::AroundClick(picture, -50, 0);
        // The region: the slab left of the fitting, up to the roof's edge.
        roofdetect::ByteMask edge(window), band(window);
        roofdetect::RegionBox box;
        for (int v = 0; v <= window.lastV; ++v) {
            for (int u = 0; u <= window.lastU; ++u) {
                if (window.toX(u) >= 10 || window.GetGrayLevel(u, v) != 205) continue;
                edge.set(u, v, roofdetect::kMaskRegion);
                box = {std::min(box.minX, u), std::max(box.maxX, u), std::min(box.minY, v), std::max(box.maxY, v)};
            }
        }
        const auto beyond = [&]() { return edge.at(int(std::lround(window.toU(40))), int(std::lround(window.toV(0)))) == roofdetect::kMaskRegion; };
        roofdetect::JoinTheSlabRoundItsFittings(window, 205, c.fitting, edge, band, box);
        EXPECT_EQ(beyond(), c.joined);
    }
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
