// The map view's keys and menu items in the program's resources: every
// table the map is edited under (the main window's, the map's as an
// embedded object and in place) sends the same command for each key, and
// every map menu offers the view's arrange and tool commands.
#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/Menu.h"
#include "platform/user/Accelerator.h"
#include "platform/user/Keyboard.h"
#include "resources/KestravIds.h"

namespace {

// Compares accelerator tables, menus and string resources with expected values written out here,
// so a changed command number, key or label fails a test. Entries copies a table into a vector
// that the first test searches for each row of kKeys, while FindItem walks a loaded menu for the
// second; the third loads strings directly by ID. The tests share no mutable state and can run in
// any order. Extra accelerators or menu items that the lists don't name go unnoticed.
struct KeyCase {
    // A virtual-key code; for letters and digits this equals the uppercase ASCII character, so 'B'
    // works but 'b' would not.
    WORD key;
    BYTE modifiers;  // FSHIFT, FCONTROL, FALT
    WORD command;
};

// Key, modifiers, command.
const KeyCase kKeys[] = {
    {'1', FCONTROL, 32774},
    {'2', FCONTROL, 32778},
    {'3', FCONTROL, 32777},
    {'4', FCONTROL, 32787},
    {'5', FCONTROL, 32788},
    {'6', FCONTROL, 32789},
    {'7', FCONTROL, 32790},
    {'8', FCONTROL, 32791},
    {'9', FCONTROL, 32823},
    {'0', FCONTROL, 32824},
    {VK_DELETE, 0, 32775},
    {VK_BACK, 0, 32773},
    {VK_BACK, FALT, 0xE12B},
    {VK_DELETE, FCONTROL, 33206},
    {VK_BACK, FCONTROL, 33207},
    {'B', FCONTROL, 32783},
    {'F', FCONTROL, 32782},
    {'B', FCONTROL | FSHIFT, 33034},
    {'F', FCONTROL | FSHIFT, 33035},
    {'H', FCONTROL, 32792},
    {'J', FCONTROL, 32793},
    {'L', FCONTROL, 32785},
    {'R', FCONTROL, 32784},
    {'G', FCONTROL, 32779},
    {'U', FCONTROL, 32780},
    {'G', FCONTROL | FSHIFT, 32821},
    {VK_TAB, 0, 33169},
    {VK_TAB, FSHIFT, 33204},
    {VK_LEFT, 0, 1275},
    {VK_UP, 0, 1276},
    {VK_RIGHT, 0, 1277},
    {VK_DOWN, 0, 1278},
    {VK_HOME, FCONTROL, 1201},
    {VK_END, FCONTROL, 1202},
    {VK_PRIOR, 0, 1203},
    {VK_NEXT, 0, 1204},
    {VK_ESCAPE, 0, 33237},
    {'A', FCONTROL, 0xE12A},
    {'Z', FCONTROL, 0xE12B},
    {'Y', FCONTROL, 0xE12C},
    {'F', FCONTROL | FALT, ID_EDIT_FIND_REPLACE},
    {'K', FCONTROL, 32850},
    {'M', FCONTROL, 33155},
    {'T', FCONTROL | FSHIFT, 32926},
    {'E', FCONTROL | FSHIFT, 32924},
    {'H', FCONTROL | FSHIFT, 32927},
};

// Returns a copy of the table in resource order, or an empty vector if it can't be loaded, which
// the caller must check.
std::vector<ACCEL> Entries(UINT nTable)
{
    HACCEL hAccel = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(nTable));
    if (hAccel == nullptr)
        return {};
    // With a null buffer the call copies nothing and returns the entry count, which sizes the
    // vector for the second call.
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTable(hAccel, nullptr, 0)));
    ::CopyAcceleratorTable(hAccel, entries.data(), static_cast<int>(entries.size()));
    return entries;
}

TEST(MapViewKeysTest, EveryTableTheMapIsEditedUnderSendsTheViewsCommands)
{
    for (UINT nTable : {UINT(IDR_MAINFRAME), UINT(IDR_VELMTYPE_SRVR_EMB), UINT(IDR_VELMTYPE_SRVR_IP)}) {
        SCOPED_TRACE(nTable);
        const std::vector<ACCEL> entries = Entries(nTable);
        // Stops the whole test, so the remaining tables are not checked; without it a table that
        // failed to load would report a failure for each key.
        ASSERT_FALSE(entries.empty());
        for (const KeyCase& c : kKeys) {
            int nMatches = 0;
            WORD nCommand = 0;
            for (const ACCEL& a : entries) {
                // Character entries are skipped because their key is a character code, not a
                // virtual key. The mask drops FVIRTKEY and FNOINVERT, and equality keeps
                // combinations apart: Ctrl+Shift+B stored as 0x0D masks to 0x0C and matches only
                // that row, not Ctrl+B (0x08).
                if ((a.fVirt & FVIRTKEY) && a.key == c.key
                    && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == c.modifiers) {
                    // The search goes on after a match so that duplicates are counted; nCommand
                    // then holds the last one.
                    ++nMatches;
                    nCommand = a.cmd;
                }
            }
            // 0 means the key is missing and 2 or more that it is bound twice. With no match
            // nCommand stays 0, so the next check fails as well.
            EXPECT_EQ(nMatches, 1) << "key " << c.key << " modifiers " << int(c.modifiers);
            EXPECT_EQ(nCommand, c.command) << "key " << c.key << " modifiers " << int(c.modifiers);
        }
    }
}

