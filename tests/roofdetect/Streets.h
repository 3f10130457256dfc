#pragma once
// Street scenes for the automatic roof's tests: pictures of several buildings seen by the tests'
// own camera (tests/scene), where to double-click each, and the judge that sorts each height
// given into right, none or wrong against the known buildings. Shared by the suites that draw the
// same streets in other looks, at other sizes or by another renderer.

#include <gtest/gtest.h>

#include <QImage>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "photoinput/PhotoModel.h"
#include "platform/NumberText.h"
#include "roofdetect/AutoRoof.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/RoofMeasures.h"
#include "tests/scene/SceneRender.h"

namespace streets {

using roofdetect::AutoRoofOutcome;
using roofdetect::AutoRoofResult;
using testscene::Building;
using testscene::Placed;
using testscene::ViewCamera;

inline const QSize kSize(788, 678);
inline constexpr double kEyeAltitude = 150.0;  // oblique view, metres

// The blur levels every scene is judged at (Gaussian sigma, pixels): sharp, and as a lens and
// resampling blur a photograph (aerial pictures resampled for the screen are often softer than a
// pixel).
inline constexpr std::array<double, 6> kBlurSigmas{0.0, 0.5, 0.7, 1.0, 1.5, 2.0};

// A floor of right heights per blur level, in kBlurSigmas' order.
using BlurFloors = std::array<int, kBlurSigmas.size()>;

// The levels up to a pixel's blur (the first four of kBlurSigmas): the suites that still give a
// wrong height, or a wall's top off its corner, when blurred by more are judged at these only.
inline constexpr int kLevelsUpToAPixel = 4;

// The name of a suite instance over the blur levels.
inline std::string BlurParamName(const ::testing::TestParamInfo<int>& info) { return roofpictures::BlurName(kBlurSigmas[std::size_t(info.param)]); }

// A picture and where to click each building whose height is judged.
struct Street {
    std::string name;
    ViewCamera camera;
    double plan;  // the plan view's eye altitude the user types
    std::vector<Building> buildings;
    std::vector<testscene::Spike> spikes;
    testscene::Style style;
    std::vector<std::size_t> judged;  // buildings to double-click
    std::vector<QPointF> clicks;      // photo points, one per judged building
};

// The mean of a building's roof corners; for an L (six corners) a point inside its long arm.
inline QPointF Inside(const ViewCamera& camera, const Building& b)
{
    const std::vector<QPointF> c = testscene::RoofCorners(camera, b);
    if (c.size() == 6) return c[0] * 0.5 + c[2] * 0.25 + c[5] * 0.25;
    QPointF mean;
    for (const QPointF& p : c) mean += p / double(c.size());
    return mean;
}

// A street seen at `tilt` from the oblique eye altitude on a picture of `size`, nothing on it yet.
inline Street NewStreet(std::string name, double tilt, QSize size = kSize)
{
    const ViewCamera camera = ViewCamera::FromTilt(tilt, kEyeAltitude, size);
    return Street{std::move(name), camera, ViewCamera::PlanAltitudeFor(tilt, kEyeAltitude), {}, {}, {}, {}, {}};
}

// A building whose roof's centre shows at photo point `at`: a `w` x `d` rectangle (half sizes,
// plan metres) or an L of arms 2w wide, turned by `turn` degrees.
inline void AddBuilding(Street& s, QPointF at, double height, double turn, bool isL, double w, double d, int roofGrey)
{
    const auto ground = s.camera.OnLevel(at, height);
    const std::vector<QPointF> shape = isL ? std::vector<QPointF>{{-w, -w}, {w, -w}, {w, 0}, {0, 0}, {0, w}, {-w, w}}
                                           : std::vector<QPointF>{{-w, -d}, {w, -d}, {w, d}, {-w, d}};
    s.buildings.push_back({Placed(QPointF(ground->x, ground->y), shape, turn), height, roofGrey});
}

// Face, roof and ground greys `contrast` levels apart: the walls `contrast` to `contrast` + 40
// below the roof, the ground as far again below the walls; roofs with pixel noise.
inline void SetContrast(testscene::Style& style, int contrast)
{
    style.wallLightest = contrast;
    style.wallDarkest = contrast + 40;
    style.groundGrey = std::max(12, 212 - 2 * contrast - 50);
    style.roofNoise = 2;
}

// Every building of the street is double-clicked inside its roof.
inline void JudgeEvery(Street& s)
{
    for (std::size_t b = 0; b < s.buildings.size(); ++b) {
        s.judged.push_back(b);
        s.clicks.push_back(Inside(s.camera, s.buildings[b]));
    }
}

// One roof 25 m high near the picture's middle, turned by `turn`, with a parapet 1 m high and
// 0.25 m thick, the only one judged, and a second beside it for the picture's bright peak. The
// judged roof is a box 15 by `depth` scaled units, or an L of that size.
inline Street OneRoofWithAParapet(std::string name, double tilt, double turn, bool lShaped = false, double depth = 10.0)
{
    Street s = NewStreet(std::move(name), tilt);
    const double scale = s.camera.range() / 300.0;
    AddBuilding(s, {0, 40}, 25.0, turn, lShaped, 15 * scale, depth * scale, 212);
    AddBuilding(s, {-200, -120}, 20.0, 10.0, false, 15 * scale, 10 * scale, 212);  // the picture's bright peak
    for (Building& b : s.buildings) {
        b.parapetHeight = 1.0;
        b.parapetThickness = 0.25;
    }
    s.judged = {0};
    s.clicks = {Inside(s.camera, s.buildings[0])};
    return s;
}

// Four buildings spread over the picture: a rectangle with one front wall, a low one turned, an
// L, and a tall one turned so that two front walls show, in greys `contrast` levels apart.
inline Street Block(double tilt, int contrast)
{
    Street s = NewStreet("tilt_" + std::to_string(int(tilt)) + "_contrast_" + std::to_string(contrast), tilt);
    const double scale = s.camera.range() / 300.0;  // buildings of about the same picture size at every tilt
    struct Place {
        QPointF at;  // photo point of the roof's centre
        double height, turn;
        bool isL;
        int roofGrey;
    };
    for (const Place p : {Place{{-230, 150}, 30, 25, false, 212}, Place{{210, 170}, 12, 70, false, 208}, Place{{-190, -150}, 22, 20, true, 214},
                          Place{{190, -120}, 40, 45, false, 210}}) {
        AddBuilding(s, p.at, p.height, p.turn, p.isL, 15 * scale, 10 * scale, p.roofGrey);
    }
    SetContrast(s.style, contrast);
    s.style.seed = unsigned(tilt) * 7 + unsigned(contrast);
    JudgeEvery(s);
    return s;
}

// A tall building whose front wall is half hidden behind a nearer, lower one: the nearer roof's
// back edge meets the sight line to the middle of the far wall. With `wallInFront` the nearer one
// is a screen wall (0.3 m deep) with a darker roof, so that its roof shows as a strip of a pixel or
// two and the far wall's face ends against the nearer building's own front wall.
inline Street HiddenFoot(double tilt, bool wallInFront = false)
{
    Street s = NewStreet(std::string(wallInFront ? "wall_in_front_tilt_" : "hidden_foot_tilt_") + std::to_string(int(tilt)), tilt);
    const ViewCamera& camera = s.camera;
    const double scale = camera.range() / 300.0;
    const double farHeight = 36.0, gap = 6 * scale, front = wallInFront ? 0.3 : 10 * scale;
    const QPointF c = [&] {
        const auto g = camera.OnLevel({0, 60}, farHeight);
        return QPointF(g->x, g->y);
    }();
    const double frontY = c.y() - 10 * scale;  // the far building's front wall
    // The sight line from the eye to the far wall's middle crosses the gap's near side at this height.
    const double eyeY = camera.eye().y, eyeZ = camera.eye().z, middle = farHeight / 2;
    const double nearHeight = middle + (eyeZ - middle) * gap / (frontY - eyeY);
    s.buildings.push_back({{{c.x() - 15 * scale, frontY}, {c.x() + 15 * scale, frontY}, {c.x() + 15 * scale, frontY + 20 * scale},
                            {c.x() - 15 * scale, frontY + 20 * scale}}, farHeight, 212});
    s.buildings.push_back({{{c.x() - 22 * scale, frontY - gap - front}, {c.x() + 22 * scale, frontY - gap - front},
                            {c.x() + 22 * scale, frontY - gap}, {c.x() - 22 * scale, frontY - gap}}, nearHeight, wallInFront ? 170 : 206});
    s.style.roofNoise = 2;
    s.style.sunAzimuthDegrees = 100;  // the two front walls in clearly different greys
    // The thin block's roof strip is too narrow to double-click.
    s.judged = wallInFront ? std::vector<std::size_t>{0} : std::vector<std::size_t>{0, 1};
    for (const std::size_t b : s.judged) s.clicks.push_back(Inside(camera, s.buildings[b]));
    return s;
}

// A low building behind a taller one whose roof, seen from the eye, covers the front third of
// the low one's roof: the two roofs touch in the picture, in greys `farGrey` and `nearGrey` that
// the roof region's band joins into one region.
inline Street TouchingRoofs(double tilt, int farGrey, int nearGrey)
{
    Street s = NewStreet("touching_roofs_tilt_" + std::to_string(int(tilt)) + "_greys_" + std::to_string(farGrey) + "_" + std::to_string(nearGrey), tilt);
    const ViewCamera& camera = s.camera;
    const double scale = camera.range() / 300.0;
    const double farHeight = 14.0, nearHeight = 38.0, depth = 24 * scale;
    const QPointF c = [&] {
        const auto g = camera.OnLevel({0, 80}, farHeight);
        return QPointF(g->x, g->y);
    }();
    const double farFront = c.y() - depth / 2;
    // The sight line over the near roof's back edge meets the far roof a third of its depth in.
    const double hidden = farFront + depth / 3;
    const double eyeY = camera.eye().y, eyeZ = camera.eye().z;
    const double nearBack = eyeY + (hidden - eyeY) * (eyeZ - nearHeight) / (eyeZ - farHeight);
    s.buildings.push_back({{{c.x() - 14 * scale, farFront}, {c.x() + 14 * scale, farFront}, {c.x() + 14 * scale, farFront + depth},
                            {c.x() - 14 * scale, farFront + depth}}, farHeight, farGrey});
    s.buildings.push_back({{{c.x() - 10 * scale, nearBack - 12 * scale}, {c.x() + 18 * scale, nearBack - 12 * scale}, {c.x() + 18 * scale, nearBack},
                            {c.x() - 10 * scale, nearBack}}, nearHeight, nearGrey});
    s.style.roofNoise = 2;
    s.style.sunAzimuthDegrees = 100;
    s.judged = {0, 1};
    // The far roof is clicked on its visible back part.
    const std::vector<QPointF> far = testscene::RoofCorners(camera, s.buildings[0]);
    s.clicks = {far[2] * 0.4 + far[3] * 0.4 + (far[0] + far[1]) * 0.1, Inside(camera, s.buildings[1])};
    return s;
}

// Whether the box's roof, seen by the street's camera, has a silhouette corner (its two roof
// edges on one side of the vertical edge below it) whose back edge makes more than 90 degrees with
// the downward line and stands nearer square to it than the face's top does.
inline bool HasSilhouetteBackEdge(const ViewCamera& camera, const Building& b)
{
    const std::vector<QPointF> c = testscene::RoofCorners(camera, b);
    const std::size_t n = c.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF down = testscene::FootCorner(camera, b, i) - c[i];
        const double dl = std::hypot(down.x(), down.y());
        if (dl < 8.0) continue;
        const QPointF e1 = c[(i + n - 1) % n] - c[i], e2 = c[(i + 1) % n] - c[i];
        auto cross = [&](QPointF e) { return (down.x() * e.y() - down.y() * e.x()) / (dl * std::hypot(e.x(), e.y())); };
        auto dot = [&](QPointF e) { return (down.x() * e.x() + down.y() * e.y()) / (dl * std::hypot(e.x(), e.y())); };
        if (cross(e1) * cross(e2) <= 0) continue;  // the edges lie on both sides: two faces meet here
        const bool firstIsBack = dot(e1) < dot(e2);
        const QPointF back = firstIsBack ? e1 : e2, front = firstIsBack ? e2 : e1;
        if (dot(back) < 0.0 && std::abs(cross(back)) > std::abs(cross(front)) && dot(front) > 0.2) return true;
    }
    return false;
}

