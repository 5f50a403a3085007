// A move that brings a box onto a guide on the real drawing: the recalculation
// that follows glues the box, and Undo puts it back where it was, free,
// however far the glue pulled it; Redo glues it again.
#include <memory>

#include <gtest/gtest.h>

#include "engine/shapes/Guide.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class GuideGlueUndo : public ShapeUndoFixture {
protected:
    GuideGlueUndo()
    {
        // Undo and Redo recalculate the pages through a view.
        m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
        m_Drawing.SetSnapSensitive(5.0);
        m_Context.SetZoom(1.0);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        m_pShape = AddLeaf();  // 30 x 20
        m_pShape->ResetHandles();
        m_dTop = Top();
        // 10 above the top edge: out of reach until the box moves.
        CGroup* pRoot = m_pPage1->GetRootGroup();
        auto pGuide = std::make_unique<CGuide>(pRoot, CDPoint(0.0, m_dTop - 10.0), 1);
        m_pGuide = pGuide.get();
        pRoot->AddChild(std::move(pGuide));
    }
    double Top() const
    {
        const CTransformCells& x = *m_pShape->GetTransformCells();
        return m_pShape->LocalToPage(CPaint::FramePoint(0, x.Width.GetValue(), x.Height.GetValue())).y;
    }
    // A move as a command makes it: the recalculation runs inside the
    // transaction.
    bool Move(double dy)
    {
        return Transaction([&] {
            m_Context.BeginRecalc();
            m_pShape->MoveByUndoable(0.0, dy);
            m_Context.EndRecalc();
        });
    }

    CShape* m_pShape = nullptr;
    CGuide* m_pGuide = nullptr;
    double m_dTop = 0.0;
};

TEST_F(GuideGlueUndo, UndoPutsTheGluedBoxBackFreeAndRedoGluesItAgain)
{
    const CDoubleCell& pinY = m_pShape->GetTransformCells()->PinY;
    const double dPinY = pinY.GetValue();
    ASSERT_TRUE(Move(-7.0));
    ASSERT_FALSE(pinY.IsPlainValue());
    EXPECT_NEAR(Top(), m_dTop - 10.0, 1e-9);
    // The move, then the pin the glue replaced.
    EXPECT_EQ(Kinds(), "42 106");

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(pinY.IsPlainValue());
    EXPECT_EQ(pinY.GetValue(), dPinY);
    EXPECT_EQ(Top(), m_dTop);

    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_FALSE(pinY.IsPlainValue());
    EXPECT_NEAR(Top(), m_dTop - 10.0, 1e-9);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_TRUE(pinY.IsPlainValue());
    EXPECT_EQ(pinY.GetValue(), dPinY);
}

TEST_F(GuideGlueUndo, AMoveAwayFromTheGuideLetsGoAndUndoGluesAgain)
{
    const CDoubleCell& pinY = m_pShape->GetTransformCells()->PinY;
    ASSERT_TRUE(Move(-7.0));
    ASSERT_FALSE(pinY.IsPlainValue());
    // Far from the guide: the move makes the pin a plain value.
    ASSERT_TRUE(Move(40.0));
    EXPECT_TRUE(pinY.IsPlainValue());
    EXPECT_NEAR(Top(), m_dTop + 30.0, 1e-9);

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_FALSE(pinY.IsPlainValue());
    EXPECT_NEAR(Top(), m_dTop - 10.0, 1e-9);
    // The guide moves and the box follows it again.
    m_Context.BeginRecalc();
    m_pGuide->MoveWithGlue(CDPoint(0.0, -100.0), {m_pGuide});
    m_Context.EndRecalc();
    EXPECT_NEAR(Top(), m_dTop - 110.0, 1e-9);
}

}  // namespace
