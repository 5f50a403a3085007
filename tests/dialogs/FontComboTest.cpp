// The font list in a modal dialog driven through the test driver: entries
// per face and charset from the installed Liberation and DejaVu faces, the
// lookup by face and charset (which must find every entry of the sorted
// list), the current font, copies of a list, the painting of entries with
// their type glyphs, and the preview tip that shows after 500 ms of the
// driver's clock beside the open list.
#include "dialogs/FontCombo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "dialogs/FontDesc.h"
#include "platform/base/CaseFold.h"
#include "platform/gdi/GdiText.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/ComboHost.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/support/PixelCanvas.h"

namespace {

using dialogtest::CComboHostDlg;

// The styles go together: the strings are kept by the list, which makes sorting and text lookup
// possible, while the entries are still painted by the combo. The lookup tests rely on the sorted
// order.
constexpr DWORD kFontListStyle = CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS
    | WS_VSCROLL;
// The last two letters are bytes above 127, whose meaning depends on the font's charset, so one
// string gives different pictures. The second escape ends at the '>' because that is no hex digit;
// a letter from A to F there would be read as part of it.
const char kSampleTail[] = " <Aa\xC0\xE0>";

class FontComboTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;

    // Runs the body inside the open dialog, where the combo has a real window.
    void Run(const std::function<void(CFontCombo&)>& body)
    {
        CComboHostDlg dlg(&mainWindow, "CFontCombo", kFontListStyle);
        driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            // The host holds the combo by a more general type and makes it from the class name
            // given above, so the cast also checks that the right class was created.
            auto* pCombo = dynamic_cast<CFontCombo*>(dlg.m_pCombo);
            ASSERT_NE(pCombo, nullptr);
            body(*pCombo);
            // A body may have closed the dialog already; then there is no window left to take the
            // key.
            if (IsWindow(hDlg))
                driver.PressKey(VK_ESCAPE);
        });
        dlg.DoModal();
    }
};

// Faces as the editor adds them: two installed, one face in two charsets
// (spelt in two cases), one missing, and a Macintosh entry that is skipped.
void AddTestFaces(CFontCombo& combo)
{
    // These descriptions end with this function, while the tests read GetDesc later on, so the
    // list must hold records of its own.
    const CFontDesc trueType("Western", 0, CFontDesc::kTrueType);
    combo.AddFont("Beta", &trueType);
    combo.AddFont("alpha", &trueType);
    const CFontDesc central("Central European", 238, CFontDesc::kTrueType);
    combo.AddFont("Alpha", &central);
    combo.AddFont("Gamma", &trueType);
    const CFontDesc missing("0", 0, CFontDesc::kNotInstalled);
    combo.AddFont("Nowhere", &missing);
    const CFontDesc mac("Mac", CFontCombo::kSkippedCharSet, 0);
    // Of the six calls this one adds nothing and reports -1 instead of an index, which leaves five
    // entries.
    EXPECT_EQ(combo.AddFont("Macintosh", &mac), -1);
}

CString ItemText(const CFontCombo& combo, int nIndex)
{
    CString str;
    combo.GetLBText(nIndex, str);
    return str;
}

