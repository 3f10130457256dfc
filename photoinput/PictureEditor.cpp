/*
 * Turns mouse presses, moves, releases and double clicks on the picture box into edits of the roof
 * outlines and wall edges, chosen by the current tool and by whether the host shows the plan or
 * the oblique picture. The editor keeps the stroke state between events: the outline being traced,
 * the wall start, the drag in progress and the selected roof. The host supplies the view, redraws,
 * messages and the edited flag. Each press stores its point in down_, and a double click acts on
 * that stored point rather than on a fresh position. Rubber lines are drawn in Xor mode, so
 * drawing the same line a second time erases it.
 */
#include "PictureEditor.h"

#include "photoinput/OutlineHitTest.h"
#include "photoinput/OverlayDrawing.h"
#include "photoinput/PhotoPicking.h"
#include "photoinput/PhotoTools.h"
#include "planview/PlanConversion.h"
#include "planview/PlanDrawing.h"
#include "platform/PictureSurface.h"
#include "site/TopAreaModel.h"

namespace {

// Shifts the pointer position by the offset of the tool's cursor, so that a press acts where the
// cursor image points; a value outside the eight tools leaves the position unchanged.
QPointF TipOf(int tool, QPointF at)
{
    if (tool < 0 || tool > 7) return at;
    return at + QPointF(kPhotoToolCursors[tool].shiftX, kPhotoToolCursors[tool].shiftY);
}

PhotoPoint ToPhoto(QPointF p) { return {static_cast<float>(p.x()), static_cast<float>(p.y())}; }

}  // namespace

PictureEditor::PictureEditor(PictureSurface& surface, PictureEditorHost& host) : surface_(surface), host_(host) {}

void PictureEditor::MouseDown(Qt::MouseButton button, QPointF at)
{
    if (host_.planShown()) {
        PlanViewPress(button, at);
        return;
    }
    if (button == Qt::LeftButton) PhotoViewPress(at);
}

void PictureEditor::PhotoViewPress(QPointF at)
{
    // The tip is computed before the switch, so the tools that return early and the ones that fall
    // through all work from the same shifted point.
    const QPointF tip = TipOf(tool_, at);
    switch (tool_) {
    case kZoomTool:
        return;
    case kRoofLineTool:
        RoofLinePress(tip);
        return;
    case kWallLineTool:
        WallLinePress(tip);
        return;
    case kMoveTool:
        MovePress(tip);
        return;
    case kAutoRoofTool:
        break;
    default:
        surface_.setDrawWidth(2);
        break;
    }
    down_ = tip;
}

void PictureEditor::RoofLinePress(QPointF tip)
{
    surface_.setDrawWidth(2);
    // The mark is drawn in Xor mode, so drawing it a second time at the same point removes it, as
    // the refusal below relies on.
    surface_.setDrawMode(PictureCanvas::DrawMode::Xor);
    surface_.circle(tip, 2.0, kTraceMarkColor);
    // down_ is the anchor from which MouseMove draws the rubber line, so each accepted point
    // becomes the start of the next segment.
    down_ = last_ = tip;
    const std::span<const PhotoPoint> traced(traced_.data(), static_cast<std::size_t>(tracedCount_));
    if (CheckCloseTopLine(traced, tip.x(), tip.y())) {
        // The closing copy of the first point goes into the slot after the last traced point; the
        // capacity check below keeps that slot free.
        traced_[static_cast<std::size_t>(tracedCount_)] = traced_[0];
        const PhotoEdit stored = SetNewTopArea(std::span<const PhotoPoint>(traced_.data(), traced.size() + 1));
        tracedCount_ = 0;
        // No roof stays selected: the one selected before is not the one just traced, and the
        // height shown and the wall line tool would otherwise go on with it unseen.
        DeselectRoof();
        RedrawOverlay();
        if (EditDone(stored)) host_.MarkEdited();
        return;
    }
    // Room for this point and the closing copy, in the outline and in the model.
    const bool full = tracedCount_ + 2 > kMaxTracePoints || gTopAreaPointTotalNumber + tracedCount_ + 2 > kMaxTopPoints ||
                      gEachTopAreaNumber >= kMaxTopAreas;
    if (full) {
        surface_.circle(tip, 2.0, kTraceMarkColor);  // the mark goes again: the point is not taken
        EditDone(PhotoEdit::Full);
        return;
    }
    traced_[static_cast<std::size_t>(tracedCount_)] = ToPhoto(tip);
    ++tracedCount_;
}