// The command's item anywhere in the menu (submenus included), its text.
bool FindItem(CMenu* pMenu, UINT nID, CString& strText)
{
    for (UINT i = 0; pMenu != nullptr && i < pMenu->GetMenuItemCount(); ++i) {
        // A popup is searched depth first and its own entry is never compared, as a popup has no
        // command ID.
        if (CMenu* pPopup = pMenu->GetSubMenu(static_cast<int>(i))) {
            if (FindItem(pPopup, nID, strText))
                return true;
        } else if (pMenu->GetMenuItemID(static_cast<int>(i)) == nID) {
            // MF_BYPOSITION is needed because i is an index, not a command ID. strText is written
            // only on a match.
            pMenu->GetMenuString(i, strText, MF_BYPOSITION);
            return true;
        }
    }
    return false;
}

TEST(MapViewKeysTest, EveryMapMenuOffersTheViewsCommandsWithTheirKeys)
{
    struct Item {
        UINT nID;
        // Compared exactly, including the ampersands, the tab before the key name and the single
        // byte 0xB0 for the degree sign.
        const char* pszText;
    };
    const Item items[] = {
        {32775, "&Delete\tDel"},
        {32783, "Send To &Back\tCtrl+B"},
        {32782, "Bring To &Front\tCtrl+F"},
        {33034, "Send To &Step Back\tCtrl+Shift+B"},
        {33035, "Bring To Ste&p Front\tCtrl+Shift+F"},
        {32792, "Flip &Horizontally\tCtrl+H"},
        {32793, "Flip &Vertically\tCtrl+J"},
        {32785, "Rotate &Left (90\xB0)\tCtrl+L"},
        {32784, "Rotate &Right (90\xB0)\tCtrl+R"},
        {32822, "&Centre Page"},
        {32779, "&Group\tCtrl+G"},
        {32780, "&Ungroup\tCtrl+U"},
        {32841, "Smart Connect"},
        {33215, "Direct Connect"},
        {32821, "&Grid...\tCtrl+Shift+G"},
        {32774, "Select\tCtrl+1"},
        {32824, "Connection Point\tCtrl+0"},
        {33214, "Direct Connector"},
        {1243, "Edit Text Note"},
        {1248, "Delete Text Note"},
        {ID_EDIT_FIND_REPLACE, "&Find and Replace...\tCtrl+Alt+F"},
        {32923, "Page &Breaks"},
        {32924, "&Hyperlink..."},
        {33060, "&Picture..."},
        {32850, "&Line...\tCtrl+K"},
        {33155, "&Fill && Shadow...\tCtrl+M"},
        {32926, "&Text...\tCtrl+Shift+T"},
        {32927, "&Open\t Ctrl+Shift+H"},
    };
    for (UINT nMenu : {UINT(IDR_VELMTYPE), UINT(IDR_VELMTYPE_SRVR_EMB), UINT(IDR_VELMTYPE_SRVR_IP)}) {
        SCOPED_TRACE(nMenu);
        CMenu bar;
        ASSERT_TRUE(bar.LoadMenu(nMenu));
        for (const Item& item : items) {
            CString strText;
            // A missing item leaves strText empty, so both checks fail, but the loop goes on to
            // report the other items.
            EXPECT_TRUE(FindItem(&bar, item.nID, strText)) << item.nID;
            EXPECT_EQ(strText, item.pszText) << item.nID;
        }
    }
}

TEST(MapViewKeysTest, TheCommandsPromptsAreTheirOwn)
{
    struct Prompt {
        UINT nID;
        // The newline separates the status bar prompt from the tooltip, following the MFC
        // convention; a string without one has no tooltip part.
        const char* pszText;
    };
    const Prompt prompts[] = {
        {32774, "Select State\nSelect"},
        {33158, "Insert Vertex \nInsert Vertex"},
        {33027, "Scroll Hand Tool\nScroll Hand Tool"},
        {33159, "Glue On / Off\nGlue On / Off"},
        {32792, "Flip The Selected Figure(s) About Their Horizontal Centerline\nFlip Horizontal"},
        {32785, "Rotate The Selected figure(s) 90\xB0 Counterclockwise\nRotate Left"},
        {32822, "Move To Center Page"},
        {32821, "Specifies The Settings For The Grid Lines\nGrid Scale"},
        {32841, "Connect Figures\nConnect Figures"},
        {32850, "Call Line Properties Dialog\nLine Properties"},
        {33155, "Call Fill and Shadow Properties Dialog\nFill-Shadow Properties"},
    };
    for (const Prompt& p : prompts) {
        CString strPrompt;
        EXPECT_TRUE(strPrompt.LoadString(p.nID)) << p.nID;
        EXPECT_EQ(strPrompt, p.pszText) << p.nID;
    }
}

}  // namespace
