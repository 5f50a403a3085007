// Groups: the member list and its guide rule, parent and context links,
// finding shapes by id through nested groups, and what a group passes on to
// its members.
#include "engine/shapes/Group.h"

#include <gtest/gtest.h>

#include "engine/shapes/ShapeCodes.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

TEST(Group, DefaultsOfAGroup)
{
    CGroup group;
    EXPECT_EQ(group.GetType(), SHAPE_GROUP);
    EXPECT_EQ(group.GetMemberCount(), 0);
    EXPECT_EQ(group.GetMember(0), nullptr);
    // A group without a role code gets the double-click action 3.
    EXPECT_EQ(group.GetDblClickAction(), 3);
    // The double-click action is read again only after both the role and InitDefaults, and with
    // this role code it comes out as 2 instead of 3.
    group.SetRole(ROLE_MAIN_CLOUDY);
    group.InitDefaults();
    EXPECT_EQ(group.GetDblClickAction(), 2);
}

// A new shape goes in front of the first guide, and a new guide goes to the very end. With {path,
// guide, guide} in the list, adding a path gives index 1 and adding a guide gives index 3; with
// guides alone, a path lands at 0.
TEST(Group, AddChildKeepsGuidesBehindOtherMembers)
{
    struct Row {
        const char* id;
        std::vector<int> before;  // member types
        int nAdd;
        // Checked three ways: as AddChild's return value, as the place where GetMember finds the
        // shape, and as the answer of IndexOfMember.
        int nIndex;
    };
    const Row rows[] = {
        {"empty-shape", {}, SHAPE_PATH, 0},
        {"empty-guide", {}, SHAPE_GUIDE, 0},
        {"after-shapes", {SHAPE_PATH, SHAPE_PATH}, SHAPE_PATH, 2},
        {"shape-before-guides", {SHAPE_PATH, SHAPE_GUIDE, SHAPE_GUIDE}, SHAPE_PATH, 1},
        {"guide-appended", {SHAPE_PATH, SHAPE_GUIDE, SHAPE_GUIDE}, SHAPE_GUIDE, 3},
        {"only-guides", {SHAPE_GUIDE, SHAPE_GUIDE}, SHAPE_PATH, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CGroup group;
        // The starting list goes through AddChild as well, so each row must name its shapes before
        // its guides; a mixed order would be rearranged before the real step.
        for (int nType : row.before)
            group.AddChild(std::make_unique<CTestShape>(nType));
        auto pShape = std::make_unique<CTestShape>(row.nAdd);
        // The raw pointer is taken first because the move into AddChild leaves pShape empty.
        CTestShape* pRaw = pShape.get();
        EXPECT_EQ(group.AddChild(std::move(pShape)), row.nIndex);
        EXPECT_EQ(group.GetMember(row.nIndex), pRaw);
        EXPECT_EQ(group.IndexOfMember(pRaw), row.nIndex);
    }
}

TEST(Group, MemberIndexOutsideTheListIsNull)
{
    CShapePage page;
    EXPECT_EQ(page.m_pGroup->GetMember(-1), nullptr);
    // The group holds two members, so 2 is the first index past the end.
    EXPECT_EQ(page.m_pGroup->GetMember(2), nullptr);
    EXPECT_EQ(page.m_pGroup->GetMemberCount(), 2);
    EXPECT_EQ(page.m_pRoot->GetMemberCount(), 3);
    EXPECT_EQ(page.m_pGroup->RemoveMember(5), nullptr);
}

TEST(Group, FixturePageHasItsIdsLinksAndContext)
{
    CShapePage page;
    struct Row {
        const char* id;
        CPaint* pShape;
        int nID;
        CPaint* pParent;
    };
    const Row rows[] = {
        {"root", page.m_pRoot, 0, nullptr},
        {"group", page.m_pGroup, 1, page.m_pRoot},
        {"member-a", page.m_pMemberA, 2, page.m_pGroup},
        {"member-b", page.m_pMemberB, 3, page.m_pGroup},
        {"geometry", page.m_pGeometry, 4, page.m_pRoot},
        {"text", page.m_pText, 5, page.m_pRoot},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.pShape->ObjID(), row.nID);
        EXPECT_EQ(row.pShape->GetParent(), row.pParent);
        EXPECT_EQ(row.pShape->GetViewContext(), &page.m_Context);
        // The root group finds every shape of the page, nested ones too.
        EXPECT_EQ(page.m_pRoot->FindByID(row.nID), row.pShape);
        EXPECT_EQ(page.m_Page.FindByID(row.nID), row.pShape);
        EXPECT_TRUE(page.m_pRoot->Contains(row.pShape));
    }
    // The counter holds the last id given out, not the next one: five shapes below the root use
    // ids 1 to 5, so a search for 6 finds nothing.
    EXPECT_EQ(page.m_Page.GetIdCounter(), 5);
    EXPECT_EQ(page.m_pRoot->FindByID(6), nullptr);
    // A search covers only the group's own subtree. Id 4 is the geometry shape, a sibling of the
    // group, so the root finds it and the group does not.
    EXPECT_EQ(page.m_pGroup->FindByID(4), nullptr);
    EXPECT_FALSE(page.m_pGroup->Contains(page.m_pGeometry));
    // A group counts as containing itself.
    EXPECT_TRUE(page.m_pGroup->Contains(page.m_pGroup));
    // Each geometry row belongs to its section and shape.
    CGeometry* pSection = page.m_pGeometry->GetSection(0);
    ASSERT_NE(pSection, nullptr);
    EXPECT_EQ(page.m_pGeometry->GetSectionCount(), 1);
    EXPECT_EQ(pSection->GetRowCount(), 3);
    EXPECT_EQ(pSection->GetRow(2), page.m_pRows[2]);
    EXPECT_EQ(page.m_pRows[2]->GetSection(), pSection);
    EXPECT_EQ(page.m_pRows[2]->GetOwner(), page.m_pGeometry);
    // GetCell hands out the address of the row's own cell, so a write through it changes the row;
    // an index without a cell, such as 6 below, gives null.
    EXPECT_EQ(page.m_pRows[2]->GetCell(ROW_CELL_D), &page.m_pRows[2]->D);
    EXPECT_EQ(page.m_pRows[0]->GetCell(ROW_CELL_X), &page.m_pRows[0]->X);
    EXPECT_EQ(page.m_pRows[0]->GetCell(6), nullptr);
    EXPECT_NE(page.m_pText->GetTextBlock(1), nullptr);
}

