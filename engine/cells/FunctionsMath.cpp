// The arithmetic family of the function library: absolute values,
// trigonometry (with the engine's ten-decimal pi), logarithms, powers,
// maxima, the integer remainder, rounding to decimals and the pseudo-random
// generator.
#include "engine/cells/FunctionLibraryInternal.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/EngineMath.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/Measure.h"
#include "platform/base/NumberText.h"
#include "platform/base/Random.h"

namespace function_library {

namespace {

// A one-argument function of the argument's number that cannot fail.
template <typename Fn>
int Unary(CFormulaEngine& engine, CFormulaValue& result, CFormulaNode* pNode, Fn fn)
{
    double x = 0.0;
    if (!EvalNumber(engine, pNode, 0, x))
        return 0;
    SetNumber(result, fn(x));
    return 1;
}

// A one-argument function defined on part of the line: outside it (inDomain
// false) the call fails and clears the engine's ok flag.
template <typename Domain, typename Fn>
int UnaryInDomain(CFormulaEngine& engine, CFormulaValue& result, CFormulaNode* pNode, Domain inDomain, Fn fn)
{
    double x = 0.0;
    if (!EvalNumber(engine, pNode, 0, x))
        return 0;
    if (!inDomain(x))
        return Fail(engine, result);
    SetNumber(result, fn(x));
    return 1;
}

// ang360 steps by 2*pi at most this many times; a larger angle is first
// reduced with fmod, which ordinary angles never reach, so they keep the
// results of stepping.
constexpr double kStepLimit = 1000.0;

// 10 to the power of more than this is no longer a finite double.
constexpr int kMaxDecimals = 308;

int Abs(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue value;
    if (!EvalArg(engine, pNode, 0, value))
        return 0;
    if (!value.m_bIsNumber)
        SetText(result, value.m_strText);
    else
        SetNumber(result, std::fabs(value.m_dNumber));
    return 1;
}

// Like abs, but 0 gives 1: the formulas use it as a divisor.
int Fabs(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue value;
    if (!EvalArg(engine, pNode, 0, value))
        return 0;
    if (!value.m_bIsNumber)
        SetText(result, value.m_strText);
    else
        SetNumber(result, value.m_dNumber == 0.0 ? 1.0 : std::fabs(value.m_dNumber));
    return 1;
}

int Acos(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return UnaryInDomain(
        engine, result, pNode, [](double x) { return x >= -1.0 && x <= 1.0; },
        [](double x) { return std::acos(x); });
}

int Asin(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return UnaryInDomain(
        engine, result, pNode, [](double x) { return x >= -1.0 && x <= 1.0; },
        [](double x) { return std::asin(x); });
}

int Atan(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return std::atan(x); });
}

int Cos(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return std::cos(x); });
}

int Cosh(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return std::cosh(x); });
}

int Sin(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return std::sin(x); });
}

int Sinh(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return std::sinh(x); });
}

int Tanh(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return std::tanh(x); });
}

// The tangent fails near its poles rather than give huge values.
int Tan(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return UnaryInDomain(
        engine, result, pNode, [](double x) { return std::fabs(std::cos(x)) >= 0.000001; },
        [](double x) { return std::tan(x); });
}

int Sqrt(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return UnaryInDomain(
        engine, result, pNode, [](double x) { return x >= 0.0; }, [](double x) { return std::sqrt(x); });
}

int Ln(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return UnaryInDomain(
        engine, result, pNode, [](double x) { return x > 0.0; }, [](double x) { return std::log(x); });
}

int Lg10(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return UnaryInDomain(
        engine, result, pNode, [](double x) { return x > 0.0; }, [](double x) { return std::log10(x); });
}

int Deg(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return x * 180.0 / kEnginePi; });
}

int Rad(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return x * kEnginePi / 180.0; });
}

// NaN counts as negative.
int Sign(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) { return x > 0.0 ? 1.0 : x == 0.0 ? 0.0 : -1.0; });
}

// A value a hair below a whole number (from an earlier computation) is
// taken as that number: 2.9999999999 gives 3.
int Floor(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return Unary(engine, result, pNode, [](double x) {
        const double dFloor = std::floor(x);
        if (x > 0.0 && dFloor + 1.0 - x <= 0.000000001)
            return dFloor + 1.0;
        return dFloor;
    });
}

