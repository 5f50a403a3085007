// UpdateCursor: the cursor and the status prompt after every mouse message,
// drop and deletion. A captured gesture chooses by its mode; otherwise the
// tool's group of hover rules looks at what lies under the pointer: handles
// of selected objects, selected objects, any object, links, glue targets.
#include "view/VelmoraView.h"

#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/GeometryRecords.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "resources/ViewIds.h"
#include "view/SelItemMarks.h"

namespace {

// GetKeyState sets the high bit of its SHORT while the key is down, so a negative value means
// held; the toggle bit is ignored. The state belongs to the message being handled, not to the
// keyboard at this instant.
bool KeyHeld(int nVirtKey)
{
    return ::GetKeyState(nVirtKey) < 0;
}

// What the hover rules found: the cursor and, for the pointing hand, the
// object whose link the status bar names.
struct HoverResult {
    int nCursor = 0;
    // Borrowed for one UpdateCursor call. It counts only together with IDC_CUR_LINK: a later rule
    // may replace the cursor and leave this pointer set.
    CPaint* pLinked = nullptr;
};

// The cursor of a guide by its orientation.
int GuideCursor(const CPaint* pObject)
{
    // A null pointer or an object of another class fails the cast and gets the west-east cursor,
    // so callers may pass a hit pointer unchecked.
    const auto* pGuide = dynamic_cast<const CGuide*>(pObject);
    return pGuide != nullptr && pGuide->IsHorizontal() ? IDC_CUR_SIZE_NS : IDC_CUR_SIZE_WE;
}

bool IsGuide(const CPaint* pObject)
{
    return pObject != nullptr && pObject->GetType() == SHAPE_GUIDE;
}

// Looks at the object's own link only and needs a non-null object; ObjectRule is the one that also
// accepts an ancestor's link.
bool HasUsableLink(const CPaint* pObject)
{
    const CHyperlink* pLink = pObject->GetHyperlink();
    return pLink != nullptr && pLink->m_nLinkType != LINK_NONE;
}

// The rules of one mouse position, with what every group reads.
class CHoverRules {
public:
    // Ctrl is read once here, so all the rules of one mouse position agree on it.
    CHoverRules(CVelmoraView& view, const CDPoint& pt)
        : m_view(view)
        , m_pt(pt)
        , m_bCtrl(KeyHeld(VK_CONTROL))
    {
    }

    // The object rule: over a hit object outside its note mark, a linked
    // object (itself or an ancestor) gives the pointing hand; otherwise Ctrl
    // gives the copy cursor. FALSE when neither applies.
    BOOL ObjectRule(CPaint* pHit, HoverResult& result) const
    {
        // The note mark test gets a copy, so m_pt stays as it was for the tests that follow.
        CDPoint ptMark = m_pt;
        if (pHit->HitNoteMark(ptMark, 0) == nullptr) {
            if (CPaint* pLinked = CPaint::FindLinkedShape(pHit, m_view.m_pPageGroup)) {
                result.nCursor = IDC_CUR_LINK;
                result.pLinked = pLinked;
                return TRUE;
            }
        }
        if (m_bCtrl) {
            result.nCursor = IDC_CUR_COPY;
            return TRUE;
        }
        return FALSE;
    }

    // Handles are looked at with up to 25 selected objects, or while points
    // are picked inside them.
    bool HandlesScanned() const
    {
        return m_view.m_selection.size() <= static_cast<size_t>(CVelmoraView::kMaxHandleSelection)
            || m_view.m_bPointSelection != 0;
    }

    // The entry takes part: its object is shown and is its own active
    // sub-object.
    bool IsWholeEntry(const CSelItem& item) const
    {
        // The null test comes first because the rest dereferences the object. ScanHandles and
        // InsertVertexGroup rely on it before they call HitHandleOf, which has no null test of its
        // own.
        return item.m_pShape != nullptr && item.m_pShape->CheckLayer(CViewContext::kLayerHidden) == 0
            && m_view.GetSelectedSubShape(item.m_pShape) == item.m_pShape;
    }

