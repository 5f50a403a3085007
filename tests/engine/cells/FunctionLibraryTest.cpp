// Tests of the formula function library through compiled formulas: every
// value function on a table of arguments and results (units, angles with
// the engine's ten-decimal pi, texts and numbers mixed), the failures, the
// arguments that must not be evaluated, and which table rows have
// handlers.
#include "engine/cells/FunctionLibrary.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <vector>

#include "engine/cells/EngineMath.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/Measure.h"
#include "engine/cells/UnitTable.h"
#include "platform/base/Random.h"

namespace {

// Runs formula texts through the process's engine. SetUp resets that engine and installs the
// library before each test, so handlers or flags from an earlier test do not carry over; Eval
// compiles and evaluates one text, and Check runs a table of numeric cases through Eval.
class FunctionLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFormulaEngine();
        InstallFunctionLibrary(GetFormulaEngine());
    }

    // Compiles and evaluates as a cell would: the ok flag set first, and set
    // again afterwards. *pOk receives the flag the evaluation left.
    CFormulaValue Eval(const char* pszText, bool* pOk = nullptr)
    {
        CFormulaEngine& engine = GetFormulaEngine();
        std::unique_ptr<CFormulaNodeList> pList = engine.Compile(pszText, nullptr, nullptr);
        EXPECT_NE(pList, nullptr) << pszText;
        engine.SetOk(TRUE);
        CFormulaValue value = engine.Evaluate(pList.get());
        if (pOk != nullptr)
            *pOk = engine.IsOk() != FALSE;
        engine.SetOk(TRUE);
        return value;
    }

    struct NumberCase {
        const char* id;
        const char* text;
        double expected;
    };

    // Numbers to within 1e-12, far finer than the 9e-11 between the
    // engine's pi and the full-precision one.
    template <size_t N>
    void Check(const NumberCase (&cases)[N])
    {
        for (const NumberCase& c : cases) {
            SCOPED_TRACE(c.id);
            // Starts as the opposite of what is expected, so the flag has to come from the
            // evaluation.
            bool bOk = false;
            CFormulaValue value = Eval(c.text, &bOk);
            EXPECT_TRUE(bOk) << c.text;
            EXPECT_EQ(value.m_bIsNumber, 1) << c.text;
            EXPECT_NEAR(value.m_dNumber, c.expected, 1e-12) << c.text;
        }
    }
};

TEST_F(FunctionLibraryTest, AbsoluteValuesAndSigns)
{
    // The two functions part at zero: _ABS keeps it, _FABS gives 1. The tiny value shows that this
    // exception is not applied to numbers merely near zero. Function names are found in any case,
    // and a text has the sign 0.
    const NumberCase cases[] = {
        {"abs-upper", "_ABS(-3)", 3},
        {"abs-lower", "_abs(-3)", 3},
        {"abs-mixed", "_Abs(-3)", 3},
        {"abs-zero", "_ABS(0)", 0},
        {"fabs-zero-is-one", "_FABS(0)", 1},
        {"fabs-negative", "_FABS(-2)", 2},
        {"fabs-tiny", "_FABS(-0.000001)", 0.000001},
        {"sign-negative", "_SIGN(-0.1)", -1},
        {"sign-zero", "_SIGN(0)", 0},
        {"sign-positive", "_SIGN(1e-300)", 1},
        {"sign-text", "_SIGN(\"x\")", 0},
    };
    Check(cases);
}

