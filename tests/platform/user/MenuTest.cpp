// Menu objects: a menu loaded from a MENU resource, items inserted, replaced
// and removed by position and by command (the old text read back first),
// check and enabled states, the queries on missing items and stale handles,
// submenus destroyed with their menu, a menu that would contain itself, the
// menus a window holds, and a menu of 2,000 items.
#include "platform/user/Menu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/Resource.h"
#include "platform/user/SysCommand.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/user/WindowFixture.h"

namespace {

// The menu as one line: items separated by '|', "text=id" with the state
// letters (c checked, g grayed, d disabled, b menu break, h help), '-' for a
// separator, and a popup's items in brackets.
std::string Describe(HMENU hMenu)
{
    // Builds the line in one pass over the positions and calls itself for each submenu. This ends
    // because a menu cannot be placed inside itself, which one of the rows below checks.
    std::string out;
    const int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += "|";
        const UINT state = GetMenuState(hMenu, UINT(i), MF_BYPOSITION);
        // A separator adds its dash and nothing else: no text, id or state letters.
        if (state & MF_SEPARATOR) {
            out += "-";
            continue;
        }
        // Holds 63 characters and the NUL; a longer text would be cut in the description.
        char text[64] = {};
        GetMenuString(hMenu, UINT(i), text, sizeof text, MF_BYPOSITION);
        out += text;
        if (HMENU hSub = GetSubMenu(hMenu, i)) {
            out += "[" + Describe(hSub) + "]";
        } else {
            out += "=" + std::to_string(GetMenuItemID(hMenu, i));
        }
        // The order here fixes the order of the letters: an item both disabled and with a menu
        // break reads "db", as Exit does in the resource. A popup's letters follow its closing
        // bracket.
        const std::pair<UINT, char> letters[] = {{MF_CHECKED, 'c'},
                                                 {MF_GRAYED, 'g'},
                                                 {MF_DISABLED, 'd'},
                                                 {MF_MENUBREAK, 'b'},
                                                 {MF_HELP, 'h'}};
        for (const auto& [bit, letter] : letters) {
            if (state & bit)
                out += letter;
        }
    }
    return out;
}

// Adds no setup: menus are built inside the tests, and only the test of window menus needs the
// windows the base class can make.
class MenuObjects : public wmtest::WindowTest {};

TEST_F(MenuObjects, LoadMenuBuildsTheResourceTree)
{
    HMENU hMenu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TEST_MENU));
    ASSERT_NE(hMenu, nullptr);
    // The byte \xe9 must survive loading as one character. The escape ends at the equals sign only
    // because that is no hex digit; a letter from a to f there would become part of it.
    EXPECT_EQ(Describe(hMenu),
              "&File[&New\tCtrl+N=21501|&Open...=21502c|-|&Recent[Caf\xe9=21503g]|E&xit=21504db]"
              "|&Help=21505h");
    // By the module's own handle, and by "#n".
    const platform::ResourceModule* module = platform::FindResourceModule("test_resources");
    ASSERT_NE(module, nullptr);
    HMENU hByModule = LoadMenu(platform::ResourceModuleHandle(*module), "#21500");
    // The descriptions are compared, not the handles: each load builds a menu of its own, and both
    // are destroyed below.
    EXPECT_EQ(Describe(hByModule), Describe(hMenu));
    // An id or a name without a menu resource gives a null handle.
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(21599)), nullptr);
    EXPECT_EQ(LoadMenu(nullptr, "MAINMENU"), nullptr);
    EXPECT_TRUE(DestroyMenu(hMenu));
    EXPECT_TRUE(DestroyMenu(hByModule));
}

