// Walking the map from the keyboard: Tab and Shift+Tab step through the
// page's objects (or the active group's members) in drawing order, the
// arrows go to the neighbour in their direction (from branch to branch on a
// mind map) or move the editor's caret while a text is edited; and the tool
// toggle of a click on a selected object.
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "view/MapViewServices.h"
#include "view/VelmoraView.h"

namespace {

// What an arrow key tells the editor besides its code: a repeat count of 1
// and the scan code the same for all four keys.
constexpr LPARAM kArrowKeyData = 0x530001;

// The tools a toggle remembers and goes back to.
bool IsRememberedTool(int nTool)
{
    switch (nTool) {
    case TOOL_SECTOR:
    case TOOL_LINE:
    case TOOL_ARC:
    case TOOL_SPLINE:
    case TOOL_CONNECTOR:
    case TOOL_INSERT_VERTEX:
    case TOOL_DIRECT_CONNECTOR:
        return true;
    default:
        return false;
    }
}

CGroup* AsGroup(CPaint* pObject)
{
    return pObject != nullptr && pObject->GetType() == SHAPE_GROUP ? static_cast<CGroup*>(pObject) : nullptr;
}

}  // namespace

CVelmoraView::RotateToggle CVelmoraView::NextRotateToggle(int nTool, int nPrevTool)
{
    RotateToggle step{-1, nPrevTool};
    if (nTool == TOOL_SELECT || nTool == TOOL_RECTANGLE || nTool == TOOL_ELLIPSE) {
        step.nTool = TOOL_ROTATE;
        step.nPrevTool = IsRememberedTool(nPrevTool) ? nPrevTool : nTool;
    } else if (nTool == TOOL_ROTATE) {
        if (nPrevTool == TOOL_SELECT || nPrevTool == TOOL_ROTATE) {
            step = {TOOL_SELECT, TOOL_ROTATE};
        } else if (IsRememberedTool(nPrevTool)) {
            step = {nPrevTool, nPrevTool};
        } else if (nPrevTool == TOOL_RECTANGLE || nPrevTool == TOOL_ELLIPSE) {
            step = {nPrevTool, TOOL_ROTATE};
        }
    } else if (IsRememberedTool(nTool)) {
        step = {TOOL_SELECT, nTool};
    }
    return step;
}

void CVelmoraView::ToggleRotateTool()
{
    if (!m_pContext)
        return;
    const RotateToggle step = NextRotateToggle(m_pContext->GetMode(), m_nPrevTool);
    if (step.nTool < 0)
        return;
    m_nPrevTool = step.nPrevTool;
    SetDrawingTool(step.nTool, TRUE);
}

BOOL CVelmoraView::IsKeyboardWalkReady() const
{
    return m_pContext != nullptr && !IsGestureRunning() && m_pPageGroup != nullptr
            && m_pPageGroup->GetMemberCount() > 0
        ? TRUE
        : FALSE;
}

void CVelmoraView::StepSelectionTo(CPaint* pStart, CPaint* pCandidate, BOOL bInGroup)
{
    if (bInGroup) {
        // The walk stays inside the group: its selection entry keeps the
        // group and only the active member changes.
        pStart->Invalidate();
        pCandidate->Invalidate();
        CPaint* pTop = pCandidate;
        while (pTop->GetParent() != nullptr && pTop->GetParent() != m_pPageGroup)
            pTop = pTop->GetParent();
        SetSelectedSubShape(pTop, pCandidate);
    } else {
        DeselectAll(-1);
        SelectShape(pCandidate, TRUE);
    }
    EnsureShapeVisible(pCandidate);
    InvalidateView();
}

CPaint* CVelmoraView::GetKeyboardStart(BOOL& bInGroup) const
{
    bInGroup = FALSE;
    if (m_selection.empty())
        return nullptr;
    const CSelItem& first = *m_selection.front();
    if (first.m_pSubShape != nullptr && first.m_pSubShape != first.m_pShape
        && AsGroup(first.m_pSubShape->GetParent()) != nullptr) {
        bInGroup = TRUE;
        return first.m_pSubShape;
    }
    return first.m_pShape;
}

