// Compiled formulas: the node list that the compiler builds in prefix order
// and the evaluator walks, one node per operator, operand or function call,
// and the value every node yields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "engine/cells/FormulaMemory.h"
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
    // Never among a list's own nodes: one argument of a call, in the
    // call's table of arguments.
    FN_ARGUMENT = 8,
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

// A call's arguments: how many, and how far from the call (in nodes) its
// table of arguments lies.
struct CFormulaCallArgs {
    int32_t nCount;
    int32_t nTable;
};

// A node is 16 bytes: its kind, then two places whose meaning the kind
// gives. A compiled formula keeps all its nodes in one block: the list's
// own nodes first, then what they reach, the tables and nodes of the
// calls' arguments and the characters of the texts. Nodes reach those by
// their distance from themselves, so that a block copied whole stays
// valid and a formula costs one allocation whatever its calls and texts.
class CFormulaNode {
public:
    int32_t m_nKind = FN_NUMBER;
    union {
        int32_t m_nCompare = 0;  // kind 0
        int32_t m_nArith;        // kind 1
        int32_t m_nInteger;      // kind 4 when it holds a plain integer
        int32_t m_nFunction;     // kind 5: row of the function table
        int32_t m_nLength;       // kind 7: characters; kind 8: the argument's nodes
    };
    union {
        double m_dNumber = 0.0;   // kind 6
        CCell* m_pCell;           // kinds 2 and 3; not owned
        FormulaHandle m_hObject;  // kind 4 and hidden operands: a shape or cell handle
        CFormulaCallArgs m_Call;  // kind 5
        int64_t m_nOffset;        // kinds 7 and 8: nodes from here to the characters or the argument
    };

    // Kind 7: the text.
    std::string_view GetText() const
    {
        return {reinterpret_cast<const char*>(this + m_nOffset), static_cast<size_t>(m_nLength)};
    }
    // Kind 5: the arguments; each is a list of its own, seen in this node's
    // block (valid while the block lives).
    int GetArgumentCount() const { return m_nKind == FN_FUNCTION ? m_Call.nCount : 0; }
    CFormulaNodeList GetArgument(int nArg) const;
};

static_assert(sizeof(CFormulaNode) == 16, "compiled formulas rely on 16-byte nodes");

// Appends the characters to the block in whole nodes; answers the index of
// the first of them.
template <typename Block>
size_t AppendFormulaChars(Block& block, std::string_view text)
{
    const size_t nFirst = block.size();
    const size_t nUnits = (text.size() + sizeof(CFormulaNode) - 1) / sizeof(CFormulaNode);
    block.resize(nFirst + nUnits);
    if (!text.empty())
        std::memcpy(static_cast<void*>(block.data() + nFirst), text.data(), text.size());
    return nFirst;
}
// Moves what a call or a text node reaches nBy nodes further from it.
inline void MoveFormulaReach(CFormulaNode& node, int64_t nBy)
{
    if (node.m_nKind == FN_FUNCTION)
        node.m_Call.nTable += static_cast<int32_t>(nBy);
    else if (node.m_nKind == FN_TEXT)
        node.m_nOffset += nBy;
}

// A cell's compiled formula, which owns its block; or, for a call's
// argument, a view of nodes in another list's block. A finished formula
// (Make) keeps its block right behind the list in one allocation: a page
// holds one for nearly every placed cell, most of three nodes. A list built
// node by node keeps its block apart, grown as needed.
class CFormulaNodeList {
public:
    CFormulaNodeList() = default;
    // Cells hold their lists on the heap: they come from the formulas'
    // memory with their blocks.
    static void* operator new(size_t nBytes) { return AllocateFormulaMemory(nBytes); }
    // Frees a list made by new or by Make, whose block may lie behind it.
    static void operator delete(CFormulaNodeList* pList, std::destroying_delete_t) noexcept;
    // A finished list in one allocation: a copy of the block, whose first
    // nSize nodes are the list's own.
    static std::unique_ptr<CFormulaNodeList> Make(std::span<const CFormulaNode> block, int nSize);
    // A view of nSize nodes that another list owns.
    CFormulaNodeList(CFormulaNode* pNodes, int nSize)
        : m_pNodes(pNodes)
        , m_nSize(nSize)
        , m_nBlock(kView)
    {
    }
    ~CFormulaNodeList();
    // A list whose block lies behind it is copied; the others are taken.
    CFormulaNodeList(CFormulaNodeList&& other);
    CFormulaNodeList& operator=(CFormulaNodeList&& other);
    CFormulaNodeList(const CFormulaNodeList&) = delete;
    CFormulaNodeList& operator=(const CFormulaNodeList&) = delete;

    int GetSize() const { return m_nSize; }
    CFormulaNode* GetAt(int i) { return m_pNodes + i; }
    const CFormulaNode* GetAt(int i) const { return m_pNodes + i; }
    // The list's own nodes and all they reach.
    int GetBlockSize() const
    {
        return m_nBlock >= 0 ? m_nBlock & ~kRoomBehind : m_nBlock == kView ? m_nSize : kView - 1 - m_nBlock;
    }

    // Building an owning list by hand (the compiler fills the block at
    // once with Assign). Appends a node of the kind to the own nodes; its
    // address holds until the next change.
    CFormulaNode* Add(int32_t nKind);
    // Appends a text node.
    CFormulaNode* AddText(std::string_view text);
    // Appends a call whose arguments are copies of the lists given, which
    // must own their blocks.
    CFormulaNode* AddCall(int32_t nFunction, std::span<const CFormulaNodeList* const> args);
    // Takes over a finished block whose first nSize nodes are the list's own.
    void Assign(CFormulaVector<CFormulaNode> block, int nSize);

private:
    // m_nBlock: the nodes of a block of the list's own, apart (0 and up,
    // its room the next power of two, at least kMinRoom), with kRoomBehind
    // set when the list left a block behind it (whose first word then
    // holds its size, for the delete); kView for a view; kView - 1 - n for
    // n nodes behind the list.
    static constexpr int32_t kView = -1;
    static constexpr int32_t kRoomBehind = int32_t{1} << 30;
    static constexpr size_t kMinRoom = 4;
    static size_t RoomFor(size_t nNodes);
    bool IsBehind() const { return m_nBlock < kView; }
    // An own block apart with room for nNodes, the nodes kept; new nodes
    // are default nodes.
    void Resize(size_t nNodes);
    void FreeApart() noexcept;

    CFormulaNode* m_pNodes = nullptr;  // owned unless a view or behind the list
    int32_t m_nSize = 0;
    int32_t m_nBlock = 0;
};

static_assert(sizeof(CFormulaNodeList) == 16, "a finished formula's block lies 16 bytes behind its list");

inline CFormulaNodeList CFormulaNode::GetArgument(int nArg) const
{
    CFormulaNode* pHeader = const_cast<CFormulaNode*>(this) + m_Call.nTable + nArg;
    return CFormulaNodeList(pHeader + pHeader->m_nOffset, pHeader->m_nLength);
}

// The result of a node: a number or a text.
struct CFormulaValue {
    double m_dNumber = 0.0;
    CString m_strText;
    int32_t m_bIsNumber = 1;
};
