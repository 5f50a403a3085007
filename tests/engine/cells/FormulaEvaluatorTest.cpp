// Tests of the formula evaluator: values of compiled texts (tolerant
// comparisons, arithmetic with texts, division by zero, negative zero), the
// ok flag and the cursor, and the contract between the evaluator and a
// function handler, with handlers installed by the tests themselves.
#include "engine/cells/FormulaEngine.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/FormulaHandles.h"
#include "engine/cells/FunctionLibrary.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/TypedCells.h"

namespace {

int AbsHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
               CFormulaNodeList*);

class FormulaEvaluatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFormulaEngine();
        for (int i = 0; i < kFunctionCount; ++i)
            GetFormulaEngine().SetFunctionHandler(i, nullptr);
    }
    // Later tests of the process find the engine as the program has it.
    void TearDown() override
    {
        ResetFormulaEngine();
        InstallFunctionLibrary(GetFormulaEngine());
    }

    // Compiles and evaluates as a cell would: ok flag set first.
    CFormulaValue Eval(const char* pszText, bool* pOk = nullptr)
    {
        CFormulaEngine& engine = GetFormulaEngine();
        m_pList = engine.Compile(pszText, nullptr, nullptr);
        EXPECT_NE(m_pList, nullptr) << pszText;
        engine.SetOk(TRUE);
        CFormulaValue value = engine.Evaluate(m_pList.get());
        if (pOk != nullptr)
            *pOk = engine.IsOk() != FALSE;
        engine.SetOk(TRUE);
        return value;
    }

    std::unique_ptr<CFormulaNodeList> m_pList;
};

struct ValueCase {
    const char* id;
    const char* text;
    double value;
};

TEST_F(FormulaEvaluatorTest, NumbersAndOperators)
{
    const ValueCase cases[] = {
        {"precedence", "2+3*4", 14},
        {"left-assoc-sub", "8-3-2", 3},
        {"left-assoc-div", "8/4/2", 1},
        {"sign-after-times", "1+2*-3", -5},
        {"sign-after-minus", "1-2*-3", 7},
        {"sign-after-div", "8/-2*3", -12},
        {"plus-sign", "5+-5", 0},
        {"leading-minus", "-2*3+1", -5},
        {"exponent", "1e-5*1e5", 1},
        {"unit", "10mm+1cm", 200},
        {"comma", "0,5*4", 2},
        {"true", "true*3", 3},
        {"brackets", "(1+2)*(3+4)", 21},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.id);
        bool bOk = false;
        EXPECT_DOUBLE_EQ(Eval(c.text, &bOk).m_dNumber, c.value);
        EXPECT_TRUE(bOk);
    }
}

// Long chains of operators are evaluated without a call per operator, so
// no chain a file may hold exhausts the stack; they give what the short
// forms give.
TEST_F(FormulaEvaluatorTest, LongChainsEvaluateInBoundedStack)
{
    // A long chain as a file may hold, and shorter ones that still nest far
    // deeper than any bracketing may.
    const int kLong = 100000;
    const int kShort = 30000;
    auto repeat = [](const std::string& strPart, int nCount) {
        std::string strText;
        for (int i = 0; i < nCount; ++i)
            strText += strPart;
        return strText;
    };
    struct Case {
        const char* id;
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"sum", "1" + repeat("+1", kLong - 1), kLong},
        {"comparisons", "0" + repeat("<1", kShort - 1), 0},  // 0<(1<(1<...)) is 0<0
        {"signs-odd", repeat("-", kShort + 1) + "7", -7},
        {"mixed", repeat("2*3-4/2+", kShort / 4) + "0", kShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool bOk = false;
        EXPECT_DOUBLE_EQ(Eval(c.text.c_str(), &bOk).m_dNumber, c.value);
        EXPECT_TRUE(bOk);
    }
    // Texts join left first, in time linear in the whole.
    CFormulaValue joined = Eval(("\"a\"" + repeat("+\"b\"", kShort - 1)).c_str());
    EXPECT_EQ(joined.m_bIsNumber, 0);
    EXPECT_EQ(joined.m_strText.GetLength(), kShort);
    EXPECT_EQ(joined.m_strText.str().substr(0, 3), "abb");
}

