#include "SceneRender.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace testscene {

namespace {

// A reproducible hash noise in [-1, 1] for integer pairs.
double Noise(std::int64_t x, std::int64_t y, unsigned seed)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                      (static_cast<std::uint64_t>(seed) * 0x165667B19E3779F9ull);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<double>(h % 2001) / 1000.0 - 1.0;
}

// Smooth noise over the plan: corners of a grid of `cell` metres joined smoothly.
double Patches(double x, double y, double cell, unsigned seed)
{
    const double gx = x / cell, gy = y / cell;
    const double fx0 = std::floor(gx), fy0 = std::floor(gy);
    const auto ix = static_cast<std::int64_t>(fx0), iy = static_cast<std::int64_t>(fy0);
    const double fx = gx - fx0, fy = gy - fy0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed);
    const double c = Noise(ix, iy + 1, seed), d = Noise(ix + 1, iy + 1, seed);
    const double low = a + (b - a) * sx, high = c + (d - c) * sx;
    return low + (high - low) * sy;
}

// How much lighter a roof is at plan point (x, y) for its blotches: Style::roofBlotches inside a
// blotch, 0 elsewhere. Each cell of the grid holds at most one blotch, wholly inside it.
double Blotch(double x, double y, const Style& style)
{
    if (style.roofBlotches == 0) return 0.0;
    const double cell = 2.0 * style.roofBlotchSize;
    const double fx = std::floor(x / cell), fy = std::floor(y / cell);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    if (Noise(ix, iy, style.seed + 21) < 0.0) return 0.0;
    // The centre lies at least a radius (a quarter cell) inside the cell.
    const double cx = (fx + 0.5 + 0.25 * Noise(ix, iy, style.seed + 22)) * cell;
    const double cy = (fy + 0.5 + 0.25 * Noise(ix, iy, style.seed + 23)) * cell;
    return std::hypot(x - cx, y - cy) < style.roofBlotchSize / 2 ? style.roofBlotches : 0.0;
}

bool Inside(const std::vector<QPointF>& polygon, double x, double y)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[j];
        if ((a.y() > y) != (b.y() > y) && x < (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x()) in = !in;
    }
    return in;
}

double SignedArea(const std::vector<QPointF>& f)
{
    double area = 0.0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const QPointF& p = f[i];
        const QPointF& q = f[(i + 1) % f.size()];
        area += p.x() * q.y() - q.x() * p.y();
    }
    return area / 2.0;
}

// The roof slab's outline under a parapet: the footprint with every side moved `inset` metres
// inwards (each corner where its two moved sides meet), so the parapet is equally thick all round,
// at an L's inner corner too.
std::vector<QPointF> Inset(const std::vector<QPointF>& f, double inset)
{
    const double inward = SignedArea(f) > 0 ? 1.0 : -1.0;  // the left of a side turns inwards when counter-clockwise
    const std::size_t n = f.size();
    std::vector<QPointF> inner;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF prev = f[(i + n - 1) % n], here = f[i], next = f[(i + 1) % n];
        const QPointF e1 = here - prev, e2 = next - here;
        const double l1 = std::hypot(e1.x(), e1.y()), l2 = std::hypot(e2.x(), e2.y());
        const QPointF n1 = inward * QPointF(-e1.y(), e1.x()) / l1, n2 = inward * QPointF(-e2.y(), e2.x()) / l2;
        // here + inset (n1 + n2) / (1 + n1 . n2) lies `inset` from both sides' lines.
        const double c = 1.0 + n1.x() * n2.x() + n1.y() * n2.y();
        inner.push_back(c > 1e-9 ? here + inset * (n1 + n2) / c : here + inset * n1);
    }
    return inner;
}

