// The press's hit tests, in the order the press runs them: Space pans, the
// connector tools' glue searches, the handles of selected objects, the
// selected objects themselves, any object of the page, and the empty page.
// The first that claims the press sets the interaction mode and the members
// the moves and the release read.
#include <vector>

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "view/SelItemMarks.h"
#include "view/VelmoraView.h"

namespace {

// The interaction state of an object whose connection point the
// Connection Point tool holds (pressed or just added).
constexpr int kConnectionPointState = 13;

bool IsPathTool(int nTool)
{
    return nTool == TOOL_SECTOR || nTool == TOOL_LINE || nTool == TOOL_ARC || nTool == TOOL_SPLINE;
}

bool IsDrawingTool(int nTool)
{
    return IsPathTool(nTool) || nTool == TOOL_RECTANGLE || nTool == TOOL_ELLIPSE;
}

bool IsConnectorTool(int nTool)
{
    return nTool == TOOL_CONNECTOR || nTool == TOOL_DIRECT_CONNECTOR;
}

// The section and the index of the row an object's vertex hit chose; -1
// for an object that keeps no rows.
void CurrentRow(CPaint* pObject, int& nSection, int& nRow)
{
    // Set before the cast, so an object that is no CShape reports -1 for both. A CShape without a
    // current row still reports its section, with row -1.
    nSection = nRow = -1;
    auto* pPath = dynamic_cast<CShape*>(pObject);
    if (pPath == nullptr)
        return;
    nSection = pPath->m_CurSection;
    nRow = pPath->m_pCurRow != nullptr ? pPath->m_pCurRow->GetRowIndex() : -1;
}

}  // namespace

BOOL CVelmoraView::HitTestPan()
{
    // GetKeyState returns a negative value while the key is down. A released key gives 0 or 1,
    // depending on its toggle state, and neither pans.
    if (::GetKeyState(VK_SPACE) >= 0)
        return FALSE;
    m_pContext->SetInteractionMode(modePan);
    return TRUE;
}

