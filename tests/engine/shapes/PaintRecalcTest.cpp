// Recalculation of real shapes on a page with its dependency registry:
// formulas across shapes, the change notice and the pending updates, cells
// relative to the size, registry marks, and point glue that follows its
// target, lets go of it and stops when two connectors move each other.
#include "engine/shapes/Paint.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "engine/shapes/Shape.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A test shape that records the change notices and pending updates the
// recalculation gives it, and whose ends can be glued to connection points.
class CRecalcShape : public CTestShape {
public:
    int OnCellChanged(CCell* pCell) override
    {
        m_Changed[pCell]++;
        return CPaint::OnCellChanged(pCell);
    }
    int RecalcGlue() override
    {
        m_nGlueRuns++;
        m_nFlagsSeen |= m_UpdateFlags;
        return CPaint::RecalcGlue();
    }
    void RecalcEndPoints() override
    {
        m_nEndPointRuns++;
        CPaint::RecalcEndPoints();
    }
    // Makes the shape one-dimensional with the end glued (point glue) to
    // the connection point of the target.
    void GlueEnd(bool bEnd, CPaint* pTarget, CCellPoint* pPoint)
    {
        m_2D = 0;
        (bEnd ? m_ConnectEnd : m_ConnectBegin) = pTarget;
        (bEnd ? m_ConnectTypeEnd : m_ConnectTypeBegin) = 0;
        (bEnd ? m_ConnectEndX : m_ConnectBeginX).SetTarget(&pPoint->X);
        (bEnd ? m_ConnectEndY : m_ConnectBeginY).SetTarget(&pPoint->Y);
    }
    int ChangedCount(CCell* pCell) const
    {
        auto it = m_Changed.find(pCell);
        return it != m_Changed.end() ? it->second : 0;
    }

    std::map<CCell*, int> m_Changed;
    int m_nGlueRuns = 0;
    int32_t m_nFlagsSeen = 0;
    int m_nEndPointRuns = 0;
};

class PaintRecalc : public ::testing::Test {
protected:
    CRecalcShape* AddRecalcShape(double dWidth, double dHeight, double dPinX, double dPinY)
    {
        auto pShape = std::make_unique<CRecalcShape>();
        pShape->Place(dWidth, dHeight, dPinX, dPinY);
        return static_cast<CRecalcShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pShape)));
    }
    static void SetFormula(CCell& cell, CPaint* pShape, const std::string& strText)
    {
        cell.SetFormulaText(strText.c_str());
        ASSERT_EQ(cell.CompileFormula(pShape), 1) << strText;
    }
    // One editing operation: the cell gets the value, its shape is told,
    // the cell is queued and the run ends the operation.
    void Edit(CPaint* pShape, CDoubleCell& cell, double dValue)
    {
        CPageBase& page = m_Page.m_Page;
        page.BeginRecalc();
        cell.SetValue(dValue);
        pShape->OnCellChanged(&cell);
        EXPECT_EQ(page.QueueRecalc(&cell, pShape), 1);
        page.EndRecalc();
    }
    CDependencyRegistry& Registry() { return *m_Page.m_Page.GetDependencyRegistry(); }
    static std::string Id(const CPaint* pShape) { return "ObjID" + std::to_string(pShape->ObjID()); }

    CShapePage m_Page;
};

TEST_F(PaintRecalc, FormulaReadingWidthIsEvaluatedOnceAndItsShapeTold)
{
    CRecalcShape* pShape = AddRecalcShape(40.0, 20.0, 100.0, 100.0);
    pShape->GetVariables().push_back(std::make_unique<CShapeVariable>());
    CDoubleCell& x = pShape->GetVariables()[0]->X;
    SetFormula(x, pShape, "Width*2");
    Edit(pShape, pShape->GetTransformCells()->Width, 75.0);
    EXPECT_EQ(x.GetNumber(), 150.0);
    EXPECT_EQ(pShape->ChangedCount(&x), 1);
    EXPECT_EQ(pShape->m_nGlueRuns, 1);
    EXPECT_EQ(pShape->GetRuntimeFlags(), 0);
}

