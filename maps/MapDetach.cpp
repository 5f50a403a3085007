// Detach Branch and Remove Symbols.
#include "maps/MapDetach.h"

#include <array>

#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "maps/ShapeDeletion.h"
#include "resources/DocumentIds.h"

namespace {

// How far a detached branch moves, and the gap each symbol took in its
// group, in drawing-scale units.
constexpr double kDetachOffset = 33.0;
constexpr double kSymbolGap = 10.0;

// Without a context the factor is 1.0, so RemoveSymbols still works with unscaled gaps.
double ScaleOf(const CMapViewRole& view)
{
    const CViewContext* pContext = view.GetMapContext();
    return pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
}

// Format protection is the one mark that tells a symbol from the other members of its group; null
// answers false, so a member can be passed unchecked.
bool IsSymbol(const CPaint* pShape)
{
    return pShape != nullptr && pShape->IsFormatProtected();
}

// The cast gives null both for a missing symbol group and for one that is not a CGroup, so callers
// need a single test.
CGroup* SymbolGroupOf(CPaint* pShape)
{
    return pShape != nullptr ? dynamic_cast<CGroup*>(pShape->GetSymbolGroup()) : nullptr;
}

// The wait cursor of the view's document for the length of a scope.
class CWaitScope {
public:
    explicit CWaitScope(const CMapViewRole& view)
        : m_pDoc(view.GetMapDocument())
    {
        if (m_pDoc != nullptr)
            m_pDoc->BeginWaitCursor();
    }
    // Runs on every way out of the scope, which keeps each BeginWaitCursor paired with one
    // EndWaitCursor.
    ~CWaitScope()
    {
        if (m_pDoc != nullptr)
            m_pDoc->EndWaitCursor();
    }
    // A copy would end the same wait cursor a second time.
    CWaitScope(const CWaitScope&) = delete;
    CWaitScope& operator=(const CWaitScope&) = delete;

private:
    // Null when the view has no document; both calls are then skipped.
    CVelmoraDoc* m_pDoc;
};

}  // namespace

CMapDetach::CMapDetach(CMapViewRole& view)
    : m_view(view)
{
}

BOOL CMapDetach::CanDetachBranch() const
{
    const CPaint* pFirst = m_view.GetMapSelectionCount() > 0 ? m_view.GetMapSelected(0) : nullptr;
    return pFirst != nullptr && pFirst->GetParentBranch() != nullptr ? TRUE : FALSE;
}

BOOL CMapDetach::DetachBranch()
{
    // Comes before the checks, so an open text edit is closed even when the answer is FALSE.
    m_view.EndMapTextEdit();
    CPaint* pBranch = m_view.GetMapSelectionCount() > 0 ? m_view.GetMapSelected(0) : nullptr;
    CViewContext* pContext = m_view.GetMapContext();
    // Two controls are required because both are indexed below. All refusals come before the undo
    // step is opened, so they leave no empty step behind.
    if (pBranch == nullptr || pContext == nullptr || pBranch->GetParentBranch() == nullptr
        || pBranch->GetControls().size() < 2)
        return FALSE;
    CWaitScope wait(m_view);
    const double s = ScaleOf(m_view);
    // At scale 2 this is (66, 66).
    const CDPoint offset(kDetachOffset * s, kDetachOffset * s);

    map_undo::Begin(m_view);
    pContext->BeginRecalc();
    CShapeControlList& controls = pBranch->GetControls();
    // Both places first: releasing control 1 changes how control 2 follows.
    std::array<CDPoint, 2> places;
    // The offset is added in page space and the result taken back to local space, so the move is
    // the same on the page however the branch is transformed. At scale 1 a control at page (100,
    // 50) goes to (133, 83). Both ends get the same offset, so the line keeps its length and
    // direction.
    for (size_t i = 0; i < places.size(); i++) {
        const CDPoint local(controls[i]->X.GetValue(), controls[i]->Y.GetValue());
        places[i] = pBranch->PageToLocal(pBranch->LocalToPage(local) + offset);
    }
    std::array<CCell*, 4> cells{&controls[0]->X, &controls[0]->Y, &controls[1]->X, &controls[1]->Y};
    // Each cell as it was, whatever it held (a formula, a value, a size
    // factor), so that Undo glues the branch back exactly.
    for (CCell* pCell : cells)
        pBranch->RecordCellChange(pCell);
    // Releasing control 1's glue also takes the branch off its parent's
    // list in the page's registry.
    for (CCell* pCell : cells)
        pBranch->SetCellValueUndoable(pCell, 0);
    // The saved places are written here, not the cells' current values. A cell that still holds
    // something other than a plain value is cleared first, so that no formula remains to override
    // the number.
    for (size_t i = 0; i < places.size(); i++) {
        CDoubleCell& x = controls[i]->X;
        CDoubleCell& y = controls[i]->Y;
        if (!x.IsPlainValue())
            x.Clear();
        if (!y.IsPlainValue())
            y.Clear();
        x.SetValue(places[i].x);
        y.SetValue(places[i].y);
    }
    // Queued and announced only after all four values stand, so no handler sees one end moved and
    // the other still in its old place.
    for (CCell* pCell : cells) {
        pContext->QueueRecalc(pCell, pBranch);
        pBranch->OnCellChanged(pCell);
    }
    pContext->EndRecalc();
    // The name must be recorded before End closes the step.
    map_undo::AddValue(m_view, UNDO_KIND_NAME, IDS_ACTION_DETACH_BRANCH);
    map_undo::End(m_view);

    pContext->SetShapesChanged(1);
    if (CPage* pPage = dynamic_cast<CPage*>(pContext->GetPage()))
        pPage->UpdateChanged();
    if (CVelmoraDoc* pDoc = m_view.GetMapDocument())
        pDoc->UpdateAllScrollBars();
    m_view.RefreshMapViews();
    return TRUE;
}