// Two separate searches share this method. The Connection Point tool works on m_pGlueTarget alone
// and leaves from its own block; the connector tools search the page. A FALSE from the first can
// still have changed the selection, which the later tests then see.
BOOL CVelmoraView::HitTestConnectorTools()
{
    const int nTool = m_pContext->GetMode();
    const BOOL bShift = (m_nMouseFlags & MK_SHIFT) != 0;
    const BOOL bCtrl = (m_nMouseFlags & MK_CONTROL) != 0;

    if (nTool == TOOL_CONNECTION_POINT) {
        CPaint* pObject = m_pGlueTarget;
        if (pObject == nullptr)
            return FALSE;
        // Old highlights go first, so that only the point chosen below ends up hot among these
        // candidates.
        for (CCellOwner* pActive : m_pContext->GetExtraGlueCandidates())
            CPaint::FromOwner(pActive)->SetHotHandle(-1);
        // A target that is already selected keeps the whole selection as it is. Otherwise it
        // replaces the selection, or joins it when Shift is down.
        if (FindInSelection(pObject) < 0) {
            if (!bShift)
                DeselectAll(-1);
            SelectShape(pObject, TRUE);
        }
        const int nPoint = pObject->FindConnectionPointAt(m_ptCur);
        if (nPoint != -1) {
            m_pContext->SetInteractionMode(modePressConnectionPoint);
            pObject->SetInteractionState(kConnectionPointState);
            pObject->SetHotHandle(nPoint);
            m_pHitShape = pObject;
            m_nHitPoint = nPoint;
            // A connection point is named by m_nHitPoint alone, so the section and row of an
            // earlier vertex hit must not linger.
            m_nHitHandle = m_nHitRow = -1;
            const CCellPoint& point = *pObject->GetConnections()[static_cast<size_t>(nPoint)];
            // The press is moved from the pointer onto the exact point. The cells hold the
            // object's own coordinates, hence the conversion to the page.
            m_ptCur = pObject->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
            return TRUE;
        }
        if (bCtrl) {
            // Snapping works on a copy: the new point may land on a snapped position while m_ptCur
            // stays where the press was.
            CDPoint pt = m_ptCur;
            if (IsSnapActive())
                SnapPoint(pt);
            pObject->AddConnectionPoint(pt);
            // The new point is taken to be the last in the list: with four connections after the
            // add, its index is 3.
            pObject->SetHotHandle(static_cast<int>(pObject->GetConnections().size()) - 1);
            m_pContext->SetInteractionMode(modeAddConnectionPoint);
            pObject->SetInteractionState(kConnectionPointState);
            m_pHitShape = pObject;
            m_nHitPoint = pObject->GetHotHandle();
            m_nHitHandle = m_nHitRow = -1;
            return TRUE;
        }
        return FALSE;
    }

    // While glue is off a connector's begin glues to nothing: no search.
    if (!IsConnectorTool(nTool) || !m_pContext->IsGlueOn())
        return FALSE;

    // A connection point under the pointer, else a glue target.
    auto findOn = [this](CPaint* pObject) {
        if (pObject == nullptr || pObject->CheckLayer(CViewContext::kLayerHidden))
            return false;
        const int nPoint = pObject->FindConnectionPointAt(m_ptCur);
        if (nPoint != -1) {
            m_pHitShape = pObject;
            pObject->SetHotHandle(nPoint);
            return true;
        }
        // The glue search gets a copy, so m_ptCur stays the pressed position. A hit of this kind
        // sets no hot handle, as no connection point was found.
        CDPoint pt = m_ptCur;
        if (pObject->FindGlueTarget(pt, 0) != -1) {
            m_pHitShape = pObject;
            return true;
        }
        return false;
    };
    bool bFound = false;
    // Runs from the last member to the first, so where two objects overlap the later one wins. The
    // extra candidates are tried only when no member matched.
    for (int i = m_pPageGroup->GetMemberCount() - 1; i >= 0 && !bFound; --i)
        bFound = findOn(m_pPageGroup->GetMember(i));
    for (CCellOwner* pActive : m_pContext->GetExtraGlueCandidates()) {
        if (bFound)
            break;
        bFound = findOn(CPaint::FromOwner(pActive));
    }

    const CDrawingBase* pDrawing = m_pContext->GetDrawing();
    if (!bFound && pDrawing != nullptr && pDrawing->IsWideGlueSearchOn()) {
        // Connection points of objects in no interaction, then their
        // centres and side middles; two-dimensional objects first.
        for (int nPass = 0; nPass < 2 && !bFound; ++nPass) {
            // A pass covers the whole page before the next begins, so a connection point on the
            // first member beats a centre on the last one. The nDim order, 1 before 0, holds only
            // within one member.
            for (int i = m_pPageGroup->GetMemberCount() - 1; i >= 0 && !bFound; --i) {
                CPaint* pObject = m_pPageGroup->GetMember(i);
                if (pObject == nullptr || pObject->CheckLayer(CViewContext::kLayerHidden))
                    continue;
                for (int nDim = 1; nDim >= 0 && !bFound; --nDim) {
                    // A fresh copy for each try, so a search that moves the point cannot mislead
                    // the next one.
                    CDPoint pt = m_ptCur;
                    CPaint* pFound = nullptr;
                    const int n = nPass == 0 ? pObject->FindGluePoint(pt, pFound, nDim)
                                             : pObject->FindGlueConnection(pt, pFound, 0, nDim);
                    if (n == -1 || pFound == nullptr)
                        continue;
                    // The search names the shape itself, which need not be the member it was asked
                    // of.
                    m_pHitShape = pFound;
                    // Only in the first pass is n the index of a connection point, which is what
                    // the hot handle holds here.
                    if (nPass == 0)
                        pFound->SetHotHandle(n);
                    bFound = true;
                }
            }
        }
    }
    if (!bFound)
        return FALSE;
    m_pContext->SetInteractionMode(modePressNew);
    return TRUE;
}

