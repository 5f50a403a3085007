// CMenu: loading and building through the wrapper, the handle map (attached
// and temporary wrappers, Attach/Detach, the destructor destroying an attached
// menu), GetMenuString into a CString, and owner-drawn items reaching the
// attached wrapper's DrawItem and MeasureItem through the owner window's
// WM_DRAWITEM and WM_MEASUREITEM.
#include "platform/mfc/Menu.h"

#include <gtest/gtest.h>

#include "platform/mfc/Geometry.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Exercises menu wrappers on real menu handles, checking both what the wrapper reports and whether
// the handle is still a menu. The ownership tests keep the raw handle in a variable of its own, so
// they can examine it after its wrapper has been destroyed or emptied. This class records draw and
// measure requests in the shared Log(), which the owner-draw test compares as one ordered list.
class CLoggingMenu : public CMenu {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        // The last number is 1 when the item's data is this wrapper's own address, otherwise 0.
        Log().push_back("draw " + std::to_string(lpDIS->itemID) + " data "
                        + std::to_string(lpDIS->itemData == reinterpret_cast<ULONG_PTR>(this)));
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        Log().push_back("measure " + std::to_string(lpMIS->itemID));
        // The test reads this height back from the structure it sent, which shows that the answer
        // reaches the sender.
        lpMIS->itemHeight = 20;
    }
};

class CMenuWrapper : public WndTest {};

TEST_F(CMenuWrapper, WrapperLoadsAndEditsMenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    CMenu* pFile = menu.GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(CMenu::FromHandlePermanent(pFile->m_hMenu), nullptr) << "a temporary wrapper";
    EXPECT_EQ(menu.GetSubMenu(0), pFile) << "one temporary wrapper per handle";
    CString text;
    // The length leaves out the terminator: 4 for "&New", 1 for the tab and 6 for "Ctrl+N" make
    // 11.
    EXPECT_EQ(menu.GetMenuString(IDM_TEST_NEW, text, MF_BYCOMMAND), 11);
    EXPECT_EQ(text, CString("&New\tCtrl+N"));
    EXPECT_TRUE(menu.ModifyMenu(IDM_TEST_NEW, MF_BYCOMMAND | MF_STRING, IDM_TEST_NEW, text + "!"));
    menu.GetMenuString(IDM_TEST_NEW, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString("&New\tCtrl+N!"));
    // The return value is the state before the call, so this also shows that the resource has the
    // item checked.
    EXPECT_EQ(menu.CheckMenuItem(IDM_TEST_OPEN, MF_BYCOMMAND | MF_UNCHECKED), UINT(MF_CHECKED));
    EXPECT_EQ(menu.GetMenuState(IDM_TEST_OPEN, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // Again the earlier state: the item was disabled but not grayed.
    EXPECT_EQ(menu.EnableMenuItem(IDM_TEST_EXIT, MF_BYCOMMAND | MF_GRAYED), UINT(MF_DISABLED));
    EXPECT_TRUE(pFile->AppendMenu(MF_STRING, 77, "More"));
    // Appending puts the item last, at position count minus one.
    EXPECT_EQ(pFile->GetMenuItemID(int(pFile->GetMenuItemCount()) - 1), 77u);
    EXPECT_TRUE(pFile->DeleteMenu(77, MF_BYCOMMAND));
    // pFile points to a temporary wrapper and must not be used after this call.
    CMenu::DeleteTempMap();
    EXPECT_TRUE(IsMenu(menu.m_hMenu)) << "temporary wrappers never destroy their menu";
}

TEST_F(CMenuWrapper, AttachedWrapperOwnsItsMenu)
{
    HMENU hMenu = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        // Copied out because the wrapper is gone when the handle is examined below.
        hMenu = menu.m_hMenu;
        EXPECT_EQ(CMenu::FromHandle(hMenu), &menu);
        EXPECT_EQ(CMenu::FromHandlePermanent(hMenu), &menu);
    }
    EXPECT_FALSE(IsMenu(hMenu)) << "the destructor destroyed it";
    EXPECT_EQ(CMenu::FromHandlePermanent(hMenu), nullptr);

    HMENU hKept = ::CreatePopupMenu();
    // Made before Attach, so that the handle already has a temporary wrapper for the attached one
    // to take over from.
    CMenu* pTemp = CMenu::FromHandle(hKept);
    {
        CMenu menu;
        EXPECT_TRUE(menu.Attach(hKept));
        EXPECT_EQ(CMenu::FromHandle(hKept), &menu) << "the attached wrapper replaces the temporary one";
        // Detach hands the handle back and leaves the destructor nothing to destroy.
        EXPECT_EQ(menu.Detach(), hKept);
    }
    EXPECT_TRUE(IsMenu(hKept)) << "a detached menu stays";
    EXPECT_NE(CMenu::FromHandle(hKept), nullptr);
    (void)pTemp;
    // Temporary wrappers go first, so none is left in the map for a handle that is about to die.
    CMenu::DeleteTempMap();
    ::DestroyMenu(hKept);
}

TEST_F(CMenuWrapper, OwnerDrawnItemsReachTheAttachedMenu)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200),
                             nullptr, 0));
    CMenu bar;
    bar.CreateMenu();
    CLoggingMenu popup;
    popup.CreatePopupMenu();
    // With MF_OWNERDRAW the last argument is the item's data and not a text; here it is the
    // address of the wrapper that is to draw the item.
    popup.AppendMenu(MF_OWNERDRAW, 31, reinterpret_cast<LPCTSTR>(&popup));
    // With MF_POPUP the id argument carries the submenu's handle, and the bar then owns that
    // submenu.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.m_hMenu), "&Pick");
    ::SetMenu(wnd.m_hWnd, bar.Detach());

    // Both messages are sent by hand, so the routing is tested without opening a menu.
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_MENU;
    mis.itemID = 31;
    mis.itemData = reinterpret_cast<ULONG_PTR>(&popup);
    wnd.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(mis.itemHeight, 20u);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = 31;
    // For a menu item this field holds the menu's handle and not a window's.
    dis.hwndItem = reinterpret_cast<HWND>(popup.m_hMenu);
    dis.itemData = reinterpret_cast<ULONG_PTR>(&popup);
    wnd.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(Log(), (std::vector<std::string>{"measure 31", "draw 31 data 1"}));
    popup.Detach();  // the window's bar owns it and destroys it with the window
    wnd.DestroyWindow();
}

