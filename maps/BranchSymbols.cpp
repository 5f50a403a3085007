// Symbols attached to branches, added, removed and counted.
#include "maps/BranchSymbols.h"

#include <cstdio>
#include <new>

#include "document/UndoPayloads.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/CellSnapshot.h"
#include "engine/render/DrawingBase.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/BuiltInLibraries.h"
#include "maps/MapUndo.h"
#include "maps/MapViewRole.h"
#include "maps/MasterLibrary.h"
#include "maps/QuickSymbols.h"
#include "maps/ShapeDeletion.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"

namespace {

// The gap between two symbols, and the inset of a new one from the group's
// right end, in drawing-scale units.
constexpr double kSymbolGap = 10.0;
// Both lengths are multiplied by the drawing scale where they are used, so at scale 2 the gap is
// 20 and the inset 30.
constexpr double kSymbolInset = 15.0;

// Each entry asks the library when it is called, not when the source is built, so a library loaded
// later is still found. The fonts entry gives null while there is no codes library.
CSymbolSource DefaultSource()
{
    CSymbolSource source;
    source.master = [](int nCode) { return GetSymbolMaster(nCode); };
    source.count = [] { return GetSymbolCount(); };
    source.name = [](int nIndex) { return GetQuickSymbolName(nIndex); };
    source.fonts = []() -> CFontTable* {
        CMasterLibrary* pCodes = GetCodesLibrary();
        return pCodes != nullptr ? &pCodes->GetFontTable() : nullptr;
    };
    return source;
}

// The one source shared by all CBranchSymbols objects, built on first use. It is returned by
// reference because SetSymbolSource assigns to it.
CSymbolSource& Source()
{
    static CSymbolSource source = DefaultSource();
    return source;
}

CString Format(const char* pszFormat, double dValue)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pszFormat, dValue);
    return CString(buffer);
}

// Compiles the formula for the shape's cell and evaluates it.
void SetFormula(CPaint* pShape, CCell& cell, const CString& strText)
{
    cell.SetAndCompileFormula(strText, pShape);
    cell.Recalculate();
}

// Without a context the scale counts as 1, which leaves gaps and sizes unscaled.
double ScaleOf(const CMapViewRole& view)
{
    const CViewContext* pContext = view.GetMapContext();
    return pContext != nullptr ? pContext->GetDrawingScale() : 1.0;
}

// The cell's former state into the open transaction (kind 106).
void RecordCell(CPaint* pShape, CCell& cell)
{
    pShape->RecordCellChange(&cell);
}

// The group's cell becomes a plain value: the references its formula held
// go, and the value stays.
void MakePlain(CGroup* pGroup, CDoubleCell& cell)
{
    pGroup->SetCellValueUndoable(&cell, 0);
    if (!cell.IsPlainValue())
        cell.Clear();
}

// Sets a cell of the group to a plain value inside a recalculation, and
// tells the group.
void SetGroupCell(CMapViewRole& view, CGroup* pGroup, CDoubleCell& cell, double dValue)
{
    CViewContext* pContext = view.GetMapContext();
    // Without a context the value is still set and the group still told; only the queueing falls
    // away. With one, OnCellChanged runs before EndRecalc, so it belongs to the same
    // recalculation.
    if (pContext != nullptr)
        pContext->BeginRecalc();
    cell.SetValue(dValue);
    if (pContext != nullptr)
        pContext->QueueRecalc(&cell, pGroup);
    pGroup->OnCellChanged(&cell);
    if (pContext != nullptr)
        pContext->EndRecalc();
}

// Null for a null shape, for one without a symbol group, and for a symbol group that is not a
// CGroup; the callers skip the shape in each case.
CGroup* SymbolGroupOf(CPaint* pShape)
{
    return pShape != nullptr ? dynamic_cast<CGroup*>(pShape->GetSymbolGroup()) : nullptr;
}

// Returns the first member whose role equals the code. pGroup must not be null.
CPaint* FindSymbol(const CGroup* pGroup, int nCode)
{
    for (int i = 0; i < pGroup->GetMemberCount(); i++)
        if (CPaint* pMember = pGroup->GetMember(i); pMember != nullptr && pMember->GetRole() == nCode)
            return pMember;
    return nullptr;
}

// The wait cursor of the view's document, for the length of a scope.
class CWaitScope {
public:
    // The document is fetched once and kept, so the begin and the end of the wait cursor go to the
    // same one, on an early exit from the scope too.
    explicit CWaitScope(const CMapViewRole& view)
        : m_pDoc(view.GetMapDocument())
    {
        if (m_pDoc != nullptr)
            m_pDoc->BeginWaitCursor();
    }
    ~CWaitScope()
    {
        if (m_pDoc != nullptr)
            m_pDoc->EndWaitCursor();
    }
    // A copy would end the wait cursor a second time for a single begin.
    CWaitScope(const CWaitScope&) = delete;
    CWaitScope& operator=(const CWaitScope&) = delete;

private:
    CVelmoraDoc* m_pDoc;
};

}  // namespace