TEST_F(MenuObjects, ItemsChangeByPositionAndByCommand)
{
    // Each row's change runs on a fresh menu, and then both the result and the whole tree are
    // compared, so a refused change must also leave the tree as it was. A position past the end
    // appends, but a missing command fails. A search by command goes into submenus: inserting 9
    // before command 4 gives b[c=3|x=9|d=4].
    struct Case {
        const char* id;
        std::function<BOOL(HMENU)> change;
        BOOL result;
        const char* expected;
    };
    // Each case starts from "a=1|b[c=3|d=4]|e=5".
    const Case cases[] = {
        {"insert-by-position", [](HMENU m) { return InsertMenu(m, 1, MF_BYPOSITION, 9, "x"); }, TRUE,
         "a=1|x=9|b[c=3|d=4]|e=5"},
        {"insert-past-end-appends", [](HMENU m) { return InsertMenu(m, 99, MF_BYPOSITION, 9, "x"); }, TRUE,
         "a=1|b[c=3|d=4]|e=5|x=9"},
        {"insert-by-command-in-submenu", [](HMENU m) { return InsertMenu(m, 4, MF_BYCOMMAND, 9, "x"); }, TRUE,
         "a=1|b[c=3|x=9|d=4]|e=5"},
        {"insert-by-missing-command", [](HMENU m) { return InsertMenu(m, 77, MF_BYCOMMAND, 9, "x"); }, FALSE,
         "a=1|b[c=3|d=4]|e=5"},
        {"insert-separator",
         [](HMENU m) { return InsertMenu(m, 0, MF_BYPOSITION | MF_SEPARATOR, 0, "ignored"); }, TRUE,
         "-|a=1|b[c=3|d=4]|e=5"},
        {"modify-by-command", [](HMENU m) { return ModifyMenu(m, 3, MF_BYCOMMAND | MF_CHECKED, 8, "C"); },
         TRUE, "a=1|b[C=8c|d=4]|e=5"},
        {"modify-by-position", [](HMENU m) { return ModifyMenu(m, 2, MF_BYPOSITION | MF_GRAYED, 5, "E"); },
         TRUE, "a=1|b[c=3|d=4]|E=5g"},
        {"modify-popup-to-item", [](HMENU m) { return ModifyMenu(m, 1, MF_BYPOSITION, 6, "B"); }, TRUE,
         "a=1|B=6|e=5"},
        {"modify-popup-keeps-its-submenu",
         [](HMENU m) {
             // The item gets back the submenu it already has, so replacing it must not destroy
             // that submenu, as replacing it with a plain item does.
             return ModifyMenu(m, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(GetSubMenu(m, 1)),
                               "B");
         },
         TRUE, "a=1|B[c=3|d=4]|e=5"},
        {"modify-missing", [](HMENU m) { return ModifyMenu(m, 9, MF_BYPOSITION, 6, "B"); }, FALSE,
         "a=1|b[c=3|d=4]|e=5"},
        {"delete-by-command", [](HMENU m) { return DeleteMenu(m, 4, MF_BYCOMMAND); }, TRUE, "a=1|b[c=3]|e=5"},
        {"delete-by-position", [](HMENU m) { return DeleteMenu(m, 0, MF_BYPOSITION); }, TRUE,
         "b[c=3|d=4]|e=5"},
        {"delete-missing", [](HMENU m) { return DeleteMenu(m, 3, MF_BYPOSITION); }, FALSE,
         "a=1|b[c=3|d=4]|e=5"},
        {"remove-popup", [](HMENU m) { return RemoveMenu(m, 1, MF_BYPOSITION); }, TRUE, "a=1|e=5"},
        {"menu-inside-itself",
         [](HMENU m) {
             // Accepting this would make a cycle, and any walk down the tree, such as Describe,
             // would never end.
             return AppendMenu(GetSubMenu(m, 1), MF_POPUP, reinterpret_cast<UINT_PTR>(m), "loop");
         },
         FALSE, "a=1|b[c=3|d=4]|e=5"},
        {"popup-of-no-menu", [](HMENU m) { return AppendMenu(m, MF_POPUP, 0x1234, "none"); }, FALSE,
         "a=1|b[c=3|d=4]|e=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HMENU hMenu = CreateMenu();
        HMENU hSub = CreatePopupMenu();
        AppendMenu(hSub, MF_STRING, 3, "c");
        AppendMenu(hSub, MF_STRING, 4, "d");
        AppendMenu(hMenu, MF_STRING, 1, "a");
        // From here the submenu belongs to hMenu, so the cleanup destroys only the parent, except
        // in the row that detaches it.
        AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "b");
        AppendMenu(hMenu, MF_STRING, 5, "e");
        EXPECT_EQ(c.change(hMenu), c.result);
        EXPECT_EQ(Describe(hMenu), c.expected);
        DestroyMenu(hMenu);
        // Covers both ways a submenu goes: with its parent here, or earlier when the change itself
        // deleted or replaced its item.
        EXPECT_FALSE(IsMenu(hSub) && std::string(c.id) != "remove-popup") << "the submenu went with its menu";
        if (std::string(c.id) == "remove-popup") {
            EXPECT_TRUE(IsMenu(hSub)) << "RemoveMenu leaves the submenu to the caller";
            DestroyMenu(hSub);
        }
    }
}

