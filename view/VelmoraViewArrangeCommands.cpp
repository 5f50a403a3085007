// The arrange commands: the drawing order of the selected objects (to the
// back or front, one step back or forward), flips about the selection's
// mean pin point, quarter turns in the sense of the shown page, and Centre
// Page with its one-axis twins. Each change is one undo step; all of them
// wait while text is edited or a mouse gesture holds the objects.
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "document/UndoPayloads.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/mfc/WinApp.h"
#include "resources/DocumentIds.h"
#include "resources/KestravIds.h"
#include "view/VelmoraView.h"

namespace {

// A quarter turn, with the value of pi the turn commands have always used.
constexpr double kQuarterTurn = 3.1415926535 / 2;

bool IsGuide(const CPaint* pObject)
{
    return pObject->GetType() == SHAPE_GUIDE;
}

bool IsFinitePoint(const CDPoint& pt)
{
    return std::isfinite(pt.x) && std::isfinite(pt.y);
}

// The object an entry's drawing-order change moves: its active member, or
// the object itself.
CPaint* OrderedObject(const CSelItem& item)
{
    return item.m_pSubShape != nullptr ? item.m_pSubShape : item.m_pShape;
}

// The two records of one change of place: the step's name, then where the
// object was, which Undo puts it back to.
void RecordPlace(CDrawingBase* pDrawing, CPaint* pObject, int nNameID, int nOldIndex)
{
    if (pDrawing == nullptr || !pDrawing->IsUndoTransactionOpen())
        return;
    pDrawing->AddUndoRecord(UNDO_KIND_NAME, pObject, nNameID, nullptr);
    pDrawing->AddUndoRecord(UNDO_KIND_CHILD_INDEX, pObject, nOldIndex, nullptr);
}

}  // namespace

BOOL CVelmoraView::CanArrangeSelection() const
{
    return m_pTextEditShape == nullptr && !IsGestureRunning() && m_pContext != nullptr
            && m_pPageGroup != nullptr
        ? TRUE
        : FALSE;
}

// ---- Drawing order ----

void CVelmoraView::OnUpdateDrawingOrder(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanArrangeSelection() && CountSelectedNonGuides() > 0);
}

void CVelmoraView::OnSendToBack()
{
    MoveSelectionToEnd(FALSE);
}

void CVelmoraView::OnBringToFront()
{
    MoveSelectionToEnd(TRUE);
}

void CVelmoraView::OnSendStepBack()
{
    StepDrawingOrder(FALSE);
}

void CVelmoraView::OnBringStepFront()
{
    StepDrawingOrder(TRUE);
}

void CVelmoraView::MoveSelectionToEnd(BOOL bFront)
{
    if (!CanArrangeSelection() || CountSelectedNonGuides() == 0)
        return;
    CVelmoraDoc* pDoc = GetDocument();
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDoc != nullptr)
        pDoc->BeginUndoTransaction();
    for (const auto& pItem : m_selection) {
        CPaint* pObject = OrderedObject(*pItem);
        if (pObject == nullptr || IsGuide(pItem->m_pShape) || IsGuide(pObject))
            continue;
        CGroup* pParent = pObject->GetHolder();
        const int nOld = pParent != nullptr ? pParent->IndexOfMember(pObject) : -1;
        if (nOld < 0)
            continue;
        // To the front means last but before the trailing guides, where a
        // group puts a new member; the object itself is no guide, so the
        // place lies at or above its own.
        int nNew = 0;
        if (bFront) {
            nNew = pParent->GetMemberCount() - 1;
            while (nNew > nOld && IsGuide(pParent->GetMember(nNew)))
                --nNew;
        }
        // Already there: nothing to record.
        if (nNew == nOld)
            continue;
        pParent->MoveMember(nOld, nNew);
        RecordPlace(pDrawing, pObject, bFront ? IDS_ACTION_SEND_TO_FRONT : IDS_ACTION_SEND_TO_BACK, nOld);
        pObject->Invalidate();
    }
    if (pDoc != nullptr) {
        pDoc->EndUndoTransaction();
        pDoc->RefreshAllViews();
    }
    InvalidateView();
}

