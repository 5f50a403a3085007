// The keyboard's editing operations: Shift and an arrow nudges the selection
// (or the text block a text tool works on), an arrow with points picked
// nudges the points, Ctrl with Left or Right turns the selection, a plain
// arrow moves to the neighbouring branch. An operation starts at the first
// key-down, takes one step per auto-repeat and ends at the first key-up (or
// a press, a command, the loss of the focus): one undo transaction each.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "document/VelmoraDoc.h"
#include "engine/cells/EngineMath.h"
#include "engine/cells/GeometryMath.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeSet.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Keyboard.h"
#include "view/VelmoraView.h"
#include "view/ViewInternal.h"

namespace {

using view_support::kDegree;

bool IsHeld(int nVirtKey)
{
    return ::GetKeyState(nVirtKey) < 0;
}

bool IsArrow(UINT nChar)
{
    return nChar >= VK_LEFT && nChar <= VK_DOWN;
}

bool IsTextTool(const CViewContext& context)
{
    const int nTool = context.GetMode();
    return nTool == TOOL_EDIT_TEXT || nTool == TOOL_TEXT_BOX;
}

// The first angle of a rotation: a tenth of a degree with Shift, else to
// the next whole degree from the rounded current one.
double FirstTurn(double dCurrent, bool bRight, bool bShift)
{
    if (bShift)
        return bRight ? kEnginePi / 1800.0 : -kEnginePi / 1800.0;
    const double dDegrees = dCurrent * 180.0 / kEnginePi;
    const int n = RoundToInt(dDegrees) + (bRight ? 1 : -1);
    return n * kEnginePi / 180.0 - dCurrent;
}

}  // namespace

void CVelmoraView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SHIFT && (nFlags & 0xFF) == kLeftShiftScan)
        m_bLeftShiftDown = 1;
    ProcessKeyDown(nChar, nRepCnt, nFlags);
}

void CVelmoraView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SHIFT && (nFlags & 0xFF) == kLeftShiftScan)
        m_bLeftShiftDown = 0;
    CommitKeyboardMove(nChar, nRepCnt, nFlags);
}

void CVelmoraView::OnKillFocus(CWnd* pNewWnd)
{
    // A key-up that goes to another window would leave the operation open.
    CommitKeyboardMove(0, 0, 0);
    CView::OnKillFocus(pNewWnd);
}

