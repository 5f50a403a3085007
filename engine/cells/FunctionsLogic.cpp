// The logical family of the function library: "and", "or" and "xor"
// (bitwise on the truncated integers of two numbers, by emptiness on two
// texts), "not", and "if", which evaluates only the branch it takes.
#include "engine/cells/FunctionLibraryInternal.h"

#include "engine/cells/FunctionTable.h"
#include "platform/base/NumberText.h"

namespace function_library {

namespace {

int Truncated(const CFormulaValue& value)
{
    return platform::DoubleToInt(value.m_dNumber);
}

// A number that truncates to 0 ends the evaluation: the second argument is
// not evaluated, so "_AND(0;1/0)" gives 0 and does not fail.
int And(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a, b;
    if (!EvalArg(engine, pNode, 0, a))
        return 0;
    if (a.m_bIsNumber && Truncated(a) == 0) {
        SetNumber(result, 0.0);
        return 1;
    }
    if (!EvalArg(engine, pNode, 1, b))
        return 0;
    if (a.m_bIsNumber && b.m_bIsNumber)
        SetNumber(result, Truncated(a) & Truncated(b));
    else if (a.m_bIsNumber)
        SetNumber(result, a.m_dNumber);
    else if (b.m_bIsNumber)
        SetNumber(result, b.m_dNumber);
    else
        SetNumber(result, !a.m_strText.IsEmpty() && !b.m_strText.IsEmpty() ? 1.0 : 0.0);
    return 1;
}

int Or(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a, b;
    if (!EvalArg(engine, pNode, 0, a) || !EvalArg(engine, pNode, 1, b))
        return 0;
    if (a.m_bIsNumber && b.m_bIsNumber)
        SetNumber(result, Truncated(a) | Truncated(b));
    else if (a.m_bIsNumber)
        SetNumber(result, a.m_dNumber);
    else if (b.m_bIsNumber)
        SetNumber(result, b.m_dNumber);
    else
        SetNumber(result, a.m_strText.IsEmpty() && b.m_strText.IsEmpty() ? 0.0 : 1.0);
    return 1;
}

int Xor(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a, b;
    if (!EvalArg(engine, pNode, 0, a) || !EvalArg(engine, pNode, 1, b))
        return 0;
    if (a.m_bIsNumber && b.m_bIsNumber)
        SetNumber(result, Truncated(a) ^ Truncated(b));
    else if (a.m_bIsNumber)
        SetNumber(result, a.m_dNumber);
    else if (b.m_bIsNumber)
        SetNumber(result, b.m_dNumber);
    else
        SetNumber(result, a.m_strText.IsEmpty() != b.m_strText.IsEmpty() ? 1.0 : 0.0);
    return 1;
}

// Exact zero, without the comparison tolerance.
int Not(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue a;
    if (!EvalArg(engine, pNode, 0, a))
        return 0;
    if (a.m_bIsNumber)
        SetNumber(result, a.m_dNumber == 0.0 ? 1.0 : 0.0);
    else
        SetNumber(result, a.m_strText.IsEmpty() ? 1.0 : 0.0);
    return 1;
}

// Only the chosen branch is evaluated, and its value keeps its type.
int If(CFormulaEngine& engine, CFormulaValue& result, int&, CFormulaNode* pNode, CFormulaNodeList*)
{
    CFormulaValue condition;
    if (!EvalArg(engine, pNode, 0, condition))
        return 0;
    const bool bThen = condition.m_bIsNumber ? condition.m_dNumber != 0.0 : !condition.m_strText.IsEmpty();
    CFormulaValue branch;
    if (!EvalArg(engine, pNode, bThen ? 1 : 2, branch))
        return 0;
    result = branch;
    return 1;
}

}  // namespace

void InstallLogicFunctions(CFormulaEngine& engine)
{
    engine.SetFunctionHandler(FUNC_AND, And);
    engine.SetFunctionHandler(FUNC_OR, Or);
    engine.SetFunctionHandler(FUNC_XOR, Xor);
    engine.SetFunctionHandler(FUNC_NOT, Not);
    engine.SetFunctionHandler(FUNC_IF, If);
}

}  // namespace function_library