// Only the master function decides: a source without one is replaced by the library's. One with a
// master is kept even if its other functions are empty, which is why the callers test those before
// calling them.
void CBranchSymbols::SetSymbolSource(CSymbolSource source)
{
    Source() = source.master ? std::move(source) : DefaultSource();
}

CBranchSymbols::CBranchSymbols(CMapViewRole& view)
    : m_view(view)
{
}

// Inserts the symbol first, then recalculates it, scales it, writes its placement formulas and
// widens the group last. The order matters: the pin is computed from the group's width before it
// grows, and from the symbol's width after scaling.
void CBranchSymbols::AttachObjectToBranch(CPaint* pSymbol, CGroup* pSymbolGroup, BOOL bUndo)
{
    // Ownership is taken before the checks, so a symbol passed with a null group is destroyed on
    // return.
    std::unique_ptr<CPaint> pOwned(pSymbol);
    if (pSymbol == nullptr || pSymbolGroup == nullptr)
        return;
    CViewContext* pContext = m_view.GetMapContext();
    const double s = ScaleOf(m_view);

    // The group owns the symbol from here on; the raw pointer stays usable for the steps below.
    pSymbolGroup->AddChild(std::move(pOwned));
    pSymbol->SetParent(pSymbolGroup);
    pSymbol->SetViewContext(pContext);
    pSymbol->AllocateID();
    const CDrawingBase* pDrawing = pContext != nullptr ? pContext->GetDrawing() : nullptr;
    pSymbol->SetLayer(pDrawing != nullptr ? pDrawing->GetActiveLayer() : 0);
    if (CVelmoraDoc* pDoc = m_view.GetMapDocument())
        pDoc->ImportFontMap({pSymbol}, Source().fonts ? Source().fonts() : nullptr);

    pSymbol->SetParentTransform(pSymbolGroup->GetLocalToPageTransform());
    const std::vector<CPaint*> inserted{pSymbol};
    pSymbol->Recalculate(pContext, &inserted);
    // The master is drawn at scale 1: the copy takes the drawing's scale
    // (its size formulas are written below from these values).
    CTransformCells& symbol = *pSymbol->GetTransformCells();
    // At scale 2 a symbol 20 wide becomes 40 wide. Both sizes are set before either cell is
    // queued.
    if (s != 1.0) {
        if (pContext != nullptr)
            pContext->BeginRecalc();
        symbol.Width.SetResult(symbol.Width.GetValue() * s);
        symbol.Height.SetResult(symbol.Height.GetValue() * s);
        if (pContext != nullptr) {
            pContext->QueueRecalc(&symbol.Width, pSymbol);
            pContext->QueueRecalc(&symbol.Height, pSymbol);
            pContext->EndRecalc();
        }
    }

    CTransformCells& group = *pSymbolGroup->GetTransformCells();
    const double w = symbol.Width.GetValue();
    // At scale 1, a group 100 wide and a symbol 20 wide give a pin at 100 - 15 + 10 = 95, and the
    // group grows to 130. The next symbol of that width lands at 125, which leaves a gap of 10
    // when pins are at the centres.
    SetFormula(pSymbol, symbol.PinX, Format("=%f", group.Width.GetValue() - kSymbolInset * s + w / 2.0));
    // A formula rather than a number, so the symbol stays at half the group's height when that
    // height changes.
    SetFormula(pSymbol, symbol.PinY, Format("Parent.Height*%f", 0.5));
    symbol.PinY.SetKind(0x08);
    SetFormula(pSymbol, symbol.Width, Format("=%f", w));
    // Height follows Width from now on, replacing the scaled height set above.
    SetFormula(pSymbol, symbol.Height, CString("=Width"));

    // The width has to be recorded before the next two calls change it, or undo would bring back
    // the new value.
    if (bUndo)
        RecordCell(pSymbolGroup, group.Width);
    MakePlain(pSymbolGroup, group.Width);
    SetGroupCell(m_view, pSymbolGroup, group.Width, group.Width.GetValue() + w + kSymbolGap * s);

    if (bUndo) {
        map_undo::Add(m_view,
                      std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_ADDED, pSymbol,
                                                    std::make_unique<CUndoShapeRef>(pSymbolGroup)));
        map_undo::AddValue(m_view, UNDO_KIND_NAME, IDS_ACTION_ADD_SYMBOL);
    }
}

