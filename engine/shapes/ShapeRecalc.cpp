// CShape: its part in the page's recalculation: preparation, the pending
// bits its own cells leave, the glue step that consumes them, leaving the
// registry, and the walks over every row that these share.
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// What a change of a row's vertex or parameter cells, of a section's Visible
// and Filled cells and of ShowText leaves to redo.
constexpr int32_t kRowCellChanged = kUpdInvalidateFirst | kUpdRowRecalc | kUpdRows | kUpdInvalidate;
// Leaves out kUpdRowRecalc, the bit on which RecalcGlue works out the sections' closed flags
// again: showing or hiding a section moves no vertex.
constexpr int32_t kVisibleChanged = kUpdInvalidateFirst | kUpdRows | kUpdInvalidate;
constexpr int32_t kFilledChanged = kUpdInvalidateFirst | kUpdInvalidate;
constexpr int32_t kShowTextChanged = kUpdBounds | kUpdInvalidateFirst | kUpdInvalidate;

template <class TFunction>
void ForEachRow(const std::vector<std::unique_ptr<CGeometry>>& sections, TFunction function)
{
    // Sections go in stored order and rows from 0 up, so the rows before a given one in its
    // section have had their turn first.
    for (const auto& pSection : sections)
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            function(pSection.get(), pSection->GetRow(j));
}

}  // namespace

// Runs in two passes: the first links and relativizes the rows and settles each section's closed
// flag, the second derives geometry, samples and factors. Keep them apart, so that a row which
// looks at a neighbour in the second pass finds it linked.
void CShape::Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted)
{
    CPaint::Recalculate(pContext, pInserted);
    for (const auto& pSection : m_Geometries) {
        // A section without rows is passed over whole: its Visible and Filled cells are not
        // compiled here and its closed flag stays as it was.
        if (pSection->GetRowCount() == 0)
            continue;
        CompileOrClear(pSection->Visible);
        CompileOrClear(pSection->Filled);
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            CGeometryRow* pRow = pSection->GetRow(j);
            pRow->SetOwner(this);
            pRow->SetSection(pSection.get());
            pRow->Relativize();
        }
        pSection->SetClosed(IsSectionClosed(pSection.get()));
    }
    ForEachRow(m_Geometries, [](CGeometry*, CGeometryRow* pRow) {
        pRow->UpdateGeometry();
        pRow->RecomputeSamples();
        pRow->UpdateRelativeFactors();
    });
    CompileOrClear(m_ShowText);
    // The layout waits for the pending update: preparing a page lays no text
    // out.
    if (m_pTextBlock) {
        // Box formulas and text are brought up to date now; the layout is only flagged.
        m_pTextBlock->PrepareBoxFormulas();
        m_pTextBlock->RecalcText();
        m_pTextBlock->AddFlags(CTextBlock::kTextLayout);
    } else {
        // With no block to hold the flag, the shape keeps it in m_nTextFlags until RecalcGlue
        // takes it up.
        m_nTextFlags |= CTextBlock::kTextLayout;
    }
}

// The lighter sibling of Recalculate: it links the rows again and refreshes geometry and samples,
// but compiles no section cell, relativizes no row and leaves the relative factors alone.
void CShape::RecalcHandles(CViewContext* pContext)
{
    CPaint::RecalcHandles(pContext);
    ForEachRow(m_Geometries, [this](CGeometry* pSection, CGeometryRow* pRow) {
        pRow->SetOwner(this);
        pRow->SetSection(pSection);
        // Set again at each row of the section; the call at the last row, when all of them are
        // linked, is the one that counts.
        pSection->SetClosed(IsSectionClosed(pSection));
    });
    ForEachRow(m_Geometries, [](CGeometry*, CGeometryRow* pRow) {
        pRow->UpdateGeometry();
        pRow->RecomputeSamples();
    });
    if (m_pTextBlock)
        m_pTextBlock->UpdateBox();
}

// Finds the changed cell by its address and leaves the update bits that suit it. A result of 1
// means the cell was recognized and ends the search; the base is asked first, the text block last.
int CShape::OnCellChanged(CCell* pCell)
{
    if (CPaint::OnCellChanged(pCell))
        return 1;
    for (const auto& pSection : m_Geometries) {
        if (pCell == &pSection->Visible) {
            AddFlags(kVisibleChanged);
            if (CViewContext* pContext = GetViewContext())
                pContext->SetPageChangeFlag(1);
            return 1;
        }
        if (pCell == &pSection->Filled) {
            AddFlags(kFilledChanged);
            return 1;
        }
        for (int j = 0; j < pSection->GetRowCount(); ++j) {
            CGeometryRow* pRow = pSection->GetRow(j);
            for (int nCell = ROW_CELL_X; nCell <= ROW_CELL_D; ++nCell) {
                // GetCell gives null for a cell the row lacks, so without the test on pCell a null
                // argument would match such a row.
                if (pCell != nullptr && pRow->GetCell(nCell) == pCell) {
                    AddFlags(kRowCellChanged);
                    return 1;
                }
            }
        }
    }
    if (pCell == &m_ShowText) {
        AddFlags(kShowTextChanged);
        return 1;
    }
    return m_pTextBlock ? m_pTextBlock->OnCellChanged(pCell) : 0;
}

