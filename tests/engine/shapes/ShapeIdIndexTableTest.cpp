// The id index's table under many ids: shapes joining, leaving in a mixed
// order and renamed, ids that crowd the same slots and ids held twice; after
// each step every id answers as the walk of the root group.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/ShapeIdIndex.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

class ShapeIdIndexTable : public ::testing::Test {
protected:
    ~ShapeIdIndexTable() override { m_Index.Detach(&m_Root); }

    CPaint* Add(int32_t nID)
    {
        auto pShape = std::make_unique<CTestShape>();
        pShape->SetID(nID);
        pShape->SetParent(&m_Root);
        CPaint* pRaw = pShape.get();
        m_Root.AddChild(std::move(pShape));
        m_IDs.push_back(nID);
        return pRaw;
    }
    // Every id ever used, and a few never used, answer as the walk does.
    void ExpectWalkAnswers()
    {
        for (int32_t nID : m_IDs)
            ASSERT_EQ(m_Index.Find(&m_Root, nID), m_Root.FindByID(nID)) << nID;
        for (int32_t nID : {0, -1, 3, 99999})
            ASSERT_EQ(m_Index.Find(&m_Root, nID), m_Root.FindByID(nID)) << nID;
    }

    CGroup m_Root;
    CShapeIdIndex m_Index;
    std::vector<int32_t> m_IDs;
};

TEST_F(ShapeIdIndexTable, AnswersAsTheWalkThroughGrowthRemovalAndRenames)
{
    // Consecutive ids, and ids a power of two apart, which crowd together
    // in tables of those sizes.
    for (int32_t n = 1; n <= 200; n++)
        Add(n * 7 + 1000);
    for (int32_t n = 1; n <= 200; n++)
        Add(n * 4096);
    m_Index.Attach(&m_Root);
    ExpectWalkAnswers();

    // Shapes join while the table grows.
    for (int32_t n = 1; n <= 300; n++)
        Add(n * 131072 + 5);
    ExpectWalkAnswers();

    // Renames, and one id given to a second shape and taken back.
    for (int i = 0; i < 50; i++) {
        CPaint* pShape = m_Root.GetMember(i * 3);
        pShape->SetID(pShape->ObjID() + 500000);
        m_IDs.push_back(pShape->ObjID());
    }
    CPaint* pTwin = m_Root.GetMember(7);
    const int32_t nShared = m_Root.GetMember(8)->ObjID();
    const int32_t nOwn = pTwin->ObjID();
    pTwin->SetID(nShared);
    ExpectWalkAnswers();
    pTwin->SetID(nOwn);
    ExpectWalkAnswers();

    // Members leave in a mixed order; the ids placed after a freed slot
    // must still be found.
    uint32_t nSeed = 7;
    while (m_Root.GetMemberCount() > 0) {
        nSeed = nSeed * 1103515245u + 12345u;
        const int n = static_cast<int>((nSeed >> 16) % static_cast<uint32_t>(m_Root.GetMemberCount()));
        std::unique_ptr<CPaint> pGone = m_Root.RemoveMember(n);
        if (m_Root.GetMemberCount() % 37 == 0)
            ExpectWalkAnswers();
    }
    ExpectWalkAnswers();
    EXPECT_EQ(m_Index.GetCount(), 1) << "the root alone";
}

TEST_F(ShapeIdIndexTable, AnIdHeldTwiceIsFoundByTheWalkUntilOneHolderIsLeft)
{
    CPaint* pFirst = Add(42);
    CPaint* pSecond = Add(42);
    m_Index.Attach(&m_Root);
    EXPECT_EQ(m_Index.Find(&m_Root, 42), pFirst);
    std::unique_ptr<CPaint> pGone = m_Root.RemoveMember(0);
    EXPECT_EQ(m_Index.Find(&m_Root, 42), pSecond) << "the holder left is found";
    std::unique_ptr<CPaint> pAlsoGone = m_Root.RemoveMember(0);
    EXPECT_EQ(m_Index.Find(&m_Root, 42), nullptr);
}

}  // namespace