// Boxes whose silhouette corner has a roof back edge past 90 degrees from the downward line
// (HasSilhouetteBackEdge): at each of the four places, the first turn from `firstTurn` on that
// gives one. At such a corner only one wall shows, and the roof above it narrows to a wedge.
inline Street Silhouettes(double tilt, int contrast, double firstTurn)
{
    Street s = NewStreet("silhouette_tilt_" + std::to_string(int(tilt)) + "_contrast_" + std::to_string(contrast) + "_turn_" +
                             std::to_string(int(firstTurn)), tilt);
    const double scale = s.camera.range() / 300.0;
    for (const QPointF at : {QPointF(-230, 150), QPointF(210, 170), QPointF(-190, -150), QPointF(190, -120)}) {
        for (double turn = firstTurn; turn < firstTurn + 180.0; turn += 3.0) {
            AddBuilding(s, at, 25.0, turn, false, 15 * scale, 8 * scale, 212);
            if (HasSilhouetteBackEdge(s.camera, s.buildings.back())) break;
            s.buildings.pop_back();
        }
    }
    SetContrast(s.style, contrast);
    s.style.seed = unsigned(tilt) * 11 + unsigned(contrast) + unsigned(firstTurn);
    JudgeEvery(s);
    return s;
}

// The sides of the picture a building can run out of.
enum class Border { Bottom, Left, Right, Top };

