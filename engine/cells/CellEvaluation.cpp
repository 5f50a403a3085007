// CCell's evaluation (Evaluate, Recalculate, EvaluateDetached) and the walk
// that keeps the call stack bounded however long the chains of cells that
// read one another: a stale cell met too deep is put off, evaluated first,
// and the walk that met it is tried again.
#include "engine/cells/Cell.h"

#include <algorithm>

#include "engine/cells/FormulaEngine.h"

// A reference to a stale cell evaluates that cell on the spot, inside the
// evaluation that met it, and so on down a chain: a page may hold 100,000
// chained cells. Once the lists being evaluated nest kCellNesting deep (a
// cell's own list and its function arguments), a stale cell met is put off
// instead: the walk is given up (everything pending returns at once, nothing
// more is stored and the cells being evaluated are left unfinished), the
// put-off cell is evaluated with the unfinished cells still marked up to
// date, as they were when it was met, and then the walk is tried again with
// those cells out of date once more. The retried walk meets the same cells
// in the same order, finds the put-off one up to date and reads its value;
// had it failed, the retried walk fails at that point, as an error in a
// referenced cell fails the outer formula. Results and cycles therefore come
// out as with unbounded recursion; only functions with effects ("setf",
// "rand") on the unfinished cells' path run again in the retry.

namespace {

constexpr int kCellNesting = 64;

}  // namespace

inline void CCell::ComputeFormula(CFormulaEngine& engine)
{
    const int nCursor = engine.GetCursor();
    CFormulaValue value = engine.EvaluateFormula(m_pFormula.get());
    engine.SetCursor(nCursor);
    if (engine.m_bAbandoning) {
        // Marked up to date but not evaluated: out of date again before the
        // walk is retried.
        engine.m_Unfinished.push_back(this);
        return;
    }
    if (engine.IsOk())
        StoreResult(value);
    SetValid(engine.IsOk());
}

void CCell::Evaluate()
{
    if (IsUpToDate())
        return;
    RunEvaluation();
}

void CCell::Recalculate()
{
    RunEvaluation();
}

void CCell::RunEvaluation()
{
    SetUpToDate(TRUE);
    if (m_nKind & CELL_KIND_VALUE)
        return;
    CFormulaEngine& engine = GetFormulaEngine();
    engine.SetOk(TRUE);
    if (m_pFormula) {
        if (engine.m_nDepth > 0) {
            // Inside another evaluation ("setf" recalculating its target):
            // part of that walk.
            ComputeFormula(engine);
        } else {
            // A walk begins. Its lists are empty unless an exception ended
            // the last one half way.
            if (engine.m_bAbandoning || engine.m_pFailedPutOff != nullptr || !engine.m_Unfinished.empty()
                || !engine.m_PutOffCells.empty())
                engine.ClearWalk();
            engine.m_nFormulaBase = 0;
            engine.m_bInWalk = true;
            ComputeFormula(engine);
            if (engine.m_bAbandoning)
                FinishWalk(engine);
            engine.m_bInWalk = false;
        }
    }
    engine.SetOk(TRUE);
}

void CCell::EvaluateDetached()
{
    if (IsUpToDate()) {
        if (m_bPutOffFailed) {
            // Put off, evaluated and failed before this walk was retried:
            // the walk fails here, where it first met the cell.
            CFormulaEngine& engine = GetFormulaEngine();
            if (!engine.m_bAbandoning) {
                engine.SetFailedPutOff(nullptr);
                engine.SetOk(FALSE);
            }
        }
        return;
    }
    CFormulaEngine& engine = GetFormulaEngine();
    // A walk being given up touches nothing more.
    if (engine.m_bAbandoning)
        return;
    SetUpToDate(TRUE);
    if (m_nKind & CELL_KIND_VALUE)
        return;
    // An error met earlier in the outer formula: keep the old value.
    if (!engine.IsOk())
        return;
    if (!m_pFormula)
        return;
    if (engine.m_nDepth >= kCellNesting && engine.PutOff(this)) {
        SetUpToDate(FALSE);
        return;
    }
    ComputeFormula(engine);
}

