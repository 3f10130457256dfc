#include "roofdetect/WallEdgeStoreys.h"

#include "roofdetect/WallEdgeBorder.h"
#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallEdgeCrease.h"
#include "roofdetect/WallEdgeGroundRamp.h"
#include "roofdetect/WallEdgeLine.h"
#include "roofdetect/WallEdgeShadowBorder.h"
#include "roofdetect/Median.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace roofdetect::wall_edge_detail {

namespace {

// A wall's lowest storeys are often of another grey than the wall above them (a shop front, an
// entrance, a plinth, a dark glass ground floor): the face's grey ends at the storey's top, not at
// the ground. A lower storey is part of the building: it lies inside the building's vertical edge
// and ends at a level line of the same wall, while where the building ends the same ground lies on
// both sides of the edge's line. At most this many storeys of different greys are followed below
// a face; more say the edge runs on into something else.
constexpr int kMostLowerStoreys = 3;

// The grey beside the edge's line on the side away from the face, just below `foot`: past the
// foot's blur along the line (kPastBlur) and as far across it as an end's grey is read
// (kEndGreyReach), clear of the edge's blur. None outside the picture.
std::optional<double> GreyBesideBelow(const WallFace& face, const VertexLine& line, int faceSide, double foot)
{
    const WindowPoint p = line.at(foot + PastBlur(face), -faceSide * EndGreyReach(face));
    if (!Seen(*face.window, p)) {
        return std::nullopt;
    }
    return face.window->GetSmoothGrayLevel(p.u, p.v);
}

// True when what lies beside the edge's line below `foot` is one grey over as far again across the
// line as GreyBesideBelow reads it, and as far again down it: within `tolerance` of `beside` twice
// as far across, and a reach farther down the line. The ground
// beside a foot goes on; a wall seen nearly edge-on beside the line (a sliver a few pixels wide at a
// crease) is narrower than that, and blur of more than a pixel mixes it with what lies beyond it
// into a grey of neither, which can match any storey's grey by chance. Up to a pixel's blur the read
// lies on the sliver or beyond it, each a grey of its own, and the ground may well change within
// twice the reach (a kerb, a marking): true there. Past the picture's border nothing tells otherwise.
bool BesideIsOneGrey(const WallFace& face, const VertexLine& line, int faceSide, double foot, double beside, double tolerance)
{
    if (face.reachScale <= 1.0) {
        return true;
    }
    auto near = [&](WindowPoint p) { return !Seen(*face.window, p) || std::abs(face.window->GetSmoothGrayLevel(p.u, p.v) - beside) <= tolerance; };
    return near(line.at(foot + PastBlur(face), -faceSide * 2.0 * EndGreyReach(face))) &&
           near(line.at(foot + PastBlur(face) + EndGreyReach(face), -faceSide * EndGreyReach(face)));
}

// True when the edge's line at `along` still parts grey `own` on the face's side from grey `beside`
// on the other: the grey read as far across the line on each side as an end's grey is read
// (kEndGreyReach, clear of the line's blur) lies nearer its own side's grey than the other's. On
// the face's side it is read along the roof's edge, as far below the face's bottom (`bottom`,
// which runs level with the roof's edge and crosses the line at a slant) as `along` lies below
// where the bottom meets the line: square across the line it would lie nearer the bottom, or
// above it, where the bottom falls away from the line.
bool LinePartsGreys(const WallFace& face, const FaceLines& lines, const EndLine& bottom, int faceSide, double along, double own, double beside)
{
    const double k = EndGreyReach(face) * lines.slant;
    const WindowPoint in = lines.at(k, along + bottom.slope * k);
    const WindowPoint out = lines.line.at(along, -faceSide * EndGreyReach(face));
    if (!Seen(*face.window, in) || !Seen(*face.window, out)) {
        return false;
    }
    const double half = std::abs(own - beside) / 2;
    return std::abs(face.window->GetSmoothGrayLevel(in.u, in.v) - own) < half && std::abs(face.window->GetSmoothGrayLevel(out.u, out.v) - beside) < half;
}

// Where the building's outline goes on down the edge's line below `foot`, parting grey `own` on the
// face's side from grey `beside` on the other (LinePartsGreys): the last whole step of it, followed
// from just past the foot's blur one pixel at a time as the face's edge is (two steps without it
// end it). The grey on the face's side is read along the roof's edge, across the foot at a slant,
// so the first step lies kPastBlur across the foot, as far along the line as that takes. None when
// it does not part them there: then no outline goes on. Nor does one where the places the two
// greys part at, read square across the line clear of the face's bottom, run off the line from the
// foot (PartingRunsOffTheLine): that is the border of the building's own shadow on the ground, and
// the grey below the face is shadowed ground beside lit ground, no storey.
std::optional<double> StoreyEdgeEnd(const WallFace& face, const FaceLines& lines, const EndLine& bottom, int faceSide, double own, double beside)
{
    const double foot = bottom.met;
    std::optional<double> last;
    std::vector<std::pair<double, double>> places;
    int missed = 0;
    for (double s = foot + PastBlur(face) * lines.slant; s <= lines.line.reach && missed < 2; s += 1.0) {
        if (LinePartsGreys(face, lines, bottom, faceSide, s, own, beside)) {
            const double inner = ClearOfTheBottom(face, lines, bottom, faceSide, s, 2.0 * EndGreyReach(face));
            if (inner >= EndGreyReach(face)) {
                if (const auto across = PartingAcross(face, lines.line, faceSide, s, own, beside, inner, 2.0 * EndGreyReach(face))) {
                    places.emplace_back(s, *across);
                }
            }
            last = s;
            missed = 0;
        } else if (!last) {
            return std::nullopt;
        } else {
            ++missed;
        }
    }
    // A storey whose bottom can be read lies at least as far below the foot as an end's grey is
    // read; a shorter parting is the grain of what lies below, or a storey inside the blur.
    if (!last || *last < foot + EndGreyReach(face)) {
        return std::nullopt;
    }
    if (PartingRunsOffTheLine(places, foot)) {
        return std::nullopt;
    }
    // Where the greys stopped parting beside the line, a shadow's border leaving it may have passed
    // the reads on the face's side within a few pixels: followed on where it goes, clear of the
    // face's bottom, it runs off the line as far as it reaches.
    FollowThePartingOn(face, lines, bottom, faceSide, own, beside, *last + 1.0, places);
    if (PartingRunsOffTheLine(places, foot)) {
        return std::nullopt;
    }
    return last;
}

// A storey's bottom, read beside the edge as the face's was, holds when its samples give a line
// at least a reading's reach (kEndGreyReach across) below the storey's top, so that its grey was
// read inside the storey and not on the face above; level with the roof's edge over the wall
// (BottomLevelWithTop); not hidden (FootHidden); inside the picture where it meets the edge and
// past it. `storey` is the face with the storey's grey; `edgeEnd` the last step of its edge.
std::optional<FaceEndRead> StoreyBottom(const WallFace& face, const WallFace& storey, const ShownEnds& shown, int faceSide, double storeyTop,
                                        double edgeEnd)
{
    const FaceLines& lines = shown.lines;
    const double guess = FootGuessInside(storey, lines.line, faceSide, 0.0, edgeEnd, storey.wallGray);
    const auto read = FaceEndBeside(storey, lines, guess, 1, kWallFootAgreement);
    if (!read || read->line.met - storeyTop < EndGreyReach(face) * lines.slant) {
        return std::nullopt;
    }
    if (!BottomLevelWithTop(shown.top.line, read->line, lines.side) || FootHidden(face, read->ends)) {
        return std::nullopt;
    }
    if (!Seen(*face.window, lines.line.at(read->line.met, 0.0)) ||
        !Seen(*face.window, lines.line.at(read->line.met + 2.0 * EndGreyReach(face) * lines.slant, 0.0))) {
        return std::nullopt;
    }
    return read;
}

// Where the grey `own` just past the face's bottom ends below it at a level line of the wall:
// followed down just inside the face's side of the edge (as the foot is guessed, FootGuessInside),
// it ends within the wall's own length below the bottom, at a bottom that shows as a face's does
// (straight beside the edge, meeting it where the grey ends) and runs level with the roof's edge
// over the wall. None otherwise.
std::optional<EndLine> LevelBandBelow(const WallFace& face, const ShownEnds& shown, int faceSide, const FaceEndRead& bottom, int own)
{
    WallFace band = face;
    band.wallGray = own;
    const VertexLine& line = shown.lines.line;
    const double end = FootGuessInside(band, line, faceSide, 0.0, bottom.line.met + PastBlur(face), own);
    if (end >= std::min(line.reach, 2.0 * bottom.line.met - shown.top.line.met)) {
        return std::nullopt;
    }
    const auto read = FaceEndBeside(band, shown.lines, end, 1, kWallFootAgreement);
    if (!read || !BottomLevelWithTop(shown.top.line, read->line, shown.lines.side)) {
        return std::nullopt;
    }
    return read->line;
}

// Blur spreads a step but makes no grey beyond the two it joins: past a foot on the ground the grey
// goes from the face's to the ground's and stays between them. A band whose grey lies beyond both
// (a storey darker, or lighter, than both the face above and the ground below) leaves the grey past
// the face's bottom going beyond them and coming back at the band's own bottom, its step to the
// ground; where the blur runs the band into the two steps about it, that overshoot is all that
// shows of it. A band of a grey between the two, its bottom past an end's reach, leaves the grey
// there still changing. Read across the bottom at each of its samples, from the crossing to three
// reaches past it (a band's bottom within two, the ground's grey at the third): how far the grey
// goes beyond the face's and the ground's, or still lies off the ground's at the reach; the median
// over the samples more than the grain beyond (`read`): a band, no foot.
bool BandBeyondTheGround(const WallFace& face, const FaceLines& lines, const FaceEndRead& bottom, const EndProfile& read)
{
    const double reach = EndGreyReach(face);
    std::vector<double> overshoots;
    for (std::size_t i = 0; i < bottom.ends.size(); ++i) {
        auto grey = [&](double past) {
            const WindowPoint p = lines.at(bottom.at[i], bottom.ends[i].along + past * lines.slant);
            return Seen(*face.window, p) ? std::optional<double>(face.window->GetSmoothGrayLevel(p.u, p.v)) : std::nullopt;
        };
        const auto faceGrey = grey(-reach), ground = grey(3.0 * reach);
        if (!faceGrey || !ground) {
            continue;
        }
        const double low = std::min(*faceGrey, *ground), high = std::max(*faceGrey, *ground);
        const auto atReach = grey(reach);
        double beyond = atReach ? std::abs(*ground - *atReach) : 0.0;
        for (double past = 0.0; past <= 3.0 * reach; past += 0.5) {
            if (const auto g = grey(past)) {
                beyond = std::max({beyond, *g - high, low - *g});
            }
        }
        overshoots.push_back(beyond);
    }
    return !overshoots.empty() && Median(std::move(overshoots)) > std::max(read.beyondGrain, read.groundGrain);
}

// At a crease the edge's line is the building's corner: both walls stand on it down to the foot,
// and a storey round the corner shows along it over its whole height, however thin it reads across
// the bottom of the face beside the edge, which crosses the line at a slant. Read along the line
// from an end's reach above the face's bottom (`faceBottom`) to three reaches below it, a
// storey's grey lies beyond every grey about it: the corner's above, the other wall's (halfway up,
// as AtACrease reads it) and the ground's below, on the line, past the face's bottom (`read`) and
// beside the line (`beside`); the border of a shadow that runs along the corner lies between the
// ground's greys. Beyond them by more than the grain of the bottom's samples and the few levels the ground
// rises beside a foot (kLeastBand): a storey, and the bottom is its top, no foot.
bool BandAlongTheCorner(const WallFace& face, const ShownEnds& shown, const FaceEndRead& faceBottom, int faceSide, const EndProfile& read,
                        double beside)
{
    const VertexLine& line = shown.lines.line;
    const double reach = EndGreyReach(face), bottom = faceBottom.line.met;
    auto grey = [&](double along, double across) {
        const WindowPoint p = line.at(along, across);
        return Seen(*face.window, p) ? std::optional<double>(face.window->GetSmoothGrayLevel(p.u, p.v)) : std::nullopt;
    };
    const auto corner = grey(bottom - reach, 0.0), ground = grey(bottom + 3.0 * reach, 0.0);
    const auto otherWall = grey((shown.top.line.met + bottom) / 2, -faceSide * reach);
    if (!corner || !ground || !otherWall) {
        return false;
    }
    const double low = std::min({*corner, *ground, *otherWall, beside, double(read.past)});
    const double high = std::max({*corner, *ground, *otherWall, beside, double(read.past)});
    double beyond = 0.0;
    for (double past = 0.0; past <= 3.0 * reach; past += 0.5) {
        if (const auto g = grey(bottom + past, 0.0)) {
            beyond = std::max({beyond, *g - high, low - *g});
        }
    }
    return beyond > std::max({kLeastBand, read.beyondGrain, read.groundGrain});
}

}  // namespace

