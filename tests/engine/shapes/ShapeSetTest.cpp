// Whether a line moves by itself among shapes that move together: the answer
// of the set made once per drag against the walk that asks every shape's
// Contains, for chosen cases and for a sweep of random ones over nested
// groups.
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeSet.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

class CGluedLine : public CTestShape {
public:
    CGluedLine() { MakeOneDimensional(); }
    void SetTargets(CPaint* pBegin, CPaint* pEnd)
    {
        m_ConnectBegin = pBegin;
        m_ConnectEnd = pEnd;
    }
};

class ShapeSetTest : public ::testing::Test {
protected:
    ShapeSetTest()
    {
        // A group inside the page's group, holding C.
        auto pInner = std::make_unique<CGroup>();
        m_pInner = static_cast<CGroup*>(m_Page.AddShape(m_Page.m_pGroup, std::move(pInner)));
        m_pC = m_Page.AddShape(m_pInner, std::make_unique<CTestShape>());
        auto pLine = std::make_unique<CGluedLine>();
        m_pLine = static_cast<CGluedLine*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pLine)));
    }
    // The targets were never registered: the line leaves none behind.
    ~ShapeSetTest() override { m_pLine->SetTargets(nullptr, nullptr); }

    CShapePage m_Page;
    CGroup* m_pInner = nullptr;
    CPaint* m_pC = nullptr;
    CGluedLine* m_pLine = nullptr;
};

TEST_F(ShapeSetTest, TheSetAnswersAsTheWalk)
{
    CPaint* a = m_Page.m_pMemberA;
    CPaint* b = m_Page.m_pMemberB;
    CPaint* group = m_Page.m_pGroup;
    CPaint* geometry = m_Page.m_pGeometry;
    struct Case {
        const char* id;
        CPaint* pBegin;
        CPaint* pEnd;
        std::vector<CPaint*> shapes;
        BOOL bMovesByItself;
    };
    const Case cases[] = {
        {"begin-target-moves", a, geometry, {a}, FALSE},
        {"end-target-moves", geometry, a, {b, a}, FALSE},
        {"the-group-holding-the-target", a, geometry, {group}, FALSE},
        {"a-group-two-levels-up", m_pC, geometry, {group}, FALSE},
        {"the-inner-group", m_pC, geometry, {m_pInner}, FALSE},
        {"a-sibling-only", a, geometry, {b}, TRUE},
        {"a-member-of-the-target", group, geometry, {a, m_pC}, TRUE},
        {"a-free-end", a, nullptr, {a}, TRUE},
        {"null-among-the-shapes", a, geometry, {nullptr, a}, FALSE},
        {"nothing-moves", a, geometry, {}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pLine->SetTargets(c.pBegin, c.pEnd);
        EXPECT_EQ(m_pLine->IsGlueTargetIn(c.shapes), c.bMovesByItself);
        EXPECT_EQ(m_pLine->IsGlueTargetIn(CShapeSet(c.shapes)), c.bMovesByItself);
    }
    // A box moves by itself whatever moves with it.
    EXPECT_TRUE(a->IsGlueTargetIn(std::vector<CPaint*>{a}));
    EXPECT_TRUE(a->IsGlueTargetIn(CShapeSet({a})));
}

TEST_F(ShapeSetTest, RandomSelectionsOverNestedGroups)
{
    std::vector<CPaint*> shapes = {m_Page.m_pGroup,    m_Page.m_pMemberA, m_Page.m_pMemberB, m_pInner, m_pC,
                                   m_Page.m_pGeometry, m_Page.m_pText,    m_pLine,           nullptr};
    std::mt19937 random(20);
    std::uniform_int_distribution<size_t> pick(0, shapes.size() - 1);
    std::uniform_int_distribution<size_t> count(0, 5);
    for (int i = 0; i < 2000; i++) {
        SCOPED_TRACE(i);
        m_pLine->SetTargets(shapes[pick(random)], shapes[pick(random)]);
        std::vector<CPaint*> moving;
        for (size_t n = count(random); n > 0; n--)
            moving.push_back(shapes[pick(random)]);
        const CShapeSet set(moving);
        // The walk: a shape is among the moving ones when one of them
        // contains it.
        auto walk = [&moving](const CPaint* pShape) {
            bool bFound = false;
            for (const CPaint* pMoving : moving)
                bFound = bFound || (pMoving != nullptr && pShape != nullptr && pMoving->Contains(pShape));
            return bFound;
        };
        const BOOL bByItself = m_pLine->GetConnectBegin() != nullptr && m_pLine->GetConnectEnd() != nullptr
                && (walk(m_pLine->GetConnectBegin()) || walk(m_pLine->GetConnectEnd()))
            ? FALSE
            : TRUE;
        ASSERT_EQ(m_pLine->IsGlueTargetIn(set), bByItself);
        ASSERT_EQ(m_pLine->IsGlueTargetIn(moving), bByItself);
        for (const CPaint* pShape : shapes)
            ASSERT_EQ(set.Contains(pShape), walk(pShape));
    }
}

}  // namespace