void PictureEditor::MarkWallStartPoint(int row)
{
    surface_.circle(QPointF(gTopAreaX[row], gTopAreaY[row]), 2.0, kWallRubberColor);
}

void PictureEditor::DrawWallRubberLine(QPointF to)
{
    surface_.setDrawMode(PictureCanvas::DrawMode::Xor);
    // The old segment is drawn again to erase it; a zero-length segment is skipped both times, so
    // it is never drawn and never needs erasing.
    if (last_ != wallStart_) surface_.line(wallStart_, last_, kWallRubberColor);
    if (to != wallStart_) surface_.line(wallStart_, to, kWallRubberColor);
    last_ = to;
}

void PictureEditor::WallLinePress(QPointF tip)
{
    surface_.setDrawWidth(2);
    QPointF p = tip;
    // Without a selected roof a press draws nothing, and only down_ is updated.
    if (selectedRoof_ > -1) {
        const int k = FindTopAreaPoint(selectedRoof_, tip.x(), tip.y());
        // The first press must land on a vertex of the selected roof, and the wall starts exactly
        // on that vertex. The second press must miss every vertex, and its unsnapped point becomes
        // the wall's foot. A press on a vertex while a wall is under way, or off a vertex before
        // one has started, does nothing.
        if (k >= 0 && !wallStarted_) {
            p = QPointF(gTopAreaX[k], gTopAreaY[k]);
            wallStart_ = last_ = p;
            surface_.setDrawMode(PictureCanvas::DrawMode::Xor);
            MarkWallStartPoint(k);
            wallStarted_ = true;
        } else if (k < 0 && wallStarted_) {
            const PhotoEdit added = AddWallEdge(selectedRoof_, ToPhoto(wallStart_), ToPhoto(p));
            wallStarted_ = false;
            // The full redraw also removes the Xor rubber line that was still on the picture.
            RedrawOverlay();
            if (EditDone(added)) {
                host_.MarkEdited();
                // Passed as top y, then foot y: the start on the roof vertex is the top and this
                // press is the foot.
                host_.ShowWallHeight(wallStart_.y(), p.y());
            }
        }
    }
    down_ = p;
}

void PictureEditor::MovePress(QPointF tip)
{
    surface_.setDrawWidth(2);
    // Any state left from an earlier drag is cleared first, so a press on nothing, or with no roof
    // selected, leaves no drag.
    dragPoint_ = -1;
    dragTopWalls_.clear();
    dragFootWall_ = -1;
    drag_ = Drag::None;
    QPointF p = tip;
    if (selectedRoof_ >= 0) {
        const MovePick pick = FindMovePoint(selectedRoof_, tip.x(), tip.y());
        // The press snaps to the picked point, so the drag starts from the vertex or foot itself
        // rather than from the cursor.
        p = QPointF(pick.at.x, pick.at.y);
        if (pick.kind == MovePickKind::WallFoot) {
            dragFootWall_ = pick.wall;
        } else if (pick.kind != MovePickKind::Nothing) {
            dragPoint_ = pick.vertex;
            dragTopWalls_ = pick.walls;
        }
        drag_ = pick.kind == MovePickKind::Nothing ? Drag::None : Drag::Dragging;
    }
    down_ = last_ = p;
}

void PictureEditor::PlanViewPress(Qt::MouseButton button, QPointF at)
{
    if (tool_ == kZoomTool && (button == Qt::LeftButton || button == Qt::RightButton)) {
        // A left click steps the scale index up by one and a right click steps it down by one; the
        // plan is then redrawn with the selection kept.
        SetFlatScaleIndex(gFlatScaleIndex + (button == Qt::LeftButton ? 1 : -1));
        host_.RedrawPlan(selectedRoof_);
        return;
    }
    if (button != Qt::LeftButton) return;
    if (tool_ == kSelectTool) {
        surface_.setDrawWidth(2);
        down_ = at;
    } else if (tool_ == kMoveTool) {
        surface_.setDrawWidth(2);
        const QPointF tip = TipOf(kMoveTool, at);
        dragPoint_ = -1;
        drag_ = Drag::None;
        if (selectedRoof_ >= 0) {
            dragPoint_ = FindFlatTopPoint(selectedRoof_, tip.x(), tip.y(), host_.planFrame());
            drag_ = dragPoint_ >= 0 ? Drag::Dragging : Drag::None;
            // The plan position at the start is kept, so PlanMoveRelease can tell whether the
            // vertex moved and can put it back.
            if (drag_ == Drag::Dragging) dragPlanStart_ = {gFlatTopAreaX[dragPoint_], gFlatTopAreaY[dragPoint_]};
        }
        down_ = tip;
    }
}

