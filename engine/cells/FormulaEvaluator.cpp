// The evaluating half of CFormulaEngine: walks a compiled list in prefix
// order with the engine's cursor. Errors never throw: they clear the ok flag,
// after which every pending node yields the neutral value and nothing more
// is consumed.
#include "engine/cells/FormulaEngine.h"

#include <cmath>

#include "engine/cells/Cell.h"
#include "engine/cells/FormulaHandles.h"
#include "platform/base/NumberText.h"

namespace {

constexpr double kCompareTolerance = 0.00001;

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

CFormulaValue CFormulaEngine::Evaluate(CFormulaNodeList* pList)
{
    if (pList == nullptr) {
        CFormulaValue value;
        value.m_bIsNumber = 0;
        return value;
    }
    m_nCursor = 0;
    return EvaluateNode(pList);
}

CFormulaValue CFormulaEngine::EvaluateNode(CFormulaNodeList* pList)
{
    if (!m_bOk)
        return NeutralValue();
    // A list that ends where an operand should follow is damaged: fail
    // rather than read past it.
    if (pList == nullptr || m_nCursor < 0 || m_nCursor >= pList->GetSize()) {
        m_bOk = FALSE;
        return NeutralValue();
    }
    CFormulaNode* pNode = pList->GetAt(m_nCursor);
    ++m_nCursor;

    switch (pNode->m_nKind) {
    case FN_COMPARISON: {
        CFormulaValue left = EvaluateNode(pList);
        if (!m_bOk)
            return NeutralValue();
        CFormulaValue right = EvaluateNode(pList);
        if (!m_bOk)
            return NeutralValue();
        return NumberValue(Compare(pNode->m_nCompare, left.m_dNumber, right.m_dNumber));
    }
    case FN_ARITHMETIC: {
        CFormulaValue left = EvaluateNode(pList);
        if (!m_bOk)
            return NeutralValue();
        if (pNode->m_nArith == FA_NEG)
            return NumberValue(left.m_dNumber == 0.0 ? 0.0 : -left.m_dNumber);
        CFormulaValue right = EvaluateNode(pList);
        if (!m_bOk)
            return NeutralValue();
        switch (pNode->m_nArith) {
        case FA_ADD:
            if (left.m_bIsNumber && right.m_bIsNumber)
                return NumberValue(left.m_dNumber + right.m_dNumber);
            if (left.m_bIsNumber)
                return NumberValue(TextNumber(right.m_strText) + left.m_dNumber);
            if (right.m_bIsNumber)
                return NumberValue(TextNumber(left.m_strText) + right.m_dNumber);
            {
                CFormulaValue joined;
                joined.m_strText = left.m_strText + right.m_strText;
                joined.m_bIsNumber = 0;
                return joined;
            }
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
    case FN_CELL_REF:
    case FN_TEXT_REF: {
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
        return NumberValue(pNode->m_dNumber);
    case FN_TEXT: {
        CFormulaValue text;
        text.m_strText = pNode->m_strText;
        text.m_bIsNumber = 0;
        return text;
    }
    default:
        return NumberValue(-1.0);
    }
}