TEST_F(MenuObjects, ModifyByCommandReadsTheOldTextFirst)
{
    // What a program does to change a command's label: read the text, make
    // the new one from it, write it back.
    HMENU hMenu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TEST_MENU));
    char old[32] = {};
    // The count leaves out the NUL: four characters for "&New", one tab and six for "Ctrl+N" make
    // 11.
    EXPECT_EQ(GetMenuString(hMenu, IDM_TEST_NEW, old, sizeof old, MF_BYCOMMAND), 11);
    EXPECT_STREQ(old, "&New\tCtrl+N");
    // The text is split after "&New", so the addition comes before the tab and the shortcut stays
    // in its own column.
    const std::string label = std::string(old, 4) + " map" + (old + 4);
    // The id is passed twice: the first finds the item, the second becomes its id. A different
    // second value would change the command.
    EXPECT_TRUE(ModifyMenu(hMenu, IDM_TEST_NEW, MF_BYCOMMAND | MF_STRING, IDM_TEST_NEW, label.c_str()));
    char now[32] = {};
    GetMenuString(hMenu, IDM_TEST_NEW, now, sizeof now, MF_BYCOMMAND);
    EXPECT_STREQ(now, "&New map\tCtrl+N");
    // A short buffer gets what fits and a NUL; no buffer gets the length.
    char shortBuffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetMenuString(hMenu, IDM_TEST_NEW, shortBuffer, 4, MF_BYCOMMAND), 3);
    EXPECT_STREQ(shortBuffer, "&Ne");
    // Four characters of "&New", four of " map" and seven from the tab on make 15.
    EXPECT_EQ(GetMenuString(hMenu, IDM_TEST_NEW, nullptr, 0, MF_BYCOMMAND), 15);
    // A missing item also empties the buffer, which still held the label from before.
    EXPECT_EQ(GetMenuString(hMenu, 4242, now, sizeof now, MF_BYCOMMAND), 0);
    EXPECT_STREQ(now, "");
    DestroyMenu(hMenu);
}

