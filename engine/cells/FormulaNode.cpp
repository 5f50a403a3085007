// CFormulaNodeList: the owning node list of a compiled formula, its block
// behind it or apart, and the building of such lists by hand.
#include "engine/cells/FormulaNode.h"

#include "engine/cells/FormulaProduct.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/base/Verify.h"

void CFormulaNodeList::operator delete(CFormulaNodeList* pList, std::destroying_delete_t) noexcept
{
    // The size has to be worked out before the destructor runs, because it comes from the list's
    // own fields. A list made by plain new has nothing behind it and stays at 0.
    size_t nBehind = 0;
    if (pList->IsBehind())
        nBehind = static_cast<size_t>(pList->GetBlockSize());
    else if (pList->m_nBlock >= 0 && (pList->m_nBlock & kRoomBehind) != 0)
        std::memcpy(&nBehind, pList + 1, sizeof nBehind);
    // The destructor gives back only a block kept apart; what lies behind the list goes with the
    // list's own allocation below.
    pList->~CFormulaNodeList();
    FreeFormulaMemory(pList, sizeof(CFormulaNodeList) + nBehind * sizeof(CFormulaNode));
}

std::unique_ptr<CFormulaNodeList> CFormulaNodeList::Make(std::span<const CFormulaNode> block, int nSize)
{
    ASSERT(nSize >= 0 && static_cast<size_t>(nSize) <= block.size());
    void* p = AllocateFormulaMemory(sizeof(CFormulaNodeList) + block.size() * sizeof(CFormulaNode));
    auto* pList = ::new (p) CFormulaNodeList();
    pList->m_pNodes = reinterpret_cast<CFormulaNode*>(pList + 1);
    if (!block.empty())
        std::memcpy(static_cast<void*>(pList->m_pNodes), block.data(), block.size() * sizeof(CFormulaNode));
    pList->m_nSize = nSize;
    // Counts the nodes down from kView - 1, so even an empty block reads as behind: 3 nodes give
    // -5, 0 nodes give -2, and GetBlockSize turns them back into 3 and 0.
    pList->m_nBlock = kView - 1 - static_cast<int32_t>(block.size());
    return std::unique_ptr<CFormulaNodeList>(pList);
}

CFormulaNodeList::~CFormulaNodeList()
{
    FreeApart();
}

CFormulaNodeList::CFormulaNodeList(CFormulaNodeList&& other)
{
    *this = std::move(other);
}

CFormulaNodeList& CFormulaNodeList::operator=(CFormulaNodeList&& other)
{
    if (this == &other)
        return *this;
    // A view lets go of its nodes without freeing them and becomes an empty owner, which Resize
    // requires.
    if (m_nBlock == kView) {
        m_pNodes = nullptr;
        m_nBlock = 0;
    }
    // Empty, keeping what the allocation holds behind the list.
    Resize(0);
    m_nSize = 0;
    // Read only after Resize(0), which sets this flag when it abandons a block behind the list.
    const int32_t nRoomBehind = m_nBlock & kRoomBehind;
    if (other.IsBehind() || (other.m_nBlock == kView && nRoomBehind != 0)) {
        // The block goes with its list's allocation, and a list with room
        // behind it cannot become a view without losing it: a copy.
        const auto nBlock = static_cast<size_t>(other.GetBlockSize());
        Resize(nBlock);
        if (nBlock != 0)
            std::memcpy(static_cast<void*>(m_pNodes), other.m_pNodes, nBlock * sizeof(CFormulaNode));
        m_nSize = other.m_nSize;
        return *this;
    }
    // Resize(0) left m_pNodes null, so nothing is lost by overwriting it.
    m_pNodes = std::exchange(other.m_pNodes, nullptr);
    m_nSize = std::exchange(other.m_nSize, 0);
    if (other.m_nBlock == kView) {
        m_nBlock = kView;
        other.m_nBlock = 0;
    } else {
        // The size comes from the other list but the flag from this one: it describes the memory
        // behind each list object, which never moves, and the delete needs it to free the right
        // size.
        m_nBlock = other.GetBlockSize() | nRoomBehind;
        other.m_nBlock &= kRoomBehind;
    }
    return *this;
}

size_t CFormulaNodeList::RoomFor(size_t nNodes)
{
    // 3 nodes get room for 4, and 5 get room for 8. The room is never stored, so allocating and
    // freeing must both derive it here from the node count.
    return nNodes == 0 ? 0 : std::max(kMinRoom, std::bit_ceil(nNodes));
}

void CFormulaNodeList::FreeApart() noexcept
{
    if (m_nBlock >= 0 && m_pNodes != nullptr)
        FreeFormulaMemory(m_pNodes, RoomFor(static_cast<size_t>(GetBlockSize())) * sizeof(CFormulaNode));
}

void CFormulaNodeList::Resize(size_t nNodes)
{
    ASSERT(m_nBlock != kView);
    const auto nOld = static_cast<size_t>(GetBlockSize());
    const size_t nRoom = RoomFor(nNodes);
    int32_t nRoomBehind = m_nBlock >= 0 ? m_nBlock & kRoomBehind : 0;
    // Growing from 5 to 6 nodes stays in place, while 4 to 5 moves the block, and so does
    // shrinking from 5 to 4. Node pointers taken earlier may dangle afterwards; m_nSize is left to
    // the caller.
    if (IsBehind() || nRoom != RoomFor(nOld)) {
        CFormulaNode* pNew = nullptr;
        if (nRoom != 0) {
            pNew = static_cast<CFormulaNode*>(AllocateFormulaMemory(nRoom * sizeof(CFormulaNode)));
            const size_t nKept = std::min(nOld, nNodes);
            if (nKept != 0)
                std::memcpy(static_cast<void*>(pNew), m_pNodes, nKept * sizeof(CFormulaNode));
        }
        if (IsBehind()) {
            // The block behind the list stays there unused until the list
            // goes; its first word keeps its size for the delete.
            if (nOld != 0) {
                // Overwrites the first old node, so it must follow the copy above.
                std::memcpy(static_cast<void*>(this + 1), &nOld, sizeof nOld);
                nRoomBehind = kRoomBehind;
            }
        } else {
            // Needs the old m_pNodes and m_nBlock, hence before either is replaced.
            FreeApart();
        }
        m_pNodes = pNew;
    }
    for (size_t i = nOld; i < nNodes; ++i)
        ::new (static_cast<void*>(m_pNodes + i)) CFormulaNode();
    m_nBlock = static_cast<int32_t>(nNodes) | nRoomBehind;
}