// Clones the master once for each selected branch that has a symbol group without this code, and
// leaves placement and undo records to AttachObjectToBranch. An unknown code ends the command
// before a transaction is opened.
void CBranchSymbols::AddSymbolToSelection(int nCode)
{
    m_view.EndMapTextEdit();
    CPaint* pMaster = Source().master ? Source().master(nCode) : nullptr;
    if (pMaster == nullptr)
        return;
    const int nIndex = SymbolCodeToIndex(nCode);
    CWaitScope wait(m_view);
    map_undo::Begin(m_view);
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        CGroup* pGroup = SymbolGroupOf(m_view.GetMapSelected(i));
        if (pGroup == nullptr || FindSymbol(pGroup, nCode) != nullptr)
            continue;
        std::unique_ptr<CPaint> pCopy;
        try {
            pCopy = pMaster->Clone();
        } catch (const std::bad_alloc&) {
        }
        // Running out of memory stops the loop, but symbols already attached stay and the
        // transaction is closed as usual.
        if (!pCopy) {
            AfxMessageBox(IDS_NOT_ENOUGH_MEMORY, MB_OK);
            break;
        }
        // FindSymbol recognises a symbol by this role, so without it a repeated command would add
        // the symbol again.
        pCopy->SetRole(nCode);
        if (nIndex >= 0 && Source().name)
            pCopy->SetName(Source().name(nIndex));
        AttachObjectToBranch(pCopy.release(), pGroup, TRUE);
    }
    map_undo::End(m_view);
    m_view.RefreshMapViews();
}

// Takes the first symbol with this code out of each selected branch's group, then moves the
// symbols to its right and narrows the group by the amount that attaching had added.
void CBranchSymbols::RemoveSymbolFromSelection(int nCode)
{
    m_view.EndMapTextEdit();
    CWaitScope wait(m_view);
    map_undo::Begin(m_view);
    const double s = ScaleOf(m_view);
    CShapeDeletion deletion(m_view);
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        CGroup* pGroup = SymbolGroupOf(m_view.GetMapSelected(i));
        CPaint* pSymbol = pGroup != nullptr ? FindSymbol(pGroup, nCode) : nullptr;
        if (pSymbol == nullptr)
            continue;
        // Position and width are read before the deletion, since the symbol may not be usable
        // afterwards.
        const double x0 = pSymbol->GetTransformCells()->PinX.GetValue();
        const double w = pSymbol->GetTransformCells()->Width.GetValue();
        // A symbol that stays (delete-locked, or the group's only member)
        // keeps its neighbours and the group as they are.
        if (deletion.DeleteShape(pSymbol, TRUE) != CShapeDeletion::kDeleted)
            continue;
        if (pGroup->IndexOfMember(pSymbol) >= 0)
            continue;  // in an interaction: not deleted
        // With symbols 20 wide pinned at 95, 125 and 155 in a group 190 wide, removing the middle
        // one gives a shift of 30: the last moves to 125 and the group shrinks to 160.
        const double dShift = w + kSymbolGap * s;
        for (int n = 0; n < pGroup->GetMemberCount(); n++) {
            CPaint* pMember = pGroup->GetMember(n);
            const int nRole = pMember != nullptr ? pMember->GetRole() : 0;
            // Only the special symbol and roles above ROLE_ATTACHED count as symbols here; other
            // members keep their place.
            if (nRole != ROLE_SPECIAL_SYMBOL && nRole <= ROLE_ATTACHED)
                continue;
            CDoubleCell& pinX = pMember->GetTransformCells()->PinX;
            if (pinX.GetValue() <= x0)
                continue;
            RecordCell(pMember, pinX);
            SetFormula(pMember, pinX, Format("=%f", pinX.GetValue() - dShift));
        }
        CDoubleCell& width = pGroup->GetTransformCells()->Width;
        RecordCell(pGroup, width);
        MakePlain(pGroup, width);
        SetGroupCell(m_view, pGroup, width, width.GetValue() - dShift);
    }
    map_undo::AddValue(m_view, UNDO_KIND_NAME, IDS_ACTION_REMOVE_SYMBOL);
    map_undo::End(m_view);
    m_view.RefreshMapViews();
}

// Walks the selection and, for each map object, the members of its symbol group. rbNoBranch stays
// TRUE until a map object is met, and a branch without a symbol group still adds to rnBranches.
void CBranchSymbols::GetSymbolCounts(BOOL& rbNoBranch, int& rnBranches, std::vector<int>& rCounts) const
{
    rbNoBranch = TRUE;
    rnBranches = 0;
    const int nItems = Source().count ? Source().count() : 0;
    // The vector is reset on every call, and is left empty when there is no count function or the
    // count is not positive.
    rCounts.assign(static_cast<size_t>(nItems > 0 ? nItems : 0), 0);
    for (int i = 0; i < m_view.GetMapSelectionCount(); i++) {
        CPaint* pBranch = m_view.GetMapSelected(i);
        if (pBranch == nullptr || !pBranch->IsMapObject())
            continue;
        rbNoBranch = FALSE;
        ++rnBranches;
        const CGroup* pGroup = SymbolGroupOf(pBranch);
        if (pGroup == nullptr)
            continue;
        for (int n = 0; n < pGroup->GetMemberCount(); n++) {
            const CPaint* pMember = pGroup->GetMember(n);
            // Codes the library does not reach (a shorter symbols library,
            // an unknown code read from a file) are not counted.
            const int nIndex = pMember != nullptr ? SymbolCodeToIndex(pMember->GetRole()) : -1;
            if (nIndex >= 0 && nIndex < static_cast<int>(rCounts.size()))
                ++rCounts[static_cast<size_t>(nIndex)];
        }
    }
}
