// A group's snaps and text hit through its members: the nearest frame edge
// or point among the members (the first of equals, the group's own points
// too for the nearest point), nothing outside the group's box or while a
// member is hidden, and the text hit of the top member under the point.
#include <gtest/gtest.h>

#include "tests/engine/shapes/GroupPageFixture.h"
#include "tests/engine/shapes/LayerDrawing.h"

namespace {

using drawtest::kHiddenLayer;

class CHiddenLayerDrawing : public CTestDrawing {
public:
    BOOL IsLayerVisible(int n) const override { return n == kHiddenLayer ? FALSE : TRUE; }
};

// A shape that answers a text hit with its own code wherever it is asked.
class CTextHitShape : public CBoxShape {
public:
    explicit CTextHitShape(int nAnswer, int nType = SHAPE_PATH)
        : CBoxShape(nType)
        , m_nAnswer(nAnswer)
    {
    }
    int HitText(const CDPoint&) override { return m_nAnswer; }

    int m_nAnswer;
};

// A group of 100 x 100 from (0, 0), holding A over (10, 40)-(30, 60) and B
// over (25, 40)-(45, 60), with its box made from theirs.
struct SnapGroup {
    SnapGroup()
    {
        m_pGroup = m_Page.AddGroup(100, 100, 50, 50);
        m_pA = m_Page.AddBox(m_pGroup, 20, 20, 20, 50);
        m_pB = m_Page.AddBox(m_pGroup, 20, 20, 35, 50);
        m_pGroup->UpdateBounds();
    }

    CGroupPage m_Page;
    CGroup* m_pGroup = nullptr;
    CBoxShape* m_pA = nullptr;
    CBoxShape* m_pB = nullptr;
};

TEST(GroupSnap, FrameSnapTakesTheNearestMembersEdge)
{
    struct Case {
        const char* id;
        CDPoint point;
        int nResult;
        CDPoint out;
    };
    const CDPoint untouched(-1, -1);
    const Case cases[] = {
        {"nearer-to-b", {27, 50}, 1, {25, 50}},
        {"nearer-to-a", {29, 50}, 1, {30, 50}},
        {"equal-first-wins", {27.5, 50}, 1, {30, 50}},
        {"outside-the-group", {400, 400}, 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SnapGroup group;
        CDPoint out = untouched;
        EXPECT_EQ(group.m_pGroup->SnapToFrame(c.point, out), c.nResult);
        EXPECT_DOUBLE_EQ(out.x, c.out.x);
        EXPECT_DOUBLE_EQ(out.y, c.out.y);
    }
}

TEST(GroupSnap, NearestPointAmongTheGroupsAndTheMembers)
{
    struct Case {
        const char* id;
        CDPoint point;
        bool bHideB;
        int nResult;
        CDPoint out;
    };
    const CDPoint untouched(-1, -1);
    const Case cases[] = {
        {"members-side", {12, 50}, false, 1, {10, 50}},
        {"groups-centre", {48, 52}, false, 1, {50, 50}},
        {"groups-side", {97, 40}, false, 1, {100, 50}},
        {"a-member-hidden", {12, 50}, true, 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SnapGroup group;
        CHiddenLayerDrawing drawing;
        group.m_Page.m_Page.m_Context.SetDocument(&drawing);
        if (c.bHideB)
            group.m_pB->SetLayer(kHiddenLayer);
        CDPoint out = untouched;
        EXPECT_EQ(group.m_pGroup->SnapToNearestPoint(c.point, out), c.nResult);
        EXPECT_DOUBLE_EQ(out.x, c.out.x);
        EXPECT_DOUBLE_EQ(out.y, c.out.y);
        group.m_Page.m_Page.m_Context.SetDocument(&group.m_Page.m_Page.m_Drawing);
    }
}

TEST(GroupSnap, TextHitAsksFromTheTopInsideTheGroupsBox)
{
    struct Case {
        const char* id;
        CDPoint point;
        int nTopAnswer;
        int nResult;
    };
    const Case cases[] = {
        {"top-member", {20, 50}, 7, 7},
        {"next-below", {20, 50}, 0, 5},
        {"outside-the-box", {300, 300}, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroupPage page;
        CGroup* pGroup = page.AddGroup(100, 100, 50, 50);
        auto add = [&](int nAnswer, int nType) {
            auto pShape = std::make_unique<CTextHitShape>(nAnswer, nType);
            pShape->Place(20, 20, 20, 50);
            page.m_Page.AddShape(pGroup, std::move(pShape));
        };
        add(3, SHAPE_PATH);
        add(5, SHAPE_PATH);
        // A guide stands on top of the list: its text counts too.
        add(c.nTopAnswer, SHAPE_GUIDE);
        pGroup->UpdateBounds();
        EXPECT_EQ(pGroup->HitText(c.point), c.nResult);
    }
}

}  // namespace
