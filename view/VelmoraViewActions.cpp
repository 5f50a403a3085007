// Shape actions and the double click: an action row of the first selected
// object run under undo (the Action1 to Action10 commands), the next usable
// action of an object run in turn, an action command's status prompt, and
// the double click that finds the object under the pointer and does what
// its double-click action says.
#include <cmath>
#include <unordered_map>
#include <utility>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/ActionUndoSwitch.h"
#include "engine/cells/EngineInfo.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Keyboard.h"
#include "view/VelmoraView.h"

namespace {

// Double-click codes acted on here besides those of ShapeCodes.h.
constexpr int kDblClickNothing = 1;
constexpr int kDblClickEditText = 2;
constexpr int kDblClickNextAction = 10;

bool IsUsableRow(const CShapeAction& row)
{
    return CVelmoraView::IsCountedActionValue(row.Action.GetNumber()) && row.Disabled.GetNumber() == 0.0;
}

// The next-action index of each object that ran one: 0 for every other
// object, and never stored. Kept beside the objects, with the object's id
// so that a new object made where a deleted one lay starts at row 0.
struct CNextAction {
    int nObjectId = 0;
    int nRow = 0;
};

std::unordered_map<const CPaint*, CNextAction>& NextActions()
{
    static std::unordered_map<const CPaint*, CNextAction> table;
    return table;
}

}  // namespace

bool CVelmoraView::IsCountedActionValue(double dAction)
{
    // A value the formula could not make a number of is no separator.
    return dAction == 0.0 || std::isnan(dAction);
}

