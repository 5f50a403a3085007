// The mind-map operations as the view offers them: each forwards to maps/,
// and the view plays CMapViewRole for them.
#include "maps/BranchSymbols.h"
#include "maps/MapBranches.h"
#include "maps/MapTrees.h"
#include "maps/ShapeDeletion.h"
#include "platform/mfc/CmdUI.h"
#include "view/VelmoraView.h"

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

void CVelmoraView::InsertBranchShape(CPaint* pShape, CFontTable* pFonts, CPaint* pParent)
{
    GetMapBranches().InsertBranchShape(pShape, pFonts, pParent);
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
    return GetMapBranches().CreateSubBranches(item, pTransform, rnStep, bAllValues);
}

void CVelmoraView::PlaceMapTree(CShapeTreeItem root)
{
    GetMapBranches().PlaceMapTree(root);
}

void CVelmoraView::FormatBranch(CPaint* pShape, BOOL bAllItems)
{
    GetMapBranches().FormatBranch(pShape, bAllItems);
}

void CVelmoraView::ShowBranchLevels(int /*nLevels*/)
{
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
    return 0;
}

CPaint* CVelmoraView::GetMapSelected(int /*nIndex*/) const
{
    return nullptr;
}

void CVelmoraView::ClearMapSelection()
{
}

void CVelmoraView::AddToMapSelection(CPaint* /*pShape*/)
{
}

void CVelmoraView::RefreshMapViews()
{
}

void CVelmoraView::EndMapTextEdit()
{
}

void CVelmoraView::BeginMapTextEdit(CPaint* /*pShape*/)
{
}

void CVelmoraView::ScrollShapeIntoView(CPaint* /*pShape*/)
{
}

void CVelmoraView::LayoutTheme(CPaint* /*pTheme*/)
{
}

BOOL CVelmoraView::StepMapProgress(int /*nStep*/, int /*nTotal*/)
{
    return TRUE;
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