// Into [0, 2*pi) one step at a time, as stored angles expect. An infinite
// or NaN angle has no direction and fails (stepping would never end).
int Ang360(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    double x = 0.0;
    if (!EvalNumber(engine, pNode, 0, x))
        return 0;
    if (!std::isfinite(x))
        return Fail(engine, result);
    if (std::fabs(x) > kStepLimit * kEngineTwoPi)
        x = std::fmod(x, kEngineTwoPi);
    while (!(x >= 0.0))
        x += kEngineTwoPi;
    while (!(x < kEngineTwoPi))
        x -= kEngineTwoPi;
    SetNumber(result, x);
    return 1;
}

int Pi(CFormulaEngine&, CFormulaValue& result, int&, CFormulaNode*, CFormulaNodeList*)
{
    SetNumber(result, kEnginePi);
    return 1;
}

int Rand(CFormulaEngine&, CFormulaValue& result, int&, CFormulaNode*, CFormulaNodeList*)
{
    SetNumber(result, static_cast<double>(CrtRand()));
    return 1;
}

int Atan2(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    double y = 0.0;
    double x = 0.0;
    if (!EvalNumber(engine, pNode, 0, y) || !EvalNumber(engine, pNode, 1, x))
        return 0;
    SetNumber(result, std::atan2(y, x));
    return 1;
}

// Evaluates both arguments of a two-argument function in order.
bool EvalPair(CFormulaEngine& engine, CFormulaNode* pNode, CFormulaValue& a, CFormulaValue& b)
{
    return EvalArg(engine, pNode, 0, a) && EvalArg(engine, pNode, 1, b);
}

// "hyp", and "hip", the other spelling the shapes write into formulas.
int Hyp(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a, b;
    if (!EvalPair(engine, pNode, a, b))
        return 0;
    if (a.m_bIsNumber && b.m_bIsNumber)
        SetNumber(result, std::hypot(a.m_dNumber, b.m_dNumber));
    else if (a.m_bIsNumber)
        SetNumber(result, a.m_dNumber);
    else if (b.m_bIsNumber)
        SetNumber(result, b.m_dNumber);
    else
        SetNumber(result, 0.0);
    return 1;
}

int Hip(CFormulaEngine& engine, CFormulaValue& result, int& nResume, CFormulaNode* pNode,
        CFormulaNodeList* pList)
{
    return Hyp(engine, result, nResume, pNode, pList);
}

// Two texts compare by length, and the result is that length.
int Max(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a, b;
    if (!EvalPair(engine, pNode, a, b))
        return 0;
    if (a.m_bIsNumber && b.m_bIsNumber)
        SetNumber(result, a.m_dNumber > b.m_dNumber ? a.m_dNumber : b.m_dNumber);
    else if (a.m_bIsNumber)
        SetNumber(result, a.m_dNumber);
    else if (b.m_bIsNumber)
        SetNumber(result, b.m_dNumber);
    else
        SetNumber(result, static_cast<double>(std::max(a.m_strText.GetLength(), b.m_strText.GetLength())));
    return 1;
}

int Min(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a, b;
    if (!EvalPair(engine, pNode, a, b))
        return 0;
    if (a.m_bIsNumber && b.m_bIsNumber)
        SetNumber(result, a.m_dNumber >= b.m_dNumber ? b.m_dNumber : a.m_dNumber);
    else if (a.m_bIsNumber)
        SetNumber(result, a.m_dNumber);
    else if (b.m_bIsNumber)
        SetNumber(result, b.m_dNumber);
    else
        SetNumber(result, static_cast<double>(std::min(a.m_strText.GetLength(), b.m_strText.GetLength())));
    return 1;
}

// A base within 0.0001 of 0 takes only positive exponents; a result that
// is not a number (a negative base with a fractional exponent) fails.
int Pow(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a, b;
    if (!EvalPair(engine, pNode, a, b))
        return 0;
    if (a.m_bIsNumber && b.m_bIsNumber) {
        if (CompareWithTolerance(a.m_dNumber, 0.0, 0.0001) == 0 && !(b.m_dNumber > 0.0))
            return Fail(engine, result);
        const double dPower = std::pow(a.m_dNumber, b.m_dNumber);
        if (std::isnan(dPower))
            return Fail(engine, result);
        SetNumber(result, dPower);
    } else if (a.m_bIsNumber) {
        SetNumber(result, a.m_dNumber);
    } else if (b.m_bIsNumber) {
        SetNumber(result, b.m_dNumber);
    } else {
        SetNumber(result, 0.0);
    }
    return 1;
}