    // Needs an entry with a non-null object. The picked marks go along by address and live only
    // until the call returns.
    bool HitHandleOf(const CSelItem& item, HandleHit& hit) const
    {
        const std::vector<CVertexRef> marks = PickedMarks(item);
        return item.m_pShape->HitHandle(m_pt, hit, &marks, 0) != 0;
    }

    // The first handle hit of the scan: its entry's object and the hit.
    CPaint* ScanHandles(HandleHit& hit) const
    {
        if (!HandlesScanned())
            return nullptr;
        // Selection order decides: the first entry with a hit handle wins and later ones are not
        // tried. The hit is meaningful only when an object is returned.
        for (const auto& pItem : m_view.m_selection) {
            if (IsWholeEntry(*pItem) && HitHandleOf(*pItem, hit))
                return pItem->m_pShape;
        }
        return nullptr;
    }

    // A control handle: the four-headed arrow when it moves on both axes
    // or on neither, else the angle rule.
    static int ControlCursor(const CPaint* pObject, int nRow)
    {
        const CShapeControlList& controls = pObject->GetControls();
        if (nRow < 0 || nRow >= static_cast<int>(controls.size()))
            return IDC_CUR_MOVE_POINT;
        const CShapeControl& control = *controls[static_cast<size_t>(nRow)];
        // Exactly one behaviour equal to 1 leads to the angle rule. On an object whose page angle
        // is 0, only XBehaviour at 1 leaves the angle at 0, which gives IDC_CUR_SIZE_NS; only
        // YBehaviour at 1 adds a quarter turn, and 90 degrees gives IDC_CUR_SIZE_WE.
        const bool bX = control.XBehaviour.GetValue() == 1;
        const bool bY = control.YBehaviour.GetValue() == 1;
        if (bX == bY)
            return IDC_CUR_MOVE_POINT;
        return CVelmoraView::GetAngleCursor(CVelmoraView::GetHandleAngle(pObject, HANDLE_HIT_CONTROL, nRow),
                                            TRUE);
    }

    // The handle index turns the object's angle by a fixed step, and the range it lands in picks
    // the cursor. On an object at angle 0, resize handle 1 gives 135 degrees and IDC_CUR_SIZE_WE,
    // handle 2 gives 90 degrees and IDC_CUR_SIZE_NESW; handle 5 repeats handle 1, as the index is
    // taken modulo 4. FALSE selects the size table, not the control one.
    static int SizeCursor(const CPaint* pObject, const HandleHit& hit)
    {
        return CVelmoraView::GetAngleCursor(CVelmoraView::GetHandleAngle(pObject, hit.nHitCode, hit.nHandle),
                                            FALSE);
    }

