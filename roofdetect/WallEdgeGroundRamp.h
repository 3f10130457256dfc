#pragma once
// What lies past an end of the face, and the ramp from the face to the ground. A foot that stands
// has one ground beyond it, reached in one step no wider than the blur the face's top shows in the
// same picture; a wider ramp, or a band of another grey just past the bottom, says that a storey too
// low to follow inside the blur, or something nearer, lies between the face and the ground.

#include "roofdetect/WallEdgeFaceEnds.h"

namespace roofdetect::wall_edge_detail {

// What lies past an end of the face (the top: dir -1, the bottom: dir +1), read beside the edge at
// each of the end's samples, across the end: kPastBlur past it (`justPast`) and as far as an end's
// grey is read (kEndGreyReach, `past`); what the blur leaves of the face's grey kPastBlur inside
// it (`inside`, its difference from the face's grey farther in); and the step from the face's grey
// to the grey beyond (`step`): each the median over the samples. A blurred step is antisymmetric
// about its crossing, so on a clean step as much of the face's grey lies past it as is missing
// inside it. `faceGrain` and `beyondGrain` are how far single greys of the face and of what lies
// beyond scatter along the end (the range of each over the samples; beyond, the larger range of
// the two readings past it), with a level for rounding; `groundGrain` the grain about the point
// read twice as far past the end (the median over the samples), clear of any thin band next to it.
// `ramp` is how wide the step's ramp reads across the end (RampAcross), `rampBeyond` its share on
// the side beyond the crossing, doubled; `rampGrain` and `rampBeyondGrain` how far each scatters
// over the samples.
struct EndProfile {
    int justPast = 0;
    int past = 0;
    double inside = 0.0;
    double step = 0.0;
    double faceGrain = 0.0;
    double beyondGrain = 0.0;
    double groundGrain = 0.0;
    double ramp = 0.0;
    double rampBeyond = 0.0;
    double rampGrain = 0.0;
    double rampBeyondGrain = 0.0;
};

// The profile of the end `end` of the face (the top: dir -1, the bottom: dir +1), read beside the
// edge at each of its samples.
EndProfile ReadEndProfile(const WallFace& face, const FaceLines& lines, const FaceEndRead& end, int dir);

// A foot that stands has one ground beyond it. The step from the face to it is no wider than the
// face's top (`top`), a step in the same picture, shows the blur makes one: what is left of the
// face's grey kPastBlur inside the bottom, for the step's size, is no more than at the top
// (allowing for the pixel grid's phase, kPixelPhase, the face's grain and a level of rounding): a
// thin band of a grey between the face's and the ground's (a storey too low to follow inside the
// blur) makes a ramp that looks like a wider blur. The grey just past the bottom is the grey
// farther out less what the blur leaves (within the grain beyond, or of the ground farther out);
// otherwise a band of another grey lies between. The grey beyond changes no more farther out (EndsOnMixedGrey).
// And the ramp from the face to the ground is one step (OneStepToTheGround).
bool OneGroundBeyond(const FaceEndRead& bottom, const EndProfile& read, const EndProfile& top);

// One blurred step settles within three of its blur's sigmas past its crossing (the grey left of
// the step there is a thousandth of it); the face's top, one step in the same picture, gives that
// sigma (its `ramp`, from a quarter of the way to three quarters, is 1.35 sigma). Past a foot on
// the ground the grey so settles on the ground's. Below a lower storey's top it does not: the
// storey's own step to the ground lies a storey's height farther on, and the grey read a reach
// (kEndGreyReach) past the settled point goes on the way the step went, by more than the ground's
// grain there (`read.groundGrain`) and the few levels the ground rises beside a foot (kLeastBand).
// The blur of more than a pixel runs such a storey into one ramp with the face's bottom, where the
// reads at kPastBlur and kEndGreyReach past it, inside that ramp, tell it only from a large change.
// True when the grey so goes on at most of the bottom's samples: the bottom is no foot. Read only
// where the picture is blurred by more than a pixel (`face.reachScale` above 1); sharper,
// kEndGreyReach lies three sigmas past the crossing already, and OneGroundBeyond compares the grey
// there.
bool RampGoesOnPastTheBlur(const WallFace& face, const FaceLines& lines, const FaceEndRead& bottom, const EndProfile& read, const EndProfile& top);

// A shadow on the ground is the same ground in less light: its grey is a share of the lit
// ground's, from the sky light alone. Where the sun stands behind the wall, the building's own
// shadow lies on the ground below the face; the border of the shadow cast by the wall's vertical
// edge runs on from the foot along the ground towards the nadir, in line with that edge, and the
// shadow's far border, cast by the roof's edge, runs level with the face's bottom. So below the
// face a darker band reads as a lower storey would: bounded by the edge's line, ending at a level
// line. Both sides of its border are ground, and the face ended at its foot. The shadow reads
// along the line as long as the wall over tan(sun's elevation) tan(tilt): under a sun up to 70
// degrees high, at the tilts the detection takes (up to 39 degrees), at least 0.45 of the wall; a
// lower storey is a small part of its building. True when the band of grey `band` between the
// face's bottom (`shown`) and `bandBottom` may be such a shadow: a share of the ground's grey
// beyond its bottom (kShadeLeast to kShadeMost of it) and at least kShadowLeastLength of the face
// above it long. No storey is followed there.
bool ShadowBelowTheFace(const ShownEnds& shown, const FaceEndRead& bandBottom, int band);

}  // namespace roofdetect::wall_edge_detail
