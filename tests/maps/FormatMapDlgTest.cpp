// "Format Map" and "Save Theme" run modally through the test driver: the
// theme shown on opening, each setting's label mark, value and theme check,
// the width, pattern and size mappings, Bold's spare value, the form
// presets, Transparent, theme switching, Save As and Delete, Apply (Shift,
// the selection box, a cancelled run), OK and Cancel, help, the owner-drawn
// items' pixels, and Save Theme's OK following its text.
#include "maps/FormatMapDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/FillPatterns.h"
#include "maps/FormatMapList.h"
#include "maps/MapHelp.h"
#include "platform/base/Exceptions.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/MapsIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/maps/BuiltInThemes.h"
#include "tests/maps/FakeMapView.h"
#include "tests/support/PixelCanvas.h"

namespace {

using dialogtest::Middle;
using dialogtest::WindowText;

// One apply the dialog asked of the view.
struct AppliedRun {
    // The values are copied during the apply, because the dialog clears its change marks once an
    // apply succeeds and the map could not be asked afterwards.
    int nLineStyle;
    int nFillPattern;
    bool bAnyChanged;
    BOOL bSelectionOnly;
};

// The theme list, the section last chosen and the help handler are shared by the whole program, so
// the constructor sets them up and the destructor resets them; no test sees what another left. A
// test sets m_docMap, calls Run with an answer that works the dialog and closes it, then checks
// m_applied and the shared list.
class FormatMapDlgTest : public ::testing::Test {
public:
    FormatMapDlgTest()
    {
        m_main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                        nullptr);
        app.m_pMainWnd = &m_main;
        // Red falls as green rises, so the 256 entries all differ and a pixel's colour names one
        // palette index. Entry 30 is RGB(225, 30, 210). Red and green add up to 255 in each entry,
        // so none of them is black.
        for (int i = 0; i < 256; ++i)
            m_palette[i] = RGB(255 - i, i, (i * 7) & 0xFF);
        themetest::UseBuiltInThemes();
        // The section is static and outlives a dialog, so without this a test would open on the
        // section an earlier one chose.
        CFormatMapDlg::s_FormatMapSection = 0;
        // The handler captures this fixture, so the previous one is kept and put back in the
        // destructor, before m_helpTopics is gone.
        m_previousHelp =
            SetMapHelpHandler([this](const CString& strTopic) { m_helpTopics.push_back(strTopic); });
    }
    ~FormatMapDlgTest() override
    {
        SetMapHelpHandler(m_previousHelp);
        g_FormatMaps.RemoveAll();
        CFormatMapDlg::s_FormatMapSection = 0;
        // The pointer is cleared before the window goes, so the application does not point at a
        // destroyed main window.
        app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
    }

    // Runs the dialog over m_docMap; answer runs inside it with the dialog.
    INT_PTR Run(const std::function<void(HWND, CFormatMapDlg&)>& answer)
    {
        // Each run builds a new dialog over the same m_docMap, so what one run leaves in the map
        // or in the static section is what the next one opens with. The palette, patterns and
        // apply function are set before DoModal, which shows the first contents.
        CFormatMapDlg dlg(m_view, m_docMap, &m_main);
        dlg.m_pPalette = m_palette;
        dlg.m_pPatterns = StockFillPatternWords();
        dlg.m_PatternCount = kStockPatternCount;
        // Takes the place of the real apply and leaves the view alone. The run is recorded before
        // the exception is thrown, so a cancelled apply still counts in m_applied.
        dlg.m_Apply = [this](CMapViewRole&, const CFormatMap& map, BOOL bSelectionOnly) {
            m_applied.push_back({map.topic_line_style.Get(), map.topic_fill_pattern.Get(),
                                 static_cast<bool>(map.IsAnyChanged()), bSelectionOnly});
            if (m_bCancelApply)
                throw CCancelException();
        };
        // Registered before DoModal, which does not return until the dialog closes. The answer has
        // to close it, with Escape or OK. The title test leaves "Choose Color" and "Save Theme",
        // opened from inside the answer, to their own answers.
        driver.AnswerModal(
            platform::ModalKind::Dialog, [&](HWND hDlg) { answer(hDlg, dlg); },
            [](HWND hDlg) { return WindowText(hDlg) == "Format Map"; });
        return dlg.DoModal();
    }

    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    CString ItemText(HWND hDlg, int nID) const { return WindowText(Item(hDlg, nID)); }
    // Gives CB_ERR when the list shows no entry, which several tests expect.
    LRESULT Selection(HWND hDlg, int nID) const { return SendMessage(Item(hDlg, nID), CB_GETCURSEL, 0, 0); }
    bool Enabled(HWND hDlg, int nID) const { return IsWindowEnabled(Item(hDlg, nID)) != FALSE; }
    // The theme list's entries.
    std::vector<CString> Themes(HWND hDlg) const
    {
        std::vector<CString> names;
        const HWND hList = Item(hDlg, IDC_FM_THEME);
        const int n = static_cast<int>(SendMessage(hList, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // CB_GETLBTEXT is given no buffer length, so the buffer has to hold the longest name.
            // The tests save one of 255 characters, which with its terminator fits in 300.
            char buffer[300] = {};
            SendMessage(hList, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
            names.emplace_back(buffer);
        }
        return names;
    }
    void Click(HWND hDlg, int nID)
    {
        const HWND hItem = Item(hDlg, nID);
        driver.Click(hItem, Middle(hItem));
        // Lets the messages and idle-time updates that follow the click finish, so the caller can
        // check the controls at once. If the click opens another dialog, its answer must be
        // registered beforehand.
        driver.RunUntilIdle();
    }
    // A list's entry chosen as the user's choice reports it.
    void Choose(HWND hDlg, int nID, int nItem) { themetest::ChooseItem(driver, hDlg, nID, nItem); }
    void ChooseTheme(HWND hDlg, const char* name)
    {
        const HWND hList = Item(hDlg, IDC_FM_THEME);
        // The start index -1 makes the search cover the list from its first entry, and the exact
        // form keeps a prefix from matching a longer name.
        const int nItem =
            static_cast<int>(SendMessage(hList, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(name)));
        // A fatal assertion leaves only this helper; the test that called it goes on with the
        // theme unchanged.
        ASSERT_GE(nItem, 0) << name;
        Choose(hDlg, IDC_FM_THEME, nItem);
    }
    // The size box's text replaced at once, as a paste does.
    void PasteSize(HWND hDlg, const char* text)
    {
        const HWND hSize = Item(hDlg, IDC_FM_SIZE);
        // The text is set whole and the edit notification sent by hand, so the dialog parses "30"
        // once. Typed keys would have it parse "3" first, and a text such as "-3" would be judged
        // at its first character.
        SetWindowText(hSize, text);
        SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_FM_SIZE, CBN_EDITCHANGE)),
                    reinterpret_cast<LPARAM>(hSize));
        driver.RunUntilIdle();
    }
    // The next colour dialog answered with a click on the cell.
    void AnswerPalette(int nCell)
    {
        // To be called before the click that opens the colour dialog, since that click does not
        // return until the dialog has closed.
        driver.AnswerModal(
            platform::ModalKind::Dialog,
            [this, nCell](HWND hColors) {
                const HWND hPalette = driver.Get({.id = 0xFFFF, .hwndParent = hColors});
                // The cells lie 16 to a row, 18 pixels apart, after a margin of 4; the last 8
                // reaches into the cell. Cell 40 is column 8 of row 2, so the click lands at x = 4
                // + 144 + 8 = 156 and y = 4 + 36 + 8 = 48.
                driver.Click(hPalette, {4 + (nCell % 16) * 18 + 8, 4 + (nCell / 16) * 18 + 8});
                driver.RunUntilIdle();
            },
            [](HWND hColors) { return WindowText(hColors) == "Choose Color"; });
    }
    // The next Save Theme answered: the name put in the box, then OK; a
    // refusal is expected to leave it open, and Escape then closes it.
    void AnswerSaveTheme(const CString& strName, bool bRefused = false)
    {
        // The answer runs after this function has returned, so it holds the name and the flag by
        // value. Call it before clicking Save As.
        driver.AnswerModal(
            platform::ModalKind::Dialog,
            [this, strName, bRefused](HWND hSave) {
                const HWND hEdit = driver.Get({.id = IDC_ST_NAME, .hwndParent = hSave});
                SetWindowText(hEdit, strName);
                driver.RunUntilIdle();
                // The command goes straight to the dialog instead of through a click. OK is
                // disabled while the box is empty, and a click on it would never get the empty
                // name to the check that refuses it.
                SendMessage(hSave, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDOK, BN_CLICKED)), 0);
                driver.RunUntilIdle();
                if (bRefused)
                    driver.PressKey(VK_ESCAPE);
            },
            [](HWND hSave) { return WindowText(hSave) == "Save Theme"; });
    }
    size_t CountShown(HWND hwnd, COLORREF color)
    {
        // Pending painting has to be finished first, or the bitmap would hold the old picture.
        driver.RunUntilIdle();
        HBITMAP hbm = driver.Host().Screen().WindowBitmap(hwnd);
        // A window without a bitmap counts as zero pixels, so a check for "more than 20" fails on
        // it instead of crashing.
        const std::vector<COLORREF> pixels = hbm != nullptr ? pixeltest::BitmapPixels(hbm)
                                                            : std::vector<COLORREF>{};
        DeleteObject(hbm);
        // Only exact matches count; a blended or dithered shade of the colour does not.
        return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), color));
    }
    // The custom state as the theme check leaves it: "Custom" on top, no
    // entry shown, Delete disabled, no theme current.
    void ExpectCustomState(HWND hDlg, const CFormatMapDlg& dlg)
    {
        const std::vector<CString> themes = Themes(hDlg);
        // Guards the themes[0] below, which must not be read from an empty list.
        ASSERT_FALSE(themes.empty());
        EXPECT_EQ(themes[0], "Custom");
        // "Custom" is in the list and yet is not its selected entry, so the top entry and the
        // selection are checked apart.
        EXPECT_EQ(Selection(hDlg, IDC_FM_THEME), CB_ERR);
        EXPECT_FALSE(Enabled(hDlg, IDC_FM_DELETE));
        EXPECT_TRUE(dlg.m_SelectedName.IsEmpty());
        EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), -1);
    }
    // The document's map set to theme n of the list, named as it.
    void OpenOnTheme(int nPreset)
    {
        m_docMap.ApplyPreset(nPreset);
        // Drops the change marks, so a mark found later comes from what the test or the dialog
        // did. A test that wants a map differing from its theme must set its values after this
        // call.
        m_docMap.ClearChanged();
    }

    // Declared first, so the driver is there before the application and the windows are made and
    // goes away after them.
    platform::CTestDriver driver;
    CWinApp app{"Format map tests"};
    CWnd m_main;
    CFakeMapView m_view;
    CFormatMap m_docMap;
    // The dialog is given a pointer to this array, not a copy, so it has to live as long as the
    // dialog; as a member of the fixture it does.
    COLORREF m_palette[256] = {};
    std::vector<AppliedRun> m_applied;
    bool m_bCancelApply = false;
    std::vector<CString> m_helpTopics;
    MapHelpHandler m_previousHelp;
};

