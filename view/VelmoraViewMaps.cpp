// The mind-map operations as the view offers them: each forwards to maps/,
// and the view plays CMapViewRole for them.
#include "document/AppServices.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "maps/BranchLevels.h"
#include "maps/BranchSymbols.h"
#include "maps/MapArrange.h"
#include "maps/MapBranches.h"
#include "maps/MapLayout.h"
#include "maps/MapSort.h"
#include "maps/MapTrees.h"
#include "maps/ShapeDeletion.h"
#include "maps/SolutionMap.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/Keyboard.h"
#include "view/VelmoraView.h"

namespace {

// View The Entire Map.
constexpr UINT kIdViewEntireMap = 33292;

}  // namespace

// Built on the first call and kept in m_pMapBranches, so the branch operations below share one
// object and whatever state it holds. The view owns it; a reference must not outlive the view.
CMapBranches& CVelmoraView::GetMapBranches()
{
    if (!m_pMapBranches)
        m_pMapBranches = std::make_unique<CMapBranches>(*this);
    return *m_pMapBranches;
}

CMapTrees& CVelmoraView::GetMapTrees()
{
    if (!m_pMapTrees)
        m_pMapTrees = std::make_unique<CMapTrees>(*const_cast<CVelmoraView*>(this));
    return *m_pMapTrees;
}

// Const so that GetSymbolCounts can use it, although the first call still fills m_pBranchSymbols.
// The cast is needed because the helper is built on a non-const view.
CBranchSymbols& CVelmoraView::GetBranchSymbols() const
{
    if (!m_pBranchSymbols)
        m_pBranchSymbols = std::make_unique<CBranchSymbols>(*const_cast<CVelmoraView*>(this));
    return *m_pBranchSymbols;
}

CShapeDeletion& CVelmoraView::GetShapeDeletion()
{
    if (!m_pShapeDeletion)
        m_pShapeDeletion = std::make_unique<CShapeDeletion>(*this);
    return *m_pShapeDeletion;
}

BOOL CVelmoraView::InsertBranchShape(CPaint* pShape, CFontTable* pFonts, CPaint* pParent)
{
    return GetMapBranches().InsertBranchShape(pShape, pFonts, pParent);
}

CPaint* CVelmoraView::MakeCentralTheme(CPaint* pShape)
{
    return GetMapBranches().MakeCentralTheme(pShape);
}

void CVelmoraView::AddBranch(BOOL bFromKey)
{
    GetMapBranches().AddBranch(bFromKey);
}

void CVelmoraView::GenerateMap(CShapeTreeItem root, BOOL bAllValues)
{
    GetMapBranches().GenerateMap(root, bAllValues);
}

int CVelmoraView::CreateSubBranches(CShapeTreeItem item, const CTransform* pTransform, int& rnStep,
                                    BOOL bAllValues)
{
    // rnStep is passed on by reference, so the count reached here is visible to the caller for its
    // next call.
    return GetMapBranches().CreateSubBranches(item, pTransform, rnStep, bAllValues);
}

void CVelmoraView::PlaceMapTree(CShapeTreeItem root)
{
    GetMapBranches().PlaceMapTree(root);
}

void CVelmoraView::BuildSolutionMap(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
                                    const std::vector<CString>& solutions)
{
    // The builder lives for this call only but works through the view's lasting CMapBranches.
    CSolutionMap(*this, GetMapBranches()).Build(root, pGoal, barriers, solutions);
}

void CVelmoraView::FormatBranch(CPaint* pShape, BOOL bAllItems)
{
    GetMapBranches().FormatBranch(pShape, bAllItems);
}