BOOL CVelmoraView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Cut, Undo or Group pressed with Ctrl during a rotation would run on
    // objects the operation holds, inside its transaction.
    if (nCode == CN_COMMAND && pExtra == nullptr && pHandlerInfo == nullptr && m_nKeyState != keyIdle)
        CommitKeyboardMove(0, 0, 0);
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVelmoraView::ProcessKeyDown(UINT nChar, UINT, UINT)
{
    if (m_nKeyState == keyIdle && !IsArrow(nChar))
        return;
    if ((m_nKeyState == keyNudgeObjects || m_nKeyState == keyNudgePoints)
        && nChar != VK_LEFT + static_cast<UINT>(m_nKeyDirection)) {
        CommitKeyboardMove(0, 0, 0);
        return;
    }
    if (!m_pContext || m_pContext->GetInteractionMode() != modeIdle || m_selection.empty())
        return;
    CVelmoraDoc* pDoc = GetDocument();
    const bool bShift = IsHeld(VK_SHIFT);
    switch (m_nKeyState) {
    case keyIdle:
        break;
    case keyNudgeObjects:
        NudgeObjects(m_nKeyDirection, FALSE);
        return;
    case keyNudgePoints:
        NudgePoints(m_nKeyDirection, FALSE);
        return;
    case keyRotate: {
        double dStep = kDegree;
        if (nChar == VK_LEFT)
            m_nKeyDirection = 0;
        else if (nChar == VK_RIGHT)
            m_nKeyDirection = 2;
        if (m_nKeyDirection == 0)
            dStep = -dStep;
        if (bShift)
            dStep *= 0.1;
        m_dRotateAngle += dStep;
        if (m_pHitShape == nullptr) {
            RotateShapes(dStep, m_ptPivot, nullptr);
        } else if (CTextBlock* pText = m_pHitShape->GetTextBlock(0)) {
            m_pContext->BeginRecalc();
            pText->Rotate(dStep, m_ptPivot);
            m_pContext->EndRecalc();
        }
        InvalidateChanged();
        return;
    }
    default:
        return;
    }

    if (pDoc == nullptr)
        return;
    if (IsHeld(VK_CONTROL)) {
        // Rotation start: Left and Right only, not with guides alone.
        m_dRotateAngle = 0.0;
        if (nChar != VK_LEFT && nChar != VK_RIGHT)
            return;
        int nFirst = -1;
        if (CountSelectedNonGuides(&nFirst) == 0)
            return;
        const bool bRight = nChar == VK_RIGHT;
        m_nKeyState = keyRotate;
        m_nKeyDirection = bRight ? 2 : 0;
        pDoc->BeginUndoTransaction();
        CPaint* pObject = m_selection[static_cast<size_t>(nFirst)]->m_pShape;
        CTextBlock* pText = IsTextTool(*m_pContext) ? pObject->GetTextBlock(0) : nullptr;
        double dFirst = 0.0;
        if (pText != nullptr) {
            m_pHitShape = pObject;
            // In the object's coordinates, as Rotate and the record take
            // it: the box turns about its own pin, which stays in place.
            m_ptPivot = pText->GetPinInOwner();
            dFirst = FirstTurn(pText->AngleValue(), bRight, bShift);
            m_pContext->BeginRecalc();
            pText->Rotate(dFirst, m_ptPivot);
            m_pContext->EndRecalc();
        } else {
            GetShapesPinCenter(&m_ptPivot, GetSelectedTopShapes());
            dFirst = FirstTurn(pObject->GetTransformCells()->Angle.GetValue(), bRight, bShift);
            RotateShapes(dFirst, m_ptPivot, nullptr);
        }
        m_dRotateAngle = dFirst;
        InvalidateChanged();
        return;
    }

    m_ptMoveOffset = CDPoint(0.0, 0.0);
    const bool bPicked = std::any_of(m_selection.begin(), m_selection.end(), [](const auto& pItem) {
        return pItem->m_nPointKind != pointNone && !pItem->m_points.empty();
    });
    if (bPicked) {
        m_nKeyState = keyNudgePoints;
        pDoc->BeginUndoTransaction();
        m_nKeyDirection = static_cast<BYTE>(nChar - VK_LEFT);
        m_dRotateAngle = 0.0;
        NudgePoints(m_nKeyDirection, TRUE);
        return;
    }

    // The move list: the first entry's text block under a text tool, else
    // every entry's object; lines glued at both ends into the list follow
    // their glue, sub-branches their branch.
    m_keyMoveShapes.clear();
    m_pHitShape = nullptr;
    const bool bTextTool = IsTextTool(*m_pContext);
    for (const auto& pItem : m_selection) {
        if (bTextTool) {
            if (pItem->m_pShape != nullptr && pItem->m_pShape->GetTextBlock(0) != nullptr)
                m_pHitShape = pItem->m_pShape;
            break;
        }
        if (pItem->m_pShape != nullptr)
            m_keyMoveShapes.push_back(pItem->m_pShape);
    }
    if (!m_keyMoveShapes.empty()) {
        const CShapeSet moving(m_keyMoveShapes);
        std::vector<CPaint*> kept;
        kept.reserve(m_keyMoveShapes.size());
        for (CPaint* pShape : m_keyMoveShapes)
            if (pShape->IsGlueTargetIn(moving))
                kept.push_back(pShape);
        m_keyMoveShapes = std::move(kept);
    }
    if (m_keyMoveShapes.empty() && m_pHitShape == nullptr)
        return;
    RemoveBranchDescendants(m_keyMoveShapes);
    if (bShift) {
        pDoc->BeginUndoTransaction();
        m_nKeyDirection = static_cast<BYTE>(nChar - VK_LEFT);
        m_nKeyState = keyNudgeObjects;
        NudgeObjects(m_nKeyDirection, TRUE);
        return;
    }
    SelectNeighbour(static_cast<int>(nChar));
}

