// The Find/Replace dialog run modally through the test driver on a map view
// (or none): the enabling rules with the window collapsed above the folder
// rows, Return on each control, the histories, Browse, Close, the etched
// line on pixels, and the options, histories and place in the registry
// store, with the first opening's defaults and stored values of another form.
#include "library/FindReplaceDlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/Control.h"
#include "engine/shapes/Shape.h"
#include "platform/os/Registry.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/KestravIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"

namespace {

using dialogtest::WindowText;

constexpr int kCheckBoxes[] = {IDC_FR_WHOLE_WORD, IDC_FR_MATCH_CASE, IDC_FR_SEARCH_LINKED, IDC_FR_IN_FOLDER,
                               IDC_FR_SUBFOLDERS, IDC_FR_BACKWARDS,  IDC_FR_TEXT_NOTES};

void ForgetStore()
{
    // The tests' registry store is their own.
    RegDeleteKey(HKEY_CURRENT_USER, CFindReplaceDlg::kKey);
}

void StoreValue(const char* pszSubKey, const char* pszName, DWORD nType, const std::string& bytes)
{
    const std::string key = std::string(CFindReplaceDlg::kKey) + (pszSubKey != nullptr ? "\\" : "")
        + (pszSubKey != nullptr ? pszSubKey : "");
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(hKey, pszName, 0, nType, reinterpret_cast<const BYTE*>(bytes.data()),
                  static_cast<DWORD>(bytes.size()));
    RegCloseKey(hKey);
}

// The value's type and bytes; type REG_NONE when it is missing.
std::pair<DWORD, std::string> StoredValue(const char* pszSubKey, const char* pszName)
{
    const std::string key = std::string(CFindReplaceDlg::kKey) + (pszSubKey != nullptr ? "\\" : "")
        + (pszSubKey != nullptr ? pszSubKey : "");
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return {REG_NONE, {}};
    DWORD nType = REG_NONE;
    DWORD nBytes = 0;
    std::string bytes;
    if (RegQueryValueEx(hKey, pszName, nullptr, &nType, nullptr, &nBytes) == ERROR_SUCCESS) {
        bytes.resize(nBytes);
        RegQueryValueEx(hKey, pszName, nullptr, &nType, reinterpret_cast<BYTE*>(bytes.data()), &nBytes);
    } else {
        nType = REG_NONE;
    }
    RegCloseKey(hKey);
    return {nType, bytes};
}

std::string Int32(int32_t n)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(static_cast<uint32_t>(n) >> (8 * i));
    return bytes;
}

