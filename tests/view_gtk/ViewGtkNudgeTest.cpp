// Shift+Right held on an X server through the GTK host: the server's
// auto-repeat arrives as presses without releases, each moves the selected
// box one pixel (the first onto the pixel lattice), and the whole hold is one
// undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/Page.h"
#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "tests/support/XServer.h"
#include "tests/view_gtk/ViewGtkFixture.h"

namespace viewgtk {
namespace {

using ViewGtkNudge = ViewGtkTest;

// Edit > Undo.
constexpr UINT kIdEditUndo = 0xE12B;

TEST_F(ViewGtkNudge, AHeldShiftRightMovesTheBoxAPixelARepeatInOneUndoStep)
{
    platform::SetHost(m_host);
    ASSERT_TRUE(MakeMap(480, 320));
    CVelmoraView* pView = View();
    CViewContext* pContext = pView->GetContext();
    CDPoint middle(240, 160);
    pContext->DeviceToPagePoint(middle);
    CShape* pBox = AddBox(middle.x, middle.y, 300, 150, "Held");
    Page()->GetRootGroup()->UpdateBounds();
    pView->SelectShape(pBox, FALSE);
    pView->InvalidateRect(nullptr, FALSE);
    pView->SetFocus();
    Pump();
    CUndoHistory& history = *Doc()->GetUndoHistory();
    const int nSteps = history.GetCount();
    const double x0 = pBox->GetTransformCells()->PinX.GetValue();
    CDPoint lo;
    CDPoint hi;
    ASSERT_NE(pBox->GetExtents(lo, hi), 0);
    const double dStep = pContext->GetDrawingScale() / pContext->GetZoom() / pContext->GetPixelsPerUnitX();

    // Held long enough for the server's auto-repeat to start and run.
    RunTool({"xdotool", "keydown", "shift", "keydown", "Right"});
    RunAppLoop([] { return false; }, 1500);
    RunTool({"xdotool", "keyup", "Right", "keyup", "shift"});
    ASSERT_TRUE(RunAppLoop([&] { return !history.IsTransactionOpen(); })) << "the key-up ends the nudge";
    RunAppLoop([] { return false; }, 100);

    // The first press lands the edge on the lattice, every repeat is a step.
    const double dMoved = pBox->GetTransformCells()->PinX.GetValue() - x0;
    const double dRepeats = (dMoved - CVelmoraView::LatticeOffset(hi.x, dStep, TRUE)) / dStep;
    EXPECT_NEAR(dRepeats, std::round(dRepeats), 1e-6) << "whole steps: " << dMoved;
    EXPECT_GE(std::round(dRepeats), 2.0) << "the server's repeats arrived as presses";
    EXPECT_EQ(history.GetCount(), nSteps + 1) << "one undo step for the whole hold";
    pView->SendMessage(WM_COMMAND, kIdEditUndo, 0);
    Pump();
    EXPECT_NEAR(pBox->GetTransformCells()->PinX.GetValue(), x0, 1e-9);
}

}  // namespace
}  // namespace viewgtk