int CVelmoraView::FindActionRow(const CPaint& object, int n)
{
    // The walk ends at the last row: separators passed over never send it
    // beyond the list, however many there are.
    const CShapeActionList& rows = object.GetActions();
    for (size_t i = 0; i < rows.size() && n > 0; ++i) {
        if (!IsCountedActionValue(rows[i]->Action.GetNumber()))
            continue;
        if (--n == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int CVelmoraView::GetNextActionIndex(const CPaint* pObject)
{
    const auto it = NextActions().find(pObject);
    if (it == NextActions().end() || it->second.nObjectId != pObject->ObjID())
        return 0;
    return it->second.nRow;
}

void CVelmoraView::SetNextActionIndex(const CPaint* pObject, int nRow)
{
    if (nRow == 0)
        NextActions().erase(pObject);
    else
        NextActions()[pObject] = {pObject->ObjID(), nRow};
}

CPaint* CVelmoraView::GetActionSubject() const
{
    if (m_selection.empty())
        return nullptr;
    const CSelItem& item = *m_selection.front();
    return item.m_pSubShape != nullptr ? item.m_pSubShape : item.m_pShape;
}

void CVelmoraView::RunActionRow(CPaint* pObject, int nRow)
{
    CVelmoraDoc* pDoc = GetDocument();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    // The action draws nothing itself: what it changes is repainted after.
    m_pContext->SetDC(nullptr);
    if (pDrawing != nullptr && pDrawing->IsUndoTransactionOpen())
        pDrawing->AddUndoRecord(UNDO_KIND_ACTION_RUN, pObject, 0, nullptr);
    // The switch lets the formula's "setf" calls record what they change
    // into this transaction; it is off again however the formula ends.
    struct CSwitchOn {
        CSwitchOn() { SetActionUndoSwitch(1); }
        ~CSwitchOn() { SetActionUndoSwitch(0); }
    };
    m_pContext->BeginRecalc();
    SetCurrentViewContext(m_pContext.get());
    {
        CSwitchOn on;
        pObject->RunAction(nRow);
    }
    m_pContext->EndRecalc();
}

namespace {

// Ends the action's transaction however the formula ends: a formula that
// fails still leaves the history and the cursor as they were before.
class CActionTransaction {
public:
    explicit CActionTransaction(CVelmoraDoc* pDoc)
        : m_pDoc(pDoc)
    {
        if (m_pDoc != nullptr)
            m_pDoc->BeginUndoTransaction();
    }
    ~CActionTransaction()
    {
        if (m_pDoc != nullptr) {
            m_pDoc->EndUndoTransaction();
            m_pDoc->SetModifiedFlag(TRUE);
        }
    }
    CActionTransaction(const CActionTransaction&) = delete;
    CActionTransaction& operator=(const CActionTransaction&) = delete;

private:
    CVelmoraDoc* m_pDoc;
};

}  // namespace

void CVelmoraView::RunShapeAction(int n)
{
    CPaint* pSubject = GetActionSubject();
    const int nRow = pSubject != nullptr ? FindActionRow(*pSubject, n) : -1;
    // The commands are offered only for the rows an object has; any other
    // number does nothing.
    if (nRow < 0)
        return;
    {
        CWaitCursor wait;
        CActionTransaction transaction(GetDocument());
        RunActionRow(pSubject, nRow);
    }
    InvalidateChanged();
}

void CVelmoraView::RunNextAction(CPaint* pObject)
{
    if (pObject == nullptr)
        return;
    const CShapeActionList& rows = std::as_const(*pObject).GetActions();
    const int nRows = static_cast<int>(rows.size());
    bool bUsable = false;
    for (const auto& pRow : rows)
        bUsable = bUsable || IsUsableRow(*pRow);
    if (!bUsable)
        return;
    // An index the rows no longer reach starts again at the first row.
    int nRow = GetNextActionIndex(pObject);
    if (nRow < 0 || nRow >= nRows)
        nRow = 0;
    while (!IsUsableRow(*rows[static_cast<size_t>(nRow)]))
        nRow = (nRow + 1) % nRows;

    // The index moves on even when the formula fails, so that the next
    // double click tries the next row.
    SetNextActionIndex(pObject, (nRow + 1) % nRows);
    {
        CWaitCursor wait;
        CActionTransaction transaction(GetDocument());
        RunActionRow(pObject, nRow);
    }
    InvalidateChanged();
}

BOOL CVelmoraView::GetActionPrompt(UINT nID, CString& strText) const
{
    if (nID < static_cast<UINT>(kFirstActionCommandId)
        || nID >= static_cast<UINT>(kFirstActionCommandId + kActionCommandCount))
        return FALSE;
    const CPaint* pSubject = GetActionSubject();
    if (pSubject == nullptr)
        return FALSE;
    const int nRow = FindActionRow(*pSubject, static_cast<int>(nID) - kFirstActionCommandId + 1);
    if (nRow < 0)
        return FALSE;
    strText = pSubject->GetActions()[static_cast<size_t>(nRow)]->Prompt.GetValue();
    return TRUE;
}

void CVelmoraView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Until the view shows a page and has its grid spacing it takes no
    // press.
    if (!IsMouseReady())
        return;
    CView::OnLButtonDblClk(nFlags, point);
    // FIXME: the press handler sets m_ptCur when it comes; until then the
    // double click's own point stands for the press before it.
    CDPoint pt(point.x, point.y);
    m_pContext->DeviceToPagePoint(pt);
    m_ptCur = m_ptCurRaw = pt;
    DoubleClickAt(nFlags, point);
}

void CVelmoraView::DoubleClickAt(UINT /*nFlags*/, CPoint /*point*/)
{
    // A keyboard move in progress ends before the click acts.
    CommitKeyboardMove(0, 0, 0);
    if (m_pContext->GetMode() == TOOL_SCROLL_HAND || m_pPageGroup == nullptr)
        return;
    for (int i = m_pPageGroup->GetMemberCount() - 1; i >= 0; --i) {
        CPaint* pObject = m_pPageGroup->GetMember(i);
        if (pObject == nullptr || pObject->GetType() == SHAPE_GUIDE)
            continue;
        const BOOL bSelected = FindInSelection(pObject) >= 0;
        CPaint* pNotedSub = bSelected ? GetSelectedSubShape(pObject) : nullptr;
        CPaint* pHit = pObject->HitTest(m_ptCur, 1);
        if (pHit == nullptr && HitTestSelectedShape(pObject, m_ptCur))
            pHit = pObject;
        if (pHit == nullptr)
            continue;

        // A linked group around the member hit follows its link.
        CPaint* pLinked = CPaint::FindLinkedShape(pHit, m_pPageGroup);
        if (pLinked != nullptr && pLinked != pObject
            && pLinked->GetDblClickAction() == DBLCLICK_FOLLOW_HYPERLINK) {
            OpenHyperlink(pLinked);
            return;
        }
        if (bSelected)
            SetSelectedSubShape(pObject, pObject);

        switch (pObject->GetDblClickAction()) {
        case kDblClickNothing:
            continue;
        case kDblClickEditText: {
            if (!bSelected)
                continue;
            CPaint* pTarget = pObject;
            if (pNotedSub != nullptr && pNotedSub != pObject && pNotedSub->GetParent() != nullptr)
                pTarget = pNotedSub->GetParent();
            BeginTextEdit(pTarget, nullptr, TRUE);
            return;
        }
        case DBLCLICK_FOLLOW_HYPERLINK:
            OpenHyperlink(pObject);
            return;
        case DBLCLICK_ACTIVATE_OBJECT:
            if (!bSelected)
                continue;
            if (pObject->GetType() == SHAPE_OLE)
                static_cast<COleObj*>(pObject)->RunVerb(GetKeyState(VK_CONTROL) < 0);
            return;
        case kDblClickNextAction:
            RunNextAction(pObject);
            return;
        default:
            MarkForRepaint(pObject, m_pContext->GetMode());
            InvalidateChanged();
            continue;
        }
    }
}
