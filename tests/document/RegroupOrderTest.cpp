// The order of a group's members when the undo engine puts the group back
// around them (kind 2) and dissolves it again (kind 3): members taken in
// their order in the parent, guides behind the other members, listed shapes
// that are no longer in the parent left where they are, and the same
// places on every round of Undo and Redo.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/Page.h"
#include "document/UndoPayloads.h"
#include "engine/shapes/Guide.h"
#include "tests/document/UndoEngineFixture.h"

namespace {

class RegroupOrder : public UndoEngineFixture {
protected:
    // A new member of the group at the index, with an id: a guide or a
    // plain group shape.
    CPaint* Insert(CGroup* pParent, int nIndex, bool bGuide = false)
    {
        std::unique_ptr<CPaint> pShape;
        if (bGuide)
            pShape = std::make_unique<CGuide>(pParent, CDPoint(30.0, 40.0), 0);
        else
            pShape = std::make_unique<CGroup>();
        CPaint* pRaw = pShape.get();
        pRaw->SetParent(pParent);
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        pParent->InsertMember(nIndex, std::move(pShape));
        return pRaw;
    }
    // The shapes' places in the list ("-" for a shape not in it), e.g.
    // "2 0 1".
    static std::string Places(const CGroup* pGroup, const std::vector<CPaint*>& shapes)
    {
        std::string str;
        for (const CPaint* pShape : shapes) {
            const int n = pGroup->IndexOfMember(pShape);
            str += (str.empty() ? "" : " ") + (n < 0 ? std::string("-") : std::to_string(n));
        }
        return str;
    }
};

// A grouping taken back and put back, three times: member k of the group
// (made in this order) goes to index positions[k] of the page; Redo lists
// the group's members as the page held them, guides last, and every later
// Undo gives each member back its own place, whatever the group's order.
TEST_F(RegroupOrder, MembersKeepTheirPlacesThroughUndoAndRedo)
{
    using Rounds = std::vector<std::string>;
    const struct {
        const char* id;
        std::vector<int32_t> positions;
        std::vector<bool> guides;
        Rounds ungrouped;  // Places in the page after each Undo
        Rounds regrouped;  // Places in the group after each Redo
    } cases[] = {
        {"interleaved-in-order", {1, 3, 5}, {false, false, false}, {"1 3 5"}, {"0 1 2"}},
        {"positions-out-of-order", {4, 1, 2}, {false, false, false}, {"4 1 2"}, {"2 0 1"}},
        {"side-by-side", {0, 1, 2, 3}, {false, false, false, false}, {"0 1 2 3"}, {"0 1 2 3"}},
        {"beyond-the-end-appends", {1, 99}, {false, false}, {"1 4"}, {"0 1"}},
        {"guides-go-behind", {1, 2, 3, 4}, {true, false, true, false}, {"1 2 3 4"}, {"2 0 3 1"}},
        {"a-single-member", {2}, {false}, {"2"}, {"0"}},
    };
    // A single entry holds for every round.
    auto inRound = [](const Rounds& rounds, int nRound) {
        return rounds.size() == 1 ? rounds[0] : rounds[static_cast<size_t>(nRound)];
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        History().RemoveAll();
        // The page holds A, B and R; the group G stands at index 1.
        auto* pG = static_cast<CGroup*>(Insert(Root1(), 1));
        std::vector<CPaint*> members;
        for (size_t k = 0; k < c.positions.size(); ++k)
            members.push_back(Insert(pG, static_cast<int>(k), c.guides[k]));
        const std::string strGrouped = Order(Root1());
        Transaction([&] {
            auto pList = std::make_unique<CUndoListData>();
            pList->m_pParent = Root1();
            pList->m_nIndex = 1;
            pList->m_Positions = c.positions;
            Add(std::make_unique<CUndoRecord>(UNDO_KIND_UNGROUP, nullptr, std::move(pList)));
        });
        for (int nRound = 0; nRound < 3; ++nRound) {
            SCOPED_TRACE(nRound);
            ASSERT_TRUE(m_Document.OnEditUndo());
            EXPECT_EQ(Places(Root1(), members), inRound(c.ungrouped, nRound));
            EXPECT_EQ(Root1()->IndexOfMember(pG), -1);
            EXPECT_EQ(Root1()->GetMemberCount(), 3 + static_cast<int>(members.size()));
            ASSERT_TRUE(m_Document.OnEditRedo());
            EXPECT_EQ(Order(Root1()), strGrouped);
            EXPECT_EQ(Root1()->GetMember(1), pG);
            EXPECT_EQ(Places(pG, members), inRound(c.regrouped, nRound));
            for (const CPaint* pMember : members)
                EXPECT_EQ(pMember->GetParent(), pG);
            EXPECT_TRUE(m_pView1->IsSelected(pG));
        }
        History().RemoveAll();
        delete Root1()->RemoveMember(1).release();
    }
}

// The record of kind 2 made by hand: the group already holds a shape and a
// guide, and the list names members out of order, one twice and one that
// is in another page.
TEST_F(RegroupOrder, AGroupPutBackTakesItsListedMembersInTheParentsOrder)
{
    CPaint* pX0 = Insert(Root1(), 1);
    CPaint* pGuide1 = Insert(Root1(), 3, true);
    CPaint* pX2 = Insert(Root1(), 4);
    CPaint* pX3 = Insert(Root1(), 6);
    CPaint* pElsewhere = Insert(Root2(), 0);
    // The page: A, X0, B, Guide1, X2, R, X3.
    ASSERT_EQ(Places(Root1(), {pX0, pGuide1, pX2, pX3}), "1 3 4 6");

    auto pOwned = std::make_unique<CGroup>();
    CGroup* pG = pOwned.get();
    pG->SetViewContext(&m_Context);
    pG->AllocateID();
    CPaint* pOwn = Insert(pG, 0);
    CPaint* pOwnGuide = Insert(pG, 1, true);
    auto pData = std::make_unique<CUndoGroupData>();
    pData->m_Objects = {pX3, pX0, pGuide1, pElsewhere, pX0, pX2};
    pData->m_pParent = Root1();
    pData->m_nIndex = 2;
    pData->m_nLayer = 0;
    CUndoRecord record(UNDO_KIND_REGROUP, pG, std::move(pData));
    record.TakeObject(std::move(pOwned));

    // The order the inverse pairs its places by, each shape taken from the
    // page with its index there: it is the order the regroup makes.
    const auto foreseen =
        CDocumentBase::MembersAfterRegroup(*pG, *Root1(), record.GetPayloadAs<CUndoGroupData>()->m_Objects);
    std::vector<CPaint*> foreseenShapes;
    std::string strFrom;
    for (const auto& member : foreseen) {
        foreseenShapes.push_back(member.pShape);
        strFrom += (strFrom.empty() ? "" : " ") + std::to_string(member.nParentIndex);
    }
    EXPECT_EQ(strFrom, "-1 1 4 6 -1 3");

    ASSERT_EQ(m_Document.RegroupObjects(record), 1);
    EXPECT_FALSE(record.OwnsObject());
    // What the group held stays first; the shapes it takes follow in the
    // page's order, each guide behind them.
    EXPECT_EQ(Places(pG, {pOwn, pX0, pX2, pX3, pOwnGuide, pGuide1}), "0 1 2 3 4 5");
    EXPECT_EQ(Places(pG, foreseenShapes), "0 1 2 3 4 5");
    EXPECT_EQ(pG->GetMemberCount(), 6);
    EXPECT_EQ(Places(Root1(), {m_pA, m_pB, pG, m_pR}), "0 1 2 3");
    EXPECT_EQ(Root1()->GetMemberCount(), 4);
    EXPECT_EQ(Root2()->IndexOfMember(pElsewhere), 0) << "a shape of another parent stays there";
    EXPECT_EQ(pElsewhere->GetParent(), Root2());
    for (CPaint* pMember : {pX0, pGuide1, pX2, pX3})
        EXPECT_EQ(pMember->GetParent(), pG);
    EXPECT_EQ(pG->GetParent(), Root1());
}

}  // namespace
