// The list operations: a list of objects to move thinned to those no other
// entry carries along, and the page emptied before a map is built into it.
#include <gtest/gtest.h>

#include "maps/BranchList.h"
#include "tests/maps/MapEditFixture.h"

namespace {

// Builds one small map for both tests: the theme carries the main branch, that one carries the sub
// branch and its sibling, and the grandchild hangs under the sub branch. One box is attached to
// the grandchild and another belongs to nothing.
class BranchListTest : public MapEdit {
protected:
    void SetUp() override
    {
        m_pTheme = Theme(CDPoint(1000, 1000));
        m_pMain = Insert(ROLE_MAIN_CURVED, m_pTheme);
        m_pSub = Insert(ROLE_SUB_CURVED, m_pMain);
        m_pSibling = Insert(ROLE_SUB_CURVED, m_pMain);
        m_pGrandchild = Insert(ROLE_SUB_CURVED, m_pSub);
        m_pAttached = AddBox(CDPoint(200, 200), false);
        // This box is tied in through its owner object and not inserted as a branch, so thinning a
        // list has to follow owners as well as parent branches.
        m_pAttached->SetOwnerObject(m_pGrandchild, 0);
        m_pFree = AddBox(CDPoint(400, 200), false);
        // The expected lists below hold only for this nesting, so a wrong parent stops the test
        // here.
        ASSERT_EQ(m_pGrandchild->GetParentBranch(), m_pSub);
    }

    CPaint* m_pTheme = nullptr;
    CPaint* m_pMain = nullptr;
    CPaint* m_pSub = nullptr;
    CPaint* m_pSibling = nullptr;
    CPaint* m_pGrandchild = nullptr;
    CPaint* m_pAttached = nullptr;
    CPaint* m_pFree = nullptr;
};

// An entry goes when any ancestor or owner up the chain is listed, not just its direct one: the
// attached box drops out for the main branch, three steps above the grandchild's box. Entries that
// stay keep their order.
TEST_F(BranchListTest, RemoveBranchDescendantsKeepsTheTopmostOnes)
{
    struct Case {
        const char* id;
        std::vector<CPaint*> list;
        std::vector<CPaint*> kept;
    };
    const Case cases[] = {
        {"a chain down to an attached object", {m_pGrandchild, m_pAttached, m_pMain, m_pSub}, {m_pMain}},
        {"siblings without their parent", {m_pSub, m_pSibling}, {m_pSub, m_pSibling}},
        {"attached to a branch outside the list", {m_pAttached, m_pSibling}, {m_pAttached, m_pSibling}},
        {"attached below a listed branch", {m_pAttached, m_pMain}, {m_pMain}},
        {"the theme takes everything", {m_pSibling, m_pTheme, m_pFree}, {m_pTheme, m_pFree}},
        {"grandchild under the theme", {m_pGrandchild, m_pTheme}, {m_pTheme}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The call thins the vector in place, so it works on a copy of the constant case.
        std::vector<CPaint*> list = c.list;
        branch_list::RemoveBranchDescendants(list);
        EXPECT_EQ(list, c.kept);
    }
}

TEST_F(BranchListTest, DeleteAllShapesEmptiesThePageButForRefusedObjects)
{
    m_pFree->SetProtection(LOCK_DELETE);
    // The fixture's own edits must have left undo steps, or the zero checked after the deletion
    // would prove nothing.
    ASSERT_GT(UndoCount(), 0);
    branch_list::DeleteAllShapes(m_View);
    ASSERT_EQ(Root()->GetMemberCount(), 1);
    EXPECT_EQ(Root()->GetMember(0), m_pFree);
    // Nothing was recorded, and no step names the deleted objects.
    EXPECT_EQ(UndoCount(), 0);

    m_pFree->SetProtection(0);
    branch_list::DeleteAllShapes(m_View);
    EXPECT_EQ(Root()->GetMemberCount(), 0);
    // A second call on the page just emptied must be harmless.
    branch_list::DeleteAllShapes(m_View);
    EXPECT_EQ(Root()->GetMemberCount(), 0);
}

}  // namespace
