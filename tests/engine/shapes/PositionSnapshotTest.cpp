// Position snapshots around a drag that is cancelled: a box gets its pin
// formulas back with their kind, lock and glue marks; a line gets its end
// formulas and its glue back, registered again so that its ends follow their
// targets; a target or connection point deleted in the meantime leaves that
// end free.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/shapes/PositionFormulas.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

constexpr double kTol = 1e-9;

// A line whose end the test glues as well.
class CLineShape : public CTestShape {
public:
    void GlueEndTo(CPaint* pTarget, int nType)
    {
        m_ConnectEnd = pTarget;
        m_ConnectTypeEnd = nType;
    }
};

class PositionSnapshot : public ::testing::Test {
protected:
    PositionSnapshot()
    {
        ResetFormulaEngine();
        // A (60 x 40 at (200, 100), point 0 at local (10, 20), page (180, 100))
        // and B (50 x 50 at (400, 300)) are the glue targets of the line L.
        m_pA = AddBox(60, 40, 200, 100);
        m_pA->AddConnectionPoint(CDPoint(180, 100));
        m_pB = AddBox(50, 50, 400, 300);
        auto pLine = std::make_unique<CLineShape>();
        pLine->Place(10, 2, 0, 0);
        m_pLine = static_cast<CLineShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pLine)));
        m_pLine->MakeOneDimensional();
        m_pLine->BeginX.SetValue(180);
        m_pLine->BeginY.SetValue(100);
        m_pLine->EndX.SetValue(400);
        m_pLine->EndY.SetValue(275);
    }
    ~PositionSnapshot() override { ResetFormulaEngine(); }
    CTestShape* AddBox(double dWidth, double dHeight, double dPinX, double dPinY)
    {
        auto pShape = std::make_unique<CTestShape>();
        pShape->Place(dWidth, dHeight, dPinX, dPinY);
        return static_cast<CTestShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pShape)));
    }
    static void SetFormula(CCell& cell, CPaint* pShape, const std::string& strText)
    {
        cell.SetFormulaText(strText.c_str());
        ASSERT_EQ(cell.CompileFormula(pShape), 1) << strText;
        cell.Recalculate();
    }
    // The line's begin on A's point 0 (point glue), its end on B as a whole
    // (shape glue), both registered; EndX follows B's pin through a glue
    // formula.
    void GlueLine()
    {
        CCellPoint& point = *m_pA->GetConnections()[0];
        m_pLine->GlueBeginTo(m_pA, 0);
        m_pLine->m_ConnectBeginX.SetTarget(&point.X);
        m_pLine->m_ConnectBeginY.SetTarget(&point.Y);
        m_Page.m_Context.AddReference(m_pLine, m_pA);
        m_pLine->GlueEndTo(m_pB, 1);
        m_Page.m_Context.AddReference(m_pLine, m_pB);
        SetFormula(m_pLine->EndX, m_pLine, "ObjID" + std::to_string(m_pB->ObjID()) + ".OriginX");
        m_pLine->EndX.SetFlag20();
    }
    // What a committed end drag leaves: both ends let go and sit elsewhere.
    void DragEnds()
    {
        m_pLine->UnglueEndAt(500, 50, 0);
        m_pLine->UnglueEndAt(520, 60, 1);
        ASSERT_EQ(m_pLine->GetConnectBegin(), nullptr);
        ASSERT_EQ(m_pLine->GetConnectEnd(), nullptr);
        ASSERT_TRUE(m_pLine->EndX.IsPlainValue());
    }
    bool IsRegistered(CPaint* pTarget)
    {
        const CShapePtrList* pList = m_Page.m_Page.GetDependencyRegistry()->GetReferences(pTarget);
        return pList != nullptr && std::find(pList->begin(), pList->end(), m_pLine) != pList->end();
    }
    void Delete(CPaint* pShape)
    {
        const int nIndex = m_Page.m_pRoot->IndexOfMember(pShape);
        ASSERT_GE(nIndex, 0);
        std::unique_ptr<CPaint> pOwned = m_Page.m_pRoot->RemoveMember(nIndex);
        pOwned->ReleaseID();
    }

    CShapePage m_Page;
    CTestShape* m_pA = nullptr;
    CTestShape* m_pB = nullptr;
    CLineShape* m_pLine = nullptr;
};