TEST_F(FunctionLibraryTest, AnglesUseTheTenDecimalPi)
{
    // One turn is 6.283185307 here: -1 comes to 5.283185307 and 7 to 0.716814693. _GRAVITY gives 0
    // inside its range and pi outside, with the upper bound counting as outside; angle and range
    // are compared within one turn, so 6.5 becomes 0.216814693, inside 0 to 1, and -3.5 becomes
    // 2.783185307, inside 2.7 to 2.9. The value of _DEG(1) differs from the one with full pi by
    // about 1.6e-9, enough for Check to notice.
    const NumberCase cases[] = {
        {"pi", "_PI()", 3.1415926535},
        {"pi-ignores-argument", "_PI(7)", 3.1415926535},
        {"deg-of-pi", "_DEG(_PI())", 180},
        {"deg-of-one", "_DEG(1)", 57.29577951471995},
        {"rad-180", "_RAD(180)", 3.1415926535},
        {"rad-90", "_RAD(90)", 1.57079632675},
        {"ang360-negative", "_ANG360(-1)", 5.283185307},
        {"ang360-above", "_ANG360(7)", 0.716814693},
        {"ang360-two-turns", "_ANG360(13)", 13 - 2 * 6.283185307},
        {"ang360-full-turn", "_ANG360(2*_PI())", 0},
        {"ang360-minus-turn", "_ANG360(-6.283185307)", 0},
        {"ang360-zero", "_ANG360(0)", 0},
        {"gravity-outside", "_GRAVITY(3;-1.5708;1.5708)", 3.1415926535},
        {"gravity-inside", "_GRAVITY(0.5;-1.5708;1.5708)", 0},
        {"gravity-bound", "_GRAVITY(1.5708;-1.5708;1.5708)", 3.1415926535},
        {"gravity-normalised", "_GRAVITY(6.5;0;1)", 0},
        {"gravity-normalised-in", "_GRAVITY(-3.5;2.7;2.9)", 0},
    };
    Check(cases);
    // pi is the engine's value exactly, not the double nearest to pi.
    EXPECT_EQ(Eval("_PI()").m_dNumber, kEnginePi);
    EXPECT_NE(Eval("_RAD(180)").m_dNumber, std::numbers::pi);
}

TEST_F(FunctionLibraryTest, Trigonometry)
{
    // _ATAN2 takes y first: with 1 and -1 the angle is three quarters of pi, while swapped
    // arguments would give minus a quarter. A text beside a number drops out of _HYP and leaves
    // the number. In the last case 3mm and 4mm count as 30 and 40, so the result is 50.
    const NumberCase cases[] = {
        {"cos", "_COS(0)", 1},
        {"sin", "_SIN(0.5)", std::sin(0.5)},
        {"tan", "_TAN(1)", std::tan(1.0)},
        {"tan-negative", "_TAN(-1.2)", std::tan(-1.2)},
        {"acos", "_ACOS(-1)", std::acos(-1.0)},
        {"asin", "_ASIN(0.5)", std::asin(0.5)},
        {"atan", "_ATAN(1)", std::atan(1.0)},
        {"atan2-y-first", "_ATAN2(1;-1)", std::atan2(1.0, -1.0)},
        {"atan2-axis", "_ATAN2(0;-2)", std::atan2(0.0, -2.0)},
        {"cosh", "_COSH(1)", std::cosh(1.0)},
        {"sinh", "_SINH(1)", std::sinh(1.0)},
        {"tanh", "_TANH(-1)", std::tanh(-1.0)},
        {"hyp", "_HYP(3;4)", 5},
        {"hip", "_HIP(3;4)", 5},
        {"hyp-text-first", "_HYP(\"a\";4)", 4},
        {"hyp-text-second", "_HYP(3;\"a\")", 3},
        {"hyp-texts", "_HYP(\"a\";\"b\")", 0},
        {"units", "_HYP(3mm;4mm)", 50},
    };
    Check(cases);
}

TEST_F(FunctionLibraryTest, PowersRootsAndLogarithms)
{
    // The base is held against a tolerance only when the exponent is not positive: 0.00001 squared
    // is fine and gives 1e-10, and 0.0002 to the -1 gives 5000, while the failure table has
    // 0.00005 to the 0 refused. With one text argument, the number is the result.
    const NumberCase cases[] = {
        {"sqrt", "_SQRT(16)", 4},
        {"sqrt-zero", "_SQRT(0)", 0},
        {"ln", "_LN(1)", 0},
        {"ln-e", "_LN(2.718281828459045)", 1},
        {"lg10", "_LG10(1000)", 3},
        {"pow", "_POW(2;10)", 1024},
        {"pow-small-base", "_POW(0.00001;2)", 1e-10},
        {"pow-negative-whole", "_POW(-2;3)", -8},
        {"pow-base-beyond-tolerance", "_POW(0.0002;-1)", 5000},
        {"pow-text-base", "_POW(\"a\";2)", 2},
        {"pow-text-exponent", "_POW(3;\"a\")", 3},
        {"pow-texts", "_POW(\"a\";\"b\")", 0},
    };
    Check(cases);
}

