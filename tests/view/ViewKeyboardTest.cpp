// The keyboard's editing operations through the real view and the driver's
// keys: Shift and an arrow held nudges the selection a pixel a repeat in one
// undo step (the first press landing on the pixel lattice), Ctrl turns it by
// degrees or tenths, a plain arrow selects the neighbour in its direction, and a
// press, a command or the loss of the focus ends an operation first.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoHistory.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Keyboard.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class KeyboardTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        View()->SetFocus();
        Pump();
    }

    CUndoHistory& History() { return *Doc()->GetUndoHistory(); }
    // The kinds of the last committed transaction, oldest first.
    std::vector<int> LastKinds()
    {
        std::vector<int> kinds;
        const CUndoTransaction* pTransaction = History().GetCurrent();
        for (int i = pTransaction != nullptr ? pTransaction->GetCount() - 1 : -1; i >= 0; --i)
            kinds.push_back(pTransaction->GetAt(i)->GetKind());
        return kinds;
    }
    static int Count(const std::vector<int>& kinds, int nKind)
    {
        int n = 0;
        for (int k : kinds)
            n += k == nKind ? 1 : 0;
        return n;
    }
    static CDPoint Pin(const CPaint* pShape)
    {
        const CTransformCells& t = *pShape->GetTransformCells();
        return CDPoint(t.PinX.GetValue(), t.PinY.GetValue());
    }
    static double Degrees(const CPaint* pShape)
    {
        return pShape->GetTransformCells()->Angle.GetValue() * 180.0 / kPi;
    }
    static double RightEdge(CPaint* pShape)
    {
        CDPoint lo;
        CDPoint hi;
        if (pShape->GetExtents(lo, hi) == 0)
            hi = *pShape->GetBoundsMax();
        return hi.x;
    }
    // The key held: a first press and nRepeats auto-repeats, without the
    // release.
    void Hold(UINT nKey, int nRepeats)
    {
        for (int i = 0; i <= nRepeats; ++i)
            m_driver.KeyDown(nKey);
        Pump();
    }
    void Release(UINT nKey)
    {
        m_driver.KeyUp(nKey);
        Pump();
    }
    void Undo()
    {
        View()->SendMessage(WM_COMMAND, kIdEditUndo, 0);
        Pump();
    }
    // One screen pixel of object units across.
    double StepX() const
    {
        const CViewContext& c = *View()->GetContext();
        return c.GetDrawingScale() / c.GetZoom() / c.GetPixelsPerUnitX();
    }
};

