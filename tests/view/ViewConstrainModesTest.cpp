// The interaction modes as data: the drag mode of every press mode (a new
// object's by tool), the press mode of every handle kind, the gesture
// members a press and a release reset, and the reset of picked points at a
// tool change below and above 25 selected objects.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Messages.h"
#include "tests/view/ViewSelectionFixture.h"

namespace {

// Tests the view's interaction modes in three layers. The mode tables call the static DragModeOf
// and PressModeOfHandle directly, so they need no view or page. The gesture tests first fill the
// members with stale values through Scribble(), then call BeginGesture or EndGesture and look for
// anything left over. The last group picks points on selected boxes and calls ResetHandles with 1,
// 25, 26 and no entries, where the invalid rectangle tells whether marks were restyled.
TEST(InteractionModes, FirstMoveTurnsPressModesIntoDragModes)
{
    struct Case {
        int nPress;
        int nDrag;
    };
    const Case cases[] = {
        {modePressObject, modeMoveObjects},
        {modePressVertex, modeDragVertex},
        {modePressTextBlock, modeMoveTextBlock},
        {modePressGeometryHandle, modeDragGeometryHandle},
        {modePressSizeHandle, modeResizeObjects},
        {modePressTextBlockSide, modeResizeTextBlock},
        {modePressRotateHandle, modeRotateObjects},
        {modePressRotateSelection, modeRotateSelection},
        {modePressTextBlockCorner, modeRotateTextBlock},
        {modePressEndPoint, modeDragEndPoint},
        {modePressConnectionPoint, modeMoveConnectionPoint},
        {modeAddConnectionPoint, modeDragNewConnectionPoint},
        {modePressControlHandle, modeDragControlHandle},
        {modePressPin, modeMovePin},
        // Modes without a drag mode keep theirs.
        {modeIdle, modeIdle},
        {modeDrawRectangle, modeDrawRectangle},
        {modeDrawConnector, modeDrawConnector},
        {modeMoveObjects, modeMoveObjects},
        {modeRubberBand, modeRubberBand},
        {modePan, modePan},
        {modePressText, modePressText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPress);
        // The tool and the new-section flag matter to a new object only.
        for (int nTool : {TOOL_SELECT, TOOL_LINE, TOOL_RECTANGLE})
            for (BOOL bNewSection : {FALSE, TRUE})
                EXPECT_EQ(CVelmoraView::DragModeOf(c.nPress, nTool, bNewSection), c.nDrag);
    }
}

// The new-section flag changes the answer for the four path tools alone: sector, line, arc and
// spline go from modeDrawPath to modeDragVertex. A tool that draws nothing leaves modePressNew as
// it is, so the first move starts no drawing.
TEST(InteractionModes, NewObjectByTool)
{
    struct Case {
        int nTool;
        int nMode;            // without a section added
        int nWithNewSection;  // Ctrl on a selected path or connector
    };
    const Case cases[] = {
        {TOOL_EDIT_TEXT, modeDrawTextBox, modeDrawTextBox},
        {TOOL_TEXT_BOX, modeDrawTextBox, modeDrawTextBox},
        {TOOL_RECTANGLE, modeDrawRectangle, modeDrawRectangle},
        {TOOL_ELLIPSE, modeDrawEllipse, modeDrawEllipse},
        {TOOL_SECTOR, modeDrawPath, modeDragVertex},
        {TOOL_LINE, modeDrawPath, modeDragVertex},
        {TOOL_ARC, modeDrawPath, modeDragVertex},
        {TOOL_SPLINE, modeDrawPath, modeDragVertex},
        {TOOL_CONNECTOR, modeDrawConnector, modeDrawConnector},
        {TOOL_DIRECT_CONNECTOR, modeDrawConnector, modeDrawConnector},
        {TOOL_SELECT, modePressNew, modePressNew},
        {TOOL_ROTATE, modePressNew, modePressNew},
        {TOOL_ZOOM_BOX, modePressNew, modePressNew},
        {TOOL_CONNECTION_POINT, modePressNew, modePressNew},
        {TOOL_INSERT_VERTEX, modePressNew, modePressNew},
        {TOOL_SCROLL_HAND, modePressNew, modePressNew},
    };
    // Each row is asked twice, once per flag value, so a tool that ignores the flag has to repeat
    // its mode in both columns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTool);
        EXPECT_EQ(CVelmoraView::DragModeOf(modePressNew, c.nTool, FALSE), c.nMode);
        EXPECT_EQ(CVelmoraView::DragModeOf(modePressNew, c.nTool, TRUE), c.nWithNewSection);
    }
}