TEST_F(PaintRecalc, ChainAndFanAcrossShapes)
{
    CRecalcShape* a = AddRecalcShape(10.0, 10.0, 0.0, 0.0);
    CRecalcShape* b = AddRecalcShape(10.0, 10.0, 0.0, 0.0);
    CRecalcShape* c = AddRecalcShape(10.0, 10.0, 0.0, 0.0);
    CRecalcShape* d = AddRecalcShape(10.0, 10.0, 0.0, 0.0);
    // b and d read a (a fan), c reads b (a chain).
    SetFormula(b->GetTransformCells()->PinX, b, Id(a) + ".Width*2");
    SetFormula(c->GetTransformCells()->PinY, c, Id(b) + ".OriginX+1");
    SetFormula(d->GetTransformCells()->Angle, d, Id(a) + ".Width/100");
    Edit(a, a->GetTransformCells()->Width, 30.0);
    EXPECT_EQ(b->GetTransformCells()->PinX.GetValue(), 60.0);
    EXPECT_EQ(c->GetTransformCells()->PinY.GetValue(), 61.0);
    EXPECT_DOUBLE_EQ(d->GetTransformCells()->Angle.GetValue(), 0.3);

    struct Row {
        const char* id;
        CRecalcShape* pShape;
        CCell* pCell;
        int32_t nBits;  // some of the pending updates the change records
    } rows[] = {
        {"pin", b, &b->GetTransformCells()->PinX, 0x80 | 0x400},
        {"pin y", c, &c->GetTransformCells()->PinY, 0x80 | 0x400},
        {"angle", d, &d->GetTransformCells()->Angle, 0x80 | 0x100000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.pShape->ChangedCount(row.pCell), 1);
        EXPECT_EQ(row.pShape->m_nGlueRuns, 1);
        EXPECT_EQ(row.pShape->m_nFlagsSeen & row.nBits, row.nBits);
        EXPECT_EQ(row.pShape->GetRuntimeFlags(), 0);
    }
    EXPECT_EQ(m_Page.m_Page.GetNeedsUpdate(), 1);
}

TEST_F(PaintRecalc, LocalPinRelativeToWidthFollowsIt)
{
    CRecalcShape* pShape = AddRecalcShape(40.0, 20.0, 100.0, 100.0);
    CTransformCells* x = pShape->GetTransformCells();
    x->LocPinX.SetRelative(&x->Width, 0.5);
    x->LocPinY.SetRelative(&x->Height, 0.25);
    Edit(pShape, x->Width, 100.0);
    EXPECT_EQ(x->LocPinX.GetValue(), 50.0);
    EXPECT_EQ(pShape->GetLocPinCache().x, -50.0);
    Edit(pShape, x->Height, 80.0);
    EXPECT_EQ(x->LocPinY.GetValue(), 20.0);
    EXPECT_EQ(pShape->GetLocPinCache().y, -20.0);
}

TEST_F(PaintRecalc, RecompilingReleasesMarksButWidthAndHeightKeepTheirs)
{
    CRecalcShape* pShape = AddRecalcShape(40.0, 20.0, 100.0, 100.0);
    pShape->GetVariables().push_back(std::make_unique<CShapeVariable>());
    CTransformCells* x = pShape->GetTransformCells();
    CDoubleCell& v = pShape->GetVariables()[0]->X;
    EXPECT_FALSE(x->PinX.HasRegistryMark());
    SetFormula(v, pShape, "Height+OriginX");
    EXPECT_TRUE(x->PinX.HasRegistryMark());
    EXPECT_EQ(Registry().GetCellEntryCount(), 2);
    SetFormula(v, pShape, "7");
    EXPECT_EQ(Registry().GetCellEntryCount(), 0);
    EXPECT_FALSE(x->PinX.HasRegistryMark());
    EXPECT_TRUE(x->Height.HasRegistryMark());

    // Dropping a formula cell's references has the same effect.
    SetFormula(v, pShape, "OriginY*2");
    pShape->DropCellReference(&v);
    EXPECT_FALSE(x->PinY.HasRegistryMark());
}

TEST_F(PaintRecalc, RemovingAnEntryWithFreezeTurnsReadersIntoValues)
{
    CRecalcShape* a = AddRecalcShape(40.0, 20.0, 100.0, 100.0);
    CRecalcShape* b = AddRecalcShape(10.0, 10.0, 0.0, 0.0);
    CDoubleCell& pin = b->GetTransformCells()->PinX;
    SetFormula(pin, b, "=" + Id(a) + ".Width+5");
    pin.Recalculate();
    EXPECT_TRUE(pin.IsLocked());
    Registry().RemoveCellEntry(&a->GetTransformCells()->Width, 1);
    EXPECT_TRUE(pin.IsPlainValue());
    EXPECT_FALSE(pin.IsLocked());
    EXPECT_EQ(pin.GetValue(), 45.0);
    EXPECT_TRUE(a->GetTransformCells()->Width.HasRegistryMark());
}

