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

    // Held until the server's auto-repeat has moved the box two steps past
    // the first press, however long that takes; let go in any case, so that
    // no key stays held on the server.
    const double dFirst = CVelmoraView::LatticeOffset(hi.x, dStep, TRUE);
    RunTool({"xdotool", "keydown", "shift", "keydown", "Right"});
    const bool bRepeated = RunAppLoop(
        [&] { return pBox->GetTransformCells()->PinX.GetValue() - x0 >= dFirst + 2 * dStep - 1e-6; });
    RunTool({"xdotool", "keyup", "Right", "keyup", "shift"});
    EXPECT_TRUE(bRepeated) << "the server's repeats arrived as presses";
    ASSERT_TRUE(RunAppLoop([&] { return !history.IsTransactionOpen(); })) << "the key-up ends the nudge";

    // The first press lands the edge on the lattice, every repeat is a step.
    const double dMoved = pBox->GetTransformCells()->PinX.GetValue() - x0;
    const double dRepeats = (dMoved - dFirst) / dStep;
    EXPECT_NEAR(dRepeats, std::round(dRepeats), 1e-6) << "whole steps: " << dMoved;
    EXPECT_GE(std::round(dRepeats), 2.0) << "the server's repeats arrived as presses";
    EXPECT_EQ(history.GetCount(), nSteps + 1) << "one undo step for the whole hold";
    pView->SendMessage(WM_COMMAND, kIdEditUndo, 0);
    Pump();
    EXPECT_NEAR(pBox->GetTransformCells()->PinX.GetValue(), x0, 1e-9);
}

}  // namespace
}  // namespace viewgtk
