// The glue search index of a page preparation: on randomised pages (fixed
// seeds) of boxes sharing connection points and side middles, turned and
// flipped groups, busy shapes and lines lying on them, the preparation finds
// exactly the glue that the plain walks find: the same target, glue type,
// connection point and end position for every end. So does a preparation of
// the page's shapes as a list inserted together.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/GlueSearchIndex.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A page built from a seed; the same seed builds the same page.
class RandomGluePage {
public:
    explicit RandomGluePage(unsigned nSeed)
        : m_Random(nSeed)
    {
        CGroup* pRoot = m_Page.m_pRoot;
        // A turned and flipped group large enough to be indexed itself,
        // holding boxes and lines of its own.
        auto pGroup = std::make_unique<CGroup>();
        CTransformCells& t = *pGroup->GetTransformCells();
        t.Width.SetValue(400);
        t.Height.SetValue(300);
        t.PinX.SetValue(250);
        t.PinY.SetValue(150);
        t.LocPinX.SetValue(200);
        t.LocPinY.SetValue(150);
        t.Angle.SetValue(0.5);
        t.FlipX.SetValue(1);
        pGroup->UpdateLocPinCache();
        m_pGroup = static_cast<CGroup*>(m_Page.AddShape(pRoot, std::move(pGroup)));
        for (int i = 0; i < 60; i++)
            AddBox(Pick(2) == 0 ? m_pGroup : pRoot);
        for (int i = 0; i < 40; i++)
            AddLine(Pick(3) == 0 ? m_pGroup : pRoot);
        // Some shapes are busy: they take no shape glue.
        for (int i = 0; i < 6; i++)
            m_Shapes[Pick(static_cast<int>(m_Shapes.size()))]->SetInteractionState(0);
        // A busy group refuses for its members too, idle as they are.
        if (Pick(2) == 0)
            m_pGroup->CPaint::SetInteractionState(0);
    }

    void Prepare() { m_Page.m_pRoot->Recalculate(&m_Page.m_Context, nullptr); }

    // Prepared again as shapes inserted together are (a paste): the root's
    // members one by one, each line searching the list.
    void PrepareAsInserted()
    {
        std::vector<CPaint*> inserted;
        for (int i = 0; i < m_Page.m_pRoot->GetMemberCount(); i++)
            inserted.push_back(m_Page.m_pRoot->GetMember(i));
        CGlueSearchScope scope;
        for (CPaint* pShape : inserted)
            pShape->Recalculate(&m_Page.m_Context, &inserted);
    }

    // What each line's ends are glued to, as text.
    std::vector<std::string> Glue() const
    {
        std::vector<std::string> result;
        for (CPaint* pLine : m_Lines) {
            std::string s;
            for (int nEnd = 0; nEnd < 2; nEnd++) {
                CPaint* pTarget = nEnd == 0 ? pLine->GetConnectBegin() : pLine->GetConnectEnd();
                const CCell* pRef = pLine->GetConnectCell(nEnd == 0 ? 0 : 2)->GetTarget();
                int nPoint = -1;
                for (size_t i = 0; pTarget != nullptr && i < pTarget->GetConnections().size(); i++)
                    if (pRef == &pTarget->GetConnections()[i]->X)
                        nPoint = static_cast<int>(i);
                const CDoubleCell& x = nEnd == 0 ? pLine->BeginX : pLine->EndX;
                const CDoubleCell& y = nEnd == 0 ? pLine->BeginY : pLine->EndY;
                s += std::to_string(IndexOf(pTarget)) + "/" + std::to_string(nPoint) + "@"
                    + std::to_string(x.GetValue()) + "," + std::to_string(y.GetValue()) + " ";
            }
            result.push_back(s);
        }
        return result;
    }

private:
    int Pick(int n) { return static_cast<int>(m_Random() % static_cast<unsigned>(n)); }

    int IndexOf(const CPaint* pShape) const
    {
        if (pShape == m_pGroup)
            return 1000;
        for (size_t i = 0; i < m_Shapes.size(); i++)
            if (m_Shapes[i] == pShape)
                return static_cast<int>(i);
        return pShape == nullptr ? -1 : -2;
    }

