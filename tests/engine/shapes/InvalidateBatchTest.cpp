// A batch of changes takes each shape's repaint area where the shape starts
// and where it ends, skips the places in between unless a paint came in the
// middle, and never reaches a shape destroyed meanwhile.
#include "engine/shapes/InvalidateBatch.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/shapes/DrawPage.h"

using namespace drawtest;

namespace {

void ExpectRect(const CDRect& actual, const CDRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.right, expected.right, 1e-9);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
}

// A box 20 high with its pin at (60, 50), laid out at width 40: its frame
// runs from x 40 to 80, its repaint area 2 beyond on every side.
CDrawShape* AddLaidOutBox(CDrawPage& page)
{
    CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 40, 20, 60, 50);
    pShape->SetBounds(CDPoint(40, 40), CDPoint(80, 60));
    pShape->UpdateHandles();
    return pShape;
}

// Widens the box about its pin: the frame runs from 60 - w/2 to 60 + w/2.
void SetWidth(CDrawShape& shape, double w)
{
    shape.GetTransformCells()->Width.SetValue(w);
    shape.GetTransformCells()->LocPinX.SetValue(w / 2);
    shape.UpdateLocPinCache();
}

TEST(InvalidateBatch, FirstAndLastPlacesOnly)
{
    struct Case {
        const char* name;
        bool bBatch;
        bool bPaintBetween;
        CDRect expected;
    };
    // The places: 38..82 first, 8..112 between, 28..92 last.
    const Case cases[] = {
        {"no batch: every place", false, false, CDRect(8, 38, 112, 62)},
        {"batch: first and last", true, false, CDRect(28, 38, 92, 62)},
        {"batch with a paint between: the painted place too", true, true, CDRect(8, 38, 112, 62)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawPage page;
        CDrawShape* pShape = AddLaidOutBox(page);
        page.m_Context.SetInvalidRect(CDRect());
        auto pBatch = c.bBatch ? std::make_unique<CInvalidateBatch>(&page.m_Context) : nullptr;
        pShape->Invalidate();
        SetWidth(*pShape, 100);
        if (c.bPaintBetween)
            CInvalidateBatch::NoteDrawn();
        pShape->Invalidate();
        pShape->Invalidate();
        SetWidth(*pShape, 60);
        pShape->Invalidate();
        if (pBatch != nullptr) {
            pBatch->Finish();
            // Finished: the shape reports every change again.
            pBatch->Finish();
        }
        ExpectRect(page.m_Context.GetInvalidRect(), c.expected);
    }
}

TEST(InvalidateBatch, OtherContextsAndDestroyedShapes)
{
    CDrawPage page;
    CDrawPage other;
    CDrawShape* pShape = AddLaidOutBox(page);
    CDrawShape* pElsewhere = AddLaidOutBox(other);
    page.m_Context.SetInvalidRect(CDRect());
    other.m_Context.SetInvalidRect(CDRect());
    {
        CInvalidateBatch batch(&page.m_Context);
        pShape->Invalidate();
        pElsewhere->Invalidate();
        SetWidth(*pElsewhere, 100);
        // Not the batch's context: taken at once.
        pElsewhere->Invalidate();
        ExpectRect(other.m_Context.GetInvalidRect(), CDRect(8, 38, 112, 62));

        // A shape destroyed in the batch is not reached when it ends.
        page.m_pRoot->RemoveMember(0).reset();
        page.m_Context.SetInvalidRect(CDRect());
    }
    EXPECT_TRUE(page.m_Context.GetInvalidRect().IsNull());
}

}  // namespace