TEST(InteractionModes, PressModeOfEachHandleKind)
{
    struct Case {
        const char* id;
        int nKind;
        BOOL bCtrl;
        // Counts for the rotation handle alone, and there only together with Ctrl: with 1 selected
        // the handle turns its object, from 2 on the whole selection turns.
        int nSelected;
        int nMode;
    };
    // Rows for the other kinds mix Ctrl and counts to show that these do not matter there. The
    // last two rows cover the fallback: a kind with no entry of its own, 3 or 99, is treated as a
    // geometry handle.
    const Case cases[] = {
        {"rotation handle", HANDLE_HIT_ROTATE, FALSE, 3, modePressRotateHandle},
        {"rotation handle, Ctrl, one selected", HANDLE_HIT_ROTATE, TRUE, 1, modePressRotateHandle},
        {"rotation handle, Ctrl, two selected", HANDLE_HIT_ROTATE, TRUE, 2, modePressRotateSelection},
        {"rotation handle, Ctrl, many selected", HANDLE_HIT_ROTATE, TRUE, 30, modePressRotateSelection},
        {"rotation pin", HANDLE_HIT_PIN, TRUE, 2, modePressPin},
        {"free text block corner", CTextBlock::kDragRotate, TRUE, 2, modePressTextBlockCorner},
        {"size handle", HANDLE_HIT_RESIZE, TRUE, 2, modePressSizeHandle},
        {"free text block side", CTextBlock::kDragResize, FALSE, 1, modePressTextBlockSide},
        {"vertex not picked", INTERACT_EXTEND, FALSE, 1, modePressVertex},
        {"end point", HANDLE_HIT_END_POINT, FALSE, 1, modePressEndPoint},
        {"control handle", HANDLE_HIT_CONTROL, FALSE, 1, modePressControlHandle},
        {"picked vertex", INTERACT_VERTEX, FALSE, 1, modePressGeometryHandle},
        {"row control point", INTERACT_HANDLE, TRUE, 2, modePressGeometryHandle},
        {"any other kind", 3, FALSE, 1, modePressGeometryHandle},
        {"a kind beyond the list", 99, FALSE, 1, modePressGeometryHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CVelmoraView::PressModeOfHandle(c.nKind, c.bCtrl, c.nSelected), c.nMode);
    }
}

// Fixture for the start and end of a gesture. A test adds m_pBox, calls Scribble() and then the
// reset under test, so every value it finds afterwards is either the reset's work or a leftover.
class ViewGesture : public ViewSelectionFixture {
protected:
    // Every gesture member at a value no reset leaves.
    void Scribble()
    {
        CVelmoraView& v = *m_pView;
        // The six points all differ, so a point that was not reset, or was copied from another
        // one, can be told apart.
        v.m_ptDownRaw = {1, 2};
        v.m_ptDown = {3, 4};
        v.m_ptCurRaw = {5, 6};
        v.m_ptCur = {7, 8};
        v.m_ptPrevRaw = {9, 10};
        v.m_ptPrev = {11, 12};
        v.m_nMouseFlags = MK_CONTROL;
        v.m_pHitShape = m_pBox;
        v.m_pClickedShape = m_pBox;
        v.m_pFirstUnlocked = m_pBox;
        v.m_pAttachTarget = m_pBox;
        v.m_nAttachKind = 2;
        // These three reset to -1, so they start at other values; a leftover then differs from the
        // reset value.
        v.m_nHitHandle = 1;
        v.m_nHitRow = 2;
        v.m_nHitPoint = 3;
        v.m_nTrackCount = 13;
        v.m_nPolyPoints = 4;
        v.m_bMoved = 1;
        // This flag resets to 1, the opposite of m_bMoved, so its stale value is 0.
        v.m_bFirstDraw = 0;
        v.m_handleDrags.push_back(CHandleDrag{0, 1, CDPoint(1, 1)});
        v.m_dragAngles.push_back(0.5);
        v.m_dragStartAngles.push_back(0.25);
        Context().SetInteractionMode(modeMoveObjects);
        Context().GetExtraGlueCandidates().push_back(m_pBox);
    }

    // Must be set before Scribble(). With a null box the stale pointers would already be null, and
    // the null checks after a reset would pass without proving anything.
    CShape* m_pBox = nullptr;
};

TEST_F(ViewGesture, PressStartsFromOnePoint)
{
    m_pBox = AddBox(100, 100);
    Scribble();
    // Negative and fractional, so it matches none of the scribbled points and would show rounding
    // to whole units.
    const CDPoint pt(-12.5, 40.25);
    m_pView->BeginGesture(MK_SHIFT, pt);
    const CVelmoraView& v = *m_pView;
    for (const CDPoint* p :
         {&v.m_ptDownRaw, &v.m_ptDown, &v.m_ptCurRaw, &v.m_ptCur, &v.m_ptPrevRaw, &v.m_ptPrev})
        EXPECT_TRUE(*p == pt);
    // The flags are replaced, not merged: the scribbled MK_CONTROL must be gone.
    EXPECT_EQ(v.m_nMouseFlags, UINT(MK_SHIFT));
    EXPECT_EQ(Context().GetInteractionMode(), modeIdle);
    EXPECT_EQ(v.m_pClickedShape, nullptr);
    EXPECT_EQ(v.m_pFirstUnlocked, nullptr);
    EXPECT_EQ(v.m_bMoved, 0);
    EXPECT_EQ(v.m_bFirstDraw, 1);
    EXPECT_EQ(v.m_nTrackCount, 0);
    // What the hit tests set is the release's to clear.
    EXPECT_EQ(v.m_pHitShape, m_pBox);
}