    // Select, Rotate, Edit Text, Draw Text Box, Rectangle, Ellipse.
    void ShapeGroup(int nTool, HoverResult& result) const;
    // Sector, Line, Arc, Spline.
    void PathGroup(HoverResult& result) const;
    // Connector and Direct Connector, after a glue search that found
    // nothing: the selected objects and their handles.
    void ConnectorFallback(HoverResult& result) const;
    // Connection Point. Besides the cursor it assigns the view's m_pGlueTarget, so running it
    // changes state that outlives the mouse message.
    void ConnectionPointGroup(HoverResult& result) const;
    // Insert Vertex: the selected objects first, then links anywhere on the page.
    void InsertVertexGroup(HoverResult& result) const;

private:
    // Not const, because ConnectionPointGroup writes through it. The rules object lives on the
    // stack of UpdateCursor, so the reference cannot outlast the view's call.
    CVelmoraView& m_view;
    CDPoint m_pt;
    bool m_bCtrl;
};

// Works from the most specific target to the least: handles, selected objects, page objects. The
// caller has already stored the tool's own cursor in the result, so a path that assigns nothing
// keeps that cursor.
void CHoverRules::ShapeGroup(int nTool, HoverResult& result) const
{
    HandleHit hit;
    // A hit on a guide's handle is passed over, so that the page scan below can choose the cursor
    // from the guide's orientation.
    if (CPaint* pOwner = ScanHandles(hit); pOwner != nullptr && !IsGuide(pOwner)) {
        // Object handles and text block handles share one set of codes here, so their values must
        // stay distinct or the case labels collide.
        switch (hit.nHitCode) {
        case HANDLE_HIT_ROTATE:
        case CTextBlock::kDragRotate:
            result.nCursor = IDC_CUR_ROTATE;
            break;
        case HANDLE_HIT_PIN:
            result.nCursor = IDC_CUR_ROTATION_PIN;
            break;
        case INTERACT_VERTEX:
        case INTERACT_HANDLE:
        case HANDLE_HIT_END_POINT:
            result.nCursor = IDC_CUR_MOVE_VERTEX;
            break;
        case HANDLE_HIT_RESIZE:
        case CTextBlock::kDragResize:
            result.nCursor = SizeCursor(pOwner, hit);
            break;
        case HANDLE_HIT_CONTROL:
            result.nCursor = ControlCursor(pOwner, hit.nHandle);
            break;
        // An unlisted code keeps the tool's cursor, yet the hit still ends the search: what lies
        // under the handle is not considered.
        default:
            break;
        }
        return;
    }

    // The selected objects themselves.
    for (const auto& pItem : m_view.m_selection) {
        CPaint* pObject = pItem->m_pShape;
        if (pObject == nullptr || pObject->CheckLayer(CViewContext::kLayerHidden) != 0)
            continue;
        if (nTool == TOOL_EDIT_TEXT) {
            if (pObject->HitText(m_pt)) {
                result.nCursor = IDC_CUR_TEXT;
                return;
            }
        } else if (nTool == TOOL_TEXT_BOX) {
            // The text block's handles count as well as its text. Which handle was hit does not
            // matter, so the hit record is thrown away.
            const CTextBlock* pText = pObject->GetTextBlock(0);
            HandleHit textHit;
            if (pText != nullptr && (pText->HitTestHandles(m_pt, textHit) || pText->HitTestText(m_pt))) {
                result.nCursor = IDC_CUR_TEXT_BLOCK;
                return;
            }
        } else if (m_view.HitTestSelectedShape(pObject, m_pt)) {
            // The link comes before Ctrl and Ctrl before moving, so a linked selected object shows
            // the hand even with Ctrl held.
            result.nCursor = HasUsableLink(pObject) ? IDC_CUR_LINK : m_bCtrl ? IDC_CUR_COPY : IDC_CUR_MOVE;
            result.pLinked = result.nCursor == IDC_CUR_LINK ? pObject : nullptr;
            // Leaves the loop but not the method: for Select and Rotate the page scan may still
            // replace this cursor with that of the topmost object. It stands when the scan finds
            // nothing to set.
            break;
        }
    }

    CGroup* pPage = m_view.m_pPageGroup;
    // Draw Text Box reacts to selected objects only; over any other object its drawing cursor
    // stays.
    if (nTool == TOOL_TEXT_BOX || pPage == nullptr)
        return;
    // The shape-drawing tools also look at selected objects only, so over unselected ones the
    // drawing cursor remains.
    if (nTool == TOOL_RECTANGLE || nTool == TOOL_ELLIPSE) {
        for (const auto& pItem : m_view.m_selection) {
            if (pItem->m_pShape == nullptr)
                continue;
            CPaint* pHit = pItem->m_pShape->HitTest(m_pt, CViewContext::kLayerHiddenOrLocked);
            if (pHit == nullptr)
                continue;
            // The object rule is asked before the guide test, so Ctrl over a selected guide gives
            // the copy cursor. The page scan below asks in the other order, and there a guide
            // shows its orientation whatever Ctrl says.
            if (!ObjectRule(pHit, result))
                result.nCursor = IsGuide(pHit) ? GuideCursor(pHit) : IDC_CUR_MOVE;
            return;
        }
        return;
    }
    // Select, Rotate and Edit Text: the page's objects from the topmost.
    for (int i = pPage->GetMemberCount() - 1; i >= 0; --i) {
        CPaint* pObject = pPage->GetMember(i);
        if (pObject == nullptr)
            continue;
        if (nTool == TOOL_EDIT_TEXT) {
            if (pObject->HitText(m_pt)) {
                result.nCursor = IDC_CUR_TEXT;
                return;
            }
            // Edit Text goes on to the objects below when the text is missed; hitting an object's
            // body alone does not stop the scan.
            continue;
        }
        if (CPaint* pHit = pObject->HitTest(m_pt, CViewContext::kLayerHiddenOrLocked)) {
            if (IsGuide(pHit))
                result.nCursor = GuideCursor(pHit);
            else if (!ObjectRule(pHit, result))
                result.nCursor = IDC_CUR_MOVE;
            return;
        }
        // A locked object still shows its link.
        if (CPaint* pHit = pObject->HitTest(m_pt, CViewContext::kLayerHidden)) {
            CDPoint ptMark = m_pt;
            // Without a link, or on the note mark, the loop goes on, so an object further down can
            // still decide the cursor.
            if (pHit->HitNoteMark(ptMark, 0) == nullptr) {
                if (CPaint* pLinked = CPaint::FindLinkedShape(pHit, pPage)) {
                    result.nCursor = IDC_CUR_LINK;
                    result.pLinked = pLinked;
                    return;
                }
            }
        }
    }
}

void CHoverRules::PathGroup(HoverResult& result) const
{
    HandleHit hit;
    // Guides are not excepted here, and resize handles count as points: both they and vertices
    // give the move-vertex cursor, with no angle involved.
    if (ScanHandles(hit) != nullptr) {
        switch (hit.nHitCode) {
        case INTERACT_VERTEX:
        case HANDLE_HIT_RESIZE:
        case INTERACT_HANDLE:
            result.nCursor = IDC_CUR_MOVE_VERTEX;
            break;
        case INTERACT_EXTEND:
            result.nCursor = IDC_CUR_CROSS_CONTROL;
            break;
        default:
            break;
        }
        return;
    }
    // Links are not looked at and unselected page objects are not scanned, so over those the path
    // tool's drawing cursor stays.
    for (const auto& pItem : m_view.m_selection) {
        if (m_view.HitTestSelectedShape(pItem->m_pShape, m_pt)) {
            result.nCursor = m_bCtrl ? IDC_CUR_COPY : IDC_CUR_MOVE;
            return;
        }
    }
}

void CHoverRules::ConnectorFallback(HoverResult& result) const
{
    for (const auto& pItem : m_view.m_selection) {
        if (pItem->m_pShape == nullptr || m_view.GetSelectedSubShape(pItem->m_pShape) != pItem->m_pShape)
            continue;
        // Only provisional, hence no return. With the pointer on the body of the first entry and
        // on an end point of the second, this sets the move cursor and the second round replaces
        // it with the move-vertex one.
        if (m_view.HitTestSelectedShape(pItem->m_pShape, m_pt))
            result.nCursor = IDC_CUR_MOVE;
        HandleHit hit;
        if (!HandlesScanned() || !HitHandleOf(*pItem, hit))
            continue;
        switch (hit.nHitCode) {
        case HANDLE_HIT_RESIZE:
            result.nCursor = SizeCursor(pItem->m_pShape, hit);
            break;
        case HANDLE_HIT_END_POINT:
            result.nCursor = IDC_CUR_MOVE_VERTEX;
            break;
        case HANDLE_HIT_CONTROL:
            result.nCursor = ControlCursor(pItem->m_pShape, hit.nHandle);
            break;
        // A handle with another code keeps whatever was found so far, and the search ends all the
        // same.
        default:
            break;
        }
        return;
    }
}

void CHoverRules::ConnectionPointGroup(HoverResult& result) const
{
    result.nCursor = IDC_CUR_ARROW;
    // Cleared first, so that a target from an earlier mouse position does not survive when nothing
    // is found now.
    m_view.m_pGlueTarget = nullptr;
    CGroup* pPage = m_view.m_pPageGroup;
    CPaint* pCandidate = nullptr;
    for (int i = pPage != nullptr ? pPage->GetMemberCount() - 1 : -1; i >= 0; --i) {
        CPaint* pObject = pPage->GetMember(i);
        if (pObject == nullptr || pObject->CheckLayer(CViewContext::kLayerHiddenOrLocked) != 0)
            continue;
        // An existing connection point wins over any body, even one higher up: the loop keeps
        // going after a candidate is noted, so a point on a lower object is still found.
        if (pObject->FindConnectionPointAt(m_pt) >= 0) {
            m_view.m_pGlueTarget = pObject;
            result.nCursor = IDC_CUR_MOVE_POINT;
            return;
        }
        // Walking down from the last member, the first body hit is kept, which makes the candidate
        // the topmost one.
        if (pCandidate == nullptr
            && (m_view.HitTestSelectedShape(pObject, m_pt)
                || pObject->HitTest(m_pt, CViewContext::kLayerHiddenOrLocked) != nullptr))
            pCandidate = pObject;
    }
    if (!m_bCtrl) {
        CPaint* pTarget = pCandidate;
        // Without Ctrl the first selected object stands in when no body is under the pointer, so
        // the tool still has a target over empty page.
        if (pTarget == nullptr && !m_view.m_selection.empty())
            pTarget = m_view.m_selection.front()->m_pShape;
        m_view.m_pGlueTarget = pTarget;
        if (pTarget != nullptr)
            result.nCursor = IDC_CUR_CONNECTION_POINT;
    } else if (pCandidate != nullptr) {
        // The press with Ctrl adds a point to the object under the pointer:
        // clearing the target here would make a Ctrl-click after a move with
        // Ctrl held add nothing.
        m_view.m_pGlueTarget = pCandidate;
        result.nCursor = IDC_CUR_COPY;
    }
}

void CHoverRules::InsertVertexGroup(HoverResult& result) const
{
    bool bDecided = false;
    for (const auto& pItem : m_view.m_selection) {
        if (!IsWholeEntry(*pItem))
            continue;
        CPaint* pObject = pItem->m_pShape;
        if (m_view.HitTestSelectedShape(pObject, m_pt)) {
            result.nCursor = HasUsableLink(pObject) ? IDC_CUR_LINK : m_bCtrl ? IDC_CUR_COPY : IDC_CUR_MOVE;
            result.pLinked = result.nCursor == IDC_CUR_LINK ? pObject : nullptr;
        }
        // Overrides the move or link cursor set just above, and the linked object is dropped with
        // it. There is no return yet, because a vertex lying on this outline has to win over the
        // outline.
        if (pObject->HitTest(m_pt, CViewContext::kLayerHiddenOrLocked) != nullptr
            && pObject->HitGeometry(m_pt)) {
            result.nCursor = m_bCtrl ? IDC_CUR_SPLIT_VERTEX : IDC_CUR_INSERT_VERTEX;
            result.pLinked = nullptr;
            bDecided = true;
        }
        HandleHit hit;
        // A handle hit is final for the whole selection. An unlisted code keeps the cursor chosen
        // above for this or an earlier entry.
        if (HandlesScanned() && HitHandleOf(*pItem, hit)) {
            switch (hit.nHitCode) {
            case INTERACT_VERTEX:
            case HANDLE_HIT_RESIZE:
            case INTERACT_EXTEND:
            case INTERACT_HANDLE:
                result.nCursor = IDC_CUR_MOVE_VERTEX;
                result.pLinked = nullptr;
                break;
            default:
                break;
            }
            return;
        }
    }
    // An insert or split cursor is not to be replaced by a link. A plain move cursor does not set
    // the flag, so a link found on the page may still take its place.
    if (bDecided || m_view.m_pPageGroup == nullptr)
        return;
    CGroup* pPage = m_view.m_pPageGroup;
    for (int i = 0; i < pPage->GetMemberCount(); ++i) {
        CPaint* pObject = pPage->GetMember(i);
        if (pObject == nullptr || pObject->CheckLayer(CViewContext::kLayerHidden) != 0)
            continue;
        CPaint* pHit = pObject->HitTest(m_pt, CViewContext::kLayerHiddenOrLocked);
        // The second, looser test lets a locked object offer its link too; hidden objects were
        // skipped above.
        if (pHit == nullptr)
            pHit = pObject->HitTest(m_pt, CViewContext::kLayerHidden);
        if (pHit == nullptr)
            continue;
        CDPoint ptMark = m_pt;
        if (pHit->HitNoteMark(ptMark, 0) != nullptr)
            continue;
        if (CPaint* pLinked = CPaint::FindLinkedShape(pHit, pPage)) {
            result.nCursor = IDC_CUR_LINK;
            result.pLinked = pLinked;
            return;
        }
    }
}

}  // namespace

