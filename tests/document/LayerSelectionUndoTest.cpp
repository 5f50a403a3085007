// A layer record (kind 120) that puts an object on a hidden or locked layer
// takes it out of every view's selection, as no view would select it there;
// a visible, unlocked layer, or no layer at all, leaves the selections alone.
#include <memory>

#include <gtest/gtest.h>

#include "document/UndoRecord.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/DocumentUndoFixture.h"

namespace {

class LayerSelectionUndo : public DocumentFixture {
protected:
    LayerSelectionUndo()
    {
        m_pView1 = m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
        m_pView2 = m_Document.AddView(m_pPage1->GetRootGroup(), &m_Context);
        m_Drawing.GetLayer(2)->Visible = 0;
        m_Drawing.GetLayer(3)->Locked = 1;
        m_Drawing.GetLayer(4)->Visible = 0;
        m_Drawing.GetLayer(4)->Locked = 1;
    }

    // Applies a layer record for A with the layer, as Undo and Redo do.
    void ApplyLayer(int nLayer)
    {
        CUndoRecord record(UNDO_KIND_LAYER, m_pA, nLayer);
        ASSERT_EQ(m_Document.ApplyUndoRecord(record, 1), 1);
    }

    CTestMapView* m_pView1 = nullptr;
    CTestMapView* m_pView2 = nullptr;
};

TEST_F(LayerSelectionUndo, ObjectOnAHiddenOrLockedLayerLeavesEverySelection)
{
    struct Case {
        const char* id;
        int nLayer;
        bool bStaysSelected;
    };
    const Case kCases[] = {
        {"visible-layer", 1, true},      {"hidden-layer", 2, false}, {"locked-layer", 3, false},
        {"hidden-and-locked", 4, false}, {"no-layer", -1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        m_pA->SetLayer(0);
        m_pView1->m_Selection = {m_pB, m_pA};
        m_pView2->m_Selection = {m_pA};
        ApplyLayer(c.nLayer);
        EXPECT_EQ(m_pA->GetLayer(), c.nLayer);
        EXPECT_EQ(m_pView1->IsSelected(m_pA) != FALSE, c.bStaysSelected);
        EXPECT_EQ(m_pView2->IsSelected(m_pA) != FALSE, c.bStaysSelected);
        EXPECT_TRUE(m_pView1->IsSelected(m_pB)) << "other entries stay";
    }
}

TEST_F(LayerSelectionUndo, UndoOfAMoveAndASetLayerDropsTheObjectItSelected)
{
    // Set Layer moved A from hidden layer 2 to layer 1, then A was moved.
    // Undo takes the move back first, which selects A in the views, then
    // puts A back on the hidden layer: it leaves the selections again.
    m_pA->SetLayer(2);
    m_Document.BeginUndoTransaction();
    m_Document.AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_LAYER, m_pA, m_pA->GetLayer()));
    m_pA->SetLayer(1);
    auto pMove = std::make_unique<CUndoRotateData>();
    pMove->m_Point = CDPoint(-5.0, 0.0);
    pMove->m_Objects = {m_pA};
    m_Document.AddUndoRecord(std::make_unique<CUndoRecord>(UNDO_KIND_MOVE, m_pA, std::move(pMove)));
    ASSERT_EQ(m_Document.EndUndoTransaction(), 1);
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pA->GetLayer(), 2);
    EXPECT_FALSE(m_pView1->IsSelected(m_pA));
    EXPECT_FALSE(m_pView2->IsSelected(m_pA));
    ASSERT_TRUE(m_Document.OnEditRedo());
    EXPECT_EQ(m_pA->GetLayer(), 1);
    EXPECT_TRUE(m_pView1->IsSelected(m_pA)) << "on a usable layer the move's selection stays";
}

TEST_F(LayerSelectionUndo, BranchOnALevelTheFilterHidesLeavesTheSelection)
{
    // A branch's visibility also follows the page's level filter: on a
    // visible layer, a branch below the shown levels cannot be selected.
    m_pA->SetRole(ROLE_SUB_CURVED);
    m_pA->SetLevel(3);
    m_pPage1->GetRootGroup()->SetBranchLevels(2);
    m_pView1->m_Selection = {m_pA};
    ApplyLayer(1);
    EXPECT_FALSE(m_pView1->IsSelected(m_pA));
    m_pPage1->GetRootGroup()->SetBranchLevels(-1);
    m_pView1->m_Selection = {m_pA};
    ApplyLayer(0);
    EXPECT_TRUE(m_pView1->IsSelected(m_pA)) << "every level shown";
}

}  // namespace