class PaintGlue : public PaintRecalc {
protected:
    PaintGlue()
    {
        m_pTarget = AddRecalcShape(100.0, 50.0, 200.0, 100.0);
        for (int i = 0; i < 2; i++)
            m_pTarget->GetConnections().push_back(std::make_unique<CCellPoint>());
        m_pTarget->GetConnections()[1]->X.SetValue(100.0);
        m_pTarget->GetConnections()[1]->Y.SetValue(50.0);
    }
    CCellPoint* Point(int n) { return m_pTarget->GetConnections()[static_cast<size_t>(n)].get(); }
    CRecalcShape* Connector()
    {
        CRecalcShape* pShape = AddRecalcShape(10.0, 10.0, 0.0, 0.0);
        return pShape;
    }

    CRecalcShape* m_pTarget = nullptr;
};

TEST_F(PaintGlue, GluedEndsFollowTheirTarget)
{
    CRecalcShape* pConnector = Connector();
    pConnector->GlueEnd(false, m_pTarget, Point(0));
    pConnector->GlueEnd(true, m_pTarget, Point(1));
    Registry().AddReference(pConnector, m_pTarget);

    Edit(m_pTarget, m_pTarget->GetTransformCells()->PinX, 300.0);
    EXPECT_EQ(pConnector->m_nEndPointRuns, 1);
    EXPECT_EQ(pConnector->BeginX.GetValue(), 250.0);
    EXPECT_EQ(pConnector->BeginY.GetValue(), 75.0);
    EXPECT_EQ(pConnector->EndX.GetValue(), 350.0);
    EXPECT_EQ(pConnector->EndY.GetValue(), 125.0);
    EXPECT_EQ(pConnector->GetRuntimeFlags() & 0x200000, 0x200000);
    EXPECT_EQ(pConnector->GetRuntimeFlags() & 0xC00000, 0);

    // A two-dimensional shape has no end points to move.
    CRecalcShape* pBox = AddRecalcShape(10.0, 10.0, 0.0, 0.0);
    Registry().AddReference(pBox, m_pTarget);
    Edit(m_pTarget, m_pTarget->GetTransformCells()->PinY, 200.0);
    EXPECT_EQ(pBox->m_nEndPointRuns, 1);
    EXPECT_EQ(pBox->BeginX.GetValue(), 0.0);
    EXPECT_EQ(pConnector->BeginY.GetValue(), 175.0);
}

TEST_F(PaintGlue, RemovingAConnectionPointReleasesOnlyTheEndsGluedThere)
{
    CRecalcShape* c1 = Connector();
    CRecalcShape* c2 = Connector();
    c1->GlueEnd(false, m_pTarget, Point(0));
    c1->GlueEnd(true, m_pTarget, Point(1));
    c2->GlueEnd(false, m_pTarget, Point(1));
    Registry().AddReference(c1, m_pTarget);
    Registry().AddReference(c2, m_pTarget);

    Registry().RemoveCellReferences(m_pTarget, 1);
    EXPECT_EQ(c1->GetConnectBegin(), m_pTarget);
    EXPECT_EQ(c1->GetConnectEnd(), nullptr);
    EXPECT_EQ(c1->m_ConnectEndX.GetTarget(), nullptr);
    EXPECT_EQ(c2->GetConnectBegin(), nullptr);
    ASSERT_NE(Registry().GetReferences(m_pTarget), nullptr);
    EXPECT_EQ(*Registry().GetReferences(m_pTarget), CShapePtrList{c1});
}

TEST_F(PaintGlue, RemovingTheTargetReleasesEveryEnd)
{
    CRecalcShape* c1 = Connector();
    CRecalcShape* c2 = Connector();
    for (CRecalcShape* c : {c1, c2}) {
        c->GlueEnd(false, m_pTarget, Point(0));
        c->GlueEnd(true, m_pTarget, Point(1));
        Registry().AddReference(c, m_pTarget);
    }
    EXPECT_EQ(Registry().RemoveTarget(m_pTarget), 0);
    for (CRecalcShape* c : {c1, c2}) {
        EXPECT_EQ(c->GetConnectBegin(), nullptr);
        EXPECT_EQ(c->GetConnectEnd(), nullptr);
    }
    EXPECT_EQ(Registry().GetReferences(m_pTarget), nullptr);
}

