// CFormulaNodeList: the owning node list of a compiled formula, and the
// building of such lists by hand.
#include "engine/cells/FormulaNode.h"

#include <cstring>
#include <utility>

#include "platform/base/Verify.h"

CFormulaNode* CFormulaNodeList::Add(int32_t nKind)
{
    ASSERT(m_pView == nullptr);
    const size_t nAt = static_cast<size_t>(m_nSize);
    if (nAt == m_Block.size()) {
        m_Block.emplace_back();
    } else {
        // What the own nodes reach lies behind them and moves one further.
        m_Block.emplace(m_Block.begin() + static_cast<std::ptrdiff_t>(nAt));
        for (size_t i = 0; i < nAt; ++i)
            MoveFormulaReach(m_Block[i], 1);
    }
    ++m_nSize;
    CFormulaNode& node = m_Block[nAt];
    node.m_nKind = nKind;
    return &node;
}

CFormulaNode* CFormulaNodeList::AddText(std::string_view text)
{
    const int nNode = m_nSize;
    Add(FN_TEXT);
    const size_t nChars = AppendFormulaChars(m_Block, text);
    CFormulaNode& node = m_Block[static_cast<size_t>(nNode)];
    node.m_nLength = static_cast<int32_t>(text.size());
    node.m_nOffset = static_cast<int64_t>(nChars) - nNode;
    return &node;
}

CFormulaNode* CFormulaNodeList::AddCall(int32_t nFunction, std::span<const CFormulaNodeList* const> args)
{
    const int nNode = m_nSize;
    Add(FN_FUNCTION)->m_nFunction = nFunction;
    const size_t nTable = m_Block.size();
    m_Block.resize(nTable + args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const CFormulaNodeList& arg = *args[i];
        ASSERT(arg.m_pView == nullptr);
        const size_t nAt = m_Block.size();
        m_Block.insert(m_Block.end(), arg.m_Block.begin(), arg.m_Block.end());
        CFormulaNode& header = m_Block[nTable + i];
        header.m_nKind = FN_ARGUMENT;
        header.m_nLength = arg.m_nSize;
        header.m_nOffset = static_cast<int64_t>(nAt - (nTable + i));
    }
    CFormulaNode& node = m_Block[static_cast<size_t>(nNode)];
    node.m_Call.nCount = static_cast<int32_t>(args.size());
    node.m_Call.nTable = static_cast<int32_t>(nTable) - nNode;
    return &node;
}

void CFormulaNodeList::Assign(CFormulaVector<CFormulaNode> block, int nSize)
{
    ASSERT(nSize >= 0 && static_cast<size_t>(nSize) <= block.size());
    m_Block = std::move(block);
    m_pView = nullptr;
    m_nSize = nSize;
}