// The first press lands the leading edge on the lattice of whole steps from
// 0 (a line at least a step away when it is already on one, a step more
// when the move would be half a unit or less); every repeat is one step.
TEST(KeyboardLattice, FirstPressOffsets)
{
    struct Case {
        const char* id;
        double e;
        double s;
        bool bForward;
        double dOffset;
    };
    const Case kCases[] = {
        {"forward-to-next-line", 1001.0, 2.5, true, 1.5},
        {"forward-on-a-line", 1000.0, 2.5, true, 2.5},
        {"forward-within-a-percent-below-a-line", 999.99, 2.5, true, 2.5},
        {"forward-two-percent-below-a-line", 999.95, 2.5, true, 0.05 + 2.5},
        {"backward-to-line-below", 1001.0, 2.5, false, -1.0},
        {"backward-on-a-line", 1000.0, 2.5, false, -2.5},
        {"backward-half-percent-above", 1000.0125, 2.5, false, -2.5},
        {"backward-two-percent-above", 1000.05, 2.5, false, -2.55},
        {"small-step-short-move-grows", 10.1, 0.4, true, 0.7},
        {"small-step-on-a-line", 10.0, 0.4, true, 0.8},
        {"negative-coordinates", -7.0, 2.5, false, -0.5 - 2.5},
        {"no-step", 10.0, 0.0, true, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_NEAR(CVelmoraView::LatticeOffset(c.e, c.s, c.bForward ? TRUE : FALSE), c.dOffset, 1e-9);
    }
}

// Shift+Right held: the boxes move a pixel a repeat, the connector glued
// between them follows its glue, and the key-up writes one Move Object per
// box in one transaction that one Undo takes back, at several zooms and
// drawing scales.
TEST_F(KeyboardTest, ShiftRightHeldMovesAPixelARepeatInOneUndoStep)
{
    CShape* pA = AddBox(400.0, 300.0, 120.0, 60.0);
    CShape* pB = AddBox(700.0, 420.0, 120.0, 60.0);
    CSmartConnector* pLine = AddConnector(pA, pB);
    ASSERT_NE(pLine, nullptr);
    ASSERT_EQ(pLine->GetConnectBegin(), pA);
    Page(0)->GetRootGroup()->UpdateBounds();
    struct Case {
        const char* id;
        double dZoom;
        double dScale;
    };
    const Case kCases[] = {{"zoom-1", 1.0, 1.0},
                           {"zoom-2", 2.0, 1.0},
                           {"zoom-0.37", 0.37, 1.0},
                           {"scale-2", 1.0, 2.0}};
    constexpr int kRepeats = 6;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->SetZoomAndScale(c.dZoom, c.dScale);
        Pump();
        for (CPaint* p : {static_cast<CPaint*>(pA), static_cast<CPaint*>(pB), static_cast<CPaint*>(pLine)})
            View()->SelectShape(p, FALSE);
        const CDPoint pinA = Pin(pA);
        const CDPoint pinB = Pin(pB);
        const double dEdge = std::max(RightEdge(pA), RightEdge(pB));
        const double s = StepX();
        m_driver.KeyDown(VK_SHIFT);
        Hold(VK_RIGHT, kRepeats);
        EXPECT_EQ(View()->m_bLeftShiftDown, 1);
        EXPECT_EQ(View()->m_nKeyState, CVelmoraView::keyNudgeObjects);
        EXPECT_EQ(View()->m_keyMoveShapes.size(), 2u) << "the connector follows its glue";
        const double dExpected = CVelmoraView::LatticeOffset(dEdge, s, TRUE) + kRepeats * s;
        EXPECT_NEAR(Pin(pA).x - pinA.x, dExpected, 1e-6);
        EXPECT_NEAR(Pin(pB).x - pinB.x, dExpected, 1e-6);
        EXPECT_NEAR(Pin(pA).y, pinA.y, 1e-9);
        const double dLead = std::max(RightEdge(pA), RightEdge(pB));
        EXPECT_NEAR(std::remainder(dLead, s), 0.0, 1e-6) << "the leading edge is on a whole pixel";
        EXPECT_TRUE(History().IsTransactionOpen()) << "nothing committed while the key is held";

        Release(VK_RIGHT);
        m_driver.KeyUp(VK_SHIFT);
        Pump();
        EXPECT_EQ(View()->m_bLeftShiftDown, 0);
        EXPECT_EQ(View()->m_nKeyState, CVelmoraView::keyIdle);
        ASSERT_FALSE(History().IsTransactionOpen());
        const std::vector<int> kinds = LastKinds();
        EXPECT_EQ(Count(kinds, UNDO_KIND_MOVE), 2);
        EXPECT_EQ(pLine->GetConnectBegin(), pA);
        EXPECT_EQ(pLine->GetConnectEnd(), pB);
        CString strUndo;
        History().GetUndoText(strUndo);
        EXPECT_EQ(std::string(strUndo), "&Undo Move Object\tCtrl+Z");

        Undo();
        EXPECT_NEAR(Pin(pA).x, pinA.x, 1e-6);
        EXPECT_NEAR(Pin(pB).x, pinB.x, 1e-6);
        EXPECT_EQ(pLine->GetConnectBegin(), pA);
        View()->DeselectAll(-1);
    }
}

