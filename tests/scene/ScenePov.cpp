/*
 * Writes a street of buildings as a POV-Ray scene. PovScene hands the camera, buildings, style,
 * spikes and look to a SceneWriter. Its Write appends the header, the ground, the buildings, the
 * spikes and any ground objects to one stream and returns the text. Each colour is divided by the
 * light its surface gets, as Light works it out, so the surface renders at its intended grey
 * whether the scene is flat-shaded or lit. One random generator, seeded from the look and the
 * style, draws facades, texture offsets, roof fittings and ground objects in the order they are
 * written, so equal inputs write equal text. PovOptions gives the command line that renders the
 * scene at the camera's size.
 */
#include "ScenePov.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <numbers>
#include <random>
#include <sstream>

#include <QRectF>

namespace testscene {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// Lit: the sun's light (POV-Ray colour units). The sky's light is set so that level ground the
// sun does not reach shows Style::shadowShade times its grey in the sun: an open level surface
// gets kSun sin(elevation) + sky, shadowed ground the sky alone.
constexpr double kSun = 1.0;
// Gaps that keep two surfaces from lying in one plane (coincident surfaces speckle), metres.
constexpr double kGap = 0.002;
constexpr double kCoping = 0.05;  // the coping's depth on the parapet

// Formats numbers in the classic locale with a fixed point, so POV-Ray always reads a point
// decimal. Values below 10 get six decimals and values from 10 up get four. A negative value that
// rounds to zero, such as -0.0000001, prints as 0.000000 without a sign.
std::string Num(double v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.setf(std::ios::fixed);
    s.precision(std::abs(v) < 10.0 ? 6 : 4);
    s << v;
    std::string text = s.str();
    return text == "-0.000000" ? "0.000000" : text;
}

// A world point (x right, y forward, z up) in POV-Ray's frame (x right, y up, z forward).
std::string P(double x, double y, double z) { return "<" + Num(x) + ", " + Num(z) + ", " + Num(y) + ">"; }
std::string P(Vec3 v) { return P(v.x, v.y, v.z); }
// Negative light values are clamped to black; values above 1 pass unchanged.
std::string Rgb(double v) { return "rgb " + Num(std::max(0.0, v)); }

// The transform from a local frame (x along plan direction `along`, y up, z along `across`)
// standing at plan point `at` on the ground to the world.
std::string Frame(QPointF along, QPointF across, QPointF at)
{
    // POV-Ray's matrix lists rows: local x goes to `along` and local z to `across` on the ground
    // (plan y being POV-Ray's z), local y stays up, and the last row moves the origin to `at` at
    // ground level.
    return "matrix <" + Num(along.x()) + ", 0, " + Num(along.y()) + ", 0, 1, 0, " + Num(across.x()) + ", 0, " + Num(across.y()) + ", " + Num(at.x()) +
           ", 0, " + Num(at.y()) + ">";
}

// Shoelace formula: positive for a counter-clockwise footprint in x right, y forward. For example
// (0,0),(1,0),(1,1),(0,1) gives +1.
double SignedArea(const std::vector<QPointF>& f)
{
    double area = 0.0;
    for (std::size_t i = 0; i < f.size(); ++i) area += f[i].x() * f[(i + 1) % f.size()].y() - f[(i + 1) % f.size()].x() * f[i].y();
    return area / 2.0;
}

// Even-odd test: counts the edges that a ray from `p` towards +x crosses. A point lying on an edge
// may fall either way.
bool Inside(const std::vector<QPointF>& polygon, QPointF p)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[j];
        if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x()) in = !in;
    }
    return in;
}

// Projects `p` onto the segment and clamps the parameter to the ends. A zero-length segment gives
// the distance to `a`.
double SegmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF e = b - a;
    const double l2 = e.x() * e.x() + e.y() * e.y();
    const double t = l2 > 0 ? std::clamp(((p.x() - a.x()) * e.x() + (p.y() - a.y()) * e.y()) / l2, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * e - p;
    return std::hypot(q.x(), q.y());
}