// What a ray meets first: the parapet's coping and inner faces are surfaces of their own.
enum class Surface { Sky, Ground, Roof, Wall, Coping, Parapet };
struct Hit {
    Surface surface = Surface::Sky;
    int building = -1;
    int wall = -1;  // footprint corner the wall starts at
    bool storey = false;  // on the wall's lower storey
    bool pane = false;    // on a window pane of the wall
    Vec3 at;
    bool shadow = false;  // in a building's cast shadow
    bool balcony = false; // on a balcony's front before the wall
    bool operator==(const Hit& o) const
    {
        return surface == o.surface && building == o.building && wall == o.wall && storey == o.storey && pane == o.pane && balcony == o.balcony &&
               shadow == o.shadow;
    }
};

// The slab outline of every building with a parapet (empty without one).
std::vector<std::vector<QPointF>> Slabs(std::span<const Building> buildings)
{
    std::vector<std::vector<QPointF>> slabs;
    for (const Building& b : buildings) {
        std::vector<QPointF> slab = b.parapetHeight > 0.0 ? Inset(b.footprint, b.parapetThickness) : std::vector<QPointF>{};
        // A footprint too narrow for a well (a side of the inset turned round) is parapet all
        // through: its top shows as roof.
        for (std::size_t i = 0; i < slab.size(); ++i) {
            const QPointF e = b.footprint[(i + 1) % slab.size()] - b.footprint[i], g = slab[(i + 1) % slab.size()] - slab[i];
            if (e.x() * g.x() + e.y() * g.y() <= 0.0) {
                slab.clear();
                break;
            }
        }
        slabs.push_back(std::move(slab));
    }
    return slabs;
}

// Where the ray from `eye` along `d` meets the vertical side from `a` to `a + e` between heights
// `low` and `high`: its ray parameter, or none (behind the eye, off the side, no nearer than
// `nearest`).
std::optional<double> OnSide(Vec3 eye, Vec3 d, QPointF a, QPointF e, double low, double high, double nearest)
{
    const double det = d.x * (-e.y()) - d.y * (-e.x());
    if (std::abs(det) < 1e-12) return std::nullopt;
    const double rx = a.x() - eye.x, ry = a.y() - eye.y;
    const double s = (rx * (-e.y()) - ry * (-e.x())) / det;
    const double u = (d.x * ry - d.y * rx) / det;
    if (!(s > 0.0) || s >= nearest || u < 0.0 || u > 1.0) return std::nullopt;
    const double z = eye.z + s * d.z;
    if (z < low || z > high) return std::nullopt;
    return s;
}

Hit Cast(Vec3 eye, Vec3 d, std::span<const Building> buildings, std::span<const Spike> spikes, const std::vector<std::vector<QPointF>>& slabs)
{
    Hit best;
    double nearest = std::numeric_limits<double>::infinity();
    if (d.z < 0.0) {
        nearest = -eye.z / d.z;
        best = {Surface::Ground, -1, -1, false, false, eye + nearest * d};
    }
    for (std::size_t b = 0; b < buildings.size(); ++b) {
        const Building& building = buildings[b];
        // The roof plane, and the spikes lying in it.
        if (d.z < 0.0 && eye.z > building.height) {
            const double s = (building.height - eye.z) / d.z;
            if (s <= nearest) {  // a roof on the ground shows over it
                const Vec3 p = eye + s * d;
                // Over a parapet's well the plane at the parapet's top is open: only its ring, the
                // coping, is there.
                const bool inWell = !slabs[b].empty() && Inside(slabs[b], p.x, p.y);
                bool on = Inside(building.footprint, p.x, p.y) && !inWell;
                const bool coping = on && !slabs[b].empty();
                bool spiked = false;
                for (const Spike& spike : spikes) spiked = spiked || (spike.building == b && Inside(spike.footprint, p.x, p.y));
                if (on || spiked) {
                    nearest = s;
                    best = {coping && !spiked ? Surface::Coping : Surface::Roof, int(b), -1, false, false, p};
                }
            }
        }
        // The slab in the parapet's well, and the parapet's inner faces standing on it.
        if (!slabs[b].empty()) {
            const double slab = building.height - building.parapetHeight;
            if (d.z < 0.0 && eye.z > slab) {
                const double s = (slab - eye.z) / d.z;
                const Vec3 p = eye + s * d;
                if (s <= nearest && Inside(slabs[b], p.x, p.y)) {
                    nearest = s;
                    best = {Surface::Roof, int(b), -1, false, false, p};
                }
            }
            const auto& inner = slabs[b];
            for (std::size_t i = 0; i < inner.size(); ++i) {
                if (const auto s = OnSide(eye, d, inner[i], inner[(i + 1) % inner.size()] - inner[i], slab, building.height, nearest)) {
                    nearest = *s;
                    best = {Surface::Parapet, int(b), int(i), false, false, eye + *s * d};
                }
            }
        }
        // The wall planes: the ray's plan track against each footprint side.
        const auto& f = building.footprint;
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (const auto s = OnSide(eye, d, f[i], f[(i + 1) % f.size()] - f[i], 0.0, building.height, nearest)) {
                nearest = *s;
                const Vec3 at = eye + *s * d;
                best = {Surface::Wall, int(b), int(i), at.z < building.storeyHeight, false, at};
            }
        }
    }
    return best;
}

