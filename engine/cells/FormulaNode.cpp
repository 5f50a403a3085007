// CFormulaNodeList: the owning node list of a compiled formula.
#include "engine/cells/FormulaNode.h"

CFormulaNode* CFormulaNodeList::Add(std::unique_ptr<CFormulaNode> node)
{
    CFormulaNode* pNode = node.get();
    m_Nodes.push_back(std::move(node));
    return pNode;
}
