// Hovering a link and panning by hand on an X server through the GTK host:
// xdotool moves the pointer onto a box with an internet link among plain
// boxes (the server shows the link hand and the status bar the address),
// holds Space (the open hand), drags with the button (the closed hand; the
// drawing follows the pointer) and lets go: the server then shows the view
// exactly as the headless host shows the same map after the same pan
// through the test driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "platform/host/gtk/CursorImage.h"
#include "platform/mfc/StatusBar.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/ViewIds.h"
#include "tests/support/XServer.h"
#include "tests/view_gtk/ViewGtkFixture.h"

namespace viewgtk {
namespace {

constexpr const char* kAddress = "http://example.com/plans";

// The linked box's middle in the view's client area, below the fixture's
// boxes; where the pointer goes: onto it, a pixel further (the second move
// shows the cursor the first chose), and the drag's end up and to the left
// of the press.
constexpr POINT kLinkedBox{150, 250};
constexpr POINT kHover{150, 250};
constexpr POINT kHoverAgain{151, 251};
constexpr POINT kSpaceMove{152, 252};
constexpr POINT kPress{153, 253};
constexpr POINT kDragHalf{123, 233};
constexpr POINT kDragEnd{93, 213};

class ViewGtkHandPan : public ViewGtkTest {
protected:
    void TearDown() override
    {
        if (m_statusBar.GetSafeHwnd() != nullptr)
            m_statusBar.SetWindowText("");
        ViewGtkTest::TearDown();
    }

    // The fixture's map with a filled box that links to an internet
    // address between two plain boxes, and a status bar
    // on the main frame for the view's prompt.
    bool MakeLinkedMap()
    {
        if (!MakeMap(kClientWidth, kClientHeight))
            return false;
        CViewContext* pContext = View()->GetContext();
        CDPoint centre(kLinkedBox.x, kLinkedBox.y);
        pContext->DeviceToPagePoint(centre);
        CShape* pLinked = AddBox(centre.x, centre.y, 300, 150, "Plans");
        if (AddBox(centre.x - 450, centre.y, 200, 100, "Before") == nullptr
            || AddBox(centre.x + 450, centre.y, 200, 100, "After") == nullptr || pLinked == nullptr)
            return false;
        pLinked->GetSection(0)->Filled.SetValue(1);
        pLinked->UpdateBounds();
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = LINK_INTERNET;
        pLink->m_strAddress = kAddress;
        pLinked->ReplaceHyperlink(std::move(pLink));
        if (m_statusBar.GetSafeHwnd() == nullptr) {
            if (!m_statusBar.Create(m_pMain))
                return false;
            static const UINT kPanes[] = {ID_SEPARATOR};
            m_statusBar.SetIndicators(kPanes, 1);
        }
        View()->InvalidateRect(nullptr, FALSE);
        View()->SetFocus();
        Pump();
        return true;
    }
    std::string Status() const
    {
        CString str;
        m_statusBar.GetWindowText(str);
        return std::string(static_cast<LPCTSTR>(str));
    }
    CDPoint Origin() const { return *View()->GetContext()->GetOrigin(); }
    int Mode() const { return View()->GetContext()->GetInteractionMode(); }
    static HCURSOR Cursor(int nId) { return ::LoadCursor(nullptr, MAKEINTRESOURCE(nId)); }

    // Turns the loop until the server shows the cursor.
    bool WaitForCursor(int nId)
    {
        HCURSOR hCursor = Cursor(nId);
        return hCursor != nullptr
            && RunAppLoop([&] { return ShowsCursor(ReadServerCursor(), hCursor); }, testenv::kPatientMs);
    }

