#pragma once
// The tests' street scenes written as a POV-Ray 3.7 scene, so that an independent photo-realistic
// renderer draws the same buildings the tests' own renderer (SceneRender.h) draws: the same scene
// description, seen by a POV-Ray camera that reproduces ViewCamera exactly (eye, view direction,
// focal length, picture size and pixel centres). The look is a parameter: flat-shaded (every
// surface its own grey, no light, the exact geometry), or lit by the sun as an area light (soft
// cast shadows) and by the sky through radiosity (a face darkens towards its foot), plain or with
// materials (concrete and tiled walls with stains, recessed windows with frames and glass, ledges
// and shallow balconies), roof fittings and objects on the ground.
//
// The writer reads from the description: footprints, heights, roof greys, wall greys
// (WallGrey), lower storeys, parapets with their coping, spikes, the ground's grey, patches and
// grain, the roofs' and walls' grain, the sky's grey, and lit, the sun's azimuth and elevation
// and the shade of what it does not reach (Style::shadowShade of level ground). The tests'
// renderer's own looks (roof shading, blotches and stains, its window panes) it leaves out; the
// materials bring their own.
// Lit, every surface's colour is its grey divided by the light it would get unshaded, so that an
// open roof, an open wall face and open ground show about the greys the description gives; what
// the light adds is the light's own: shadows, sky light that fades towards a foot, penumbras.
//
// Rendering with PovOptions (one render thread, no jitter) gives the same bytes on every run.

#include <span>
#include <string>
#include <vector>

#include <QPointF>

#include "tests/scene/SceneRender.h"
#include "tests/scene/ViewCamera.h"

namespace testscene {

struct PovLook {
    // The sun as an area light and sky light by radiosity; false: flat-shaded, every surface
    // showing its own grey whatever its light, with no shadows.
    bool lit = false;
    // The sun's elevation when the style gives none (Style::sunElevationDegrees 0), degrees.
    double sunElevationDegrees = 55.0;
    // The sun's disc as seen from the ground, degrees: the width of a shadow's penumbra per
    // metre of the caster's height.
    double sunDiscDegrees = 1.0;
    // Concrete and tiled walls with stains, windows recessed into the walls above any lower
    // storey with frames and glass, ledges and shallow balconies, roofs with stains.
    bool materials = false;
    // Boxes and tanks on the roofs, kept 1.5 m inside the roof's edge (inside a parapet) and
    // clear of every `keepClear` point.
    bool roofFittings = false;
    // Asphalt with markings, cars and trees on the ground, kept clear of every building's picture
    // (roof and walls down to their feet) so that no foot is hidden.
    bool groundObjects = false;
    // Photo points roof fittings keep kClickClearance metres away from (the clicks on the roofs).
    std::vector<QPointF> keepClear;
    unsigned seed = 1;  // the materials' and objects' draw
};

inline constexpr double kClickClearance = 4.0;

// The scene file for POV-Ray 3.7.
std::string PovScene(const ViewCamera& camera, std::span<const Building> buildings, const Style& style, std::span<const Spike> spikes,
                     const PovLook& look);

// The command-line options that render the scene at the camera's picture size with one render
// thread, antialiasing without jitter and linear output (file gamma 1, so that a flat-shaded grey
// g comes out as level g), to PNG; the input and output files are the caller's.
std::string PovOptions(const ViewCamera& camera, const PovLook& look);

}  // namespace testscene
