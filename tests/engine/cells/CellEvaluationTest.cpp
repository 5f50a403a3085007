// Cells that read one another, however deep: evaluating the end of a long
// stale chain, errors and cycles through it, and random graphs of formulas
// (chains, diamonds, cycles, branches of "if", divisions by zero) checked
// against the plain recursive reading of the evaluation rules.
#include "engine/cells/Cell.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FunctionLibrary.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/TypedCells.h"

namespace {

// A formula as a tree, turned into a node list for the engine and read
// directly by the reference below.
struct Expr {
    enum Kind { kNumber, kRef, kAdd, kSub, kMul, kDiv, kNeg, kIf };
    Kind kind = kNumber;
    double dNumber = 0.0;
    int nCell = 0;
    std::unique_ptr<Expr> a, b, c;
};

std::unique_ptr<Expr> Number(double d)
{
    auto p = std::make_unique<Expr>();
    p->dNumber = d;
    return p;
}

std::unique_ptr<Expr> Ref(int nCell)
{
    auto p = std::make_unique<Expr>();
    p->kind = Expr::kRef;
    p->nCell = nCell;
    return p;
}

std::unique_ptr<Expr> Op(Expr::Kind kind, std::unique_ptr<Expr> a, std::unique_ptr<Expr> b = nullptr,
                         std::unique_ptr<Expr> c = nullptr)
{
    auto p = std::make_unique<Expr>();
    p->kind = kind;
    p->a = std::move(a);
    p->b = std::move(b);
    p->c = std::move(c);
    return p;
}

using CellList = std::vector<std::unique_ptr<CDoubleCell>>;

void AppendNodes(const Expr& x, const CellList& cells, CFormulaNodeList& list)
{
    if (x.kind == Expr::kIf) {
        // The arguments are built apart and copied in with the call.
        CFormulaNodeList args[3];
        const Expr* const operands[] = {x.a.get(), x.b.get(), x.c.get()};
        for (size_t i = 0; i < 3; ++i)
            AppendNodes(*operands[i], cells, args[i]);
        const CFormulaNodeList* const argList[] = {&args[0], &args[1], &args[2]};
        list.AddCall(FUNC_IF, argList);
        return;
    }
    // The node's kind follows below; its operands are added only after
    // the last use of p, which the next Add may move.
    CFormulaNode* p = list.Add(FN_NUMBER);
    static const int32_t kArith[] = {0, 0, FA_ADD, FA_SUB, FA_MUL, FA_DIV, FA_NEG};
    switch (x.kind) {
    case Expr::kNumber:
        p->m_nKind = FN_NUMBER;
        p->m_dNumber = x.dNumber;
        return;
    case Expr::kRef:
        p->m_nKind = FN_CELL_REF;
        p->m_pCell = cells[static_cast<size_t>(x.nCell)].get();
        return;
    default:
        p->m_nKind = FN_ARITHMETIC;
        p->m_nArith = kArith[x.kind];
        AppendNodes(*x.a, cells, list);
        if (x.b)
            AppendNodes(*x.b, cells, list);
        return;
    }
}

// The evaluation rules read plainly, recursing into every stale cell a
// formula meets: a cell is marked up to date before its formula runs, an
// error leaves the value, clears the valid bit and fails every formula
// that met the cell in the same evaluation.
class RecursiveReference {
public:
    struct State {
        double dValue = 0.0;
        bool bUpToDate = true;
        bool bValid = true;
        const Expr* pFormula = nullptr;  // null: a plain value
    };

    std::vector<State> m_Cells;

    void Evaluate(int i, bool bForce)
    {
        State& s = m_Cells[static_cast<size_t>(i)];
        if (s.bUpToDate && !bForce)
            return;
        s.bUpToDate = true;
        if (s.pFormula == nullptr)
            return;
        m_bOk = true;
        Compute(s);
        m_bOk = true;
    }

private:
    void Detached(int i)
    {
        State& s = m_Cells[static_cast<size_t>(i)];
        if (s.bUpToDate)
            return;
        s.bUpToDate = true;
        if (s.pFormula == nullptr || !m_bOk)
            return;
        Compute(s);
    }

    void Compute(State& s)
    {
        const double d = Value(*s.pFormula);
        if (m_bOk)
            s.dValue = d;
        s.bValid = m_bOk;
    }