// Function arguments nest on the call stack: a list nested deeper than any
// compile makes fails instead of exhausting it.
TEST_F(FormulaEvaluatorTest, ArgumentsNestedDeeperThanTheLimitFail)
{
    GetFormulaEngine().SetFunctionHandler(FUNC_ABS, AbsHandler);
    // abs(abs(...abs(-1)...)) by hand, nDepth calls deep, in one block:
    // each call, its table of one argument, and behind that the argument,
    // the next call.
    auto build = [](int nDepth) {
        CFormulaVector<CFormulaNode> block(static_cast<size_t>(2 * nDepth + 1));
        for (size_t i = 0; i + 1 < block.size(); i += 2) {
            CFormulaNode& call = block[i];
            call.m_nKind = FN_FUNCTION;
            call.m_nFunction = FUNC_ABS;
            call.m_Call = CFormulaCallArgs{1, 1};
            CFormulaNode& arg = block[i + 1];
            arg.m_nKind = FN_ARGUMENT;
            arg.m_nLength = 1;
            arg.m_nOffset = 1;
        }
        block.back().m_dNumber = -1.0;
        auto pList = std::make_unique<CFormulaNodeList>();
        pList->Assign(std::move(block), 1);
        return pList;
    };
    struct Case {
        const char* id;
        int depth;
        bool ok;
    };
    const Case cases[] = {
        {"at-limit", CFormulaEngine::kMaxNesting, true},
        {"over-limit", CFormulaEngine::kMaxNesting + 1, false},
        {"far-over-limit", 100000, false},
    };
    CFormulaEngine& engine = GetFormulaEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pList = build(c.depth);
        engine.SetOk(TRUE);
        const CFormulaValue value = engine.Evaluate(pList.get());
        EXPECT_EQ(engine.IsOk() != FALSE, c.ok);
        EXPECT_DOUBLE_EQ(value.m_dNumber, c.ok ? 1.0 : 0.0);
        engine.SetOk(TRUE);
    }
}

TEST_F(FormulaEvaluatorTest, ComparisonsUseTheTolerance)
{
    // clang-format off
    const ValueCase cases[] = {
        {"sum-equal", "0.1+0.2=0.3", 1},
        {"gt-within", "1.000001>1", 0},
        {"gt-beyond", "1.0001>1", 1},
        {"ge-within", "2>=2.000005", 1},
        {"le-within", "2<=1.999995", 1},
        {"lt-within", "1<1.000001", 0},
        {"lt-beyond", "1<1.0001", 1},
        {"ne-within", "1!=1.000001", 0},
        {"ne-beyond", "1!=1.1", 1},
        {"chain", "1<2<3", 0},              // 1<(2<3) is 1<1
        {"chain-right-first", "0<2<3", 1},  // 0<(2<3) is 0<1
        {"text-as-zero", "\"abc\"=0", 1},
    };
    // clang-format on
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_DOUBLE_EQ(Eval(c.text).m_dNumber, c.value);
    }
}

TEST_F(FormulaEvaluatorTest, TextsJoinOrReadAsNumbers)
{
    CFormulaValue joined = Eval("\"ab\"+\"cd\"");
    EXPECT_EQ(joined.m_bIsNumber, 0);
    EXPECT_EQ(joined.m_strText, "abcd");

    CFormulaValue sum = Eval("\"12\"+1");
    EXPECT_EQ(sum.m_bIsNumber, 1);
    EXPECT_DOUBLE_EQ(sum.m_dNumber, 13.0);
    EXPECT_DOUBLE_EQ(Eval("1+\"2.5x\"").m_dNumber, 3.5);
    EXPECT_DOUBLE_EQ(Eval("1+\"x\"").m_dNumber, 1.0);
    // Other operators take a text as 0.
    EXPECT_DOUBLE_EQ(Eval("\"12\"*3").m_dNumber, 0.0);
    EXPECT_DOUBLE_EQ(Eval("5-\"12\"").m_dNumber, 5.0);

    CFormulaValue text = Eval("\"x\"");
    EXPECT_EQ(text.m_bIsNumber, 0);
    EXPECT_EQ(text.m_strText, "x");
}

TEST_F(FormulaEvaluatorTest, NegatedZeroIsPositiveZero)
{
    const double dValue = Eval("-0").m_dNumber;
    EXPECT_EQ(dValue, 0.0);
    EXPECT_FALSE(std::signbit(dValue));
    EXPECT_FALSE(std::signbit(Eval("2*-0").m_dNumber));
}

TEST_F(FormulaEvaluatorTest, DivisionByZeroClearsTheOkFlag)
{
    bool bOk = true;
    CFormulaValue value = Eval("1/0", &bOk);
    EXPECT_FALSE(bOk);
    EXPECT_DOUBLE_EQ(value.m_dNumber, 0.0);

    // The right operand of a comparison is not evaluated after an error in
    // its left operand: the cursor stops at the failing node.
    CFormulaEngine& engine = GetFormulaEngine();
    auto pList = engine.Compile("1/0>2", nullptr, nullptr);
    ASSERT_NE(pList, nullptr);
    engine.SetOk(TRUE);
    value = engine.Evaluate(pList.get());
    EXPECT_FALSE(engine.IsOk());
    EXPECT_DOUBLE_EQ(value.m_dNumber, 0.0);
    EXPECT_EQ(engine.GetCursor(), 4);  // past ">", "/", "1", "0"; "2" untouched
    engine.SetOk(TRUE);

    // A very small divisor is no error.
    EXPECT_DOUBLE_EQ(Eval("1/1e-300", &bOk).m_dNumber, 1e300);
    EXPECT_TRUE(bOk);
}