// Where a wall hit above the lower storey lies in the wall's row of windows: its storey (whole
// storeys only), its height in that storey, and whether it lies along the row (between the first
// pane's start and the last one's end, off the wall's last metre at each end); none below the
// lower storey's top, off a wall, or where no whole storey or pane fits.
struct InWindowRow {
    double storey = 0.0;
    double inStorey = 0.0;
    double offset = 0.0;  // along the row from its first pane
    bool alongRow = false;
};

std::optional<InWindowRow> WindowRowAt(const Hit& hit, std::span<const Building> buildings, const Style& style)
{
    if (hit.surface != Surface::Wall || hit.storey) return std::nullopt;
    const Building& b = buildings[std::size_t(hit.building)];
    const QPointF a = b.footprint[std::size_t(hit.wall)];
    const QPointF e = b.footprint[(std::size_t(hit.wall) + 1) % b.footprint.size()] - a;
    const double length = std::hypot(e.x(), e.y());
    const double along = ((hit.at.x - a.x()) * e.x() + (hit.at.y - a.y()) * e.y()) / length;
    // Height: whole storeys only, each pane centred in its storey.
    const double storey = std::floor(hit.at.z / style.windowStorey);
    if ((storey + 1) * style.windowStorey > b.height) return std::nullopt;
    // Along the wall: panes a pane apart, the row centred, none in the last metre at either end.
    constexpr double kPlainEnd = 1.0;
    const double pitch = 2 * style.windowSize;
    const double usable = length - 2 * kPlainEnd;
    if (usable < style.windowSize) return std::nullopt;
    const int panes = int(std::floor((usable - style.windowSize) / pitch)) + 1;
    const double first = (length - ((panes - 1) * pitch + style.windowSize)) / 2;
    const double offset = along - first;
    return InWindowRow{storey, hit.at.z - storey * style.windowStorey, offset, offset >= 0 && offset <= (panes - 1) * pitch + style.windowSize};
}

// True when a wall hit above the lower storey falls on a window pane (Style::windowShade).
bool OnPane(const Hit& hit, std::span<const Building> buildings, const Style& style)
{
    if (style.windowShade <= 0.0) return false;
    const auto row = WindowRowAt(hit, buildings, style);
    if (!row || !row->alongRow) return false;
    const double sill = (style.windowStorey - style.windowSize) / 2;
    if (row->inStorey < sill || row->inStorey > sill + style.windowSize) return false;
    return std::fmod(row->offset, 2 * style.windowSize) <= style.windowSize;
}

// True when a wall hit falls on a balcony's front (Style::balconyLift): from the second storey of
// windows up, the storey's lowest balconyHeight metres along its row.
bool OnBalcony(const Hit& hit, std::span<const Building> buildings, const Style& style)
{
    if (style.balconyLift == 0) return false;
    const auto row = WindowRowAt(hit, buildings, style);
    return row && row->alongRow && row->storey >= 1.0 && row->inStorey < style.balconyHeight;
}

}  // namespace