TEST(Group, NestedGroupsFindTheirMembersAndNothingElse)
{
    CShapePage page;
    auto pInner = std::make_unique<CGroup>();
    // The page takes ownership, so later steps work with the returned pointer.
    CGroup* pInnerRaw = static_cast<CGroup*>(page.AddShape(page.m_pGroup, std::move(pInner)));
    auto pDeep = std::make_unique<CTestShape>();
    CPaint* pDeepRaw = page.AddShape(pInnerRaw, std::move(pDeep));
    EXPECT_EQ(pInnerRaw->ObjID(), 6);
    EXPECT_EQ(pDeepRaw->ObjID(), 7);
    EXPECT_EQ(page.m_pRoot->FindByID(7), pDeepRaw);
    EXPECT_EQ(page.m_pGroup->FindByID(7), pDeepRaw);
    // Id 2 is a member of the outer group; a search never climbs from the inner group to its
    // parent.
    EXPECT_EQ(pInnerRaw->FindByID(2), nullptr);
    EXPECT_TRUE(page.m_pGroup->Contains(pDeepRaw));
    EXPECT_EQ(pDeepRaw->GetParent()->GetParent(), page.m_pGroup);

    // CountShapes reports through this reference, so it starts at zero.
    int nCount = 0;
    page.m_pRoot->CountShapes(nCount);
    EXPECT_EQ(nCount, 8);  // the root, seven shapes
}

TEST(Group, ContextParentStateFlagsAndLayerReachEveryMember)
{
    CShapePage page;
    CTestViewContext other;
    CGroup* pGroup = page.m_pGroup;
    pGroup->SetViewContext(&other);
    pGroup->SetInteractionState(INTERACT_MOVE);
    // 0x30 sets bits 0x10 and 0x20, and removing 0x10 leaves 0x20, so the value expected below
    // shows that both calls reached the members.
    pGroup->AddFlags(0x30);
    pGroup->RemoveFlags(0x10);
    pGroup->SetLayer(4);
    for (CTestShape* pMember : {page.m_pMemberA, page.m_pMemberB}) {
        EXPECT_EQ(pMember->GetViewContext(), &other);
        EXPECT_EQ(pMember->GetInteraction(), INTERACT_MOVE);
        EXPECT_EQ(pMember->GetRuntimeFlags(), 0x20);
        EXPECT_EQ(pMember->GetLayer(), 4);
    }
    EXPECT_EQ(pGroup->GetViewContext(), &other);
    EXPECT_EQ(pGroup->GetRuntimeFlags(), 0x20);

    // SetParent gives the members the group itself.
    page.m_pMemberA->SetParent(nullptr);
    // The member's link was cleared just before, so finding the group there shows that SetParent
    // renews the links below it and does not hand its own argument, the root, down to them.
    pGroup->SetParent(page.m_pRoot);
    EXPECT_EQ(page.m_pMemberA->GetParent(), pGroup);
    EXPECT_EQ(pGroup->GetParent(), page.m_pRoot);
}

