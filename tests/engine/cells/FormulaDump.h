// Test helper: a compiled node list as a short text, one token per node in
// prefix order ("* ref 0.5"), so that tests compare lists as strings.
#pragma once

#include <string>

#include "engine/cells/FormulaNode.h"
#include "engine/cells/FunctionTable.h"
#include "platform/base/Printf.h"

namespace formula_test {

// Tokens: comparisons "> >= < <= = !=", arithmetic "+ - * / neg", "ref" and
// "tref" for cell references, "int:<n>" or "obj" for integer nodes, numbers
// with %.10g, texts in double quotes, and functions as name(arg|arg).
inline std::string DumpList(const CFormulaNodeList* pList)
{
    if (pList == nullptr)
        return "(null)";
    static const char* const kCompare[] = {">", ">=", "<", "<=", "=", "!="};
    static const char* const kArith[] = {"+", "-", "*", "/", "neg"};
    std::string out;
    for (int i = 0; i < pList->GetSize(); ++i) {
        const CFormulaNode* p = pList->GetAt(i);
        if (!out.empty())
            out += ' ';
        switch (p->m_nKind) {
        case FN_COMPARISON:
            out += (p->m_nCompare >= 0 && p->m_nCompare < 6) ? kCompare[p->m_nCompare] : "cmp?";
            break;
        case FN_ARITHMETIC:
            out += (p->m_nArith >= 0 && p->m_nArith < 5) ? kArith[p->m_nArith] : "op?";
            break;
        case FN_CELL_REF:
            out += "ref";
            break;
        case FN_TEXT_REF:
            out += "tref";
            break;
        case FN_INTEGER:
            out += p->m_hObject != 0 ? std::string("obj") : platform::Format("int:%d", p->m_nInteger);
            break;
        case FN_FUNCTION: {
            out += GetFunctionRow(p->m_nFunction).pszName;
            out += '(';
            for (int a = 0; a < p->GetArgumentCount(); ++a) {
                if (a != 0)
                    out += '|';
                const CFormulaNodeList arg = p->GetArgument(a);
                out += DumpList(&arg);
            }
            out += ')';
            break;
        }
        case FN_NUMBER:
            out += platform::Format("%.10g", p->m_dNumber);
            break;
        case FN_TEXT:
            out += '"' + std::string(p->GetText()) + '"';
            break;
        default:
            out += "?";
            break;
        }
    }
    return out;
}

}  // namespace formula_test
