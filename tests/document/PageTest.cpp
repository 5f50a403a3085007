// Pages: the root group, shape ids handed out, freed and reclaimed, rebuilt
// from the shapes of a page that was read (damaged counters too), the
// shapes' identity operations that reach them, and the copy of a page.
#include "document/Page.h"

#include <string>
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
        // The raw pointer is taken before the move, because the drawing owns the page from AddPage
        // on.
        m_pPage = pPage.get();
        m_Drawing.AddPage(std::move(pPage));
        m_Context.SetPage(m_pPage);
        m_Context.SetDocument(&m_Drawing);
        // The context already names the page and the drawing here. Shapes find the page that hands
        // out their ids through it, not through their parent.
        m_pPage->GetRootGroup()->SetViewContext(&m_Context);
    }

    // A new empty group put on the page with a fresh id.
    CGroup* NewShape()
    {
        // AllocateID needs the view context set first, since without a page to ask the id becomes
        // 0. The raw pointer stays usable after AddChild because the root group then owns the
        // shape.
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
    // With no root group there is nothing to search, so even id 0, which a fresh root group
    // carries, finds no shape.
    EXPECT_EQ(page.FindByID(0), nullptr);
    EXPECT_EQ(m_pPage->GetRootGroup()->ObjID(), 0);
}

TEST(PageIds, CounterFreeListAndThreshold)
{
    // A page hands out numbers without a root or any shape. A freed id is taken only if it lies
    // above the reuse threshold: with threshold 0 the freed 1 comes back, with threshold 2 the
    // freed 2 stays in the list and the counter moves on to 3.
    CPage page;
    EXPECT_EQ(page.NewShapeID(), 1);
    EXPECT_EQ(page.NewShapeID(), 2);
    EXPECT_EQ(page.AppendFreeShapeID(1), 0);
    EXPECT_EQ(page.NewShapeID(), 1);
    page.SetReuseThreshold(2);
    page.AppendFreeShapeID(2);
    EXPECT_EQ(page.NewShapeID(), 3);  // 2 is not above the threshold
    EXPECT_EQ(page.GetFreeShapeIDs().size(), 1u);
    // Handing out an id does not register a shape, so 1 finds nothing.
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

    // ReleaseID only puts the number on the free list; the shape stays in the root group and keeps
    // its id. That is why c can release 3 a second time below, although a newer shape has been
    // given 3 meanwhile.
    c->ReleaseID();
    EXPECT_EQ(NewShape()->ObjID(), 3);
    // Freed last, reused first.
    b->ReleaseID();
    // The list is now 2, 3 and is used from its end: 3, then 2, and once it is empty the counter
    // goes from 3 to 4.
    c->ReleaseID();
    EXPECT_EQ(NewShape()->ObjID(), 3);
    EXPECT_EQ(NewShape()->ObjID(), 2);
    EXPECT_EQ(NewShape()->ObjID(), 4);
}

TEST_F(PageIdentity, ReuseThresholdKeepsOldGapsUnused)
{
    // The free list is 3, 4 and the threshold 5, so the last entry 4 is refused and the counter
    // gives 6 and then 7. The released 7 lies above 5 and is reused at once.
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
    // Releasing does not look for duplicates, so the list holds 1 twice.
    a->ReleaseID();
    EXPECT_EQ(m_pPage->GetFreeShapeIDs(), (std::vector<int32_t>{1, 2, 1}));
    // Reclaiming removes one entry, the first that matches: 1, 2, 1 becomes 2, 1. An id that is
    // not in the list, such as 77, leaves it unchanged.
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
    // Only the outer group is given the context, after its members were added, yet the members and
    // the nested group's child get page ids as well.
    pRaw->SetParent(m_pPage->GetRootGroup());
    pRaw->SetViewContext(&m_Context);
    pRaw->AllocateID();

    // Ids run depth first with a group before its members: the group 1, its plain members 2 and 3,
    // the inner group 4 and the child of that group 5.
    EXPECT_EQ(pRaw->ObjID(), 1);
    EXPECT_EQ(members[0]->ObjID(), 2);
    EXPECT_EQ(members[1]->ObjID(), 3);
    EXPECT_EQ(pInnerRaw->ObjID(), 4);
    EXPECT_EQ(pInnerRaw->GetMember(0)->ObjID(), 5);
    EXPECT_EQ(m_pPage->FindByID(5), pInnerRaw->GetMember(0));
    EXPECT_EQ(m_pPage->FindByID(6), nullptr);

    int nCount = 0;
    // The count includes the group itself and the shapes nested below it.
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
    // While the context has an id map, AllocateID records the pair of old and new id, which lets
    // references to the old id be translated after a paste.
    m_Context.SetIdMap(&map);
    auto pShape = std::make_unique<CGroup>();
    pShape->SetID(42);
    pShape->SetViewContext(&m_Context);
    // The shape has no parent and is not on the page; the context alone is enough to get an id.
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
    // The second shape still gets an id of its own. Only the map entry stays with the first, so 42
    // keeps leading to 1.
    EXPECT_EQ(pOther->ObjID(), 2);
    ASSERT_TRUE(map.Lookup(42, &nNew));
    EXPECT_EQ(nNew, 1);
}

