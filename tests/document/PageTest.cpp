// Pages: the root group, shape ids handed out, freed and reclaimed, and the
// shapes' identity operations that reach them.
#include "document/Page.h"

#include <vector>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/IdMap.h"
#include "tests/support/render/StandInContext.h"

namespace {

using CContext = CStandInContext;

// A drawing with one page whose root group has the context.
class PageIdentity : public ::testing::Test {
protected:
    PageIdentity()
    {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        m_pPage = pPage.get();
        m_Drawing.AddPage(std::move(pPage));
        m_Context.SetPage(m_pPage);
        m_Context.SetDocument(&m_Drawing);
        m_pPage->GetRootGroup()->SetViewContext(&m_Context);
    }

    // A new empty group put on the page with a fresh id.
    CGroup* NewShape()
    {
        auto pShape = std::make_unique<CGroup>();
        CGroup* pRaw = pShape.get();
        pRaw->SetParent(m_pPage->GetRootGroup());
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        m_pPage->GetRootGroup()->AddChild(std::move(pShape));
        return pRaw;
    }

    CDrawing m_Drawing;
    CContext m_Context;
    CPage* m_pPage = nullptr;
};

TEST_F(PageIdentity, NewPageDefaults)
{
    CPage page;
    EXPECT_EQ(page.GetRootGroup(), nullptr);
    EXPECT_EQ(page.GetID(), -1);
    EXPECT_EQ(page.GetIdCounter(), 0);
    EXPECT_EQ(page.GetReuseThreshold(), 0);
    EXPECT_TRUE(page.GetFreeShapeIDs().empty());
    EXPECT_EQ(page.GetExtentScale(), 1.0);
    EXPECT_TRUE(page.GetName().IsEmpty());
    ASSERT_NE(page.GetDependencyRegistry(), nullptr);
    EXPECT_EQ(page.GetDependencyRegistry()->GetCellEntryCount(), 0);
    EXPECT_EQ(page.GetDependencySink(), page.GetDependencyRegistry());
    EXPECT_EQ(page.FindByID(0), nullptr);
    EXPECT_EQ(m_pPage->GetRootGroup()->ObjID(), 0);
}

TEST(PageIds, CounterFreeListAndThreshold)
{
    CPage page;
    EXPECT_EQ(page.NewShapeID(), 1);
    EXPECT_EQ(page.NewShapeID(), 2);
    EXPECT_EQ(page.AppendFreeShapeID(1), 0);
    EXPECT_EQ(page.NewShapeID(), 1);
    page.SetReuseThreshold(2);
    page.AppendFreeShapeID(2);
    EXPECT_EQ(page.NewShapeID(), 3);  // 2 is not above the threshold
    EXPECT_EQ(page.GetFreeShapeIDs().size(), 1u);
    EXPECT_EQ(page.FindByID(1), nullptr);
}

TEST_F(PageIdentity, IdsAreHandedOutFreedAndReused)
{
    CGroup* a = NewShape();
    CGroup* b = NewShape();
    CGroup* c = NewShape();
    EXPECT_EQ(a->ObjID(), 1);
    EXPECT_EQ(b->ObjID(), 2);
    EXPECT_EQ(c->ObjID(), 3);
    EXPECT_EQ(m_pPage->GetIdCounter(), 3);

    c->ReleaseID();
    EXPECT_EQ(NewShape()->ObjID(), 3);
    // Freed last, reused first.
    b->ReleaseID();
    c->ReleaseID();
    EXPECT_EQ(NewShape()->ObjID(), 3);
    EXPECT_EQ(NewShape()->ObjID(), 2);
    EXPECT_EQ(NewShape()->ObjID(), 4);
}

TEST_F(PageIdentity, ReuseThresholdKeepsOldGapsUnused)
{
    m_pPage->SetIdCounter(5);
    m_pPage->AppendFreeShapeID(3);
    m_pPage->AppendFreeShapeID(4);
    m_pPage->SetReuseThreshold(5);
    EXPECT_EQ(NewShape()->ObjID(), 6);
    CGroup* pShape = NewShape();
    EXPECT_EQ(pShape->ObjID(), 7);
    pShape->ReleaseID();
    EXPECT_EQ(NewShape()->ObjID(), 7);

    // Only the last free id is looked at: one at or below the threshold
    // makes the page count up although 9 lies earlier in the list.
    m_pPage->SetIdCounter(9);
    m_pPage->AppendFreeShapeID(9);
    m_pPage->AppendFreeShapeID(2);
    EXPECT_EQ(NewShape()->ObjID(), 10);
}

TEST_F(PageIdentity, ReclaimTakesTheIdBackOnce)
{
    CGroup* a = NewShape();
    CGroup* b = NewShape();
    a->ReleaseID();
    b->ReleaseID();
    a->ReleaseID();
    EXPECT_EQ(m_pPage->GetFreeShapeIDs(), (std::vector<int32_t>{1, 2, 1}));
    a->ReclaimID();
    EXPECT_EQ(m_pPage->GetFreeShapeIDs(), (std::vector<int32_t>{2, 1}));
    m_pPage->ReclaimShapeID(77);
    EXPECT_EQ(m_pPage->GetFreeShapeIDs(), (std::vector<int32_t>{2, 1}));
}

TEST_F(PageIdentity, AGroupAllocatesForItselfAndItsMembers)
{
    auto pGroup = std::make_unique<CGroup>();
    std::vector<CGroup*> members;
    for (int i = 0; i < 2; i++) {
        auto pMember = std::make_unique<CGroup>();
        members.push_back(pMember.get());
        pGroup->AddChild(std::move(pMember));
    }
    auto pInner = std::make_unique<CGroup>();
    CGroup* pInnerRaw = pInner.get();
    pInner->AddChild(std::make_unique<CGroup>());
    pGroup->AddChild(std::move(pInner));
    CGroup* pRaw = pGroup.get();
    m_pPage->GetRootGroup()->AddChild(std::move(pGroup));
    pRaw->SetParent(m_pPage->GetRootGroup());
    pRaw->SetViewContext(&m_Context);
    pRaw->AllocateID();

    EXPECT_EQ(pRaw->ObjID(), 1);
    EXPECT_EQ(members[0]->ObjID(), 2);
    EXPECT_EQ(members[1]->ObjID(), 3);
    EXPECT_EQ(pInnerRaw->ObjID(), 4);
    EXPECT_EQ(pInnerRaw->GetMember(0)->ObjID(), 5);
    EXPECT_EQ(m_pPage->FindByID(5), pInnerRaw->GetMember(0));
    EXPECT_EQ(m_pPage->FindByID(6), nullptr);

    int nCount = 0;
    pRaw->CountShapes(nCount);
    EXPECT_EQ(nCount, 5);

    // Taking the group out frees every id in it, in visiting order.
    pRaw->ReleaseID();
    EXPECT_EQ(m_pPage->GetFreeShapeIDs(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    pRaw->ReclaimID();
    EXPECT_TRUE(m_pPage->GetFreeShapeIDs().empty());
}

TEST_F(PageIdentity, PastedShapesRecordTheirOldAndNewIds)
{
    CIdMap map;
    m_Context.SetIdMap(&map);
    auto pShape = std::make_unique<CGroup>();
    pShape->SetID(42);
    pShape->SetViewContext(&m_Context);
    pShape->AllocateID();
    EXPECT_EQ(pShape->ObjID(), 1);
    int32_t nNew = 0;
    ASSERT_TRUE(map.Lookup(42, &nNew));
    EXPECT_EQ(nNew, 1);

    // A second shape with the same old id keeps the first pair.
    auto pOther = std::make_unique<CGroup>();
    pOther->SetID(42);
    pOther->SetViewContext(&m_Context);
    pOther->AllocateID();
    EXPECT_EQ(pOther->ObjID(), 2);
    ASSERT_TRUE(map.Lookup(42, &nNew));
    EXPECT_EQ(nNew, 1);
}

TEST_F(PageIdentity, WithoutAPageTheIdBecomesZero)
{
    CContext empty;
    auto pShape = std::make_unique<CGroup>();
    pShape->SetID(9);
    pShape->SetViewContext(&empty);
    pShape->AllocateID();
    EXPECT_EQ(pShape->ObjID(), 0);
    pShape->SetViewContext(nullptr);
    pShape->SetID(9);
    pShape->AllocateID();
    EXPECT_EQ(pShape->ObjID(), 0);
    pShape->ReleaseID();  // nothing to give back to
}

}  // namespace