TEST_F(FontComboTest, ListsEachInstalledFaceOncePerCharset)
{
    Run([&](CFontCombo& combo) {
        // This object is never attached to a device context. The faces then come without the
        // printer flag, in contrast to the memory context used further down.
        CDC noDevice;
        combo.EnumFontFamiliesExA(noDevice, DEFAULT_CHARSET);
        combo.EnumFontFamiliesExA(noDevice, DEFAULT_CHARSET);  // refills, no duplicates
        std::vector<BYTE> charsets;
        // The key is face and charset together: a face may appear several times, but not twice in
        // one charset. A repeated pair makes the insert report false.
        std::set<std::pair<CString, BYTE>> seen;
        const int nCount = combo.GetCount();
        ASSERT_GT(nCount, 0);
        for (int i = 0; i < nCount; ++i) {
            const CFontDesc* pDesc = combo.GetDesc(i);
            ASSERT_NE(pDesc, nullptr);
            const CString strFace = ItemText(combo, i);
            EXPECT_TRUE(seen.insert({strFace, pDesc->m_nCharSet}).second) << strFace;
            if (i > 0) {
                // Equal neighbours are allowed, since one face has an entry for each of its
                // charsets. The comparison ignores case, as the lookup does.
                EXPECT_LE(platform::CompareUpperAscii(ItemText(combo, i - 1), strFace), 0) << "sorted";
            }
            if (strFace == "Liberation Sans") {
                charsets.push_back(pDesc->m_nCharSet);
                EXPECT_EQ(pDesc->m_dwFlags, CFontDesc::kTrueType);
                if (pDesc->m_nCharSet == RUSSIAN_CHARSET) {
                    EXPECT_EQ(pDesc->m_strScript, "Cyrillic");
                }
            }
        }
        // The order counts as well: the entries of one face are compared as they stand in the
        // list, and that order is not numeric.
        const std::vector<BYTE> expected{0, 238, 204, 161, 162, 177, 186, 163};
        EXPECT_EQ(charsets, expected);

        // Every entry is found by its face, in any case, and charset.
        for (int i = 0; i < nCount; ++i) {
            // Searching in upper case must give exactly the index started from. A search that
            // stopped at the first entry with the right face would fail for the face's other
            // charsets.
            CString strUpper = ItemText(combo, i);
            strUpper.MakeUpper();
            EXPECT_EQ(combo.FindFontName(strUpper, combo.GetDesc(i)->m_nCharSet), i) << ItemText(combo, i);
        }

        // A device context's faces are the printer's.
        CDC dc;
        // A memory context is enough to count as a device. The call also replaces the earlier
        // entries, because afterwards the list holds the Russian charset alone.
        dc.CreateCompatibleDC(nullptr);
        combo.EnumFontFamiliesExA(dc, RUSSIAN_CHARSET);
        ASSERT_GT(combo.GetCount(), 0);
        for (int i = 0; i < combo.GetCount(); ++i) {
            EXPECT_EQ(combo.GetDesc(i)->m_nCharSet, RUSSIAN_CHARSET);
            // Masked, as an entry may carry other type flags too; the entry for Liberation Sans is
            // compared in full below.
            EXPECT_EQ(combo.GetDesc(i)->m_dwFlags & CFontDesc::kPrinterFont, CFontDesc::kPrinterFont);
        }
        const int nSans = combo.FindFontName("Liberation Sans", RUSSIAN_CHARSET);
        ASSERT_GE(nSans, 0);
        EXPECT_EQ(combo.GetDesc(nSans)->m_dwFlags, CFontDesc::kPrinterFont | CFontDesc::kTrueType);
    });
}

