#include "roofdetect/AutoRoof.h"

#include "photoinput/Calibration.h"
#include "photoinput/OutlineHitTest.h"
#include "photoinput/PhotoPicking.h"
#include "roofdetect/ClickedRoof.h"
#include "roofdetect/FoundRoof.h"
#include "roofdetect/Parapet.h"
#include "roofdetect/RoofDetector.h"
#include "roofdetect/WallEdgeBlur.h"
#include "roofdetect/WallEdgeConstants.h"
#include "roofdetect/WallEdgeOwnRoof.h"
#include "roofdetect/WallHeight.h"
#include "roofdetect/WallSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace roofdetect {

namespace {

// A wall's top this near the outline's corner (photo units) is that corner: the roofs are traced
// within as much.
constexpr double kWallTopOnTheCorner = 3.0;

// A double-click that finds no roof stores nothing and says so, so that the user knows it was
// taken.
AutoRoofResult NoRoofThere(AutoRoofOutcome outcome)
{
    AutoRoofResult result;
    result.outcome = outcome;
    result.message = kNoRoofFoundMessage;
    return result;
}

// What the wall edge search reads besides the roof and the face: the camera, the stored roof's
// vertices (RoofVertexCorners), the picture's bright peak and the click's window position.
struct WallSetting {
    const ObliqueCamera* camera = nullptr;
    std::vector<MaskPixel> vertices;
    int peak = 0;
    WindowPoint click;
    // The vertices laid on the roof's outer edge, one for each of `vertices`: tried instead of
    // them, each where its vertex stands off the face (FindWallEdge); none: `vertices` are tried.
    const std::vector<MaskPixel>* outer = nullptr;
    // The roof's outline laid on its outer edge (the half grey of its step), one vertex for each
    // of `vertices`, and how far the picture's blur mixes greys about it (pixels).
    const std::vector<MaskPixel>* outline = nullptr;
    double blurReach = 0.0;
};

// The details of the face of `start`'s grey that `start` lies on: read once per face, as the
// corners tried first and those on the roof's outer edge often stand above the same face. Held in
// a deque, so that those read earlier stay where they are.
const FaceDetails& DetailsOfTheFace(const RoofDetection& d, const WallStart& start, std::deque<FaceDetails>& faces)
{
    for (const FaceDetails& read : faces) {
        if (read.wallGray == start.grey && read.face.at(start.pixel.x, start.pixel.y) == kFaceComponent) {
            return read;
        }
    }
    return faces.emplace_back(EnclosedByTheFace(d.window, start.grey, d.roofGray, start.pixel));
}

// The wall edges the face from `start` shows that stand on the clicked roof and whose height
// their ends can hold (WallEdge.h, WallHeight.h). `faces` holds the faces' details read so far,
// `oneStepRamp` the roof's outline ramp read one step at a time: the same for every face.
// `topOnTheOutline` where the caller holds each wall's top to the outline's corner: the corners'
// vertices may then stand on the face at the reaches the picture's blur widens.
std::vector<WallCandidate> CheckedWallEdges(RoofDetection& d, const WallStart& start, const WallSetting& setting, std::deque<FaceDetails>& faces,
                                            double oneStepRamp, bool topOnTheOutline)
{
    // Windows, doors and stains on the wall are details of its face: its sides are where it meets
    // what lies beside it.
    const FaceDetails& details = DetailsOfTheFace(d, start, faces);
    const std::vector<MaskPixel> boundary = MarkWallArea(d.window, start.grey, start.pixel, d.edgeMask, &details);
    // Vertical edges point at the nadir's picture point: the camera says where to look.
    const PhotoPoint nadir = NadirInPhoto(*setting.camera);
    WallFace face{&d.window, start.grey, d.roofGray, {d.window.toU(nadir.x), d.window.toV(nadir.y)}, setting.peak, &details};
    face.horizonV = d.window.toV(HorizonInPhoto(*setting.camera));
    face.camera = setting.camera;
    face.outlineRamp = oneStepRamp;
    face.startAtTheBlursReach = topOnTheOutline;
    // Under a low sun a lit wall's top has the parapet's shadow on the slab beyond its coping.
    const ParapetShadow parapet = ParapetShadowAt(*setting.camera, d.window.toY(setting.click.v));
    face.pastTheParapet = parapet.coping + parapet.reach;
    face.coping = parapet.coping;
    // The parapet's shadow lies on the slab within its reach inside the coping: the slab's grey by a
    // corner says nothing there of which roof the corner is.
    std::vector<WallCandidate> candidates = OnTheClickedRoof(FindWallEdge(face, setting.vertices, boundary, d.edgeMask, setting.outer), d.window,
                                                             d.bandMask, setting.click.u, setting.click.v, parapet.reach + parapet.coping, parapet.fitting);
    // An edge whose height its ends cannot hold to a right height gives none, nor one whose line
    // meets the building's own roof before its foot: the roof hides it there (WallEdgeOwnRoof.h).
    std::erase_if(candidates, [&](const WallCandidate& c) {
        return !WallHeightHolds(c, d.window, *setting.camera) ||
               (setting.outline != nullptr && wall_edge_detail::EdgeMeetsItsOwnRoof(c, *setting.outline, c.vertex, setting.blurReach));
    });
    return candidates;
}

// The wall edge in photo coordinates, with the roof's vertex it starts from moved onto the
// building's corner the edge found; none when the vertex is not one of the polygon's.
// `vertexOf` says which vertex of the polygon each of the fitted `vertices` became.
std::optional<WallEdgeEnds> StandOnItsVertex(RoofDetection& d, const WallCandidate& edge, const std::vector<MaskPixel>& vertices,
                                             const std::vector<std::size_t>& vertexOf)
{
    // The candidate's vertex indexes `vertices`, the fitted polygon's vertices in order.
    if (edge.vertex >= vertices.size() || edge.vertex >= vertexOf.size() || vertexOf[edge.vertex] + 1 >= d.polygon.size()) {
        return std::nullopt;
    }
    const std::size_t index = vertexOf[edge.vertex];
    const WallEdgeEnds wall = WallEdgeInPhoto(edge, d.window);
    // The outline's corner, where the sides' lines meet, is the wall's top where the two lie
    // within the outline's own tolerance. Farther apart, the fitted vertex the wall stands on went
    // into a corner it is not (a spike of the outline cut off with the sides beside it): the wall
    // keeps a vertex of its own after that corner, as the outline had it.
    const PhotoPoint corner = d.polygon[index];
    if (std::hypot(double(corner.x) - wall.top.x, double(corner.y) - wall.top.y) > kWallTopOnTheCorner) {
        d.polygon.insert(d.polygon.begin() + static_cast<std::ptrdiff_t>(index + 1), wall.top);
        return wall;
    }
    d.polygon[index] = wall.top;
    if (index == 0) {
        d.polygon.back() = wall.top;  // the closing repeat of the first vertex
    }
    return wall;
}

// The outline of stored roof `roof`, photo coordinates, closing point included.
std::vector<PhotoPoint> StoredOutline(int roof)
{
    std::vector<PhotoPoint> outline;
    const int start = gEachTopAreaStartNum[roof];
    for (int k = start; k < start + gEachTopAreaPointNum[roof] && k < kMaxTopPoints; ++k) {
        if (k >= 0) outline.push_back({gTopAreaX[k], gTopAreaY[k]});
    }
    return outline;
}

// Area of a closed outline (shoelace), square picture units.
double OutlineArea(const std::vector<PhotoPoint>& outline)
{
    double twice = 0.0;
    for (std::size_t k = 1; k < outline.size(); ++k) {
        twice += double(outline[k - 1].x) * outline[k].y - double(outline[k].x) * outline[k - 1].y;
    }
    return std::abs(twice) / 2.0;
}

struct OutlineBox {
    double left, right, bottom, top;
};

OutlineBox BoxOf(const std::vector<PhotoPoint>& outline)
{
    OutlineBox box{outline.front().x, outline.front().x, outline.front().y, outline.front().y};
    for (const PhotoPoint& p : outline) {
        box = {std::min<double>(box.left, p.x), std::max<double>(box.right, p.x), std::min<double>(box.bottom, p.y),
               std::max<double>(box.top, p.y)};
    }
    return box;
}

// True when the found outline covers a stored roof: most of the area of either lies inside the
// other (counted on the pixel grid where their boxes overlap). A double-click on a stored roof's
// outline, or just outside it where the picture still shows the roof's grey, is outside the roof
// as the hit test sees it, yet grows the same roof again; it is refused as a click inside is.
bool CoversAStoredRoof(const std::vector<PhotoPoint>& found)
{
    const OutlineBox f = BoxOf(found);
    const double foundArea = OutlineArea(found);
    for (int roof = 0; roof < gEachTopAreaNumber && roof < kMaxTopAreas; ++roof) {
        const std::vector<PhotoPoint> stored = StoredOutline(roof);
        if (stored.size() < 4) continue;
        const OutlineBox s = BoxOf(stored);
        const OutlineBox both{std::max(f.left, s.left), std::min(f.right, s.right), std::max(f.bottom, s.bottom), std::min(f.top, s.top)};
        double shared = 0.0;
        for (double y = std::floor(both.bottom) + 0.5; y < both.top; y += 1.0) {
            for (double x = std::floor(both.left) + 0.5; x < both.right; x += 1.0) {
                shared += IsInOutline(found, x, y) && IsInOutline(stored, x, y) ? 1.0 : 0.0;
            }
        }
        if (2.0 * shared > std::min(foundArea, OutlineArea(stored))) return true;
    }
    return false;
}

// The window pixels of the outline's vertices that the fitted `vertices` became (`vertexOf`),
// in the fitted vertices' order, so that a wall found on one stands on the same vertex.
std::vector<MaskPixel> OuterVertices(const RoofDetection& d, const std::vector<MaskPixel>& vertices, const std::vector<std::size_t>& vertexOf)
{
    std::vector<MaskPixel> outer;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i >= vertexOf.size() || vertexOf[i] >= d.polygon.size()) {
            outer.push_back(vertices[i]);
            continue;
        }
        const PhotoPoint p = d.polygon[vertexOf[i]];
        outer.push_back({static_cast<int>(std::lround(d.window.toU(p.x))), static_cast<int>(std::lround(d.window.toV(p.y)))});
    }
    return outer;
}