void CVelmoraView::StepDrawingOrder(BOOL bFront)
{
    if (!CanArrangeSelection() || CountSelectedNonGuides() == 0)
        return;
    CVelmoraDoc* pDoc = GetDocument();
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    const int nName = bFront ? IDS_ACTION_SEND_STEP_FRONT : IDS_ACTION_SEND_STEP_BACK;
    if (pDoc != nullptr)
        pDoc->BeginUndoTransaction();

    // Active members step inside their groups; whole objects are gathered
    // for one walk over the page's list.
    CGroup* pRoot = m_pPageGroup;
    std::unordered_set<const CPaint*> topLevel;
    for (const auto& pItem : m_selection) {
        CPaint* pObject = pItem->m_pShape;
        if (pObject == nullptr || IsGuide(pObject))
            continue;
        CPaint* pMember = pItem->m_pSubShape;
        if (pMember != nullptr && pMember != pObject) {
            CGroup* pGroup = pMember->GetHolder();
            const int d = pGroup != nullptr ? pGroup->IndexOfMember(pMember) : -1;
            if (d < 0 || IsGuide(pMember))
                continue;
            const int nTo = bFront ? d + 1 : d - 1;
            if (nTo < 0 || nTo >= pGroup->GetMemberCount() || IsGuide(pGroup->GetMember(nTo)))
                continue;
            pGroup->MoveMember(d, nTo);
            RecordPlace(pDrawing, pMember, nName, d);
            pMember->Invalidate();
            continue;
        }
        if (pRoot->IndexOfMember(pObject) < 0) {
            // The page no longer holds it: what was done so far stays one
            // step.
            if (pDoc != nullptr)
                pDoc->EndUndoTransaction();
            return;
        }
        topLevel.insert(pObject);
    }

    // One walk toward the end the objects leave: each selected object
    // changes places with the unselected one beside it, so a run of
    // selected objects moves by one place as a whole and keeps its order. A
    // run that reaches the end of the list, or (to the front) a guide,
    // stays where it is.
    const int nCount = pRoot->GetMemberCount();
    bool bBlocked = true;  // the place beyond the end is taken
    for (int k = 0; k < nCount; ++k) {
        const int i = bFront ? nCount - 1 - k : k;
        CPaint* pObject = pRoot->GetMember(i);
        if (topLevel.find(pObject) == topLevel.end()) {
            bBlocked = bFront && pObject != nullptr && IsGuide(pObject);
            continue;
        }
        if (bBlocked)
            continue;
        const int nTo = bFront ? i + 1 : i - 1;
        pRoot->MoveMember(i, nTo);
        RecordPlace(pDrawing, pObject, nName, i);
        pObject->Invalidate();
    }
    if (pDoc != nullptr) {
        pDoc->EndUndoTransaction();
        pDoc->RefreshAllViews();
    }
    InvalidateView();
}

// ---- Flips ----

void CVelmoraView::OnUpdateFlip(CCmdUI* pCmdUI)
{
    const int nLock = pCmdUI->m_nID == ID_FLIP_VERTICAL ? 13 : 12;
    BOOL bEnable = CanArrangeSelection() && !m_selection.empty();
    for (const auto& pItem : m_selection) {
        if (!bEnable)
            break;
        const CPaint* pObject = pItem->m_pShape;
        bEnable = pObject != nullptr && !IsGuide(pObject) && !pObject->IsLocked(nLock)
            && !pObject->IsMapObject();
    }
    pCmdUI->Enable(bEnable);
}

void CVelmoraView::OnFlipHorizontal()
{
    FlipSelection(TRUE);
}

void CVelmoraView::OnFlipVertical()
{
    FlipSelection(FALSE);
}