// The photo points of a building's roof corners and wall feet: its whole picture.
inline QRectF PictureBox(const ViewCamera& camera, const Building& b)
{
    std::vector<QPointF> points = testscene::RoofCorners(camera, b);
    for (std::size_t i = 0; i < b.footprint.size(); ++i) points.push_back(testscene::FootCorner(camera, b, i));
    double left = points.front().x(), right = left, low = points.front().y(), high = low;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    return QRectF(left, low, right - left, high - low);  // y upwards: top() is the lowest point
}

// A point of the roof the picture shows, where a user clicks: the middle of what shows (the mean of
// the roof's corners clipped to the picture), at least 8 units inside the picture's border along a
// side of the roof the border cuts (a roof cut so that less than 16 units of it show, in the middle
// of what shows). A click the frame put nearer the roof's own edge than the border lay inside that
// edge's blur: on a roof cut by the top border to 11 units, 2 units from its front edge.
inline QPointF InsideShownRoof(const ViewCamera& camera, const Building& b)
{
    const std::vector<QPointF> c = testscene::RoofCorners(camera, b);
    const double w = camera.size().width() / 2.0, h = camera.size().height() / 2.0;
    const QPolygonF shown = QPolygonF(QList<QPointF>(c.begin(), c.end())).intersected(QPolygonF(QRectF(-w, -h, 2 * w, 2 * h)));
    QPointF mean;
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) mean += shown[i] / double(shown.size() - 1);  // the last point closes the polygon
    const QRectF box = shown.boundingRect();
    constexpr double kFromTheBorder = 8.0;
    auto keep = [&](double at, double low, double high, double half) {
        const double inset = std::min(kFromTheBorder, (high - low) / 2);
        return std::clamp(at, std::max(low, -half + inset), std::min(high, half - inset));
    };
    return {keep(mean.x(), box.left(), box.right(), w), keep(mean.y(), box.top(), box.bottom(), h)};
}

