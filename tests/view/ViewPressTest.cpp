// The left button's press through the headless driver: which interaction
// mode and members each tool and hit gives (the empty page, objects,
// selected objects, handles, connection points, glue with glue on and off,
// Space, Shift, Ctrl, Alt), the capture and the open transaction from the
// press to the release, and the presses that are ignored.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/HandleGlyphs.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewPress : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
        ASSERT_TRUE(View()->IsMouseReady());
        // At actual size a box of 100 units is 40 pixels wide, its
        // connection points' squares 4 pixels either way.
        View()->SetZoomFactor(1.0);
        Pump();
        // Two boxes in view: A plain, B selected.
        const CDPoint c = Centre();
        m_pA = AddBox(c.x - 150.0, c.y, 100.0, 60.0);
        m_pB = AddBox(c.x + 150.0, c.y, 100.0, 60.0);
        ASSERT_NE(m_pA, nullptr);
        ASSERT_NE(m_pB, nullptr);
        // Filled (a press inside hits them), with bounds as a laid-out page
        // has them: the hit tests read them first.
        for (CShape* pBox : {m_pA, m_pB}) {
            pBox->GetSection(0)->Filled.SetValue(1);
            pBox->UpdateBounds();
        }
        View()->SelectShape(m_pB, TRUE);
        Pump();
    }

    CViewContext* Context() const { return View()->GetContext(); }
    int Mode() const { return Context()->GetInteractionMode(); }
    void SetTool(int nTool) { Context()->SetTool(nTool); }
    // The page point at the client's centre.
    CDPoint Centre() const
    {
        CDPoint pt(300.0, 200.0);
        View()->GetContext()->DeviceToPagePoint(pt);
        return pt;
    }
    CPoint ClientOf(const CDPoint& pt) const { return Context()->PageToDevicePoint(pt); }
    CDPoint PinOf(const CPaint* pShape) const
    {
        return pShape->LocalToPage(CDPoint(pShape->GetLocPinX(), pShape->GetLocPinY()));
    }
    // A page point well away from both boxes.
    CDPoint Empty() const
    {
        CDPoint pt(20.0, 20.0);
        View()->GetContext()->DeviceToPagePoint(pt);
        return pt;
    }
    void Press(const CDPoint& pt)
    {
        // Past the double-click time: each press is a press of its own.
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), ClientOf(pt));
        m_driver.ButtonDown(ViewHwnd(), ClientOf(pt));
        Pump();
    }
    void Release(const CDPoint& pt)
    {
        m_driver.ButtonUp(ViewHwnd(), ClientOf(pt));
        Pump();
    }
    bool Captured() const { return m_driver.Capture() == ViewHwnd(); }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    bool Open() const { return History().IsTransactionOpen() != FALSE; }
    // The release leaves the gesture's members as every completion does.
    void ExpectEnded()
    {
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(Open());
        EXPECT_EQ(View()->m_pHitShape, nullptr);
        EXPECT_EQ(View()->m_pClickedShape, nullptr);
        EXPECT_EQ(View()->m_nHitPoint, -1);
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
};

// A press on the empty page: the mode by tool; the capture and the
// transaction last from the press to the release.
TEST_F(ViewPress, EmptyPageModeByTool)
{
    struct Case {
        const char* id;
        int nTool;
        int nMode;
    };
    const Case kCases[] = {
        {"select", TOOL_SELECT, modeRubberBand},
        {"rotate", TOOL_ROTATE, modeRubberBand},
        {"connection point", TOOL_CONNECTION_POINT, modeRubberBand},
        {"insert vertex", TOOL_INSERT_VERTEX, modeRubberBand},
        {"scroll hand", TOOL_SCROLL_HAND, modePan},
        {"edit text", TOOL_EDIT_TEXT, modePressNew},
        {"text box", TOOL_TEXT_BOX, modePressNew},
        {"line", TOOL_LINE, modePressNew},
        {"rectangle", TOOL_RECTANGLE, modePressNew},
        {"ellipse", TOOL_ELLIPSE, modePressNew},
        {"connector", TOOL_CONNECTOR, modePressNew},
        {"direct connector", TOOL_DIRECT_CONNECTOR, modePressNew},
        {"zoom box", TOOL_ZOOM_BOX, modeRubberBand},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        SetTool(c.nTool);
        const CDPoint pt = Empty();
        Press(pt);
        EXPECT_EQ(Mode(), c.nMode);
        EXPECT_TRUE(Captured());
        EXPECT_TRUE(Open());
        EXPECT_EQ(View()->m_pClickedShape, nullptr);
        Release(pt);
        ExpectEnded();
    }
}