void CVelmoraView::FlipSelection(BOOL bHorizontal)
{
    if (!CanArrangeSelection() || m_selection.empty())
        return;
    CWaitCursor wait;
    const std::vector<CPaint*> list = GetSelectedTopShapes();
    CDPoint centre;
    GetShapesPinCenter(&centre, list);
    // A damaged pin gives no line to flip about.
    if (!IsFinitePoint(centre))
        return;
    const double dAxis = bHorizontal ? centre.x : centre.y;
    CVelmoraDoc* pDoc = GetDocument();
    CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (pDoc != nullptr)
        pDoc->BeginUndoTransaction();
    m_pContext->BeginRecalc();
    const CShapeSet flipped(list);
    for (CPaint* pObject : list) {
        // A line glued at both ends into the selection follows its targets.
        if (pObject == nullptr || IsGuide(pObject)
            || pObject->CheckLayer(CViewContext::kLayerHiddenOrLocked) != 0
            || !pObject->IsGlueTargetIn(flipped))
            continue;
        if (pObject->GetViewContext() != m_pContext.get())
            pObject->SetViewContext(m_pContext.get());
        const int bDone = bHorizontal ? pObject->FlipXAbout(dAxis) : pObject->FlipYAbout(dAxis);
        if (bDone && pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
            pDrawing->AddUndoRecord(bHorizontal ? UNDO_KIND_FLIP_X : UNDO_KIND_FLIP_Y, pObject, 0,
                                    std::make_unique<CUndoAxis>(dAxis));
    }
    m_pContext->EndRecalc();
    if (pDoc != nullptr) {
        pDoc->EndUndoTransaction();
        pDoc->RefreshAllViews();
    }
}

// ---- Quarter turns ----

int CVelmoraView::GetPageOrientationSign() const
{
    if (m_pPageGroup == nullptr)
        return 1;
    const CTransform& outer = m_pPageGroup->GetParentTransform();
    int nSign = (outer.flipX < 0 ? -1 : 1) * (outer.flipY < 0 ? -1 : 1);
    const CTransformCells& cells = *m_pPageGroup->GetTransformCells();
    if (cells.FlipX.GetValue() != 0)
        nSign = -nSign;
    if (cells.FlipY.GetValue() != 0)
        nSign = -nSign;
    return nSign;
}

void CVelmoraView::OnUpdateRotate(CCmdUI* pCmdUI)
{
    BOOL bEnable = CanArrangeSelection() && !m_selection.empty();
    for (const auto& pItem : m_selection) {
        if (!bEnable)
            break;
        const CPaint* pObject = pItem->m_pShape;
        bEnable = pObject != nullptr && !IsGuide(pObject)
            && (pItem->m_pSubShape == nullptr || pItem->m_pSubShape == pObject) && !pObject->IsLocked(1)
            && !pObject->IsMapObject();
    }
    pCmdUI->Enable(bEnable);
}

void CVelmoraView::OnRotateLeft()
{
    RotateSelectionBy(-kQuarterTurn * GetPageOrientationSign(), TRUE);
}

void CVelmoraView::OnRotateRight()
{
    RotateSelectionBy(kQuarterTurn * GetPageOrientationSign(), TRUE);
}

void CVelmoraView::RotateSelectionBy(double dAngle, BOOL bOwnTransaction)
{
    if (!CanArrangeSelection() || m_selection.empty() || !std::isfinite(dAngle))
        return;
    CWaitCursor wait;
    std::vector<CPaint*> list;
    list.reserve(m_selection.size());
    for (const auto& pItem : m_selection) {
        CPaint* pObject = pItem->m_pShape;
        if (pObject == nullptr)
            continue;
        if (pObject->GetViewContext() != m_pContext.get())
            pObject->SetViewContext(m_pContext.get());
        list.push_back(pObject);
    }
    CDPoint centre;
    GetShapesPinCenter(&centre, list);
    if (!IsFinitePoint(centre))
        return;
    CVelmoraDoc* pDoc = GetDocument();
    if (bOwnTransaction && pDoc != nullptr)
        pDoc->BeginUndoTransaction();
    RotateShapes(dAngle, centre, &list);
    const std::vector<CPaint*> turned = ShapesTurned(list);
    AddRotateUndo(dAngle, centre, &turned);
    if (bOwnTransaction && pDoc != nullptr)
        pDoc->EndUndoTransaction();
    if (pDoc != nullptr)
        pDoc->RefreshAllViews();
}

// ---- Centring ----

void CVelmoraView::OnUpdateCentrePage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanArrangeSelection() && !m_selection.empty());
}

void CVelmoraView::OnCentrePage()
{
    CentreSelection(kCentreBoth);
}

void CVelmoraView::OnCentrePageHorizontally()
{
    CentreSelection(kCentreX);
}

void CVelmoraView::OnCentrePageVertically()
{
    CentreSelection(kCentreY);
}

void CVelmoraView::CentreSelection(int nAxes)
{
    if (!CanArrangeSelection() || m_selection.empty())
        return;
    CWaitCursor wait;
    CVelmoraDoc* pDoc = GetDocument();
    if (pDoc != nullptr)
        pDoc->BeginUndoTransaction();
    const int bMoved = CenterShapesOnPage(GetSelectedTopShapes(), nAxes);
    if (pDoc != nullptr)
        pDoc->EndUndoTransaction();
    if (!bMoved)
        return;

    // The page centre brought into view, on the moved axes only: the other
    // axis keeps its place whatever the point's position on it.
    CPoint ptCentre = m_pContext->PageToDevicePoint(m_pContext->GetPageCenter());
    if ((nAxes & kCentreX) == 0)
        ptCentre.x = 0;
    if ((nAxes & kCentreY) == 0)
        ptCentre.y = 0;
    CSize position(ptCentre.x, ptCentre.y);
    if (ScrollPointIntoView(position, nullptr)) {
        for (int nBar = SB_HORZ; nBar <= SB_VERT; ++nBar) {
            const int nAxis = nBar == SB_HORZ ? kCentreX : kCentreY;
            CScrollBar* pBar = GetFrameBar(nBar);
            if ((nAxes & nAxis) != 0 || pBar == nullptr)
                continue;
            (nBar == SB_HORZ ? position.cx : position.cy) = pBar->GetScrollPos();
        }
        ScrollToPosition(position.cx, position.cy, FALSE);
    }
    UpdateScrollBars();
    if (pDoc != nullptr)
        pDoc->RefreshAllViews();
}