// A building of `height` metres turned by `turn` degrees, moved until `out` of its picture (roof
// and walls down to their feet, measured across the border) and `pixels` more lie beyond the
// picture's `border` (negative `pixels`: that far inside it): at the bottom its walls run out of
// the picture, at the sides its roof and walls, at the top its roof's far part. Two buildings in
// the middle give the picture its bright peak, as a street's roofs do. The building is clicked on
// the part of its roof the picture shows.
inline Street AtTheBorder(double tilt, Border border, double height, double turn, double out, double pixels = 0.0)
{
    Street s = NewStreet("border_" + std::to_string(int(border)) + "_tilt_" + std::to_string(int(tilt)) + "_turn_" + std::to_string(int(turn)) +
                             "_height_" + std::to_string(int(height)) + "_out_" + platform::FormatFixed(out, "0.00") + "_" +
                             platform::FormatFixed(pixels, "0") + "_px",
                         tilt);
    const double scale = s.camera.range() / 300.0;
    const double halfWidth = s.camera.size().width() / 2.0, halfHeight = s.camera.size().height() / 2.0;
    QPointF at(0, 0);
    AddBuilding(s, at, height, turn, false, 15 * scale, 10 * scale, 210);
    // The picture's size changes as the building moves: a few moves bring it to its place.
    for (int move = 0; move < 6; ++move) {
        const QRectF box = PictureBox(s.camera, s.buildings.back());
        switch (border) {
        case Border::Bottom: at.ry() += -halfHeight - (box.top() + out * box.height() + pixels); break;
        case Border::Left: at.rx() += -halfWidth - (box.left() + out * box.width() + pixels); break;
        case Border::Right: at.rx() += halfWidth - (box.right() - out * box.width() - pixels); break;
        case Border::Top: at.ry() += halfHeight - (box.bottom() - out * box.height() - pixels); break;
        }
        s.buildings.pop_back();
        AddBuilding(s, at, height, turn, false, 15 * scale, 10 * scale, 210);
    }
    AddBuilding(s, {-120, 20}, 20, 10, false, 15 * scale, 10 * scale, 210);
    AddBuilding(s, {120, -20}, 20, 60, false, 15 * scale, 10 * scale, 210);
    SetContrast(s.style, 60);
    s.style.seed = unsigned(tilt) * 13 + unsigned(border) * 5 + unsigned(turn);
    s.judged = {0};
    s.clicks = {InsideShownRoof(s.camera, s.buildings[0])};
    return s;
}