TEST_F(CMenuWrapper, APopupInsertedIntoAnotherGoesWithItAndIsNotDestroyedTwice)
{
    // As a context menu is built: an inner popup inserted into the outer
    // one, shown, then both destroyed, the outer first.
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                             300, 200, nullptr, nullptr));
    for (bool bShown : {false, true}) {
        SCOPED_TRACE(bShown ? "shown first" : "never shown");
        CMenu outer;
        CMenu inner;
        ASSERT_TRUE(outer.CreatePopupMenu());
        ASSERT_TRUE(inner.CreatePopupMenu());
        ASSERT_TRUE(inner.AppendMenu(MF_STRING, 11, "inner item"));
        ASSERT_TRUE(outer.AppendMenu(MF_STRING, 10, "outer item"));
        const HMENU hInner = inner.m_hMenu;
        // Position 0 puts the submenu ahead of "outer item". From here the outer menu owns the
        // inner one, though the inner wrapper still holds its handle.
        ASSERT_TRUE(outer.InsertMenu(0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hInner), "sub"));
        if (bShown) {
            // Set up beforehand, since TrackPopupMenu does not return until the menu closes. The
            // path takes item 0 of the outer menu, the submenu, and then item 0 of the inner one,
            // whose id is 11.
            m_driver.ChooseMenuItem({0, 0});
            EXPECT_EQ(::TrackPopupMenu(outer.m_hMenu, TPM_RETURNCMD, 50, 50, 0, wnd.m_hWnd, nullptr), 11);
        }
        // Destroying a menu destroys its submenus too, so the inner handle dies here.
        EXPECT_TRUE(outer.DestroyMenu());
        EXPECT_FALSE(::IsMenu(hInner));
        // The handle is already dead, so the call reports failure, but the wrapper still lets go
        // of it.
        EXPECT_FALSE(inner.DestroyMenu());
        EXPECT_EQ(inner.m_hMenu, nullptr);
        // Both wrappers' destructors find nothing left to destroy.
    }
    wnd.DestroyWindow();
}

}  // namespace
