// The undo engine on the real drawing: one transaction of N cell changes
// (each a formula of 40 characters turned into a value, recorded as a cell
// snapshot) recorded and committed, undone (the formulas compiled back and
// recalculated) and redone; one transaction moving N shapes as one record
// with the N shapes in its list, undone and redone (the shape really moves
// through MoveWithGlue: its pin cells become values and are queued); and the
// heap a full history of 30 such transactions keeps, per change. The moves
// as the editing commands record them: N shapes each moved by MoveByUndoable
// in one transaction (pin formulas saved, then a move record per shape),
// undone and redone. A grouping taken back: a group of N shapes at the end
// of a page of N more, recorded as ungrouped with its members standing
// between the page's shapes (member k at index 2k + 1); its Undo dissolves
// the group, its Redo puts the group back around the same members.
//
// Measured (Release, one core of a machine running 20 to 30 other jobs, so
// figures vary by a third from run to run; CPU time in ms; ten cells per
// shape):
//
//                              1,000   10,000   100,000
//   cells: record and commit    1.0      31       345
//   cells: Undo                 2.7      35-45    820-1020
//   cells: Redo                 0.9      14-21    280
//   move of N shapes: Undo+Redo 0.001    0.004     0.044
//   N MoveByUndoable: Undo+Redo 0.7      10        195
//
//   heap kept by 30 transactions of 10,000 cell changes: 238 bytes a change
//   heap kept by 30 moves of 10,000 shapes: 8 bytes a shape (the list)
//
// An Undo compiles each formula once, into a node list built in the
// compiler's kept tables and handed out as one block, and recalculates it;
// a Redo frees that block. At 100,000 cells the tables of the registry and
// the lists outgrow the caches, and Undo costs about twice its 10,000 rate
// per cell.
//
// The grouping taken back (CPU time in ms; before: one run at load 15 with
// the core shared; after: median of 3 at load 4 to 6):
//
//                              1,000   10,000   100,000
//   Undo (ungroup), before      3.3      78      2,234
//   Undo (ungroup), after       1.1      23        405
//   Redo (regroup), before      9.4     313     11,591
//   Redo (regroup), after       4.1      73      1,556
//
// Before, the Redo searched the group's list for each member of the parent
// and took the members out of the parent one at a time, and the Undo put
// them into the parent one at a time. Now each list is walked once. What
// is left grows a little faster than N: each member's placement and
// parent-relative formulas go through the dependency registry and the
// allocator, whose time per shape grows with the heap.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "bench/BenchDocument.h"
#include "document/UndoPayloads.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/shapes/Group.h"

namespace {

// 40 characters, reading the shape's own size.
constexpr const char* kFormula = "Width*0.5+Height*0.25+Width*0.125+1.0000";

// N cells holding the formula: the X and Y cells of variables, ten cells per
// shape (a shape's own formulas are few; the registry keeps each size cell's
// readers in a list).
constexpr int kCellsPerShape = 10;
struct CFormulaCells {
    CFormulaCells(CBenchDocument& document, int nCells)
    {
        CGroup* pShape = nullptr;
        for (int i = 0; i < nCells; i += 2) {
            if (i % kCellsPerShape == 0)
                pShape = document.AddShape();
            pShape->GetVariables().push_back(std::make_unique<CShapeVariable>());
            CShapeVariable& variable = *pShape->GetVariables().back();
            cells.push_back({&variable.X, pShape});
            if (i + 1 < nCells)
                cells.push_back({&variable.Y, pShape});
        }
        SetFormulas();
    }
    void SetFormulas()
    {
        for (auto& [pCell, pShape] : cells) {
            pCell->SetFormulaText(kFormula);
            pCell->CompileFormula(pShape);
        }
    }
    // One transaction turning every formula into a value.
    void Record(CBenchDocument& document)
    {
        document.BeginUndoTransaction();
        for (auto& [pCell, pShape] : cells)
            pShape->SetCellValueUndoable(pCell, 1);
        document.EndUndoTransaction();
    }