TEST_F(PaintGlue, ConnectorsMovingEachOtherStop)
{
    CRecalcShape* c1 = Connector();
    CRecalcShape* c2 = Connector();
    // Each one's connection point lies ten units after its begin, and each
    // begin is glued to the other's connection point.
    for (CRecalcShape* c : {c1, c2}) {
        c->GetConnections().push_back(std::make_unique<CCellPoint>());
        SetFormula(c->GetConnections()[0]->X, c, "BeginX+10");
    }
    c1->GlueEnd(false, c2, c2->GetConnections()[0].get());
    c2->GlueEnd(false, c1, c1->GetConnections()[0].get());
    Registry().AddReference(c1, c2);
    Registry().AddReference(c2, c1);

    CPageBase& page = m_Page.m_Page;
    page.BeginRecalc();
    Registry().MarkDependentsForRecalc(c2);
    page.EndRecalc();
    EXPECT_EQ(c1->m_nEndPointRuns, 6);
    EXPECT_EQ(c2->m_nEndPointRuns, 6);
    EXPECT_EQ(Registry().GetQueueLength(), 0);
}

// A chain of a hundred thousand shapes, each glued by its begin to the
// connection point of the one before, which lies on that one's begin:
// moving the first moves one more shape each pass of the run, and every
// shape follows.
TEST_F(PaintGlue, LongChainOfGluedShapesFollowsTheFirst)
{
    const int kShapes = 100000;
    std::vector<CRecalcShape*> chain;
    chain.reserve(kShapes);
    for (int i = 0; i < kShapes; i++) {
        CRecalcShape* pShape = Connector();
        // Local (x, y) lies at page (x - 5, y - 5): each begin lies five
        // units left of and above the one before.
        pShape->BeginX.SetValue(-5.0 * i);
        pShape->BeginY.SetValue(-5.0 * i);
        pShape->GetConnections().push_back(std::make_unique<CCellPoint>());
        CCellPoint& point = *pShape->GetConnections()[0];
        for (auto [pPoint, pEnd] :
             {std::pair{&point.X, &pShape->BeginX}, std::pair{&point.Y, &pShape->BeginY}}) {
            pPoint->SetRelative(pEnd, 1.0);
            pPoint->Recalculate();
            Registry().AddCellDependency(pEnd, pShape, pPoint, pShape);
        }
        if (i > 0) {
            pShape->GlueEnd(false, chain.back(), chain.back()->GetConnections()[0].get());
            Registry().AddReference(pShape, chain.back());
        } else {
            pShape->MakeOneDimensional();
        }
        chain.push_back(pShape);
    }

    Edit(chain.front(), chain.front()->BeginY, 7.0);
    for (size_t i : {size_t{1}, size_t{999}, size_t{1000}, chain.size() - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i]->BeginY.GetValue(), 7.0 - 5.0 * static_cast<double>(i));
        EXPECT_EQ(chain[i]->BeginX.GetValue(), -5.0 * static_cast<double>(i));
        EXPECT_EQ(chain[i]->m_nEndPointRuns, 1);
    }
    EXPECT_EQ(Registry().GetQueueLength(), 0);
}

// New path shapes each have their text origin to place, which ends a
// recalculation of its own inside the run that updates them; a run over
// many of them updates them all without nesting a run per shape.
TEST_F(PaintRecalc, RunOverManyNewPathShapesDoesNotNest)
{
    const int kShapes = 20000;
    std::vector<CShape*> shapes;
    shapes.reserve(kShapes);
    for (int i = 0; i < kShapes; i++) {
        auto pOwned = std::make_unique<CShape>(m_Page.m_pRoot, CDPoint(10.0 * i, 0.0));
        shapes.push_back(static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned))));
    }
    ASSERT_NE(shapes.back()->GetTextBlock(0), nullptr);
    ASSERT_NE(shapes.back()->GetTextBlock(0)->GetFlags(), 0u);

    CPageBase& page = m_Page.m_Page;
    page.BeginRecalc();
    for (CShape* pShape : shapes)
        page.QueueShapeUpdate(pShape);
    page.EndRecalc();
    for (size_t i : {size_t{0}, size_t{1}, shapes.size() - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[i]->GetTextBlock(0)->GetFlags(), 0u);
        EXPECT_EQ(shapes[i]->GetRuntimeFlags(), 0);
    }
}

}  // namespace
