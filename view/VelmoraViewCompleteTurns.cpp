// The releases of the drags that turn objects or their text blocks by a
// rotation handle, turn the whole selection, drag a control handle (which
// may give a branch another parent and with it another form) or drag the
// end of a line: the last figure erased, the drags ended, the records
// written into the press's transaction.
#include <algorithm>
#include <memory>
#include <vector>

#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MapBranchLook.h"
#include "resources/MapsIds.h"
#include "view/UndoPause.h"
#include "view/VelmoraView.h"
#include "view/XorScope.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A line between two page points on the device, with the pen selected.
void DrawPageLine(CViewContext& context, CDrawDevice& device, const CDPoint& a, const CDPoint& b)
{
    const CPoint p = context.PageToDevicePoint(a);
    const CPoint q = context.PageToDevicePoint(b);
    device.MoveTo(p.x, p.y);
    device.LineTo(q.x, q.y);
}

}  // namespace

void CVelmoraView::CompleteRotation(int nMode)
{
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    CDrawDevice* pDev = m_pContext->GetReadyDevice();
    std::vector<CPaint*> turned;
    m_pContext->BeginRecalc();
    for (const CHandleDrag& drag : m_handleDrags) {
        CPaint* pShape = GetSelectedObject(drag.nSelection);
        if (pShape == nullptr)
            continue;
        if (pDev != nullptr && !m_bFirstDraw) {
            CXorScope scope(pDev, kWhite);
            DrawPageLine(*m_pContext, *pDev, drag.pt, m_ptCur);
        }
        pShape->EndHandleDrag(0);
        turned.push_back(pShape);
    }
    m_pContext->EndRecalc();

    for (size_t i = 0; i < m_handleDrags.size(); ++i) {
        CPaint* pShape = GetSelectedObject(m_handleDrags[i].nSelection);
        if (pShape == nullptr || pDrawing == nullptr || i >= m_dragAngles.size()
            || i >= m_dragStartAngles.size())
            continue;
        // The steps gave the object's angle exactly the turn the entry
        // holds, whatever the object's flips (the shapes' own turn keeps
        // the sense of a mirrored object): Undo takes that turn back as it
        // stands.
        auto pTurn = std::make_unique<CUndoRotateData>();
        pTurn->m_Point = m_handleDrags[i].pt;
        pTurn->m_dAngle = m_dragStartAngles[i] - m_dragAngles[i];
        if (nMode == modeRotateObjects) {
            if (m_pPageGroup != nullptr)
                pTurn->m_Point = m_pPageGroup->PageToLocal(pTurn->m_Point);
            pTurn->m_Objects = turned;
            pDrawing->AddUndoRecord(UNDO_KIND_ROTATE, pShape, 0, std::move(pTurn));
        } else {
            // The corner drag turned the text box about its origin (only
            // its angle changed): Undo turns it back about that point, in
            // its object's coordinates, so that nothing else moves.
            if (const CTextBlock* pText = pShape->GetTextBlock(0))
                pTurn->m_Point = CDPoint(pText->TextOriginX.GetValue(), pText->TextOriginY.GetValue());
            pDrawing->AddUndoRecord(UNDO_KIND_ROTATE_TEXT, pShape, 0, std::move(pTurn));
        }
    }
    m_dragAngles.clear();
    m_dragStartAngles.clear();
    if (m_pHitShape != nullptr && m_nHitPoint != -1)
        ClearPickedPoints(m_pHitShape);
}

void CVelmoraView::CompleteSelectionRotation()
{
    // The frame last drawn goes with the repaint of what it covered.
    CDRect rc(m_ptCur.x, m_ptCur.y, m_ptCur.x, m_ptCur.y);
    for (const CDPoint& corner : m_ptFrame) {
        rc.left = std::min(rc.left, corner.x);
        rc.right = std::max(rc.right, corner.x);
        rc.top = std::min(rc.top, corner.y);
        rc.bottom = std::max(rc.bottom, corner.y);
    }
    m_pContext->JoinInvalidRect(CDRect(rc.left - 1.0, rc.top - 1.0, rc.right + 1.0, rc.bottom + 1.0));

    const std::vector<CPaint*> selected = GetSelectedTopShapes();
    CDPoint centre;
    GetShapesPinCenter(&centre, selected);
    const CDPoint local = m_pPageGroup != nullptr ? m_pPageGroup->PageToLocal(centre) : centre;
    std::vector<CPaint*> turned;
    m_pContext->BeginRecalc();
    for (CPaint* pShape : selected) {
        if (pShape->CheckLayer(CViewContext::kLayerHiddenOrLocked) != 0 || pShape->IsLocked(1)
            || pShape->GetType() == SHAPE_GUIDE)
            continue;
        if (pShape->GetInteraction() == INTERACT_ROTATE) {
            pShape->RotateAbout(m_dRotateAngle, local);
            turned.push_back(pShape);
        }
        pShape->EndHandleDrag(0);
    }
    m_pContext->EndRecalc();
    // Whatever the drag began but does not turn ends idle too.
    for (CPaint* pShape : selected)
        if (pShape->GetInteraction() != INTERACT_IDLE)
            pShape->EndHandleDrag(0);
    AddRotateUndo(m_dRotateAngle, local, &turned);
}