// Rotate, delete and flip locks of a member count for the groups above it, while width and move
// locks stay with the member.
TEST(Group, LockedMembersLockTheGroupForSomeKinds)
{
    struct Row {
        const char* id;
        int32_t nMemberBits;
        int nKind;
        bool bLocked;
    };
    const Row rows[] = {
        {"rotate", LOCK_ROTATE, 1, true},           {"delete", LOCK_DELETE, 7, true},
        {"flipx", LOCK_FLIP_X, 12, true},           {"flipy", LOCK_FLIP_Y, 13, true},
        {"width-not-passed", LOCK_WIDTH, 5, false}, {"movex-not-passed", LOCK_MOVE_X, 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CShapePage page;
        // Only the second member is locked, so the group has to look past its first one; the root,
        // one level higher, must give the same answer through the nested group.
        page.m_pMemberB->SetProtection(row.nMemberBits);
        EXPECT_EQ(page.m_pGroup->IsLocked(row.nKind) != FALSE, row.bLocked);
        EXPECT_EQ(page.m_pRoot->IsLocked(row.nKind) != FALSE, row.bLocked);
    }
    CShapePage page;
    // The group's own width lock does count for kind 5, unlike the member's in the rows above.
    page.m_pGroup->SetProtection(LOCK_WIDTH);
    EXPECT_TRUE(page.m_pGroup->IsLocked(5));
}

TEST(Group, TextBlockOfAGroupIsAMembersOnlyForFlagZero)
{
    CShapePage page;
    // The text shape does have a block for flag 1, yet the root does not pass it on; only flag 0
    // reaches down to a member's block.
    EXPECT_EQ(page.m_pRoot->GetTextBlock(1), nullptr);
    EXPECT_EQ(page.m_pRoot->GetTextBlock(0), page.m_pText->GetTextBlock(0));
    EXPECT_EQ(page.m_pGroup->GetTextBlock(0), nullptr);
}

TEST(Group, CloneCopiesMembersAndPlacement)
{
    CShapePage page;
    page.m_pGroup->GetTransformCells()->Angle.SetValue(0.5);
    std::unique_ptr<CPaint> pClone = page.m_pGroup->Clone();
    ASSERT_NE(pClone, nullptr);
    ASSERT_EQ(pClone->GetMemberCount(), 2);
    EXPECT_EQ(pClone->GetTransformCells()->Angle.GetValue(), 0.5);
    // The copied members must point to the clone; a link left on the source group would tie the
    // two trees together.
    EXPECT_EQ(pClone->GetMember(0)->GetParent(), pClone.get());
    EXPECT_NE(pClone->GetMember(0), page.m_pMemberA);
    // Copies keep the ids of their originals, here member B's 3, so a clone's ids are not new
    // ones.
    EXPECT_EQ(pClone->GetMember(1)->ObjID(), 3);
}

TEST(Group, ClearDeletesTheMembers)
{
    CShapePage page;
    page.m_pGroup->Clear();
    EXPECT_EQ(page.m_pGroup->GetMemberCount(), 0);
    // Looked up by id, because the fixture's raw member pointers must not be followed after Clear.
    EXPECT_EQ(page.m_pRoot->FindByID(2), nullptr);
    EXPECT_TRUE(page.m_pGroup->GetHandles().empty());
}

TEST(Group, RemovedMemberCanBeHandedBack)
{
    CShapePage page;
    // Ownership passes to the caller, so the shape lives on outside the group and its address
    // stays valid for the checks below.
    std::unique_ptr<CPaint> pMember = page.m_pGroup->RemoveMember(0);
    ASSERT_EQ(pMember.get(), page.m_pMemberA);
    pMember->ReleaseID();
    EXPECT_EQ(page.m_Page.GetFreeShapeIDs(), (std::vector<int32_t>{2}));
    EXPECT_EQ(page.m_pRoot->FindByID(2), nullptr);
    // The id is taken off the free list while pMember still holds the shape; after the move into
    // AddChild the pointer is empty.
    pMember->ReclaimID();
    page.m_pGroup->AddChild(std::move(pMember));
    EXPECT_TRUE(page.m_Page.GetFreeShapeIDs().empty());
    EXPECT_EQ(page.m_pRoot->FindByID(2), page.m_pMemberA);
}

}  // namespace