// Tries the selected objects in selection order, and the first handle hit wins. The kind of handle
// decides the mode, the interaction state, and whether m_ptCur jumps from the pointer to the
// handle's exact position, from which the drag then starts.
BOOL CVelmoraView::HitTestHandles()
{
    const int nTool = m_pContext->GetMode();
    const BOOL bCtrl = (m_nMouseFlags & MK_CONTROL) != 0;
    // Above kMaxHandleSelection objects the handles take no presses, unless points are being
    // selected.
    if (static_cast<int>(m_selection.size()) > kMaxHandleSelection && !m_bPointSelection)
        return FALSE;
    // Ctrl with a path tool draws on into a selected path.
    if (bCtrl && IsPathTool(nTool))
        return FALSE;

    for (const auto& pItem : m_selection) {
        CPaint* pObject = pItem->m_pShape;
        // An item that stands for a shape inside its object is passed over too, as are objects on
        // hidden or locked layers.
        if (pObject == nullptr || pObject->CheckLayer(CViewContext::kLayerHiddenOrLocked)
            || pItem->m_pSubShape != pObject)
            continue;
        HandleHit hit;
        const std::vector<CVertexRef> marks = PickedMarks(*pItem);
        if (!pObject->HitHandle(m_ptCur, hit, &marks, 1))
            continue;

        m_pHitShape = pObject;
        const int nKind = hit.nHitCode;
        const int nMode = PressModeOfHandle(nKind, bCtrl, static_cast<int>(m_selection.size()));
        // Cleared for every kind of handle; only the cases that call CurrentRow below fill them
        // again.
        m_nHitHandle = m_nHitRow = -1;
        switch (nKind) {
        case HANDLE_HIT_ROTATE:
            pObject->SetInteractionState(HANDLE_HIT_ROTATE);
            // Several objects turn about their common centre, a single one about its own pin,
            // taken to page coordinates.
            if (nMode == modePressRotateSelection) {
                GetRotationCenter(&m_ptPivot, GetSelectedTopShapes());
            } else {
                m_ptPivot = pObject->LocalToPage(CDPoint(pObject->GetLocPinX(), pObject->GetLocPinY()));
            }
            m_nHitPoint = hit.nHandle;
            break;
        case HANDLE_HIT_PIN:
            m_ptCur = pObject->LocalToPage(CDPoint(pObject->GetLocPinX(), pObject->GetLocPinY()));
            m_nHitPoint = 0;
            break;
        case CTextBlock::kDragRotate:
            pObject->SetInteractionState(CTextBlock::kDragRotate);
            // Without a text block the press stays where the pointer is.
            if (CTextBlock* pText = pObject->GetTextBlock(0))
                m_ptCur = pText->GetPinInShape();
            m_nHitPoint = hit.nHandle;
            break;
        case HANDLE_HIT_RESIZE:
            pObject->SetInteractionState(HANDLE_HIT_RESIZE);
            m_nHitPoint = pObject->GetHotHandle();
            // Only indexes 0 to 7 name a resize handle with a position to jump to. For -1, or 8
            // and above, m_ptCur is left alone.
            if (m_nHitPoint >= 0 && m_nHitPoint < 8)
                m_ptCur = pObject->GetHandlePagePoint(m_nHitPoint);
            break;
        case CTextBlock::kDragResize:
            pObject->SetInteractionState(CTextBlock::kDragResize);
            m_nHitPoint = pObject->GetHotHandle();
            if (CTextBlock* pText = pObject->GetTextBlock(0);
                pText != nullptr && m_nHitPoint >= 0 && m_nHitPoint < 8)
                m_ptCur = pText->TextToParent(pText->GetHandle(m_nHitPoint).m_Pos);
            break;
        case INTERACT_EXTEND:
            // Despite its name, m_nHitHandle receives the section here, and m_nHitRow the row's
            // index. The pick calls in the default case read them the same way.
            CurrentRow(pObject, m_nHitHandle, m_nHitRow);
            m_nHitPoint = hit.nHandle;
            break;
        case HANDLE_HIT_END_POINT:
            m_ptCur = hit.point;
            pObject->SetInteractionState(HANDLE_HIT_END_POINT);
            m_nHitPoint = hit.nHandle;
            break;
        case HANDLE_HIT_CONTROL: {
            m_nHitPoint = hit.nHandle;
            CDPoint pt;
            // The position goes through a local, so a failed lookup leaves m_ptCur untouched.
            if (pObject->GetControlOnPage(m_nHitPoint, pt))
                m_ptCur = pt;
            break;
        }
        default:
            // For the remaining kinds the hit code itself serves as the interaction state.
            pObject->SetInteractionState(nKind);
            if (pObject->GetType() == SHAPE_PATH || pObject->GetType() == SHAPE_CONNECTOR) {
                CurrentRow(pObject, m_nHitHandle, m_nHitRow);
                m_nHitPoint = hit.nHandle;
                m_ptCur = hit.point;
                // A row's control point dragged alone: the row's other
                // control points leave the picks.
                if (m_nHitPoint >= 1 && m_nHitPoint <= 3) {
                    for (int nOther = 1; nOther <= 3; ++nOther) {
                        if (nOther != m_nHitPoint
                            && IsPointPicked(m_nHitHandle, m_nHitRow, nOther, pObject, pointVertex))
                            UnpickPoint(m_nHitHandle, m_nHitRow, nOther, pObject, pointVertex);
                    }
                }
            }
            break;
        }
        m_pContext->SetInteractionMode(nMode);
        return TRUE;
    }
    return FALSE;
}