CFormulaNode* CFormulaNodeList::Add(int32_t nKind)
{
    ASSERT(m_nBlock != kView);
    const auto nAt = static_cast<size_t>(m_nSize);
    const auto nOld = static_cast<size_t>(GetBlockSize());
    Resize(nOld + 1);
    if (nAt < nOld) {
        // What the own nodes reach lies behind them and moves one further.
        std::memmove(static_cast<void*>(m_pNodes + nAt + 1), m_pNodes + nAt,
                     (nOld - nAt) * sizeof(CFormulaNode));
        // Only own nodes need this: nodes inside arguments move together with what they reach.
        // With one text node and one node of characters, the characters go from index 1 to 2 and
        // the offset from 1 to 2.
        for (size_t i = 0; i < nAt; ++i)
            MoveFormulaReach(m_pNodes[i], 1);
    }
    ++m_nSize;
    CFormulaNode& node = *::new (static_cast<void*>(m_pNodes + nAt)) CFormulaNode();
    node.m_nKind = nKind;
    return &node;
}

CFormulaNode* CFormulaNodeList::AddText(std::string_view text)
{
    // Kept as an index, since the Resize below can move the block and void the address Add
    // returns.
    const int nNode = m_nSize;
    Add(FN_TEXT);
    const auto nChars = static_cast<size_t>(GetBlockSize());
    // Rounded up to whole nodes: 20 characters take 2, an empty text none.
    const size_t nUnits = (text.size() + sizeof(CFormulaNode) - 1) / sizeof(CFormulaNode);
    Resize(nChars + nUnits);
    if (!text.empty())
        std::memcpy(static_cast<void*>(m_pNodes + nChars), text.data(), text.size());
    CFormulaNode& node = m_pNodes[nNode];
    node.m_nLength = static_cast<int32_t>(text.size());
    node.m_nOffset = static_cast<int64_t>(nChars) - nNode;
    return &node;
}

CFormulaNode* CFormulaNodeList::AddCall(int32_t nFunction, std::span<const CFormulaNodeList* const> args)
{
    // The argument table follows the current block, then come the argument blocks in order. In an
    // empty list, arguments with blocks of 1 and 3 nodes put the call at 0, the table at 1 and 2,
    // and the blocks at 3 and 4; both headers then hold offset 2.
    const int nNode = m_nSize;
    Add(FN_FUNCTION)->m_nFunction = nFunction;
    const auto nTable = static_cast<size_t>(GetBlockSize());
    Resize(nTable + args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const CFormulaNodeList& arg = *args[i];
        // A view counts only its own nodes as its block, so whatever they reach would be left out
        // of the copy.
        ASSERT(arg.m_nBlock != kView);
        const auto nAt = static_cast<size_t>(GetBlockSize());
        const auto nArgBlock = static_cast<size_t>(arg.GetBlockSize());
        Resize(nAt + nArgBlock);
        if (nArgBlock != 0)
            std::memcpy(static_cast<void*>(m_pNodes + nAt), arg.m_pNodes, nArgBlock * sizeof(CFormulaNode));
        // Fetched after the Resize, which may have moved the table.
        CFormulaNode& header = m_pNodes[nTable + i];
        header.m_nKind = FN_ARGUMENT;
        header.m_nLength = arg.m_nSize;
        header.m_nOffset = static_cast<int64_t>(nAt - (nTable + i));
    }
    CFormulaNode& node = m_pNodes[nNode];
    node.m_Call.nCount = static_cast<int32_t>(args.size());
    node.m_Call.nTable = static_cast<int32_t>(nTable) - nNode;
    return &node;
}

void CFormulaNodeList::Assign(CFormulaVector<CFormulaNode> block, int nSize)
{
    ASSERT(nSize >= 0 && static_cast<size_t>(nSize) <= block.size());
    if (m_nBlock == kView) {
        m_pNodes = nullptr;
        m_nBlock = 0;
    }
    // Emptying first spares Resize from carrying old nodes into the new block.
    Resize(0);
    m_nSize = 0;
    Resize(block.size());
    if (!block.empty())
        std::memcpy(static_cast<void*>(m_pNodes), block.data(), block.size() * sizeof(CFormulaNode));
    m_nSize = nSize;
}

std::unique_ptr<CFormulaNodeList> MakeFormulaProduct(CCell* pCell, double dFactor)
{
    // Prefix order, operator before operands: a cell holding 4 with factor 0.5 evaluates to 2. A
    // null cell still builds a list, but evaluating it clears the ok flag.
    CFormulaNode nodes[3];
    nodes[0].m_nKind = FN_ARITHMETIC;
    nodes[0].m_nArith = FA_MUL;
    nodes[1].m_nKind = FN_CELL_REF;
    nodes[1].m_pCell = pCell;
    nodes[2].m_nKind = FN_NUMBER;
    nodes[2].m_dNumber = dFactor;
    return CFormulaNodeList::Make(nodes, 3);
}