    double Value(const Expr& x)
    {
        if (!m_bOk)
            return 0.0;
        switch (x.kind) {
        case Expr::kNumber:
            return x.dNumber;
        case Expr::kRef:
            Detached(x.nCell);
            return m_Cells[static_cast<size_t>(x.nCell)].dValue;
        case Expr::kIf: {
            const double dCondition = Value(*x.a);
            if (!m_bOk)
                return 0.0;
            const double dBranch = Value(dCondition != 0.0 ? *x.b : *x.c);
            return m_bOk ? dBranch : 0.0;
        }
        case Expr::kNeg: {
            const double a = Value(*x.a);
            return !m_bOk || a == 0.0 ? 0.0 : -a;
        }
        default:
            break;
        }
        const double a = Value(*x.a);
        if (!m_bOk)
            return 0.0;
        const double b = Value(*x.b);
        if (!m_bOk)
            return 0.0;
        switch (x.kind) {
        case Expr::kAdd:
            return a + b;
        case Expr::kSub:
            return a - b;
        case Expr::kMul:
            return a * b;
        default:
            if (b == 0.0) {
                m_bOk = false;
                return 0.0;
            }
            return a / b;
        }
    }

    bool m_bOk = true;
};

class CellEvaluationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFormulaEngine();
        InstallFunctionLibrary(GetFormulaEngine());
    }

    // Cells 0..n-1, all plain values of 0.
    void MakeCells(int n)
    {
        m_Cells.clear();
        m_Formulas.clear();
        for (int i = 0; i < n; ++i)
            m_Cells.push_back(std::make_unique<CDoubleCell>());
        m_Formulas.resize(static_cast<size_t>(n));
    }

    void SetFormula(int i, std::unique_ptr<Expr> pFormula)
    {
        CDoubleCell& cell = *m_Cells[static_cast<size_t>(i)];
        cell.SetFormulaText("formula");
        auto pList = std::make_unique<CFormulaNodeList>();
        AppendNodes(*pFormula, m_Cells, *pList);
        cell.SetCompiledFormula(std::move(pList));
        m_Formulas[static_cast<size_t>(i)] = std::move(pFormula);
    }

    CDoubleCell& Cell(int i) { return *m_Cells[static_cast<size_t>(i)]; }

    // Cell i reads cell i-1 and adds one; cell 0 holds dFirst.
    void MakeChain(int n, double dFirst)
    {
        MakeCells(n);
        Cell(0).SetValue(dFirst);
        for (int i = 1; i < n; ++i) {
            SetFormula(i, Op(Expr::kAdd, Ref(i - 1), Number(1.0)));
            Cell(i).SetUpToDate(FALSE);
        }
    }

    std::vector<std::unique_ptr<CDoubleCell>> m_Cells;
    std::vector<std::unique_ptr<Expr>> m_Formulas;
};

// Once evaluating the end of a long stale chain recursed once per link and
// exhausted the stack.
TEST_F(CellEvaluationTest, EndOfALongStaleChain)
{
    const int kLength = 30000;
    struct Case {
        const char* id;
        bool bRecalculate;
    };
    for (const Case& c : {Case{"evaluate", false}, Case{"recalculate", true}}) {
        SCOPED_TRACE(c.id);
        MakeChain(kLength, 5.0);
        if (c.bRecalculate)
            Cell(kLength - 1).Recalculate();
        else
            Cell(kLength - 1).Evaluate();
        for (int i = 0; i < kLength; ++i) {
            ASSERT_TRUE(Cell(i).IsUpToDate()) << i;
            ASSERT_TRUE(Cell(i).IsValid()) << i;
            ASSERT_EQ(Cell(i).GetValue(), 5.0 + i) << i;
        }
        EXPECT_TRUE(GetFormulaEngine().IsOk());
        EXPECT_EQ(GetFormulaEngine().GetCursor(), 0);
    }
}