// The history text: the lines given, each ended by "\n".
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class FindReplaceDlgTest : public viewtest::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ForgetStore();
        // Most tests look at a later opening: the stored options count.
        CFindReplaceDlg::SetFirstOpen(false);
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(500, 300));
        m_pBox = AddBox(100, 100, 120, 60, "Alpha beta");
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(static_cast<LPCTSTR>(text));
            return IDOK;
        });
    }
    void TearDown() override
    {
        m_driver.AnswerEveryMessageBox({});
        CFindReplaceDlg::SetFirstOpen(true);
        ForgetStore();
        ViewFixture::TearDown();
    }

    INT_PTR Run(CFindReplaceDlg& dlg, const std::function<void(HWND)>& answer)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }
    HWND Item(HWND hDlg, int nID) const { return ::GetDlgItem(hDlg, nID); }
    bool Checked(HWND hDlg, int nID) const { return ::IsDlgButtonChecked(hDlg, nID) == BST_CHECKED; }
    bool Enabled(HWND hDlg, int nID) const { return ::IsWindowEnabled(Item(hDlg, nID)) != FALSE; }
    void Click(HWND hDlg, int nID)
    {
        dialogtest::ClickItem(m_driver, hDlg, nID);
        m_driver.RunUntilIdle();
    }
    // Typed over the combo box's text, as a person types.
    void Type(HWND hDlg, int nID, const char* pszText)
    {
        const HWND hCombo = Item(hDlg, nID);
        ::SetFocus(hCombo);
        ::SendMessage(hCombo, CB_SETEDITSEL, 0, static_cast<LPARAM>(MAKELONG(0, -1)));
        m_driver.PressKey(VK_DELETE);
        m_driver.TypeText(pszText);
        m_driver.RunUntilIdle();
    }
    void Return(HWND hWnd)
    {
        ::SetFocus(hWnd);
        m_driver.PressKey(VK_RETURN);
        m_driver.RunUntilIdle();
    }
    // The combo box's list, newest first.
    std::vector<std::string> List(HWND hDlg, int nID) const
    {
        std::vector<std::string> entries;
        const HWND hCombo = Item(hDlg, nID);
        const int nCount = static_cast<int>(::SendMessage(hCombo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i) {
            char szText[512] = {};
            ::SendMessage(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szText));
            entries.emplace_back(szText);
        }
        return entries;
    }
    void Fill(HWND hDlg, int nID, const std::vector<std::string>& entries)
    {
        for (const std::string& entry : entries)
            ::SendMessage(Item(hDlg, nID), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
    static CRect WindowRect(HWND hwnd)
    {
        CRect rc;
        ::GetWindowRect(hwnd, &rc);
        return rc;
    }
    // Which check boxes are checked, in the order of kCheckBoxes: "WCLFUBT"
    // letters, '-' for an unchecked box.
    std::string CheckedBoxes(HWND hDlg) const
    {
        const char letters[] = "WCLFUBT";
        std::string s;
        for (size_t i = 0; i < std::size(kCheckBoxes); ++i)
            s += Checked(hDlg, kCheckBoxes[i]) ? letters[i] : '-';
        return s;
    }

    CShape* m_pBox = nullptr;
    std::vector<std::string> m_boxes;
};

// In Folder on enables the path, Browse and Look In Subfolders, disables
// Search Linked and shows the folder rows; the three actions need a find
// text, and in a folder a path too. Without a map In Folder is checked and
// stays so.
TEST_F(FindReplaceDlgTest, EnablingFollowsTheTextsAndInFolder)
{
    struct Case {
        const char* id;
        bool bMap;
        bool bClickInFolder;
        const char* find;
        const char* path;
        bool bInFolder;
        bool bActions;
    };
    const Case cases[] = {
        {"map, nothing typed", true, false, "", "", false, false},
        {"map, a find text", true, false, "beta", "", false, true},
        {"map, in folder without path", true, true, "beta", "", true, false},
        {"map, in folder with a path", true, true, "beta", "/tmp", true, true},
        {"map, in folder with a path only", true, true, "", "/tmp", true, false},
        {"no map", false, false, "beta", "", true, false},
        {"no map, In Folder clicked", false, true, "beta", "/tmp", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetStore();
        CFindReplaceDlg dlg(c.bMap ? View() : nullptr, nullptr);
        Run(dlg, [&](HWND hDlg) {
            if (c.bClickInFolder)
                Click(hDlg, IDC_FR_IN_FOLDER);
            Type(hDlg, IDC_FR_FIND, c.find);
            if (*c.path != '\0')
                Type(hDlg, IDC_FR_PATH, c.path);
            EXPECT_EQ(Checked(hDlg, IDC_FR_IN_FOLDER), c.bInFolder);
            for (int nID : {IDC_FR_PATH, IDC_FR_BROWSE, IDC_FR_SUBFOLDERS})
                EXPECT_EQ(Enabled(hDlg, nID), c.bInFolder) << nID;
            EXPECT_EQ(Enabled(hDlg, IDC_FR_SEARCH_LINKED), !c.bInFolder);
            for (int nID : {IDC_FR_FIND_NEXT, IDC_FR_REPLACE_ONE, IDC_FR_REPLACE_ALL})
                EXPECT_EQ(Enabled(hDlg, nID), c.bActions) << nID;
            // Collapsed, the window ends above the path row and below In
            // Folder; expanded, it holds Look In Subfolders.
            const CRect rcWindow = WindowRect(hDlg);
            EXPECT_EQ(rcWindow.Height(), c.bInFolder ? dlg.m_nFullHeight : dlg.m_nCollapsedHeight);
            EXPECT_LE(WindowRect(Item(hDlg, IDC_FR_IN_FOLDER)).bottom, rcWindow.bottom);
            if (c.bInFolder)
                EXPECT_LT(WindowRect(Item(hDlg, IDC_FR_SUBFOLDERS)).bottom, rcWindow.bottom);
            else
                EXPECT_GE(WindowRect(Item(hDlg, IDC_FR_PATH)).top, rcWindow.bottom);
            Click(hDlg, IDCANCEL);
        });
        EXPECT_EQ(dlg.m_bInFolder, c.bInFolder ? 1 : 0);
    }
    EXPECT_TRUE(m_boxes.empty());
}

// The collapsed height is the path row's top plus a caption button's
// height; the full one the template's.
TEST_F(FindReplaceDlgTest, TheHeightsComeFromThePathRow)
{
    CFindReplaceDlg dlg(View(), nullptr);
    Run(dlg, [&](HWND hDlg) {
        CRect rcPath = WindowRect(Item(hDlg, IDC_FR_PATH));
        ::ScreenToClient(hDlg, reinterpret_cast<POINT*>(&rcPath.left));
        EXPECT_EQ(dlg.m_nCollapsedHeight, rcPath.top + ::GetSystemMetrics(SM_CYSIZE));
        Click(hDlg, IDC_FR_IN_FOLDER);
        // The whole template: Look In Subfolders, the lowest control, inside.
        CRect rcClient;
        ::GetClientRect(hDlg, &rcClient);
        CRect rcSub = WindowRect(Item(hDlg, IDC_FR_SUBFOLDERS));
        ::ScreenToClient(hDlg, reinterpret_cast<POINT*>(&rcSub.right));
        EXPECT_LT(rcSub.bottom, rcClient.bottom);
        EXPECT_EQ(WindowRect(hDlg).Height(), dlg.m_nFullHeight);
        Click(hDlg, IDCANCEL);
    });
}

// Return inverts a focused option's check box, toggles In Folder with the
// window's height, presses a focused Replace, Replace All, Browse or Close,
// and anywhere else runs Find Next when it is enabled.
TEST_F(FindReplaceDlgTest, ReturnOnEachControl)
{
    enum class Effect { Toggles, Folder, Search, Nothing, Closes, Browses };
    struct Case {
        const char* id;
        int nFocus;
        const char* find;
        Effect effect;
        // What the search that runs says (the word is on no shape).
        const char* box = "";
    };
    const char* const kNoMatches = "No matches found";
    const Case cases[] = {
        {"whole word", IDC_FR_WHOLE_WORD, "", Effect::Toggles},
        {"match case", IDC_FR_MATCH_CASE, "", Effect::Toggles},
        {"search linked", IDC_FR_SEARCH_LINKED, "", Effect::Toggles},
        {"backwards", IDC_FR_BACKWARDS, "", Effect::Toggles},
        {"text notes", IDC_FR_TEXT_NOTES, "", Effect::Toggles},
        {"in folder", IDC_FR_IN_FOLDER, "gamma", Effect::Folder},
        {"find combo, empty", IDC_FR_FIND, "", Effect::Nothing},
        {"find combo, a text", IDC_FR_FIND, "gamma", Effect::Search, kNoMatches},
        {"replace combo", IDC_FR_REPLACE, "gamma", Effect::Search, kNoMatches},
        {"find next", IDC_FR_FIND_NEXT, "gamma", Effect::Search, kNoMatches},
        {"replace", IDC_FR_REPLACE_ONE, "gamma", Effect::Search, kNoMatches},
        {"replace all", IDC_FR_REPLACE_ALL, "gamma", Effect::Search, "0 item(s) have been replaced."},
        {"close", IDCANCEL, "", Effect::Closes},
        {"browse", IDC_FR_BROWSE, "gamma", Effect::Browses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetStore();
        m_boxes.clear();
        bool bBrowsed = false;
        CFindReplaceDlg dlg(View(), nullptr);
        const INT_PTR nResult = Run(dlg, [&](HWND hDlg) {
            Type(hDlg, IDC_FR_FIND, c.find);
            if (c.effect == Effect::Browses) {
                // Browse needs In Folder; the picker is cancelled.
                Click(hDlg, IDC_FR_IN_FOLDER);
                m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hPicker) {
                    bBrowsed = hPicker != hDlg;
                    m_driver.PressKey(VK_ESCAPE);
                    m_driver.RunUntilIdle();
                });
            }
            const std::string before = CheckedBoxes(hDlg);
            const int nHeight = WindowRect(hDlg).Height();
            Return(Item(hDlg, c.nFocus));
            if (c.effect == Effect::Closes)
                return;
            EXPECT_TRUE(::IsWindowVisible(hDlg));
            std::string expected = before;
            if (c.effect == Effect::Toggles || c.effect == Effect::Folder) {
                const size_t nAt = std::find(std::begin(kCheckBoxes), std::end(kCheckBoxes), c.nFocus)
                    - std::begin(kCheckBoxes);
                expected[nAt] = expected[nAt] == '-' ? "WCLFUBT"[nAt] : '-';
            }
            EXPECT_EQ(CheckedBoxes(hDlg), expected);
            EXPECT_EQ(WindowRect(hDlg).Height() != nHeight, c.effect == Effect::Folder);
            EXPECT_EQ(m_boxes,
                      c.effect == Effect::Search ? std::vector<std::string>{c.box}
                                                 : std::vector<std::string>{});
            Click(hDlg, IDCANCEL);
        });
        EXPECT_EQ(nResult, IDCANCEL);
        EXPECT_EQ(bBrowsed, c.effect == Effect::Browses);
    }
}

// A text joins its history at the top; an equal entry (letter case counts)
// moves there instead of staying twice, and beyond ten the oldest go.
TEST_F(FindReplaceDlgTest, HistoriesKeepTheTenNewestOnce)
{
    struct Case {
        const char* id;
        std::vector<std::string> before;
        std::vector<std::string> added;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"into an empty list", {}, {"a", "b"}, {"b", "a"}},
        {"a repeated text moves up", {"c", "b", "a"}, {"a"}, {"a", "c", "b"}},
        {"letter case counts", {"Word"}, {"word"}, {"word", "Word"}},
        {"an empty text adds nothing", {"a"}, {""}, {"a"}},
        {"the eleventh drops the oldest",
         {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"},
         {"10"},
         {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}},
        {"a longer list is cut to ten",
         {"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10", "l11"},
         {"new"},
         {"new", "l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetStore();
        CFindReplaceDlg dlg(View(), nullptr);
        Run(dlg, [&](HWND hDlg) {
            ::SendMessage(Item(hDlg, IDC_FR_REPLACE), CB_RESETCONTENT, 0, 0);
            Fill(hDlg, IDC_FR_REPLACE, c.before);
            CControl combo(&dlg, IDC_FR_REPLACE, ctlComboBox);
            for (const std::string& text : c.added)
                CFindReplaceDlg::AddToHistory(&combo, text.c_str(), CFindReplaceDlg::kHistoryEntries);
            EXPECT_EQ(List(hDlg, IDC_FR_REPLACE), c.after);
            Click(hDlg, IDCANCEL);
        });
    }
    CFindReplaceDlg::AddToHistory(nullptr, "nothing to add to", 10);
}

// A press adds the find text to its history, Replace and Replace All the
// replacement too, a folder search its path; the texts in the boxes stay as
// typed, even where an older entry begins with them or one is empty.
TEST_F(FindReplaceDlgTest, APressAddsItsTextsToTheirHistories)
{
    struct Case {
        const char* id;
        int nButton;
        bool bInFolder;
        std::vector<std::string> find;
        std::vector<std::string> replace;
        std::vector<std::string> path;
    };
    const std::string dir = testenv::MakeTempDir("find-history");
    const Case cases[] = {
        {"find next", IDC_FR_FIND_NEXT, false, {"gam", "gamma"}, {"deltas"}, {}},
        {"replace", IDC_FR_REPLACE_ONE, false, {"gam", "gamma"}, {"del", "deltas"}, {}},
        {"replace all", IDC_FR_REPLACE_ALL, false, {"gam", "gamma"}, {"del", "deltas"}, {}},
        {"find next in a folder", IDC_FR_FIND_NEXT, true, {"gam", "gamma"}, {"deltas"}, {dir}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetStore();
        CFindReplaceDlg dlg(View(), nullptr);
        Run(dlg, [&](HWND hDlg) {
            Fill(hDlg, IDC_FR_FIND, {"gamma"});
            Fill(hDlg, IDC_FR_REPLACE, {"deltas"});
            if (c.bInFolder) {
                Click(hDlg, IDC_FR_IN_FOLDER);
                Type(hDlg, IDC_FR_PATH, dir.c_str());
            }
            Type(hDlg, IDC_FR_FIND, "gam");
            Type(hDlg, IDC_FR_REPLACE, "del");
            Click(hDlg, c.nButton);
            EXPECT_EQ(List(hDlg, IDC_FR_FIND), c.find);
            EXPECT_EQ(List(hDlg, IDC_FR_REPLACE), c.replace);
            EXPECT_EQ(List(hDlg, IDC_FR_PATH), c.path);
            EXPECT_EQ(WindowText(Item(hDlg, IDC_FR_FIND)), "gam");
            EXPECT_EQ(WindowText(Item(hDlg, IDC_FR_REPLACE)), "del");
            // An empty replacement stays empty after the next press.
            Type(hDlg, IDC_FR_REPLACE, "");
            Click(hDlg, IDC_FR_FIND_NEXT);
            EXPECT_EQ(WindowText(Item(hDlg, IDC_FR_REPLACE)), "");
            Click(hDlg, IDCANCEL);
        });
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(dlg.m_strReplace)), "");
    }
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

// Close keeps the options, the three histories (a pasted line break ends
// an entry's line; an entry too long for the store leaves its line empty)
// and the place; the next opening shows them again at that place, in the
// dialog's own size.
TEST_F(FindReplaceDlgTest, OptionsHistoriesAndPlaceRoundTrip)
{
    CRect rcMoved;
    {
        CFindReplaceDlg dlg(View(), nullptr);
        Run(dlg, [&](HWND hDlg) {
            for (int nID : {IDC_FR_MATCH_CASE, IDC_FR_BACKWARDS, IDC_FR_TEXT_NOTES, IDC_FR_IN_FOLDER})
                Click(hDlg, nID);
            Fill(hDlg, IDC_FR_FIND, {"newest", "two\r\nlines", std::string(9000, 'x'), "oldest"});
            Fill(hDlg, IDC_FR_REPLACE, {"with"});
            Fill(hDlg, IDC_FR_PATH, {"/maps", "/old maps"});
            const CRect rc = WindowRect(hDlg);
            ::SetWindowPos(hDlg, nullptr, 140, 90, rc.Width(), rc.Height(), SWP_NOZORDER);
            rcMoved = WindowRect(hDlg);
            Click(hDlg, IDCANCEL);
        });
    }
    const char* names[] = {"FINDREPLACECASE",     "FINDREPLACEWORD",       "FINDREPLACELINKS",
                           "FINDREPLACEINFOLDER", "FINDREPLACESUBFOLDERS", "FINDREPLACEBACKWARDS",
                           "FINDREPLACETEXTNOTES"};
    const int values[] = {1, 0, 0, 1, 0, 1, 1};
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(StoredValue(nullptr, names[i]), std::make_pair(DWORD{REG_BINARY}, Int32(values[i])));
    }
    std::vector<std::string> lines(30);
    lines[0] = "newest";
    lines[1] = "two";
    lines[3] = "oldest";
    lines[10] = "with";
    lines[20] = "/maps";
    lines[21] = "/old maps";
    EXPECT_EQ(StoredValue(CFindReplaceDlg::kHistoryKey, nullptr),
              std::make_pair(DWORD{REG_SZ}, Lines(lines) + std::string(1, '\0')));
    const auto placement = StoredValue(nullptr, CFindReplaceDlg::kPlacementValue);
    EXPECT_EQ(placement.first, DWORD{REG_BINARY});
    EXPECT_EQ(placement.second.size(), 44u);

    CFindReplaceDlg dlg(View(), nullptr);
    Run(dlg, [&](HWND hDlg) {
        EXPECT_EQ(CheckedBoxes(hDlg), "-C-F-BT");
        EXPECT_EQ(List(hDlg, IDC_FR_FIND), (std::vector<std::string>{"newest", "two", "oldest"}));
        EXPECT_EQ(WindowText(Item(hDlg, IDC_FR_FIND)), "newest");
        EXPECT_EQ(List(hDlg, IDC_FR_REPLACE), (std::vector<std::string>{"with"}));
        EXPECT_EQ(List(hDlg, IDC_FR_PATH), (std::vector<std::string>{"/maps", "/old maps"}));
        EXPECT_EQ(WindowRect(hDlg).TopLeft(), rcMoved.TopLeft());
        EXPECT_EQ(WindowRect(hDlg).Height(), dlg.m_nFullHeight);
        Click(hDlg, IDCANCEL);
    });
}

// The first opening in a run shows whole word, match case, search linked,
// in folder, backwards and text notes off and Look In Subfolders on,
// whatever is stored; the next one the stored options (those the first one
// stored as it closed). The histories count both times.
TEST_F(FindReplaceDlgTest, TheFirstOpeningShowsTheDefaults)
{
    for (const char* name : {"FINDREPLACECASE", "FINDREPLACEWORD", "FINDREPLACETEXTNOTES"})
        StoreValue(nullptr, name, REG_BINARY, Int32(1));
    StoreValue(nullptr, "FINDREPLACESUBFOLDERS", REG_BINARY, Int32(0));
    StoreValue(CFindReplaceDlg::kHistoryKey, nullptr, REG_SZ, Lines({"kept"}));
    CFindReplaceDlg::SetFirstOpen(true);
    {
        CFindReplaceDlg dlg(View(), nullptr);
        Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(CheckedBoxes(hDlg), "----U--");
            EXPECT_EQ(List(hDlg, IDC_FR_FIND), std::vector<std::string>{"kept"});
            // What this opening shows and the user changes is stored.
            for (int nID : {IDC_FR_MATCH_CASE, IDC_FR_WHOLE_WORD})
                Click(hDlg, nID);
            Click(hDlg, IDCANCEL);
        });
    }
    EXPECT_FALSE(CFindReplaceDlg::IsFirstOpen());
    CFindReplaceDlg dlg(View(), nullptr);
    Run(dlg, [&](HWND hDlg) {
        EXPECT_EQ(CheckedBoxes(hDlg), "WC--U--");
        EXPECT_EQ(List(hDlg, IDC_FR_FIND), std::vector<std::string>{"kept"});
        Click(hDlg, IDCANCEL);
    });
}