    CStatusBar m_statusBar;
};

TEST_F(ViewGtkHandPan, LinkHoverAndSpacePanShowTheirCursorsAndTheHeadlessPicture)
{
    // The headless host's picture after the same pan through the driver.
    ASSERT_TRUE(MakeLinkedMap());
    HWND hwndHeadless = ViewHwnd();
    const CDPoint originBefore = Origin();
    m_driver.MoveMouse(hwndHeadless, kHover);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Status(), kAddress);
    EXPECT_EQ(View()->m_nCursorId, IDC_CUR_LINK);
    m_driver.KeyDown(VK_SPACE);
    m_driver.MoveMouse(hwndHeadless, kPress);
    m_driver.ButtonDown(hwndHeadless, kPress);
    m_driver.RunUntilIdle();
    ASSERT_EQ(Mode(), modePan);
    m_driver.MoveMouse(hwndHeadless, kDragEnd);
    m_driver.ButtonUp(hwndHeadless, kDragEnd);
    m_driver.KeyUp(VK_SPACE);
    Pump();
    const CDPoint originHeadless = Origin();
    ASSERT_EQ(originHeadless.x - originBefore.x, kDragEnd.x - kPress.x);
    ASSERT_EQ(originHeadless.y - originBefore.y, kDragEnd.y - kPress.y);
    const Pixels expected = HeadlessPicture(hwndHeadless);
    ASSERT_FALSE(expected.empty());
    m_statusBar.SetWindowText("");

    // The same map in a new frame of the same size, on the desktop.
    platform::SetHost(m_host);
    ASSERT_TRUE(MakeLinkedMap());
    HWND hwndView = ViewHwnd();
    ASSERT_NE(hwndView, hwndHeadless);
    ASSERT_EQ(Origin(), originBefore);
    RECT rcView{};
    GetWindowRect(hwndView, &rcView);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcView), WindowImage(hwndView)) == 0;
    })) << "the view shows on the server";

    // The three cursors' pictures differ, so each check tells them apart.
    platform::gtkhost::CursorImage link, open, closed;
    ASSERT_TRUE(platform::gtkhost::CursorImageOf(Cursor(IDC_CUR_LINK), link));
    ASSERT_TRUE(platform::gtkhost::CursorImageOf(Cursor(IDC_CUR_HAND_OPEN), open));
    ASSERT_TRUE(platform::gtkhost::CursorImageOf(Cursor(IDC_CUR_HAND_CLOSED), closed));
    EXPECT_NE(link.pixels, open.pixels);
    EXPECT_NE(open.pixels, closed.pixels);
    EXPECT_NE(link.pixels, closed.pixels);

    // Without a button the cursor a move chooses shows from the next one,
    // and the window manager merges queued moves: two moves, the loop
    // turned between them.
    Xdotool({}, kHover);
    Xdotool({}, kHoverAgain);
    EXPECT_TRUE(WaitForCursor(IDC_CUR_LINK)) << "the server shows the link hand";
    EXPECT_EQ(Status(), kAddress);

    Xdotool({"keydown", "space"});
    ASSERT_TRUE(RunAppLoop([&] { return ::GetKeyState(VK_SPACE) < 0; })) << "Space reached the view";
    Xdotool({}, kSpaceMove);
    Xdotool({}, kPress);
    EXPECT_TRUE(WaitForCursor(IDC_CUR_HAND_OPEN)) << "the server shows the open hand";

    // The press captures the pointer and shows the closed hand at once.
    Xdotool({"mousedown", "1"});
    ASSERT_TRUE(RunAppLoop([&] { return Mode() == modePan; })) << "the press began the pan";
    EXPECT_EQ(GetCapture(), hwndView);
    EXPECT_TRUE(WaitForCursor(IDC_CUR_HAND_CLOSED)) << "the server shows the closed hand";

    Xdotool({}, kDragHalf);
    Xdotool({}, kDragEnd);
    ASSERT_TRUE(RunAppLoop([&] { return Origin() == originHeadless; })) << "the drawing followed the pointer";
    EXPECT_TRUE(WaitForCursor(IDC_CUR_HAND_CLOSED)) << "the closed hand stays while dragging";

    Xdotool({"mouseup", "1"});
    ASSERT_TRUE(RunAppLoop([&] { return Mode() == modeIdle; })) << "the release ended the pan";
    EXPECT_EQ(GetCapture(), nullptr);
    Xdotool({"keyup", "space"});
    EXPECT_EQ(Origin(), originHeadless);

    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return Differences(ReadScreen(rcView), WindowImage(hwndView)) == 0;
    })) << "the server shows the panned view";
    const Pixels screen = ReadScreen(rcView);
    EXPECT_EQ(Differences(screen, expected), 0u) << "the server shows the headless picture";
    if (const char* path = std::getenv("KESTRAV_VIEW_GTK_SHOT")) {
        EXPECT_TRUE(SavePng(screen, rcView.right - rcView.left, rcView.bottom - rcView.top, path));
    }
}

}  // namespace
}  // namespace viewgtk
