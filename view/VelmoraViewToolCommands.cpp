// The drawing-tool commands, the Snap and Glue switches and the view's
// activation: one tool change for every tool command, the drawing
// toolbar's drop-down button following the active view's tool, and what a
// view settles when it loses its turn.
#include "view/VelmoraView.h"

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/Cursor.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "view/MapViewServices.h"

namespace {

struct ToolCommand {
    UINT nID;
    int nTool;
    // The drawing toolbar's drop-down button holds the command, and shows it
    // when a view with that tool becomes active.
    bool bOnDropDown;
};

// In the order the drop-down button lists them.
constexpr ToolCommand kToolCommands[] = {
    {ID_TOOL_SELECT, TOOL_SELECT, false},
    {ID_TOOL_ROTATE, TOOL_ROTATE, false},
    {ID_TOOL_SECTOR, TOOL_SECTOR, true},
    {ID_TOOL_LINE, TOOL_LINE, true},
    {ID_TOOL_ARC, TOOL_ARC, true},
    {ID_TOOL_RECTANGLE, TOOL_RECTANGLE, true},
    {ID_TOOL_SPLINE, TOOL_SPLINE, true},
    {ID_TOOL_ELLIPSE, TOOL_ELLIPSE, true},
    {ID_TOOL_CONNECTOR, TOOL_CONNECTOR, true},
    {ID_TOOL_CONNECTION_POINT, TOOL_CONNECTION_POINT, true},
    {ID_INSERT_VERTEX, TOOL_INSERT_VERTEX, true},
    {ID_TOOL_HAND, TOOL_SCROLL_HAND, false},
    {ID_TOOL_DIRECT_CONNECTOR, TOOL_DIRECT_CONNECTOR, true},
};

// DeselectAllInViews' filter that drops the picked handle indices only.
constexpr int kDeselectHandleIndices = -3;

}  // namespace

int CVelmoraView::GetToolOfCommand(UINT nID)
{
    for (const ToolCommand& command : kToolCommands)
        if (command.nID == nID)
            return command.nTool;
    return -1;
}

UINT CVelmoraView::GetDrawingToolCommand(int nTool)
{
    for (const ToolCommand& command : kToolCommands)
        if (command.nTool == nTool)
            return command.bOnDropDown ? command.nID : 0;
    return 0;
}

void CVelmoraView::SetDrawingTool(int nTool, BOOL bResetHandles)
{
    if (!m_pContext)
        return;
    BeginToolChange();
    m_pContext->SetTool(nTool);
    m_nTool = nTool;
    // Scroll Hand keeps the picked points: panning does not change what
    // the next tool works on.
    if (bResetHandles)
        ResetHandles();
    EndToolChange();
}

void CVelmoraView::OnDrawingTool(UINT nID)
{
    const int nTool = GetToolOfCommand(nID);
    // A tool change drops the picks and the text edit a gesture under way
    // still works with.
    if (nTool < 0 || IsGestureRunning())
        return;
    SetDrawingTool(nTool, nID != ID_TOOL_HAND);
    if (nID != ID_TOOL_CONNECTION_POINT)
        return;
    // The tool edits connection points, so they are shown; choosing it
    // again never hides them.
    CVelmoraDoc* pDoc = GetDocument();
    CDrawing* pDrawing = pDoc != nullptr ? pDoc->GetDrawing() : nullptr;
    if (pDrawing == nullptr || pDrawing->GetShowConnectionPoints() != 0)
        return;
    pDrawing->SetShowConnectionPoints(1);
    pDoc->DeselectAllInViews(kDeselectHandleIndices);
    pDoc->UpdateAllViews(nullptr);
}

void CVelmoraView::OnUpdateDrawingTool(CCmdUI* pCmdUI)
{
    const int nTool = GetToolOfCommand(pCmdUI->m_nID);
    pCmdUI->SetCheck(m_pContext && nTool == m_pContext->GetMode() ? 1 : 0);
    pCmdUI->Enable(!IsGestureRunning());
}

void CVelmoraView::OnSnapToggle()
{
    m_bSnap = m_bSnap != 0 ? 0 : 1;
}

void CVelmoraView::OnUpdateSnapToggle(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bSnap != 0 ? 1 : 0);
}

void CVelmoraView::OnGlueToggle()
{
    if (m_pContext)
        m_pContext->SetGlueOn(m_pContext->IsGlueOn() ? FALSE : TRUE);
}

void CVelmoraView::OnUpdateGlueToggle(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pContext && m_pContext->IsGlueOn() ? 1 : 0);
}

void CVelmoraView::OnShowGridLines()
{
    // The document's Grid command shows and hides the grid; this one is
    // kept for the toolbars that still carry its button.
}

BOOL CVelmoraView::InstallCursor(int nCursorId, BOOL bShowNow)
{
    HCURSOR hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(nCursorId));
    if (hCursor == nullptr || m_hWnd == nullptr)
        return FALSE;
    m_nCursorId = nCursorId;
    m_hCursor = hCursor;
    ::SetClassLong(m_hWnd, GCL_HCURSOR, reinterpret_cast<LONG_PTR>(hCursor));
    if (bShowNow)
        ::SetCursor(hCursor);
    return TRUE;
}

void CVelmoraView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // A keyboard operation never outlives the view's turn.
    CommitKeyboardMove(0, 0, 0);
    if (m_pPageGroup != nullptr && m_pContext) {
        CMapViewServices* pServices = GetMapViewServices();
        if (bActivate) {
            m_pPageGroup->SetViewContext(m_pContext.get());
            if (const UINT nCommand = GetDrawingToolCommand(m_pContext->GetMode());
                nCommand != 0 && pServices != nullptr)
                pServices->ShowDrawingToolCommand(nCommand);
            // Activation scrolls the bars into place; their notification is
            // not the user's.
            m_bIgnoreScrollMsg = 1;
            InstallCursor(IDC_CUR_ARROW, TRUE);
        } else {
            if (EndTextEdit(TRUE))
                InvalidateChanged();
            // A gesture does not outlive the view's turn, unless the
            // program's own drag and drop carries it on.
            if (m_nOleDragState == 0)
                FinishDragOnDeactivate();
        }
        HideMapTip();

        CTextNoteLink* pBar = pServices != nullptr ? pServices->GetTextNoteBar() : nullptr;
        if (pBar != nullptr && pBar->IsShown()) {
            if (bActivate && !pBar->IsBoundTo(this)) {
                int nFirstNode = -1;
                for (size_t i = 0; i < m_selection.size() && nFirstNode < 0; ++i)
                    if (const CPaint* pShape = m_selection[i]->m_pShape;
                        pShape != nullptr && (pShape->IsRole1() || pShape->IsMapObject()))
                        nFirstNode = static_cast<int>(i);
                if (nFirstNode >= 0)
                    ShowTextNote(0);
                else
                    pBar->Unbind();
            } else if (!bActivate && pBar->IsBoundTo(this)) {
                pBar->CommitNote();
                pBar->Unbind();
            }
        }
    }
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