// Four ways to open: a theme is shown only if the map bears its name and still has its values.
// "Cloudy" with the size changed to 20 has the name but not the values, so it opens as "Custom".
TEST_F(FormatMapDlgTest, OpeningShowsTheDocumentsThemeOrCustom)
{
    struct Case {
        const char* id;
        int nPreset;           // -1: a new document's map (no name)
        int nChangedSize;      // nonzero: the size differs from the theme's
        const char* selected;  // the entry shown
        bool bCustomOnTop;
        bool bDeleteEnabled;
    };
    const Case cases[] = {
        // A new document's map equals "Default" but has no name.
        {"new document", -1, 0, "Custom", true, false},
        {"default theme", 0, 0, "Default", false, false},
        {"named theme", 3, 0, "Cloudy", false, true},
        {"named but changed", 3, 20, "Custom", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Start of each case: the values of "Default" without a name. A case with a preset then
        // overwrites this, while the "new document" case keeps it.
        m_docMap.ApplyPreset(0);
        m_docMap.SetName(CString());
        if (c.nPreset >= 0)
            OpenOnTheme(c.nPreset);
        // Set after OpenOnTheme, which would otherwise put the theme's own size back.
        if (c.nChangedSize != 0)
            m_docMap.topic_font_size.Set(c.nChangedSize);
        const INT_PTR result = Run([&](HWND hDlg, CFormatMapDlg& dlg) {
            const std::vector<CString> themes = Themes(hDlg);
            // The seven built-in themes, plus "Custom" on top when no theme fits.
            EXPECT_EQ(themes.size(), c.bCustomOnTop ? 8u : 7u);
            EXPECT_EQ(themes.front() == "Custom", c.bCustomOnTop);
            EXPECT_EQ(ItemText(hDlg, IDC_FM_THEME), c.selected);
            EXPECT_EQ(Enabled(hDlg, IDC_FM_DELETE), c.bDeleteEnabled);
            EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), c.bCustomOnTop ? -1 : c.nPreset);
            EXPECT_EQ(dlg.m_SelectedName, c.bCustomOnTop ? "" : c.selected);
            // The 43 patterns are entries 0 to 38 for the stock ones and 39 to 42 for the four
            // graded ones. The 11 forms are those of the main-branch section; the sub-branch
            // section has 4.
            EXPECT_EQ(SendMessage(Item(hDlg, IDC_FM_FILL_PATTERN), CB_GETCOUNT, 0, 0), 43);
            EXPECT_EQ(SendMessage(Item(hDlg, IDC_FM_SIZE), CB_GETCOUNT, 0, 0), 17);
            EXPECT_EQ(SendMessage(Item(hDlg, IDC_FM_FORM), CB_GETCOUNT, 0, 0), 11);
            EXPECT_EQ(SendMessage(Item(hDlg, IDC_FM_SELECTED_ONLY), BM_GETCHECK, 0, 0), BST_UNCHECKED);
            driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_TRUE(m_applied.empty());
}

// The dialog puts a missing "Default" back into the shared list. Removing entry 0 leaves six
// themes, so the new one goes last, at index 6, and is still there after Escape.
TEST_F(FormatMapDlgTest, AListWithoutDefaultGetsOne)
{
    g_FormatMaps.RemoveAt(0);
    // The 1 is a preset number, not a place in the list: it is "Straight", which now stands at
    // index 0.
    OpenOnTheme(1);
    Run([&](HWND hDlg, CFormatMapDlg&) {
        const std::vector<CString> themes = Themes(hDlg);
        ASSERT_EQ(themes.size(), 7u);
        EXPECT_EQ(themes.back(), "Default");
        EXPECT_EQ(ItemText(hDlg, IDC_FM_THEME), "Straight");
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(g_FormatMaps.IndexOf("Default"), 6);
}

// Every setting of the main-branch section, from the theme "Default": the
// value stored and marked changed, the label marked, the theme check
// entering the custom state, and Apply having work.
TEST_F(FormatMapDlgTest, EachSettingMarksItsLabelAndLeavesTheTheme)
{
    struct Case {
        const char* id;
        std::function<void(FormatMapDlgTest&, HWND)> act;
        int nLabel;
        const char* marked;
        // A pointer to the member lets one loop read whichever field the case is about.
        CFormatInt CFormatMap::*pValue;
        int nValue;
    };
    // The entry chosen is not always the value stored. Width entry 3 stores 12, graded pattern
    // entry 40 stores 51 and size entry 16 stores 72, while stock pattern entry 38 stores 38.
    // Transparent ends at 0 because "Default" has it on and the click turns it off. The colour
    // cases use cells 40 to 44, so a colour stored in the wrong field would show.
    const Case cases[] = {
        {"line style", [](auto& t, HWND h) { t.Choose(h, IDC_FM_LINE_STYLE, 5); }, IDC_FM_LABEL_STYLE,
         "Style *", &CFormatMap::topic_line_style, 5},
        {"line width", [](auto& t, HWND h) { t.Choose(h, IDC_FM_LINE_WIDTH, 3); }, IDC_FM_LABEL_WIDTH,
         "Width *", &CFormatMap::topic_line_width, 12},
        {"line colour",
         [](auto& t, HWND h) {
             // The answer has to be waiting before the click, which opens the colour dialog and
             // returns only after it has closed.
             t.AnswerPalette(40);
             t.Click(h, IDC_FM_LINE_COLOR);
         },
         IDC_FM_LABEL_COLOR, "Color *", &CFormatMap::topic_line_color, 40},
        {"fill colour",
         [](auto& t, HWND h) {
             t.AnswerPalette(41);
             t.Click(h, IDC_FM_FILL_FORE);
         },
         IDC_FM_LABEL_FILL_FORE, "F&oreground: *", &CFormatMap::topic_fill_fore, 41},
        {"fill pattern colour",
         [](auto& t, HWND h) {
             t.AnswerPalette(42);
             t.Click(h, IDC_FM_FILL_BACK);
         },
         IDC_FM_LABEL_FILL_BACK, "Ba&ckground: *", &CFormatMap::topic_fill_back, 42},
        {"graded pattern", [](auto& t, HWND h) { t.Choose(h, IDC_FM_FILL_PATTERN, 40); },
         IDC_FM_LABEL_PATTERN, "Pa&ttern: *", &CFormatMap::topic_fill_pattern, 51},
        {"stock pattern", [](auto& t, HWND h) { t.Choose(h, IDC_FM_FILL_PATTERN, 38); }, IDC_FM_LABEL_PATTERN,
         "Pa&ttern: *", &CFormatMap::topic_fill_pattern, 38},
        {"listed size", [](auto& t, HWND h) { t.Choose(h, IDC_FM_SIZE, 16); }, IDC_FM_LABEL_SIZE, "Size: *",
         &CFormatMap::topic_font_size, 72},
        {"typed size", [](auto& t, HWND h) { t.PasteSize(h, "30"); }, IDC_FM_LABEL_SIZE, "Size: *",
         &CFormatMap::topic_font_size, 30},
        {"alignment", [](auto& t, HWND h) { t.Choose(h, IDC_FM_ALIGNMENT, 2); }, IDC_FM_LABEL_ALIGNMENT,
         "Alignment: *", &CFormatMap::topic_alignment, 2},
        {"text colour",
         [](auto& t, HWND h) {
             t.AnswerPalette(43);
             t.Click(h, IDC_FM_TEXT_FORE);
         },
         IDC_FM_LABEL_TEXT_FORE, "Foreground: *", &CFormatMap::topic_text_fore, 43},
        {"text background",
         [](auto& t, HWND h) {
             t.AnswerPalette(44);
             t.Click(h, IDC_FM_TEXT_BACK);
         },
         IDC_FM_LABEL_TEXT_BACK, "Background: *", &CFormatMap::topic_text_back, 44},
        {"form", [](auto& t, HWND h) { t.Choose(h, IDC_FM_FORM, 4); }, IDC_FM_LABEL_FORM, " *",
         &CFormatMap::topic_shape, 4},
        {"transparent", [](auto& t, HWND h) { t.Click(h, IDC_FM_TRANSPARENT); }, IDC_FM_TRANSPARENT,
         "Transparent *", &CFormatMap::topic_text_transparent, 0},
        {"bold", [](auto& t, HWND h) { t.Click(h, IDC_FM_BOLD); }, IDC_FM_BOLD, "&Bold *",
         &CFormatMap::topic_bold, 1},
        {"italic", [](auto& t, HWND h) { t.Click(h, IDC_FM_ITALIC); }, IDC_FM_ITALIC, "&Italic *",
         &CFormatMap::topic_italic, 1},
        {"underline", [](auto& t, HWND h) { t.Click(h, IDC_FM_UNDERLINE); }, IDC_FM_UNDERLINE, "&Underline *",
         &CFormatMap::topic_underline, 1},
        {"strikeout", [](auto& t, HWND h) { t.Click(h, IDC_FM_STRIKEOUT); }, IDC_FM_STRIKEOUT, "S&trikeout *",
         &CFormatMap::topic_strikeout, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Escape leaves the document's map alone, but the theme is set again so that each case
        // starts from the same unmarked values.
        OpenOnTheme(0);
        Run([&](HWND hDlg, CFormatMapDlg& dlg) {
            EXPECT_EQ(dlg.m_ApplyPending, 0);
            c.act(*this, hDlg);
            // The parentheses are needed, since the call would otherwise bind more tightly than
            // the .* operator.
            EXPECT_EQ((dlg.m_WorkMap.*c.pValue).Get(), c.nValue);
            EXPECT_TRUE((dlg.m_WorkMap.*c.pValue).IsChanged());
            // For the check boxes nLabel is the box itself, as they carry the mark in their own
            // text.
            EXPECT_EQ(ItemText(hDlg, c.nLabel), c.marked);
            EXPECT_EQ(dlg.m_ApplyPending, 1);
            ExpectCustomState(hDlg, dlg);
            // A second change keeps one mark.
            driver.PressKey(VK_ESCAPE);
        });
        EXPECT_TRUE(m_applied.empty()) << "Cancel applies nothing";
        // The expected map is built from the preset again instead of being read from g_FormatMaps,
        // so the check does not depend on the list.
        EXPECT_EQ(m_docMap, [] {
            CFormatMap preset;
            preset.ApplyPreset(0);
            return CFormatMap(preset);
        }()) << "Cancel leaves the document's map";
    }
}

// A choice equal to the stored value changes nothing: no mark, no custom
// state; the sub-branch section edits the sub values.
TEST_F(FormatMapDlgTest, UnchangedChoicesAndTheSubSection)
{
    // In "Default" the width is 1 and the style 1, so entries 0 and 1 below choose what is already
    // stored.
    OpenOnTheme(0);
    Run([&](HWND hDlg, CFormatMapDlg& dlg) {
        Choose(hDlg, IDC_FM_LINE_WIDTH, 0);  // width 1, as stored
        Choose(hDlg, IDC_FM_LINE_STYLE, 1);
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_WIDTH), "Width");
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_STYLE), "Style");
        EXPECT_EQ(ItemText(hDlg, IDC_FM_THEME), "Default");
        EXPECT_EQ(dlg.m_ApplyPending, 0);

        Choose(hDlg, IDC_FM_SECTION, 1);
        EXPECT_EQ(CFormatMapDlg::s_FormatMapSection, 1);
        // The fill controls are off in the sub-branch section and come back on with the main one.
        EXPECT_FALSE(Enabled(hDlg, IDC_FM_FILL_FORE));
        EXPECT_FALSE(Enabled(hDlg, IDC_FM_FILL_PATTERN));
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_FM_FORM), CB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(ItemText(hDlg, IDC_FM_SIZE), "12");
        Choose(hDlg, IDC_FM_LINE_STYLE, 7);
        // The same control now writes the sub value: sub_line_style becomes 7 while
        // topic_line_style stays at 1.
        EXPECT_EQ(dlg.m_WorkMap.sub_line_style.Get(), 7);
        EXPECT_EQ(dlg.m_WorkMap.topic_line_style.Get(), 1);
        // The sub-branch flags start at index 17, so the style label, entry 0 of a section, is 17
        // here and 0 in the main section. The marks are therefore kept apart, as the switching
        // below shows.
        EXPECT_EQ(dlg.m_LabelFlags[17 + 0], 1);
        EXPECT_EQ(dlg.m_LabelFlags[0], 0);
        // The main section shows its own, unmarked label.
        Choose(hDlg, IDC_FM_SECTION, 0);
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_STYLE), "Style");
        EXPECT_TRUE(Enabled(hDlg, IDC_FM_FILL_FORE));
        Choose(hDlg, IDC_FM_SECTION, 1);
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_STYLE), "Style *");
        driver.PressKey(VK_ESCAPE);
    });
    // The next dialog opens on the section last chosen.
    Run([&](HWND hDlg, CFormatMapDlg&) {
        // A new dialog object still opens on section 1, because the section is static and Escape
        // does not take it back.
        EXPECT_EQ(Selection(hDlg, IDC_FM_SECTION), 1);
        driver.PressKey(VK_ESCAPE);
    });
}