// The scenes of the height rule.
inline std::vector<Street> Streets()
{
    std::vector<Street> streets;
    for (const double tilt : {10.0, 20.0, 30.0, 39.0}) {
        for (const int contrast : {30, 60, 120}) streets.push_back(Block(tilt, contrast));
    }
    for (const double tilt : {20.0, 33.0}) {
        streets.push_back(HiddenFoot(tilt));
        streets.push_back(HiddenFoot(tilt, true));
    }
    return streets;
}

// A floor of right answers: what a suite reached, less the margin of a coin flip on it (half its
// square root, at least 1; never below 0).
inline int Floor(int reached) { return std::max(0, reached - std::max(1, int(std::ceil(std::sqrt(double(reached)) / 2)))); }

struct Tally {
    int right = 0, none = 0, wrong = 0, missed = 0;
    int offVertex = 0;  // wall edges not stored on a vertex of their roof as the result says
    int offCorner = 0;  // wall edges whose top lies farther than 1.5 units from the building's corner
    double farthestTop = 0.0;  // the farthest any wall edge's top lies from its building's corner
    // Roofs found whose outline is the roof's outer edge at the building's height: every true
    // corner within 3 units of a found vertex, or the two outlines overlapping by IoU 0.9 or more.
    int traced = 0;
    Tally& operator+=(const Tally& t)
    {
        traced += t.traced;
        right += t.right;
        none += t.none;
        wrong += t.wrong;
        missed += t.missed;
        offVertex += t.offVertex;
        offCorner += t.offCorner;
        farthestTop = std::max(farthestTop, t.farthestTop);
        return *this;
    }
};

// The street's picture, blurred as a photograph's lens blurs it (sigma pixels; 0 sharp).
inline QImage Picture(const Street& s, double sigma)
{
    return roofpictures::GaussianBlurred(testscene::Render(s.camera, s.buildings, s.style, s.spikes), sigma);
}

