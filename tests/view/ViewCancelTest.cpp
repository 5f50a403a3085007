// Esc (command 33237) during each kind of mouse operation, through the
// headless driver: afterwards the view is idle with no transaction, no
// capture and no timer, no object the operation made is left, the objects
// are where the press found them, nothing reached the undo history, and the
// window shows what a full paint shows (no feedback left on it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/Drawing.h"
#include "document/Layer.h"
#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "resources/ViewIds.h"
#include "tests/support/PixelCanvas.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

// Puts two filled 80 by 50 boxes on the page, centred on the device points (150, 200) and (400,
// 200), where the tests press. The helpers convert between device and page points, read a box's
// current cells, and compare the window's pixels with those of a fresh paint.
class ViewCancel : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
        ASSERT_TRUE(View()->IsMouseReady());
        // The page points are derived from device points, so the client size has to be settled
        // first; a later scroll or zoom would move the boxes away from the presses.
        m_pA = AddBox(PageAt(150, 200).x, PageAt(150, 200).y, 80.0, 50.0);
        m_pB = AddBox(PageAt(400, 200).x, PageAt(400, 200).y, 80.0, 50.0);
        ASSERT_NE(m_pB, nullptr);
        for (CShape* pBox : {m_pA, m_pB})
            pBox->GetSection(0)->Filled.SetValue(1);
        // Filled was written straight to the cells, so the group is recalculated before its bounds
        // are updated. The full repaint after that gives the tests a window that matches the
        // objects.
        View()->GetPageGroup()->Recalculate(Context(), nullptr);
        View()->GetPageGroup()->UpdateBounds();
        View()->m_bSnap = 0;
        ::InvalidateRect(ViewHwnd(), nullptr, FALSE);
        Pump();
    }

public:
    // Public because the press functions in the case table reach these through a ViewCancel
    // reference, which a test class derived from it could not do with protected members.
    CViewContext* Context() const { return View()->GetContext(); }
    int Mode() const { return Context()->GetInteractionMode(); }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    CDPoint PageAt(int x, int y) const
    {
        CDPoint pt(x, y);
        Context()->DeviceToPagePoint(pt);
        return pt;
    }
    static CDPoint Pin(CPaint* pShape)
    {
        return CDPoint(pShape->GetTransformCells()->PinX.GetValue(),
                       pShape->GetTransformCells()->PinY.GetValue());
    }
    static double Width(CPaint* pShape) { return pShape->GetTransformCells()->Width.GetValue(); }
    // The device point of a selected box's size handle (0 to 7).
    POINT HandleAt(CPaint* pShape, int nHandle) const
    {
        const CPoint pt = Context()->PageToDevicePoint(pShape->GetHandlePagePoint(nHandle));
        return POINT{pt.x, pt.y};
    }
    // Copies what the window shows now, without asking for a repaint. An empty result means the
    // copy failed.
    std::vector<COLORREF> WindowPixels() const
    {
        RECT rc{};
        ::GetWindowRect(ViewHwnd(), &rc);
        pixeltest::PixelCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
        if (!::CopyWindowImage(ViewHwnd(), canvas.m_hdc, 0, 0))
            return {};
        return canvas.Pixels();
    }
    // Pixels of the window that differ from a full paint of it.
    size_t PixelsOffAFullPaint()
    {
        // The shown pixels must be read before the window is invalidated, or the repaint would
        // wipe out the leftovers being looked for. As a side effect the window ends up freshly
        // painted.
        const std::vector<COLORREF> shown = WindowPixels();
        ::InvalidateRect(ViewHwnd(), nullptr, FALSE);
        Pump();
        const std::vector<COLORREF> painted = WindowPixels();
        // A failed or mismatched copy returns the largest size_t, so it can never pass for zero
        // differing pixels.
        if (shown.size() != painted.size() || shown.empty())
            return static_cast<size_t>(-1);
        size_t nDiffering = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            nDiffering += shown[i] != painted[i] ? 1 : 0;
        return nDiffering;
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
};