void CVelmoraView::CommitKeyboardMove(UINT, UINT, UINT)
{
    if (m_nKeyState == keyIdle) {
        m_keyMoveShapes.clear();
        return;
    }
    CVelmoraDoc* pDoc = GetDocument();
    CDrawingBase* pDrawing = m_pContext ? m_pContext->GetDrawing() : nullptr;
    const bool bRecording = pDrawing != nullptr && pDrawing->IsUndoTransactionOpen();
    switch (m_nKeyState) {
    case keyNudgeObjects:
        if (bRecording) {
            for (CPaint* pShape : m_keyMoveShapes) {
                auto pMove = std::make_unique<CUndoRotateData>();
                pMove->m_Point = m_ptMoveOffset;
                pMove->m_Objects = m_keyMoveShapes;
                pDrawing->AddUndoRecord(UNDO_KIND_MOVE, pShape, 0, std::move(pMove));
            }
            if (m_pHitShape != nullptr) {
                auto pMove = std::make_unique<CUndoRotateData>();
                pMove->m_Point = m_ptMoveOffset;
                pDrawing->AddUndoRecord(UNDO_KIND_MOVE_TEXT, m_pHitShape, 0, std::move(pMove));
            }
        }
        if (m_pContext) {
            m_pContext->BeginRecalc();
            for (CPaint* pShape : m_keyMoveShapes) {
                pShape->GlueToGuide();
                pShape->MakeRelativeToParentA();
                pShape->Invalidate();
            }
            if (m_pHitShape != nullptr) {
                if (CTextBlock* pText = m_pHitShape->GetTextBlock(0))
                    pText->RebaseOrigin();
                m_pHitShape->Invalidate();
            }
            m_pContext->EndRecalc();
        }
        break;
    case keyRotate:
        if (m_pHitShape != nullptr) {
            if (bRecording) {
                auto pTurn = std::make_unique<CUndoRotateData>();
                pTurn->m_Point = m_ptPivot;
                pTurn->m_dAngle = 0.0 - m_dRotateAngle;
                pDrawing->AddUndoRecord(UNDO_KIND_ROTATE_TEXT, m_pHitShape, 0, std::move(pTurn));
            }
            if (CTextBlock* pText = m_pHitShape->GetTextBlock(0))
                pText->RebaseOrigin();
            m_pHitShape->Invalidate();
        } else {
            std::vector<CPaint*> list;
            for (const auto& pItem : m_selection) {
                if (pItem->m_pShape == nullptr)
                    continue;
                pItem->m_pShape->MakeRelativeToParentA();
                list.push_back(pItem->m_pShape);
            }
            // Only what the steps turned is turned back: a branch among the
            // list kept its direction.
            const std::vector<CPaint*> turned = ShapesTurned(list);
            AddRotateUndo(m_dRotateAngle, m_ptPivot, &turned);
        }
        break;
    case keyNudgePoints:
        CommitPointNudge();
        break;
    default:
        break;
    }
    if (pDoc != nullptr)
        pDoc->EndUndoTransaction();
    m_ptMoveOffset = CDPoint(0.0, 0.0);
    m_ptPivot = CDPoint(0.0, 0.0);
    m_dRotateAngle = 0.0;
    m_nKeyState = keyIdle;
    m_keyMoveShapes.clear();
    m_keyFirstVertices.clear();
    m_pHitShape = nullptr;
    if (pDoc != nullptr)
        pDoc->RefreshAllViews(0, 0);
}