// Stored values of another size or type count as missing (0), a history
// text gives its first 30 lines to the combo boxes its lines reach, with
// the entries after a gap in order, and a place off the screen comes back
// onto it.
TEST_F(FindReplaceDlgTest, StoredValuesOfAnotherFormAreReadSafely)
{
    const CSize screen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    std::vector<std::string> longText(35);
    for (size_t i = 0; i < longText.size(); ++i)
        longText[i] = "line " + std::to_string(i);
    struct Case {
        const char* id;
        std::function<void()> store;
        std::string checked;
        std::vector<std::string> find;
        std::vector<std::string> replace;
        std::vector<std::string> path;
        std::function<void(const CRect& rc)> checkPlace;
    };
    WINDOWPLACEMENT offScreen;
    offScreen.rcNormalPosition = {5000, -300, 5100, -200};
    const std::string offScreenBytes(reinterpret_cast<const char*>(&offScreen), sizeof offScreen);
    const Case cases[] = {
        {"options of another size or type",
         [] {
             StoreValue(nullptr, "FINDREPLACECASE", REG_BINARY, std::string("\x01\x00", 2));
             StoreValue(nullptr, "FINDREPLACEWORD", REG_SZ, "1");
             StoreValue(nullptr, "FINDREPLACEBACKWARDS", REG_BINARY, Int32(7));
             StoreValue(nullptr, "FINDREPLACETEXTNOTES", REG_BINARY, std::string("\x01\x00\x00\x00\x00", 5));
         },
         "-----B-",
         {},
         {},
         {},
         {}},
        {"a history of 35 lines",
         [&] { StoreValue(CFindReplaceDlg::kHistoryKey, nullptr, REG_SZ, Lines(longText)); },
         "-------",
         {"line 0", "line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8", "line 9"},
         {"line 10", "line 11", "line 12", "line 13", "line 14", "line 15", "line 16", "line 17", "line 18",
          "line 19"},
         {"line 20", "line 21", "line 22", "line 23", "line 24", "line 25", "line 26", "line 27", "line 28",
          "line 29"},
         {}},
        {"a short history with gaps and CR-LF",
         [] {
             StoreValue(CFindReplaceDlg::kHistoryKey, nullptr, REG_SZ,
                        "\nsecond\r\n\nfourth\n\n\n\n\n\n\n\nreplaced");
         },
         "-------",
         {"second", "fourth"},
         {"replaced"},
         {},
         {}},
        {"a history of another type",
         [] { StoreValue(CFindReplaceDlg::kHistoryKey, nullptr, REG_BINARY, "x\n"); },
         "-------",
         {},
         {},
         {},
         {}},
        {"a place off the screen",
         [&] { StoreValue(nullptr, CFindReplaceDlg::kPlacementValue, REG_BINARY, offScreenBytes); },
         "-------",
         {},
         {},
         {},
         [&](const CRect& rc) {
             EXPECT_EQ(rc.right, screen.cx);
             EXPECT_EQ(rc.top, 0);
         }},
        {"a place of another size",
         [&] {
             StoreValue(nullptr, CFindReplaceDlg::kPlacementValue, REG_BINARY, offScreenBytes.substr(0, 40));
         },
         "-------",
         {},
         {},
         {},
         [&](const CRect& rc) {
             EXPECT_LT(rc.left, 4000);
             EXPECT_GE(rc.top, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetStore();
        c.store();
        CFindReplaceDlg dlg(View(), nullptr);
        Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(CheckedBoxes(hDlg), c.checked);
            EXPECT_EQ(List(hDlg, IDC_FR_FIND), c.find);
            EXPECT_EQ(List(hDlg, IDC_FR_REPLACE), c.replace);
            EXPECT_EQ(List(hDlg, IDC_FR_PATH), c.path);
            if (c.checkPlace)
                c.checkPlace(WindowRect(hDlg));
            // Esc closes as Close does.
            m_driver.PressKey(VK_ESCAPE);
            m_driver.RunUntilIdle();
        });
    }
    EXPECT_TRUE(m_boxes.empty());
}

// Browse starts the folder picker at the path shown and puts the folder
// chosen into the path box, which enables the actions; a cancelled picker
// leaves the path as it was.
TEST_F(FindReplaceDlgTest, BrowseChoosesTheFolder)
{
    const std::string dir = testenv::MakeTempDir("find-browse");
    ::mkdir((dir + "/maps").c_str(), 0755);
    struct Case {
        const char* id;
        bool bChoose;
        std::string path;
    };
    const Case cases[] = {{"chosen", true, dir}, {"cancelled", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetStore();
        CFindReplaceDlg dlg(View(), nullptr);
        Run(dlg, [&](HWND hDlg) {
            Click(hDlg, IDC_FR_IN_FOLDER);
            Type(hDlg, IDC_FR_FIND, "beta");
            if (c.bChoose)
                Type(hDlg, IDC_FR_PATH, dir.c_str());
            m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hPicker) {
                dialogtest::ClickItem(m_driver, hPicker, c.bChoose ? IDOK : IDCANCEL);
                m_driver.RunUntilIdle();
            });
            Click(hDlg, IDC_FR_BROWSE);
            EXPECT_EQ(WindowText(Item(hDlg, IDC_FR_PATH)), c.path.c_str());
            EXPECT_EQ(Enabled(hDlg, IDC_FR_FIND_NEXT), c.bChoose);
            Click(hDlg, IDCANCEL);
        });
        EXPECT_EQ(std::string(static_cast<LPCTSTR>(dlg.m_strPath)), c.path);
    }
    std::error_code error;
    std::filesystem::remove_all(dir, error);
}

