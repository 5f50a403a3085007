// CFormulaNodeList: the owning node list of a compiled formula.
#include "engine/cells/FormulaNode.h"

CFormulaNode* CFormulaNodeList::Add(int32_t nKind)
{
    CFormulaNode& node = m_Nodes.emplace_back();
    node.m_nKind = nKind;
    return &node;
}
