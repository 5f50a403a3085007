// Compiled formulas: the node list that the compiler builds in prefix order
// and the evaluator walks, one node per operator, operand or function call,
// and the value every node yields.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/String.h"

class CCell;

// Node kinds, stored in compiled lists.
enum FormulaNodeKind : int32_t {
    FN_COMPARISON = 0,
    FN_ARITHMETIC = 1,
    FN_CELL_REF = 2,  // numeric cell reference
    FN_TEXT_REF = 3,  // text cell reference
    FN_INTEGER = 4,
    FN_FUNCTION = 5,
    FN_NUMBER = 6,
    FN_TEXT = 7,
};

// Comparison operator codes.
enum FormulaCompare : int32_t { FC_GT = 0, FC_GE = 1, FC_LT = 2, FC_LE = 3, FC_EQ = 4, FC_NE = 5 };

// Arithmetic operator codes.
enum FormulaArith : int32_t { FA_ADD = 0, FA_SUB = 1, FA_MUL = 2, FA_DIV = 3, FA_NEG = 4 };

// A handle to a live object (shape or cell) kept in a node: the hidden
// operands of functions and the "item" section carry these, never an
// address. A handle whose object is gone resolves to null (see
// FormulaHandles.h).
using FormulaHandle = uint64_t;

class CFormulaNodeList;

class CFormulaNode {
public:
    int32_t m_nKind = FN_NUMBER;
    double m_dNumber = 0.0;
    CString m_strText;
    CCell* m_pCell = nullptr;     // kinds 2 and 3; not owned
    FormulaHandle m_hObject = 0;  // kind 4 and hidden operands: a shape or cell handle
    int32_t m_nInteger = 0;       // kind 4 when it holds a plain integer
    int32_t m_nFunction = 0;      // kind 5: row of the function table
    int32_t m_nArith = 0;         // kind 1
    int32_t m_nCompare = 0;       // kind 0
    std::vector<std::unique_ptr<CFormulaNodeList>> m_Args;  // kind 5: one list per argument
};

// A cell's compiled formula; owns its nodes, which it keeps side by side
// in one block: a formula of any size costs the list and one allocation.
class CFormulaNodeList {
public:
    int GetSize() const { return static_cast<int>(m_Nodes.size()); }
    CFormulaNode* GetAt(int i) { return &m_Nodes[static_cast<size_t>(i)]; }
    const CFormulaNode* GetAt(int i) const { return &m_Nodes[static_cast<size_t>(i)]; }
    // Appends a node of the kind. Its address holds until the next Add.
    CFormulaNode* Add(int32_t nKind);

    std::vector<CFormulaNode> m_Nodes;
};

// The result of a node: a number or a text.
struct CFormulaValue {
    double m_dNumber = 0.0;
    CString m_strText;
    int32_t m_bIsNumber = 1;
};