// A 96-dpi screen: 0.4 pixels a unit at zoom 1, so a step of 2.5; an edge at
// 1001.0 moves by 1.5, then 2.5 a repeat.
TEST_F(KeyboardTest, FirstNudgeAtZoomOneAlignsTheEdge)
{
    View()->SetZoomAndScale(1.0, 1.0);
    Pump();
    ASSERT_DOUBLE_EQ(View()->GetContext()->GetPixelsPerUnitX(), 0.4);
    CShape* pBox = AddBox(941.0, 300.0, 120.0, 60.0);
    Page(0)->GetRootGroup()->UpdateBounds();
    View()->SelectShape(pBox, FALSE);
    const double dEdge = RightEdge(pBox);
    ASSERT_NEAR(dEdge, 1001.0, 1.0);
    const double x0 = Pin(pBox).x;
    m_driver.KeyDown(VK_SHIFT);
    Hold(VK_RIGHT, 0);
    EXPECT_NEAR(Pin(pBox).x - x0, CVelmoraView::LatticeOffset(dEdge, 2.5, TRUE), 1e-9);
    Hold(VK_RIGHT, 0);
    EXPECT_NEAR(Pin(pBox).x - x0, CVelmoraView::LatticeOffset(dEdge, 2.5, TRUE) + 2.5, 1e-9);
    Release(VK_RIGHT);
    Release(VK_SHIFT);
}

// The state table: another key ends a nudge and does nothing itself; Ctrl
// with Up or Down, or with only guides selected, does nothing; a plain
// arrow navigates and records nothing.
TEST_F(KeyboardTest, KeysThatEndOrStartNothing)
{
    CShape* pBox = AddBox(400.0, 300.0);
    View()->SelectShape(pBox, FALSE);
    const int nStart = History().GetCount();

    // Shift+Up during a Shift+Right nudge: the nudge ends, Up moves nothing.
    m_driver.KeyDown(VK_SHIFT);
    Hold(VK_RIGHT, 2);
    const CDPoint moved = Pin(pBox);
    Hold(VK_UP, 0);
    EXPECT_EQ(View()->m_nKeyState, CVelmoraView::keyIdle);
    EXPECT_EQ(History().GetCount(), nStart + 1);
    EXPECT_NEAR(Pin(pBox).y, moved.y, 1e-9) << "the Up that ended it moved nothing";
    // Its next repeat starts a new nudge upwards.
    Hold(VK_UP, 0);
    EXPECT_EQ(View()->m_nKeyState, CVelmoraView::keyNudgeObjects);
    EXPECT_LT(Pin(pBox).y, moved.y);
    Release(VK_UP);
    Release(VK_RIGHT);
    Release(VK_SHIFT);
    EXPECT_EQ(History().GetCount(), nStart + 2);

    // Ctrl with Up or Down: nothing.
    const CDPoint pin = Pin(pBox);
    m_driver.KeyDown(VK_CONTROL);
    Hold(VK_UP, 3);
    Release(VK_UP);
    Hold(VK_DOWN, 1);
    Release(VK_DOWN);
    Release(VK_CONTROL);
    EXPECT_EQ(History().GetCount(), nStart + 2);
    EXPECT_NEAR(Degrees(pBox), 0.0, 1e-9);
    EXPECT_NEAR(Pin(pBox).x, pin.x, 1e-9);

    // Only guides selected: Ctrl+Left turns nothing.
    auto pGuide = std::make_unique<CGuide>(Page(0)->GetRootGroup(), CDPoint(300.0, 0.0), 0);
    CPaint* pGuideRaw = AddShape(std::move(pGuide));
    View()->DeselectAll(-1);
    View()->SelectShape(pGuideRaw, FALSE);
    EXPECT_EQ(View()->CountSelectedNonGuides(nullptr), 0);
    m_driver.KeyDown(VK_CONTROL);
    Hold(VK_LEFT, 2);
    EXPECT_EQ(View()->m_nKeyState, CVelmoraView::keyIdle);
    Release(VK_LEFT);
    Release(VK_CONTROL);
    EXPECT_EQ(History().GetCount(), nStart + 2);

    // A plain arrow: the neighbour in its direction is selected alone (the
    // guide, whose line is nearest on the left), no record.
    View()->DeselectAll(-1);
    View()->SelectShape(pBox, FALSE);
    m_driver.PressKey(VK_LEFT);
    Pump();
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), pGuideRaw);
    View()->DeselectAll(-1);
    View()->SelectShape(pBox, FALSE);
    m_driver.PressKey(VK_DOWN);
    Pump();
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), pBox) << "nothing below: it stays";
    EXPECT_EQ(History().GetCount(), nStart + 2);
    EXPECT_TRUE(View()->m_keyMoveShapes.empty());
}

