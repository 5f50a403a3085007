// Objects edited in place: the frame at the item's position clipped to the
// view, the container's hiding bars put away while the server's show, the
// merged menu's groups, the server's keys before the container's, Esc, and
// one active object per frame.
#include <gtest/gtest.h>

#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "tests/platform/ole/InPlaceFixture.h"

using namespace iptest;

namespace {

class OleIPFrameWnd : public InPlaceTest {};

// Joins the captions in bar order with single spaces, so a whole menu bar compares as one string:
// popups File and Window give "File Window". Captions are read by position because popups have no
// command id to ask by.
std::string BarText(HMENU hMenu)
{
    std::string text;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        char sz[64] = {};
        ::GetMenuString(hMenu, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
        // The separator goes in only once something has been collected, so the result has no
        // leading space.
        text += (text.empty() ? "" : " ") + std::string(sz);
    }
    return text;
}

// Builds a bar in which each name opens a popup with exactly one item. That single item is what
// the merge test counts later to see whether a lent popup survived. The popups belong to the bar,
// so destroying the bar destroys them too.
HMENU MenuOf(std::initializer_list<const char*> names)
{
    HMENU hMenu = ::CreateMenu();
    for (const char* name : names) {
        HMENU hPopup = ::CreatePopupMenu();
        ::AppendMenu(hPopup, MF_STRING, 100, "item");
        ::AppendMenu(hMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hPopup), name);
    }
    return hMenu;
}

