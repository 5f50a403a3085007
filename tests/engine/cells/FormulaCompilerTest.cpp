// Tests of the formula compiler on formulas that name no cell: the node
// lists of operators, signs, numbers with units and exponents, text
// literals and function calls, and the texts that must not compile. A
// compile with a null shape is allowed for such formulas.
#include "engine/cells/FormulaEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/cells/FunctionTable.h"
#include "engine/cells/TypedCells.h"
#include "tests/engine/cells/FormulaDump.h"

namespace {

using formula_test::DumpList;

std::string CompileDump(const char* pszText)
{
    auto pList = GetFormulaEngine().Compile(pszText, nullptr, nullptr);
    return DumpList(pList.get());
}

class FormulaCompilerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFormulaEngine(); }
};

struct ListCase {
    const char* id;
    const char* text;
    const char* nodes;
};

TEST_F(FormulaCompilerTest, BuildsPrefixListsWithPrecedenceAndAssociativity)
{
    const ListCase cases[] = {
        {"add-mul", "2+3*4", "+ 2 * 3 4"},
        {"mul-add", "2*3+4", "+ * 2 3 4"},
        {"sub-left-assoc", "8-3-2", "- - 8 3 2"},
        {"div-left-assoc", "8/4/2", "/ / 8 4 2"},
        {"brackets", "(2+3)*4", "* + 2 3 4"},
        {"nested-brackets", "((1))", "1"},
        {"comparison-chain", "1<2<3", "< 1 < 2 3"},
        {"ge", "1>=2", ">= 1 2"},
        {"le", "1<=2", "<= 1 2"},
        {"ne", "1!=2", "!= 1 2"},
        {"eq", "1=2", "= 1 2"},
        {"comparison-of-sums", "1+2>3-4", "> + 1 2 - 3 4"},
        {"spaces-and-case", " 2 * ( 3 + 4 ) ", "* 2 + 3 4"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CompileDump(c.text), c.nodes);
    }
}

// A sign after an operator binds to the operand that follows it only.
TEST_F(FormulaCompilerTest, SignAfterOperatorBindsToItsOperand)
{
    const ListCase cases[] = {
        {"leading-minus-product", "-2*3", "neg * 2 3"},
        {"leading-minus-sum", "-2+3", "+ neg 2 3"},
        {"times-minus", "1+2*-3", "+ 1 * 2 neg 3"},
        {"minus-times-minus", "1-2*-3", "- 1 * 2 neg 3"},
        {"div-minus", "8/-2*3", "* / 8 neg 2 3"},
        {"plus-minus", "5+-5", "+ 5 neg 5"},
        {"bracket-times-minus", "(1)*-0.5+2", "+ * 1 neg 0.5 2"},
        {"minus-minus", "1--3", "- 1 neg 3"},
        {"minus-bracket", "2*-(1+2)", "* 2 neg + 1 2"},
        {"leading-minus-zero", "-0", "neg 0"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CompileDump(c.text), c.nodes);
    }
}

TEST_F(FormulaCompilerTest, NumbersTakeBothSeparatorsExponentsAndUnits)
{
    const ListCase cases[] = {
        {"point", "0.5", "0.5"},
        {"comma", "0,5", "0.5"},
        {"comma-with-space", "0 , 5", "0.5"},
        {"exponent", "1e5", "100000"},
        {"negative-exponent", "1e-5", "1e-005"},
        {"positive-exponent", "2.5E+3", "2500"},
        {"exponent-then-unit", "1e-1in", "25.4"},
        {"exponent-in-sum", "2*1e-1+1", "+ * 2 0.1 1"},
        {"exponent-after-minus", "1-2e-1", "- 1 0.2"},
        {"millimetres", "10mm", "100"},
        {"inches", "1in", "254"},
        {"inches-trailing-point", "1in.", "254"},
        {"upper-case-unit", "1IN", "254"},
        {"degrees", "90deg", "1.570796327"},
        {"comma-and-unit", "2,5 cm", "250"},
        {"trailing-point", "3.", "3"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CompileDump(c.text), c.nodes);
    }
}

TEST_F(FormulaCompilerTest, TextLiteralsKeepCaseAndSpaces)
{
    EXPECT_EQ(CompileDump("\"Hello World\""), "\"Hello World\"");
    EXPECT_EQ(CompileDump("\"a\"+\"B c\""), "+ \"a\" \"B c\"");
    // Operators and brackets inside a literal are text.
    EXPECT_EQ(CompileDump("\"1+(2\"+1"), "+ \"1+(2\" 1");
    EXPECT_EQ(CompileDump("\"\""), "\"\"");
}