// The font list stores face and character set together; the same face
// chosen again changes nothing.
TEST_F(FormatMapDlgTest, FontChoiceStoresFaceAndCharacterSet)
{
    OpenOnTheme(0);
    Run([&](HWND hDlg, CFormatMapDlg& dlg) {
        const HWND hFonts = Item(hDlg, IDC_FM_FONT);
        const int nCount = static_cast<int>(SendMessage(hFonts, CB_GETCOUNT, 0, 0));
        ASSERT_GT(nCount, 0) << "the screen's faces are listed";
        // Which faces are listed depends on the screen, so no name is fixed here. The loop looks
        // for the first entry whose face differs from the stored one, since choosing the stored
        // face could not show a change.
        int nItem = 0;
        CString strFace;
        unsigned char nCharSet = 0;
        for (; nItem < nCount; ++nItem) {
            // CB_SETCURSEL sends no notification, so walking through the list leaves the working
            // map as it was. Choose, below, is what reports a choice to the dialog.
            SendMessage(hFonts, CB_SETCURSEL, nItem, 0);
            dlg.m_FontCombo.GetCurFontName(strFace, nCharSet);
            if (strFace != dlg.m_WorkMap.topic_font_name.Get())
                break;
        }
        ASSERT_LT(nItem, nCount);
        Choose(hDlg, IDC_FM_FONT, nItem);
        // strFace and nCharSet still hold what the loop read for the entry it stopped at.
        EXPECT_EQ(dlg.m_WorkMap.topic_font_name.Get(), strFace);
        EXPECT_EQ(dlg.m_WorkMap.topic_code_page.Get(), nCharSet);
        EXPECT_TRUE(dlg.m_WorkMap.topic_font_name.IsChanged());
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_FONT), "Font: *");
        EXPECT_EQ(dlg.m_ApplyPending, 1);
        ExpectCustomState(hDlg, dlg);
        // The sub-branch section shows its own face, unmarked.
        Choose(hDlg, IDC_FM_SECTION, 1);
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_FONT), "Font:");
        EXPECT_EQ(dlg.m_WorkMap.sub_font_name.Get(), "Arial");
        driver.PressKey(VK_ESCAPE);
    });
}