void CVelmoraView::ShowBranchLevels(int nLevels)
{
    // An unchanged level returns early, which spares a full repaint.
    if (m_pPageGroup == nullptr || m_pPageGroup->GetBranchLevels() == nLevels)
        return;
    m_pPageGroup->SetBranchLevels(nLevels);
    // The level is stored even when the view has no window; only the repaint needs one.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int CVelmoraView::GetDeepestBranchLevel() const
{
    return branch_levels::GetDeepestBranchLevel(m_pPageGroup);
}

std::unique_ptr<CShapeTree> CVelmoraView::BuildMapTree(CPaint* pShape)
{
    return GetMapTrees().BuildMapTree(pShape);
}

std::unique_ptr<CShapeTree> CVelmoraView::BuildSortedMapTree(CPaint* pShape, const CSortOptions& options)
{
    return GetMapTrees().BuildSortedMapTree(pShape, options);
}

void CVelmoraView::DeleteBranchTree(CPaint* pShape)
{
    GetMapTrees().DeleteBranchTree(pShape);
}

void CVelmoraView::AttachObjectToBranch(CPaint* pSymbol, CGroup* pSymbolGroup, BOOL bUndo)
{
    GetBranchSymbols().AttachObjectToBranch(pSymbol, pSymbolGroup, bUndo);
}

void CVelmoraView::AddSymbolToSelection(int nCode)
{
    GetBranchSymbols().AddSymbolToSelection(nCode);
}

void CVelmoraView::RemoveSymbolFromSelection(int nCode)
{
    GetBranchSymbols().RemoveSymbolFromSelection(nCode);
}

void CVelmoraView::GetSymbolCounts(BOOL& rbNoBranch, int& rnBranches, std::vector<int>& rCounts) const
{
    GetBranchSymbols().GetSymbolCounts(rbNoBranch, rnBranches, rCounts);
}

int CVelmoraView::DeleteShape(CPaint* pShape, BOOL bUndo)
{
    return GetShapeDeletion().DeleteShape(pShape, bUndo);
}

void CVelmoraView::DetachObjects(CPaint* pShape)
{
    GetShapeDeletion().DetachObjects(pShape);
}

void CVelmoraView::DetachObject(CPaint* pShape)
{
    GetShapeDeletion().DetachObject(pShape);
}

// ---- CMapViewRole ----

CVelmoraDoc* CVelmoraView::GetMapDocument() const
{
    return GetDocument();
}

CGroup* CVelmoraView::GetMapPageGroup() const
{
    return m_pPageGroup;
}

CViewContext* CVelmoraView::GetMapContext() const
{
    return m_pContext.get();
}

int CVelmoraView::GetMapSelectionCount() const
{
    return GetSelectionCount();
}

CPaint* CVelmoraView::GetMapSelected(int nIndex) const
{
    return GetSelectedObject(nIndex);
}

void CVelmoraView::ClearMapSelection()
{
    DeselectAll();
}

void CVelmoraView::AddToMapSelection(CPaint* pShape)
{
    SelectShape(pShape);
}

CDPoint CVelmoraView::GetMapViewCentre() const
{
    // The middle of the page is the answer when there is no window or no context to convert with.
    CDPoint centre(GetPageWidth() / 2, GetPageHeight() / 2);
    if (GetSafeHwnd() == nullptr || m_pContext == nullptr)
        return centre;
    CRect rc;
    GetClientRect(&rc);
    // Dividing by 2.0 keeps half pixels: a client area from 0 to 801 gives 400.5.
    centre = CDPoint((rc.left + rc.right) / 2.0, (rc.top + rc.bottom) / 2.0);
    // Converts the point in place from window pixels to page coordinates, so it must run after the
    // pixel centre is set and before the return.
    m_pContext->DeviceToPagePoint(centre);
    return centre;
}

CDPoint CVelmoraView::GetMapPageCentre() const
{
    // Without a context the scale counts as 1. A page width of 10 at scale 2 gives an x of 10 * 2
    // / 2 = 10.
    const double dScale = m_pContext != nullptr ? m_pContext->GetDrawingScale() : 1.0;
    return CDPoint(GetPageWidth() * dScale / 2, GetPageHeight() * dScale / 2);
}

BOOL CVelmoraView::IsMapShiftDown() const
{
    // GetKeyState sets the high bit while the key is down, which makes its SHORT result negative;
    // the low toggle bit does not matter here.
    return GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE;
}

void CVelmoraView::RefreshMapViews()
{
    // A null sender leaves no view out, so this view is updated too.
    if (CVelmoraDoc* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr);
}

void CVelmoraView::ViewEntireMap()
{
    // SendMessage returns only after the command has been handled, so callers can rely on its
    // effect afterwards.
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_COMMAND, kIdViewEntireMap);
}