int CShape::RecalcGlue()
{
    // Has to come before the flags are noted below: the added kUpdRowRecalc also makes this call
    // set the closed flags again.
    if (GetRuntimeFlags() & kUpdPathReset) {
        ResetTransformFormulas();
        AddFlags(kUpdRowRecalc);
    }
    if (GetRuntimeFlags() & kUpdPath)
        ForEachRow(m_Geometries, [](CGeometry*, CGeometryRow* pRow) { pRow->UpdateRelativeFactors(); });
    if (m_pTextBlock) {
        m_pTextBlock->ApplyPendingChanges();
    } else {
        // The only work an absent block can have pending is the layout of
        // its empty text; its origin and box stay where they are.
        if (m_nTextFlags & CTextBlock::kTextLayout)
            m_bTextLaidOut = true;
        m_nTextFlags = 0;
    }
    // Noted before the base's step, which may use the bits up; the two steps after it go by this
    // copy.
    const int32_t nNoted = GetRuntimeFlags();
    const int nResult = CPaint::RecalcGlue();
    if (nNoted & kUpdHandles)
        ForEachRow(m_Geometries, [](CGeometry*, CGeometryRow* pRow) { pRow->WriteParameterFormulas(); });
    if (nNoted & kUpdRowRecalc)
        for (const auto& pSection : m_Geometries)
            pSection->SetClosed(IsSectionClosed(pSection.get()));
    return nResult;
}

int CShape::DropCellReferences(int nFreeze)
{
    const int nResult = CPaint::DropCellReferences(nFreeze);
    DropAllReferences(nFreeze);
    DropCellReference(&m_ShowText);
    // The show-text cell belongs to this class, so it is released here, both from its own
    // references and from the context's dependencies.
    if (CViewContext* pContext = GetViewContext())
        pContext->RemoveCellDependency(&m_ShowText, nFreeze);
    if (m_pTextBlock)
        m_pTextBlock->DropReferences(nFreeze);
    return nResult;
}

// Returns 0 only when the line pattern is 0. A shape with a pattern whose sections are all hidden
// draws nothing and still returns 1.
int CShape::TraceOutline()
{
    if (m_LineFormat.LinePattern == 0)
        return 0;
    for (const auto& pSection : m_Geometries) {
        if (!pSection->Visible.GetValue())
            continue;
        for (int j = 0; j < pSection->GetRowCount(); ++j)
            pSection->GetRow(j)->DrawPath(nullptr, -1, nullptr, -1);
    }
    return 1;
}

void CShape::ForEachRowUpdate()
{
    ForEachRow(m_Geometries, [](CGeometry*, CGeometryRow* pRow) { pRow->RecomputeSamples(); });
}

void CShape::ForEachRowReset()
{
    ForEachRowUpdate();
}

void CShape::ForEachRowNotify(CDRect& rect, int nTool)
{
    // Each row is handed the same rectangle, hidden sections included, since Visible is not asked
    // here.
    ForEachRow(m_Geometries, [&](CGeometry*, CGeometryRow* pRow) { pRow->AddHandleArea(&rect, nTool); });
}

void CShape::UpdateTextLayout()
{
    if (m_pTextBlock)
        m_pTextBlock->RecalcText();
}

void CShape::InitDefaults()
{
    SetDblClickAction(2);
}

void CShape::OnIDChanged()
{
    // Only elliptical arcs are touched: their C and D cells are put back to the row parameter kind
    // before the row writes its parameter formulas, and the base follows once all rows are done.
    ForEachRow(m_Geometries, [](CGeometry*, CGeometryRow* pRow) {
        if (pRow->GetKind() != ROW_KIND_ELLIPSETO)
            return;
        for (int nCell : {ROW_CELL_C, ROW_CELL_D}) {
            if (CCell* pCell = pRow->GetCell(nCell)) {
                pCell->SetKind(CELL_KIND_FORMULA);
                pCell->SetKind(CELL_KIND_ROW_PARAMETER);
            }
        }
        pRow->WriteParameterFormulas();
    });
    CPaint::OnIDChanged();
}