// A stored value picks its entry, or none. Widths 4, 12 and 28 are entries 1, 3 and 7, while 6 and
// 32 are not in the list and give CB_ERR. Patterns up to 38 are their own entry and the graded
// ones stand 11 lower, so 50 is entry 39 and 53 is entry 42.
TEST_F(FormatMapDlgTest, WidthAndPatternEntriesFollowTheStoredValues)
{
    struct Case {
        int nWidth;
        LRESULT nWidthItem;
        int nPattern;
        LRESULT nPatternItem;
    };
    const Case cases[] = {
        {1, 0, 0, 0}, {4, 1, 1, 1}, {28, 7, 38, 38}, {12, 3, 50, 39}, {6, CB_ERR, 53, 42}, {32, CB_ERR, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nWidth);
        // Both values are overwritten in each case, so the map needs no reset between them.
        m_docMap.topic_line_width.Set(c.nWidth);
        m_docMap.topic_fill_pattern.Set(c.nPattern);
        Run([&](HWND hDlg, CFormatMapDlg&) {
            EXPECT_EQ(Selection(hDlg, IDC_FM_LINE_WIDTH), c.nWidthItem);
            EXPECT_EQ(Selection(hDlg, IDC_FM_FILL_PATTERN), c.nPatternItem);
            driver.PressKey(VK_ESCAPE);
        });
    }
}