// Double-clicks each judged building of the street (on a model cleared for each) and sorts its
// height into right, none or wrong; a roof not found at all is counted apart.
inline Tally Judge(const Street& s, const QImage& image, std::string& failures)
{
    Tally t;
    const roofdetect::GreyPicture picture(image);
    for (std::size_t k = 0; k < s.judged.size(); ++k) {
        const Building& b = s.buildings[s.judged[k]];
        ResetAllDataBuildingData();
        SetPhotoPictureWidth(float(s.camera.size().width()));
        const QPointF click = testscene::WholePixel(s.camera, s.clicks[k]);
        const AutoRoofResult r = roofdetect::DetectRoofAndWall(picture, click.x(), click.y(), s.plan, s.camera.obliqueAltitude());
        const std::string where = s.name + " building " + std::to_string(s.judged[k]) + " (" + platform::FormatFixed(b.height, "##0.0") + " m)";
        if (r.outcome != AutoRoofOutcome::Detected) {
            ++t.missed;
            failures += where + ": no roof; ";
            continue;
        }
        {
            const std::vector<QPointF> corners = testscene::RoofCorners(s.camera, b);
            const QPolygonF roof(QList<QPointF>(corners.begin(), corners.end())), found = roofmeasures::Vertices(r.polygon);
            if (roofmeasures::WorstCornerDistance(roof, found) <= 3.0 || roofmeasures::IoU(roof, found) >= 0.9) ++t.traced;
        }
        if (!r.height) {
            ++t.none;
            continue;
        }
        // The wall edge is stored on a vertex of its closed roof (the vertex moved onto the corner
        // the face shows), as a plan move of that vertex expects.
        if (const std::string off = roofmeasures::StoredWallOffItsRoof(r); !off.empty()) {
            ++t.offVertex;
            failures += where + ": " + off + "; ";
        }
        // The true wall: from the roof corner nearest the wall's top down to the ground below it.
        const std::vector<QPointF> corners = testscene::RoofCorners(s.camera, b);
        const std::size_t nearest = testscene::NearestCorner(corners, QPointF(r.wall->top.x, r.wall->top.y));
        // That corner is where the wall's top was put, within the 1.5 units a height allows.
        const double topOff = std::hypot(r.wall->top.x - corners[nearest].x(), r.wall->top.y - corners[nearest].y());
        t.farthestTop = std::max(t.farthestTop, topOff);
        if (topOff > 1.5) {
            ++t.offCorner;
            failures += where + ": wall top " + platform::FormatFixed(topOff, "0.00") + " units from the corner; ";
        }
        const QPointF foot = testscene::FootCorner(s.camera, b, nearest);
        const double wall = std::hypot(foot.x() - corners[nearest].x(), foot.y() - corners[nearest].y());
        if (std::abs(*r.height - b.height) <= std::max(0.5, 1.5 * b.height / wall)) {
            ++t.right;
        } else {
            ++t.wrong;
            failures += where + " read as " + r.heightText + "; ";
        }
    }
    return t;
}

// Judge, adding to `all`, and a note in `failures` naming the street where any of its judged
// roofs is not traced at its outer edge.
inline void JudgeOutlines(const Street& s, const QImage& image, Tally& all, std::string& failures)
{
    const Tally t = Judge(s, image, failures);
    if (t.traced < int(s.judged.size())) failures += s.name + ": not traced at its outer edge; ";
    all += t;
}

// The wrong heights among a Judge's failures (roofs not found left out).
inline std::string WrongHeights(const std::string& failures)
{
    std::string wrong;
    for (std::size_t from = 0, to; (to = failures.find("; ", from)) != std::string::npos; from = to + 2) {
        const std::string one = failures.substr(from, to - from);
        if (one.find(" read as ") != std::string::npos) wrong += one + "; ";
    }
    return wrong;
}