// A press on an object, by tool and keys: the mode, the clicked object
// and the object acted on.
TEST_F(ViewPress, ObjectPressByToolAndKeys)
{
    struct Case {
        const char* id;
        int nTool;
        std::vector<UINT> keys;
        bool bOnB;  // else on A
        int nMode;
        bool bClicked;  // m_pClickedShape is the object
    };
    const Case kCases[] = {
        {"select, unselected", TOOL_SELECT, {}, false, modePressObject, true},
        {"select, selected", TOOL_SELECT, {}, true, modePressObject, true},
        {"rotate, unselected", TOOL_ROTATE, {}, false, modePressObject, true},
        {"rectangle, unselected: a new one on top", TOOL_RECTANGLE, {}, false, modePressNew, true},
        {"rectangle, selected: a move", TOOL_RECTANGLE, {}, true, modePressObject, true},
        {"line, unselected", TOOL_LINE, {}, false, modePressNew, true},
        {"edit text with Ctrl: as select", TOOL_EDIT_TEXT, {VK_CONTROL}, false, modePressObject, true},
        {"edit text with Shift: as select", TOOL_EDIT_TEXT, {VK_SHIFT}, false, modePressObject, true},
        {"edit text, no text", TOOL_EDIT_TEXT, {}, false, modePressNew, true},
        {"zoom box passes objects over", TOOL_ZOOM_BOX, {}, false, modeRubberBand, false},
        {"scroll hand passes objects over", TOOL_SCROLL_HAND, {}, true, modePan, false},
        {"space pans with any tool", TOOL_RECTANGLE, {VK_SPACE}, true, modePan, false},
        {"space with Shift", TOOL_SELECT, {VK_SPACE, VK_SHIFT}, false, modePan, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->DeselectAll(-1);
        View()->SelectShape(m_pB, TRUE);
        SetTool(c.nTool);
        CShape* pObject = c.bOnB ? m_pB : m_pA;
        const CDPoint pt = PinOf(pObject) + CDPoint(10.0, 5.0);
        for (UINT vk : c.keys)
            m_driver.KeyDown(vk);
        Press(pt);
        EXPECT_EQ(Mode(), c.nMode);
        EXPECT_EQ(View()->m_pClickedShape, c.bClicked ? pObject : nullptr);
        EXPECT_TRUE(Captured());
        EXPECT_TRUE(Open());
        Release(pt);
        for (auto it = c.keys.rbegin(); it != c.keys.rend(); ++it)
            m_driver.KeyUp(*it);
        Pump();
        ExpectEnded();
    }
}

// A handle of the selected box: the size handle, and with the Rotate tool
// the pin; Space over a handle still pans; 26 selected objects show no
// handles to press.
TEST_F(ViewPress, HandlesOfSelectedObjects)
{
    SetTool(TOOL_SELECT);
    const CDPoint corner = m_pB->GetHandlePagePoint(0);
    // Just off the handle: the press moves m_ptCur onto it.
    const CDPoint nearCorner = corner + CDPoint(Context()->GetPixelSizeX(), 0.0);
    Press(nearCorner);
    EXPECT_EQ(Mode(), modePressSizeHandle);
    EXPECT_EQ(View()->m_pHitShape, m_pB);
    ASSERT_GE(View()->m_nHitPoint, 0);
    EXPECT_EQ(m_pB->GetInteraction(), HANDLE_HIT_RESIZE);
    const CDPoint handle = m_pB->GetHandlePagePoint(View()->m_nHitPoint);
    EXPECT_NEAR(View()->m_ptDown.x, handle.x, 1e-9);
    EXPECT_NEAR(View()->m_ptDown.y, handle.y, 1e-9);
    Release(nearCorner);
    ExpectEnded();
    EXPECT_EQ(m_pB->GetInteraction(), INTERACT_IDLE);
    EXPECT_EQ(View()->GetSelectedObject(0), m_pB) << "a handle let go leaves the selection";

    SetTool(TOOL_ROTATE);
    Press(PinOf(m_pB));
    EXPECT_EQ(Mode(), modePressPin);
    EXPECT_EQ(View()->m_nHitPoint, 0);
    Release(PinOf(m_pB));
    ExpectEnded();

    SetTool(TOOL_SELECT);
    m_driver.KeyDown(VK_SPACE);
    Press(corner);
    EXPECT_EQ(Mode(), modePan);
    Release(corner);
    m_driver.KeyUp(VK_SPACE);
    ExpectEnded();

    // 26 selected: a press on B's corner is no handle's.
    for (int i = 0; i < 25; ++i)
        View()->SelectShape(AddBox(Empty().x + i, Empty().y, 5.0, 5.0), TRUE);
    ASSERT_EQ(View()->GetSelectionCount(), 26);
    Press(corner);
    EXPECT_NE(Mode(), modePressSizeHandle);
    EXPECT_EQ(View()->m_pHitShape, nullptr);
    Release(corner);
    ExpectEnded();
}

// The connector tools start at a connection point or glue target under the
// pointer; with glue off they glue to nothing and start a free connector.
TEST_F(ViewPress, ConnectorToolsSearchGlueOnlyWithGlueOn)
{
    // A's right connection point (number 2).
    const CCellPoint& right = *m_pA->GetConnections()[2];
    const CDPoint pt = m_pA->LocalToPage(CDPoint(right.X.GetValue(), right.Y.GetValue()));
    for (int nTool : {TOOL_CONNECTOR, TOOL_DIRECT_CONNECTOR}) {
        for (bool bGlue : {true, false}) {
            SCOPED_TRACE(std::to_string(nTool) + (bGlue ? " glue on" : " glue off"));
            Context()->SetGlueOn(bGlue ? TRUE : FALSE);
            SetTool(nTool);
            m_pA->SetHotHandle(-1);
            // The click before selected A: its press would be a selected
            // object's.
            View()->DeselectAll(-1);
            Press(pt);
            EXPECT_EQ(Mode(), modePressNew);
            EXPECT_EQ(View()->m_pHitShape, bGlue ? m_pA : nullptr);
            EXPECT_EQ(m_pA->GetHotHandle(), bGlue ? 2 : -1);
            // Without a glue find the press is the object's.
            EXPECT_EQ(View()->m_pClickedShape, bGlue ? nullptr : m_pA);
            Release(pt);
            ExpectEnded();
        }
    }
    Context()->SetGlueOn(TRUE);
}

// The Connection Point tool on the object under the pointer: a connection
// point pressed is picked at the release; with Ctrl a new one is added
// (recorded) at the press; elsewhere the chain goes on.
TEST_F(ViewPress, ConnectionPointToolPressesAndAdds)
{
    SetTool(TOOL_CONNECTION_POINT);
    const CCellPoint& top = *m_pA->GetConnections()[3];
    const CDPoint ptTop = m_pA->LocalToPage(CDPoint(top.X.GetValue(), top.Y.GetValue()));
    // The hover names the object under the pointer.
    View()->m_pGlueTarget = m_pA;
    Press(ptTop + CDPoint(Context()->GetPixelSizeX(), 0.0));
    EXPECT_EQ(Mode(), modePressConnectionPoint);
    EXPECT_EQ(View()->m_pHitShape, m_pA);
    EXPECT_EQ(View()->m_nHitPoint, 3);
    EXPECT_NEAR(View()->m_ptDown.x, ptTop.x, 1e-9);
    EXPECT_EQ(View()->FindInSelection(m_pA), 0) << "without Shift the object alone is selected";
    EXPECT_EQ(View()->GetSelectionCount(), 1);
    Release(ptTop);
    ExpectEnded();
    const CSelItem* pEntry = View()->FindPickEntry(m_pA);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->m_nPointKind, pointConnection);
    ASSERT_EQ(pEntry->m_points.size(), 1u);
    EXPECT_EQ(pEntry->m_points[0].nPoint, 3);

    const size_t nPoints = m_pA->GetConnections().size();
    const int nSteps = History().GetCount();
    const CDPoint inside = PinOf(m_pA) + CDPoint(13.0, 7.0);
    View()->m_pGlueTarget = m_pA;
    m_driver.KeyDown(VK_CONTROL);
    Press(inside);
    EXPECT_EQ(Mode(), modeAddConnectionPoint);
    EXPECT_EQ(m_pA->GetConnections().size(), nPoints + 1);
    EXPECT_EQ(View()->m_nHitPoint, static_cast<int>(nPoints));
    Release(inside);
    m_driver.KeyUp(VK_CONTROL);
    Pump();
    ExpectEnded();
    EXPECT_EQ(History().GetCount(), nSteps + 1) << "the new point is one undo step";

    // Inside the object, off its points, without Ctrl: the object's press.
    const CDPoint off = PinOf(m_pA) + CDPoint(-30.0, -15.0);
    ASSERT_EQ(m_pA->FindConnectionPointAt(off), -1);
    View()->m_pGlueTarget = m_pA;
    Press(off);
    EXPECT_EQ(Mode(), modePressObject);
    Release(off);
    ExpectEnded();
}