// The C remainder of the truncated operands: the sign of the dividend.
int Mod(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a, b;
    if (!EvalPair(engine, pNode, a, b))
        return 0;
    const int nDivisor = b.m_bIsNumber ? platform::DoubleToInt(b.m_dNumber) : 0;
    if (nDivisor == 0)
        return Fail(engine, result);
    if (!a.m_bIsNumber) {
        SetNumber(result, nDivisor);
        return 1;
    }
    // INT_MIN % -1 overflows in C; every remainder by -1 is 0.
    const int nDividend = platform::DoubleToInt(a.m_dNumber);
    SetNumber(result, nDivisor == -1 ? 0.0 : static_cast<double>(nDividend % nDivisor));
    return 1;
}

// "cut" and "round" to n decimals (n < 0 rounds to tens, hundreds...). The
// integer step clamps to the 32-bit range, so far larger values saturate
// instead of being undefined, and n is held within the range where 10 to
// its power is finite (an infinite power would turn 0 into NaN).
int RoundToDecimals(CFormulaEngine& engine, CFormulaValue& result, CFormulaNode* pNode, bool bRound)
{
    double x = 0.0;
    double dDecimals = 0.0;
    if (!EvalNumber(engine, pNode, 0, x) || !EvalNumber(engine, pNode, 1, dDecimals))
        return 0;
    auto step = [bRound](double v) {
        return static_cast<double>(bRound ? RoundToInt(v) : platform::DoubleToInt(v));
    };
    const int nDecimals = std::clamp(platform::DoubleToInt(dDecimals), -kMaxDecimals, kMaxDecimals);
    const double dPower = std::pow(10.0, std::fabs(static_cast<double>(nDecimals)));
    if (nDecimals == 0)
        SetNumber(result, step(x));
    else if (nDecimals > 0)
        SetNumber(result, step(x * dPower) / dPower);
    else
        SetNumber(result, step(x / dPower) * dPower);
    return 1;
}

int Cut(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return RoundToDecimals(engine, result, pNode, false);
}

int Round(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    return RoundToDecimals(engine, result, pNode, true);
}

}  // namespace

void InstallMathFunctions(CFormulaEngine& engine)
{
    engine.SetFunctionHandler(FUNC_ABS, Abs);
    engine.SetFunctionHandler(FUNC_FABS, Fabs);
    engine.SetFunctionHandler(FUNC_ACOS, Acos);
    engine.SetFunctionHandler(FUNC_ASIN, Asin);
    engine.SetFunctionHandler(FUNC_ATAN, Atan);
    engine.SetFunctionHandler(FUNC_ATAN2, Atan2);
    engine.SetFunctionHandler(FUNC_COS, Cos);
    engine.SetFunctionHandler(FUNC_COSH, Cosh);
    engine.SetFunctionHandler(FUNC_SIN, Sin);
    engine.SetFunctionHandler(FUNC_SINH, Sinh);
    engine.SetFunctionHandler(FUNC_TAN, Tan);
    engine.SetFunctionHandler(FUNC_TANH, Tanh);
    engine.SetFunctionHandler(FUNC_SQRT, Sqrt);
    engine.SetFunctionHandler(FUNC_LN, Ln);
    engine.SetFunctionHandler(FUNC_LG10, Lg10);
    engine.SetFunctionHandler(FUNC_DEG, Deg);
    engine.SetFunctionHandler(FUNC_RAD, Rad);
    engine.SetFunctionHandler(FUNC_SIGN, Sign);
    engine.SetFunctionHandler(FUNC_FLOOR, Floor);
    engine.SetFunctionHandler(FUNC_ANG360, Ang360);
    engine.SetFunctionHandler(FUNC_PI, Pi);
    engine.SetFunctionHandler(FUNC_RAND, Rand);
    engine.SetFunctionHandler(FUNC_HYP, Hyp);
    engine.SetFunctionHandler(FUNC_HIP, Hip);
    engine.SetFunctionHandler(FUNC_MAX, Max);
    engine.SetFunctionHandler(FUNC_MIN, Min);
    engine.SetFunctionHandler(FUNC_POW, Pow);
    engine.SetFunctionHandler(FUNC_MOD, Mod);
    engine.SetFunctionHandler(FUNC_CUT, Cut);
    engine.SetFunctionHandler(FUNC_ROUND, Round);
}

}  // namespace function_library