TEST_F(OleIPFrameWnd, PlacedAtTheItemAndClippedToTheView)
{
    // The third case is laid out from the view's right edge, so it is cut whatever size the
    // fixture gives the view.
    CRect client;
    m_pView->GetClientRect(&client);
    struct Case {
        const char* id;
        CRect item;
        CRect frame;  // in the view
    };
    // The frame is the item's rectangle grown by b on each side and then cut to the view. With a
    // border of 4, the item (50, 40, 250, 140) would get the frame (46, 36, 254, 144).
    const int b = COleResizeBar::GetBorderWidth();
    // Past the top left, -30 - b and -20 - b are both cut to 0 while the right and bottom edges
    // keep their border. Past the bottom right only the right edge is cut, from client.right + 80
    // + b back to client.right.
    const Case cases[] = {
        {"inside the view", CRect(50, 40, 250, 140), CRect(50 - b, 40 - b, 250 + b, 140 + b)},
        {"past the top left", CRect(-30, -20, 100, 60), CRect(0, 0, 100 + b, 60 + b)},
        {"past the bottom right", CRect(client.right - 50, 10, client.right + 80, 70),
         CRect(client.right - 50 - b, 10 - b, client.right, 70 + b)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CSmallServerDoc server;
        // The server document lives on the stack, so it must not delete itself when its in-place
        // frame closes.
        server.m_bAutoDelete = FALSE;
        auto* pItem = new CPlacedItem(&m_container, c.item);
        server.Serve(pItem);
        // Serving the item may already have logged something; only what activation itself reports
        // is compared below.
        Log().clear();
        // FALSE asks for activation without the user interface, so the item stops at activeState;
        // the tests passing TRUE reach activeUIState.
        ASSERT_TRUE(server.ActivateInPlace(m_pView, FALSE));
        EXPECT_EQ(LogText(), "activate");
        EXPECT_TRUE(pItem->IsInPlaceActive());
        EXPECT_EQ(pItem->GetItemState(), COleClientItem::activeState);
        EXPECT_EQ(pItem->GetActiveView(), m_pView);
        COleIPFrameWnd* pFrame = server.GetInPlaceFrame();
        ASSERT_NE(pFrame, nullptr);
        // The frame is a child of the view, which is why its expected rectangle is given in view
        // coordinates.
        EXPECT_EQ(::GetParent(pFrame->m_hWnd), m_pView->m_hWnd);
        EXPECT_TRUE(pFrame->IsWindowVisible());
        EXPECT_EQ(Text(InView(pFrame->m_hWnd)), Text(c.frame));
        // The border keeps its place around the object whatever was cut.
        CRect border = c.item;
        // Only the frame is clipped, not the resize bar inside it. For the item at (-30, -20) the
        // bar still starts at (-30 - b, -20 - b), although the frame starts at (0, 0).
        border.InflateRect(b, b);
        EXPECT_EQ(Text(InView(pFrame->GetResizeBar().m_hWnd)), Text(border));

        // The handle is kept because the server gives no frame once the item is deactivated, and
        // IsWindow needs only the handle.
        const HWND hWnd = pFrame->m_hWnd;
        pItem->Deactivate();
        EXPECT_FALSE(::IsWindow(hWnd));
        EXPECT_FALSE(pItem->IsInPlaceActive());
        EXPECT_EQ(pItem->GetActiveView(), nullptr);
        EXPECT_EQ(server.GetInPlaceFrame(), nullptr);
        // The item goes before its server leaves scope, and the next case starts with no object
        // active in the view.
        delete pItem;
    }
}

TEST_F(OleIPFrameWnd, ContainerBarsHideWhileTheServersShow)
{
    CSmallServerDoc server;
    server.m_bAutoDelete = FALSE;
    auto* pItem = new CPlacedItem(&m_container, CRect(20, 20, 120, 80));
    server.Serve(pItem);
    // The frame is made on the heap and not deleted here: like other MFC frames it frees itself
    // with its window, so pFrame must not be used after DestroyWindow.
    auto* pFrame = new CSmallIPFrame;
    ASSERT_TRUE(pFrame->CreateInPlace(&server, m_pView, 0));
    EXPECT_EQ(pFrame->GetContainerFrame(), m_pFrame);
    // The view sits directly in the main frame, so there is no document frame in between to
    // report.
    EXPECT_EQ(pFrame->GetContainerDocFrame(), nullptr);
    ASSERT_NE(pFrame->m_pToolBar, nullptr);
    EXPECT_EQ(pFrame->GetServerBars().GetCount(), 1);
    // Made hidden: the tools come with UI activation.
    EXPECT_FALSE(pFrame->m_pToolBar->IsWindowVisible());
    EXPECT_TRUE(m_pHiding->IsWindowVisible());

    pFrame->OnShowControlBars(TRUE);
    EXPECT_TRUE(pFrame->m_pToolBar->IsWindowVisible());
    EXPECT_FALSE(m_pHiding->IsWindowVisible());
    // Showing the server's bars puts away one of the container's two bars and leaves the other
    // alone.
    EXPECT_TRUE(m_pStaying->IsWindowVisible());

    pFrame->OnShowControlBars(FALSE);
    EXPECT_FALSE(pFrame->m_pToolBar->IsWindowVisible());
    EXPECT_TRUE(m_pHiding->IsWindowVisible());

    // Closing the frame takes its bars out of the container.
    pFrame->OnShowControlBars(TRUE);
    // Read before the frame is destroyed, since the toolbar object cannot be asked for its handle
    // afterwards.
    const HWND hBar = pFrame->m_pToolBar->m_hWnd;
    pFrame->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hBar));
    // The container must find no bar under this id any more; a leftover entry would refer to a
    // window that is gone.
    EXPECT_EQ(m_pFrame->GetControlBar(0xE820), nullptr);
    // The hiding bar comes back although OnShowControlBars(FALSE) was not called: closing the
    // frame restores it as well.
    EXPECT_TRUE(m_pHiding->IsWindowVisible());
    delete pItem;
}

TEST_F(OleIPFrameWnd, TheContainerClosingWithAnObjectActiveTakesItsBarsAlong)
{
    CSmallServerDoc server;
    server.m_bAutoDelete = FALSE;
    auto* pItem = new CPlacedItem(&m_container, CRect(20, 20, 120, 80));
    server.Serve(pItem);
    auto* pFrame = new CSmallIPFrame;
    ASSERT_TRUE(pFrame->CreateInPlace(&server, m_pView, 0));
    pFrame->OnShowControlBars(TRUE);
    // Both handles are taken while the windows exist. Destroying the container's frame takes the
    // view, the in-place frame and the bars with it, so the pointers are useless from then on.
    const HWND hFrame = pFrame->m_hWnd;
    const HWND hBar = pFrame->m_pToolBar->m_hWnd;
    // The bars (deleted with their windows) may go before the object's
    // frame: it must not reach them afterwards.
    m_pFrame->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_FALSE(::IsWindow(hBar));
    delete pItem;
}

