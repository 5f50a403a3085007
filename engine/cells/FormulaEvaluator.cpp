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
    if (m_nDepth - m_nFormulaBase > kMaxNesting || m_nDepth >= kMaxEvaluationDepth) {
        m_bOk = FALSE;
        return NeutralValue();
    }
    // Restored however the evaluation ends, a handler's exception included.
    struct DepthGuard {
        int& nDepth;
        explicit DepthGuard(int& n) : nDepth(n) { ++nDepth; }
        ~DepthGuard() { --nDepth; }
    } guard(m_nDepth);
    m_nCursor = 0;
    return EvaluateNode(pList);
}

CFormulaValue CFormulaEngine::EvaluateFormula(CFormulaNodeList* pList)
{
    struct BaseGuard {
        int& nBase;
        int nOuter;
        BaseGuard(int& n, int nNew) : nBase(n), nOuter(n) { nBase = nNew; }
        ~BaseGuard() { nBase = nOuter; }
    } guard(m_nFormulaBase, m_nDepth);
    return Evaluate(pList);
}

CFormulaValue CFormulaEngine::EvaluateNode(CFormulaNodeList* pList)
{
    // Operators above nBase belong to this call; nested calls (function
    // arguments, referenced cells) stack theirs above and take them off
    // again. Indexes, not references: a nested call may move the stack.
    const size_t nBase = m_Operators.size();
    struct StackGuard {
        std::vector<PendingOperator>& stack;
        size_t nBase;
        ~StackGuard() { stack.resize(nBase); }
    } guard{m_Operators, nBase};

    CFormulaValue value;
    for (;;) {
        // Down: the node at the cursor. An operator waits for its operands.
        const bool bRunning = m_bOk && !m_bAbandoning;
        if (!bRunning) {
            value = NeutralValue();
        } else if (pList == nullptr || m_nCursor < 0 || m_nCursor >= pList->GetSize()) {
            // A list that ends where an operand should follow is damaged:
            // fail rather than read past it.
            m_bOk = FALSE;
            value = NeutralValue();
        } else {
            CFormulaNode* pNode = pList->GetAt(m_nCursor);
            ++m_nCursor;
            if (pNode->m_nKind == FN_COMPARISON || pNode->m_nKind == FN_ARITHMETIC) {
                m_Operators.push_back(PendingOperator{pNode, CFormulaValue{}, false});
                continue;
            }
            value = EvaluateLeaf(pNode, pList);
        }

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
            CFormulaNode* pNode = top.pNode;
            if (!top.bHaveLeft) {
                if (pNode->m_nKind == FN_ARITHMETIC && pNode->m_nArith == FA_NEG) {
                    // Never negative zero.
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
            if (pNode->m_nKind == FN_COMPARISON) {
                value = NumberValue(Compare(pNode->m_nCompare, left.m_dNumber, value.m_dNumber));
                continue;
            }
            switch (pNode->m_nArith) {
            case FA_ADD:
                if (left.m_bIsNumber && value.m_bIsNumber) {
                    value = NumberValue(left.m_dNumber + value.m_dNumber);
                } else if (left.m_bIsNumber) {
                    value = NumberValue(TextNumber(value.m_strText) + left.m_dNumber);
                } else if (value.m_bIsNumber) {
                    value = NumberValue(TextNumber(left.m_strText) + value.m_dNumber);
                } else {
                    // Appended to the left text, so that a long chain of
                    // texts is joined in linear time.
                    left.m_strText += value.m_strText;
                    left.m_dNumber = 0.0;
                    left.m_bIsNumber = 0;
                    value = std::move(left);
                }
                break;
            case FA_SUB:
                value = NumberValue(left.m_dNumber - value.m_dNumber);
                break;
            case FA_MUL:
                value = NumberValue(left.m_dNumber * value.m_dNumber);
                break;
            case FA_DIV:
                if (value.m_dNumber == 0.0) {
                    m_bOk = FALSE;
                    value = NeutralValue();
                } else {
                    value = NumberValue(left.m_dNumber / value.m_dNumber);
                }
                break;
            default:
                value = NumberValue(-1.0);
                break;
            }
        }
    }
}

CFormulaValue CFormulaEngine::EvaluateLeaf(CFormulaNode* pNode, CFormulaNodeList* pList)
{
    switch (pNode->m_nKind) {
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