void CVelmoraView::StepSelection(BOOL bForward)
{
    if (!IsKeyboardWalkReady())
        return;
    if (m_selection.empty()) {
        const int nCount = m_pPageGroup->GetMemberCount();
        CPaint* pFirst = bForward ? m_pPageGroup->GetNextMember(nCount - 1)
                                  : m_pPageGroup->GetPreviousMember(0);
        if (pFirst == nullptr)
            return;
        SelectShape(pFirst, TRUE);
        EnsureShapeVisible(pFirst);
        InvalidateView();
        return;
    }
    BOOL bInGroup = FALSE;
    CPaint* pStart = GetKeyboardStart(bInGroup);
    CGroup* pGroup = bInGroup ? AsGroup(pStart->GetParent()) : m_pPageGroup;
    const int nIndex = pGroup->IndexOfMember(pStart);
    CPaint* pCandidate = bForward ? pGroup->GetNextMember(nIndex) : pGroup->GetPreviousMember(nIndex);
    if (pCandidate == nullptr)
        return;
    StepSelectionTo(pStart, pCandidate, bInGroup);
}

void CVelmoraView::SelectNeighbour(int nKey)
{
    if (nKey < static_cast<int>(VK_LEFT) || nKey > static_cast<int>(VK_DOWN) || !IsKeyboardWalkReady())
        return;
    if (m_selection.empty()) {
        const int nCount = m_pPageGroup->GetMemberCount();
        const bool bLeading = nKey == static_cast<int>(VK_LEFT) || nKey == static_cast<int>(VK_UP);
        // Left and Up keep the last central theme from the bottom up,
        // Right and Down the last from the top down: the first one.
        CPaint* pTheme = nullptr;
        for (int i = 0; i < nCount; ++i) {
            CPaint* pMember = m_pPageGroup->GetMember(bLeading ? i : nCount - 1 - i);
            if (pMember->IsRole1())
                pTheme = pMember;
        }
        if (pTheme == nullptr)
            pTheme = bLeading ? m_pPageGroup->GetNextMember(nCount - 1) : m_pPageGroup->GetPreviousMember(0);
        if (pTheme == nullptr)
            return;
        SelectShape(pTheme, TRUE);
        EnsureShapeVisible(pTheme);
        InvalidateView();
        return;
    }
    BOOL bInGroup = FALSE;
    CPaint* pStart = GetKeyboardStart(bInGroup);
    CPaint* pCandidate = pStart->FindArrowKeyTarget(nKey);
    if (pCandidate == nullptr)
        return;
    StepSelectionTo(pStart, pCandidate, bInGroup);
}

void CVelmoraView::ArrowCommand(UINT nKey)
{
    if (IsEditingText()) {
        CWnd* pEditor = m_pTextEdit != nullptr ? m_pTextEdit->GetEditorWindow() : nullptr;
        if (pEditor != nullptr)
            pEditor->SendMessage(WM_KEYDOWN, nKey, kArrowKeyData);
        return;
    }
    SelectNeighbour(static_cast<int>(nKey));
}

void CVelmoraView::OnSelectNextObject()
{
    StepSelection(TRUE);
}

void CVelmoraView::OnSelectPreviousObject()
{
    StepSelection(FALSE);
}

void CVelmoraView::OnArrowLeft()
{
    ArrowCommand(VK_LEFT);
}

void CVelmoraView::OnArrowUp()
{
    ArrowCommand(VK_UP);
}

void CVelmoraView::OnArrowRight()
{
    ArrowCommand(VK_RIGHT);
}

void CVelmoraView::OnArrowDown()
{
    ArrowCommand(VK_DOWN);
}
