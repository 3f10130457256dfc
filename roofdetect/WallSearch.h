#pragma once
// The wall face below a found roof, in the analysis window (GreyLevels.h; y grows upwards, so a
// smaller y lies lower in the picture).
//
// In the oblique picture the wall that faces the viewer lies below the roof's lowest corner,
// darker than the roof and of nearly one grey. FindWallStart finds a pixel of that face just below
// the lowest corner; MarkWallArea follows the face row by row up to the roof and down to the
// ground, records its left and right boundary pixels and marks them in the class mask for the
// wall edge selection (WallEdge.h).

#include "roofdetect/EdgeMask.h"
#include "roofdetect/PolygonFit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace roofdetect {

// The search box below the lowest corner (x0, y0): columns x0 - 20 .. x0 + 20 within 2..498,
// rows y0 - 1 down to y0 - 20, the upper row at most 388 and the lower one at least 2 (in a larger
// window, two short of its last column and row).
inline constexpr int kWallSearchReach = 20;
// A wall start is the pixel whose predecessors in its row of one grey number more than this.
inline constexpr int kWallRunLength = 9;
// A run of a face's grey goes on past at most this many pixels off it side by side: a window, a
// sign or a pipe on the wall, a metre or two across (1.5 m at kSizesSetAtMetresPerUnit); on a
// picture that shows a metre over more pixels, as many more (AnalysisWindow::SizeOnBuilding).
inline constexpr int kDetailGap = 8;
// One grey of a face, as a photograph shows it: the greys of a run span at most this many levels.
// A flat face's pixels differ by the sensor's noise and the compression's grain, a level or two
// either way (a standard deviation of about 1.5 levels spans about 5 over a run of 11 pixels);
// what the face is told apart from (the roof 30 levels or more above it, anything off the face
// 20 levels away) rises by far more across its edge, even blurred over a pixel or two.
inline constexpr int kFaceGrain = 6;
// A pixel belongs to the face within this many grey levels of the face's grey, both ends included.
inline constexpr int kWallFaceTolerance = 20;

struct WallStart {
    MaskPixel pixel;  // window position where the face starts
    int grey = 0;     // its grey level, the face's grey (pWallGray)
};

// FindWallStart: the wall face's start below the lowest corner of the table that is not merged
// (smallest v, the earlier row among equals). Scans the search box row by row from the top, each
// row left to right, first for greys in roofGray - 60 < g < roofGray - 30, then, when that band
// has no start, in roofGray - 120 < g < roofGray - 60. The start is the pixel that ends the first
// run of 11 pixels of a row in the band, of one grey as a photograph shows a flat face: their
// greys span at most kFaceGrain levels and hold level along the run (no steady drift, as a row
// along a slanted edge shows); the start's grey is the run's median. Up to kDetailGap pixels off
// the band side by side (a window, a sign) interrupt a run without ending it. A start whose column,
// followed upwards while it keeps the start's grey, does not meet roof grey (the roof's within
// kRoofBand, or brighter) within three rows is no face but flat ground beside the building: the
// scan goes on past it. A start in a row or two of greys between the roof's and those of the face
// below them (the roof's edge falling between pixel rows) is no face: the search goes on below
// those rows, keeping that start when it finds none. None without a kept corner or without a
// start in either band.
std::optional<WallStart> FindWallStart(const AnalysisWindow& window, int roofGray, const std::vector<RoofCorner>& corners);

// The wall faces to try for a wall edge, in order: first the one FindWallStart gives (when it
// gives one); then the faces of other greys under the kept corners, lowest corner first (the
// earlier row among equals), one face per grey. Below a corner where two walls meet (a crease)
// lie both walls' faces, and the one below the lowest corner may be seen nearly edge-on, too
// narrow at its ends to measure,
// while the other is seen squarely; where two corners tie for lowest, the other one's face may
// be the one that shows the wall. Below each corner the search is FindWallStart's, with every
// pixel within half kWallFaceTolerance of a face already found counted outside the bands: that
// face is the same one. The two faces at a crease may be lit alike, less than the face tolerance
// apart, and a face that shows no edge of its own must not hide the other one. Empty without a
// start.
std::vector<WallStart> FindWallStarts(const AnalysisWindow& window, int roofGray, const std::vector<RoofCorner>& corners);