TEST_F(PositionSnapshot, BoxGetsItsPinFormulasBackWithTheirMarks)
{
    struct Case {
        const char* id;
        const char* pszFormula;
        bool bGenerated;
        bool bGlueMark;
        double dValue;  // PinX after the restore (Width 60)
    };
    const Case cases[] = {
        {"user-formula", "Width*2", false, false, 120},
        {"generated-formula", "Width*3", true, false, 180},
        {"locked-formula", "=Width*4", false, false, 240},
        {"glue-formula", "Width+5", false, true, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTransformCells& x = *m_pA->GetTransformCells();
        SetFormula(x.PinX, m_pA, c.pszFormula);
        if (c.bGenerated)
            x.PinX.SetKind(CELL_KIND_GENERATED);
        if (c.bGlueMark)
            x.PinX.SetFlag20();
        x.PinY.SetValue(100);
        std::unique_ptr<CPositionFormulas> pSnapshot = m_pA->SavePositionFormulas();
        ASSERT_EQ(pSnapshot->m_pShape, m_pA);
        // The drag made both pins plain values elsewhere.
        x.PinX.Clear();
        x.PinX.SetValue(700);
        x.PinY.SetValue(800);
        m_pA->RestorePositionFormulas(*pSnapshot);
        EXPECT_EQ(x.PinX.GetFormulaText(), c.pszFormula);
        EXPECT_TRUE(x.PinX.IsFormula());
        EXPECT_EQ(x.PinX.HasFlag8() != 0, c.bGenerated);
        EXPECT_EQ(x.PinX.IsLocked() != 0, c.pszFormula[0] == '=');
        EXPECT_EQ(x.PinX.IsFlag20Formula() != 0, c.bGlueMark);
        EXPECT_EQ(x.PinX.GetValue(), c.dValue);
        EXPECT_EQ(x.PinY.GetValue(), 800) << "a plain value has no formula to put back";
        x.PinX.Clear();
    }
}

TEST_F(PositionSnapshot, SnapshotOfAnotherShapeChangesNothing)
{
    SetFormula(m_pB->GetTransformCells()->PinX, m_pB, "Width*2");
    std::unique_ptr<CPositionFormulas> pSnapshot = m_pB->SavePositionFormulas();
    m_pA->RestorePositionFormulas(*pSnapshot);
    EXPECT_TRUE(m_pA->GetTransformCells()->PinX.IsPlainValue());
    EXPECT_EQ(m_pA->GetTransformCells()->PinX.GetValue(), 200);
}

TEST_F(PositionSnapshot, CancelledEndDragGluesTheLineAgain)
{
    GlueLine();
    std::unique_ptr<CPositionFormulas> pSnapshot = m_pLine->SavePositionFormulas();
    DragEnds();
    EXPECT_FALSE(IsRegistered(m_pA));
    EXPECT_FALSE(IsRegistered(m_pB));

    m_pLine->RestorePositionFormulas(*pSnapshot);
    CCellPoint& point = *m_pA->GetConnections()[0];
    EXPECT_EQ(m_pLine->GetConnectBegin(), m_pA);
    EXPECT_EQ(m_pLine->GetConnectTypeBegin(), 0);
    EXPECT_EQ(m_pLine->m_ConnectBeginX.GetTarget(), &point.X);
    EXPECT_EQ(m_pLine->m_ConnectBeginY.GetTarget(), &point.Y);
    EXPECT_EQ(m_pLine->GetConnectEnd(), m_pB);
    EXPECT_EQ(m_pLine->GetConnectTypeEnd(), 1);
    EXPECT_TRUE(IsRegistered(m_pA));
    EXPECT_TRUE(IsRegistered(m_pB));
    const std::string strEndX = "ObjID" + std::to_string(m_pB->ObjID()) + ".OriginX";
    EXPECT_EQ(m_pLine->EndX.GetFormulaText(), CString(strEndX.c_str()));
    EXPECT_TRUE(m_pLine->EndX.IsFlag20Formula());
    EXPECT_EQ(m_pLine->EndX.GetValue(), 400);

    // The begin follows its point again when A moves; the end, glued to B
    // as a whole, sits on one of B's sides wherever B goes.
    m_Page.Edit(m_pA, m_pA->GetTransformCells()->PinX, 230);
    EXPECT_NEAR(m_pLine->BeginX.GetValue(), 210, kTol);
    EXPECT_NEAR(m_pLine->BeginY.GetValue(), 100, kTol);
    m_Page.Edit(m_pB, m_pB->GetTransformCells()->PinX, 410);
    const CDPoint end(m_pLine->EndX.GetValue(), m_pLine->EndY.GetValue());
    int nOnSide = 0;
    for (int nSide : {1, 3, 5, 7}) {
        const CDPoint side = m_pB->LocalToPage(CPaint::FramePoint(nSide, 50, 50));
        nOnSide += std::fabs(side.x - end.x) < kTol && std::fabs(side.y - end.y) < kTol ? 1 : 0;
    }
    EXPECT_EQ(nOnSide, 1) << end.x << ", " << end.y;
}

TEST_F(PositionSnapshot, WhatWasDeletedDuringTheDragLeavesItsEndFree)
{
    struct Case {
        const char* id;
        bool bDeleteA;
        bool bDeletePoint;
        bool bDeleteB;
    };
    const Case cases[] = {
        {"begin-target-deleted", true, false, false},
        {"begin-point-deleted", false, true, false},
        {"end-target-deleted", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GlueLine();
        std::unique_ptr<CPositionFormulas> pSnapshot = m_pLine->SavePositionFormulas();
        DragEnds();
        if (c.bDeleteA)
            Delete(m_pA);
        if (c.bDeletePoint)
            m_pA->RemoveConnectionPointAt(0, TRUE);
        if (c.bDeleteB)
            Delete(m_pB);

        m_pLine->RestorePositionFormulas(*pSnapshot);
        const bool bBeginGone = c.bDeleteA || c.bDeletePoint;
        EXPECT_EQ(m_pLine->GetConnectBegin(), bBeginGone ? nullptr : m_pA);
        EXPECT_EQ(m_pLine->m_ConnectBeginX.GetTarget() == nullptr, bBeginGone);
        EXPECT_EQ(m_pLine->m_ConnectBeginY.GetTarget() == nullptr, bBeginGone);
        EXPECT_EQ(m_pLine->GetConnectTypeBegin(), 0);
        EXPECT_EQ(m_pLine->GetConnectEnd(), c.bDeleteB ? nullptr : m_pB);
        EXPECT_EQ(m_pLine->GetConnectTypeEnd(), c.bDeleteB ? 0 : 1);
        if (!c.bDeleteA) {
            EXPECT_EQ(IsRegistered(m_pA), !bBeginGone);
        }
        // A formula naming the deleted shape no longer compiles: the end
        // keeps the place the drag gave it.
        EXPECT_EQ(m_pLine->EndX.IsPlainValue() != 0, c.bDeleteB);
        EXPECT_EQ(m_pLine->EndX.GetValue(), c.bDeleteB ? 520 : 400);

        // The next case starts from both targets with a point again.
        if (c.bDeleteA) {
            m_pA = AddBox(60, 40, 200, 100);
            m_pA->AddConnectionPoint(CDPoint(180, 100));
        }
        if (c.bDeletePoint)
            m_pA->AddConnectionPoint(CDPoint(180, 100));
        if (c.bDeleteB)
            m_pB = AddBox(50, 50, 400, 300);
        m_pLine->UnglueEndAt(0, 0, 0);
        m_pLine->UnglueEndAt(0, 0, 1);
    }
}

}  // namespace