// Ctrl+Left on an object at 10.3 degrees turns it to 9, each repeat takes
// a degree more, Shift makes the further steps tenths; one Rotate Object
// step that one Undo takes back.
TEST_F(KeyboardTest, CtrlArrowTurnsByDegreesThenTenths)
{
    CShape* pBox = AddBox(400.0, 300.0);
    pBox->GetTransformCells()->Angle.SetValue(10.3 * kPi / 180.0);
    View()->SelectShape(pBox, FALSE);
    const int nStart = History().GetCount();
    m_driver.KeyDown(VK_CONTROL);
    Hold(VK_LEFT, 0);
    EXPECT_NEAR(Degrees(pBox), 9.0, 1e-6);
    Hold(VK_LEFT, 1);
    EXPECT_NEAR(Degrees(pBox), 7.0, 1e-6);
    m_driver.KeyDown(VK_SHIFT);
    Pump();
    EXPECT_NEAR(Degrees(pBox), 6.9, 1e-6) << "Shift itself is a tenth more, the same way";
    Hold(VK_LEFT, 1);
    EXPECT_NEAR(Degrees(pBox), 6.7, 1e-6);
    Release(VK_SHIFT);
    EXPECT_EQ(View()->m_nKeyState, CVelmoraView::keyIdle) << "any key-up ends the turn";
    Release(VK_LEFT);
    Release(VK_CONTROL);
    ASSERT_FALSE(History().IsTransactionOpen());
    EXPECT_EQ(History().GetCount(), nStart + 1);
    EXPECT_GE(Count(LastKinds(), UNDO_KIND_ROTATE), 1);
    Undo();
    EXPECT_NEAR(Degrees(pBox), 10.3, 1e-6);

    // With Shift held from the start: a tenth, then tenths.
    m_driver.KeyDown(VK_CONTROL);
    m_driver.KeyDown(VK_SHIFT);
    Hold(VK_RIGHT, 2);
    EXPECT_NEAR(Degrees(pBox), 10.6, 1e-6);
    Release(VK_RIGHT);
    Release(VK_SHIFT);
    Release(VK_CONTROL);
}