// An accepted text is stored as a whole number of points and the box is rewritten with it; a
// refused one stays in the box, the old size stays stored and the user gets a message.
TEST_F(FormatMapDlgTest, SizeTextsAreParsedOrRefused)
{
    struct Case {
        const char* text;
        int nSize;            // the size afterwards (14 before)
        const char* shown;    // the box afterwards
        const char* message;  // null: none
    };
    const char* kNotPositive = "The Font Size must be integer positive number.";
    const char* kNotValid = "The number is not valid !";
    // Units are converted to points: 10 mm is 10 / 25.4 * 72 = 28.3, stored as 28, and 1 in is 72.
    // Fractions are rounded, so 9.6 gives 10. The largest size is 1638; 1639 and 1e9 are refused.
    // An empty box is neither stored nor reported. Zero gets the "not valid" message, not the one
    // for negative numbers.
    const Case cases[] = {
        {"10 mm", 28, "28", nullptr},
        {"16", 16, "16", nullptr},
        {"12,5", 12, "12", nullptr},
        {"9.6", 10, "10", nullptr},
        {"1638", 1638, "1638", nullptr},
        {"", 14, "", nullptr},
        {"-3", 14, "-3", kNotPositive},
        {"1639", 14, "1639", kNotPositive},
        {"1e9", 14, "1e9", kNotPositive},
        {"abc", 14, "abc", kNotValid},
        {"0", 14, "0", kNotValid},
        {"nan", 14, "nan", kNotValid},
        {"inf", 14, "inf", kNotValid},
        {"0x20", 14, "0x20", kNotValid},
        {"1 in", 72, "72", nullptr},
        {"20 pt", 20, "20", nullptr},
        // Other trailing text is ignored; an angle is no size.
        {"12 px", 12, "12", nullptr},
        {"100 deg", 14, "100 deg", kNotValid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OpenOnTheme(0);
        // Empty until a message box is answered, which tells no box at all apart from a box
        // without text.
        std::optional<CString> message;
        Run([&](HWND hDlg, CFormatMapDlg& dlg) {
            // An answer is registered only where a message is due, and before the text goes in,
            // because the box appears while PasteSize is still running.
            if (c.message != nullptr)
                driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
                    message = text;
                    return IDOK;
                });
            PasteSize(hDlg, c.text);
            EXPECT_EQ(dlg.m_WorkMap.topic_font_size.Get(), c.nSize);
            EXPECT_EQ(ItemText(hDlg, IDC_FM_SIZE), c.shown);
            // "Default" has size 14, so the label is marked exactly when the size has moved away
            // from that.
            EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_SIZE), c.nSize != 14 ? "Size: *" : "Size:");
            if (c.message != nullptr) {
                // The focus is in the edit control inside the combo box, so its parent is
                // compared.
                EXPECT_EQ(GetParent(driver.Focus()), Item(hDlg, IDC_FM_SIZE)) << "the size box has the focus";
            }
            driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(message.has_value(), c.message != nullptr);
        // The expectation above does not stop the test, so a missing message is checked for before
        // it is read.
        if (c.message != nullptr && message) {
            EXPECT_EQ(*message, c.message);
        }
    }
}

// Bold, italic and underline switched on clear the section's fifth spare
// value and mark it changed; switched off, or strikeout, leave it.
TEST_F(FormatMapDlgTest, StylesOnClearTheFifthSpare)
{
    struct Case {
        const char* id;
        int nSection;
        int nBox;
        // Stored in topic_bold only. The other switches start at 0 in a fresh map, and their cases
        // say 0 as well.
        int nStored;  // the switch before the click
        bool bSpareCleared;
    };
    const Case cases[] = {
        {"bold on", 0, IDC_FM_BOLD, 0, true},
        {"bold off", 0, IDC_FM_BOLD, 1, false},
        {"italic on", 1, IDC_FM_ITALIC, 0, true},
        {"underline on", 0, IDC_FM_UNDERLINE, 0, true},
        {"strikeout on", 1, IDC_FM_STRIKEOUT, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CFormatMapDlg::s_FormatMapSection = c.nSection;
        // Starting from a new map takes away the bold value an earlier case stored.
        CFormatMap fresh;
        m_docMap.Assign(fresh);
        // Both sections get a 7, so a cleared value shows, and so does clearing the wrong
        // section's.
        m_docMap.topic_spare5.Set(7);
        m_docMap.sub_spare5.Set(7);
        m_docMap.topic_bold.Set(c.nStored);
        // The marks from the lines above are dropped, so a spare value marked below was marked by
        // the click.
        m_docMap.ClearChanged();
        Run([&](HWND hDlg, CFormatMapDlg& dlg) {
            EXPECT_EQ(SendMessage(Item(hDlg, c.nBox), BM_GETCHECK, 0, 0), c.nSection == 0 ? c.nStored : 0);
            Click(hDlg, c.nBox);
            // In "bold on" the click sets the spare from 7 to 0 and marks it. In "bold off" the
            // box was already set, so the click switches it off and the spare keeps its 7,
            // unmarked.
            CFormatInt& spare = c.nSection == 0 ? dlg.m_WorkMap.topic_spare5 : dlg.m_WorkMap.sub_spare5;
            EXPECT_EQ(spare.Get(), c.bSpareCleared ? 0 : 7);
            EXPECT_EQ(static_cast<bool>(spare.IsChanged()), c.bSpareCleared);
            CFormatInt& other = c.nSection == 0 ? dlg.m_WorkMap.sub_spare5 : dlg.m_WorkMap.topic_spare5;
            EXPECT_EQ(other.Get(), 7) << "the other section's spare";
            // Bold in the main section flips from its stored value, 0 to 1 or 1 to 0. The other
            // boxes start unchecked, so one click checks them.
            EXPECT_EQ(SendMessage(Item(hDlg, c.nBox), BM_GETCHECK, 0, 0),
                      c.nSection == 0 && c.nBox == IDC_FM_BOLD ? 1 - c.nStored : 1);
            driver.PressKey(VK_ESCAPE);
        });
    }
}

// Main-branch forms 6 to 10 bring a fill with them, while main form 5 and sub-branch form 3 leave
// the fill alone. Form 8, for example, sets foreground 1, background 2 and pattern 52, and marks
// the labels as if the user had chosen them.
TEST_F(FormatMapDlgTest, MainBranchFormsPresetTheFill)
{
    struct Case {
        int nSection;
        int nForm;
        int nFore;  // -1: the fill stays (13 on 15, solid)
        int nBack;
    };
    const Case cases[] = {
        {0, 6, 7, 15}, {0, 7, 5, 15},  {0, 8, 1, 2},   {0, 9, 5, 4},
        {0, 10, 2, 1}, {0, 5, -1, -1}, {1, 3, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.nSection << " form " << c.nForm);
        CFormatMapDlg::s_FormatMapSection = c.nSection;
        OpenOnTheme(0);
        Run([&](HWND hDlg, CFormatMapDlg& dlg) {
            Choose(hDlg, IDC_FM_FORM, c.nForm);
            const CFormatMap& work = dlg.m_WorkMap;
            // The form goes to the shown section's own field; the fill checked below is the main
            // section's in both cases, since a sub-branch form must not touch it.
            EXPECT_EQ((c.nSection == 0 ? work.topic_shape : work.sub_shape).Get(), c.nForm);
            const bool bPreset = c.nFore >= 0;
            EXPECT_EQ(work.topic_fill_fore.Get(), bPreset ? c.nFore : 13);
            EXPECT_EQ(work.topic_fill_back.Get(), bPreset ? c.nBack : 15);
            // Pattern 52 is graded and shown as entry 41, 11 lower, which the selection check
            // below relies on. Without a preset the solid pattern 1 stays.
            EXPECT_EQ(work.topic_fill_pattern.Get(), bPreset ? 52 : 1);
            EXPECT_EQ(static_cast<bool>(work.topic_fill_pattern.IsChanged()), bPreset);
            EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_PATTERN), bPreset ? "Pa&ttern: *" : "Pa&ttern:");
            EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_FILL_FORE), bPreset ? "F&oreground: *" : "F&oreground:");
            if (bPreset) {
                EXPECT_EQ(Selection(hDlg, IDC_FM_FILL_PATTERN), 41);
            }
            driver.PressKey(VK_ESCAPE);
        });
    }
}

