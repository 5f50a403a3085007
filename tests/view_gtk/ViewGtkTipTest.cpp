// The hover tip on an X server through the GTK host: xdotool moves the
// pointer onto a map node's note mark, the server shows the tip half a
// second later beside it with the note, and a key hides it.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "tests/support/XServer.h"
#include "tests/view_gtk/ViewGtkFixture.h"

namespace viewgtk {
namespace {

using ViewGtkTip = ViewGtkTest;

TEST_F(ViewGtkTip, ANoteMarkShowsItsTipAfterTheDelayAndAKeyHidesIt)
{
    platform::SetHost(m_host);
    ASSERT_TRUE(MakeMap(480, 320));
    CVelmoraView* pView = View();
    CViewContext* pContext = pView->GetContext();
    // A central theme with a note in the view's middle.
    CDPoint middle(240, 160);
    pContext->DeviceToPagePoint(middle);
    CShape* pTheme = AddBox(middle.x, middle.y, 300, 150, "Theme");
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    pTheme->SetDesc("Call the\r\nsupplier");
    pView->InvalidateRect(nullptr, FALSE);
    pView->SetFocus();
    Pump();
    HWND hwndView = ViewHwnd();
    RECT rcView{};
    GetWindowRect(hwndView, &rcView);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcView), WindowImage(hwndView)) == 0;
    })) << "the view shows on the server";

    // The note mark's middle, as the marks lie: 5 units right of the
    // anchor, 10 pixels wide and a little below the anchor's height.
    CDPoint anchor;
    ASSERT_TRUE(pTheme->GetMarkAnchor(anchor));
    const CDPoint mark(anchor.x + 5.0 * pContext->GetDrawingScale() + 5 * pContext->GetPixelSizeX(),
                       anchor.y + pContext->GetPixelSizeY());
    POINT pt = pContext->PageToDevicePoint(mark);
    ClientToScreen(hwndView, &pt);
    RunTool({"xdotool", "mousemove", std::to_string(pt.x), std::to_string(pt.y)});
    CMapTipWnd& tip = pView->m_tipWnd;
    ASSERT_TRUE(RunLoop([&] { return !tip.GetText().IsEmpty(); })) << "the move asked for the tip";
    EXPECT_STREQ(tip.GetText(), "Call the\r\nsupplier");
    ASSERT_TRUE(RunLoop([&] { return tip.IsWindowVisible() != FALSE; })) << "the tip shows";
    RECT rcTip{};
    tip.GetWindowRect(&rcTip);
    // Beside the mark's centre, past the display offset.
    const POINT ptTip = tip.GetTipPoint();
    EXPECT_EQ(rcTip.left, ptTip.x + 10);
    EXPECT_EQ(rcTip.top, ptTip.y + 10);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcTip), WindowImage(tip.GetSafeHwnd())) == 0;
    })) << "the server shows the tip's picture";
    const Pixels shown = ReadScreen(rcTip);
    // The frame is black, the inside the tip colour, and there is text.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0u);
    EXPECT_EQ(shown.back(), 0u);
    const COLORREF back = GetSysColor(COLOR_INFOBK);
    const uint32_t backPixel = (uint32_t(GetRValue(back)) << 16) | (uint32_t(GetGValue(back)) << 8)
        | GetBValue(back);
    const size_t cx = static_cast<size_t>(rcTip.right - rcTip.left);
    EXPECT_EQ(shown[cx + 1], backPixel);

    // The key arrives while our loop turns as the program's does.
    testenv::CChildProcess key;
    std::string error;
    ASSERT_TRUE(key.Start({"xdotool", "key", "a"}, error)) << error;
    ASSERT_TRUE(RunAppLoop([&] { return key.Poll(); })) << "xdotool did not end";
    EXPECT_EQ(key.ExitCode(), 0) << key.Output();
    ASSERT_TRUE(RunAppLoop([&] { return tip.IsWindowVisible() == FALSE; })) << "the key hid the tip";
    EXPECT_TRUE(tip.GetText().IsEmpty());
}

}  // namespace
}  // namespace viewgtk