void PictureEditor::MouseMove(QPointF at)
{
    if (tool_ == kMoveTool && drag_ == Drag::Dragging) {
        const QPointF tip = TipOf(kMoveTool, at);
        if (host_.planShown()) {
            // Only the plan's copy follows the pointer; the edit is made (or not) at the release.
            if (MoveFlatTopPoint(selectedRoof_, dragPoint_, tip.x(), tip.y(), host_.planFrame())) {
                host_.RedrawPlan(selectedRoof_);
            }
            return;
        }
        const PointDrag drag{dragPoint_, dragTopWalls_, dragFootWall_};
        // In the oblique view every move edits the model itself, so each accepted step marks the
        // work edited and redraws the overlay.
        if (MoveTopAreaPoint(selectedRoof_, drag, static_cast<float>(tip.x()), static_cast<float>(tip.y()))) {
            host_.MarkEdited();
            RedrawOverlay();
        }
        last_ = tip;
        return;
    }
    if (host_.planShown()) return;
    if (tool_ == kRoofLineTool && tracedCount_ > 0) {
        const QPointF tip = TipOf(kRoofLineTool, at);
        surface_.setDrawMode(PictureCanvas::DrawMode::Xor);
        // down_ is the last traced point, and last_ is where the previous move drew to; erasing
        // that segment and drawing the new one keeps a single rubber line on the picture.
        if (last_ != down_) surface_.line(down_, last_, kTraceRubberColor);
        if (tip != down_) surface_.line(down_, tip, kTraceRubberColor);
        last_ = tip;
    } else if (tool_ == kWallLineTool && wallStarted_) {
        DrawWallRubberLine(TipOf(kWallLineTool, at));
    }
}

void PictureEditor::MouseUp(Qt::MouseButton button, QPointF at)
{
    if (button == Qt::LeftButton && tool_ == kMoveTool && drag_ == Drag::Dragging) {
        drag_ = Drag::Released;
        if (host_.planShown()) {
            PlanMoveRelease();
        } else {
            MoveRelease();
        }
        return;
    }
    // Right-button release opens the edit menu only for the select tool and the tools numbered
    // from kRoofLineTool to kDeleteTool; a move drag in progress takes the release first.
    const bool menuTool = tool_ == kSelectTool || (tool_ >= kRoofLineTool && tool_ <= kDeleteTool);
    if (button == Qt::RightButton && menuTool) host_.PopUpEditMenu(at);
}

void PictureEditor::MoveRelease()
{
    // The wall whose foot moved, or the first wall carried by the moved vertex, is measured again.
    const int wall = dragFootWall_ >= 0 ? dragFootWall_ : dragTopWalls_.empty() ? -1 : dragTopWalls_.front();
    if (wall < 0 || wall >= gWallEdgeNumber) return;
    host_.ShowWallHeight(gFirstWallEdgeY[wall], gSecondWallEdgeY[wall]);
}

void PictureEditor::PlanMoveRelease()
{
    const int point = dragPoint_;
    if (point < 0 || point >= kMaxTopPoints) return;
    // A release where the vertex ended exactly at its start is no edit and shows nothing.
    if (gFlatTopAreaX[point] == dragPlanStart_.x && gFlatTopAreaY[point] == dragPlanStart_.y) return;
    // The plan is made afresh from the picture at every switch to it, and the picture is what a
    // data file keeps: the moved vertex goes into the picture, which is an edit, or back where it
    // was, which leaves the work as it was.
    if (CarryFlatTopPointToPhoto(selectedRoof_, point)) {
        host_.MarkEdited();
        return;
    }
    SetFlatTopPoint(selectedRoof_, point, dragPlanStart_.x, dragPlanStart_.y);
    host_.RedrawPlan(selectedRoof_);
    host_.ShowEditMessage(
        QStringLiteral("この位置は画像の視野の外になるため、頂点を移動できません。\n頂点は元の位置に戻ります。"));
}

void PictureEditor::DblClick(Qt::MouseButton button)
{
    if (button != Qt::LeftButton) return;
    if (host_.planShown()) {
        if (tool_ != kSelectTool) return;
        // The roof is looked up at the position stored by the last press in the plan, not at the
        // double click's own point.
        const int roof = FindFlatTopArea(down_.x(), down_.y(), host_.planFrame());
        selectedRoof_ = roof;
        host_.ShowFlatLineMap(roof);
        host_.RoofSelected(roof);
        return;
    }
    PhotoViewDblClick();
}