TEST_F(PageIdentity, WithoutAPageTheIdBecomesZero)
{
    // Two ways to have no page: a context without one, and no context at all. In both the old id 9
    // is dropped for 0 and not kept, as it could belong to another shape.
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

// A loaded page: shapes with the given ids put on the root as they stand (no
// id handed out), the ids below 0 of a list nested in a group.
class PageRebuild : public PageIdentity {
protected:
    // The id is set directly and AllocateID is not called, so the page's counter and free list
    // know nothing of the shape until they are rebuilt.
    CGroup* Place(CGroup* pParent, int32_t nID)
    {
        auto pShape = std::make_unique<CGroup>();
        CGroup* pRaw = pShape.get();
        pRaw->SetID(nID);
        pRaw->SetParent(pParent);
        pRaw->SetViewContext(&m_Context);
        pParent->AddChild(std::move(pShape));
        return pRaw;
    }
};

TEST_F(PageRebuild, CounterFreeIdsAndThresholdFromTheShapesPresent)
{
    // The wanted counter is the larger of the counter as read and the highest id present. The
    // wanted free list holds the unused numbers from 0 up to but not including that counter: ids 1
    // and 4 with counter 7 give 0, 2, 3, 5, 6. Negative ids are ignored and duplicates count once.
    struct Row {
        const char* id;
        std::vector<int32_t> top;     // ids of the root's members
        std::vector<int32_t> nested;  // ids inside a group, the last top id
        int32_t nCounter;             // as read
        int32_t nWantCounter;
        std::vector<int32_t> wantFree;
    };
    const Row rows[] = {
        {"counter-from-ids", {1, 2, 5}, {}, 0, 5, {0, 3, 4}},
        {"counter-already-set", {1, 4}, {}, 7, 7, {0, 2, 3, 5, 6}},
        {"nested-ids-count", {1, 6}, {2, 3}, 0, 6, {0, 4, 5}},
        {"no-gaps-but-zero", {3, 1, 2}, {}, 0, 3, {0}},
        {"empty-page", {}, {}, 0, 0, {}},
        {"empty-page-counter-set", {}, {}, 3, 3, {0, 1, 2}},
        {"damaged-counter-below-ids", {1, 9}, {}, 4, 9, {0, 2, 3, 4, 5, 6, 7, 8}},
        {"damaged-negative-counter", {2}, {}, -5, 2, {0, 1}},
        {"damaged-duplicate-ids", {2, 2, 3}, {}, 0, 3, {0, 1}},
        {"damaged-negative-id", {-4, 2}, {}, 0, 2, {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CPage page;
        page.SetRootGroup(std::make_unique<CGroup>());
        // Nested ids go under the last top shape, so a row with nested ids needs at least one top
        // id; otherwise the parent would be null.
        CGroup* pLast = nullptr;
        for (int32_t nID : row.top)
            pLast = Place(page.GetRootGroup(), nID);
        for (int32_t nID : row.nested)
            Place(pLast, nID);
        page.SetIdCounter(row.nCounter);
        page.AppendFreeShapeID(77);  // a stale list is replaced
        page.RebuildFreeShapeIDs();
        EXPECT_EQ(page.GetIdCounter(), row.nWantCounter);
        EXPECT_EQ(page.GetFreeShapeIDs(), row.wantFree);
        // The threshold ends equal to the counter, so none of the listed gaps, 0 included, is
        // above it and none is handed out.
        EXPECT_EQ(page.GetReuseThreshold(), row.nWantCounter);
        // Rebuilding again changes nothing.
        page.RebuildFreeShapeIDs();
        EXPECT_EQ(page.GetFreeShapeIDs(), row.wantFree);
        // Counting goes on above every id present.
        EXPECT_EQ(page.NewShapeID(), row.nWantCounter + 1);
    }
}

TEST_F(PageRebuild, OldGapsStayUnusedNewFreedIdsAreReused)
{
    CGroup* pRoot = m_pPage->GetRootGroup();
    Place(pRoot, 1);
    CGroup* pTwo = Place(pRoot, 2);
    Place(pRoot, 5);
    // Ids 1, 2 and 5 give counter 5, threshold 5 and the free list 0, 3, 4.
    m_pPage->RebuildFreeShapeIDs();
    CGroup* pSix = NewShape();
    EXPECT_EQ(pSix->ObjID(), 6);
    // The released 2 is a number from before the rebuild and not above the threshold 5, so the
    // next shape gets 7. The released 6 was handed out after the rebuild and comes back.
    pTwo->ReleaseID();
    EXPECT_EQ(m_pPage->GetFreeShapeIDs(), (std::vector<int32_t>{0, 3, 4, 2}));
    EXPECT_EQ(NewShape()->ObjID(), 7);
    pSix->ReleaseID();
    EXPECT_EQ(NewShape()->ObjID(), 6);
}

TEST_F(PageRebuild, HugeGapsAreNotListed)
{
    struct Row {
        const char* id;
        int32_t nHighest;
        size_t nWantListed;
    };
    const Row rows[] = {
        {"at-the-limit", CPage::kMaxListedGaps + 1, static_cast<size_t>(CPage::kMaxListedGaps)},
        {"one-past-the-limit", CPage::kMaxListedGaps + 2, 0},
        {"largest-id", 2147483647, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CPage page;
        page.SetRootGroup(std::make_unique<CGroup>());
        Place(page.GetRootGroup(), 1);
        Place(page.GetRootGroup(), row.nHighest);
        page.RebuildFreeShapeIDs();
        EXPECT_EQ(page.GetIdCounter(), row.nHighest);
        // Past the limit the list stays empty and is not cut short; the counter and the threshold
        // are still set from the highest id.
        EXPECT_EQ(page.GetFreeShapeIDs().size(), row.nWantListed);
        EXPECT_EQ(page.GetReuseThreshold(), row.nHighest);
    }
}

TEST_F(PageRebuild, ACounterAtTheLargestIdHandsOutTheLowestUnusedId)
{
    CGroup* pRoot = m_pPage->GetRootGroup();
    Place(pRoot, 1);
    Place(pRoot, 2147483647);
    CGroup* pGroup = Place(pRoot, 3);
    Place(pGroup, 2);
    // The counter is now the largest int32_t and cannot be raised without overflow, so new ids
    // must come from a search for unused ones.
    m_pPage->RebuildFreeShapeIDs();
    CGroup* pNew = NewShape();
    // 1, 2 and 3 are taken, 2 by a nested shape, and 0 is not handed out, which leaves 4. NewShape
    // puts the shape on the root, so the next search arrives at 5.
    EXPECT_EQ(pNew->ObjID(), 4);
    EXPECT_EQ(NewShape()->ObjID(), 5);
    EXPECT_EQ(m_pPage->GetIdCounter(), 2147483647);
    // A freed id above the threshold is still reused first.
    m_pPage->SetReuseThreshold(0);
    pNew->ReleaseID();
    EXPECT_EQ(NewShape()->ObjID(), 4);
}

TEST_F(PageIdentity, CopyTakesADuplicateOfTheRootAndTheIds)
{
    CGroup* a = NewShape();
    NewShape();
    a->GetTransformCells()->Width.SetValue(33.0);
    // Releasing the id leaves the shape in the root group, so the copy is expected to have two
    // members as well as 1 in its free list.
    a->ReleaseID();
    m_pPage->SetName("Source");

    CPage copy;
    // These three values differ from those of the source, so the checks below can tell a value
    // that was kept from one that was copied.
    copy.SetID(4);
    copy.SetReuseThreshold(9);
    copy.SetNeedsUpdate(1);
    CDependencyRegistry* pRegistry = copy.GetDependencyRegistry();
    ASSERT_TRUE(copy.CopyFrom(*m_pPage));
    ASSERT_NE(copy.GetRootGroup(), nullptr);
    EXPECT_NE(copy.GetRootGroup(), m_pPage->GetRootGroup());
    ASSERT_EQ(copy.GetRootGroup()->GetMemberCount(), 2);
    EXPECT_NE(copy.GetRootGroup()->GetMember(0), a);
    EXPECT_EQ(copy.GetRootGroup()->GetMember(0)->GetTransformCells()->Width.GetValue(), 33.0);
    // The duplicate root keeps the context of the source.
    EXPECT_EQ(copy.GetRootGroup()->GetViewContext(), &m_Context);
    EXPECT_EQ(std::string(copy.GetName()), "Source");
    EXPECT_EQ(copy.GetIdCounter(), 2);
    EXPECT_EQ(copy.GetFreeShapeIDs(), (std::vector<int32_t>{1}));
    // What belongs to the page itself stays.
    EXPECT_EQ(copy.GetID(), 4);
    // The free list is copied but the threshold is not: with threshold 9 the copied free id 1 is
    // not reused, and the copy counts on from 2.
    EXPECT_EQ(copy.GetReuseThreshold(), 9);
    EXPECT_EQ(copy.GetNeedsUpdate(), 1);
    EXPECT_EQ(copy.GetDependencyRegistry(), pRegistry);

    // A page copied from itself stays whole.
    ASSERT_TRUE(copy.CopyFrom(copy));
    EXPECT_EQ(copy.GetRootGroup()->GetMemberCount(), 2);
    EXPECT_EQ(copy.GetFreeShapeIDs(), (std::vector<int32_t>{1}));
}

}  // namespace