namespace {

// How squarely the face along the side from corner `from` of the outline `f` faces the sun in the
// plan, facing outwards (`outwards` 1, a wall) or inwards (-1, a parapet's inner face): its normal
// dotted with the sun's plan direction, -1 to 1.
double SunOnFace(const std::vector<QPointF>& f, std::size_t from, double outwards, const Style& style)
{
    const QPointF e = f[(from + 1) % f.size()] - f[from];
    const double length = std::hypot(e.x(), e.y());
    const double turn = (SignedArea(f) > 0 ? 1.0 : -1.0) * outwards;
    const double a = style.sunAzimuthDegrees * std::numbers::pi / 180.0;
    return length > 0 ? turn * (e.y() * std::cos(a) - e.x() * std::sin(a)) / length : 0.0;
}

// A face edge-on to the sun gets no direct light (a margin for the rounding of its turn).
bool FacesTheSun(const std::vector<QPointF>& f, std::size_t from, double outwards, const Style& style)
{
    return SunOnFace(f, from, outwards, style) > 1e-9;
}

// True when a ray from `from` along direction `d` (upwards) meets a wall of a building, leaving
// out the wall the point lies on (`building`, `wall`): a ray that rises from outside every
// building reaches one only through a wall, below its top; one that rises from inside a
// parapet's well leaves it through a wall below the parapet's top where the parapet stands in
// its way.
bool Blocked(Vec3 from, Vec3 d, std::span<const Building> buildings, int building, int wall)
{
    for (std::size_t b = 0; b < buildings.size(); ++b) {
        const auto& f = buildings[b].footprint;
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (int(b) == building && int(i) == wall) continue;
            if (OnSide(from, d, f[i], f[(i + 1) % f.size()] - f[i], 0.0, buildings[b].height, std::numeric_limits<double>::infinity())) return true;
        }
    }
    return false;
}

// True when the sun does not reach the surface a ray hit (Style::sunElevationDegrees): a building
// stands between it and the sun. A wall or a parapet's inner face that does not face the sun is
// in its own shade, which its grey (FaceGrey) already shows; it is not shaded again. `sunlit` and
// `innerSunlit` tell, per building, which walls and inner faces face the sun.
bool InCastShadow(const Hit& hit, std::span<const Building> buildings, const Style& style, const std::vector<std::vector<bool>>& sunlit,
                  const std::vector<std::vector<bool>>& innerSunlit)
{
    if (style.sunElevationDegrees <= 0.0 || hit.surface == Surface::Sky) return false;
    if (hit.surface == Surface::Wall && !sunlit[std::size_t(hit.building)][std::size_t(hit.wall)]) return false;
    if (hit.surface == Surface::Parapet && !innerSunlit[std::size_t(hit.building)][std::size_t(hit.wall)]) return false;
    const double az = style.sunAzimuthDegrees * std::numbers::pi / 180.0, el = style.sunElevationDegrees * std::numbers::pi / 180.0;
    const Vec3 toSun{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el)};
    return Blocked(hit.at, toSun, buildings, hit.surface == Surface::Wall ? hit.building : -1, hit.wall);
}

// The grey of a face of `building` along the side from corner `from` of the outline `f`, lit by
// its turn to the sun: facing outwards (`outwards` 1, a wall) or inwards (-1, a parapet's inner
// face).
int FaceGrey(const Building& building, const std::vector<QPointF>& f, std::size_t from, double outwards, const Style& style)
{
    const double light = SunOnFace(f, from, outwards, style);
    const double middle = (style.wallDarkest + style.wallLightest) / 2.0;
    const double half = (style.wallDarkest - style.wallLightest) / 2.0;
    return std::clamp(building.roofGrey - static_cast<int>(std::lround(middle - half * light)), 0, 255);
}

}  // namespace