// The corner table of `vertices`, none merged.
std::vector<RoofCorner> CornersAt(const std::vector<MaskPixel>& vertices)
{
    std::vector<RoofCorner> corners;
    for (std::size_t i = 0; i < vertices.size(); ++i) corners.push_back({static_cast<int>(i), vertices[i].x, vertices[i].y, false});
    return corners;
}

}  // namespace

AutoRoofResult DetectRoofAndWall(const GreyPicture& picture, double x0, double y0, double planAltitude, double obliqueAltitude)
{
    AutoRoofResult result;
    if (FindTopArea(x0, y0) != -1) {
        result.outcome = AutoRoofOutcome::InsideRoof;
        result.message = kRoofAlreadySetMessage;
        return result;
    }
    // The camera is checked before anything is stored, so that a roof is never left without the
    // camera its height needs.
    result.message = CheckPhotoHeightValues(planAltitude, obliqueAltitude).message;
    CameraSetUp camera;
    if (result.message.empty()) {
        camera = SetUpCamera(planAltitude, obliqueAltitude, gPhotoPictureWidth);
        result.message = camera.message;
    }
    if (!result.message.empty() || !camera.camera) {
        result.outcome = AutoRoofOutcome::CameraRefused;
        return result;
    }

    // A click off the picture is on no roof (the window reads grey 0 there). A picture without a
    // bright peak has no roof to find: a click on its dark grey would otherwise pass the gate and
    // grow a region over the whole window.
    if (picture.level(x0, y0) < 0) {
        return NoRoofThere(AutoRoofOutcome::NotRoofGrey);
    }
    const AnalysisWindow window = AnalysisWindow::AroundClick(picture, x0, y0);
    const int peak = GetPhotoGrayPeak(picture);
    const int clickGrey = window.GetGrayLevel(window.toU(x0), window.toV(y0));
    if (peak == 0 || std::abs(peak - clickGrey) >= kGateDifference) {
        return NoRoofThere(AutoRoofOutcome::NotRoofGrey);
    }

    // The camera says how many pixels a metre covers: sizes of things on the building (a window on
    // a wall, a parapet round the roof) in the picture's pixels.
    RoofDetection d = DetectRoof(picture, x0, y0, &*camera.camera);
    if (d.polygon.empty()) {
        return NoRoofThere(AutoRoofOutcome::NoRoof);
    }
    // The fitted vertices, on which the wall search stands, and the outline laid on the roof's
    // outer edge in the picture (the half grey of its step, however blurred).
    const std::vector<MaskPixel> vertices = RoofVertexCorners(d.corners, d.polygon.size());
    // How wide the picture's blur spreads the roof's outline: read once, for the sides and the walls.
    const double outlineRamp = wall_edge_detail::RoofOutlineRamp(d.window, d.roofGray, vertices);
    // How wide the picture's blur spreads one step (the roof's outline read one step at a time, so
    // that a parapet's steps side by side read as no blur): whether the picture is blurred, for the
    // sides, how much farther about the steps the faces' edges are read, and how much farther below
    // its roof a dark face is looked for (FindDarkWallStarts).
    const double oneStepRamp = wall_edge_detail::RoofOutlineRamp(d.window, d.roofGray, vertices, true);
    const RoofAtTheStep atTheStep = SidesAtTheHalfGrey(picture, d.roofGray, d.polygon, outlineRamp,
                                                       kFittingReachMetres * RoofPixelsPerMetre(*camera.camera, y0),
                                                       ParapetBandAt(*camera.camera, y0, NadirInPhoto(*camera.camera)), oneStepRamp);
    d.polygon = atTheStep.polygon;
    if (CoversAStoredRoof(d.polygon)) {
        result.outcome = AutoRoofOutcome::InsideRoof;
        result.message = kRoofAlreadySetMessage;
        return result;
    }
    // The wall edge is looked for before the roof is stored: it stands on the building's corner
    // as the face beside it shows, and the roof's vertex, fitted to outline pixels blur may have
    // cut off the corner, is moved there, so that the wall stays on a vertex of its roof.
    const auto lighterFaces = [&](const std::vector<RoofCorner>& corners) { return FindWallStarts(d.window, d.roofGray, corners); };
    const auto darkFaces = [&](const std::vector<RoofCorner>& corners) { return FindDarkWallStarts(d.window, d.roofGray, corners, oneStepRamp); };
    const std::vector<WallStart> starts = lighterFaces(d.corners);
    int wallGray = starts.empty() ? 0 : starts.front().grey;
    std::optional<WallEdgeEnds> wall;
    // The faces are tried in turn until one shows wall edges: first the one below the lowest
    // corner, then, only where it shows none, the faces of other greys (FindWallStarts). True when
    // one showed any.
    std::deque<FaceDetails> facesRead;
    // Where a wall's top must lie on the outline's corner (a dark face in a blurred picture): the
    // outline's corner, where its sides laid on their steps' half greys meet, stays where the
    // building's corner is whatever the blur, while a dark face's whole pixels stop short of the
    // crease and a top read from them may stray along the roof's edge. A top farther from the
    // outline's corner than a wall's length must be measured within (kWallLengthPrecision) was not
    // read at the corner, and its edge gives no height. Blurred more than a pixel, such a face's
    // own grey begins farther below and beside the corner than a pixel's blur leaves it (the roof's
    // grey and that of what lies beside its edge mix into it over about two sigmas each), so the
    // corners' vertices may stand on it as much farther off (WallFace::startAtTheBlursReach): the
    // top's place is held to the outline's corner all the same.
    bool topOnTheOutline = false;
    auto tryFaces = [&](const std::vector<WallStart>& faces, const WallSetting& setting) {
        for (const WallStart& start : faces) {
            std::vector<WallCandidate> candidates = CheckedWallEdges(d, start, setting, facesRead, oneStepRamp, topOnTheOutline);
            if (topOnTheOutline) {
                std::erase_if(candidates, [&](const WallCandidate& c) {
                    if (c.vertex >= atTheStep.vertexOf.size() || atTheStep.vertexOf[c.vertex] >= d.polygon.size()) {
                        return true;
                    }
                    const PhotoPoint corner = d.polygon[atTheStep.vertexOf[c.vertex]];
                    const WallEdgeEnds ends = WallEdgeInPhoto(c, d.window);
                    return std::hypot(double(corner.x) - ends.top.x, double(corner.y) - ends.top.y) > kWallLengthPrecision;
                });
            }
            if (candidates.empty()) {
                continue;
            }
            wallGray = start.grey;
            // Edges that disagree give no height, and no later face is tried: the building shows
            // two heights, and which is right cannot be told. A wrong height is believed, a
            // missing one sends the user to draw the wall by hand.
            const bool agree = WallEdgesAgree(candidates, d.window, *camera.camera);
            if (const auto longest = agree ? LongestWallEdge(candidates) : std::nullopt) {
                wall = StandOnItsVertex(d, *longest, setting.vertices, atTheStep.vertexOf);
            }
            return true;
        }
        return false;
    };
    const WindowPoint click{d.window.toU(x0), d.window.toV(y0)};
    const std::vector<MaskPixel> outline = OuterVertices(d, vertices, atTheStep.vertexOf);
    const double blurReach = wall_edge_detail::kPastBlur * wall_edge_detail::ReachScaleForRamp(outlineRamp);
    // The faces `find` gives below the fitted vertices (`faces`), then below the outline's; true
    // when one showed any.
    auto tryCorners = [&](const std::vector<WallStart>& faces, auto find) {
        if (tryFaces(faces, {&*camera.camera, vertices, peak, click, nullptr, &outline, blurReach})) {
            return true;
        }
        // A roof with a parapet is traced on its slab, inside the parapet, and the fitted
        // vertices may lie a parapet's band inside the building's corners, off the wall faces
        // below them. Where no face shows a wall edge from them, the outline laid on the roof's
        // outer edge gives the corners the walls stand on.
        const std::vector<MaskPixel>& outer = outline;
        return outer != vertices && tryFaces(find(CornersAt(outer)), {&*camera.camera, vertices, peak, click, &outer, &outline, blurReach});
    };
    // A face far darker than the roof only where no face of the lighter greys shows a wall edge
    // (FindDarkWallStarts), and only where the roof's outline reads as one blurred step, which says
    // how far the picture's blur spreads the face's steps. Such a face stands against its
    // building's lighter faces and the ground in the sun by far more than its tolerance spans:
    // blurred, its whole pixels stop short of the crease, the edge read from them may lie a pixel
    // or more beside it, and the wall's top beside the building's corner (on the block streets in
    // the sun blurred by 0.7 to 2 px, up to 4.9 units off it). Its height holds all the same: a
    // blur moves no straight edge, only spreads it, and both the top and the foot are placed where
    // the grey crosses halfway between the greys either side, read beside the edge as far out as
    // the outline shows the blur spreads a step, so a line a pixel beside the edge moves both ends
    // alike along it. Only the top's place along the roof's edge strays: there it must lie on the
    // outline's corner (topOnTheOutline).
    if (!tryCorners(starts, lighterFaces)) {
        if (oneStepRamp > 0.0) {
            topOnTheOutline = oneStepRamp >= wall_edge_detail::kRampOfASharpPicture;
            tryCorners(darkFaces(d.corners), darkFaces);
        }
    }

    if (const PhotoEdit stored = SetFoundTopArea(d); stored != PhotoEdit::Done) {
        result.outcome = AutoRoofOutcome::ModelFull;
        result.message = PhotoEditMessage(stored);
        return result;
    }
    result.outcome = AutoRoofOutcome::Detected;
    result.roof = gEachTopAreaNumber - 1;
    result.polygon = d.polygon;
    result.wallGray = wallGray;
    if (wall) {
        const PhotoEdit added = AddWallEdge(result.roof, wall->top, wall->foot);
        if (added == PhotoEdit::Done) {
            result.wall = wall;
        } else {
            result.message = PhotoEditMessage(added);
        }
    }

    // The camera values are set either way; the wall edge, when there is one, gives the height as
    // a wall line drawn by hand would.
    if (result.wall) {
        const WallHeight measured = MeasureWallHeight(planAltitude, obliqueAltitude, result.wall->top.y, result.wall->foot.y);
        result.height = measured.height;
        result.heightText = measured.text;
    } else {
        SetUpPhotoCamera(planAltitude, obliqueAltitude);
    }
    return result;
}

}  // namespace roofdetect