TEST_F(FunctionLibraryTest, MaximaAndMinima)
{
    // Two texts are compared by length, 3 against 2. With one text and one number the number wins
    // whatever the length: _MAX("abc";1) is 1, not 3. The units case compares 100 with 50.
    const NumberCase cases[] = {
        {"max", "_MAX(2;3)", 3},
        {"max-first", "_MAX(3;2)", 3},
        {"min", "_MIN(2;3)", 2},
        {"min-first", "_MIN(3;2)", 2},
        {"max-text-lengths", "_MAX(\"abc\";\"de\")", 3},
        {"min-text-lengths", "_MIN(\"abc\";\"de\")", 2},
        {"max-text-and-number", "_MAX(\"abc\";1)", 1},
        {"min-number-and-text", "_MIN(7;\"abc\")", 7},
        {"max-units", "_MAX(1cm;5mm)", 100},
    };
    Check(cases);
}

TEST_F(FunctionLibraryTest, RemaindersFloorsAndDecimals)
{
    // _MOD cuts both arguments to whole numbers first: 7.9 and 2.5 become 7 and 2, remainder 1,
    // where the plain remainder would be 0.4; its sign follows the dividend. _CUT goes towards
    // zero, so 1299 with -2 is 12.99, then 12, then 1200. _ROUND takes halves away from zero:
    // -1.25 with 1 is -12.5, then -13, then -1.3.
    const NumberCase cases[] = {
        {"mod", "_MOD(7;3)", 1},
        {"mod-negative-dividend", "_MOD(-7;3)", -1},
        {"mod-negative-divisor", "_MOD(7;-3)", 1},
        {"mod-truncates", "_MOD(7.9;2.5)", 1},
        {"mod-text-dividend", "_MOD(\"a\";3)", 3},
        {"mod-by-minus-one", "_MOD(-3000000000;-1)", 0},
        {"floor-hair-below", "_FLOOR(2.9999999999)", 3},
        {"floor-below", "_FLOOR(2.999)", 2},
        {"floor-negative", "_FLOOR(-2.5)", -3},
        {"floor-negative-hair", "_FLOOR(-2.9999999999)", -3},
        {"cut-decimals", "_CUT(2.567;2)", 2.56},
        {"cut-zero", "_CUT(-2.7;0)", -2},
        {"cut-tens", "_CUT(1299;-2)", 1200},
        {"cut-count-truncated", "_CUT(2.567;2.9)", 2.56},
        {"round-decimals", "_ROUND(2.565;2)", 2.57},
        {"round-half-down", "_ROUND(-2.5;0)", -3},
        {"round-half-up", "_ROUND(2.5;0)", 3},
        {"round-hair-below-half", "_ROUND(2.4999999;0)", 3},
        {"round-below-half", "_ROUND(2.4;0)", 2},
        {"round-hundreds", "_ROUND(1234;-2)", 1200},
        {"round-negative-decimals", "_ROUND(-1.25;1)", -1.3},
        // Beyond the 32-bit range the integer step saturates.
        {"round-saturates", "_ROUND(1e12;0)", 2147483647.0},
        {"cut-saturates", "_CUT(-1e12;0)", -2147483648.0},
        {"round-many-tens", "_ROUND(1234;-400)", 0},
    };
    Check(cases);
}