// Picks one cursor and one status text, sends the text, then installs the cursor if it changed. A
// running gesture does not consult the hover rules.
void CVelmoraView::UpdateCursor(const CDPoint& pt)
{
    if (m_pContext == nullptr || GetSafeHwnd() == nullptr)
        return;
    CString strStatus;
    strStatus.LoadString(IDS_READY);
    // Two different modes are read from the context: this one is the gesture in progress, while
    // GetMode further down gives the chosen tool.
    const int nMode = m_pContext->GetInteractionMode();
    // A move of objects counts as captured even after it gave the capture
    // up.
    const bool bCaptured = ::GetCapture() == m_hWnd || nMode == modeMoveObjects;
    const bool bAlt = KeyHeld(VK_MENU);
    const int nTool = m_pContext->GetMode();

    auto setStatus = [&](const CString& strText) {
        // SendMessage returns only after the text was handled, so passing a pointer into the
        // string is enough; posting it could leave the pointer dangling.
        if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
            pMain->SendMessage(WM_SETMESSAGESTRING, 0,
                               reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
    };

    HoverResult result;
    if (bCaptured) {
        switch (nMode) {
        case modeDrawConnector:
        case modeDragEndPoint:
            result.nCursor = UpdateDraggedEndGlue();
            break;
        case modePressConnectionPoint:
        case modeMoveConnectionPoint:
            result.nCursor = IDC_CUR_MOVE_POINT;
            break;
        case modeDragNewGuide:
            // A null hit object is acceptable here and gives the west-east cursor.
            result.nCursor = GuideCursor(m_pHitShape);
            break;
        case modeRubberBand:
            result.nCursor = nTool == TOOL_ZOOM_BOX ? (bAlt ? IDC_CUR_ZOOM_OUT : IDC_CUR_ZOOM_IN)
                                                    : IDC_CUR_RUBBER_BAND;
            break;
        case modeDragControlHandle:
        case modePressControlHandle:
            // The captured path does not clear m_nCursorId, so the cursor shown at the press
            // carries into the gesture. Only the four-headed arrow is exchanged; a resize cursor
            // stays, and so does the cross once it is current.
            result.nCursor = m_nCursorId == IDC_CUR_MOVE_POINT ? IDC_CUR_CROSS_CONTROL : m_nCursorId;
            break;
        case modeMoveObjects:
            if (KeyHeld(VK_CONTROL))
                result.nCursor = IDC_CUR_COPY;
            else
                result.nCursor = IsGuide(m_pClickedShape) ? GuideCursor(m_pClickedShape) : IDC_CUR_MOVE;
            break;
        case modePan:
            result.nCursor = IDC_CUR_HAND_CLOSED;
            break;
        default:
            // The cursor stays as the press left it.
            setStatus(strStatus);
            return;
        }
    } else {
        // Forgetting the current cursor makes the comparison at the end fail, so every move
        // without capture installs its cursor again, even the same one.
        m_nCursorId = 0;
        // Edit Text with Ctrl or Shift acts as the Select tool.
        int nGroupTool = nTool;
        if (nTool == TOOL_EDIT_TEXT && (KeyHeld(VK_CONTROL) || KeyHeld(VK_SHIFT)))
            nGroupTool = TOOL_SELECT;
        // The starting cursor must be set before the rules run, since they overwrite it only on a
        // match. Edit Text with Ctrl therefore starts from the arrow, not from the text-drawing
        // cursor.
        result.nCursor = GetToolCursor(nGroupTool, bAlt);
        CHoverRules rules(*this, pt);
        switch (nGroupTool) {
        case TOOL_SELECT:
        case TOOL_ROTATE:
        case TOOL_EDIT_TEXT:
        case TOOL_TEXT_BOX:
        case TOOL_RECTANGLE:
        case TOOL_ELLIPSE:
            rules.ShapeGroup(nGroupTool, result);
            break;
        case TOOL_SECTOR:
        case TOOL_LINE:
        case TOOL_ARC:
        case TOOL_SPLINE:
            rules.PathGroup(result);
            break;
        case TOOL_CONNECTOR:
        case TOOL_DIRECT_CONNECTOR:
            // The search returns a cursor, with 0 for no target, so a glue target takes precedence
            // over the handles of selected objects.
            if (const int nGlue = FindGlueTargetAt(pt); nGlue != 0)
                result.nCursor = nGlue;
            else
                rules.ConnectorFallback(result);
            break;
        case TOOL_CONNECTION_POINT:
            rules.ConnectionPointGroup(result);
            break;
        case TOOL_INSERT_VERTEX:
            rules.InsertVertexGroup(result);
            break;
        // Tools without hover rules, such as the zoom box and the scroll hand, keep the starting
        // cursor.
        default:
            break;
        }
    }

    // Both parts are needed: the linked object may be left over from a rule that another one
    // overruled, and then the status bar must not name its link.
    if (result.nCursor == IDC_CUR_LINK && result.pLinked != nullptr
        && result.pLinked->GetHyperlink() != nullptr) {
        // The address may hold control characters or be very long; it becomes one line, with
        // control characters as spaces and a cut end marked by three dots. An empty address leaves
        // the ready text.
        const CString strAddress = MakeStatusLine(result.pLinked->GetHyperlinkAddress());
        if (!strAddress.IsEmpty())
            strStatus = strAddress;
    }
    // Sent before the cursor comparison, so that moving from one linked object to another updates
    // the text although the hand stays the same.
    setStatus(strStatus);

    // Space held offers the open hand, except while a text is edited or a
    // gesture runs.
    if (result.nCursor != IDC_CUR_HAND_CLOSED && KeyHeld(VK_SPACE) && m_pTextEditShape == nullptr
        && !bCaptured)
        result.nCursor = IDC_CUR_HAND_OPEN;

    // Takes effect during gestures, where m_nCursorId was kept, and spares them a new installation
    // on each move.
    if (result.nCursor == m_nCursorId)
        return;
    // A cursor that does not load leaves the one shown.
    if (!InstallCursor(result.nCursor, bCaptured))
        m_nCursorId = result.nCursor;
}