void CVelmoraView::CompleteControlDrag()
{
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    CDrawDevice* pDev = m_pContext->GetReadyDevice();
    std::vector<CPaint*> moved;
    for (const CHandleDrag& drag : m_handleDrags) {
        CPaint* pShape = GetSelectedObject(drag.nSelection);
        const int n = drag.nHandle;
        if (pShape == nullptr || n < 0 || n >= static_cast<int>(pShape->GetControls().size()))
            continue;
        const CShapeControl& control = *pShape->GetControls()[static_cast<size_t>(n)];
        if (!control.m_bActive)
            continue;
        const CDPoint before = pShape->LocalToPage(CDPoint(control.X.GetValue(), control.Y.GetValue()));
        const CDPoint target = m_ptCur + drag.pt;
        m_pContext->BeginRecalc();
        if (pDev != nullptr && !m_bFirstDraw) {
            CXorScope scope(pDev, kWhite);
            DrawPageLine(*m_pContext, *pDev, before, target);
        }
        if (pDrawing != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_CONTROL_MOVED, pShape, 0,
                                    std::make_unique<CUndoPointIndex>(before, n));
        pShape->MoveControlPoint(target, n);
        m_pContext->EndRecalc();
        if (std::find(moved.begin(), moved.end(), pShape) == moved.end())
            moved.push_back(pShape);
    }

    // A branch dropped onto another level takes that level's form.
    CDrawing* pMapDrawing = dynamic_cast<CDrawing*>(pDrawing);
    for (CPaint* pShape : moved) {
        if (!pShape->IsMapObject() || pMapDrawing == nullptr)
            continue;
        const CPaint* pParent = pShape->GetParentBranch();
        if (pParent == nullptr)
            continue;
        const int nRole = pShape->GetRole();
        int nNewRole = nRole;
        if (IsMainBranchRole(nRole) && pParent->IsMapObject())
            nNewRole = pMapDrawing->GetFormatMap().GetSubTopicRole();
        else if (IsSubBranchRole(nRole) && !pParent->IsMapObject())
            nNewRole = pMapDrawing->GetFormatMap().GetTopicRole();
        if (nNewRole == nRole)
            continue;
        CPaint* pNew = ChangeBranchForm(pShape, nNewRole);
        if (pNew == nullptr)
            continue;
        {
            CUndoPause pause(GetDocument(), true);
            FormatBranch(pNew, TRUE);
        }
        pDrawing->AddUndoRecord(UNDO_KIND_NAME, nullptr, IDS_CHANGE_BRANCH_FORM, nullptr);
    }

    if (m_pHitShape != nullptr && m_nHitPoint != -1)
        ClearPickedPoints(m_pHitShape);
    m_rcGlueFeedback.SetRectEmpty();
    m_rcGlueFeedbackPrev.SetRectEmpty();
}

void CVelmoraView::CompleteEndPointDrag()
{
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    std::vector<CPaint*> dragged;
    m_pContext->BeginRecalc();
    for (const CHandleDrag& drag : m_handleDrags) {
        CPaint* pShape = GetSelectedObject(drag.nSelection);
        if (pShape == nullptr)
            continue;
        // Undo puts the end back where the press found it (parent units).
        if (pDrawing != nullptr) {
            CDPoint before = m_ptDown + drag.pt;
            if (const CPaint* pParent = pShape->GetParent())
                before = pParent->PageToLocal(before);
            pDrawing->AddUndoRecord(UNDO_KIND_END_POINT, pShape, 0,
                                    std::make_unique<CUndoPointIndex>(before, drag.nHandle == 0 ? 0 : 1));
        }
        CDPoint target = m_ptCur + drag.pt;
        pShape->TrackHandleDrag(target, static_cast<int>(m_nMouseFlags));
        pShape->EndHandleDrag(0);
        dragged.push_back(pShape);
    }
    m_pContext->EndRecalc();
    if (CDrawDevice* pDev = m_pContext->GetReadyDevice()) {
        m_rcGlueFeedbackPrev = m_rcGlueFeedback;
        m_rcGlueFeedback.SetRectEmpty();
        DrawGlueTargetFeedback(pDev);
    }

    for (size_t i = 0; i < m_handleDrags.size(); ++i) {
        CPaint* pShape = GetSelectedObject(m_handleDrags[i].nSelection);
        if (pShape == nullptr || pDrawing == nullptr)
            continue;
        const BOOL bBegin = m_handleDrags[i].nHandle == 0;
        if (!bBegin && pShape->GetConnectEnd() != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_END_GLUE_RELEASED, pShape, 0, nullptr);
        else if (bBegin && pShape->GetConnectBegin() != nullptr)
            pDrawing->AddUndoRecord(UNDO_KIND_BEGIN_GLUE_RELEASED, pShape, 0, nullptr);
        pShape->SetHotHandle(-1);
    }
    if (m_pHitShape != nullptr && m_nHitPoint != -1)
        ClearPickedPoints(m_pHitShape);
}
