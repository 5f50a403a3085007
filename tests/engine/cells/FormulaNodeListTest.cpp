// CFormulaNodeList storage: a finished list made in one allocation with its
// block behind it holds the same nodes as one built node by node, and keeps
// them through growing, moves and Assign, whatever storage each side has.
// The sanitizer build checks that every list frees the size it took.
#include "engine/cells/FormulaNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/cells/FormulaProduct.h"
#include "engine/cells/FunctionTable.h"
#include "engine/cells/TypedCells.h"
#include "tests/engine/cells/FormulaDump.h"

namespace {

using formula_test::DumpList;

// Rows of the function table; the lists are only built and compared.
constexpr int32_t kSomeFunction = 3;
constexpr int32_t kOtherFunction = 5;

// "* ref 0.5" for the cell given, built by hand.
std::unique_ptr<CFormulaNodeList> BuiltProduct(CCell* pCell, double dFactor)
{
    auto pList = std::make_unique<CFormulaNodeList>();
    pList->Add(FN_ARITHMETIC)->m_nArith = FA_MUL;
    pList->Add(FN_CELL_REF)->m_pCell = pCell;
    pList->Add(FN_NUMBER)->m_dNumber = dFactor;
    return pList;
}

std::unique_ptr<CFormulaNodeList> MadeProduct(CCell* pCell, double dFactor)
{
    return MakeFormulaProduct(pCell, dFactor);
}

// A list with a call and a text, whose block reaches past its own nodes.
std::unique_ptr<CFormulaNodeList> BuiltCall()
{
    CFormulaNodeList first;
    first.Add(FN_NUMBER)->m_dNumber = 1.0;
    CFormulaNodeList second;
    second.AddText("a text longer than one node");
    const CFormulaNodeList* const args[] = {&first, &second};
    auto pList = std::make_unique<CFormulaNodeList>();
    pList->Add(FN_ARITHMETIC)->m_nArith = FA_ADD;
    pList->AddCall(kSomeFunction, args);
    pList->Add(FN_NUMBER)->m_dNumber = 2.0;
    return pList;
}

std::unique_ptr<CFormulaNodeList> CopyMade(const CFormulaNodeList& list)
{
    return CFormulaNodeList::Make(
        std::span<const CFormulaNode>(list.GetAt(0), static_cast<size_t>(list.GetBlockSize())),
        list.GetSize());
}

TEST(FormulaNodeListTest, MadeListsHoldWhatBuiltListsHold)
{
    CDoubleCell cell;
    const std::unique_ptr<CFormulaNodeList> pBuilt = BuiltProduct(&cell, 0.5);
    const std::unique_ptr<CFormulaNodeList> pMade = MadeProduct(&cell, 0.5);
    EXPECT_EQ(DumpList(pMade.get()), DumpList(pBuilt.get()));
    EXPECT_EQ(pMade->GetBlockSize(), 3);
    // The block lies right behind the list.
    EXPECT_EQ(static_cast<const void*>(pMade->GetAt(0)), static_cast<const void*>(pMade.get() + 1));

    const std::unique_ptr<CFormulaNodeList> pCall = BuiltCall();
    const std::unique_ptr<CFormulaNodeList> pCallCopy = CopyMade(*pCall);
    EXPECT_EQ(DumpList(pCallCopy.get()), DumpList(pCall.get()));
    EXPECT_EQ(pCallCopy->GetBlockSize(), pCall->GetBlockSize());
    EXPECT_EQ(pCallCopy->GetAt(1)->GetArgument(1).GetAt(0)->GetText(), "a text longer than one node");

    // An empty block: a list of no nodes.
    const std::unique_ptr<CFormulaNodeList> pEmpty = CFormulaNodeList::Make({}, 0);
    EXPECT_EQ(pEmpty->GetSize(), 0);
    EXPECT_EQ(pEmpty->GetBlockSize(), 0);
}

TEST(FormulaNodeListTest, MadeListsGrowAndMoveLikeBuiltOnes)
{
    CDoubleCell cell;
    // Each step changes a built list and a made one alike.
    struct Case {
        const char* id;
        void (*change)(CFormulaNodeList& list, CCell* pCell);
    };
    const Case cases[] = {
        {"add", [](CFormulaNodeList& l, CCell*) { l.Add(FN_NUMBER)->m_dNumber = 7.0; }},
        {"add-text", [](CFormulaNodeList& l, CCell*) { l.AddText("spilling over two nodes of text"); }},
        {"add-call",
         [](CFormulaNodeList& l, CCell*) {
             CFormulaNodeList arg;
             arg.Add(FN_NUMBER)->m_dNumber = 3.0;
             const CFormulaNodeList* const args[] = {&arg};
             l.AddCall(kOtherFunction, args);
         }},
        {"assign",
         [](CFormulaNodeList& l, CCell*) {
             CFormulaVector<CFormulaNode> block(2);
             block[0].m_dNumber = 4.0;
             block[1].m_dNumber = 5.0;
             l.Assign(std::move(block), 1);
         }},
        {"move-built-in",
         [](CFormulaNodeList& l, CCell* pCell) { l = std::move(*BuiltProduct(pCell, 0.25)); }},
        {"move-made-in", [](CFormulaNodeList& l, CCell* pCell) { l = std::move(*MadeProduct(pCell, 0.75)); }},
        {"move-out",
         [](CFormulaNodeList& l, CCell*) {
             CFormulaNodeList taken(std::move(l));
             taken.Add(FN_NUMBER)->m_dNumber = 9.0;
             l = std::move(taken);
         }},
        {"grow-many",
         [](CFormulaNodeList& l, CCell*) {
             for (int i = 0; i < 40; ++i)
                 l.Add(FN_NUMBER)->m_dNumber = i;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<CFormulaNodeList> pBuilt = BuiltProduct(&cell, 0.5);
        std::unique_ptr<CFormulaNodeList> pMade = MadeProduct(&cell, 0.5);
        c.change(*pBuilt, &cell);
        c.change(*pMade, &cell);
        EXPECT_EQ(DumpList(pMade.get()), DumpList(pBuilt.get()));
        EXPECT_EQ(pMade->GetBlockSize(), pBuilt->GetBlockSize());
        // Changed twice more, then freed: each list gives back what it took.
        c.change(*pMade, &cell);
        pMade->Add(FN_NUMBER)->m_dNumber = 1.0;
        c.change(*pBuilt, &cell);
        pBuilt->Add(FN_NUMBER)->m_dNumber = 1.0;
        EXPECT_EQ(DumpList(pMade.get()), DumpList(pBuilt.get()));
    }
}

TEST(FormulaNodeListTest, AMadeListMovedOutKeepsItsNodes)
{
    CDoubleCell cell;
    std::unique_ptr<CFormulaNodeList> pMade = MadeProduct(&cell, 0.5);
    const std::string strBefore = DumpList(pMade.get());
    // The nodes behind the made list cannot leave with a move: copied.
    CFormulaNodeList taken(std::move(*pMade));
    EXPECT_EQ(DumpList(&taken), strBefore);
    pMade.reset();
    EXPECT_EQ(DumpList(&taken), strBefore);
    // Views move as views.
    CFormulaNodeList view(taken.GetAt(0), 2);
    CFormulaNodeList moved(std::move(view));
    EXPECT_EQ(moved.GetAt(0), taken.GetAt(0));
    EXPECT_EQ(moved.GetBlockSize(), 2);
    // A made list that takes a view copies it: its room stays its own.
    std::unique_ptr<CFormulaNodeList> pOther = MadeProduct(&cell, 0.25);
    *pOther = CFormulaNodeList(taken.GetAt(0), 3);
    EXPECT_NE(pOther->GetAt(0), taken.GetAt(0));
    EXPECT_EQ(DumpList(pOther.get()), strBefore);
    pOther->Add(FN_NUMBER)->m_dNumber = 2.0;
    EXPECT_EQ(pOther->GetSize(), 4);
}

}  // namespace