    // Boxes of a few sizes on a coarse grid, so that points and sides of
    // several boxes fall on one another.
    void AddBox(CGroup* pGroup)
    {
        auto pBox = std::make_unique<CTestShape>();
        pBox->Place(20.0 * (1 + Pick(2)), 10.0 * (1 + Pick(2)), 10.0 * Pick(12), 10.0 * Pick(8));
        if (Pick(5) == 0)
            pBox->GetTransformCells()->FlipY.SetValue(1);
        for (int i = Pick(3); i > 0; i--) {
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(10.0 * Pick(3));
            pPoint->Y.SetValue(5.0 * Pick(3));
            pBox->GetConnections().push_back(std::move(pPoint));
        }
        m_Shapes.push_back(m_Page.AddShape(pGroup, std::move(pBox)));
    }

    // A line whose ends lie on a point or side middle of a box (or
    // nowhere), in the line's group's units.
    void AddLine(CGroup* pGroup)
    {
        auto pLine = std::make_unique<CTestShape>();
        pLine->Place(10, 1, 0, 0);
        pLine->MakeOneDimensional();
        pLine->SetGlueTypes(Pick(2), Pick(2));
        CTestShape* pRaw = pLine.get();
        m_Page.AddShape(pGroup, std::move(pLine));
        for (int nEnd = 0; nEnd < 2; nEnd++) {
            CPaint* pBox = m_Shapes[static_cast<size_t>(Pick(static_cast<int>(m_Shapes.size())))];
            if (Pick(8) == 0)
                pBox = m_pGroup;
            const CTransformCells& t = *pBox->GetTransformCells();
            CDPoint local(3.0, 3.0);
            if (Pick(2) == 0 && !pBox->GetConnections().empty()) {
                const CCellPoint& point = *pBox->GetConnections()[0];
                local = CDPoint(point.X.GetValue(), point.Y.GetValue());
            } else if (Pick(4) != 0) {
                local = CPaint::FramePoint(1 + 2 * Pick(4), t.Width.GetValue(), t.Height.GetValue());
            }
            const CDPoint p = pGroup->PageToLocal(pBox->LocalToPage(local));
            (nEnd == 0 ? pRaw->BeginX : pRaw->EndX).SetValue(p.x);
            (nEnd == 0 ? pRaw->BeginY : pRaw->EndY).SetValue(p.y);
        }
        m_Shapes.push_back(pRaw);
        m_Lines.push_back(pRaw);
    }

    std::mt19937 m_Random;
    CShapePage m_Page;
    CGroup* m_pGroup = nullptr;
    std::vector<CPaint*> m_Shapes;
    std::vector<CPaint*> m_Lines;
};

class GlueSearchIndex : public ::testing::Test {
protected:
    ~GlueSearchIndex() override { CGlueSearchIndex::SetEnabled(true); }
};

TEST_F(GlueSearchIndex, FindsWhatThePlainSearchFinds)
{
    for (unsigned nSeed = 1; nSeed <= 40; nSeed++) {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        CGlueSearchIndex::SetEnabled(false);
        RandomGluePage plain(nSeed);
        plain.Prepare();
        CGlueSearchIndex::SetEnabled(true);
        RandomGluePage indexed(nSeed);
        indexed.Prepare();
        const std::vector<std::string> expected = plain.Glue();
        const std::vector<std::string> actual = indexed.Glue();
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); i++) {
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_EQ(actual[i], expected[i]);
        }
    }
}

TEST_F(GlueSearchIndex, FindsWhatThePlainSearchFindsInAnInsertedList)
{
    for (unsigned nSeed = 1; nSeed <= 40; nSeed++) {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        CGlueSearchIndex::SetEnabled(false);
        RandomGluePage plain(nSeed);
        plain.Prepare();
        plain.PrepareAsInserted();
        CGlueSearchIndex::SetEnabled(true);
        RandomGluePage indexed(nSeed);
        indexed.Prepare();
        indexed.PrepareAsInserted();
        EXPECT_EQ(indexed.Glue(), plain.Glue());
    }
}

}  // namespace