TEST_F(OleIPFrameWnd, MergedMenuKeepsTheContainersGroupsAroundTheServers)
{
    CSmallServerDoc server;
    server.m_bAutoDelete = FALSE;
    auto* pItem = new CPlacedItem(&m_container, CRect(20, 20, 120, 80));
    server.Serve(pItem);
    // The container's own bar has an Edit popup that is not among the groups it lends, so an Edit
    // in the merged bar can only be the server's.
    HMENU hOwn = MenuOf({"File", "Edit", "Window"});
    ::SetMenu(m_hFrame, hOwn);
    // The two menus interleave: File, then the server's Edit and Object, then the container's
    // Window, then the server's Help.
    HMENU hGroups = MenuOf({"File", "Window"});
    HMENU hServer = MenuOf({"Edit", "Object", "Help"});
    auto* pFrame = new CSmallIPFrame;
    ASSERT_TRUE(pFrame->CreateInPlace(&server, m_pView, 0));

    ASSERT_TRUE(pFrame->MergeMenus(hGroups, hServer));
    EXPECT_EQ(::GetMenu(m_hFrame), pFrame->GetMergedMenu());
    EXPECT_EQ(BarText(::GetMenu(m_hFrame)), "File Edit Object Window Help");
    // The same handle at position 1 shows that the merged bar borrows the server's popup and does
    // not copy it.
    EXPECT_EQ(::GetSubMenu(::GetMenu(m_hFrame), 1), ::GetSubMenu(hServer, 0));

    pFrame->RemoveMergedMenu();
    EXPECT_EQ(::GetMenu(m_hFrame), hOwn);
    // The lent popups are still their menus'.
    EXPECT_EQ(BarText(hServer), "Edit Object Help");
    // Taking the merged bar down has to detach the borrowed popups first. Destroying it with them
    // still attached would destroy the server's popups too, and this count would fail.
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(hServer, 0)), 1);
    EXPECT_EQ(BarText(hGroups), "File Window");

    // A frame that closes with its menu merged gives the container its own.
    ASSERT_TRUE(pFrame->MergeMenus(hGroups, hServer));
    // RemoveMergedMenu is deliberately not called this time, so the restoring is done by the
    // closing frame.
    pFrame->DestroyWindow();
    EXPECT_EQ(::GetMenu(m_hFrame), hOwn);
    ::DestroyMenu(hGroups);
    ::DestroyMenu(hServer);
    delete pItem;
}

TEST_F(OleIPFrameWnd, ServerKeysComeFirstAndEscDeactivates)
{
    CSmallServerDoc server;
    server.m_bAutoDelete = FALSE;
    auto* pItem = new CPlacedItem(&m_container, CRect(20, 20, 120, 80));
    server.Serve(pItem);
    auto* pFrame = new CSmallIPFrame;
    ASSERT_TRUE(pFrame->CreateInPlace(&server, m_pView, 0));
    // The table must be in place before a key is pressed. F4 is in both tables, as 901 for the
    // server and 902 for the container; F6 is only in the container's, as 903.
    pFrame->UseAccelerators();
    CRect pos(20, 20, 120, 80);
    // The same rectangle serves as position and clip, so nothing of the object is cut away.
    pFrame->RepositionFrame(&pos, &pos);
    // The pane gives the server's frame a child that can hold the focus. The focused window
    // decides whose keys are tried first.
    auto* pPane = new CPaneView;
    ASSERT_TRUE(pPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame,
                              AFX_IDW_PANE_FIRST));

    struct Case {
        const char* id;
        HWND hFocus;
        UINT nKey;
        const char* expected;
    };
    const Case cases[] = {
        {"a key in both tables: the server's", pPane->m_hWnd, VK_F4, "server 901"},
        {"a key only the container has", pPane->m_hWnd, VK_F6, "container 903"},
        {"the container's view keeps its own", m_pView->m_hWnd, VK_F4, "container 902"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ::SetFocus(c.hFocus);
        Log().clear();
        m_driver.PressKey(c.nKey);
        // The log is read only after the messages have run, so the command the key stands for has
        // arrived by then.
        Pump();
        EXPECT_EQ(LogText(), c.expected);
    }

    ::SetFocus(pPane->m_hWnd);
    Log().clear();
    m_driver.PressKey(VK_ESCAPE);
    Pump();
    // Esc in the server's pane reaches the item as a UI deactivation, and neither table adds a
    // command to the log.
    EXPECT_EQ(LogText(), "deactivate UI 0");
    pFrame->DestroyWindow();
    delete pItem;
}