// Streets drawn at random from a seed (tilt 10 to 39 degrees, contrast 30 to 120, four buildings
// of random size, height, turn and grey, a quarter of them L shapes, the sun anywhere): pictures
// nobody tuned the detection on. `pull` below 1 draws the four buildings' places that much closer
// to the picture's centre, so that nearer buildings hide parts of farther ones.
inline std::vector<Street> RandomStreets(unsigned seed, int count, double pull = 1.0)
{
    std::mt19937 rng(seed);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<Street> out;
    for (int n = 0; n < count; ++n) {
        const double tilt = uni(10, 39);
        const int contrast = int(uni(30, 120));
        Street s = NewStreet("random_" + std::to_string(seed) + "_" + std::to_string(n), tilt);
        const double scale = s.camera.range() / 300.0;
        const QPointF spots[4] = {{-230, 150}, {210, 170}, {-190, -150}, {190, -120}};
        for (const QPointF& spot : spots) {
            // Drawn in this order: the streets of a seed stay the same pictures.
            const double w = uni(10, 18) * scale, d = uni(7, 12) * scale;
            const double height = uni(10, 45), turn = uni(0, 90);
            const bool isL = uni(0, 1) < 0.25;
            const QPointF at = spot * pull + QPointF(uni(-30, 30), uni(-30, 30));
            const int roofGrey = 206 + int(uni(0, 10));
            AddBuilding(s, at, height, turn, isL, w, d, roofGrey);
        }
        SetContrast(s.style, contrast);
        s.style.sunAzimuthDegrees = uni(0, 360);
        s.style.seed = seed * 100 + unsigned(n);
        JudgeEvery(s);
        out.push_back(s);
    }
    return out;
}

// Streets of two L-shaped buildings, one turned 90 degrees from the other, every face on a lowest
// storey of one dark grey well apart from the ground's: at an L's crease both sides of the edge's
// line are the building's own walls, and the storey lies on both. Its top is no foot: the storey
// is followed down to its bottom, or there is no height.
struct DarkStoreyLs {
    std::vector<double> tilts, turns, heights;
    std::vector<std::pair<int, int>> greys;  // the storey's grey and the ground's
    double storeyHeight = 5.0;
    QPointF first, second;                     // where the two buildings stand
    double width = 15.0, depth = 10.0;
    int roofGrey = 212, contrast = 60;
    unsigned seedSalt = 0;
};

inline Tally JudgeDarkStoreyLs(const DarkStoreyLs& scenes, double sigma, std::string& failures)
{
    Tally all;
    for (const double tilt : scenes.tilts) {
        for (const double turn : scenes.turns) {
            for (const auto& [storey, ground] : scenes.greys) {
                for (const double height : scenes.heights) {
                    Street s = NewStreet("L_tilt_" + std::to_string(int(tilt)) + "_turn_" + std::to_string(int(turn)) + "_storey_" +
                                             std::to_string(storey) + "_ground_" + std::to_string(ground) + "_height_" + std::to_string(int(height)),
                                         tilt);
                    const double scale = s.camera.range() / 300.0;
                    AddBuilding(s, scenes.first, height, turn, true, scenes.width * scale, scenes.depth * scale, scenes.roofGrey);
                    AddBuilding(s, scenes.second, height, turn + 90, true, scenes.width * scale, scenes.depth * scale, scenes.roofGrey);
                    SetContrast(s.style, scenes.contrast);
                    s.style.groundGrey = ground;
                    s.style.seed = unsigned(tilt + turn) + unsigned(storey + ground) + scenes.seedSalt;
                    for (Building& b : s.buildings) {
                        b.storeyHeight = scenes.storeyHeight;
                        b.storeyGrey = storey;
                    }
                    JudgeEvery(s);
                    all += Judge(s, Picture(s, sigma), failures);
                }
            }
        }
    }
    return all;
}

// The blocks of StreetScenes and the silhouette corners of StreetLooks, in their plain look.
inline std::vector<Street> BlocksAndSilhouettes()
{
    std::vector<Street> streets;
    for (const double tilt : {10.0, 20.0, 30.0, 39.0})
        for (const int contrast : {30, 60, 120}) streets.push_back(Block(tilt, contrast));
    for (const double tilt : {12.0, 25.0, 37.0})
        for (const int contrast : {40, 90})
            for (const double turn : {0.0, 50.0}) streets.push_back(Silhouettes(tilt, contrast, turn));
    return streets;
}

}  // namespace streets
