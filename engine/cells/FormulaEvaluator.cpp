// The evaluating half of CFormulaEngine: walks a compiled list in prefix
// order with the engine's cursor. Errors never throw: they clear the ok flag,
// after which every pending node yields the neutral value and nothing more
// is consumed. Operators keep their pending operands on a stack of the
// engine's, so the call stack grows only with function arguments and with
// cells read by reference (CellEvaluation.cpp bounds those).
#include "engine/cells/FormulaEngine.h"

#include <cmath>

#include "engine/cells/Cell.h"
#include "engine/cells/FormulaHandles.h"
#include "platform/base/NumberText.h"

namespace {

constexpr double kCompareTolerance = 0.00001;

// Lists evaluated inside one another in all: cells nest only a few dozen
// deep before a walk puts them off (CellEvaluation.cpp), and a formula's
// arguments at most kMaxNesting. Only lists that no compile makes, or
// formulas that set formulas which evaluate in turn ("setf"), come this
// far; they fail rather than exhaust the call stack.
constexpr int kMaxEvaluationDepth = 4 * CFormulaEngine::kMaxNesting;

// Operators nested deeper than this inside one list are evaluated without
// recursion (EvaluateDeep).
constexpr int kOperatorRecursion = 32;

CFormulaValue NeutralValue()
{
    return CFormulaValue{};
}

CFormulaValue NumberValue(double dNumber)
{
    CFormulaValue value;
    value.m_dNumber = dNumber;
    return value;
}

double Compare(int nOperator, double a, double b)
{
    const bool bEqual = std::fabs(a - b) <= kCompareTolerance;
    switch (nOperator) {
    case FC_GT:
        return a - b > kCompareTolerance ? 1.0 : 0.0;
    case FC_GE:
        return bEqual || a - b > kCompareTolerance ? 1.0 : 0.0;
    case FC_LT:
        return b - a > kCompareTolerance ? 1.0 : 0.0;
    case FC_LE:
        return bEqual || b - a > kCompareTolerance ? 1.0 : 0.0;
    case FC_EQ:
        return bEqual ? 1.0 : 0.0;
    case FC_NE:
        return bEqual ? 0.0 : 1.0;
    default:
        return -1.0;
    }
}

// A text read as a number the way '+' reads it: decimal, 0 without a number.
double TextNumber(const CString& strText)
{
    return platform::StrToDouble(strText);
}

}  // namespace

inline CFormulaValue CFormulaEngine::EvaluateList(CFormulaNodeList* pList)
{
    if (pList == nullptr) {
        CFormulaValue value;
        value.m_bIsNumber = 0;
        return value;
    }
    if (m_nDepth - m_nFormulaBase > kMaxNesting || m_nDepth >= kMaxEvaluationDepth) {
        m_bOk = FALSE;
        return NeutralValue();
    }
    // Restored however the evaluation ends, a handler's exception included.
    struct DepthGuard {
        int& nDepth;
        explicit DepthGuard(int& n)
            : nDepth(n)
        {
            ++nDepth;
        }
        ~DepthGuard() { --nDepth; }
    } guard(m_nDepth);
    m_nCursor = 0;
    return EvaluateNodeAt(pList, 0);
}

CFormulaValue CFormulaEngine::Evaluate(CFormulaNodeList* pList)
{
    return EvaluateList(pList);
}

CFormulaValue CFormulaEngine::EvaluateFormula(CFormulaNodeList* pList)
{
    // Not restored by an exception: the next walk starts from the top again.
    const int nOuterBase = m_nFormulaBase;
    m_nFormulaBase = m_nDepth;
    CFormulaValue value = EvaluateList(pList);
    m_nFormulaBase = nOuterBase;
    return value;
}

inline CFormulaValue CFormulaEngine::Combine(CFormulaNode* pNode, CFormulaValue& left,
                                             const CFormulaValue& right)
{
    if (pNode->m_nKind == FN_COMPARISON)
        return NumberValue(Compare(pNode->m_nCompare, left.m_dNumber, right.m_dNumber));
    switch (pNode->m_nArith) {
    case FA_ADD:
        if (left.m_bIsNumber && right.m_bIsNumber)
            return NumberValue(left.m_dNumber + right.m_dNumber);
        if (left.m_bIsNumber)
            return NumberValue(TextNumber(right.m_strText) + left.m_dNumber);
        if (right.m_bIsNumber)
            return NumberValue(TextNumber(left.m_strText) + right.m_dNumber);
        // Appended to the left text, so that a long chain of texts is
        // joined in linear time.
        left.m_strText += right.m_strText;
        left.m_dNumber = 0.0;
        left.m_bIsNumber = 0;
        return std::move(left);
    case FA_SUB:
        return NumberValue(left.m_dNumber - right.m_dNumber);
    case FA_MUL:
        return NumberValue(left.m_dNumber * right.m_dNumber);
    case FA_DIV:
        if (right.m_dNumber == 0.0) {
            m_bOk = FALSE;
            return NeutralValue();
        }
        return NumberValue(left.m_dNumber / right.m_dNumber);
    default:
        return NumberValue(-1.0);
    }
}

CFormulaValue CFormulaEngine::EvaluateNode(CFormulaNodeList* pList)
{
    return EvaluateNodeAt(pList, 0);
}

