// Cloning a group: nested groups come out whole with their guides behind
// the other members, and a member that cannot be cloned makes the clone fail
// as a whole, the copies made so far going with it.
#include <gtest/gtest.h>

#include "tests/engine/shapes/GroupPageFixture.h"

namespace {

// A member whose clone fails.
class CUncloneableShape : public CBoxShape {
public:
    std::unique_ptr<CPaint> Clone() const override { return nullptr; }
};

TEST(GroupClone, NestedMembersComeOutWholeInTheirOrder)
{
    CGroupPage page;
    CGroup* pGroup = page.AddGroup(200, 200, 100, 100);
    page.AddBox(pGroup, 11, 10, 20, 20);
    page.AddGuide(pGroup, 5, 5);
    CGroup* pInner = page.AddGroup(pGroup, 50, 50, 100, 100);
    page.AddBox(pInner, 12, 10, 25, 25);
    std::unique_ptr<CPaint> pClone = pGroup->Clone();
    ASSERT_NE(pClone, nullptr);
    ASSERT_EQ(pClone->GetMemberCount(), 3);
    EXPECT_DOUBLE_EQ(pClone->GetMember(0)->GetTransformCells()->Width.GetValue(), 11);
    EXPECT_EQ(pClone->GetMember(1)->GetType(), SHAPE_GROUP) << "the guide stays behind the other members";
    EXPECT_EQ(pClone->GetMember(2)->GetType(), SHAPE_GUIDE);
    const CPaint* pInnerClone = pClone->GetMember(1);
    ASSERT_EQ(pInnerClone->GetMemberCount(), 1);
    EXPECT_NE(pInnerClone->GetMember(0), pInner->GetMember(0));
    EXPECT_DOUBLE_EQ(pInnerClone->GetMember(0)->GetTransformCells()->Width.GetValue(), 12);
    EXPECT_EQ(pInnerClone->GetMember(0)->GetParent(), pInnerClone);
    EXPECT_DOUBLE_EQ(pInnerClone->GetTransformCells()->PinX.GetValue(), 100);
}

TEST(GroupClone, AMemberThatCannotBeClonedFailsTheWholeClone)
{
    struct Case {
        const char* id;
        bool bNested;
    };
    const Case cases[] = {{"direct-member", false}, {"nested-member", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroupPage page;
        CGroup* pGroup = page.AddGroup(200, 200, 100, 100);
        page.AddBox(pGroup, 10, 10, 20, 20);
        CGroup* pHolder = c.bNested ? page.AddGroup(pGroup, 50, 50, 100, 100) : pGroup;
        page.AddBox(pHolder, 10, 10, 20, 20);
        page.m_Page.AddShape(pHolder, std::make_unique<CUncloneableShape>());
        page.AddBox(pGroup, 10, 10, 20, 20);
        // The sanitizer build checks that the copies made so far are freed.
        EXPECT_EQ(pGroup->Clone(), nullptr);
        EXPECT_EQ(pGroup->GetMemberCount(), c.bNested ? 3 : 4) << "the original is left as it was";
    }
}

}  // namespace