TEST_F(OleIPFrameWnd, ActivatingASecondObjectClosesTheFirst)
{
    CSmallServerDoc first;
    CSmallServerDoc second;
    first.m_bAutoDelete = FALSE;
    second.m_bAutoDelete = FALSE;
    auto* pFirst = new CPlacedItem(&m_container, CRect(10, 10, 60, 60));
    auto* pSecond = new CPlacedItem(&m_container, CRect(100, 10, 160, 60));
    first.Serve(pFirst);
    second.Serve(pSecond);

    ASSERT_TRUE(first.ActivateInPlace(m_pView, TRUE));
    EXPECT_EQ(pFirst->GetItemState(), COleClientItem::activeUIState);
    // The first object's frame is gone once the second is active, so its handle is saved now.
    const HWND hFirst = first.GetInPlaceFrame()->m_hWnd;
    Log().clear();
    ASSERT_TRUE(second.ActivateInPlace(m_pView, TRUE));
    // The order matters: the first object is deactivated before the second becomes active, so the
    // view does not have two active objects at once.
    EXPECT_EQ(LogText(), "deactivate; activate");
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_FALSE(pFirst->IsInPlaceActive());
    // Item and server each keep their own idea of being active, and both have to be cleared.
    EXPECT_FALSE(first.IsInPlaceActive());
    EXPECT_EQ(pSecond->GetItemState(), COleClientItem::activeUIState);

    // Activating the active one again changes nothing.
    const HWND hSecond = second.GetInPlaceFrame()->m_hWnd;
    Log().clear();
    ASSERT_TRUE(second.ActivateInPlace(m_pView, TRUE));
    EXPECT_EQ(LogText(), "");
    // An unchanged handle shows that the frame was kept, not closed and built anew.
    EXPECT_EQ(second.GetInPlaceFrame()->m_hWnd, hSecond);

    // UI deactivation keeps the object active; Deactivate ends it.
    pSecond->DeactivateUI();
    EXPECT_EQ(pSecond->GetItemState(), COleClientItem::activeState);
    pSecond->Deactivate();
    EXPECT_FALSE(::IsWindow(hSecond));
    delete pFirst;
    delete pSecond;
}

TEST_F(OleIPFrameWnd, AnIconicObjectIsNotActivatedInPlace)
{
    CSmallServerDoc server;
    server.m_bAutoDelete = FALSE;
    auto* pItem = new CPlacedItem(&m_container, CRect(10, 10, 60, 60));
    server.Serve(pItem);
    // The aspect is the only difference from the activations that succeed above. The refusal
    // leaves no view and no frame behind, even though UI activation was asked for.
    pItem->SetDrawAspect(DVASPECT_ICON);
    EXPECT_FALSE(server.ActivateInPlace(m_pView, TRUE));
    EXPECT_FALSE(pItem->IsInPlaceActive());
    EXPECT_EQ(pItem->GetActiveView(), nullptr);
    EXPECT_EQ(server.GetInPlaceFrame(), nullptr);
    delete pItem;
}

}  // namespace
