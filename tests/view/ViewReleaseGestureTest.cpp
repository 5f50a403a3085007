// The release's completions through the headless driver: clicks that
// select (Shift adding and letting go), the Edit Text tool's click that
// starts in-place editing, and a drag's release taken by the real release
// handler: one undo step, Undo and Redo, the mode idle and the pointer free.
#include <gtest/gtest.h>

#include <vector>

#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Works on two filled boxes, A centred at client pixel (150, 200) and B at (450, 200), both
// unselected at the start. The tests send mouse and key input through the driver, then compare the
// selection, the undo count and the idle state that ExpectEnded checks.
class ViewReleaseGesture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
        // The zoom comes before the boxes because PageAt converts client pixels at the current
        // scale. A later zoom change would move the boxes away from the pixels that the tests
        // click.
        View()->SetZoomFactor(1.0);
        Pump();
        m_pA = AddBox(PageAt(150, 200).x, PageAt(150, 200).y, 100.0, 60.0);
        m_pB = AddBox(PageAt(450, 200).x, PageAt(450, 200).y, 100.0, 60.0);
        ASSERT_NE(m_pB, nullptr);
        for (CShape* pBox : {m_pA, m_pB}) {
            pBox->GetSection(0)->Filled.SetValue(1);
            pBox->UpdateBounds();
        }
    }

    CViewContext* Context() const { return View()->GetContext(); }
    int Mode() const { return Context()->GetInteractionMode(); }
    CDPoint PageAt(int x, int y) const
    {
        CDPoint pt(x, y);
        Context()->DeviceToPagePoint(pt);
        return pt;
    }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    bool Captured() const { return m_driver.Capture() == ViewHwnd(); }
    // Lists the objects in selection order, so comparisons depend on order: A clicked first and B
    // added with Shift must give {A, B}.
    std::vector<CPaint*> Selected() const
    {
        std::vector<CPaint*> objects;
        for (int i = 0; i < View()->GetSelectionCount(); ++i)
            objects.push_back(View()->GetSelectedObject(i));
        return objects;
    }
    // The keys go down before the press and come up after the release, so they are held for the
    // whole click. The clock is moved on first so that successive clicks do not pair into a double
    // click.
    void Click(POINT pt, const std::vector<UINT>& keys = {})
    {
        for (UINT key : keys)
            m_driver.KeyDown(key);
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), pt);
        m_driver.ButtonDown(ViewHwnd(), pt);
        m_driver.ButtonUp(ViewHwnd(), pt);
        for (UINT key : keys)
            m_driver.KeyUp(key);
        Pump();
    }
    void ExpectEnded()
    {
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(View()->m_pHitShape, nullptr);
        EXPECT_EQ(View()->m_pClickedShape, nullptr);
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
};

TEST_F(ViewReleaseGesture, ClicksSelectAsTheyEnd)
{
    const int nSteps = History().GetCount();
    struct Case {
        const char* id;
        POINT pt;
        std::vector<UINT> keys;
        std::vector<CPaint*> after;
    };
    // The rows share one selection and must run in this order: A, then A and B, then B, then
    // nothing. The last point, y 380, lies well below both boxes, which are centred at y 200.
    const Case kCases[] = {
        {"A alone", {150, 200}, {}, {m_pA}},
        {"B added with Shift", {450, 200}, {VK_SHIFT}, {m_pA, m_pB}},
        {"A let go with Shift", {150, 200}, {VK_SHIFT}, {m_pB}},
        {"the empty page clears", {300, 380}, {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Click(c.pt, c.keys);
        EXPECT_EQ(Selected(), c.after);
        ExpectEnded();
    }
    EXPECT_EQ(History().GetCount(), nSteps) << "a click is no undo step";
}

TEST_F(ViewReleaseGesture, EditTextClickStartsEditingUnlessCtrlOrShift)
{
    Context()->SetTool(TOOL_EDIT_TEXT);
    Click({450, 200}, {VK_CONTROL});
    EXPECT_EQ(Selected(), std::vector<CPaint*>{m_pB});
    EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
    ExpectEnded();
    Click({150, 200});
    EXPECT_EQ(Selected(), std::vector<CPaint*>{m_pA});
    EXPECT_EQ(View()->IsEditingTextShape(), m_pA);
    // The second click leaves an in-place edit open, so it is ended before the tool changes.
    View()->EndTextEdit(FALSE);
    Context()->SetTool(TOOL_SELECT);
}

// A rectangle's drag released by the release handler: the rectangle made,
// selected alone and recorded, in one step that Undo and Redo take back
// and do again.
TEST_F(ViewReleaseGesture, ANewRectanglesReleaseIsOneUndoStep)
{
    Context()->SetTool(TOOL_RECTANGLE);
    const int nSteps = History().GetCount();
    // Also serves as the index of the new object, which is expected at the end of the group: with
    // two members before, it is member 2.
    const int nMembers = View()->GetPageGroup()->GetMemberCount();
    // The press and the first move as they leave the gesture.
    Doc()->BeginUndoTransaction();
    // The press points are in page units, while m_ptMouseDev is in client pixels and matches the
    // release point below. The drag spans 80 by 50 pixels.
    View()->m_ptDown = View()->m_ptDownRaw = PageAt(250, 100);
    View()->m_ptMouseDev = CPoint(330, 150);
    View()->m_bMoved = 1;
    Context()->SetInteractionMode(modeDrawRectangle);
    // No button press is sent, so the capture is taken by hand, as the transaction was. Without
    // them, ExpectEnded would find both already clear and prove nothing about the release.
    View()->SetCapture();
    m_driver.ButtonUp(ViewHwnd(), POINT{330, 150});
    Pump();
    ExpectEnded();
    // Stops the test here if nothing was added, since GetMember(nMembers) would then ask for an
    // index past the end.
    ASSERT_EQ(View()->GetPageGroup()->GetMemberCount(), nMembers + 1);
    CPaint* pNew = View()->GetPageGroup()->GetMember(nMembers);
    EXPECT_EQ(Selected(), std::vector<CPaint*>{pNew});
    EXPECT_EQ(pNew->GetInteraction(), INTERACT_IDLE);
    EXPECT_EQ(History().GetCount(), nSteps + 1);
    // From here only the member count is compared. pNew is not used again, so the test does not
    // rely on Redo bringing back the same object.
    ASSERT_TRUE(Doc()->OnEditUndo());
    EXPECT_EQ(View()->GetPageGroup()->GetMemberCount(), nMembers);
    ASSERT_TRUE(Doc()->OnEditRedo());
    EXPECT_EQ(View()->GetPageGroup()->GetMemberCount(), nMembers + 1);
    Context()->SetTool(TOOL_SELECT);
}

}  // namespace
}  // namespace viewtest