// Each mode a gesture can be in when Esc comes, from the press (no
// movement) to the drags that change objects or make new ones.
TEST_F(ViewCancel, EscapeAbandonsEveryMouseOperation)
{
    // One gesture up to the moment of Esc. The press is a function, not a fixed point, because a
    // handle's place is worked out from the box when the case runs.
    struct Case {
        const char* id;
        int nTool;
        bool bSelectA;
        std::function<POINT(ViewCancel&)> press;
        std::vector<POINT> moves;  // offsets from the press
        int nMode;                 // the mode Esc meets
    };
    const auto onA = [](ViewCancel&) { return POINT{150, 200}; };
    const auto empty = [](ViewCancel&) { return POINT{280, 320}; };
    const auto onB = [](ViewCancel&) { return POINT{400, 200}; };
    const auto cornerOfA = [](ViewCancel& t) { return t.HandleAt(t.m_pA, 4); };
    // Rows without moves meet Esc in the mode the press alone sets, such as modePressObject; the
    // same press with A selected and moves added reaches modeMoveObjects. The row that returns to
    // offset (0, 0) shows that a drag once begun stays a move even when nothing is displaced at
    // the end.
    const Case kCases[] = {
        {"a press on an object", TOOL_SELECT, false, onA, {}, modePressObject},
        {"a rubber band without movement", TOOL_SELECT, false, empty, {}, modeRubberBand},
        {"a rubber band", TOOL_SELECT, false, empty, {{30, 20}, {60, 40}}, modeRubberBand},
        {"a move of the selection", TOOL_SELECT, true, onA, {{20, 10}, {50, 30}}, modeMoveObjects},
        {"a move back at the press point", TOOL_SELECT, true, onA, {{20, 10}, {0, 0}}, modeMoveObjects},
        {"a press on a size handle", TOOL_SELECT, true, cornerOfA, {}, modePressSizeHandle},
        {"a resize", TOOL_SELECT, true, cornerOfA, {{20, 15}, {40, 25}}, modeResizeObjects},
        {"a new rectangle", TOOL_RECTANGLE, false, empty, {{30, 20}, {60, 40}}, modeDrawRectangle},
        {"a new ellipse", TOOL_ELLIPSE, false, empty, {{30, 20}, {60, 40}}, modeDrawEllipse},
        {"a new line", TOOL_LINE, false, empty, {{30, 20}, {60, 40}}, modeDrawPath},
        {"a new connector", TOOL_DIRECT_CONNECTOR, false, empty, {{30, 20}, {60, 40}}, modeDrawConnector},
        {"a new connector from a box",
         TOOL_DIRECT_CONNECTOR,
         false,
         onB,
         {{-40, 60}, {-80, 90}},
         modeDrawConnector},
        {"a turn by a corner", TOOL_ROTATE, true, cornerOfA, {{20, 15}, {40, 35}}, modeRotateObjects},
        {"panning", TOOL_SCROLL_HAND, false, empty, {{20, 10}, {40, 20}}, modePan},
    };
    // All cases share the same two boxes, so whatever one cancellation failed to restore would
    // carry over into the next case.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->SetDrawingTool(c.nTool, TRUE);
        View()->DeselectAll(-1);
        if (c.bSelectA)
            View()->SelectShape(m_pA, TRUE);
        Pump();
        // The baselines are taken after the tool and the selection are set, so only the gesture
        // itself can change them.
        const int nSteps = History().GetCount();
        const int nMembers = View()->GetPageGroup()->GetMemberCount();
        const CDPoint pinA = Pin(m_pA);
        const double dWidthA = Width(m_pA);
        const double dAngleA = m_pA->GetTransformCells()->Angle.GetValue();
        const int nSelected = View()->GetSelectionCount();

        // Evaluated after the selection is made, since a size handle is pressed on a selected box.
        const POINT press = c.press(*this);
        // Several cases press the same point; moving the clock on keeps two such presses from
        // counting as a double click.
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), press);
        m_driver.ButtonDown(ViewHwnd(), press);
        Pump();
        for (const POINT d : c.moves) {
            // Offsets count from the press, not from the previous move: a press at (280, 320) with
            // {30, 20} and {60, 40} goes to (310, 340), then (340, 360).
            m_driver.MoveMouse(ViewHwnd(), POINT{press.x + d.x, press.y + d.y});
            Pump();
        }
        // Proves the gesture really got under way. Without it, a press that started nothing would
        // leave an idle view and the checks below would pass for no reason.
        ASSERT_EQ(Mode(), c.nMode);

        View()->SendMessage(WM_COMMAND, ID_CANCEL_OPERATION, 0);
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(m_driver.Capture(), nullptr);
        EXPECT_EQ(View()->m_nHoverTimer, 0u);
        EXPECT_EQ(View()->m_nAutoScrollTimer, 0u);
        EXPECT_EQ(View()->GetPageGroup()->GetMemberCount(), nMembers) << "no new object is left";
        // For the plain press on A this count is 0, so the abandoned press must not leave A
        // selected.
        EXPECT_EQ(View()->GetSelectionCount(), nSelected);
        EXPECT_DOUBLE_EQ(Pin(m_pA).x, pinA.x);
        EXPECT_DOUBLE_EQ(Pin(m_pA).y, pinA.y);
        EXPECT_DOUBLE_EQ(Width(m_pA), dWidthA);
        // The angle is allowed an absolute difference of 1e-12, while the pin and width must agree
        // within the few last-place units EXPECT_DOUBLE_EQ permits.
        EXPECT_NEAR(m_pA->GetTransformCells()->Angle.GetValue(), dAngleA, 1e-12);
        EXPECT_EQ(m_pA->GetInteraction(), INTERACT_IDLE);
        EXPECT_EQ(History().GetCount(), nSteps);
        // Comes after the other checks on the cancelled state because it repaints the window.
        EXPECT_EQ(PixelsOffAFullPaint(), 0u) << "feedback left on the window";

        // The release that follows is no gesture.
        m_driver.ButtonUp(ViewHwnd(), press);
        // The driver's button has been down since the press, so this release also readies it for
        // the next case.
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_EQ(History().GetCount(), nSteps);
        EXPECT_EQ(View()->GetPageGroup()->GetMemberCount(), nMembers);
    }
}