// An error at the far end fails every cell of the chain above it, which
// keep their values, as it does in a short chain.
TEST_F(CellEvaluationTest, ErrorAtTheEndOfALongChainFailsEveryCell)
{
    for (int nLength : {3, 1000, 30000}) {
        SCOPED_TRACE(nLength);
        MakeChain(nLength, 0.0);
        SetFormula(0, Op(Expr::kDiv, Number(1.0), Number(0.0)));
        for (int i = 0; i < nLength; ++i) {
            Cell(i).SetResult(-1.0);
            Cell(i).SetUpToDate(FALSE);
        }
        Cell(nLength - 1).Evaluate();
        for (int i = 0; i < nLength; ++i) {
            ASSERT_TRUE(Cell(i).IsUpToDate()) << i;
            ASSERT_FALSE(Cell(i).IsValid()) << i;
            ASSERT_EQ(Cell(i).GetValue(), -1.0) << i;
        }
        EXPECT_TRUE(GetFormulaEngine().IsOk());
    }
}

// A cycle through a long ring ends where it began: the first cell's old
// value is read by the last.
TEST_F(CellEvaluationTest, LongCycleReadsTheFirstCellsOldValue)
{
    const int kLength = 5000;
    MakeChain(kLength, 0.0);
    SetFormula(0, Op(Expr::kAdd, Ref(kLength - 1), Number(1.0)));
    Cell(0).SetResult(100.0);
    Cell(0).SetUpToDate(FALSE);
    Cell(0).Evaluate();
    for (int i = 1; i < kLength; ++i)
        ASSERT_EQ(Cell(i).GetValue(), 100.0 + i) << i;
    EXPECT_EQ(Cell(0).GetValue(), 100.0 + kLength);
}

// Random graphs against the recursive reading: every cell's value, up-to-date
// and valid bits after evaluating one cell of a partly stale graph.
TEST_F(CellEvaluationTest, RandomGraphsMatchTheRecursiveRules)
{
    const int kCells = 600;
    for (unsigned nSeed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(nSeed);
        std::mt19937 random(nSeed);
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        MakeCells(kCells);
        RecursiveReference reference;
        reference.m_Cells.resize(kCells);
        for (int i = 0; i < kCells; ++i) {
            auto near = [&] { return Ref(i > 0 && pick(8) != 0 ? i - 1 : pick(kCells)); };
            std::unique_ptr<Expr> pFormula;
            if (i < 8) {
                Cell(i).SetValue(static_cast<double>(i % 3));  // some zeros to divide by
                reference.m_Cells[static_cast<size_t>(i)].dValue = i % 3;
                continue;
            }
            switch (pick(7)) {
            case 0:
                pFormula = Op(Expr::kSub, near(), Ref(pick(kCells)));
                break;
            case 1:
                pFormula = Op(Expr::kIf, Ref(pick(kCells)), Op(Expr::kAdd, near(), Number(1.0)),
                              Op(Expr::kMul, Ref(pick(kCells)), Number(0.5)));
                break;
            case 2:
                pFormula = Op(Expr::kDiv, near(), Ref(pick(8)));
                break;
            case 3:
                pFormula = Op(Expr::kNeg, near());
                break;
            default:
                pFormula = Op(Expr::kAdd, near(), Number(pick(5) - 2.0));
                break;
            }
            reference.m_Cells[static_cast<size_t>(i)].pFormula = pFormula.get();
            SetFormula(i, std::move(pFormula));
        }
        for (int nRound = 0; nRound < 40; ++nRound) {
            SCOPED_TRACE(nRound);
            const bool bAll = nRound % 4 == 0;
            for (int i = 0; i < kCells; ++i) {
                if (bAll || pick(3) == 0) {
                    Cell(i).SetUpToDate(FALSE);
                    reference.m_Cells[static_cast<size_t>(i)].bUpToDate = false;
                }
            }
            const int nCell = pick(kCells);
            const bool bForce = pick(4) == 0;
            if (bForce)
                Cell(nCell).Recalculate();
            else
                Cell(nCell).Evaluate();
            reference.Evaluate(nCell, bForce);
            for (int i = 0; i < kCells; ++i) {
                const RecursiveReference::State& s = reference.m_Cells[static_cast<size_t>(i)];
                ASSERT_EQ(Cell(i).IsUpToDate() != FALSE, s.bUpToDate) << i;
                ASSERT_EQ(Cell(i).IsValid() != FALSE, s.bValid) << i;
                const double d = Cell(i).GetValue();
                if (!(std::isnan(d) && std::isnan(s.dValue))) {
                    ASSERT_EQ(d, s.dValue) << i;
                }
            }
        }
    }
}

}  // namespace