void CCell::FinishWalk(CFormulaEngine& engine)
{
    // Frames: this cell's walk, then a frame per cell put off, the latest
    // last. The latest frame is tried; given up again, it puts another cell
    // above itself; finished, it goes and the frame below is retried.
    struct WalkEnd {
        CFormulaEngine& engine;
        ~WalkEnd() { engine.ClearWalk(); }
    } walkEnd{engine};
    std::vector<CFormulaEngine::WalkFrame>& frames = engine.m_Frames;
    frames.push_back(CFormulaEngine::WalkFrame{this, 0});
    CCell* pFailed = nullptr;
    for (;;) {
        if (engine.m_bAbandoning) {
            engine.m_bAbandoning = false;
            frames.push_back(CFormulaEngine::WalkFrame{engine.m_pPutOff, engine.m_Unfinished.size()});
            engine.m_pPutOff = nullptr;
        } else {
            frames.pop_back();
            if (frames.empty())
                return;
            // The walk below is retried: the cells it left unfinished are
            // out of date again (null: destroyed meanwhile).
            const size_t nFrom = frames.back().nUnfinished;
            for (size_t i = nFrom; i < engine.m_Unfinished.size(); ++i)
                if (CCell* pCell = engine.m_Unfinished[i])
                    pCell->SetUpToDate(FALSE);
            engine.m_Unfinished.resize(nFrom);
        }
        // The put-off cell's evaluation, or the retried walk; both begin as
        // the walk did where it met them, with no error so far.
        CCell* pCell = frames.back().pCell;
        engine.SetOk(TRUE);
        engine.SetFailedPutOff(pFailed);
        if (pCell != nullptr) {
            pCell->SetUpToDate(TRUE);
            pCell->ComputeFormula(engine);
        }
        engine.SetFailedPutOff(nullptr);
        pFailed = !engine.m_bAbandoning && !engine.IsOk() ? pCell : nullptr;
    }
}

// ---------------------------------------------------------------------------
// The walk's state in the engine

bool CFormulaEngine::PutOff(CCell* pCell)
{
    // Without a walk to take it up (a list evaluated on its own), or when
    // the cell was put off before in this walk and is stale again (a "setf"
    // in the retried walk marked it), it is evaluated on the spot: the
    // evaluation depth bound still holds the call stack.
    if (!m_bInWalk)
        return false;
    auto it = std::lower_bound(m_PutOffCells.begin(), m_PutOffCells.end(), pCell);
    if (it != m_PutOffCells.end() && *it == pCell)
        return false;
    m_PutOffCells.insert(it, pCell);
    m_bAbandoning = true;
    m_pPutOff = pCell;
    return true;
}

void CFormulaEngine::SetFailedPutOff(CCell* pCell)
{
    if (m_pFailedPutOff != nullptr)
        m_pFailedPutOff->m_bPutOffFailed = 0;
    m_pFailedPutOff = pCell;
    if (pCell != nullptr)
        pCell->m_bPutOffFailed = 1;
}

void CFormulaEngine::ClearWalk()
{
    m_bInWalk = false;
    m_bAbandoning = false;
    m_pPutOff = nullptr;
    m_Frames.clear();
    m_Unfinished.clear();
    SetFailedPutOff(nullptr);
    m_PutOffCells.clear();
}

void CFormulaEngine::ForgetCell(const CCell* pCell)
{
    if (m_pPutOff == pCell)
        m_pPutOff = nullptr;
    if (m_pFailedPutOff == pCell)
        m_pFailedPutOff = nullptr;
    for (WalkFrame& frame : m_Frames)
        if (frame.pCell == pCell)
            frame.pCell = nullptr;
    for (CCell*& pUnfinished : m_Unfinished)
        if (pUnfinished == pCell)
            pUnfinished = nullptr;
}