// A background colour would not show while the text is transparent, so choosing a new one switches
// Transparent off. "Default" starts with colour 15 and Transparent on; choosing 15 again leaves
// both as they are, choosing 9 stores 9 and turns Transparent to 0.
TEST_F(FormatMapDlgTest, TextBackgroundClearsTransparent)
{
    OpenOnTheme(0);
    Run([&](HWND hDlg, CFormatMapDlg& dlg) {
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_FM_TRANSPARENT), BM_GETCHECK, 0, 0), BST_CHECKED);
        AnswerPalette(15);  // the colour it has: nothing changes
        Click(hDlg, IDC_FM_TEXT_BACK);
        EXPECT_EQ(dlg.m_WorkMap.topic_text_transparent.Get(), 1);
        EXPECT_EQ(ItemText(hDlg, IDC_FM_TRANSPARENT), "Transparent");
        AnswerPalette(9);
        Click(hDlg, IDC_FM_TEXT_BACK);
        EXPECT_EQ(dlg.m_WorkMap.topic_text_back.Get(), 9);
        EXPECT_EQ(dlg.m_WorkMap.topic_text_transparent.Get(), 0);
        EXPECT_TRUE(dlg.m_WorkMap.topic_text_transparent.IsChanged());
        // The box and its text follow the value, although the user never clicked the box.
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_FM_TRANSPARENT), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(ItemText(hDlg, IDC_FM_TRANSPARENT), "Transparent *");
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_TEXT_BACK), "Background: *");
        ExpectCustomState(hDlg, dlg);
        driver.PressKey(VK_ESCAPE);
    });
}

// Leaving the custom state keeps the user's settings and marks; choosing
// "Custom" again brings both back, a named theme clears the marks.
TEST_F(FormatMapDlgTest, ThemeSwitchingKeepsTheCustomSettings)
{
    OpenOnTheme(0);
    Run([&](HWND hDlg, CFormatMapDlg& dlg) {
        // Style 9 leaves "Default" and enters the custom state, whose settings are to come back
        // further down.
        Choose(hDlg, IDC_FM_LINE_STYLE, 9);
        ChooseTheme(hDlg, "Star");
        EXPECT_EQ(dlg.m_SelectedName, "Star");
        // The theme replaces the whole working map: form 10 comes from "Star", and the style goes
        // from 9 back to 1.
        EXPECT_EQ(dlg.m_WorkMap.topic_shape.Get(), 10);
        EXPECT_EQ(dlg.m_WorkMap.topic_line_style.Get(), 1);
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_STYLE), "Style");
        EXPECT_EQ(Selection(hDlg, IDC_FM_FORM), 10);
        EXPECT_TRUE(Enabled(hDlg, IDC_FM_DELETE));
        // Choosing a theme counts as work for Apply even though it clears the marks.
        EXPECT_EQ(dlg.m_ApplyPending, 1);
        // The "Custom" entry stays in the list while a theme is shown; ChooseTheme could not find
        // it otherwise.
        ChooseTheme(hDlg, "Custom");
        EXPECT_EQ(dlg.m_WorkMap.topic_line_style.Get(), 9);
        // The custom form is back as well, so nothing of "Star" is left in the working map.
        EXPECT_EQ(dlg.m_WorkMap.topic_shape.Get(), 0);
        EXPECT_TRUE(dlg.m_WorkMap.GetName().IsEmpty());
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_STYLE), "Style *");
        EXPECT_FALSE(Enabled(hDlg, IDC_FM_DELETE)) << "Custom cannot be deleted";
        ChooseTheme(hDlg, "Default");
        EXPECT_FALSE(Enabled(hDlg, IDC_FM_DELETE)) << "nor Default";
        driver.PressKey(VK_ESCAPE);
    });
}

TEST_F(FormatMapDlgTest, SaveAsAddsOrReplacesATheme)
{
    struct Case {
        const char* id;
        const char* name;
        int nCount;  // themes afterwards
        int nIndex;  // where the name is
    };
    // Names are compared whole and by case. "Cloudy" replaces the theme at index 3 and the count
    // stays 7; "cloudy" and "Def" match no theme and are added as the eighth, at index 7.
    const Case cases[] = {
        {"new name", "Mine", 8, 7},
        {"existing name", "Cloudy", 7, 3},
        {"other case", "cloudy", 8, 7},
        {"prefix of another", "Def", 8, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // An earlier case saved into the shared list, so the seven presets are loaded again; the
        // counts and indexes in the table assume exactly these.
        g_FormatMaps.RemoveAll();
        CFormatMap preset;
        for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
            preset.ApplyPreset(n);
            g_FormatMaps.Add(preset, FALSE);
        }
        CFormatMap fresh;
        m_docMap.Assign(fresh);
        // Without a name the map opens as "Custom", and the save has to turn that into a named
        // theme.
        m_docMap.SetName(CString());
        m_docMap.ClearChanged();
        Run([&](HWND hDlg, CFormatMapDlg& dlg) {
            Choose(hDlg, IDC_FM_LINE_STYLE, 4);
            AnswerSaveTheme(c.name);
            Click(hDlg, IDC_FM_SAVE_AS);
            const std::vector<CString> themes = Themes(hDlg);
            EXPECT_EQ(static_cast<int>(themes.size()), c.nCount);
            // After saving, the settings are a theme of the list, so the "Custom" entry is gone
            // and the change marks with it.
            EXPECT_NE(themes.front(), "Custom");
            EXPECT_EQ(ItemText(hDlg, IDC_FM_THEME), c.name);
            EXPECT_EQ(dlg.m_SelectedName, c.name);
            EXPECT_TRUE(Enabled(hDlg, IDC_FM_DELETE));
            EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_STYLE), "Style");
            EXPECT_EQ(dlg.m_ApplyPending, 1) << "saving applies nothing";
            // The document still has its old line style and the saved theme has style 4, so the
            // document's map must not take the theme's name. The next test shows the opposite
            // case.
            EXPECT_TRUE(m_docMap.GetName().IsEmpty()) << "the document's map differs";
            driver.PressKey(VK_ESCAPE);
        });
        // Checked after Escape: saving goes into the list at once and cancelling the dialog does
        // not undo it.
        EXPECT_EQ(g_FormatMaps.GetCount(), c.nCount);
        EXPECT_EQ(g_FormatMaps.IndexOf(c.name), c.nIndex);
        ASSERT_NE(g_FormatMaps.Find(c.name), nullptr);
        EXPECT_EQ(g_FormatMaps.Find(c.name)->topic_line_style.Get(), 4);
        EXPECT_TRUE(m_applied.empty());
    }
}