std::optional<double> FootBelowLowerStoreys(const WallFace& face, const ShownEnds& shown, int faceSide)
{
    const VertexLine& line = shown.lines.line;
    FaceEndRead bottom = shown.bottom;
    for (int storeys = 0;; ++storeys) {
        const EndProfile read = ReadEndProfile(face, shown.lines, bottom, 1);
        const auto beside = GreyBesideBelow(face, line, faceSide, bottom.line.met);
        if (!beside) {
            return std::nullopt;
        }
        // The grey below the bottom, clear of its blur: the grey as far past it as an end's grey is
        // read, where the grey just past it is that grey with what the blur leaves of the face;
        // otherwise a band too thin to reach that far lies between, and its grey is the one just past.
        const int below = std::abs(read.justPast - read.past) <= read.inside + read.beyondGrain ? read.past : read.justPast;
        // Just past the face's bottom its grey mixed in can bring a storey's grey within the
        // tolerance of the ground's beside the line: where the grey just past lies off the grey
        // below towards the face's, the grey below, clear of that blur, is the one compared.
        const bool faceMixedIn = storeys == 0 && (read.justPast - below) * (face.wallGray - below) > 0;
        const bool oneGrey = std::abs((faceMixedIn ? below : read.justPast) - *beside) <= read.inside + read.beyondGrain;
        // One grey on both sides says ground only where the grey beside goes on as ground does:
        // otherwise whether a band ends below the face decides.
        const bool besideKnown = !oneGrey || BesideIsOneGrey(face, line, faceSide, bottom.line.met, *beside, read.inside + read.beyondGrain);
        const auto edgeEnd = oneGrey ? std::nullopt : StoreyEdgeEnd(face, shown.lines, bottom.line, faceSide, below, *beside);
        if (!edgeEnd) {
            const bool atACrease = AtACrease(face, line, faceSide, shown.top.line.met, shown.bottom.line.met, *beside, read);
            if (atACrease && storeys < kMostLowerStoreys) {
                // A storey round the corner whose bottom shows: followed to its own bottom, or no foot.
                if (const auto step = StoreyStepBelowACrease(face, shown, bottom, read)) {
                    WallFace storey = face;
                    storey.wallGray = step->grey;
                    const auto storeyBottom = StoreyBottom(face, storey, shown, faceSide, bottom.line.met, step->end);
                    if (!storeyBottom || ShadowBelowTheFace(shown, *storeyBottom, step->grey)) {
                        return std::nullopt;
                    }
                    bottom = *storeyBottom;
                    continue;
                }
            }
            // A level band below whose grey differs from the grey beside the line is a lower storey
            // only where its bottom, a level line of the wall, ends or turns at the building's edge
            // (BandBottomTurnsAtTheLine). One going straight on past the edge's line lies on the
            // ground, which runs on beside the building: the border of the building's own shadow
            // running along the foot, or the darker strip of ground along the wall, where the wall
            // hides the sky's light.
            if (const auto level = LevelBandBelow(face, shown, faceSide, bottom, below);
                level && (!besideKnown || ((!oneGrey || atACrease) && BandBottomTurnsAtTheLine(face, shown.lines, *level, below)))) {
                return std::nullopt;
            }
            // One grey on both sides said ground, but the grey beside does not go on as ground
            // does: nothing shows that the face ended on the ground.
            if (oneGrey && !besideKnown) {
                return std::nullopt;
            }
            // Up to a pixel's blur the rules above read a storey's steps apart beside the edge, but
            // not one too thin across the face's bottom there: at a crease it shows along the
            // corner. Blurred more, a storey round a crease can hide inside their ramps, and the
            // band shows beyond the greys about it beside the edge. (Elsewhere a dark line at the
            // foot, where the sky's light reaches less of the ground, passes for such a band in a
            // photograph.)
            if (atACrease && (face.reachScale > 1.0 ? BandBeyondTheGround(face, shown.lines, bottom, read)
                                                    : BandAlongTheCorner(face, shown, bottom, faceSide, read, *beside))) {
                return std::nullopt;
            }
            const EndProfile top = ReadEndProfile(face, shown.lines, shown.top, -1);
            // The face's own bottom on the building's own shadow: the shadow's border meets it at
            // the foot, which lies on the ground.
            if (storeys == 0 && OwnShadowWedgeBelow(face, shown.lines, shown.top, bottom)) {
                return bottom.line.met;
            }
            return OneGroundBeyond(bottom, read, top) && !RampGoesOnPastTheBlur(face, shown.lines, bottom, read, top) ? std::optional<double>(bottom.line.met)
                                                                                                                   : std::nullopt;
        }
        if (storeys == kMostLowerStoreys) {
            return std::nullopt;
        }
        WallFace storey = face;
        storey.wallGray = below;
        const auto storeyBottom = StoreyBottom(face, storey, shown, faceSide, bottom.line.met, *edgeEnd);
        if (!storeyBottom || ShadowBelowTheFace(shown, *storeyBottom, below)) {
            return std::nullopt;
        }
        bottom = *storeyBottom;
    }
}

}  // namespace roofdetect::wall_edge_detail