TEST_F(FunctionLibraryTest, Logic)
{
    // Two numbers are cut to whole ones and combined bit by bit: 5 is 101 and 3 is 011, so and, or
    // and xor give 1, 7 and 6. A number beside a text is returned uncut, as 3.5 shows, and two
    // texts count as true when not empty. The 1/0 arguments must not be reached, since a division
    // by zero would clear the flag that Check wants set.
    const NumberCase cases[] = {
        {"and-short-circuit", "_AND(0;1/0)", 0},
        {"and-bits", "_AND(5;3)", 1},
        {"or-bits", "_OR(5;3)", 7},
        {"xor-bits", "_XOR(5;3)", 6},
        {"and-truncates-to-zero", "_AND(0.5;1)", 0},
        {"and-truncates-second", "_AND(2.5;1/2)", 0},
        {"and-negative", "_AND(-1;6)", 6},
        {"and-number-text", "_AND(3.5;\"x\")", 3.5},
        {"and-text-number", "_AND(\"x\";2.5)", 2.5},
        {"and-texts", "_AND(\"a\";\"b\")", 1},
        {"and-empty-text", "_AND(\"a\";\"\")", 0},
        {"or-number-text", "_OR(\"\";2.5)", 2.5},
        {"or-empty-texts", "_OR(\"\";\"\")", 0},
        {"or-one-text", "_OR(\"\";\"a\")", 1},
        {"or-saturates", "_OR(-1e12;0)", -2147483648.0},
        {"xor-one-empty", "_XOR(\"a\";\"\")", 1},
        {"xor-both-full", "_XOR(\"a\";\"b\")", 0},
        {"xor-both-empty", "_XOR(\"\";\"\")", 0},
        {"xor-number-text", "_XOR(4.5;\"a\")", 4.5},
        {"not-zero", "_NOT(0)", 1},
        {"not-near-zero", "_NOT(0.000001)", 0},
        {"not-empty-text", "_NOT(\"\")", 1},
        {"not-text", "_NOT(\"a\")", 0},
        {"if-then", "_IF(1;2;1/0)", 2},
        {"if-else", "_IF(0;1/0;3)", 3},
        {"if-no-tolerance", "_IF(0.000001;1;2)", 1},
        {"if-empty-text", "_IF(\"\";1;2)", 2},
        {"if-text", "_IF(\"a\";1;2)", 1},
    };
    Check(cases);

    // _IF hands on the chosen branch as it is, text included, which Check cannot test because it
    // insists on numbers.
    CFormulaValue branch = Eval("_IF(1;\"yes\";2)");
    EXPECT_EQ(branch.m_bIsNumber, 0);
    EXPECT_EQ(branch.m_strText, "yes");
}

TEST_F(FunctionLibraryTest, PlaneGeometry)
{
    // The circle through (0;0), (2;0) and (1;1) has its centre at (1;0). Points on one line have
    // no such circle; 0, 1 and 3 then give 1.5, halfway between the outer ones. The third point
    // for (0;0), (2;0) and 1 is (1;-1): 1 away from the midpoint, to the right when going from the
    // first point to the second. Equal points give no direction, and the point itself comes back.
    const NumberCase cases[] = {
        {"center-x", "_CIRCLE_CENTERX(0;0;2;0;1;1)", 1},
        {"center-y", "_CIRCLE_CENTERY(0;0;2;0;1;1)", 0},
        {"center-collinear-x", "_CIRCLE_CENTERX(0;0;1;0;3;0)", 1.5},
        {"center-collinear-y", "_CIRCLE_CENTERY(0;0;1;0;3;0)", 0},
        {"center-off-origin", "_CIRCLE_CENTERY(5;0;0;5;-5;0)", 0},
        {"third-x", "_CIRCLES3RD_X(0;0;2;0;1)", 1},
        {"third-y", "_CIRCLES3RD_Y(0;0;2;0;1)", -1},
        {"third-vertical-x", "_CIRCLES3RD_X(0;0;0;2;1)", 1},
        {"third-equal-points-x", "_CIRCLES3RD_X(3;4;3;4;5)", 3},
        {"third-equal-points-y", "_CIRCLES3RD_Y(3;4;3;4;5)", 4},
    };
    Check(cases);
}

