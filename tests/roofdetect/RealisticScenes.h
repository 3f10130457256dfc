#pragma once
// The street scenes rendered by POV-Ray (tests/scene/ScenePov.h) and checked in under
// tests/data/rendered/: which streets, in which looks, under which file names. The generator
// (tools/rendered_scenes) writes the scene files from this list and the realistic suites rebuild
// the same streets from it to know the truth, so both read one list.

#include <random>
#include <string>
#include <vector>

#include "tests/roofdetect/Streets.h"
#include "tests/scene/ScenePov.h"

namespace realistic {

// flat: every surface its own grey, no light (the exact geometry). lit: the sun at 55 degrees
// as an area light with soft cast shadows and sky light, plain surfaces. materials: lit, with
// parapets and coping on every roof, concrete and tiled walls with stains, recessed windows,
// ledges and balconies, boxes and tanks on the roofs, asphalt, markings, cars and trees.
// lowsun: the materials under a sun at 30 degrees (shadows 1.7 heights long).
enum class Look { Flat, Lit, Materials, LowSun };
inline constexpr Look kLooks[] = {Look::Flat, Look::Lit, Look::Materials, Look::LowSun};

inline std::string LookName(Look look)
{
    switch (look) {
    case Look::Flat: return "flat";
    case Look::Lit: return "lit";
    case Look::Materials: return "materials";
    case Look::LowSun: return "lowsun";
    }
    return {};
}

// A street at `factor` times the picture size with the same field of view: the same buildings,
// the camera's photo units and so its clicks scaled by the factor.
inline streets::Street Scaled(const streets::Street& s, int factor)
{
    streets::Street scaled = s;
    scaled.name += "_x" + std::to_string(factor);
    scaled.camera = testscene::ViewCamera::FromTilt(s.camera.tiltDegrees(), s.camera.obliqueAltitude(), s.camera.size() * factor);
    for (QPointF& click : scaled.clicks) click *= factor;
    return scaled;
}

// The picture sets: block and silhouette streets, random streets, random streets whose buildings
// stand closer so that nearer ones hide parts of farther ones, and two of the block streets at
// twice the picture size, random streets of a second and a third seed (each once the unseen set,
// rules have since been mended on them). Chosen to keep the checked-in pictures near 30 MB.
inline const std::vector<std::string> kSets{"blocks", "random", "hidden", "wide", "unseen", "shadows", "random2", "random3"};

// The seed of the unseen random streets: scenes no rule was tuned on. A suite used to mend a rule
// is no longer unseen: after each mend give this a new seed and render its pictures
// (tests/data/README.md), removing the old ones.
inline constexpr unsigned kUnseenSeed = 7253;

inline std::vector<streets::Street> Set(const std::string& name)
{
    std::vector<streets::Street> out;
    if (name == "blocks" || name == "wide") {
        for (const auto& [tilt, contrast] : {std::pair{20.0, 60}, std::pair{30.0, 30}, std::pair{30.0, 120}, std::pair{39.0, 60}})
            out.push_back(streets::Block(tilt, contrast));
        if (name == "wide") return {realistic::Scaled(out[0], 2), realistic::Scaled(out[3], 2)};
        out.push_back(streets::Silhouettes(25.0, 40, 0.0));
        out.push_back(streets::Silhouettes(37.0, 90, 50.0));
    } else if (name == "random") {
        out = streets::RandomStreets(5501, 4);
    } else if (name == "random2") {
        out = streets::RandomStreets(6029, 4);
    } else if (name == "random3") {
        out = streets::RandomStreets(5147, 4);
    } else if (name == "shadows") {
        // L-shaped buildings turned every quarter, the sun from the left of the view: somewhere a wing's
        // shadow falls into the niche in front of the other wing, its border on the ground
        // running on from a wall's edge.
        std::mt19937 random(9103);
        auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
        for (const auto& [tilt, sun] : {std::pair{25.0, 180.0}, std::pair{33.0, 135.0}, std::pair{30.0, 225.0}, std::pair{37.0, 200.0}}) {
            streets::Street s = streets::NewStreet("shadows_tilt_" + std::to_string(int(tilt)) + "_sun_" + std::to_string(int(sun)), tilt);
            const double scale = s.camera.range() / 300.0;
            const QPointF spots[4] = {{-230, 150}, {210, 170}, {-190, -150}, {190, -120}};
            for (int k = 0; k < 4; ++k) streets::AddBuilding(s, spots[k], uni(20, 45), 90.0 * k + uni(-10, 10), true, 15 * scale, 15 * scale, 212);
            streets::SetContrast(s.style, int(uni(40, 90)));
            s.style.sunAzimuthDegrees = sun;
            s.style.seed = unsigned(tilt) * 17 + unsigned(sun);
            streets::JudgeEvery(s);
            out.push_back(s);
        }
    } else if (name == "unseen") {
        out = streets::RandomStreets(kUnseenSeed, 4);
    } else if (name == "hidden") {
        // Drawn closer together: the first four streets where buildings' pictures overlap (a
        // nearer building hides part of a farther one) and no two footprints meet.
        for (const streets::Street& s : streets::RandomStreets(6607, 40, 0.35)) {
            bool overlap = false, apart = true;
            for (std::size_t a = 0; a < s.buildings.size(); ++a) {
                for (std::size_t b = a + 1; b < s.buildings.size(); ++b) {
                    const QPolygonF fa(QList<QPointF>(s.buildings[a].footprint.begin(), s.buildings[a].footprint.end()));
                    const QPolygonF fb(QList<QPointF>(s.buildings[b].footprint.begin(), s.buildings[b].footprint.end()));
                    apart = apart && !fa.intersects(fb);
                    overlap = overlap || streets::PictureBox(s.camera, s.buildings[a]).intersects(streets::PictureBox(s.camera, s.buildings[b]));
                }
            }
            if (overlap && apart && out.size() < 4) out.push_back(s);
        }
    }
    return out;
}

// The looks a set is rendered in: every look, the wide pictures all but the low sun.
inline std::vector<Look> LooksOf(const std::string& set)
{
    if (set == "wide") return {Look::Flat, Look::Lit, Look::Materials};
    return {std::begin(kLooks), std::end(kLooks)};
}

// The street as the look has it: lit looks have the sun's elevation (cast shadows), the
// materials' looks a parapet 0.5 to 1 m high and 0.2 to 0.3 m thick on every roof (its top, the
// coping, is the building's height).
inline streets::Street Dressed(streets::Street s, Look look)
{
    if (look == Look::Flat) return s;
    s.style.sunElevationDegrees = look == Look::LowSun ? 30.0 : 55.0;
    if (look == Look::Lit) return s;
    std::mt19937 random(s.style.seed * 31u + 5u);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    for (testscene::Building& b : s.buildings) {
        b.parapetHeight = uni(0.5, 1.0);
        b.parapetThickness = uni(0.2, 0.3);
    }
    return s;
}

inline testscene::PovLook PovLookOf(const streets::Street& s, Look look)
{
    testscene::PovLook pov;
    pov.lit = look != Look::Flat;
    pov.materials = pov.roofFittings = pov.groundObjects = look == Look::Materials || look == Look::LowSun;
    pov.keepClear = s.clicks;
    pov.seed = s.style.seed;
    return pov;
}

// The unseen pictures carry their seed, so that pictures of an earlier seed are never judged.
inline std::string FileName(const std::string& set, std::size_t index, Look look)
{
    const std::string name = set == "unseen" ? set + "_" + std::to_string(kUnseenSeed) : set;
    return name + "_" + (index < 10 ? "0" : "") + std::to_string(index) + "_" + LookName(look) + ".png";
}

// Building `building` of street `street` of `set` in `look`, its click the only one judged, with
// its rendered picture (null when the file is missing).
struct RenderedRoof {
    streets::Street street;
    QImage image;
    std::string file;
};

inline RenderedRoof OneRenderedRoof(const std::string& set, std::size_t street, std::size_t building, Look look)
{
    RenderedRoof r{Dressed(Set(set)[street], look), {}, FileName(set, street, look)};
    r.street.clicks = {r.street.clicks[building]};
    r.street.judged = {building};
    r.image = QImage(QString(GPSPLAN_TEST_DATA_DIR) + "/rendered/" + QString::fromStdString(r.file));
    return r;
}

// The pictures whose roof corners check the POV-Ray camera against the program's photo camera:
// white roofs on black walls and ground, flat-shaded, at two tilts and both picture sizes.
struct CameraCheck {
    std::string file;
    streets::Street street;
};

inline std::vector<CameraCheck> CameraChecks()
{
    std::vector<CameraCheck> out;
    for (const double tilt : {22.0, 37.0}) {
        for (const int factor : {1, 2}) {
            streets::Street s = streets::NewStreet("camera_tilt_" + std::to_string(int(tilt)) + "_x" + std::to_string(factor), tilt,
                                                   streets::kSize * factor);
            const double scale = s.camera.range() / 300.0;
            for (const auto& [at, turn] : {std::pair{QPointF(-250, 180), 20.0}, std::pair{QPointF(230, 170), 65.0},
                                           std::pair{QPointF(0, 0), 0.0}, std::pair{QPointF(-220, -170), 40.0}, std::pair{QPointF(240, -150), 80.0}}) {
                streets::AddBuilding(s, at * factor, 25, turn, false, 12 * scale, 8 * scale, 255);
            }
            s.style = {};
            s.style.wallLightest = s.style.wallDarkest = 255;  // walls black
            s.style.groundGrey = 0;
            s.style.groundPatches = 0;
            s.style.groundNoise = 0;
            s.style.skyGrey = 0;
            out.push_back({"camera_tilt_" + std::to_string(int(tilt)) + "_x" + std::to_string(factor) + ".png", s});
        }
    }
    return out;
}

}  // namespace realistic