int WallGrey(const Building& building, std::size_t from, const Style& style) { return FaceGrey(building, building.footprint, from, 1.0, style); }

QImage Render(const ViewCamera& camera, std::span<const Building> buildings, const Style& style, std::span<const Spike> spikes)
{
    const QSize size = camera.size();
    const int w = size.width(), h = size.height();
    std::vector<std::vector<int>> wallGreys;
    const std::vector<std::vector<QPointF>> slabs = Slabs(buildings);
    std::vector<std::vector<int>> innerGreys;  // the parapets' inner faces, lit facing inwards
    std::vector<std::vector<bool>> sunlit, innerSunlit;  // walls and inner faces that face the sun
    // Each roof's extent along the shading direction: its grey falls by roofShading from one end
    // to the other.
    const double shade = style.shadeAzimuthDegrees * std::numbers::pi / 180.0;
    const double shadeU = std::cos(shade), shadeV = std::sin(shade);
    std::vector<std::pair<double, double>> shadeSpan;
    for (const Building& b : buildings) {
        std::vector<int> greys;
        std::vector<bool> lit;
        for (std::size_t i = 0; i < b.footprint.size(); ++i) {
            greys.push_back(WallGrey(b, i, style));
            lit.push_back(FacesTheSun(b.footprint, i, 1.0, style));
        }
        wallGreys.push_back(std::move(greys));
        sunlit.push_back(std::move(lit));
        std::vector<int> inner;
        std::vector<bool> innerLit;
        if (b.parapetHeight > 0.0) {
            const std::vector<QPointF>& slab = slabs[wallGreys.size() - 1];
            for (std::size_t i = 0; i < slab.size(); ++i) {
                inner.push_back(FaceGrey(b, slab, i, -1.0, style));
                innerLit.push_back(FacesTheSun(slab, i, -1.0, style));
            }
        }
        innerGreys.push_back(std::move(inner));
        innerSunlit.push_back(std::move(innerLit));
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const QPointF& c : b.footprint) {
            lo = std::min(lo, c.x() * shadeU + c.y() * shadeV);
            hi = std::max(hi, c.x() * shadeU + c.y() * shadeV);
        }
        shadeSpan.emplace_back(lo, std::max(hi, lo + 1e-9));
    }
    // A roof's grey at a point of it, with its shading, blotches and stains.
    const auto roofGreyAt = [&](const Hit& hit) -> double {
        const auto [lo, hi] = shadeSpan[std::size_t(hit.building)];
        const double t = std::clamp((hit.at.x * shadeU + hit.at.y * shadeV - lo) / (hi - lo), 0.0, 1.0);
        const double stain = style.roofStains == 0 ? 0.0 : style.roofStains * Patches(hit.at.x, hit.at.y, style.roofStainSize, style.seed + 31);
        return buildings[hit.building].roofGrey - style.roofShading * t - style.roofShadingBend * t * t + Blotch(hit.at.x, hit.at.y, style) + stain;
    };
    const auto litGreyOf = [&](const Hit& hit) -> double {
        switch (hit.surface) {
        case Surface::Coping: return roofGreyAt(hit) + buildings[hit.building].copingLift;
        case Surface::Parapet: return innerGreys[hit.building][hit.wall];
        case Surface::Sky: return style.skyGrey;
        case Surface::Ground: return style.groundGrey + style.groundPatches * Patches(hit.at.x, hit.at.y, 23.0, style.seed + 7);
        case Surface::Roof: return roofGreyAt(hit);
        case Surface::Wall: {
            const Building& b = buildings[hit.building];
            const double wall = wallGreys[hit.building][hit.wall] - style.wallSkyShade * std::clamp(1.0 - hit.at.z / b.height, 0.0, 1.0);
            if (hit.balcony) return std::clamp(wall + style.balconyLift, 0.0, 255.0);
            if (hit.pane) return style.windowShade * wall;
            if (!hit.storey) return wall;
            return b.storeyGrey >= 0 ? b.storeyGrey : std::clamp(wall + b.storeyShift, 0.0, 255.0);
        }
        }
        return 0.0;
    };
    const auto greyOf = [&](const Hit& hit) { return hit.shadow ? style.shadowShade * litGreyOf(hit) : litGreyOf(hit); };
    const auto cast = [&](double px, double py) {
        Hit hit = Cast(camera.eye(), camera.Ray(camera.ToPhoto({px, py})), buildings, spikes, slabs);
        hit.balcony = OnBalcony(hit, buildings, style);
        hit.pane = !hit.balcony && OnPane(hit, buildings, style);
        hit.shadow = InCastShadow(hit, buildings, style, sunlit, innerSunlit);
        return hit;
    };

    std::vector<Hit> centre(static_cast<std::size_t>(w) * h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) centre[std::size_t(j) * w + i] = cast(i + 0.5, j + 0.5);
    }
    QImage picture(size, QImage::Format_RGB32);
    for (int j = 0; j < h; ++j) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(j));
        for (int i = 0; i < w; ++i) {
            const Hit& hit = centre[std::size_t(j) * w + i];
            bool border = false;
            for (int dj = -1; dj <= 1 && !border; ++dj) {
                for (int di = -1; di <= 1 && !border; ++di) {
                    const int x = i + di, y = j + dj;
                    border = x >= 0 && y >= 0 && x < w && y < h && !(centre[std::size_t(y) * w + x] == hit);
                }
            }
            double grey = 0.0;
            if (border) {
                for (int sj = 0; sj < 4; ++sj) {
                    for (int si = 0; si < 4; ++si) grey += greyOf(cast(i + (si + 0.5) / 4.0, j + (sj + 0.5) / 4.0)) / 16.0;
                }
            } else {
                grey = greyOf(hit);
            }
            const int amplitude = hit.surface == Surface::Ground ? style.groundNoise
                                  : hit.surface == Surface::Roof || hit.surface == Surface::Coping ? style.roofNoise
                                  : hit.surface == Surface::Wall || hit.surface == Surface::Parapet ? style.wallNoise
                                                                 : 0;
            if (amplitude > 0) grey += std::lround(amplitude * Noise(i, j, style.seed + 13));
            const int level = std::clamp(static_cast<int>(std::lround(grey)), 0, 255);
            line[i] = qRgb(level, level, level);
        }
    }
    return picture;
}