// Close, Esc and the close box store the options and leave the view with
// nothing selected.
TEST_F(FindReplaceDlgTest, ClosingDeselectsTheView)
{
    struct Case {
        const char* id;
        std::function<void(HWND)> close;
    };
    const Case cases[] = {
        {"close button", [&](HWND hDlg) { Click(hDlg, IDCANCEL); }},
        {"escape", [&](HWND) { m_driver.PressKey(VK_ESCAPE); }},
        {"close box", [&](HWND hDlg) { ::SendMessage(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetStore();
        View()->SelectShape(m_pBox, TRUE);
        ASSERT_EQ(View()->GetSelectionCount(), 1);
        CFindReplaceDlg dlg(View(), nullptr);
        EXPECT_EQ(Run(dlg,
                      [&](HWND hDlg) {
                          Click(hDlg, IDC_FR_WHOLE_WORD);
                          c.close(hDlg);
                          m_driver.RunUntilIdle();
                      }),
                  IDCANCEL);
        EXPECT_EQ(View()->GetSelectionCount(), 0);
        EXPECT_EQ(StoredValue(nullptr, "FINDREPLACEWORD").second, Int32(1));
    }
}

// The etched line above In Folder: a shadow row and a highlight row below
// it, from the check box's left to the find box's right, drawn on the
// window's DC with client coordinates.
TEST_F(FindReplaceDlgTest, TheEtchedLineOnPixels)
{
    CFindReplaceDlg dlg(View(), nullptr);
    Run(dlg, [&](HWND hDlg) {
        ::RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        m_driver.RunUntilIdle();
        const CRect rcWindow = WindowRect(hDlg);
        pixeltest::PixelCanvas canvas(rcWindow.Width(), rcWindow.Height());
        ASSERT_TRUE(::CopyWindowImage(hDlg, canvas.m_hdc, 0, 0));
        CRect rcCheck = dialogtest::ClientRectOf(hDlg, Item(hDlg, IDC_FR_IN_FOLDER));
        CRect rcFind = dialogtest::ClientRectOf(hDlg, Item(hDlg, IDC_FR_FIND));
        const int y = rcCheck.top + ::GetSystemMetrics(SM_CYSIZE) - 2;
        for (int x : {rcCheck.left, (rcCheck.left + rcFind.right) / 2, rcFind.right - 1}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(canvas.Pixel(x, y), ::GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(canvas.Pixel(x, y + 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        EXPECT_NE(canvas.Pixel(rcFind.right, y), ::GetSysColor(COLOR_BTNSHADOW));
        Click(hDlg, IDCANCEL);
    });
}

}  // namespace
