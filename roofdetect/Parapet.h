#pragma once
// Most flat roofs have a parapet round their edge: a low wall, 0.5 to 1 m high and 0.2 to 0.3 m
// thick, whose top (the coping) is the building's height and its outer side the roof's outer
// edge. The roof region grown from the click (EdgeMask.h) is the roof's slab, which lies lower
// inside the parapet: the coping is lighter than the slab and the parapet's inner faces stand on
// it as a wall's face does, darker. Seen from the camera, a parapet's coping lies beyond the slab
// by its thickness all round, and the far parapet shows its inner face in between, upright: the
// coping there stands above the slab's edge in the picture by the inner face's height, along the
// picture's vertical (away from the nadir's picture point). The near parapet hides the slab's edge
// behind its coping. The region, and the outline traced from it, would run inside the parapet and
// the roof fall short of the building. This step moves the region out across that band to the
// coping's outer side, where the ground or a wall starts. Window positions as in GreyLevels.h.

#include "photoinput/PhotoGeometry.h"
#include "photoinput/PhotoModel.h"
#include "roofdetect/EdgeMask.h"

namespace roofdetect {

// A parapet is at most this high and thick (metres).
inline constexpr double kParapetHighest = 1.0;
inline constexpr double kParapetThickest = 0.3;
// Aerial pictures are taken with the sun at least this high (degrees above the horizon), when a
// metre's height casts 1.7 m of shadow on level ground.
inline constexpr double kLowestSunDegrees = 30.0;
// A fitting on a roof (a box, a tank) is at most this wide (metres).
inline constexpr double kFittingWidestMetres = 3.0;

// At most how many pixels a metre across the view covers on a roof at photo height y0: as large as
// a roof standing up to half the eye's altitude above the ground shows it.
double RoofPixelsPerMetre(const ObliqueCamera& camera, double y0);

// The angle between the ray through photo point p and the vertical (radians, 0 to pi).
double RayAngleFromTheVertical(const ObliqueCamera& camera, PhotoPoint p);

// How far above the slab's edge (window pixels) the far parapet's coping can show its outer side,
// read from the camera at photo height y0: its inner face upright and its coping, as large as a
// roof standing up to half the eye's altitude above the ground shows them, with a pixel of blur on
// either side.
int ParapetReach(const ObliqueCamera& camera, double y0);

// The parapet's band across each side of the roof in the picture (pixels, as large as ParapetReach
// reads them at photo height y0). The coping's thickness (with a pixel of blur on either side)
// lies beyond the slab on every side; the far parapet's upright inner face adds its height along
// the picture's vertical, which runs through the nadir's picture point: across a side it adds that
// height times how far the side's outside faces away from the nadir, and nothing where it faces
// the nadir (there the near parapet's coping hides the slab's edge, and the wall shows beyond).
struct ParapetBand {
    double coping = 0.0;   // across every side
    double upright = 0.0;  // along the vertical, away from the nadir
    PhotoPoint nadir{};    // where the picture's verticals meet (photo coordinates)
    // Under a low sun the parapet's shadow on the slab, with its inner face and a pixel of blur on
    // either side (ParapetShadowAt), inwards of the coping on the sides the sun faces (0: none).
    double shadow = 0.0;
    // The coping's own width, as large as the camera shows it square to the view, without the blur
    // (0: not known), and how the view foreshortens its flat top along the picture's vertical
    // (the cosine of the ray's lean from the vertical).
    double copingAlone = 0.0;
    double copingTopShows = 1.0;
    // Across the side through `middle` whose outside lies along unit vector (nx, ny).
    double Across(PhotoPoint middle, double nx, double ny) const;
    // The coping's own width across that side: its flat top foreshortened as far as the side runs
    // square to the picture's vertical (towards or away from the nadir).
    double CopingAcross(PhotoPoint middle, double nx, double ny) const;
    // How square to the picture's vertical the side through `middle` runs: the cosine between its
    // outward normal (nx, ny) and the direction away from the nadir (1 at the nadir itself).
    double Facing(PhotoPoint middle, double nx, double ny) const;
};
ParapetBand ParapetBandAt(const ObliqueCamera& camera, double y0, PhotoPoint nadir);

// Widens the roof region (kMaskRegion in `edge`, within `box`) across the far parapet's band. Above
// the top pixel of each of the region's columns, the grey falls from the roof's to the outside's
// (the ground or a wall behind, read beyond `reach`) and pauses on the way where the inner face
// and the coping lie; the pixels up to the last one off the outside's grey close the gap. Only a
// band that runs along the edge for a stretch counts, as a parapet runs along the whole side of
// its roof: a kerb or a bench on the ground behind the building does not. Below and beside the slab the
// near and side parapets show their copings, roof grey or lighter, which the region takes in
// already: walls stand there, whose tops are no parapet. The region box and `band` (the region
// widened as MarkRoofEdge widens it) are rebuilt for the wider region.
void ReachOverTheParapet(const AnalysisWindow& window, int roofGray, int reach, ByteMask& edge, ByteMask& band, RegionBox& box);

// Under a low sun a parapet casts its shadow on its slab along the sides facing the sun: a dark
// band bounded outside by the parapet's inner face and inside by a border parallel to the side, no
// wider than the parapet's height times the sun's shadow length. The region grown from the click
// is the lit slab and stops at that border, and the far parapet's upright inner face, in its own
// shade on those sides, widens the band. Beyond it the coping's lit top shows as a light line, a
// coping's width, and past that the outside (the ground, a wall). Sizes in pixels as the camera
// gives them at photo height y0 (RoofPixelsPerMetre, an upper bound).
struct ParapetShadow {
    int reach = 0;   // the shadow's band with the inner face and a pixel of blur on either side
    int coping = 0;  // the coping's width with a pixel of blur on either side
    PhotoPoint nadir{};  // where the picture's verticals meet (photo coordinates)
    // The widest fitting on a roof (kFittingWidestMetres) with a pixel of blur on either side: a
    // fitting and its shadow beside the slab show a dark band and a light edge across no more.
    int fitting = 0;
};
ParapetShadow ParapetShadowAt(const ObliqueCamera& camera, double y0);

// Widens the roof region (kMaskRegion in `edge`, within `box`) across a parapet's shadow on the
// slab to the coping's outer side. From each region pixel whose neighbour along a row or column is
// no region, the pixels beyond are read outwards: a band darker than the roof's grey, then a light
// line (at least half way from the band's darkest to the roof's grey) no wider than the coping,
// then the outside (below a side whose walls show, not the band's grey again: that is a ledge
// across a facade). Not straight towards the nadir's picture point, where the walls hang below
// the near coping. Only a band that runs along the edge for a stretch counts, as the parapet's
// shadow runs along the whole side the sun faces: one longer than twice the shadow's reach, or
// one longer than the widest fitting (a fitting and its shadow beside the slab are no longer)
// where the scans across it read one parapet's shadow along one side (the coping found all along
// it, at one depth, beyond a band wider than the coping). Holes the band then encloses (a fitting
// and its shadow beside the parapet) become region, so the outline runs round the coping. The
// region box and `band` (the region widened as MarkRoofEdge widens it) are rebuilt for the wider
// region.
void ReachOverTheParapetsShadow(const AnalysisWindow& window, int roofGray, const ParapetShadow& sizes, ByteMask& edge, ByteMask& band,
                                RegionBox& box);

}  // namespace roofdetect