TEST_F(FunctionLibraryTest, NumbersFromTexts)
{
    // A text without a number reads as 0 and is not a failure. The comma ends the number here,
    // though formula literals accept it as a decimal sign. A number has the text length 0, not its
    // count of digits; the last case measures "ab" joined with "xyz".
    const NumberCase cases[] = {
        {"leading-number", "_EVALTEXT(\"12.5abc\")", 12.5},
        {"no-number", "_EVALTEXT(\"abc\")", 0},
        {"number-argument", "_EVALTEXT(5)", 0},
        {"blanks-sign-exponent", "_EVALTEXT(\"  -1.5e2\")", -150},
        {"comma-is-no-point", "_EVALTEXT(\"1,5\")", 1},
        {"length", "_TEXTLENGTH(\"abc\")", 3},
        {"length-empty", "_TEXTLENGTH(\"\")", 0},
        {"length-number", "_TEXTLENGTH(12345)", 0},
        {"joined", "_TEXTLENGTH(_TEXTLEFT(\"abcdef\";2)+\"xyz\")", 5},
    };
    Check(cases);
}

TEST_F(FunctionLibraryTest, CallsInsideExpressionsResumeAfterTheCall)
{
    // The evaluation has to go on at the right node after a call, or the operands that follow
    // would be misread. The first case is max(1;5) + 2 = 7, the second 3 + 8*2 = 19, the third 8 >
    // 7.
    const NumberCase cases[] = {
        {"nested", "_MAX(_MIN(1;2);_HYP(3;4))+_IF(0;1;2)", 7},
        {"operands", "_ABS(-3)+_ABS(2-10)*2", 19},
        {"comparison", "_POW(2;3)>_SQRT(49)", 1},
    };
    Check(cases);
}

// Like NumberCase, for formulas whose result is a text.
struct TextResultCase {
    const char* id;
    const char* text;
    const char* expected;
};

TEST_F(FunctionLibraryTest, TextResults)
{
    // _VALTOTEXT writes six decimals and drops the zeros at the end: 1234.5678901 becomes
    // 1234.567890 and then 1234.56789, while the zeros of 100 stay. A value that rounds to nothing
    // loses its minus sign as well. The counts of the left and right functions are cut to whole
    // numbers, and one beyond the length, even 1e20, gives the whole text.
    const TextResultCase cases[] = {
        {"valtotext-half", "_VALTOTEXT(2.5)", "2.5"},
        {"valtotext-whole", "_VALTOTEXT(3)", "3"},
        {"valtotext-keeps-integer-zeros", "_VALTOTEXT(100)", "100"},
        {"valtotext-six-decimals", "_VALTOTEXT(1234.5678901)", "1234.56789"},
        {"valtotext-negative", "_VALTOTEXT(-2.5)", "-2.5"},
        {"valtotext-rounds-up", "_VALTOTEXT(-0.0000006)", "-0.000001"},
        {"valtotext-no-minus-zero", "_VALTOTEXT(-0.0000001)", "0"},
        {"valtotext-tiny-positive", "_VALTOTEXT(0.0000004)", "0"},
        {"valtotext-zero", "_VALTOTEXT(0)", "0"},
        {"valtotext-text", "_VALTOTEXT(\"abc\")", ""},
        {"left", "_TEXTLEFT(\"abcdef\";2)", "ab"},
        {"left-too-many", "_TEXTLEFT(\"abcdef\";10)", "abcdef"},
        {"left-negative", "_TEXTLEFT(\"abc\";-1)", ""},
        {"left-truncates", "_TEXTLEFT(\"abc\";2.9)", "ab"},
        {"left-of-number", "_TEXTLEFT(5;2)", ""},
        {"left-text-count", "_TEXTLEFT(\"abc\";\"x\")", ""},
        {"right", "_TEXTRIGHT(\"abcdef\";2)", "ef"},
        {"right-too-many", "_TEXTRIGHT(\"abcdef\";10)", "abcdef"},
        {"right-huge", "_TEXTRIGHT(\"abc\";1e20)", "abc"},
        {"abs-of-text", "_ABS(\"x1\")", "x1"},
        {"fabs-of-text", "_FABS(\"\")", ""},
    };
    for (const TextResultCase& c : cases) {
        SCOPED_TRACE(c.id);
        bool bOk = false;
        CFormulaValue value = Eval(c.text, &bOk);
        EXPECT_TRUE(bOk);
        EXPECT_EQ(value.m_bIsNumber, 0);
        EXPECT_EQ(value.m_strText, c.expected);
        // A text result must leave the number at zero, so no stale value is carried along with it.
        EXPECT_EQ(value.m_dNumber, 0.0);
    }
}