TEST_F(MenuObjects, StatesAnswerThePreviousOne)
{
    HMENU hMenu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TEST_MENU));
    HMENU hFile = GetSubMenu(hMenu, 0);
    // The item is loaded as checked, so the first call answers MF_CHECKED and the second
    // MF_UNCHECKED. As MF_UNCHECKED is zero, a missing item needs the separate answer -1.
    EXPECT_EQ(CheckMenuItem(hMenu, IDM_TEST_OPEN, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(hMenu, IDM_TEST_OPEN, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
    // Checks New, so that the radio call further down has a mark to clear.
    EXPECT_EQ(CheckMenuItem(hFile, 0, MF_BYPOSITION | MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(hMenu, 4242, MF_BYCOMMAND | MF_CHECKED), DWORD(-1));
    EXPECT_EQ(EnableMenuItem(hMenu, IDM_TEST_RECENT, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(hMenu, IDM_TEST_RECENT, MF_BYCOMMAND | MF_GRAYED), BOOL(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(hMenu, 4242, MF_BYCOMMAND | MF_GRAYED), -1);
    // A popup's state carries its item count in the high byte.
    EXPECT_EQ(GetMenuState(hMenu, 0, MF_BYPOSITION), (5u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(hMenu, 9, MF_BYPOSITION), UINT(-1));
    // An item that opens a popup has no command and answers -1, a separator answers 0, and a
    // position out of range answers -1 as well.
    EXPECT_EQ(GetMenuItemID(hMenu, 0), UINT(-1));
    EXPECT_EQ(GetMenuItemID(hFile, 2), 0u);
    EXPECT_EQ(GetMenuItemID(hFile, -1), UINT(-1));
    // Of positions 0 to 1 only 1 keeps a mark, so New loses the one set above.
    EXPECT_TRUE(CheckMenuRadioItem(hFile, 0, 1, 1, MF_BYPOSITION));
    // Exactly the first two items: 17 characters for New, one bar and 15 for Open make 33.
    EXPECT_EQ(Describe(hFile).substr(0, 33), "&New\tCtrl+N=21501|&Open...=21502c");
    DestroyMenu(hMenu);
}

TEST_F(MenuObjects, StaleHandlesAreHarmless)
{
    HMENU hMenu = CreatePopupMenu();
    AppendMenu(hMenu, MF_STRING, 1, "a");
    EXPECT_TRUE(DestroyMenu(hMenu));
    EXPECT_FALSE(IsMenu(hMenu));
    EXPECT_FALSE(DestroyMenu(hMenu));
    // -1 rather than 0, so a destroyed menu can be told from an empty one.
    EXPECT_EQ(GetMenuItemCount(hMenu), -1);
    EXPECT_FALSE(AppendMenu(hMenu, MF_STRING, 2, "b"));
    EXPECT_EQ(CheckMenuItem(hMenu, 1, MF_CHECKED), DWORD(-1));
    EXPECT_EQ(GetSubMenu(hMenu, 0), nullptr);
    // A new menu never takes a destroyed one's handle.
    EXPECT_NE(CreateMenu(), hMenu);
}

TEST_F(MenuObjects, OwnerDrawnItemsKeepPointerWideData)
{
    static int s_sample = 0;
    HMENU hMenu = CreatePopupMenu();
    // For an owner-drawn item the text argument is the item's data. It points to an int here, so
    // it must be stored as it is and not read as a string.
    const auto data = reinterpret_cast<LPCTSTR>(&s_sample);
    ASSERT_TRUE(AppendMenu(hMenu, MF_OWNERDRAW, 7, data));
    // The whole address must come back; data cut to fewer bits could not be relied on to match.
    EXPECT_EQ(GetMenuItemData(hMenu, 7, MF_BYCOMMAND), reinterpret_cast<ULONG_PTR>(&s_sample));
    EXPECT_TRUE(GetMenuState(hMenu, 7, MF_BYCOMMAND) & MF_OWNERDRAW);
    // The item has no string, so the length is 0.
    EXPECT_EQ(GetMenuString(hMenu, 7, nullptr, 0, MF_BYCOMMAND), 0);
    DestroyMenu(hMenu);
}

TEST_F(MenuObjects, WindowsHoldTheirMenuBarAndSystemMenu)
{
    HWND hwnd = MakeTop("Frame");
    HWND child = MakeChild(hwnd, 5, {0, 0, 50, 50});
    HMENU hBar = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TEST_MENU));
    HMENU hFile = GetSubMenu(hBar, 0);
    EXPECT_EQ(GetMenu(hwnd), nullptr);
    EXPECT_TRUE(SetMenu(hwnd, hBar));
    EXPECT_EQ(GetMenu(hwnd), hBar);
    EXPECT_FALSE(SetMenu(child, hBar)) << "a child's menu is its id";
    EXPECT_EQ(GetMenu(child), nullptr);
    EXPECT_TRUE(DrawMenuBar(hwnd));

    HMENU hSys = GetSystemMenu(hwnd, FALSE);
    EXPECT_EQ(Describe(hSys),
              "&Restore=61728|&Move=61456|&Size=61440|Mi&nimize=61472|Ma&ximize=61488|-|"
              "&Close\tAlt+F4=61536");
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), hSys) << "one copy per window";
    // TRUE drops the window's own copy and gives no handle back, so the old handle is stale and
    // must be fetched again.
    EXPECT_EQ(GetSystemMenu(hwnd, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(hSys));
    hSys = GetSystemMenu(hwnd, FALSE);

    // The system menu of an MDI child shows Ctrl+F4 for Close and adds an entry for the next
    // window.
    HWND mdiChild = MakeTop("Child", WS_OVERLAPPEDWINDOW, {0, 0, 100, 100}, nullptr, WS_EX_MDICHILD);
    EXPECT_NE(Describe(GetSystemMenu(mdiChild, FALSE)).find("&Close\tCtrl+F4=61536|-|Nex&t\tCtrl+F6=61504"),
              std::string::npos);

    // The window takes its menus with it.
    DestroyWindow(hwnd);
    // Destroying the window destroys the bar, the submenu inside it and the system menu fetched
    // last.
    EXPECT_FALSE(IsMenu(hBar));
    EXPECT_FALSE(IsMenu(hFile));
    EXPECT_FALSE(IsMenu(hSys));

    // A menu given at creation is the window's bar.
    HMENU hCreated = CreateMenu();
    HWND withMenu = CreateWindowEx(0, wmtest::kClass, "M", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                   hCreated, nullptr, nullptr);
    EXPECT_EQ(GetMenu(withMenu), hCreated);
    // SetMenu gives the replaced bar back to the caller.
    EXPECT_TRUE(SetMenu(withMenu, nullptr));
    // The bar was detached just before, so the window no longer owns it and the caller has to
    // destroy it.
    DestroyWindow(withMenu);
    EXPECT_TRUE(IsMenu(hCreated));
    DestroyMenu(hCreated);
}

TEST_F(MenuObjects, TwoThousandItems)
{
    HMENU hMenu = CreatePopupMenu();
    for (UINT i = 0; i < 2000; ++i)
        ASSERT_TRUE(AppendMenu(hMenu, MF_STRING, 1000 + i, ("item " + std::to_string(i)).c_str()));
    EXPECT_EQ(GetMenuItemCount(hMenu), 2000);
    char text[16] = {};
    // Ids run from 1000 to 2999, so this one is the last item and the search has to go through the
    // whole menu.
    GetMenuString(hMenu, 2999, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "item 1999");
    EXPECT_TRUE(DeleteMenu(hMenu, 1000, MF_BYCOMMAND));
    // Deleting the first item moves the others up, so position 0 now holds command 1001.
    EXPECT_EQ(GetMenuItemID(hMenu, 0), 1001u);
    // Position 0 is deleted each time because the rest move up. A failed deletion must stop the
    // test, as the count would never reach zero and the loop would not end.
    while (GetMenuItemCount(hMenu) > 0)
        ASSERT_TRUE(DeleteMenu(hMenu, 0, MF_BYPOSITION));
    DestroyMenu(hMenu);
}

}  // namespace
