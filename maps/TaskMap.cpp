// The task map: the tree of copies handed to the map generation, then the
// symbols and notes put on the branches it placed.
#include "maps/TaskMap.h"

#include <memory>

#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeTree.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchList.h"
#include "maps/BranchSymbols.h"
#include "maps/MapBranchLook.h"
#include "maps/MapBranches.h"
#include "maps/MapViewRole.h"
#include "maps/MapsInternal.h"
#include "maps/TaskList.h"
#include "resources/MapsIds.h"

namespace {

using map_support::SetShapeText;

// The copies the page has not taken (no parent) are freed; those it took
// are the page's.
void FreeUntaken(std::vector<std::unique_ptr<CPaint>>& copies)
{
    // A parent means the page owns the copy, so the pointer is let go without deleting; clearing
    // the vector then deletes the rest.
    for (std::unique_ptr<CPaint>& pCopy : copies) {
        if (pCopy != nullptr && pCopy->GetParent() != nullptr)
            static_cast<void>(pCopy.release());
    }
    copies.clear();
}

}  // namespace

namespace map_support {

// Replaces the text of the shape's first text block; a shape without one is left alone. With a
// context, the change is queued and announced between BeginRecalc and EndRecalc; without one, only
// the text is set.
void SetShapeText(CPaint& shape, const CString& strText, const BYTE* pCharSet, CViewContext* pContext)
{
    CTextBlock* pText = shape.GetTextBlock(0);
    if (pText == nullptr)
        return;
    // The cell change must be reported on the shape that owns the text block, which need not be
    // the shape passed in.
    CPaint* pHolder = pText->GetOwner() != nullptr ? pText->GetOwner() : &shape;
    if (pContext != nullptr)
        pContext->BeginRecalc();
    pText->SetText(strText, nullptr, pCharSet);
    if (pContext != nullptr) {
        pContext->QueueRecalc(pText->GetTextCell(), pHolder);
        pHolder->OnCellChanged(pText->GetTextCell());
        pContext->EndRecalc();
    }
}

}  // namespace map_support

CTaskMap::CTaskMap(CMapViewRole& view, CMapBranches& branches, CBranchSymbols& symbols)
    : m_view(view)
    , m_branches(branches)
    , m_symbols(symbols)
{
}

// Returns the placed theme, or null when the theme or a branch cannot be cloned; the page has
// already been emptied by then. Until the generation runs, the copies vector owns the clones,
// while the tree and the branches vector hold plain pointers to them.
CPaint* CTaskMap::Build(const COutlookTaskList& tasks, const CPaint& themeMaster,
                        const CFontTable* pThemeFonts, const CPaint& branchMaster,
                        const CPaint* pSymbolMaster)
{
    // A template's central theme, and anything else on the new page, goes:
    // the page holds the task map alone.
    m_view.ClearMapSelection();
    branch_list::DeleteAllShapes(m_view);

    std::vector<std::unique_ptr<CPaint>> copies;
    std::unique_ptr<CPaint> pTheme = themeMaster.Clone();
    if (pTheme == nullptr)
        return nullptr;
    CPaint* pRoot = pTheme.get();
    copies.push_back(std::move(pTheme));
    if (CVelmoraDoc* pDoc = m_view.GetMapDocument())
        pDoc->ImportFontMap({pRoot}, pThemeFonts);
    // The generation places the theme from a pin at the origin.
    if (CTransformCells* pCells = pRoot->GetTransformCells()) {
        pCells->PinX.Clear();
        pCells->PinX.SetValue(0.0);
        pCells->PinY.Clear();
        pCells->PinY.SetValue(0.0);
    }
    const BYTE nCharSet = LocaleCharSet();
    CString strTheme;
    strTheme.LoadString(IDS_TASK_THEME);
    SetShapeText(*pRoot, strTheme, &nCharSet, m_view.GetMapContext());

    CShapeTree tree(pRoot);
    // Kept in task order, one entry per task, so that branches[j] can be paired with task j after
    // the generation.
    std::vector<CPaint*> branches;
    for (int i = 0; i < tasks.GetCount(); ++i) {
        std::unique_ptr<CPaint> pBranch = branchMaster.Clone();
        if (pBranch == nullptr) {
            // Frees the theme while the branches linked under it still exist; the vector's own
            // destruction guarantees no such order.
            copies.front().reset();
            return nullptr;
        }
        SetShapeText(*pBranch, tasks.GetTask(i)->m_strSubject, nullptr, m_view.GetMapContext());
        tree.GetRoot().GetNode()->AddChild(pBranch.get());
        branches.push_back(pBranch.get());
        copies.push_back(std::move(pBranch));
    }

    try {
        m_branches.GenerateMap(tree.GetRoot(), TRUE);
    } catch (...) {
        // Frees what the page did not take, then passes the same exception on to the caller.
        FreeUntaken(copies);
        m_view.ClearMapSelection();
        throw;
    }
    // From here on pRoot and the branch pointers rely on the page having taken their shapes, since
    // the copies no longer keep them alive.
    FreeUntaken(copies);

    for (size_t j = 0; j < branches.size(); ++j) {
        CPaint* pBranch = branches[j];
        const COutlookTask& task = *tasks.GetTask(static_cast<int>(j));
        // Null when the branch has no symbol group or it is not a CGroup; the branch then gets no
        // symbol, but still its note.
        CGroup* pSymbolGroup = dynamic_cast<CGroup*>(pBranch->GetSymbolGroup());
        if (pSymbolMaster != nullptr && pSymbolGroup != nullptr) {
            if (std::unique_ptr<CPaint> pSymbol = pSymbolMaster->Clone()) {
                // The symbol leaves its unique_ptr here, as it is handed over to the branch's
                // group.
                CPaint* pPlaced = pSymbol.release();
                pPlaced->SetRole(ROLE_SPECIAL_SYMBOL);
                m_symbols.AttachObjectToBranch(pPlaced, pSymbolGroup, FALSE);
                // The details live in the symbol's name, so without a symbol master they appear
                // nowhere on the map.
                pPlaced->SetName(task.GetDetails());
                pPlaced->Invalidate();
            }
        }
        // Set even when the task has no body, which leaves the description empty.
        pBranch->SetDesc(task.GetFurtherInfo());
    }
    m_view.RefreshMapViews();
    return pRoot;
}