TEST_F(ViewGesture, ReleaseLeavesNothingOfTheGesture)
{
    m_pBox = AddBox(100, 100);
    Scribble();
    m_pView->EndGesture();
    const CVelmoraView& v = *m_pView;
    EXPECT_EQ(Context().GetInteractionMode(), modeIdle);
    EXPECT_EQ(v.m_pHitShape, nullptr);
    EXPECT_EQ(v.m_pClickedShape, nullptr);
    // Indices go back to -1 while the counts below go back to 0, so code that tests for "none"
    // must not mix the two.
    EXPECT_EQ(v.m_nHitHandle, -1);
    EXPECT_EQ(v.m_nHitRow, -1);
    EXPECT_EQ(v.m_nHitPoint, -1);
    EXPECT_EQ(v.m_nTrackCount, 0);
    EXPECT_EQ(v.m_nPolyPoints, 0);
    EXPECT_TRUE(v.m_tempShapes.empty());
    EXPECT_TRUE(v.m_handleDrags.empty());
    EXPECT_TRUE(v.m_dragAngles.empty());
    EXPECT_TRUE(v.m_dragStartAngles.empty());
    EXPECT_TRUE(Context().GetExtraGlueCandidates().empty());
    EXPECT_EQ(v.m_nAttachKind, 0);
    EXPECT_EQ(v.m_pAttachTarget, nullptr);
}

// Fixture for ResetHandles. SelectPicked() builds the state before the call, and
// ExpectNothingPicked() holds what must be true after it for any number of entries.
class ViewResetHandles : public ViewSelectionFixture {
protected:
    // n boxes in a row, selected, each with a picked vertex or two.
    void SelectPicked(int n)
    {
        for (int i = 0; i < n; ++i) {
            // The boxes stand 60 apart, at x 100, 160, 220 and so on; with 26 of them the last is
            // at 1600. The rectangle in the large case therefore has to span the whole row.
            CShape* pBox = AddBox(100.0 + 60.0 * i, 100.0);
            m_boxes.push_back(pBox);
            m_pView->SelectShape(pBox, TRUE);
        }
        for (const auto& pItem : *m_pView->GetSelection()) {
            // Picks rows 1 and 2 of section 0 in the entry, written directly so that no picking
            // code of the view takes part.
            pItem->m_points = {{0, 1, 0}, {0, 2, 0}};
            pItem->m_nPointKind = 0;
        }
        m_pView->m_bPointSelection = 1;
        // Adding and selecting may already have marked areas for repainting. Emptied here, the
        // rectangle afterwards shows what ResetHandles alone added.
        Context().SetInvalidRect(CDRect());
    }

    void ExpectNothingPicked()
    {
        for (const auto& pItem : *m_pView->GetSelection()) {
            EXPECT_TRUE(pItem->m_points.empty());
            EXPECT_EQ(pItem->m_nPointKind, -1);
        }
        EXPECT_EQ(m_pView->m_bPointSelection, 0);
    }

    std::vector<CShape*> m_boxes;
};

TEST_F(ViewResetHandles, UpToTwentyFiveKeepTheirMarks)
{
    for (int n : {1, 25}) {
        SCOPED_TRACE(n);
        // Empties the selection of the previous pass; otherwise the second pass would hold 1 + 25
        // = 26 entries and land above the limit being tested.
        m_pView->DeselectAll(-1);
        SelectPicked(n);
        m_pView->ResetHandles();
        ExpectNothingPicked();
        // The marks keep their style: nothing to repaint.
        EXPECT_TRUE(Context().GetInvalidRect().IsNull());
        // Only the picked points go; the objects themselves stay selected.
        EXPECT_EQ(static_cast<int>(m_pView->GetSelection()->size()), n);
    }
}

// 26 is the smallest count above the limit, so together with 25 in the test before it pins the
// limit exactly.
TEST_F(ViewResetHandles, AboveTwentyFiveRestyleEveryEntry)
{
    SelectPicked(26);
    m_pView->ResetHandles();
    ExpectNothingPicked();
    CDRect rc = Context().GetInvalidRect();
    rc.Normalize();
    ASSERT_FALSE(rc.IsNull());
    // Checking both corners of each box proves that every entry was restyled, not just the first
    // or the last one.
    for (CShape* pBox : m_boxes) {
        EXPECT_TRUE(rc.ContainsPoint(*pBox->GetBoundsMin()));
        EXPECT_TRUE(rc.ContainsPoint(*pBox->GetBoundsMax()));
    }
    EXPECT_EQ(m_pView->GetSelection()->size(), 26u);
}

TEST_F(ViewResetHandles, EmptySelectionEndsThePointSelection)
{
    // There is no entry to walk through here, so the flag must be cleared independently of any
    // loop over the selection.
    m_pView->m_bPointSelection = 1;
    m_pView->ResetHandles();
    EXPECT_EQ(m_pView->m_bPointSelection, 0);
}

}  // namespace