// Goes through the selection backwards, so the object selected last is tried first. With the text
// box tool a hit on an object's text block comes before a hit on the object itself.
BOOL CVelmoraView::HitTestSelected()
{
    const int nTool = m_pContext->GetMode();
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        CPaint* pObject = (*it)->m_pShape;
        if (pObject == nullptr)
            continue;
        if (nTool == TOOL_TEXT_BOX) {
            CTextBlock* pText = pObject->GetTextBlock(0);
            HandleHit hit;
            if (pText != nullptr
                && (pText->HitTestText(m_ptCur) || pText->HitTestFrame(m_ptCur)
                    || pText->HitTestHandles(m_ptCur, hit))) {
                m_pHitShape = pObject;
                // A plain text box is pressed as a whole object, so it also becomes
                // m_pClickedShape. Any other object has only its text block moved, and
                // m_pClickedShape is not set.
                if (pText->IsPlainTextBox()) {
                    m_pClickedShape = pObject;
                    pObject->SetInteractionState(INTERACT_MOVE);
                    m_pContext->SetInteractionMode(modePressObject);
                } else {
                    pObject->SetInteractionState(CTextBlock::kDragMove);
                    m_pContext->SetInteractionMode(modePressTextBlock);
                }
                return TRUE;
            }
        }
        // Also reached with the text box tool when the text was missed, so the same object gets a
        // second chance before the next one.
        if (nTool != TOOL_SCROLL_HAND && nTool != TOOL_ZOOM_BOX && HitTestSelectedShape(pObject, m_ptCur)) {
            m_pClickedShape = pObject;
            m_pContext->SetInteractionMode(modePressObject);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CVelmoraView::HitTestObjects()
{
    int nTool = m_pContext->GetMode();
    // Only the local copy changes: with Ctrl or Shift down, the text tool presses objects as the
    // select tool does, while the context keeps its mode.
    if (nTool == TOOL_EDIT_TEXT && (m_nMouseFlags & (MK_CONTROL | MK_SHIFT)) != 0)
        nTool = TOOL_SELECT;
    if (nTool == TOOL_ZOOM_BOX || nTool == TOOL_SCROLL_HAND)
        return FALSE;

    for (int i = m_pPageGroup->GetMemberCount() - 1; i >= 0; --i) {
        CPaint* pObject = m_pPageGroup->GetMember(i);
        // The deep test can answer with a shape inside a group. m_pClickedShape still takes the
        // page's own member; only the text tool uses the inner shape.
        CPaint* pDeep = pObject != nullptr ? pObject->HitTestDeep(m_ptCur) : nullptr;
        if (pDeep == nullptr)
            continue;
        switch (nTool) {
        case TOOL_SELECT:
        case TOOL_ROTATE:
        case TOOL_CONNECTION_POINT:
        case TOOL_INSERT_VERTEX:
            m_pClickedShape = pObject;
            m_pContext->SetInteractionMode(modePressObject);
            return TRUE;
        case TOOL_EDIT_TEXT:
            m_pHitShape = pDeep;
            m_pContext->SetInteractionMode(pDeep->HitText(m_ptCur) ? modePressText : modePressNew);
            m_pClickedShape = pObject;
            return TRUE;
        default:
            // A tool not listed gives up at the first object under the pointer, without trying
            // those below it.
            if (nTool != TOOL_TEXT_BOX && !IsDrawingTool(nTool) && !IsConnectorTool(nTool))
                return FALSE;
            // A rectangle or ellipse tool pressed on a selected object presses that object. On an
            // unselected one it starts a new object, as a line tool does on either.
            m_pContext->SetInteractionMode((nTool == TOOL_RECTANGLE || nTool == TOOL_ELLIPSE)
                                                   && FindInSelection(pObject) >= 0
                                               ? modePressObject
                                               : modePressNew);
            m_pClickedShape = pObject;
            return TRUE;
        }
    }
    return FALSE;
}

// The last resort, so it sets a mode for whatever tool is active. It reads the context's tool
// directly: the text tool with Shift down, treated as select over an object, starts a new object
// here instead of a rubber band.
void CVelmoraView::HitTestEmpty()
{
    switch (m_pContext->GetMode()) {
    case TOOL_SCROLL_HAND:
        m_pContext->SetInteractionMode(modePan);
        break;
    case TOOL_SELECT:
    case TOOL_ROTATE:
    case TOOL_ZOOM_BOX:
    case TOOL_CONNECTION_POINT:
    case TOOL_INSERT_VERTEX:
        m_pContext->SetInteractionMode(modeRubberBand);
        break;
    default:
        // The text tools, the drawing tools and the connector tools start
        // a new object.
        m_pContext->SetInteractionMode(modePressNew);
        break;
    }
}