std::vector<QPointF> RoofCorners(const ViewCamera& camera, const Building& building)
{
    std::vector<QPointF> corners;
    for (const QPointF& c : building.footprint) {
        const auto p = camera.Photo({c.x(), c.y(), building.height});
        if (!p) return {};
        corners.push_back(*p);
    }
    return corners;
}

QPointF FootCorner(const ViewCamera& camera, const Building& building, std::size_t corner)
{
    const QPointF c = building.footprint[corner];
    return camera.Photo({c.x(), c.y(), 0.0}).value_or(QPointF());
}

std::vector<QPointF> Placed(QPointF centre, const std::vector<QPointF>& corners, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    std::vector<QPointF> footprint;
    for (const QPointF& p : corners) {
        footprint.push_back(centre + QPointF(p.x() * std::cos(a) - p.y() * std::sin(a), p.x() * std::sin(a) + p.y() * std::cos(a)));
    }
    return footprint;
}

std::size_t NearestCorner(const std::vector<QPointF>& corners, QPointF p)
{
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (std::hypot(corners[i].x() - p.x(), corners[i].y() - p.y()) < std::hypot(corners[nearest].x() - p.x(), corners[nearest].y() - p.y())) {
            nearest = i;
        }
    }
    return nearest;
}

QPointF WholePixel(const ViewCamera& camera, QPointF photo)
{
    const QPointF pixel = camera.ToPixel(photo);
    // The pointer's pixel: the one the point lies in, reported at its corner.
    return camera.ToPhoto(QPointF(std::floor(pixel.x()), std::floor(pixel.y())));
}

}  // namespace testscene