// Saving the document's own values names the document's map.
TEST_F(FormatMapDlgTest, SaveAsNamesAnEqualDocumentMap)
{
    CFormatMap fresh;
    m_docMap.Assign(fresh);
    // Style 6 makes the map differ from "Default". Nothing is changed in the dialog, so the theme
    // saved below has the same values as the document.
    m_docMap.topic_line_style.Set(6);
    m_docMap.ClearChanged();
    Run([&](HWND hDlg, CFormatMapDlg&) {
        AnswerSaveTheme("Six");
        Click(hDlg, IDC_FM_SAVE_AS);
        driver.PressKey(VK_ESCAPE);
    });
    // The name was given by Save As itself, so it stays although the dialog was left with Escape.
    EXPECT_EQ(m_docMap.GetName(), "Six");
}

// Refused are an empty name, "Default" in exactly this spelling, a name with a backslash, and one
// longer than 255 characters. The two long names stand on either side of that limit, and "default"
// passes because case counts.
TEST_F(FormatMapDlgTest, SaveThemeRefusesNamesTheStoreCannotKeep)
{
    const CString strLong(std::string(256, 'x').c_str());
    const CString strLongest(std::string(255, 'y').c_str());
    struct Case {
        const char* id;
        CString name;
        bool bSaved;
    };
    const Case cases[] = {
        {"empty", "", false},          {"default", "Default", false},
        {"backslash", "a\\b", false},  {"too long", strLong, false},
        {"longest", strLongest, true}, {"default in other case", "default", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Taken anew in each case, so the check is for one theme more or none.
        const int nBefore = g_FormatMaps.GetCount();
        Run([&](HWND hDlg, CFormatMapDlg&) {
            AnswerSaveTheme(c.name, !c.bSaved);
            Click(hDlg, IDC_FM_SAVE_AS);
            // Still open: the refusal's Escape closed only Save Theme.
            EXPECT_TRUE(IsWindowVisible(hDlg));
            driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(g_FormatMaps.GetCount(), nBefore + (c.bSaved ? 1 : 0));
        // A saved theme went to the end of the list; taking it off again gives the next case the
        // same list.
        if (c.bSaved)
            g_FormatMaps.RemoveAt(g_FormatMaps.GetCount() - 1);
    }
}

// Deleting takes out index 4 and the current index has to follow. If it was 4 it becomes -1, 6
// moves down to 5, and 2, which lies before the gap, stays.
TEST_F(FormatMapDlgTest, DeleteRemovesTheShownTheme)
{
    struct Case {
        const char* id;
        int nCurrentBefore;
        int nCurrentAfter;
    };
    const Case cases[] = {
        {"current theme", 4, -1},
        {"theme before the current", 6, 5},
        {"theme after the current", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The last case removed a theme, so the list is filled again and "Rectangular" is back at
        // index 4.
        g_FormatMaps.RemoveAll();
        CFormatMap preset;
        for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
            preset.ApplyPreset(n);
            g_FormatMaps.Add(preset, FALSE);
        }
        OpenOnTheme(4);  // "Rectangular"
        Run([&](HWND hDlg, CFormatMapDlg& dlg) {
            // Opening made the shown theme the current one. It is set to another here, inside the
            // dialog, so that the shown theme and the current one can differ.
            g_FormatMaps.SetCurrent(c.nCurrentBefore);
            EXPECT_TRUE(Enabled(hDlg, IDC_FM_DELETE));
            Click(hDlg, IDC_FM_DELETE);
            EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), c.nCurrentAfter);
            const std::vector<CString> themes = Themes(hDlg);
            EXPECT_EQ(std::count(themes.begin(), themes.end(), CString("Rectangular")), 0);
            EXPECT_EQ(ItemText(hDlg, IDC_FM_THEME), "Default");
            EXPECT_EQ(dlg.m_SelectedName, "Default");
            EXPECT_FALSE(Enabled(hDlg, IDC_FM_DELETE));
            // The button just clicked is now disabled, so the focus has moved to the theme list.
            EXPECT_EQ(GetFocus(), Item(hDlg, IDC_FM_THEME));
            // Delete with "Default" shown does nothing.
            SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_FM_DELETE, BN_CLICKED)), 0);
            driver.RunUntilIdle();
            driver.PressKey(VK_ESCAPE);
        });
        // Six are left of seven, so the second Delete, sent straight to the dialog because the
        // button is disabled, removed nothing.
        EXPECT_EQ(g_FormatMaps.GetCount(), 6);
        EXPECT_EQ(g_FormatMaps.Find("Rectangular"), nullptr);
        EXPECT_NE(g_FormatMaps.Find("Default"), nullptr);
    }
}

TEST_F(FormatMapDlgTest, ApplyTakesShiftOrTheSelectionBox)
{
    struct Case {
        const char* id;
        bool bShift;
        bool bBox;
        BOOL bSelectionOnly;
    };
    const Case cases[] = {
        {"page", false, false, FALSE},
        {"shift", true, false, TRUE},
        {"box", false, true, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The records add up over the runs of one test, so they are cleared to let each case count
        // its own.
        m_applied.clear();
        OpenOnTheme(0);
        Run([&](HWND hDlg, CFormatMapDlg& dlg) {
            // Apply does nothing without pending work, so something has to be changed first.
            Choose(hDlg, IDC_FM_LINE_STYLE, 3);
            if (c.bBox)
                Click(hDlg, IDC_FM_SELECTED_ONLY);
            // Shift is held across the whole click and let go before the second Apply, so it
            // affects only the first.
            if (c.bShift)
                driver.KeyDown(VK_SHIFT);
            Click(hDlg, IDC_FM_APPLY);
            if (c.bShift)
                driver.KeyUp(VK_SHIFT);
            driver.RunUntilIdle();
            ASSERT_EQ(m_applied.size(), 1u);
            EXPECT_EQ(m_applied[0].bSelectionOnly, c.bSelectionOnly);
            EXPECT_EQ(m_applied[0].nLineStyle, 3);
            // The apply function still sees the marks, and needs them to tell changed items from
            // the others. They are cleared only after it has returned, as the checks below show.
            EXPECT_TRUE(m_applied[0].bAnyChanged);
            EXPECT_EQ(dlg.m_ApplyPending, 0);
            EXPECT_FALSE(dlg.m_WorkMap.IsAnyChanged());
            EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_STYLE), "Style");
            // Nothing pending: Apply and OK apply nothing more.
            Click(hDlg, IDC_FM_APPLY);
            Click(hDlg, IDOK);
        });
        // Counted again after the dialog has closed, which covers the second Apply and OK.
        EXPECT_EQ(m_applied.size(), 1u);
    }
}

