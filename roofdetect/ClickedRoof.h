#pragma once
// Which wall edges stand on the roof that was clicked. Two roofs that touch in the picture (a
// taller building in front of a lower one) in greys the roof region's band joins grow into one
// region, and a wall edge from the other building's corner would give that building's height to
// the roof clicked. The two are told apart by the boundary between them, where the roof's grey
// steps. Window positions as in GreyLevels.h.

#include "roofdetect/EdgeMask.h"
#include "roofdetect/GreyLevels.h"
#include "roofdetect/WallEdge.h"

#include <optional>
#include <vector>

namespace roofdetect {

// The roof's grey along the straight way from (u0, v0) to (u1, v1), one reading a pixel apart
// (rounded to the nearest pixel): the mean of the 5 x 5 pixels about it where every pixel up to
// 3 pixels beyond that box lies in the region's `band` (clear of the grey blur mixes in from the
// walls and the ground), none elsewhere.
std::vector<std::optional<double>> RoofGreyAlongTheWay(const AnalysisWindow& window, const ByteMask& band, double u0, double v0, double u1, double v1);

// True when readings along a way (RoofGreyAlongTheWay) step at a boundary between two roofs.
// Each reading is compared with the first reading at least 8 pixels (a span) farther along,
// across any gap where readings dropped out. A step is a pair that differs by more than the
// roof's drift (the median change per pixel of the pairs apart from it; of readings half a span
// apart beside it where too few pairs lie apart) and its texture allow: 3.5 times the spread of
// those pairs beyond the drift, at most 1.75 levels more than 3.5 times the roof's `texture` about
// the click (RoofTextureAboutTheClick), at least 1.75 levels and 3 times that texture. And it
// steps for good: the grey a span beyond it still differs the same way, by as much, from the grey
// a span before it (the way's first or last reading where it ends sooner). A roof whose grey
// drifts smoothly, or whose texture rises and falls back within a span, is one roof. Fewer than 8
// pairs: too few to read the grain and drift, and only a lasting step of more than 5.25 levels,
// and more than the texture step and 1.75 levels, is a boundary. Nor is any step a boundary where
// the way falls and later rises back by more than 1.75 levels within a span, ends on the grey it
// starts from (the medians of its first and last span's readings) and is nowhere lighter than that
// grey (within 1.75 levels and 3 times the texture): a shadow on the roof darkens a stretch of it,
// which the way leaves before it ends, while a way onto another roof ends on that roof's grey.
bool RoofGreyStepsOnTheWay(const std::vector<std::optional<double>>& readings, double texture = 0.0);

// The roof's own texture about the click (window pixel u, v): stains, patches, moss. The spread,
// as a standard deviation, of what box means (RoofGreyAlongTheWay's boxes) a span apart across and
// along the window differ by beyond the roof's shading (each direction's median change), read from
// places 4 pixels apart within 16 pixels of the click; 0 where fewer than 8 pairs can be read.
// Robust to a boundary crossing a few of the pairs.
double RoofTextureAboutTheClick(const AnalysisWindow& window, const ByteMask& band, int u, int v);

// The candidates that stand on the roof that was clicked: those whose vertex the way from the
// click (`clickU`, `clickV` window position) reaches without the roof's grey stepping
// (RoofGreyStepsOnTheWay). Two roofs that touch in the picture (a taller building in front of a
// lower one) in greys the roof region's band joins grow into one region; a wall edge from the
// other building's corner would give that building's height. The way runs inside the region's
// band (the shortest way that keeps deep enough in it for the roof's grey to be read, pulled
// taut), so that it reaches the vertex across the roof the vertex stands on, also where the
// region's outline turns in between them and the straight line would leave the region. Where too
// little of the way lies well inside the band to tell, the candidate stays.
// Within `shadedReach` pixels of the candidate's top vertex (the corner, on the roof's outer edge)
// the slab may lie in its parapet's shadow under a low sun, in that shadow's soft border and in the
// shade the parapet casts from the sky: its grey falls towards the corner there as it would at a
// boundary onto a darker roof. A fall towards the corner with a reading within that reach, spread
// over the span compared (neither half of it holds more than two thirds of it), is no boundary: a
// shade takes light away, and its soft border and the sky's shade fall gradually, while a boundary
// steps as sharply as the picture's blur. A rise there, or a fall held in a sharp step, is a
// boundary as anywhere, except a fall with both its readings within that reach after which the
// grey keeps darkening to the way's end, its last half span falling at least as fast as the stretch
// from the fall on: the parapets hide ever more of the sky towards the corner, while another roof
// beyond a boundary levels off on its own grey. Those readings still count in the roof's drift and
// grain along the way, in whether a step lasts and in whether the steps are a shadow's borders;
// where no step lies among
// them, the way read short of them may also show its steps to be a shadow's borders (a fitting's
// shadow across the slab), since the slab's grey by the corner says nothing of which roof it is.
// Where the click lies in a small dark spot on the slab (a fitting's soft shadow), lighter slab
// coming back within a span on every side of it that stays in the band, the way is read from the
// spot's rim on: the slab's grey, not the shadow's, is the clicked roof's.
// Where the way steps, the dark patches it crosses on the slab are looked at round about: a dip of
// the way's grey (a fall of more than the least step within a span, outside the corner's shade,
// that comes back to the slab's grey before it, or at least half way there) whose darkest pixel
// lighter slab closes in on from every side within `fitting` pixels (the widest fitting and its
// shadow) is a fitting's shadow or a stain, and the way is read again without it: the slab before
// and after such a patch is one. Another roof begins at a line (its coping, its parapet, a wall's
// top) that runs on beyond a fitting's width along the way's sides. `fitting` 0: no patch is left
// out. Where `fitting` is known, the drift a step is judged against is only what the whole way,
// read in stretches longer than a stain (half a fitting's width), also shows, the one nearer no
// drift (none where they disagree): one slab is one material lit by one sun, its grey drifts
// slowly over all of it, and the flank of a light blotch beside a step is no drift of the slab.
std::vector<WallCandidate> OnTheClickedRoof(const std::vector<WallCandidate>& candidates, const AnalysisWindow& window, const ByteMask& band,
                                            double clickU, double clickV, double shadedReach = 0.0, int fitting = 0);

}  // namespace roofdetect