TEST_F(FormulaCompilerTest, FunctionsAreFoundByKeyAndName)
{
    const ListCase cases[] = {
        {"upper", "_ABS(-3)", "abs(neg 3)"},
        {"lower", "_abs(-3)", "abs(neg 3)"},
        {"mixed", "_Abs(-3)", "abs(neg 3)"},
        {"no-args", "_PI()", "pi()"},
        {"no-args-ignores-contents", "_PI(7)", "pi()"},
        {"two-args", "_ATAN2(1;2)", "atan2(1|2)"},
        {"nested", "_MAX(_ABS(1);2*3)", "max(abs(1)|* 2 3)"},
        {"semicolon-in-brackets", "_MAX((1);_MIN(2;3))", "max(1|min(2|3))"},
        {"text-argument", "_TEXTLEFT(\"a;b)\";1)", "textleft(\"a;b)\"|1)"},
        {"in-expression", "2*_PI()+1", "+ * 2 pi() 1"},
        {"max-mod-1", "_max(1;2)", "max(1|2)"},
        {"max-mod-2", "_mod(1;2)", "mod(1|2)"},
        {"not-cut-1", "_not(1)", "not(1)"},
        {"not-cut-2", "_cut(1;2)", "cut(1|2)"},
        {"acos-date-1", "_acos(1)", "acos(1)"},
        {"acos-date-2", "_date()", "date()"},
        {"hip", "_HIP(3;4)", "hip(3|4)"},
        {"hyp", "_HYP(3;4)", "hyp(3|4)"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CompileDump(c.text), c.nodes);
    }
}

TEST_F(FormulaCompilerTest, MalformedTextsFail)
{
    const ListCase cases[] = {
        {"empty", "", nullptr},
        {"blank", "   ", nullptr},
        {"unknown-unit", "3xx", nullptr},
        {"bare-exponent", "1e", nullptr},
        {"not-equal-pair", "1<>2", nullptr},
        {"double-equal", "1==2", nullptr},
        {"missing-operand", "1+", nullptr},
        {"leading-plus", "+1", nullptr},
        {"missing-left", "*2", nullptr},
        {"open-bracket", "(1+2", nullptr},
        {"close-bracket", "1+2)", nullptr},
        {"stuff-after-bracket", "(1)2", nullptr},
        {"open-quote", "\"abc", nullptr},
        {"unknown-function", "_NOPE(1)", nullptr},
        {"function-without-bracket", "_ABS", nullptr},
        {"function-unclosed", "_ABS(1", nullptr},
        {"too-many-args", "_ABS(1;2)", nullptr},
        {"too-few-args", "_MAX(1)", nullptr},
        {"empty-last-arg", "_MAX(1;)", nullptr},
        {"empty-first-arg", "_MAX(;1)", nullptr},
        {"bad-arg", "_MAX(1;2xx)", nullptr},
        {"function-prefix", "_ab(1)", nullptr},
        {"function-longer", "_absx(1)", nullptr},
        {"unknown-name-without-shape", "width", nullptr},
        {"lone-comma", ",", nullptr},
        {"leading-point", ".5", nullptr},
        {"hex-float", "0x1p3", nullptr},
        {"inf", "inf", nullptr},
        {"nan", "nan", nullptr},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetFormulaEngine().Compile(c.text, nullptr, nullptr), nullptr);
        // A failed compile leaves no references behind for the next one.
        EXPECT_TRUE(GetFormulaEngine().GetReferences().empty());
    }
}