// A press that starts a new object is snapped while snapping is on; Alt
// inverts the switch for the press.
TEST_F(ViewPress, NewObjectPressSnapsUnlessAltInverts)
{
    SetTool(TOOL_RECTANGLE);
    // Off the grid: a third of a pixel from the empty corner.
    const CDPoint raw = Empty() + CDPoint(Context()->GetPixelSizeX() / 3.0, Context()->GetPixelSizeY() / 3.0);
    CDPoint snapped = raw;
    ASSERT_NE(View()->SnapPoint(snapped), 0);
    struct Case {
        const char* id;
        int nSnap;
        bool bAlt;
        bool bSnapped;
    };
    const Case kCases[] = {
        {"snap on", 1, false, true},
        {"snap on, Alt", 1, true, false},
        {"snap off", 0, false, false},
        {"snap off, Alt", 0, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->m_bSnap = c.nSnap;
        if (c.bAlt)
            m_driver.KeyDown(VK_MENU);
        Press(raw);
        EXPECT_EQ(Mode(), modePressNew);
        const CDPoint down = View()->m_ptDown;
        const CDPoint downRaw = View()->m_ptDownRaw;
        Release(raw);
        if (c.bAlt)
            m_driver.KeyUp(VK_MENU);
        Pump();
        EXPECT_EQ(down == snapped, c.bSnapped);
        EXPECT_FALSE(downRaw == snapped) << "the raw press point stays";
        ExpectEnded();
    }
    View()->m_bSnap = 1;
}

// Presses that are ignored take no capture and open nothing.
TEST_F(ViewPress, IgnoredPresses)
{
    struct Case {
        const char* id;
        std::function<void()> arrange;
        std::function<void()> restore;
    };
    const Case kCases[] = {
        {"Esc held", [&] { m_driver.KeyDown(VK_ESCAPE); }, [&] { m_driver.KeyUp(VK_ESCAPE); }},
        {"grid not computed", [&] { View()->m_dRulerStepX = 0.0; }, [&] { View()->UpdateGridSpacing(); }},
        {"the click skipped", [&] { View()->m_bSkipNextClick = 1; }, [] {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        c.arrange();
        Press(PinOf(m_pA));
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(Open());
        Release(PinOf(m_pA));
        c.restore();
        Pump();
        ExpectEnded();
        EXPECT_EQ(View()->m_bSkipNextClick, 0);
    }
}

}  // namespace
}  // namespace viewtest