TEST_F(FormulaEvaluatorTest, NothingIsConsumedWhileTheFlagIsClear)
{
    CFormulaEngine& engine = GetFormulaEngine();
    auto pList = engine.Compile("1+2", nullptr, nullptr);
    engine.SetCursor(1);
    engine.SetOk(FALSE);
    CFormulaValue value = engine.EvaluateNode(pList.get());
    EXPECT_EQ(engine.GetCursor(), 1);
    EXPECT_EQ(value.m_bIsNumber, 1);
    EXPECT_DOUBLE_EQ(value.m_dNumber, 0.0);
    engine.SetOk(TRUE);
}

TEST_F(FormulaEvaluatorTest, OddListsAndKinds)
{
    CFormulaEngine& engine = GetFormulaEngine();
    CFormulaValue none = engine.Evaluate(nullptr);
    EXPECT_EQ(none.m_bIsNumber, 0);

    CFormulaNodeList list;
    list.Add(9);
    EXPECT_DOUBLE_EQ(engine.Evaluate(&list).m_dNumber, -1.0);
    EXPECT_TRUE(engine.IsOk());

    list.GetAt(0)->m_nKind = FN_COMPARISON;
    list.GetAt(0)->m_nCompare = 9;
    for (int i = 0; i < 2; ++i) {
        list.Add(FN_NUMBER);
    }
    EXPECT_DOUBLE_EQ(engine.Evaluate(&list).m_dNumber, -1.0);

    // A list that ends where an operand should be fails instead of reading
    // past its end.
    CFormulaNodeList shortList;
    shortList.Add(FN_ARITHMETIC)->m_nArith = FA_ADD;
    engine.Evaluate(&shortList);
    EXPECT_FALSE(engine.IsOk());
    engine.SetOk(TRUE);
}

TEST_F(FormulaEvaluatorTest, FunctionWithoutHandlerFails)
{
    bool bOk = true;
    Eval("_ABS(-3)", &bOk);
    EXPECT_FALSE(bOk);
}

// A handler for "abs" written the way the function library writes them.
int AbsHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
               CFormulaNodeList*)
{
    CFormulaNodeList argument = pNode->GetArgument(0);
    CFormulaValue arg = engine.Evaluate(&argument);
    if (!engine.IsOk())
        return 0;
    result.m_dNumber = std::fabs(arg.m_dNumber);
    (void)nResume;
    return 1;
}

TEST_F(FormulaEvaluatorTest, HandlerResultAndResumePosition)
{
    GetFormulaEngine().SetFunctionHandler(FUNC_ABS, AbsHandler);
    // The argument's evaluation moves the cursor inside the argument list;
    // the walk goes on after the function node all the same.
    EXPECT_DOUBLE_EQ(Eval("_ABS(-3)+_ABS(2-10)*2").m_dNumber, 19.0);
    bool bOk = true;
    Eval("1+_ABS(1/0)", &bOk);
    EXPECT_FALSE(bOk);
}

// A handler that reads its hidden cell operand.
CCell* g_pSeenCell = nullptr;
int CellOperandHandler(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode*,
                       CFormulaNodeList* pList)
{
    engine.SetCursor(nResume);
    g_pSeenCell = engine.ReadCellOperand(pList);
    if (g_pSeenCell == nullptr)
        return 0;
    nResume = engine.GetCursor();
    result.m_dNumber = g_pSeenCell->GetNumber();
    return 1;
}

TEST_F(FormulaEvaluatorTest, HiddenCellOperandOfADeletedCellFails)
{
    CFormulaEngine& engine = GetFormulaEngine();
    engine.SetFunctionHandler(FUNC_ABS, CellOperandHandler);
    auto pCell = std::make_unique<CDoubleCell>();
    pCell->SetValue(4.0);

    // A list by hand: abs with a hidden cell operand, plus 1.
    CFormulaNodeList list;
    auto add = [&list](int32_t nKind) { return list.Add(nKind); };
    add(FN_ARITHMETIC)->m_nArith = FA_ADD;
    add(FN_FUNCTION)->m_nFunction = FUNC_ABS;
    add(FN_INTEGER)->m_hObject = CFormulaHandles::GetCellHandle(pCell.get());
    add(FN_NUMBER)->m_dNumber = 1.0;

    engine.SetOk(TRUE);
    EXPECT_DOUBLE_EQ(engine.Evaluate(&list).m_dNumber, 5.0);
    EXPECT_TRUE(engine.IsOk());
    EXPECT_EQ(g_pSeenCell, pCell.get());

    pCell.reset();
    g_pSeenCell = nullptr;
    engine.Evaluate(&list);
    EXPECT_FALSE(engine.IsOk());
    EXPECT_EQ(g_pSeenCell, nullptr);
    engine.SetOk(TRUE);
}

}  // namespace