TEST_F(FormatMapDlgTest, ACancelledApplyKeepsItsWork)
{
    OpenOnTheme(0);
    // Every apply from here on is recorded and then throws the cancel exception.
    m_bCancelApply = true;
    const INT_PTR result = Run([&](HWND hDlg, CFormatMapDlg& dlg) {
        Choose(hDlg, IDC_FM_LINE_STYLE, 3);
        Click(hDlg, IDC_FM_APPLY);
        EXPECT_EQ(m_applied.size(), 1u);
        // The exception is caught by the dialog, which stays open and keeps the pending flag and
        // the marks, so the user can try again.
        EXPECT_EQ(dlg.m_ApplyPending, 1);
        EXPECT_TRUE(dlg.m_WorkMap.topic_line_style.IsChanged());
        EXPECT_EQ(ItemText(hDlg, IDC_FM_LABEL_STYLE), "Style *");
        // OK closes even when its apply is cancelled.
        Click(hDlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // OK found the work still pending and tried once more. That run was cancelled too, yet the
    // dialog closed with IDOK.
    EXPECT_EQ(m_applied.size(), 2u);
}

TEST_F(FormatMapDlgTest, OkAppliesWhatIsPendingAndThemeChoicesArePending)
{
    struct Case {
        const char* id;
        // The flag comes in with the document's map, so work left over from an earlier dialog is
        // applied by OK even if nothing is touched in this one.
        int nPending;  // the document map's pending field
        bool bChooseTheme;
        size_t nApplies;
    };
    const Case cases[] = {
        {"nothing changed", 0, false, 0},
        {"left pending", 1, false, 1},
        {"theme chosen", 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_applied.clear();
        OpenOnTheme(0);
        // Set after OpenOnTheme, so each case starts with its own flag whatever the last one left.
        m_docMap.SetPending(c.nPending);
        const INT_PTR result = Run([&](HWND hDlg, CFormatMapDlg&) {
            if (c.bChooseTheme)
                ChooseTheme(hDlg, "Round");
            Click(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(m_applied.size(), c.nApplies);
        if (c.bChooseTheme && !m_applied.empty()) {
            // The record shows the map that was applied: "Round" has the graded pattern 52, where
            // "Default" has 1.
            EXPECT_EQ(m_applied[0].nFillPattern, 52);
            EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), 5) << "the applied theme is current";
        }
    }
}

TEST_F(FormatMapDlgTest, HelpOpensTheFormatPage)
{
    OpenOnTheme(0);
    Run([&](HWND hDlg, CFormatMapDlg&) {
        Click(hDlg, 57670);
        ::SetFocus(Item(hDlg, IDC_FM_THEME));
        driver.PressKey(VK_F1);
        driver.RunUntilIdle();
        driver.PressKeyWith(VK_F1, {VK_CONTROL});
        driver.RunUntilIdle();
        driver.PressKey(VK_ESCAPE);
    });
    // Three requests are made, by the button, F1 and Ctrl+F1, and two topics are expected, so
    // exactly one of them opens no page.
    EXPECT_EQ(m_helpTopics,
              (std::vector<CString>{"::/HelpHtml/WholeMap.html#Format", "::/HelpHtml/WholeMap.html#Format"}));
}

// The colour buttons and the closed lists show the map through the
// library's painters, in the palette's colours.
TEST_F(FormatMapDlgTest, OwnerDrawnItemsShowThePalette)
{
    OpenOnTheme(0);
    // Five neighbouring but different colours, so a button that painted another field's colour
    // would have none of its own pixels.
    m_docMap.topic_line_color.Set(30);
    m_docMap.topic_fill_fore.Set(31);
    m_docMap.topic_fill_back.Set(32);
    m_docMap.topic_text_fore.Set(33);
    m_docMap.topic_text_back.Set(34);
    m_docMap.topic_fill_pattern.Set(1);
    Run([&](HWND hDlg, CFormatMapDlg&) {
        // The limit only asks for a clear patch of the colour, so the test does not hang on the
        // exact size of the swatch.
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_LINE_COLOR), m_palette[30]), 20u);
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_FILL_FORE), m_palette[31]), 20u);
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_FILL_BACK), m_palette[32]), 20u);
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_TEXT_FORE), m_palette[33]), 20u);
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_TEXT_BACK), m_palette[34]), 20u);
        // Solid fill: the swatch in the fill colour.
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_FILL_PATTERN), m_palette[31]), 20u);
        // A new fill colour reaches its button and the pattern list.
        AnswerPalette(60);
        // The answer picks cell 60, column 12 of row 3, and the click returns once the colour has
        // been stored.
        Click(hDlg, IDC_FM_FILL_FORE);
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_FILL_PATTERN), m_palette[60]), 20u);
        // No pixel of the old colour may be left, which shows that the list was painted anew and
        // not just drawn over in part.
        EXPECT_EQ(CountShown(Item(hDlg, IDC_FM_FILL_PATTERN), m_palette[31]), 0u);
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_FILL_FORE), m_palette[60]), 20u);
        // The line lists paint their samples in black.
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_LINE_STYLE), RGB(0, 0, 0)), 10u);
        EXPECT_GT(CountShown(Item(hDlg, IDC_FM_LINE_WIDTH), RGB(0, 0, 0)), 10u);
        // The sub-branch section shows its own colours.
        Choose(hDlg, IDC_FM_SECTION, 1);
        // The button now shows the sub-branch line colour, which was not set to 30 above.
        EXPECT_EQ(CountShown(Item(hDlg, IDC_FM_LINE_COLOR), m_palette[30]), 0u);
        driver.PressKey(VK_ESCAPE);
    });
}

// Save Theme's OK follows its update handler at idle time: enabled while
// the box holds text.
TEST_F(FormatMapDlgTest, SaveThemeOkFollowsTheText)
{
    CSaveThemeDlg dlg(CString(), &m_main);
    // No title test is needed here, as this is the only dialog the test opens. It must still be
    // registered before DoModal, which waits for it.
    driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSave) {
        const HWND hOK = Item(hSave, IDOK);
        EXPECT_FALSE(IsWindowEnabled(hOK)) << "an empty name";
        // The box has the focus from the start, so the typed text below goes into it without a
        // click.
        EXPECT_EQ(driver.Focus(), Item(hSave, IDC_ST_NAME));
        driver.TypeText("Ab");
        driver.RunUntilIdle();
        EXPECT_TRUE(IsWindowEnabled(hOK));
        // One character of "Ab" is left, so OK stays enabled; only the second Backspace empties
        // the box. The idle run after each step is needed because the button is updated then and
        // not by the key itself.
        driver.PressKey(VK_BACK);
        driver.RunUntilIdle();
        EXPECT_TRUE(IsWindowEnabled(hOK));
        driver.PressKey(VK_BACK);
        driver.RunUntilIdle();
        EXPECT_FALSE(IsWindowEnabled(hOK)) << "emptied";
        driver.TypeText("Theme");
        driver.RunUntilIdle();
        EXPECT_TRUE(IsWindowEnabled(hOK));
        // Return presses OK, which is enabled at this point, and so ends DoModal with IDOK and the
        // typed name in m_Name.
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_Name, "Theme");
}

TEST_F(FormatMapDlgTest, SaveThemeShowsTheNameGiven)
{
    CSaveThemeDlg dlg("Old name", &m_main);
    driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hSave) {
        EXPECT_EQ(ItemText(hSave, IDC_ST_NAME), "Old name");
        // A name given to the constructor enables OK at once, without any typing.
        EXPECT_TRUE(IsWindowEnabled(Item(hSave, IDOK)));
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The name is as it was given, since Escape returns nothing from the box.
    EXPECT_EQ(dlg.m_Name, "Old name");
}

}  // namespace
