// The shape base's undoable edits: moving the pin and turning the shape by an
// amount, and deleting marked connection points and controls, each recorded
// for undo while the drawing records.
#include "engine/shapes/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/GeometryMath.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeUndoData.h"

namespace {

// Takes the first mark naming the index out of the list; whether there was
// one.
bool TakeMark(std::vector<CVertexRef>& marks, int nIndex)
{
    auto pos = std::find_if(marks.begin(), marks.end(),
                            [nIndex](const CVertexRef& mark) { return mark.nIndex == nIndex; });
    if (pos == marks.end())
        return false;
    marks.erase(pos);
    return true;
}

}  // namespace

BOOL CPaint::CanMovePinX() const
{
    return m_Xform.PinX.IsLocked() || IsLocked(3) ? FALSE : TRUE;
}

BOOL CPaint::CanMovePinY() const
{
    return m_Xform.PinY.IsLocked() || IsLocked(4) ? FALSE : TRUE;
}

BOOL CPaint::CanRotate() const
{
    return m_Xform.Angle.IsLocked() || IsLocked(1) ? FALSE : TRUE;
}

void CPaint::MoveByUndoable(double dx, double dy)
{
    const bool bX = CanMovePinX() && dx != 0.0;
    const bool bY = CanMovePinY() && dy != 0.0;
    if (!bX && !bY)
        return;
    // The same operation as the record's re-apply, so that undo and redo
    // retrace the forward move. The move is recorded after the pin formulas
    // it replaced: undo runs newest first, so the shape moves back before
    // the formulas return, and the re-applied move finds plain values.
    MoveWithGlue(CDPoint(bX ? dx : 0.0, bY ? dy : 0.0), {this});
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen()) {
        auto pMove = std::make_unique<CUndoRotateData>();
        pMove->m_Point = CDPoint(-dx, -dy);
        pDrawing->AddUndoRecord(UNDO_KIND_MOVE, this, 0, std::move(pMove));
    }
}

void CPaint::RotateByUndoable(double dAngle)
{
    // The text block's command asks with the turn of its text relative to
    // the shape: nothing to turn keeps Angle's formula and records nothing.
    const double dTurn = NormalizeAngle(dAngle);
    if (!CanRotate() || dTurn == 0.0 || !std::isfinite(dTurn))
        return;
    // Recorded after the turn for the same reason as the move above.
    const CDPoint pin(m_Xform.PinX.GetValue(), m_Xform.PinY.GetValue());
    RotateInSelection(pin, dAngle, {this});
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen()) {
        auto pTurn = std::make_unique<CUndoRotateData>();
        pTurn->m_Point = pin;
        pTurn->m_dAngle = 0.0 - dAngle;
        pDrawing->AddUndoRecord(UNDO_KIND_ROTATE, this, 0, std::move(pTurn));
    }
}

int CPaint::DeleteSelectedPoints(const std::vector<CVertexRef>& marks, int nMode)
{
    if ((nMode != 8 && nMode != 9) || marks.empty())
        return 0;
    Invalidate();
    std::vector<CVertexRef> left = marks;
    CDrawingBase* pDrawing = m_Context != nullptr ? m_Context->GetDrawing() : nullptr;
    const bool bRecord = pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
    // Other shapes' cells that read a deleted cell keep their values.
    auto release = [this](CCell& cell) {
        DropCellReference(&cell);
        if (m_Context != nullptr)
            m_Context->RemoveCellDependency(&cell, 1);
    };
    // From the highest index down, so that the indexes still to come stay
    // where the marks say.
    if (nMode == 8) {
        for (int i = static_cast<int>(m_Connections.size()) - 1; i >= 0; --i) {
            if (!TakeMark(left, i))
                continue;
            CCellPoint& point = *m_Connections[static_cast<size_t>(i)];
            if (m_Context != nullptr)
                m_Context->RemoveCellReferences(this, i);
            release(point.X);
            release(point.Y);
            std::unique_ptr<CCellPoint> pPoint = std::move(m_Connections[static_cast<size_t>(i)]);
            m_Connections.erase(m_Connections.begin() + i);
            if (bRecord)
                pDrawing->AddUndoRecord(UNDO_KIND_CONNECTION_REMOVED, this, 0,
                                        std::make_unique<CUndoConnectionEntry>(std::move(pPoint), i));
        }
    } else {
        for (int i = static_cast<int>(m_Controls.size()) - 1; i >= 0; --i) {
            if (!TakeMark(left, i))
                continue;
            CShapeControl& control = *m_Controls[static_cast<size_t>(i)];
            for (CCell* pCell :
                 {static_cast<CCell*>(&control.X), static_cast<CCell*>(&control.Y),
                  static_cast<CCell*>(&control.XDyn), static_cast<CCell*>(&control.YDyn),
                  static_cast<CCell*>(&control.XBehaviour), static_cast<CCell*>(&control.YBehaviour)})
                release(*pCell);
            std::unique_ptr<CShapeControl> pControl = std::move(m_Controls[static_cast<size_t>(i)]);
            m_Controls.erase(m_Controls.begin() + i);
            if (bRecord)
                pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_REMOVED, this, 0,
                                        std::make_unique<CUndoControlEntry>(std::move(pControl), i));
        }
    }
    m_HotHandle = -1;
    return 1;
}

std::unique_ptr<CShapeControl> CPaint::NewControlRecord()
{
    return std::make_unique<CShapeControl>();
}