CProgressSink* CVelmoraView::CreateMapProgress()
{
    CAppServices* pServices = GetAppServices();
    // May be null, so callers must cope without a progress display. What is returned belongs to
    // the application services and goes back through DestroyMapProgress, not through delete.
    return pServices != nullptr ? pServices->CreateProgress(this) : nullptr;
}

void CVelmoraView::DestroyMapProgress(CProgressSink* pProgress)
{
    CAppServices* pServices = GetAppServices();
    if (pProgress != nullptr && pServices != nullptr)
        pServices->DestroyProgress(pProgress);
}

void CVelmoraView::EndMapTextEdit()
{
    EndTextEdit(TRUE);
}

void CVelmoraView::BeginMapTextEdit(CPaint* pShape)
{
    BeginTextEdit(pShape, nullptr, FALSE);
    // Must follow BeginTextEdit: m_pTextEditShape shows whether an edit is now open. If none is,
    // m_pNewBranch is cleared so that no shape stays marked as a new branch.
    m_pNewBranch = m_pTextEditShape != nullptr ? pShape : nullptr;
}

void CVelmoraView::ScrollShapeIntoView(CPaint* /*pShape*/)
{
}

void CVelmoraView::LayoutTheme(CShapeTreeItem root, CProgressSink* pProgress)
{
    // Without a context nothing is laid out and the tree stays as it was.
    if (m_pContext != nullptr)
        CMapLayout(*m_pContext.get()).LayoutTheme(root, pProgress);
}

// ---- Commands ----

void CVelmoraView::OnAddBranchKey()
{
    AddBranch(TRUE);
}

void CVelmoraView::OnAddBranch()
{
    AddBranch(FALSE);
}

void CVelmoraView::ArrangeMap(int nStyle)
{
    CMapArrange(*this).ArrangeMap(nStyle);
}

void CVelmoraView::OnArrange(UINT nID)
{
    const int nStyle = CMapArrange::StyleOfCommand(nID);
    // A negative style means that the id names no arrangement, and the command is then ignored.
    if (nStyle >= 0)
        ArrangeMap(nStyle);
}

void CVelmoraView::OnUpdateArrange(CCmdUI* pCmdUI)
{
    // Runs once for each item of the range, so the item whose style equals the map's current one
    // gets the check and the others lose it.
    pCmdUI->SetCheck(CMapArrange::StyleOfCommand(pCmdUI->m_nID) == CMapArrange(*this).GetStyle() ? 1 : 0);
}

void CVelmoraView::OnUpdateArrangeButton(CCmdUI* pCmdUI)
{
    const int nStyle = CMapArrange(*this).GetStyle();
    const UINT nCommand = CMapArrange::GetButtonCommand(nStyle);
    // The button already stands for the current style, so the frequent update passes do no further
    // work.
    if (pCmdUI->m_nID == nCommand)
        return;
    // Puts the current style's command and image on the button at the same toolbar position. On
    // the next pass its id equals nCommand and the early return above applies.
    if (CAppServices* pServices = GetAppServices())
        pServices->ShowArrangeButton(static_cast<int>(pCmdUI->m_nIndex), nCommand,
                                     CMapArrange::GetButtonImage(nStyle));
}

void CVelmoraView::OnSortBranches()
{
    // Without an application the choice lasts as long as the process.
    static CSortOptions s_options;
    CAppServices* pServices = GetAppServices();
    // Two things can be absent here, the services and their options; either one leads to the
    // static set.
    CSortOptions* pOptions = pServices != nullptr ? pServices->GetSortOptions() : nullptr;
    CMapSort(*this, pOptions != nullptr ? *pOptions : s_options).SortBranches();
}

void CVelmoraView::OnUpdateAddBranch(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetMapBranches().CanAddBranch());
}

void CVelmoraView::OnUpdateBranchWizard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CVelmoraView::OnUpdateChangeImage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetMapBranches().CanChangeImage());
}