std::string Repeat(const std::string& strPart, int nCount)
{
    std::string strText;
    strText.reserve(strPart.size() * static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        strText += strPart;
    return strText;
}

// Brackets and function arguments nest at most kMaxNesting deep: deeper
// texts fail like malformed ones, and do so quickly however deep they go
// (a text of a million brackets once took hours to compile, or exhausted
// the stack).
TEST_F(FormulaCompilerTest, NestingDeeperThanTheLimitFails)
{
    const int kMax = CFormulaEngine::kMaxNesting;
    const int kFar = 1000000;
    struct Case {
        const char* id;
        std::string text;
        std::string nodes;  // empty: must fail
    };
    const Case cases[] = {
        {"brackets-at-limit", Repeat("(", kMax) + "1" + Repeat(")", kMax), "1"},
        {"brackets-over-limit", Repeat("(", kMax + 1) + "1" + Repeat(")", kMax + 1), ""},
        {"arguments-at-limit", Repeat("_abs(", kMax) + "2" + Repeat(")", kMax),
         Repeat("abs(", kMax) + "2" + Repeat(")", kMax)},
        {"arguments-over-limit", Repeat("_abs(", kMax + 1) + "2" + Repeat(")", kMax + 1), ""},
        {"mixed-over-limit", Repeat("_max((1);(", kMax / 2 + 1) + "1" + Repeat("))", kMax / 2 + 1), ""},
        {"second-argument-over-limit", "_max(1;" + Repeat("(", kMax) + "1" + Repeat(")", kMax) + ")", ""},
        {"brackets-far-over-limit", Repeat("(", kFar) + "1" + Repeat(")", kFar), ""},
        {"unclosed-far-over-limit", Repeat("(", kFar) + "1", ""},
        {"arguments-far-over-limit", Repeat("_abs(", kFar / 5) + "1" + Repeat(")", kFar / 5), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pList = GetFormulaEngine().Compile(c.text.c_str(), nullptr, nullptr);
        if (c.nodes.empty())
            EXPECT_EQ(pList, nullptr);
        else
            EXPECT_EQ(DumpList(pList.get()), c.nodes);
        EXPECT_TRUE(GetFormulaEngine().GetReferences().empty());
    }
}

// A cell whose new text nests too deep keeps the formula it had.
TEST_F(FormulaCompilerTest, TooDeepTextLeavesTheCellAsItWas)
{
    CDoubleCell cell;
    cell.SetFormulaText("2*3");
    ASSERT_EQ(cell.CompileFormula(nullptr), 1);
    const int kOver = CFormulaEngine::kMaxNesting + 1;
    cell.SetFormulaTextRaw((Repeat("(", kOver) + "1" + Repeat(")", kOver)).c_str());
    EXPECT_EQ(cell.CompileFormula(nullptr), 0);
    EXPECT_EQ(DumpList(cell.GetCompiledFormula()), "* 2 3");
}

// Operators, signs and operands chain without nesting: a chain as long as a
// file may hold compiles, in the order the short forms above show.
TEST_F(FormulaCompilerTest, LongChainsAreNotNesting)
{
    // A long chain as a file may hold, and shorter ones that still nest far
    // deeper than any bracketing may.
    const int kLong = 100000;
    const int kShort = 30000;
    struct Case {
        const char* id;
        std::string text;
        std::string head;  // the first nodes of the list
        int nodes;
    };
    const Case cases[] = {
        {"sum", "1" + Repeat("+1", kLong - 1), "+ + + +", 2 * kLong - 1},
        {"calls", "_pi()" + Repeat("+_pi()", kLong - 1), "+ + + +", 2 * kLong - 1},
        {"comparisons", "1" + Repeat("<1", kShort - 1), "< 1 < 1", 2 * kShort - 1},
        {"signs", Repeat("-", kShort) + "1", "neg neg neg neg", kShort + 1},
        {"signed-factors", "1" + Repeat("*-1", kShort - 1), "* * * *", 3 * kShort - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pList = GetFormulaEngine().Compile(c.text.c_str(), nullptr, nullptr);
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pList->GetSize(), c.nodes);
        // The first four nodes, seen as a list of their own to be written.
        const CFormulaNodeList head(pList->GetAt(0), 4);
        EXPECT_EQ(DumpList(&head), c.head);
    }
}

TEST_F(FormulaCompilerTest, TrueAndFalseNeedNoShape)
{
    EXPECT_EQ(CompileDump("TRUE+false"), "+ 1 0");
}

// Functions whose hidden operand names the shape cannot compile without one.
TEST_F(FormulaCompilerTest, HiddenShapeOperandNeedsAShape)
{
    EXPECT_EQ(GetFormulaEngine().Compile("_CENTERX()", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetFormulaEngine().Compile("_PAGENUMBER()", nullptr, nullptr), nullptr);
}

TEST_F(FormulaCompilerTest, LeadingEqualsLocksTheCell)
{
    CDoubleCell cell;
    auto pList = GetFormulaEngine().Compile("=2*3", &cell, nullptr);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(DumpList(pList.get()), "* 2 3");
    EXPECT_TRUE(cell.IsLocked());
}

}  // namespace