TEST_F(FontComboTest, FindsAFaceInTheCharsetAsked)
{
    Run([&](CFontCombo& combo) {
        AddTestFaces(combo);
        ASSERT_EQ(combo.GetCount(), 5);
        struct Case {
            const char* id;
            const char* face;
            BYTE nCharSet;
            const char* found;  // null: not found
        };
        // Face and charset must both match. "ALPHA" with 0 and "alpha" with 238 lead to different
        // entries although the names differ only in case, and Gamma with 238 is not found even
        // though the face is there.
        const Case cases[] = {
            {"western entry, any case", "ALPHA", 0, "alpha"},
            {"central european entry", "alpha", 238, "Alpha"},
            {"last entry", "gamma", 0, "Gamma"},
            {"missing face is listed", "Nowhere", 0, "Nowhere"},
            {"face not listed", "Delta", 0, nullptr},
            {"charset not listed", "Gamma", 238, nullptr},
            {"skipped charset", "Macintosh", CFontCombo::kSkippedCharSet, nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            const int nIndex = combo.FindFontName(c.face, c.nCharSet);
            if (c.found == nullptr) {
                EXPECT_EQ(nIndex, -1);
            } else {
                ASSERT_GE(nIndex, 0);
                // The text found is the entry's own spelling, not the one searched for.
                EXPECT_EQ(ItemText(combo, nIndex), c.found);
                EXPECT_EQ(combo.GetDesc(nIndex)->m_nCharSet, c.nCharSet);
            }
        }
    });
}

TEST_F(FontComboTest, CurrentFontByFaceAndCharset)
{
    Run([&](CFontCombo& combo) {
        AddTestFaces(combo);
        CString strFace;
        // A value that none of the test faces uses, so it cannot be mistaken for a charset read
        // from the list.
        BYTE nCharSet = 99;
        EXPECT_EQ(combo.GetCurFontName(strFace, nCharSet), 0) << "nothing selected";
        struct Case {
            const char* id;
            const char* face;
            BYTE nCharSet;
            int nResult;
            const char* selected;  // null: no selection
        };
        // The rows run in order on one list, each starting from the selection the last one left.
        // The result is 0 when nothing had to change, as in the second row. The fourth row repeats
        // the third and still gives 1: the current entry reads "Alpha", which is not the same text
        // as "alpha", so it is selected anew.
        const Case cases[] = {
            {"select", "alpha", 0, 1, "alpha"},
            {"the same again", "alpha", 0, 0, "alpha"},
            {"same face, other charset", "alpha", 238, 1, "Alpha"},
            {"case differs from the entry", "alpha", 238, 1, "Alpha"},
            {"not listed clears", "Delta", 0, 1, nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(combo.SetCurFontName(c.face, c.nCharSet), c.nResult);
            if (c.selected == nullptr) {
                // With the selection cleared there is no current font to read, so the row ends
                // here.
                EXPECT_EQ(combo.GetCurSel(), -1);
                continue;
            }
            ASSERT_EQ(combo.GetCurFontName(strFace, nCharSet), 1);
            EXPECT_EQ(strFace, c.selected);
            EXPECT_EQ(nCharSet, c.nCharSet);
        }
    });
}

TEST_F(FontComboTest, CopiesAnotherListsEntries)
{
    Run([&](CFontCombo& combo) {
        AddTestFaces(combo);
        // An entry without a description; the copy must carry it over as null instead of reading
        // through it.
        combo.AddFont("Zeta", nullptr);
        CFontCombo copy;
        // The cast looks Create up in CWnd, which takes a class and a window name, instead of in
        // the combo's class. The window has to exist before InitData fills its list.
        ASSERT_TRUE(static_cast<CWnd&>(copy).Create("", "", WS_CHILD | kFontListStyle, CRect(0, 0, 100, 100),
                                                    combo.GetParent(), 3100));
        copy.InitData(combo);
        ASSERT_EQ(copy.GetCount(), combo.GetCount());
        for (int i = 0; i < combo.GetCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ItemText(copy, i), ItemText(combo, i));
            const CFontDesc* pOriginal = combo.GetDesc(i);
            const CFontDesc* pCopy = copy.GetDesc(i);
            if (pOriginal == nullptr) {
                EXPECT_EQ(pCopy, nullptr);
                continue;
            }
            ASSERT_NE(pCopy, nullptr);
            // Different records with equal contents: each list releases its own, so a shared one
            // would be released twice.
            EXPECT_NE(pCopy, pOriginal);
            EXPECT_EQ(pCopy->m_strScript, pOriginal->m_strScript);
            EXPECT_EQ(pCopy->m_nCharSet, pOriginal->m_nCharSet);
            EXPECT_EQ(pCopy->m_dwFlags, pOriginal->m_dwFlags);
        }
        copy.InitData(combo);
        // The source has 6 entries here, so a second call brings the copy to 12. A caller that
        // wants a plain copy must empty the list first.
        EXPECT_EQ(copy.GetCount(), 2 * combo.GetCount()) << "appended, not replaced";
        // Deleting a single entry and then emptying the list exercises both ways of releasing
        // records; the second must not touch the one already gone.
        copy.DeleteString(0);  // its record goes with it
        copy.EmptyContents();
        EXPECT_EQ(copy.GetCount(), 0);
        // Destroyed here because the copy is a local of this body, while its parent dialog is
        // still open.
        copy.DestroyWindow();
    });
}

// An entry drawn on white: the glyph of its kind copied to its corner, the
// text 22 pixels in, grey for a missing face.
TEST_F(FontComboTest, PaintsEntriesWithTheirTypeGlyph)
{
    // The picture is a strip of three glyphs, each 16 pixels wide, starting at 0, 16 and 32; the
    // cases below name the start expected.
    HBITMAP hbmGlyphs = LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_FONT_TYPES));
    ASSERT_NE(hbmGlyphs, nullptr);
    BITMAP bm{};
    GetObject(hbmGlyphs, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 48);
    EXPECT_EQ(bm.bmHeight, 15);
    struct Case {
        const char* id;
        DWORD dwFlags;
        int nGlyphX;  // -1: no glyph
        COLORREF text;
    };
    // The printer flag alone does not choose the glyph: a TrueType face gets the one at 16 with or
    // without it. Grey text goes with the missing face, and an entry with no flags keeps its
    // corner empty.
    const Case cases[] = {
        {"device font", CFontDesc::kPrinterFont | CFontDesc::kDeviceFont, 0, RGB(0, 0, 0)},
        {"truetype", CFontDesc::kTrueType, 16, RGB(0, 0, 0)},
        {"printer truetype", CFontDesc::kPrinterFont | CFontDesc::kTrueType, 16, RGB(0, 0, 0)},
        {"missing", CFontDesc::kNotInstalled, 32, RGB(130, 130, 130)},
        {"other", 0, -1, RGB(0, 0, 0)},
    };
    Run([&](CFontCombo& combo) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            // Leaves the new entry as the only one, so that nothing from the case before can be
            // drawn.
            combo.EmptyContents();
            const CFontDesc desc("238", 238, c.dwFlags);
            const int nIndex = combo.AddFont("Face", &desc);
            pixeltest::PixelCanvas canvas(160, 16);
            // Calls the painting directly on an off-screen canvas. The state is left at zero, so
            // the entry is drawn as neither selected nor focused, on white.
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_COMBOBOX;
            dis.itemID = static_cast<UINT>(nIndex);
            dis.hDC = canvas.m_hdc;
            dis.rcItem = {0, 0, 160, 16};
            combo.DrawItem(&dis);
            // Both findings are gathered over the 16 by 15 corner and checked once, so a failure
            // prints one picture instead of up to 240 messages.
            bool bGlyphMatches = true;
            bool bCornerWhite = true;
            for (int y = 0; y < 15; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const COLORREF shown = canvas.Pixel(x, y);
                    bCornerWhite &= shown == RGB(255, 255, 255);
                    if (c.nGlyphX >= 0)
                        bGlyphMatches &= shown == pixeltest::BitmapPixel(hbmGlyphs, c.nGlyphX + x, y);
                }
            }
            // Where a glyph is expected the corner must match it and also not be plain white;
            // otherwise a blank glyph strip would pass.
            EXPECT_TRUE(c.nGlyphX >= 0 ? bGlyphMatches && !bCornerWhite : bCornerWhite) << canvas.Picture();
            EXPECT_FALSE(canvas.PixelsOf(c.text).empty()) << "the text's colour";
            // "Face (238)" starts 22 pixels in.
            for (int y = 0; y < 16; ++y)
                EXPECT_EQ(canvas.Pixel(20, y), RGB(255, 255, 255));
        }
    });
    DeleteObject(hbmGlyphs);
}