// The dark faces to try where none of FindWallStarts shows a wall edge: as FindWallStarts, in the
// one band roofGray - 150 < g < roofGray - 120. A wall in shade below a bright roof (a dark
// material, the sun behind it) lies farther below the roof's grey than the faces' bands reach, and
// is still a face where it is a run of one grey hanging from the roof. The band's floor keeps out
// the ground's darkest greys (asphalt reads 150 levels and more below a bright roof), which hang
// from a roof's edge wherever a wall is seen edge-on and, taken for a face, would be flooded over
// the whole window. Far below the roof's grey lie also the ground in shade and the walls of
// nearer buildings in shade, below a roof's corner as often as its own wall: the faces of the
// lighter greys, where they show a wall edge, keep their turn before these. `stepRamp` is how wide
// the picture's steps read (the roof's outline read one step at a time,
// wall_edge_detail::RoofOutlineRamp; 0 where none read): a blur spreads the step from such a face's
// grey up to its roof's, well over a hundred levels, over more rows than a pixel's blur leaves, and
// the roof is looked for as much farther above the face's last row as the blur's sigma spreads it.
std::vector<WallStart> FindDarkWallStarts(const AnalysisWindow& window, int roofGray, const std::vector<RoofCorner>& corners, double stepRamp = 0.0);

// What the face through `start` (of grey wallGray, its pixels within kWallFaceTolerance) encloses:
// windows, doors, signs and stains on a wall are details of the face, not its end, however their
// grey differs. The face is the pixels of its grey connected to `start` (side by side); what it
// encloses is every group of other pixels that no way off the face (side by side or corner to
// corner, between face pixels more than two pixels apart) leads out of its box from, unless that
// group holds roof grey (a nearer roof seen through a gap between two faces is no detail of
// either) or is larger than a quarter of the face (no window is). A group as wide as half the
// face is a band across it (a lower storey whose blurred edge to the ground passes through the
// face's grey), the others details of it. Nothing is enclosed when `start` is off the face.
inline constexpr std::uint8_t kFaceDetail = 1;
inline constexpr std::uint8_t kFaceBand = 2;
struct FaceDetails {
    int wallGray = 0;  // the face's grey
    ByteMask mask;     // kFaceDetail or kFaceBand on what it encloses
    ByteMask face;     // kFaceComponent on the face's own pixels, connected side by side to the start
};
// The code of FaceDetails::face on the face's pixels. Any start on them floods the same face, so
// its details hold for every such start of the same grey.
inline constexpr std::uint8_t kFaceComponent = 1;
FaceDetails EnclosedByTheFace(const AnalysisWindow& window, int wallGray, int roofGray, MaskPixel start);

// True when window position (u, v) lies on the face of grey `wallGray` or on what it encloses
// (`details`, EnclosedByTheFace, when they are that face's; none: nothing).
bool OnTheFace(const AnalysisWindow& window, int wallGray, const FaceDetails* details, double u, double v);

// True when window position (u, v) lies on a detail the face of grey `wallGray` encloses (not on
// a band across it), off the face's own grey.
bool OnADetailOfTheFace(const AnalysisWindow& window, int wallGray, const FaceDetails* details, double u, double v);

// MarkWallArea: follows the face of grey wallGray (pixels within +-20) from `start`: upwards from
// the row above it to row 390, then downwards from its own row to row 0, along a centre column
// that starts at start.x in each pass. In every row whose centre pixel is on the face it records
// the last face pixel to the right of the centre (when the face stops before column 500; that
// column then becomes the right edge r), then the last face pixel to the left (when the face stops
// after column 0; the centre then moves to the middle of that pixel and r, halves to even); a row
// whose centre is off the face ends the pass. r starts at 500 and carries over between rows and
// passes. Clears `edge` and marks every recorded pixel kMaskTraced. Returns the recorded pixels in
// order (within a row the right one first); their number bounds the wall edge chains. A pixel the
// face encloses (`details`, EnclosedByTheFace) is on the face: the face's sides are where it meets
// what lies beside it, not a window's edge.
std::vector<MaskPixel> MarkWallArea(const AnalysisWindow& window, int wallGray, MaskPixel start, ByteMask& edge,
                                    const FaceDetails* details = nullptr);

}  // namespace roofdetect