// With the Draw Text Box tool, Shift+Left moves only the first selected
// object's text block and Ctrl+Left turns it about its own pin; each is
// its own Modify Text Block step.
TEST_F(KeyboardTest, TextToolMovesAndTurnsTheTextBlock)
{
    CShape* pBox = AddBox(400.0, 300.0, 120.0, 60.0, "Topic");
    CTextBlock* pText = pBox->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    View()->SelectShape(pBox, FALSE);
    View()->GetContext()->SetTool(TOOL_TEXT_BOX);
    const CDPoint pin = Pin(pBox);
    const CDPoint textPin = pText->GetPinInShape();
    const int nStart = History().GetCount();

    m_driver.KeyDown(VK_SHIFT);
    Hold(VK_LEFT, 3);
    Release(VK_LEFT);
    Release(VK_SHIFT);
    EXPECT_NEAR(Pin(pBox).x, pin.x, 1e-9) << "the object stays";
    EXPECT_LT(pText->GetPinInShape().x, textPin.x);
    ASSERT_EQ(History().GetCount(), nStart + 1);
    EXPECT_EQ(Count(LastKinds(), UNDO_KIND_MOVE_TEXT), 1);
    EXPECT_EQ(Count(LastKinds(), UNDO_KIND_MOVE), 0);
    Undo();
    EXPECT_NEAR(pText->GetPinInShape().x, textPin.x, 1e-6);

    m_driver.KeyDown(VK_CONTROL);
    Hold(VK_LEFT, 1);
    Release(VK_LEFT);
    Release(VK_CONTROL);
    EXPECT_NEAR(pText->AngleValue() * 180.0 / kPi, -2.0, 1e-6);
    EXPECT_NEAR(Degrees(pBox), 0.0, 1e-9);
    EXPECT_EQ(Count(LastKinds(), UNDO_KIND_ROTATE_TEXT), 1);
    Undo();
    EXPECT_NEAR(pText->AngleValue(), 0.0, 1e-6);
    View()->GetContext()->SetTool(TOOL_SELECT);
}

// Ctrl+Left with the Draw Text Box tool turns the text block about its own
// pin: the pin keeps its place on the page while the box turns, and Undo
// puts the origin and the angle back.
TEST_F(KeyboardTest, TextToolTurnKeepsTheTextPinInPlace)
{
    CShape* pBox = AddBox(400.0, 300.0, 120.0, 60.0, "Topic");
    CTextBlock* pText = pBox->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    View()->SelectShape(pBox, FALSE);
    View()->GetContext()->SetTool(TOOL_TEXT_BOX);
    const CDPoint pin = pText->GetPinInShape();
    const double x = pText->TextOriginX.GetValue();
    const double y = pText->TextOriginY.GetValue();
    m_driver.KeyDown(VK_CONTROL);
    Hold(VK_LEFT, 2);
    Release(VK_LEFT);
    Release(VK_CONTROL);
    EXPECT_NEAR(pText->AngleValue() * 180.0 / kPi, -3.0, 1e-6);
    EXPECT_NEAR(pText->GetPinInShape().x, pin.x, 1e-9);
    EXPECT_NEAR(pText->GetPinInShape().y, pin.y, 1e-9);
    Undo();
    EXPECT_NEAR(pText->AngleValue(), 0.0, 1e-12);
    EXPECT_NEAR(pText->TextOriginX.GetValue(), x, 1e-12);
    EXPECT_NEAR(pText->TextOriginY.GetValue(), y, 1e-12);
    View()->GetContext()->SetTool(TOOL_SELECT);
}

// An operation is ended (its records written, the transaction committed)
// before a press, a command routed through the view, or the loss of the
// focus acts: a key-up lost to another window leaves nothing open.
TEST_F(KeyboardTest, PressCommandAndFocusLossCommitFirst)
{
    CShape* pBox = AddBox(400.0, 300.0);
    enum class By { Press, Command, FocusLoss };
    struct Case {
        const char* id;
        By by;
    };
    const Case kCases[] = {{"press", By::Press}, {"command", By::Command}, {"focus-loss", By::FocusLoss}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->SetFocus();
        View()->DeselectAll(-1);
        View()->SelectShape(pBox, FALSE);
        Pump();
        const CDPoint pin = Pin(pBox);
        const int nStart = History().GetCount();
        m_driver.KeyDown(VK_SHIFT);
        Hold(VK_DOWN, 2);
        ASSERT_EQ(View()->m_nKeyState, CVelmoraView::keyNudgeObjects);
        switch (c.by) {
        case By::Press:
            m_driver.ButtonDown(ViewHwnd(), POINT{5, 5});
            Pump();
            m_driver.ButtonUp(ViewHwnd(), POINT{5, 5});
            Pump();
            break;
        case By::Command:
            // Undo inside the open transaction would undo the step before:
            // the nudge is committed first, and Undo takes it back.
            Undo();
            break;
        case By::FocusLoss:
            Frame()->SetFocus();
            Pump();
            break;
        }
        EXPECT_EQ(View()->m_nKeyState, CVelmoraView::keyIdle);
        EXPECT_FALSE(History().IsTransactionOpen());
        if (c.by == By::Command) {
            EXPECT_NEAR(Pin(pBox).y, pin.y, 1e-6) << "the nudge, committed, was what Undo took back";
        } else {
            EXPECT_GT(Pin(pBox).y, pin.y);
            EXPECT_EQ(Count(LastKinds(), UNDO_KIND_MOVE), 1);
        }
        (void)nStart;
        m_driver.KeyUp(VK_DOWN);
        m_driver.KeyUp(VK_SHIFT);
        Pump();
    }
}