// The plan distance from `p` to the polygon's outline.
double OutlineDistance(const std::vector<QPointF>& polygon, QPointF p)
{
    // An empty polygon leaves 1e18, far from everything.
    double best = 1e18;
    for (std::size_t i = 0; i < polygon.size(); ++i) best = std::min(best, SegmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    return best;
}

// True when the two polygons stay more than `gap` metres apart.
bool Apart(const std::vector<QPointF>& a, const std::vector<QPointF>& b, double gap)
{
    // Only vertices are tested, each against the other polygon's inside and outline, in both
    // directions.
    for (const QPointF& p : a)
        if (Inside(b, p) || OutlineDistance(b, p) <= gap) return false;
    for (const QPointF& p : b)
        if (Inside(a, p) || OutlineDistance(a, p) <= gap) return false;
    return true;
}

// How much light a surface gets, unshaded: flat-shaded every surface 1 (it shows its grey).
struct Light {
    bool lit = false;
    // The defaults put the sun overhead.
    double sinElevation = 1.0, cosElevation = 0.0;
    double sunX = 0.0, sunY = 0.0;  // the sun's plan direction, unit
    // The ground's grey, 0 to 255; a vertical face gets half of it as light from below.
    int groundGrey = 40;

    // Set by SceneWriter's constructor from the style's shadow shade.
    double sky = 0.0;

    // Light on a level surface is the sun at its elevation plus the whole sky. It is 1 when
    // flat-shaded, so colours show their grey unchanged.
    double Level() const { return lit ? kSun * sinElevation + sky : 1.0; }
    // A vertical face with outward plan normal n.
    double Face(QPointF n) const
    {
        if (!lit) return 1.0;
        // Only the sun's plan component towards the face lights it, scaled by cos(elevation), and
        // a face turned from the sun gets none. Half the sky and half the ground's grey are added
        // as light.
        const double sun = std::max(0.0, n.x() * sunX + n.y() * sunY) * cosElevation;
        return kSun * sun + 0.5 * sky + 0.5 * groundGrey / 255.0;
    }
};

// A colour that shows grey `g` under light `e`.
std::string Colour(double g, double e) { return Rgb(g / 255.0 / e); }

// A pigment of grey `g` under light `e` with grain of +- `grain` levels at `scale` metres.
std::string Grained(double g, double e, double grain, double scale, Vec3 shift)
{
    // Without grain the pigment is plain. `shift` moves each surface to its own piece of the
    // granite pattern.
    if (grain <= 0.0) return "pigment { " + Colour(g, e) + " }";
    // Granite's values gather about the middle: its map spans twice the grain.
    return "pigment { granite scale " + Num(scale) + " translate " + P(shift) + " colour_map { [0 " + Colour(g - 2 * grain, e) + "] [1 " +
           Colour(g + 2 * grain, e) + "] } }";
}

// Stains over a surface: darker and lighter smooth patches of up to `levels` grey levels,
// `size` metres across, drawn as a second texture layer.
std::string Stains(double levels, double size, double e, Vec3 shift, bool streaks)
{
    // Each stain's opacity is scaled from `levels` divided by 255 and by the light.
    const double a = levels / 255.0 / e;
    // Streaks are stretched four times along POV-Ray's y, which is also up in the walls' local
    // frames, so they run down the walls.
    const std::string scale = streaks ? "scale <" + Num(size) + ", " + Num(4 * size) + ", " + Num(size) + ">" : "scale " + Num(size);
    // Bozo values below 0.35 fade into a transparent black, at most 4a opaque. Values above 0.7
    // fade into a transparent white, at most 2a opaque. Between 0.35 and 0.7 the base texture
    // shows unchanged.
    return "texture { pigment { bozo " + scale + " translate " + P(shift) + " colour_map { [0 rgbt <0, 0, 0, " + Num(1 - a * 4) +
           ">] [0.35 rgbt <0, 0, 0, 1>] [0.7 rgbt <1, 1, 1, 1>] [1 rgbt <1, 1, 1, " + Num(1 - a * 2) + ">] } } }";
}

// Writes one scene into out_. Neither out_ nor buildingBoxes_ is ever cleared, so one writer
// serves one Write.
class SceneWriter {
public:
    SceneWriter(const ViewCamera& camera, std::span<const Building> buildings, const Style& style, std::span<const Spike> spikes,
                const PovLook& look)
        : camera_(camera), buildings_(buildings), style_(style), spikes_(spikes), look_(look), random_(look.seed * 7919u + style.seed)
    {
        // Integers streamed straight into out_, such as polygon point counts, use the classic
        // locale too.
        out_.imbue(std::locale::classic());
        // A positive elevation in the style overrides the look's.
        const double elevation = (style.sunElevationDegrees > 0.0 ? style.sunElevationDegrees : look.sunElevationDegrees) * kDegree;
        const double azimuth = style.sunAzimuthDegrees * kDegree;
        // Azimuth is measured in plan from x towards y, and the sun's plan direction is (cos, sin)
        // of it.
        light_ = {look.lit, std::sin(elevation), std::cos(elevation), std::cos(azimuth), std::sin(azimuth), style.groundGrey};
        // The clamp keeps 1 - shade away from zero and the sky positive.
        const double shade = std::clamp(style.shadowShade, 0.05, 0.95);
        // Solves shade = sky / (kSun sin(elevation) + sky). For example, shade 0.5 at 30°
        // elevation gives sin 0.5 and sky 0.5, so level ground shows 1.0 in the sun and 0.5 in
        // shadow.
        light_.sky = shade * kSun * light_.sinElevation / (1.0 - shade);
    }

    std::string Write()
    {
        Header();
        Ground();
        for (std::size_t b = 0; b < buildings_.size(); ++b) WriteBuilding(b);
        // Each spike is a flat polygon at its building's height in the roof's grey. The first
        // point is repeated to close the polygon, hence the count of size + 1.
        for (const Spike& spike : spikes_) {
            // spike.building must index buildings_.
            const Building& b = buildings_[spike.building];
            out_ << "polygon { " << spike.footprint.size() + 1;
            for (const QPointF& p : spike.footprint) out_ << ", " << P(p.x(), p.y(), b.height);
            out_ << ", " << P(spike.footprint.front().x(), spike.footprint.front().y(), b.height) << " pigment { "
                 << Colour(b.roofGrey, light_.Level()) << " } }\n";
        }
        if (look_.groundObjects) GroundObjects();
        return out_.str();
    }

private:
    // Every call advances random_, so the order of calls fixes every drawn value.
    double Uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
    // A random offset of up to 500 m each way gives each pattern its own piece of texture space.
    Vec3 Shift() { return {Uni(-500, 500), Uni(-500, 500), Uni(-500, 500)}; }

    void Header()
    {
        out_ << "// Written by the tests' scene writer (tests/scene/ScenePov.cpp).\n#version 3.7;\n";
        out_ << "global_settings { assumed_gamma 1.0 max_trace_level 6\n";
        if (look_.lit) {
            // Lit scenes use radiosity with one bounce, so the sky background and the ground's
            // light reach shaded surfaces.
            out_ << "  radiosity { pretrace_start 0.08 pretrace_end 0.01 count 150 nearest_count 8 error_bound 0.6 recursion_limit 1\n"
                    "    low_error_factor 0.5 gray_threshold 0 minimum_reuse 0.015 brightness 1 adc_bailout 0.005 always_sample off }\n";
        }
        out_ << "}\n";
        if (look_.lit) {
            // When lit, surfaces take light only from the sun and from radiosity, with no ambient
            // term.
            out_ << "#default { finish { ambient 0 diffuse 1 } }\n";
            out_ << "background { " << Rgb(light_.sky) << " }\n";
            // The sun sits 20000 m away along its direction. The area light spans distance ×
            // angle, so 0.5° gives about 175 m, and its circular oriented disc softens shadow
            // edges.
            const double distance = 20000.0;
            const Vec3 sun{light_.cosElevation * light_.sunX, light_.cosElevation * light_.sunY, light_.sinElevation};
            const double disc = distance * look_.sunDiscDegrees * kDegree;
            out_ << "light_source { " << P(distance * sun) << " " << Rgb(kSun) << " area_light <" << Num(disc) << ", 0, 0>, <0, 0, "
                 << Num(disc) << ">, 5, 5 adaptive 1 circular orient }\n";
        } else {
            // Flat-shaded, every surface emits its pigment and takes no light, so it shows its
            // grey, matching Light's level of 1.
            out_ << "#default { finish { ambient 0 emission 1 diffuse 0 } }\n";
            out_ << "background { " << Rgb(style_.skyGrey / 255.0) << " }\n";
        }
        // The camera: the ray of photo point (x, y) is direction + x right + y up of the view,
        // and POV-Ray casts pixel (i, j)'s centre through (i + 1/2 - w/2, h/2 - j - 1/2).
        const Vec3 d = camera_.Ray({0, 0});
        // Rays one photo unit apart give the view's right and up steps. Scaled by the picture's
        // size, they span the picture.
        const Vec3 right = camera_.Ray({1, 0}) - d, up = camera_.Ray({0, 1}) - d;
        const double w = camera_.size().width(), h = camera_.size().height();
        out_ << "camera { perspective location " << P(camera_.eye()) << " direction " << P(d) << " right " << P(w * right) << " up "
             << P(h * up) << " }\n";
    }

    void Ground()
    {
        // The ground is level, so one Level() light serves all its colours.
        const double e = light_.Level();
        const Vec3 patchShift = Shift(), grainShift = Shift();
        out_ << "plane { y, 0 texture { pigment { average pigment_map {\n";
        // Averaged 2 : 1, so the patches' map spans 1.5 and the grain's 3 times their reach.
        const double g = style_.groundGrey;
        out_ << "  [2 bozo scale 23 translate " << P(patchShift) << " colour_map { [0 " << Colour(g - 1.5 * style_.groundPatches, e) << "] [1 "
             << Colour(g + 1.5 * style_.groundPatches, e) << "] }]\n";
        out_ << "  [1 granite scale 0.4 translate " << P(grainShift) << " colour_map { [0 " << Colour(g - 6.0 * style_.groundNoise, e)
             << "] [1 " << Colour(g + 6.0 * style_.groundNoise, e) << "] }]\n";
        out_ << "} } }";
        // With materials, the ground gets 10-level stains 4 m across.
        if (look_.materials) out_ << " " << Stains(10, 4.0, e, Shift(), false);
        out_ << " }\n";
    }

    // One building's facade parameters, kept in facade_ while its walls are written. DrawFacade
    // overwrites every default.
    struct FacadeDraw {
        double storey = 3.2;     // a storey's height
        double windowWidth = 1.4, windowHeight = 1.5, pitch = 3.0;
        double recess = 0.2;     // how deep the windows sit
        double glassGrey = 40, frameGrey = 190;
        int ledgeEvery = 0;      // a ledge every that many storeys (0: none)
        bool balconies = false;
        bool tiled = false;
        double stains = 12;
    };

    FacadeDraw DrawFacade()
    {
        FacadeDraw f;
        f.storey = Uni(3.0, 3.6);
        f.windowWidth = Uni(1.2, 1.8);
        // storey is at least 3.0, so storey - 1.2 is at least 1.8 and this range never inverts.
        f.windowHeight = Uni(1.3, std::min(1.8, f.storey - 1.2));
        f.pitch = f.windowWidth + Uni(1.0, 2.2);
        f.recess = Uni(0.15, 0.3);
        f.glassGrey = Uni(25, 70);
        f.frameGrey = Uni(150, 230);
        // Yields 0, 1 or 2; 0 means no ledges.
        f.ledgeEvery = int(Uni(0, 3));
        f.balconies = Uni(0, 1) < 0.35;
        f.tiled = Uni(0, 1) < 0.4;
        f.stains = Uni(6, 16);
        return f;
    }

    // A wall's texture of grey `g` under light `e`: flat or grained, with materials concrete or
    // tiles with stains running down.
    std::string WallTexture(double g, double e, double grain)
    {
        // Without materials, walls get grain at 0.3 m.
        if (!look_.materials) return "texture { " + Grained(g, e, grain, 0.3, Shift()) + " }";
        std::string base;
        if (facade_.tiled) {
            // POV-Ray's brick takes the mortar colour first. That gives joints 14 levels darker
            // than the grey and tiles 2 levels lighter, with 24 × 8 cm tiles and 1.2 cm joints.
            base = "texture { pigment { brick " + Colour(g - 14, e) + ", " + Colour(g + 2, e) +
                   " brick_size <0.24, 0.08, 0.24> mortar 0.012 translate " + P(Shift()) + " } }";
        } else {
            // Concrete gets at least 3 levels of grain.
            base = "texture { " + Grained(g, e, std::max(grain, 3.0), 0.25, Shift()) + " }";
        }
        return base + " " + Stains(facade_.stains, 1.2, e, Shift(), true);
    }

    // The walls of building `b` and its roof.
    void WriteBuilding(std::size_t index)
    {
        const Building& b = buildings_[index];
        const auto& f = b.footprint;
        // Each building draws its own facade before its walls read facade_.
        facade_ = DrawFacade();
        // A counter-clockwise footprint has its outside to the right of each edge, and turn flips
        // the normal for clockwise ones. For square (0,0),(1,0),(1,1),(0,1), the first edge runs
        // along (1,0) and its outward normal is (0,-1).
        const double turn = SignedArea(f) > 0 ? 1.0 : -1.0;
        const bool parapet = b.parapetHeight > 0.0;
        // The slab sits a parapet's height below the building's height, so the parapet's top is at
        // the building's height.
        const double slab = b.height - (parapet ? b.parapetHeight : 0.0);
        const double roofE = light_.Level();
        out_ << "// building " << index << "\nunion {\n";
        for (std::size_t i = 0; i < f.size(); ++i) {
            const QPointF a = f[i], e = f[(i + 1) % f.size()] - a;
            const double length = std::hypot(e.x(), e.y());
            // Repeated vertices give zero-length edges; these are skipped before the division by
            // length.
            if (length <= 0.0) continue;
            const QPointF along = e / length;
            const QPointF outward = turn * QPointF(along.y(), -along.x());
            const QPointF inward = -outward;
            const double light = light_.Face(outward);
            const int grey = WallGrey(b, i, style_);
            // A non-negative storeyGrey is used as it stands. Otherwise the wall grey is shifted
            // by storeyShift and clamped to 0..255.
            const int storeyGrey = b.storeyGrey >= 0 ? b.storeyGrey : std::clamp(grey + b.storeyShift, 0, 255);
            // Local frame of the wall: x along it from its first corner, y up, z into the building.
            out_ << " union {\n";
            // Walls are 0.45 m deep into the building. They stop kGap below the slab, or below the
            // top when there is no parapet, so their tops never share the roof polygon's plane.
            const double body = 0.45, top = parapet ? slab - kGap : b.height - kGap;
            // The ground storey reaches storeyHeight, capped at the wall's top; a storeyHeight of
            // 0 leaves only the facade.
            const double lower = std::min(b.storeyHeight, top);
            const std::string wallTexture = WallTexture(grey, light, style_.wallNoise);
            if (lower > 0.0) {
                out_ << "  box { <0, 0, 0>, <" << Num(length) << ", " << Num(lower) << ", " << Num(body) << "> "
                     << WallTexture(storeyGrey, light, style_.wallNoise) << " }\n";
            }
            if (top > lower) WriteFacade(length, lower, top, body, wallTexture, light);
            if (parapet) {
                const double t = b.parapetThickness;
                // The parapet starts 2 kGap below the slab, overlapping the wall's top by kGap,
                // and stops under the coping. It is `t` thick, into the building.
                out_ << "  box { <0, " << Num(slab - 2 * kGap) << ", 0>, <" << Num(length) << ", " << Num(b.height - kCoping) << ", " << Num(t)
                     << "> " << wallTexture << " }\n";
                // The coping has the roof's grey raised by copingLift and capped at 255. It is lit
                // as level ground because its top faces up.
                const int coping = std::min(255, b.roofGrey + b.copingLift);
                out_ << "  box { <0, " << Num(b.height - kCoping) << ", 0>, <" << Num(length) << ", " << Num(b.height) << ", " << Num(t)
                     << "> texture { " << Grained(coping, roofE, 1.0, 0.2, Shift()) << " } }\n";
            }
            // Local z runs inward, so every box with positive z lies inside the footprint.
            out_ << "  " << Frame(along, inward, a) << "\n }\n";
        }
        // The roof: its slab inside any parapet.
        out_ << " polygon { " << f.size() + 1;
        // The roof spans the whole footprint at slab height, and the parapet boxes rise through
        // its edge.
        for (const QPointF& p : f) out_ << ", " << P(p.x(), p.y(), slab);
        out_ << ", " << P(f.front().x(), f.front().y(), slab) << " texture { " << Grained(b.roofGrey, roofE, style_.roofNoise, 0.25, Shift()) << " }";
        if (look_.materials) out_ << " " << Stains(8, 2.5, roofE, Shift(), false);
        out_ << " }\n";
        // Fittings are written inside the building's union.
        if (look_.roofFittings) RoofFittings(index, slab);
        out_ << "}\n";
    }

    // The wall from `from` to `to` metres up, `length` long: plain, or with windows in rows of
    // storeys, ledges and balconies.
    void WriteFacade(double length, double from, double to, double body, const std::string& texture, double light)
    {
        const FacadeDraw& f = facade_;
        const std::string box = "box { <0, " + Num(from) + ", 0>, <" + Num(length) + ", " + Num(to) + ", " + Num(body) + "> }";
        if (!look_.materials) {
            out_ << "  object { " << box << " " << texture << " }\n";
            return;
        }
        // Windows a pitch apart, the row centred, none in the wall's last metre at either end.
        const double usable = length - 2.0;
        // Example: length 12, window 1.5 and pitch 3.5 give usable 10 and floor(8.5 / 3.5) + 1 = 3
        // columns. These span 8.5 m, starting at (12 - 8.5) / 2 = 1.75. A usable width narrower
        // than one window gives 0 columns.
        const int columns = usable >= f.windowWidth ? int(std::floor((usable - f.windowWidth) / f.pitch)) + 1 : 0;
        const double first = (length - ((columns - 1) * f.pitch + f.windowWidth)) / 2.0;
        // Only whole storeys get windows; for example, 10 m at 3.2 m per storey gives 3.
        const int storeys = int(std::floor((to - from) / f.storey));
        std::ostringstream holes, details;
        holes.imbue(std::locale::classic());
        details.imbue(std::locale::classic());
        const std::string glass = "texture { pigment { " + Colour(f.glassGrey, light) + " } finish { specular 0.3 roughness 0.02 } }";
        const std::string frame = "texture { pigment { " + Colour(f.frameGrey, light) + " } }";
        for (int s = 0; s < storeys; ++s) {
            const double floor = from + s * f.storey;
            // Sills sit 0.9 m above each storey's floor.
            const double sill = floor + 0.9, head = sill + f.windowHeight;
            for (int c = 0; c < columns; ++c) {
                const double x0 = first + c * f.pitch, x1 = x0 + f.windowWidth;
                // Holes start 1 cm in front of the face, so the difference cuts through the face,
                // and they reach the recess's depth.
                holes << "   box { <" << Num(x0) << ", " << Num(sill) << ", -0.01>, <" << Num(x1) << ", " << Num(head) << ", " << Num(f.recess) << "> }\n";
                // The glass is a 3 cm pane at the back of the recess.
                details << "  box { <" << Num(x0) << ", " << Num(sill) << ", " << Num(f.recess - 0.03) << ">, <" << Num(x1) << ", " << Num(head)
                        << ", " << Num(f.recess) << "> " << glass << " }\n";
                // The frame is a 6 cm deep box in front of the glass. A box 7 cm smaller on each
                // side, and deeper at both ends, is cut out of it, leaving a 7 cm ring.
                details << "  difference { box { <" << Num(x0) << ", " << Num(sill) << ", " << Num(f.recess - 0.09) << ">, <" << Num(x1) << ", "
                        << Num(head) << ", " << Num(f.recess - 0.03) << "> } box { <" << Num(x0 + 0.07) << ", " << Num(sill + 0.07) << ", "
                        << Num(f.recess - 0.1) << ">, <" << Num(x1 - 0.07) << ", " << Num(head - 0.07) << ", " << Num(f.recess) << "> } " << frame
                        << " }\n";
                // A shallow balcony below every other window from the second storey up.
                if (f.balconies && s >= 1 && c % 2 == 0) {
                    // Balconies extend 0.5 m past the window on each side. Each has a 0.15 m slab
                    // reaching 0.8 m out (negative z is outside) and a 0.1 m front parapet up to
                    // 1.05 m above the floor.
                    const double b0 = x0 - 0.5, b1 = x1 + 0.5, depth = 0.8;
                    details << "  union { box { <" << Num(b0) << ", " << Num(floor) << ", " << Num(-depth) << ">, <" << Num(b1) << ", " << Num(floor + 0.15)
                            << ", 0> } box { <" << Num(b0) << ", " << Num(floor + 0.15) << ", " << Num(-depth) << ">, <" << Num(b1) << ", "
                            << Num(floor + 1.05) << ", " << Num(-depth + 0.1) << "> } " << texture << " }\n";
                }
            }
            // A 0.12 m ledge, 0.15 m deep, sits under every ledgeEvery-th storey's floor, never at
            // ground level.
            if (f.ledgeEvery > 0 && s > 0 && s % f.ledgeEvery == 0) {
                details << "  box { <0, " << Num(floor - 0.12) << ", -0.15>, <" << Num(length) << ", " << Num(floor) << ", 0> " << texture << " }\n";
            }
        }
        // When no window fits, the wall is one solid box.
        if (holes.str().empty()) {
            out_ << "  object { " << box << " " << texture << " }\n";
        } else {
            // The windows are cut from the wall in one difference. Glass, frames, balconies and
            // ledges follow as separate objects.
            out_ << "  difference { " << box << "\n  union {\n" << holes.str() << "  } " << texture << " }\n";
        }
        out_ << details.str();
    }

    // Boxes (plant, stair houses) and tanks on the roof's slab, 1.5 m inside its edge and clear of
    // the clicks.
    void RoofFittings(std::size_t index, double slab)
    {
        const Building& b = buildings_[index];
        std::vector<QPointF> clear;
        // Clicks are projected onto the slab's level; a click whose ray misses that level is
        // skipped.
        for (const QPointF& click : look_.keepClear) {
            if (const auto p = camera_.OnLevel(click, slab)) clear.emplace_back(p->x, p->y);
        }
        // Candidate centres are drawn in the footprint's bounding box and kept only when inside
        // the footprint.
        double left = 1e18, right = -1e18, low = 1e18, high = -1e18;
        for (const QPointF& p : b.footprint) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
        // Aims for 1 to 3 fittings within 60 tries, giving fewer if the tries run out.
        const int wanted = int(Uni(1, 4));
        int placed = 0;
        for (int attempt = 0; attempt < 60 && placed < wanted; ++attempt) {
            const bool tank = Uni(0, 1) < 0.4;
            // half is a tank's radius or half a box's width.
            const double half = tank ? Uni(0.6, 1.1) : Uni(0.5, 1.6);
            const QPointF at(Uni(left, right), Uni(low, high));
            // A fitting is kept only 1.5 m plus 1.2 half-sizes inside the outline; for example,
            // half 1 needs 2.7 m.
            if (!Inside(b.footprint, at) || OutlineDistance(b.footprint, at) < 1.5 + half * 1.2) continue;
            bool nearClick = false;
            // It must also lie beyond kClickClearance plus 1.5 half-sizes from every projected
            // click.
            for (const QPointF& c : clear) nearClick = nearClick || std::hypot(c.x() - at.x(), c.y() - at.y()) < kClickClearance + half * 1.5;
            if (nearClick) continue;
            const double grey = Uni(150, 225), height = tank ? Uni(1.5, 2.5) : Uni(0.8, 2.4);
            const std::string texture = "texture { " + Grained(grey, light_.Level(), 2.0, 0.3, Shift()) + " }";
            if (tank) {
                out_ << " cylinder { " << P(at.x(), at.y(), slab) << ", " << P(at.x(), at.y(), slab + height) << ", " << Num(half) << " " << texture
                     << " }\n";
            } else {
                // Boxes turn 0 to 90° about the vertical. Frame places them on the ground at `at`,
                // and the translate that follows lifts them to the slab.
                const double turn = Uni(0, 90) * kDegree, depth = Uni(0.5, 1.2) * half;
                out_ << " box { <" << Num(-half) << ", 0, " << Num(-depth) << ">, <" << Num(half) << ", " << Num(height) << ", " << Num(depth) << "> "
                     << texture << " " << Frame({std::cos(turn), std::sin(turn)}, {-std::sin(turn), std::cos(turn)}, at) << " translate <0, "
                     << Num(slab) << ", 0> }\n";
            }
            ++placed;
        }
    }

    // The photo box of world points (those in front of the eye).
    QRectF PictureOf(const std::vector<Vec3>& points) const
    {
        // Points behind the eye, for which Photo gives nothing, are left out; if none remain, the
        // box is null.
        double left = 1e18, right = -1e18, low = 1e18, high = -1e18;
        for (const Vec3& p : points) {
            const auto q = camera_.Photo(p);
            if (!q) continue;
            left = std::min(left, q->x());
            right = std::max(right, q->x());
            low = std::min(low, q->y());
            high = std::max(high, q->y());
        }
        return left <= right ? QRectF(left, low, right - left, high - low) : QRectF();
    }

    // True when an object whose world points are `points` shows inside the picture and more than
    // 6 picture units from every building's picture.
    bool ClearOfBuildings(const std::vector<Vec3>& points) const
    {
        // The picture is taken as a rectangle of the camera's size centred on photo (0, 0).
        const QRectF object = PictureOf(points);
        const double w = camera_.size().width() / 2.0, h = camera_.size().height() / 2.0;
        if (!QRectF(-w, -h, 2 * w, 2 * h).contains(object)) return false;
        // buildingBoxes_ is filled by GroundObjects, so this test depends on that having run.
        for (const QRectF& building : buildingBoxes_)
            if (building.adjusted(-6, -6, 6, 6).intersects(object)) return false;
        return true;
    }

    // Stretches of asphalt with dashed markings, cars and trees, none over a building's picture.
    void GroundObjects()
    {
        // Each building's picture box comes from its footprint at ground level and at its height.
        for (const Building& b : buildings_) {
            std::vector<Vec3> corners;
            for (const QPointF& p : b.footprint) {
                corners.push_back({p.x(), p.y(), 0.0});
                corners.push_back({p.x(), p.y(), b.height});
            }
            buildingBoxes_.push_back(PictureOf(corners));
        }
        // The ground the picture shows: its corners' rays on the ground.
        double left = 1e18, right = -1e18, low = 1e18, high = -1e18;
        const double w = camera_.size().width() / 2.0, h = camera_.size().height() / 2.0;
        // Only picture corners whose rays reach the ground bound the area; if none do, no ground
        // objects are written.
        for (const QPointF corner : {QPointF(-w, -h), QPointF(w, -h), QPointF(w, h), QPointF(-w, h)}) {
            const auto g = camera_.OnLevel(corner, 0.0);
            if (!g) continue;
            left = std::min(left, g->x);
            right = std::max(right, g->x);
            low = std::min(low, g->y);
            high = std::max(high, g->y);
        }
        if (left > right) return;
        const double e = light_.Level();
        // Asphalt is 80 % of the ground's grey, and at least 12.
        const double asphalt = std::max(12.0, style_.groundGrey * 0.8);
        int roads = 0;
        // Places up to 3 roads in 40 tries, each 20 to 40 m long and 7 m wide, around a random
        // centre and heading.
        for (int attempt = 0; attempt < 40 && roads < 3; ++attempt) {
            const QPointF at(Uni(left, right), Uni(low, high));
            const double turn = Uni(0, 180) * kDegree, length = Uni(20, 40), half = 3.5;
            const QPointF u(std::cos(turn), std::sin(turn)), v(-std::sin(turn), std::cos(turn));
            const std::vector<QPointF> road{at - u * length / 2 - v * half, at + u * length / 2 - v * half, at + u * length / 2 + v * half,
                                            at - u * length / 2 + v * half};
            bool apart = true;
            // A road must be 3 m clear of every footprint, vertex by vertex, and clear of every
            // building's picture.
            for (const Building& b : buildings_) apart = apart && Apart(road, b.footprint, 3.0);
            std::vector<Vec3> corners;
            for (const QPointF& p : road) corners.push_back({p.x(), p.y(), 0.0});
            if (!apart || !ClearOfBuildings(corners)) continue;
            ++roads;
            out_ << "polygon { 5";
            // The road sits 3 mm above the ground plane so the two never share a plane.
            for (const QPointF& p : road) out_ << ", " << P(p.x(), p.y(), 0.003);
            out_ << ", " << P(road[0].x(), road[0].y(), 0.003) << " texture { " << Grained(asphalt, e, 3.0, 0.2, Shift()) << " } }\n";
            // Writes 3 m dashes every 6 m, starting 1.5 m past the road's start, each ending
            // before the far end. Length 20 gives dashes from -8.5, -2.5 and 3.5.
            for (double s = -length / 2 + 1.5; s + 3.0 < length / 2; s += 6.0) {
                out_ << "box { <0, 0, -0.08>, <3, 0.006, 0.08> texture { pigment { " << Colour(std::min(235.0, asphalt + 140), e) << " } } "
                     << Frame(u, v, at + u * s) << " }\n";
            }
            // Cars along the road.
            for (int car = 0; car < 3; ++car) {
                // A car's centre is at least 3 m from the road's ends and 1.6 m to either side of
                // its middle.
                const double s = Uni(-length / 2 + 3, length / 2 - 3), side = Uni(0, 1) < 0.5 ? -1.6 : 1.6;
                const QPointF c = at + u * s + v * side;
                std::vector<Vec3> box;
                // The test box, 4.6 by 2 m and 1.5 m high, is a little larger than the body drawn.
                for (const double dx : {-2.3, 2.3})
                    for (const double dy : {-1.0, 1.0}) {
                        const QPointF p = c + u * dx + v * dy;
                        box.push_back({p.x(), p.y(), 0.0});
                        box.push_back({p.x(), p.y(), 1.5});
                    }
                if (!ClearOfBuildings(box)) continue;
                const double greys[] = {25, 60, 120, 175, 225};
                // Taking the int of a draw below 4.999 picks one of the 5 greys.
                const double grey = greys[int(Uni(0, 4.999))];
                const std::string paint = "texture { pigment { " + Colour(grey, e) + " } finish { specular 0.4 roughness 0.03 } }";
                // A 4.4 × 1.8 m body from 0.2 to 0.85 m and a cabin up to 1.45 m, set in the
                // road's frame.
                out_ << "union { box { <-2.2, 0.2, -0.9>, <2.2, 0.85, 0.9> } box { <-1.1, 0.85, -0.8>, <1.0, 1.45, 0.8> } " << paint << " "
                     << Frame(u, v, c) << " }\n";
            }
        }
        // Places up to 6 trees in 60 tries; a tree's test box reaches the crown's top at trunk + 2
        // crown.
        for (int tree = 0, attempt = 0; attempt < 60 && tree < 6; ++attempt) {
            const QPointF at(Uni(left, right), Uni(low, high));
            const double crown = Uni(1.8, 3.0), trunk = Uni(2.0, 3.0);
            std::vector<Vec3> box;
            for (const double dx : {-crown, crown})
                for (const double dy : {-crown, crown}) {
                    box.push_back({at.x() + dx, at.y() + dy, 0.0});
                    box.push_back({at.x() + dx, at.y() + dy, trunk + 2 * crown});
                }
            bool apart = true;
            // A tree must lie outside every footprint and more than crown + 3 m from its outline.
            for (const Building& b : buildings_) apart = apart && !Inside(b.footprint, at) && OutlineDistance(b.footprint, at) > crown + 3.0;
            if (!apart || !ClearOfBuildings(box)) continue;
            ++tree;
            // The trunk runs up to the crown's centre, trunk + crown above the ground.
            out_ << "union { cylinder { " << P(at.x(), at.y(), 0.0) << ", " << P(at.x(), at.y(), trunk + crown) << ", 0.25 texture { pigment { "
                 << Colour(45, e) << " } } } sphere { " << P(at.x(), at.y(), trunk + crown) << ", " << Num(crown)
                 << " texture { pigment { granite scale 0.6 translate " << P(Shift()) << " colour_map { [0 " << Colour(25, e) << "] [1 "
                 << Colour(90, e) << "] } } } } }\n";
        }
    }

    // The caller's camera, buildings, style, spikes and look are held by reference or span and
    // must outlive the writer.
    const ViewCamera& camera_;
    std::span<const Building> buildings_;
    const Style& style_;
    std::span<const Spike> spikes_;
    const PovLook& look_;
    std::mt19937 random_;
    Light light_;
    FacadeDraw facade_;
    // Filled by GroundObjects and never cleared.
    std::vector<QRectF> buildingBoxes_;
    std::ostringstream out_;
};

}  // namespace

std::string PovScene(const ViewCamera& camera, std::span<const Building> buildings, const Style& style, std::span<const Spike> spikes,
                     const PovLook& look)
{
    // Builds a fresh writer for each call, so each call starts its random stream from the seeds.
    return SceneWriter(camera, buildings, style, spikes, look).Write();
}

std::string PovOptions(const ViewCamera& camera, const PovLook& look)
{
    // Sets one render thread, no display, 8-bit PNG output with file gamma 1.0 to match the
    // header's assumed_gamma 1.0, and antialiasing method 1 without jitter.
    std::string options = "+W" + std::to_string(camera.size().width()) + " +H" + std::to_string(camera.size().height()) +
                          " +WT1 -D -V -GA +FN8 File_Gamma=1.0 -J +AM1 ";
    // Flat-shaded, every pixel where two greys meet is sampled 4 x 4 times; lit, 3 x 3 where
    // neighbours differ by more than 2 %.
    options += look.lit ? "+A0.02 +R3" : "+A0.0 +R4";
    return options;
}

}  // namespace testscene