// A guide pulled out of a ruler goes again with Esc; one on a locked layer
// stays where it is.
TEST_F(ViewCancel, EscapeOnANewGuideDiscardsItUnlessItsLayerIsLocked)
{
    CDrawing* pDrawing = Doc()->GetDrawing();
    for (const bool bLocked : {false, true}) {
        SCOPED_TRACE(bLocked ? "locked" : "free");
        // Counted afresh in each round, so a guide left by an earlier round would already be
        // included.
        const int nMembers = View()->GetPageGroup()->GetMemberCount();
        const int nSteps = History().GetCount();
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), POINT{300, 150});
        m_driver.ButtonDown(ViewHwnd(), POINT{300, 150});
        Pump();
        // The press is there to hold the driver's button down. Any capture it brought is given up,
        // so that the guide drag starts without one.
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        Pump();
        // The view is told by hand that the left button is held, before the guide begins.
        View()->m_nMouseFlags = MK_LBUTTON;
        CGuide* pGuide = View()->BeginGuideFromRuler(300, 150, TRUE);
        ASSERT_NE(pGuide, nullptr);
        m_driver.MoveMouse(ViewHwnd(), POINT{300, 180});
        Pump();
        ASSERT_EQ(Mode(), modeDragNewGuide);
        // The layer number is read while the guide surely exists, as Esc discards it in the free
        // round. Locking only after the drag has begun means the lock is met by the cancellation,
        // not by the guide's creation.
        const int nLayer = pGuide->GetLayer();
        pDrawing->GetLayer(nLayer)->Locked = bLocked ? 1 : 0;

        View()->SendMessage(WM_COMMAND, ID_CANCEL_OPERATION, 0);
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(m_driver.Capture(), nullptr);
        EXPECT_EQ(History().GetCount(), nSteps);
        // With 2 members before, the free round ends with 2 and the locked round with 3. Neither
        // adds an undo step, even though the locked guide stays.
        EXPECT_EQ(View()->GetPageGroup()->GetMemberCount(), bLocked ? nMembers + 1 : nMembers);
        EXPECT_EQ(PixelsOffAFullPaint(), 0u);
        m_driver.ButtonUp(ViewHwnd(), POINT{300, 180});
        Pump();
        // The lock belongs to the drawing's layer, not to the guide, so it is undone through the
        // saved number without touching the guide pointer.
        pDrawing->GetLayer(nLayer)->Locked = 0;
    }
}

// Idle, Esc changes nothing and draws nothing.
TEST_F(ViewCancel, EscapeWhileIdleDoesNothing)
{
    // A selected box gives Esc something it could wrongly drop, and puts selection marks in the
    // picture being compared.
    View()->SelectShape(m_pA, TRUE);
    ::InvalidateRect(ViewHwnd(), nullptr, FALSE);
    Pump();
    const std::vector<COLORREF> before = WindowPixels();
    const int nSteps = History().GetCount();
    View()->SendMessage(WM_COMMAND, ID_CANCEL_OPERATION, 0);
    Pump();
    EXPECT_EQ(Mode(), modeIdle);
    EXPECT_EQ(History().GetCount(), nSteps);
    EXPECT_EQ(View()->GetSelectionCount(), 1);
    // Nothing is invalidated by the test between the two copies, so a difference here could only
    // come from drawing that Esc caused.
    EXPECT_EQ(WindowPixels(), before);
}

}  // namespace
}  // namespace viewtest