void PictureEditor::PhotoViewDblClick()
{
    switch (tool_) {
    case kSelectTool:
    case kRoofLineTool:
    case kWallLineTool:
    case kMoveTool:
        SelectRoofAt();
        break;
    case kAddPointTool:
        AddPointDblClick();
        break;
    case kDeleteTool:
        DeleteDblClick();
        break;
    case kAutoRoofTool:
        host_.DetectRoofAtClick();
        break;
    default:
        break;
    }
}

void PictureEditor::SelectRoofAt()
{
    selectedRoof_ = FindTopArea(down_.x(), down_.y());
    host_.RoofSelected(selectedRoof_);
    RedrawOverlay();
}

void PictureEditor::DeselectRoof()
{
    selectedRoof_ = -1;
    host_.RoofSelected(-1);
}

void PictureEditor::RedrawOverlay()
{
    // After a deletion the roof count can drop below the selected index, which would otherwise
    // point past the last roof.
    if (selectedRoof_ >= gEachTopAreaNumber) selectedRoof_ = -1;
    host_.ShowPhotoLine(selectedRoof_, selectedRoof_ >= 0 ? 0 : -1);
}

void PictureEditor::AddPointDblClick()
{
    // With no roof selected, the double click selects the roof under it instead of adding a point.
    if (selectedRoof_ < 0) {
        SelectRoofAt();
        return;
    }
    const auto edge = FindTopAreaEdge(selectedRoof_, down_.x(), down_.y());
    if (!edge) {
        DeselectRoof();
        RedrawOverlay();
        return;
    }
    const PhotoEdit inserted = InsertTopAreaPoint(selectedRoof_, edge->edge, edge->at.x, edge->at.y);
    RedrawOverlay();
    if (EditDone(inserted)) host_.MarkEdited();
}

void PictureEditor::DeleteDblClick()
{
    if (selectedRoof_ < 0) {
        SelectRoofAt();
        return;
    }
    const MovePick pick = FindMovePoint(selectedRoof_, down_.x(), down_.y());
    // Starts at 1, so removing a wall foot keeps the roof selected; a double click on nothing sets
    // 0, which deselects.
    int kept = 1;
    switch (pick.kind) {
    case MovePickKind::Nothing:
        kept = 0;
        break;
    case MovePickKind::Vertex:
        kept = RemoveTopAreaPoint(selectedRoof_, pick.vertex);
        break;
    case MovePickKind::VertexWithWall:
        // Every wall standing on the vertex goes with it; the later ones first, so the first
        // keeps its index.
        for (auto w = pick.walls.rbegin(); w + 1 != pick.walls.rend(); ++w) RemoveWallEdge(selectedRoof_, *w);
        kept = RemoveWallEdgeTopPoint(selectedRoof_, pick.vertex, pick.wall);
        break;
    case MovePickKind::WallFoot:
        RemoveWallEdge(selectedRoof_, pick.wall);
        break;
    }
    if (pick.kind != MovePickKind::Nothing) host_.MarkEdited();
    // Any result other than 1 from the removal deselects the roof, so the overlay is not drawn for
    // a roof that has lost its vertex.
    if (kept != 1) DeselectRoof();
    RedrawOverlay();
}

bool PictureEditor::EditDone(PhotoEdit result)
{
    // Any result other than Done is shown as a message, and the caller then leaves the edited flag
    // alone.
    if (result == PhotoEdit::Done) return true;
    host_.ShowEditMessage(QString::fromStdString(PhotoEditMessage(result)));
    return false;
}

void PictureEditor::DropStrokes()
{
    const bool drawn = tracedCount_ > 0 || wallStarted_;
    tracedCount_ = 0;
    wallStarted_ = false;
    // The redraw wipes a rubber line or trace marks still on the picture. In the plan view those
    // strokes are never drawn, so nothing is redrawn there.
    if (drawn && !host_.planShown()) RedrawOverlay();
}

void PictureEditor::ResetStrokes()
{
    // Unlike DropStrokes, this also ends a drag and does not redraw; the caller switching views
    // draws the new view itself.
    tracedCount_ = 0;
    wallStarted_ = false;
    drag_ = Drag::None;
}

void PictureEditor::EndDrag()
{
    drag_ = Drag::None;
    dragPoint_ = -1;
}

void PictureEditor::ForgetRubberLine()
{
    // Called after the canvas has been cleared, which takes the Xor rubber line with it. Setting
    // last_ to the anchor makes the next move skip its erase step, so it does not draw a stray
    // line where the old one used to be.
    if (tracedCount_ > 0) {
        last_ = down_;
    } else if (wallStarted_) {
        last_ = wallStart_;
    }
}