CFormulaValue CFormulaEngine::EvaluateNodeAt(CFormulaNodeList* pList, int nDepth)
{
    if (!m_bOk || m_bAbandoning)
        return NeutralValue();
    // A list that ends where an operand should follow is damaged: fail
    // rather than read past it.
    if (pList == nullptr || m_nCursor < 0 || m_nCursor >= pList->GetSize()) {
        m_bOk = FALSE;
        return NeutralValue();
    }
    CFormulaNode* pNode = pList->GetAt(m_nCursor);
    switch (pNode->m_nKind) {
    case FN_COMPARISON:
    case FN_ARITHMETIC: {
        // Formulas nest their operators a few levels deep, which recursion
        // serves best; a long chain of operators goes on without it.
        if (nDepth >= kOperatorRecursion)
            return EvaluateDeep(pList);
        ++m_nCursor;
        CFormulaValue left = EvaluateNodeAt(pList, nDepth + 1);
        if (!m_bOk || m_bAbandoning)
            return NeutralValue();
        if (pNode->m_nKind == FN_ARITHMETIC && pNode->m_nArith == FA_NEG)
            return NumberValue(left.m_dNumber == 0.0 ? 0.0 : -left.m_dNumber);  // never negative zero
        const CFormulaValue right = EvaluateNodeAt(pList, nDepth + 1);
        if (!m_bOk || m_bAbandoning)
            return NeutralValue();
        return Combine(pNode, left, right);
    }
    case FN_CELL_REF:
    case FN_TEXT_REF: {
        ++m_nCursor;
        CCell* pCell = pNode->m_pCell;
        if (pCell == nullptr) {
            m_bOk = FALSE;
            return NeutralValue();
        }
        pCell->EvaluateDetached();
        if (pNode->m_nKind == FN_CELL_REF)
            return NumberValue(pCell->GetNumber());
        CFormulaValue text;
        text.m_strText = pCell->GetString();
        text.m_bIsNumber = 0;
        return text;
    }
    case FN_INTEGER:
        ++m_nCursor;
        // A node naming an object yields its handle as identity; an object
        // that is gone fails the evaluation instead of being reached.
        if (pNode->m_hObject != 0) {
            if (!CFormulaHandles::IsLive(pNode->m_hObject)) {
                m_bOk = FALSE;
                return NeutralValue();
            }
            return NumberValue(static_cast<double>(pNode->m_hObject));
        }
        return NumberValue(static_cast<double>(pNode->m_nInteger));
    case FN_FUNCTION: {
        ++m_nCursor;
        CFormulaValue result;
        FormulaFunctionHandler pHandler = GetFunctionHandler(pNode->m_nFunction);
        if (pHandler == nullptr) {
            m_bOk = FALSE;
            return result;
        }
        int nResume = m_nCursor;
        if (pHandler(*this, result, nResume, pNode, pList) != 0)
            m_nCursor = nResume;
        return result;
    }
    case FN_NUMBER:
        ++m_nCursor;
        return NumberValue(pNode->m_dNumber);
    case FN_TEXT: {
        ++m_nCursor;
        CFormulaValue text;
        text.m_strText = CString(pNode->GetText());
        text.m_bIsNumber = 0;
        return text;
    }
    default:
        ++m_nCursor;
        return NumberValue(-1.0);
    }
}

CFormulaValue CFormulaEngine::EvaluateDeep(CFormulaNodeList* pList)
{
    // Operators wait for their operands on m_Operators: those above nBase
    // belong to this call; nested calls (function arguments, referenced
    // cells) stack theirs above and take them off again. Indexes, not
    // references: a nested call may move the stack.
    const size_t nBase = m_Operators.size();
    struct StackGuard {
        std::vector<PendingOperator>& stack;
        size_t nBase;
        ~StackGuard() { stack.resize(nBase); }
    } guard{m_Operators, nBase};

    CFormulaValue value;
    for (;;) {
        // Down: an operator at the cursor waits for its operands; anything
        // else (or an error) gives its value at once.
        CFormulaNode* pNode = nullptr;
        if (m_bOk && !m_bAbandoning && pList != nullptr && m_nCursor >= 0 && m_nCursor < pList->GetSize())
            pNode = pList->GetAt(m_nCursor);
        if (pNode != nullptr && (pNode->m_nKind == FN_COMPARISON || pNode->m_nKind == FN_ARITHMETIC)) {
            ++m_nCursor;
            m_Operators.push_back(PendingOperator{pNode, CFormulaValue{}, false});
            continue;
        }
        value = EvaluateNodeAt(pList, 0);

        // Up: the value goes to the operators waiting for it.
        for (;;) {
            if (m_Operators.size() == nBase)
                return value;
            PendingOperator& top = m_Operators.back();
            if (!m_bOk || m_bAbandoning) {
                // After an error every pending operation yields the neutral
                // value and takes no further operand.
                value = NeutralValue();
                m_Operators.pop_back();
                continue;
            }
            CFormulaNode* pTop = top.pNode;
            if (!top.bHaveLeft) {
                if (pTop->m_nKind == FN_ARITHMETIC && pTop->m_nArith == FA_NEG) {
                    value = NumberValue(value.m_dNumber == 0.0 ? 0.0 : -value.m_dNumber);
                    m_Operators.pop_back();
                    continue;
                }
                top.left = std::move(value);
                top.bHaveLeft = true;
                break;  // down into the right operand
            }
            CFormulaValue left = std::move(top.left);
            m_Operators.pop_back();
            value = Combine(pTop, left, value);
        }
    }
}