BOOL CMapDetach::CanRemoveSymbols() const
{
    // One qualifying object is enough. A group with a single member does not count, since its only
    // member cannot be deleted.
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        const CGroup* pGroup = SymbolGroupOf(m_view.GetMapSelected(i));
        if (pGroup != nullptr && pGroup->GetMemberCount() > 1)
            return TRUE;
    }
    return FALSE;
}

int CMapDetach::RemoveSymbols()
{
    // Returns before Begin, so an empty selection creates no undo step.
    if (m_view.GetMapSelectionCount() == 0)
        return 0;
    m_view.EndMapTextEdit();
    CWaitScope wait(m_view);
    CViewContext* pContext = m_view.GetMapContext();
    const double s = ScaleOf(m_view);
    CShapeDeletion deletion(m_view);
    int nTotal = 0;
    map_undo::Begin(m_view);
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        CGroup* pGroup = SymbolGroupOf(m_view.GetMapSelected(i));
        if (pGroup == nullptr)
            continue;
        double dWidths = 0.0;
        int nDeleted = 0;
        // Runs from the last member down: a deletion shifts only the members behind it, which have
        // already been visited.
        for (int n = pGroup->GetMemberCount() - 1; n >= 0; n--) {
            CPaint* pMember = pGroup->GetMember(n);
            if (!IsSymbol(pMember))
                continue;
            // Read before the deletion, after which the member may no longer be used; only its
            // pointer is compared then.
            const double w = pMember->GetTransformCells()->Width.GetValue();
            // A symbol the deletion refuses (a locked layer, the group's
            // only member) keeps its room in the group.
            if (deletion.DeleteShape(pMember, TRUE) != CShapeDeletion::kDeleted
                || pGroup->IndexOfMember(pMember) >= 0)
                continue;
            dWidths += w;
            ++nDeleted;
        }
        // A group that lost nothing keeps its width cell untouched, formula included.
        if (nDeleted == 0)
            continue;
        nTotal += nDeleted;
        CDoubleCell& width = pGroup->GetTransformCells()->Width;
        // Recorded before anything is written, so that Undo can bring back the cell's earlier
        // content.
        pGroup->RecordCellChange(&width);
        pGroup->SetCellValueUndoable(&width, 0);
        if (!width.IsPlainValue())
            width.Clear();
        if (pContext != nullptr)
            pContext->BeginRecalc();
        // With the cell at 120, scale 1 and two deleted symbols 20 and 16 wide: 120 - 36 - 20 =
        // 64.
        width.SetValue(width.GetValue() - dWidths - kSymbolGap * s * nDeleted);
        if (pContext != nullptr)
            pContext->QueueRecalc(&width, pGroup);
        pGroup->OnCellChanged(&width);
        if (pContext != nullptr)
            pContext->EndRecalc();
    }
    map_undo::AddValue(m_view, UNDO_KIND_NAME, IDS_ACTION_REMOVE_SYMBOLS);
    map_undo::End(m_view);
    m_view.RefreshMapViews();
    return nTotal;
}
