// The page's id index: after every kind of change to the page's shapes (ids
// handed out, released, reclaimed and rewritten; shapes joining and leaving
// groups, deleted and put back; the root replaced), FindByID answers as the
// plain walk of the root group, also for ids held twice.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "tests/support/render/StandInContext.h"

namespace {

class PageIdIndex : public ::testing::Test {
protected:
    PageIdIndex()
    {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        m_pPage = pPage.get();
        m_Drawing.AddPage(std::move(pPage));
        m_Context.SetPage(m_pPage);
        m_Context.SetDocument(&m_Drawing);
        Root()->SetViewContext(&m_Context);
    }

    CGroup* Root() const { return m_pPage->GetRootGroup(); }

    // A group of nMembers empty groups, made off the page.
    std::unique_ptr<CGroup> MakeGroup(int nMembers)
    {
        auto pGroup = std::make_unique<CGroup>();
        for (int i = 0; i < nMembers; i++) {
            auto pMember = std::make_unique<CGroup>();
            pMember->SetParent(pGroup.get());
            pGroup->AddChild(std::move(pMember));
        }
        return pGroup;
    }

    // Puts pShape into pParent and gives it (and its members) fresh ids.
    CGroup* Put(CGroup* pParent, std::unique_ptr<CGroup> pShape)
    {
        CGroup* pRaw = pShape.get();
        pParent->AddChild(std::move(pShape));
        pRaw->SetParent(pParent);
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        return pRaw;
    }

    // Every id up to a few above the counter, 0 and negative ones: the
    // page answers as the walk.
    void ExpectWalkAnswers() const
    {
        const int nTop = m_pPage->GetIdCounter() + 3;
        for (int nID = -2; nID <= nTop; nID++) {
            SCOPED_TRACE("id " + std::to_string(nID));
            EXPECT_EQ(m_pPage->FindByID(nID), Root() != nullptr ? Root()->FindByID(nID) : nullptr);
        }
    }

    CDrawing m_Drawing;
    CStandInContext m_Context;
    CPage* m_pPage = nullptr;
    // Shapes taken out of the page, as an undo record keeps them.
    std::vector<std::unique_ptr<CPaint>> m_Kept;
};

TEST_F(PageIdIndex, AnswersAsTheWalkAfterEveryChange)
{
    CGroup* pA = nullptr;
    CGroup* pB = nullptr;
    struct Step {
        const char* id;
        std::function<void()> run;
    };
    const std::vector<Step> steps = {
        {"shapes join the root",
         [&] {
             pA = Put(Root(), MakeGroup(3));
             pB = Put(Root(), MakeGroup(2));
         }},
        {"a member joins a group already on the page", [&] { Put(pA, MakeGroup(1)); }},
        {"a group with members made off the page joins a member",
         [&] { Put(static_cast<CGroup*>(pA->GetMember(0)), MakeGroup(2)); }},
        {"a member leaves its group and is kept",
         [&] {
             CPaint* pMember = pA->GetMember(1);
             pMember->ReleaseID();
             m_Kept.push_back(pA->RemoveMember(1));
         }},
        {"the kept member is put back (undo)",
         [&] {
             CPaint* pRaw = m_Kept.back().get();
             pB->InsertMember(0, std::move(m_Kept.back()));
             m_Kept.pop_back();
             pRaw->SetParent(pB);
             pRaw->ReclaimID();
         }},
        {"a member is deleted", [&] { pB->RemoveMember(pB->GetMemberCount() - 1).reset(); }},
        {"a group is renumbered with its members", [&] { pA->AllocateID(); }},
        {"an id is rewritten", [&] { pB->GetMember(0)->SetID(500); }},
        {"an id is held twice, the later holder first in the walk",
         [&] { pB->SetID(pA->GetMember(0)->GetMember(0)->ObjID()); }},
        {"the holders swap places", [&] { Root()->MoveMember(0, 1); }},
        {"one holder leaves", [&] { m_Kept.push_back(Root()->RemoveMember(0)); }},
        {"a shape gets id 0", [&] { Root()->GetMember(0)->SetID(0); }},
        {"a group is dissolved into the root",
         [&] {
             auto pGroup = MakeGroup(2);
             CGroup* pRaw = Put(Root(), std::move(pGroup));
             pRaw->TransformChildren(Root(), {0, 1});
             const int nIndex = Root()->IndexOfMember(pRaw);
             Root()->RemoveMember(nIndex).reset();
         }},
        {"a group's members are cleared", [&] { static_cast<CGroup*>(Root()->GetMember(0))->Clear(); }},
        {"the page copies itself", [&] { ASSERT_TRUE(m_pPage->CopyFrom(*m_pPage)); }},
        {"the root is replaced",
         [&] {
             auto pRoot = std::make_unique<CGroup>();
             auto pMember = MakeGroup(1);
             pMember->SetID(7);
             pMember->GetMember(0)->SetID(7);
             pRoot->AddChild(std::move(pMember));
             m_pPage->SetRootGroup(std::move(pRoot));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        step.run();
        ExpectWalkAnswers();
    }
}

// A damaged file may give one id to several shapes: the first in the walk
// (a group before its members, members in order) answers, wherever the
// holders lie.
TEST_F(PageIdIndex, AnIdHeldTwiceAnswersTheFirstHolderInTheWalk)
{
    CGroup* pOuter = Put(Root(), MakeGroup(2));
    CGroup* pLater = Put(Root(), MakeGroup(0));
    CPaint* pDeep = pOuter->GetMember(1);
    pLater->SetID(42);
    pDeep->SetID(42);
    EXPECT_EQ(m_pPage->FindByID(42), pDeep);
    pOuter->SetID(42);
    EXPECT_EQ(m_pPage->FindByID(42), pOuter);
    pOuter->SetID(1);
    Root()->MoveMember(1, 0);
    EXPECT_EQ(m_pPage->FindByID(42), pLater);
    m_Kept.push_back(Root()->RemoveMember(0));
    EXPECT_EQ(m_pPage->FindByID(42), pDeep);
    // The kept shape keeps its id but is no longer on the page.
    m_Kept.back()->SetID(43);
    EXPECT_EQ(m_pPage->FindByID(43), nullptr);
}

}  // namespace
