// Undoing a layer change that puts a selected object back on a hidden or
// locked layer takes it out of the map view's selection, which would not
// take it there; other entries and objects on usable layers stay.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoRecord.h"
#include "engine/render/UndoKinds.h"
#include "tests/view/ViewSelectionFixture.h"

namespace {

class ViewSelectionLayerUndo : public ViewSelectionFixture {};

TEST_F(ViewSelectionLayerUndo, UndoneLayerChangeLeavesTheSelection)
{
    CDrawing* pDrawing = m_Doc.GetDrawing();
    pDrawing->GetLayer(2)->Visible = 0;
    pDrawing->GetLayer(3)->Locked = 1;
    struct Case {
        const char* id;
        int nLayerBefore;  // the layer Undo puts the object back on
        bool bStaysSelected;
    };
    const Case kCases[] = {
        {"from-hidden-layer", 2, false},
        {"from-locked-layer", 3, false},
        {"from-visible-layer", 0, true},
        {"from-no-layer", -1, true},
    };
    const CDPoint offset(40.0, 0.0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CShape* pBox = AddBox(100.0, 100.0);
        pBox->SetLayer(c.nLayerBefore);
        const std::vector<CPaint*> moved = {pBox};
        // Set Layer moves the object to layer 1, then it is moved. Undo
        // takes the move back first, which selects the object, then the
        // layer change.
        ASSERT_TRUE(Transaction([&] {
            m_Doc.AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_LAYER, pBox, pBox->GetLayer()));
            pBox->SetLayer(1);
            Context().BeginRecalc();
            pBox->MoveWithGlue(offset, moved);
            Context().EndRecalc();
            m_pView->AddMoveSizeUndo(offset, moved);
        }));
        ASSERT_TRUE(m_Doc.OnEditUndo());
        EXPECT_EQ(pBox->GetLayer(), c.nLayerBefore);
        EXPECT_EQ(Pin(pBox), CDPoint(100.0, 100.0));
        EXPECT_EQ(m_pView->FindInSelection(pBox) >= 0, c.bStaysSelected);
        EXPECT_LE(m_pView->GetSelectionCount(), 1);
        ASSERT_TRUE(m_Doc.OnEditRedo());
        EXPECT_EQ(pBox->GetLayer(), 1);
        EXPECT_EQ(m_pView->FindInSelection(pBox), 0) << "selected again by the move, on a usable layer";
        m_pView->DeselectAll(-1);
    }
}

}  // namespace