class FontTipTest : public FontComboTest {
protected:
    // Drops the list with the entry selected and lets the timer run.
    void Preview(CFontCombo& combo, int nIndex, DWORD ms = 500)
    {
        // A second preview with the list still open just moves the selection. The messages are run
        // before the clock is advanced, so a timer started by them counts from that moment.
        combo.SetCurSel(nIndex);
        if (!combo.GetDroppedState())
            combo.ShowDropDown(TRUE);
        driver.RunUntilIdle();
        driver.Advance(ms);
    }
    // The tip's picture as presented.
    std::vector<COLORREF> Shown(CFontCombo& combo)
    {
        // Pending painting must be done before the picture is taken. The bitmap handed out is
        // deleted here, and a missing one yields an empty vector.
        driver.RunUntilIdle();
        HBITMAP hbm = driver.Host().Screen().WindowBitmap(combo.GetTipWnd().m_hWnd);
        std::vector<COLORREF> pixels = hbm != nullptr ? pixeltest::BitmapPixels(hbm)
                                                      : std::vector<COLORREF>{};
        DeleteObject(hbm);
        return pixels;
    }
};

TEST_F(FontTipTest, ShowsTheSampleBesideTheOpenListAfterHalfASecond)
{
    Run([&](CFontCombo& combo) {
        const CFontDesc western("Western", 0, CFontDesc::kTrueType);
        const CFontDesc cyrillic("Cyrillic", RUSSIAN_CHARSET, CFontDesc::kTrueType);
        const CFontDesc missing("0", 0, CFontDesc::kNotInstalled);
        // The two entries have the same text and differ in charset alone. Item 0 is the western
        // one, item 1 the Cyrillic one and item 2 the missing face, as the previews below assume.
        combo.AddFont("Liberation Sans", &western);
        combo.AddFont("Liberation Sans", &cyrillic);
        combo.AddFont("Nowhere", &missing);
        CFontTipWnd& tip = combo.GetTipWnd();
        ASSERT_NE(tip.m_hWnd, nullptr);

        // Stops one millisecond short and then adds it, so the delay is pinned to exactly 500.
        Preview(combo, 0, 499);
        EXPECT_FALSE(IsWindowVisible(tip.m_hWnd)) << "not before 500 ms";
        driver.Advance(1);
        ASSERT_TRUE(IsWindowVisible(tip.m_hWnd));
        EXPECT_EQ(tip.GetTipText(), CString("Liberation Sans") + kSampleTail);

        // Beside the open list, level with the selected entry's bottom.
        CRect rcList;
        combo.GetDroppedControlRect(&rcList);
        CRect rcTip;
        tip.GetWindowRect(&rcTip);
        EXPECT_EQ(rcTip.left, rcList.right + 3);
        // The bottom of item 0 is the top of row 1, less the rows scrolled away. With items 16
        // pixels high and nothing scrolled, the tip starts 16 below the list's top.
        EXPECT_EQ(rcTip.top, rcList.top + combo.GetItemHeight(0) * (1 - combo.GetTopIndex()));
        const std::vector<COLORREF> western0 = Shown(combo);
        ASSERT_FALSE(western0.empty());
        // Counts the background instead of comparing the whole picture, which leaves room for the
        // letters; the first pixel is the top left corner of the frame.
        const size_t nBack = std::count(western0.begin(), western0.end(), GetSysColor(COLOR_INFOBK));
        EXPECT_GT(nBack, western0.size() / 2) << "the tooltip background";
        EXPECT_EQ(western0.front(), RGB(0, 0, 0)) << "the frame";

        // The same bytes in the Cyrillic code page draw other letters.
        Preview(combo, 1);
        EXPECT_EQ(tip.GetTipText(), CString("Liberation Sans") + kSampleTail);
        // The text is unchanged, so a different picture means the charset reached the font used
        // for drawing.
        EXPECT_NE(Shown(combo), western0);

        // A missing face gets a fixed message in place of the sample.
        Preview(combo, 2);
        EXPECT_EQ(tip.GetTipText(), "This Font is not installed in the System");

        // Back on the face shown before the missing one: its sample again.
        Preview(combo, 1);
        EXPECT_EQ(tip.GetTipText(), CString("Liberation Sans") + kSampleTail);

        combo.ShowDropDown(FALSE);
        driver.RunUntilIdle();
        EXPECT_FALSE(IsWindowVisible(tip.m_hWnd)) << "closing the list hides the tip";
        // Advances twice the delay after the close, so a timer still running would have shown the
        // tip again.
        driver.Advance(1000);
        EXPECT_FALSE(IsWindowVisible(tip.m_hWnd)) << "and the closed list shows none";
    });
}

}  // namespace