TEST_F(FunctionLibraryTest, FailuresClearTheFlagAndGiveZero)
{
    // With the engine's pi, half of it lies about 4.5e-11 short of the true pole and the C tangent
    // would give a finite value near 2.2e10, so the poles need a check of their own. _MOD refuses
    // a divisor that becomes 0 when cut, such as 0.9. An infinite angle has no place within a
    // turn, and a failure inside an argument has to reach the outermost result.
    const struct {
        const char* id;
        const char* text;
    } cases[] = {
        {"sqrt-negative", "_SQRT(-1)"},
        {"ln-zero", "_LN(0)"},
        {"lg10-negative", "_LG10(-1)"},
        {"acos-above", "_ACOS(1.5)"},
        {"asin-below", "_ASIN(-1.01)"},
        {"tan-pole", "_TAN(_PI()/2)"},
        {"tan-negative-pole", "_TAN(-_PI()/2)"},
        {"pow-zero-zero", "_POW(0;0)"},
        {"pow-zero-negative", "_POW(0;-1)"},
        {"pow-within-tolerance", "_POW(0.00005;0)"},
        {"pow-not-a-number", "_POW(-8;1/3)"},
        {"mod-zero", "_MOD(7;0)"},
        {"mod-truncates-to-zero", "_MOD(7;0.9)"},
        {"mod-text-divisor", "_MOD(7;\"a\")"},
        {"or-second-fails", "_OR(0;1/0)"},
        {"xor-first-fails", "_XOR(1/0;1)"},
        {"if-condition-fails", "_IF(1/0;1;2)"},
        {"if-branch-fails", "_IF(0;1;1/0)"},
        {"abs-argument-fails", "_ABS(1/0)"},
        {"hyp-argument-fails", "_HYP(3;1/0)"},
        {"left-argument-fails", "_TEXTLEFT(\"a\";1/0)"},
        {"gravity-argument-fails", "_GRAVITY(1;2;1/0)"},
        {"center-argument-fails", "_CIRCLE_CENTERX(0;0;2;0;1;1/0)"},
        {"ang360-infinite", "_ANG360(_COSH(1000))"},
        {"ang360-minus-infinite", "_ANG360(-_COSH(1000))"},
        {"failure-inside-sum", "1+_SQRT(-4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        bool bOk = true;
        CFormulaValue value = Eval(c.text, &bOk);
        EXPECT_FALSE(bOk);
        EXPECT_EQ(value.m_dNumber, 0.0);
    }
}

TEST_F(FunctionLibraryTest, OverflowIsNoFailure)
{
    bool bOk = false;
    // The cosine here passes the largest double, about 1.8e308, and the infinity is kept as a
    // value. Eval stores the flag during this statement, so bOk has to be checked after it.
    EXPECT_TRUE(std::isinf(Eval("_COSH(1000)", &bOk).m_dNumber));
    EXPECT_TRUE(bOk);
    EXPECT_TRUE(std::isinf(Eval("_POW(10;400)", &bOk).m_dNumber));
    EXPECT_TRUE(bOk);
}

TEST_F(FunctionLibraryTest, HugeAnglesStillComeIntoOneTurn)
{
    // Near 1e300 neighbouring doubles lie much further apart than one turn, so adding or taking
    // away single turns would not change the value; the reduction has to work in one go. The
    // result may be 0 but not a full turn.
    for (const char* pszText : {"_ANG360(1e9)", "_ANG360(-1e9)", "_ANG360(1e300)", "_ANG360(-1e300)"}) {
        SCOPED_TRACE(pszText);
        bool bOk = false;
        const double dAngle = Eval(pszText, &bOk).m_dNumber;
        EXPECT_TRUE(bOk);
        EXPECT_GE(dAngle, 0.0);
        EXPECT_LT(dAngle, kEngineTwoPi);
    }
}

// The argument after a failing one, and the branch not taken, are never
// evaluated: "rand" shows it by not advancing the process's generator.
TEST_F(FunctionLibraryTest, SkippedArgumentsAreNotEvaluated)
{
    // The failing first argument is there to stop _ATAN2 before its second. Eval's result is
    // ignored below, since one case ends in failure and the others are checked elsewhere for their
    // values.
    const struct {
        const char* id;
        const char* text;
    } cases[] = {
        {"after-failing-argument", "_ATAN2(1/0;_RAND())"},
        {"and-after-zero", "_AND(0;_RAND())"},
        {"if-else-not-taken", "_IF(1;2;_RAND())"},
        {"if-then-not-taken", "_IF(\"\";_RAND();2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Notes the first draw after seeding, seeds again, and evaluates. If the formula drew a
        // number, the next draw would be the second of the sequence instead of the first.
        CrtSRand(1);
        const int nFirst = CrtRand();
        CrtSRand(1);
        Eval(c.text);
        EXPECT_EQ(CrtRand(), nFirst);
    }
}

TEST_F(FunctionLibraryTest, RandDrawsFromTheProcessGenerator)
{
    // The same seed is used twice: five direct draws, then five through formulas. Matching one by
    // one shows that each evaluation takes exactly one draw and returns it unscaled.
    CrtSRand(1);
    std::vector<int> expected;
    for (int i = 0; i < 5; ++i)
        expected.push_back(CrtRand());
    CrtSRand(1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Eval("_RAND()").m_dNumber, expected[static_cast<size_t>(i)]) << i;

    // The range checks alone would accept a generator that stays low; at least one value from the
    // upper half, above 16383, must turn up.
    bool bSeenHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const double d = Eval("_RAND()").m_dNumber;
        ASSERT_GE(d, 0.0);
        ASSERT_LE(d, 32767.0);
        ASSERT_EQ(d, std::floor(d));
        bSeenHigh = bSeenHigh || d > 16383.0;
    }
    EXPECT_TRUE(bSeenHigh);
}

TEST_F(FunctionLibraryTest, TimeAndDateAreTexts)
{
    const struct {
        const char* text;
        CString& (*format)(CString&);
    } cases[] = {{"_TIME()", FormatCurrentTime}, {"_DATE()", FormatCurrentDate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The clock may move on during the evaluation, so the text is formatted before and after
        // it, and matching either one is enough.
        CString strBefore, strAfter;
        c.format(strBefore);
        CFormulaValue value = Eval(c.text);
        c.format(strAfter);
        EXPECT_EQ(value.m_bIsNumber, 0);
        EXPECT_FALSE(value.m_strText.IsEmpty());
        EXPECT_TRUE(value.m_strText == strBefore || value.m_strText == strAfter) << value.m_strText;
    }
}

// A drawing whose measurement unit the test chooses.
// Every value function has its handler here; the ones that work on the
// formula's shape or document (a hidden shape operand, or the current
// context's drawing) come from the shapes library, which this program does
// not load.
TEST_F(FunctionLibraryTest, EveryValueFunctionHasAHandler)
{
    // Checked both ways: a row listed here must have no handler, any other row must have one. A
    // new row in the function table therefore fails this test until it gets a handler or is added
    // to the set.
    const std::set<int> shapeBound = {
        FUNC_WORLDX,        FUNC_WORLDY,       FUNC_LOCALX,     FUNC_LOCALY,      FUNC_ELLIPSE_ASPECT,
        FUNC_ELLIPSE_ANGLE, FUNC_TEXTWIDTH,    FUNC_TEXTHEIGHT, FUNC_SETF,        FUNC_CENTERX,
        FUNC_CENTERY,       FUNC_AUTHORNAME,   FUNC_AUTORNAME,  FUNC_COMPANYNAME, FUNC_TITLE,
        FUNC_FILENAME,      FUNC_FULLFILENAME, FUNC_PAGENAME,   FUNC_PAGENUMBER,  FUNC_PAGESCOUNT,
        FUNC_SCALE,         FUNC_PAGEWIDTH,    FUNC_PAGEHEIGHT, FUNC_MEASURE,     FUNC_VALTOTEXTMES};
    // An engine of its own, so that what the constructor installs is tested and not what SetUp did
    // to the process's engine.
    CFormulaEngine engine;
    for (int i = 0; i < kFunctionCount; ++i) {
        SCOPED_TRACE(GetFunctionRow(i).pszName);
        if (shapeBound.count(i) != 0)
            EXPECT_EQ(engine.GetFunctionHandler(i), nullptr);
        else
            EXPECT_NE(engine.GetFunctionHandler(i), nullptr);
    }
}

// Serves as an address to compare with; the tests here set it as a handler but evaluate no formula
// with it.
int StrayHandler(CFormulaEngine&, CFormulaValue&, int&, CFormulaNode*, CFormulaNodeList*)
{
    return 1;
}

// A fresh engine, as the process builds it, has the library installed, and
// installing again restores the library's table over handlers set by hand.
TEST_F(FunctionLibraryTest, TheEngineStartsWithTheLibrary)
{
    CFormulaEngine engine;
    EXPECT_NE(engine.GetFunctionHandler(FUNC_ABS), nullptr);
    EXPECT_NE(engine.GetFunctionHandler(FUNC_ROUND), nullptr);
    // The shape-bound family comes from the shapes library, which this
    // program does not load.
    EXPECT_EQ(engine.GetFunctionHandler(FUNC_WORLDX), nullptr);

    // The pointer is taken before it is overwritten. Two rows are replaced because installing has
    // two duties: putting back its own handlers, and emptying rows it has none for, such as
    // FUNC_CENTERX.
    const FormulaFunctionHandler pAbs = engine.GetFunctionHandler(FUNC_ABS);
    engine.SetFunctionHandler(FUNC_ABS, StrayHandler);
    engine.SetFunctionHandler(FUNC_CENTERX, StrayHandler);
    InstallFunctionLibrary(engine);
    EXPECT_EQ(engine.GetFunctionHandler(FUNC_ABS), pAbs);
    EXPECT_EQ(engine.GetFunctionHandler(FUNC_CENTERX), nullptr);
}

// A second marker beside StrayHandler, so that the checks can tell a family's handler from one set
// by hand.
int AddedFamilyHandler(CFormulaEngine&, CFormulaValue&, int&, CFormulaNode*, CFormulaNodeList*)
{
    return 1;
}

// Uses FUNC_TITLE, a row the library itself leaves empty, so a handler found there must come from
// this family.
void InstallAddedFamily(CFormulaEngine& engine)
{
    engine.SetFunctionHandler(FUNC_TITLE, AddedFamilyHandler);
}

// The steps of AnAddedFamilyIsInstalledNowAndLater; the exit code names the
// first that failed.
int AddFamilyAndCheck()
{
    // SetUp has already built and filled the process's engine by now, so the family has to be put
    // into an existing engine, not just remembered for later ones.
    AddFunctionFamily(InstallAddedFamily);
    if (GetFormulaEngine().GetFunctionHandler(FUNC_TITLE) != AddedFamilyHandler)
        return 1;
    CFormulaEngine engine;
    if (engine.GetFunctionHandler(FUNC_TITLE) != AddedFamilyHandler)
        return 2;
    // Reinstalling empties rows the library does not fill, so the families have to be applied
    // again after that, or the title row would end up null here.
    engine.SetFunctionHandler(FUNC_TITLE, StrayHandler);
    InstallFunctionLibrary(engine);
    if (engine.GetFunctionHandler(FUNC_TITLE) != AddedFamilyHandler)
        return 3;
    // Adding the same installer twice must leave the handler in place; code 4 stands for this last
    // step.
    AddFunctionFamily(InstallAddedFamily);  // changes nothing
    return GetFormulaEngine().GetFunctionHandler(FUNC_TITLE) == AddedFamilyHandler ? 0 : 4;
}

// A family added by a library above reaches the process's engine at once and
// every engine built or reinstalled later; a handler set by hand over it is
// undone like one over the library's own. In a child process: an added family
// stays for the process's life.
TEST_F(FunctionLibraryTest, AnAddedFamilyIsInstalledNowAndLater)
{
    // The child leaves through std::exit with the number of the failed step, and a mismatch makes
    // the test report that code. Gtest expectations inside the child would not reach the parent,
    // which is why the steps return numbers.
    EXPECT_EXIT(std::exit(AddFamilyAndCheck()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