// A held key rewrites the same cells at every repeat: the undo step after
// 1,000 repeats is the size of the one after 10.
TEST_F(KeyboardTest, UndoStepDoesNotGrowWithRepeats)
{
    CShape* pA = AddBox(400.0, 300.0);
    CShape* pB = AddBox(700.0, 300.0);
    AddConnector(pA, pB);
    // A pin formula recorded once at the first step.
    pA->GetTransformCells()->PinY.SetAndCompileFormula("300+0", pA);
    View()->SelectShape(pA, FALSE);
    std::vector<size_t> sizes;
    for (int nRepeats : {10, 1000}) {
        SCOPED_TRACE(nRepeats);
        m_driver.KeyDown(VK_SHIFT);
        Hold(VK_DOWN, nRepeats);
        Release(VK_DOWN);
        Release(VK_SHIFT);
        sizes.push_back(LastKinds().size());
        Undo();
        EXPECT_NEAR(Pin(pA).y, 300.0, 1e-6);
        EXPECT_EQ(pA->GetTransformCells()->PinY.GetFormulaText(), CString("300+0"));
    }
    EXPECT_EQ(sizes[0], sizes[1]);
}

// A nudge of objects wholly outside the window scrolls the view so that
// their leading edge is 10 pixels inside; once they show, a repeat moves
// them a pixel without scrolling.
TEST_F(KeyboardTest, NudgeOutsideTheWindowScrollsToIt)
{
    View()->SetZoomAndScale(1.0, 1.0);
    View()->ScrollBy(CSize(200, 100));
    Pump();
    // A box 40 x 20 whose right edge is 20 units left of the window.
    CDPoint corner(0.0, 0.0);
    View()->GetContext()->DeviceToPagePoint(corner);
    CShape* pBox = AddBox(corner.x - 40.0, corner.y + 150.0, 40.0, 20.0);
    View()->RedrawPage();
    Pump();
    View()->SelectShape(pBox, FALSE);
    const CDPoint origin = *View()->GetContext()->GetOrigin();
    const auto leftPixel = [&] {
        CDPoint lo;
        CDPoint hi;
        if (pBox->GetExtents(lo, hi) == 0)
            lo = *pBox->GetBoundsMin();
        return View()->GetContext()->PageToDevicePoint(lo).x;
    };
    m_driver.KeyDown(VK_SHIFT);
    Hold(VK_LEFT, 0);
    EXPECT_NE(View()->GetContext()->GetOrigin()->x, origin.x) << "scrolled";
    const int x = leftPixel();
    EXPECT_NEAR(x, 10, 1);
    const CDPoint scrolled = *View()->GetContext()->GetOrigin();
    Hold(VK_LEFT, 0);
    EXPECT_EQ(View()->GetContext()->GetOrigin()->x, scrolled.x) << "in sight: no scroll";
    EXPECT_EQ(leftPixel(), x - 1);
    Release(VK_LEFT);
    Release(VK_SHIFT);
}

}  // namespace
}  // namespace viewtest