    std::vector<std::pair<CCell*, CPaint*>> cells;
};

void BM_CellsRecordAndCommit(benchmark::State& state)
{
    ResetFormulaEngine();
    CBenchDocument document;
    CFormulaCells cells(document, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cells.Record(document);
        state.PauseTiming();
        document.GetUndoHistory()->RemoveAll();
        cells.SetFormulas();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CellsRecordAndCommit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CellsUndo(benchmark::State& state)
{
    ResetFormulaEngine();
    CBenchDocument document;
    CFormulaCells cells(document, static_cast<int>(state.range(0)));
    cells.Record(document);
    for (auto _ : state) {
        document.OnEditUndo();
        state.PauseTiming();
        document.OnEditRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CellsUndo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CellsRedo(benchmark::State& state)
{
    ResetFormulaEngine();
    CBenchDocument document;
    CFormulaCells cells(document, static_cast<int>(state.range(0)));
    cells.Record(document);
    document.OnEditUndo();
    for (auto _ : state) {
        document.OnEditRedo();
        state.PauseTiming();
        document.OnEditUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CellsRedo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One kind-42 record moving N shapes together.
std::vector<CPaint*> MakeShapes(CBenchDocument& document, int nShapes)
{
    std::vector<CPaint*> shapes;
    for (int i = 0; i < nShapes; ++i)
        shapes.push_back(document.AddShape());
    return shapes;
}

void RecordMove(CBenchDocument& document, const std::vector<CPaint*>& shapes)
{
    document.BeginUndoTransaction();
    auto pData = std::make_unique<CUndoRotateData>();
    pData->m_Point = CDPoint(-5.0, -2.0);
    pData->m_Objects = shapes;
    document.AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_MOVE, shapes.front(), std::move(pData)));
    document.EndUndoTransaction();
}

void BM_MoveUndoRedo(benchmark::State& state)
{
    ResetFormulaEngine();
    CBenchDocument document;
    const std::vector<CPaint*> shapes = MakeShapes(document, static_cast<int>(state.range(0)));
    RecordMove(document, shapes);
    for (auto _ : state) {
        document.OnEditUndo();
        document.OnEditRedo();
    }
}
BENCHMARK(BM_MoveUndoRedo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The move as the editing commands make it: each of N shapes moved by
// MoveByUndoable in one transaction (its pin formulas saved, then the move
// recorded), then that transaction undone and redone. An Undo that leaves a
// pin where the move put it reports an error.
void BM_MoveByUndoable(benchmark::State& state)
{
    ResetFormulaEngine();
    CBenchDocument document;
    const std::vector<CPaint*> shapes = MakeShapes(document, static_cast<int>(state.range(0)));
    document.BeginUndoTransaction();
    for (CPaint* pShape : shapes)
        pShape->MoveByUndoable(5.0, 2.0);
    document.EndUndoTransaction();
    const double dMoved = shapes.back()->GetTransformCells()->PinX.GetValue();
    for (auto _ : state) {
        document.OnEditUndo();
        if (shapes.back()->GetTransformCells()->PinX.GetValue() == dMoved) {
            state.SkipWithError("Undo did not move the shape back");
            break;
        }
        document.OnEditRedo();
    }
}
BENCHMARK(BM_MoveByUndoable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A page of N plain shapes with a group of N more at index N, and a
// transaction of one kind-3 record taking that grouping back.
struct CGroupedPage {
    CGroupedPage(CBenchDocument& document, int nShapes)
        : nCount(nShapes)
    {
        for (int i = 0; i < nShapes; ++i)
            document.AddShape();
        pGroup = document.AddShape();
        for (int k = 0; k < nShapes; ++k) {
            auto pMember = std::make_unique<CGroup>();
            CGroup* pRaw = pMember.get();
            pRaw->GetTransformCells()->Width.SetValue(10.0);
            pRaw->GetTransformCells()->Height.SetValue(4.0);
            pRaw->SetParent(pGroup);
            pRaw->SetViewContext(document.GetContext());
            pRaw->AllocateID();
            pGroup->AddChild(std::move(pMember));
            members.push_back(pRaw);
        }
        document.BeginUndoTransaction();
        auto pList = std::make_unique<CUndoListData>();
        pList->m_pParent = document.GetRoot();
        pList->m_nIndex = nShapes;
        for (int k = 0; k < nShapes; ++k)
            pList->m_Positions.push_back(2 * k + 1);
        document.AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_UNGROUP, nullptr, std::move(pList)));
        document.EndUndoTransaction();
    }
    // The members between the page's shapes (after Undo), or in the group
    // at index N (after Redo), in their order.
    bool Ungrouped(const CBenchDocument& document) const
    {
        for (int k = 0; k < nCount; ++k)
            if (document.GetRoot()->GetMember(2 * k + 1) != members[static_cast<size_t>(k)])
                return false;
        return document.GetRoot()->GetMemberCount() == 2 * nCount;
    }
    bool Grouped(const CBenchDocument& document) const
    {
        if (document.GetRoot()->GetMember(nCount) != pGroup || pGroup->GetMemberCount() != nCount)
            return false;
        for (int k = 0; k < nCount; ++k)
            if (pGroup->GetMember(k) != members[static_cast<size_t>(k)])
                return false;
        return true;
    }

    int nCount = 0;
    CGroup* pGroup = nullptr;
    std::vector<CPaint*> members;
};

void BM_UngroupUndo(benchmark::State& state)
{
    ResetFormulaEngine();
    CBenchDocument document;
    const CGroupedPage page(document, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        document.OnEditUndo();
        state.PauseTiming();
        if (!page.Ungrouped(document)) {
            state.SkipWithError("Undo left the members elsewhere");
            break;
        }
        document.OnEditRedo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UngroupUndo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RegroupRedo(benchmark::State& state)
{
    ResetFormulaEngine();
    CBenchDocument document;
    const CGroupedPage page(document, static_cast<int>(state.range(0)));
    document.OnEditUndo();
    for (auto _ : state) {
        document.OnEditRedo();
        state.PauseTiming();
        if (!page.Grouped(document)) {
            state.SkipWithError("Redo did not put the group back around its members");
            break;
        }
        document.OnEditUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegroupRedo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap a full history of 30 transactions of 10,000 cell changes (and of
// 30 moves of 10,000 shapes) keeps, per change: the records, their payloads
// and the transactions, measured as the heap's growth while recording.
void BM_HistoryMemory(benchmark::State& state)
{
    const bool bCells = state.range(0) == 0;
    constexpr int kChanges = 10000;
    constexpr int kTransactions = 30;
    double dPerChange = 0.0;
    for (auto _ : state) {
        ResetFormulaEngine();
        CBenchDocument document;
        CFormulaCells cells(document, bCells ? kChanges : 0);
        const std::vector<CPaint*> shapes = bCells ? std::vector<CPaint*>() : MakeShapes(document, kChanges);
        const size_t nBefore = HeapInUse();
        for (int t = 0; t < kTransactions; ++t) {
            if (bCells) {
                cells.Record(document);
                state.PauseTiming();
                cells.SetFormulas();
                state.ResumeTiming();
            } else {
                RecordMove(document, shapes);
            }
        }
        // The formulas set again after each transaction are the cells' own,
        // not the history's: they put back what the recording cleared, so
        // the growth is the history's alone.
        const size_t nAfter = HeapInUse();
        dPerChange = static_cast<double>(nAfter - nBefore) / (kTransactions * kChanges);
    }
    state.counters["bytes_per_change"] = dPerChange;
    state.SetLabel(bCells ? "30 x 10,000 cell changes" : "30 moves of 10,000 shapes");
}
BENCHMARK(BM_HistoryMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
