// A guide moved as a command moves it (kind 42): along its one axis only,
// back again on Undo and forward on Redo, whatever its orientation value.
#include <memory>

#include <gtest/gtest.h>

#include "engine/shapes/Guide.h"
#include "tests/document/ShapeUndoFixture.h"

namespace {

class GuideMoveUndo : public ShapeUndoFixture {
protected:
    GuideMoveUndo()
    {
        // Undo and Redo recalculate the pages through a view, so the document needs one before the
        // first move.
        m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
        m_Context.SetZoom(1.0);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
    }
    // The root group takes ownership; the returned pointer stays usable while the guide is in the
    // group.
    CGuide* AddGuide(int nHorizontal, const CDPoint& at)
    {
        CGroup* pRoot = m_pPage1->GetRootGroup();
        auto pGuide = std::make_unique<CGuide>(pRoot, at, nHorizontal);
        CGuide* pRaw = pGuide.get();
        pRoot->AddChild(std::move(pGuide));
        pRaw->EndHandleDrag(0);
        return pRaw;
    }
    static CDPoint Pin(const CGuide* pGuide)
    {
        const CTransformCells& x = *pGuide->GetTransformCells();
        return CDPoint(x.PinX.GetValue(), x.PinY.GetValue());
    }
};

TEST_F(GuideMoveUndo, UndoAndRedoRetraceTheMoveAlongTheAxis)
{
    struct Case {
        const char* id;
        int nHorizontal;
        CDPoint before;
        CDPoint after;  // after a move by (30, -20)
    };
    // The guides are made at (50, 50) but keep only the coordinate across their line, the other
    // being 0. A move by (30, -20) therefore gives 50 + 30 = 80 for the vertical one and 50 - 20 =
    // 30 for the horizontal ones. The value 0x2000 shows that any orientation other than 0 here
    // acts as horizontal, not just 1.
    const Case kCases[] = {
        {"vertical", 0, {50.0, 0.0}, {80.0, 0.0}},
        {"horizontal", 1, {0.0, 50.0}, {0.0, 30.0}},
        {"horizontal-docking-bits", 0x2000, {0.0, 50.0}, {0.0, 30.0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CGuide* pGuide = AddGuide(c.nHorizontal, CDPoint(50.0, 50.0));
        ASSERT_EQ(Pin(pGuide), c.before);
        ASSERT_TRUE(Transaction([&] {
            m_Context.BeginRecalc();
            pGuide->MoveByUndoable(30.0, -20.0);
            m_Context.EndRecalc();
        }));
        EXPECT_EQ(Pin(pGuide), c.after);
        // The recalculation runs inside the transaction, so anything it recorded would be listed
        // here too.
        EXPECT_EQ(Kinds(), "42");
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(Pin(pGuide), c.before);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(Pin(pGuide), c.after);
        // The full value must survive, not be reduced to 0 or 1.
        EXPECT_EQ(pGuide->GetHorizontal(), c.nHorizontal);
    }
}

}  // namespace
