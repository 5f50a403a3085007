// The font page of the text format sheet, run modally through the driver:
// values shown as handed in (mixed ones showing nothing definite), the
// three-state style boxes, the typed size with its units and its refusals,
// the face from the font list, the colour dialog, and what comes back.
#include "dialogs/FontPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dialogs/FontCombo.h"
#include "dialogs/FontDesc.h"
#include "platform/gdi/Printer.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/FontTextSheetFixture.h"

namespace dialogtest {
namespace {

using FontPageTest = FontTextSheetTest;

// Gives "(none)" when nothing is selected, so a test can tell a missing selection from an entry
// whose text is empty.
CString SelectedText(HWND hCombo)
{
    // CB_GETCURSEL answers CB_ERR, which is -1, when no entry is selected; the index must not go
    // on to the text messages then.
    const LRESULT nSel = ::SendMessage(hCombo, CB_GETCURSEL, 0, 0);
    if (nSel < 0)
        return "(none)";
    CString text;
    // The reported length leaves out the terminator, so the buffer is one larger: "DejaVu Sans"
    // has 11 characters and needs 12. ReleaseBuffer then sets the string's length from the
    // terminator.
    const LRESULT nLength = ::SendMessage(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(nSel), 0);
    ::SendMessage(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nSel),
                  reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(nLength) + 1)));
    text.ReleaseBuffer();
    return text;
}

// A click on the first entry in view of the open list that is not the
// selected one.
void ClickOtherEntry(platform::CTestDriver& driver)
{
    // Each combo box can own a list window of this class, open or not, so visibility picks the
    // open one. With several visible, the last one found would win.
    HWND hList = nullptr;
    for (HWND hwnd : driver.FindAll({.className = CString("ComboLBox")}))
        if (::IsWindowVisible(hwnd))
            hList = hwnd;
    ASSERT_NE(hList, nullptr) << "the list is open";
    const LRESULT nTop = ::SendMessage(hList, LB_GETTOPINDEX, 0, 0);
    // The row counts from the top of the view, not from the start of the list. Row 0 is the entry
    // at nTop, so only a selection sitting exactly there makes row 1 necessary.
    const LRESULT nRow = ::SendMessage(hList, LB_GETCURSEL, 0, 0) == nTop ? 1 : 0;
    const LRESULT nHeight = ::SendMessage(hList, LB_GETITEMHEIGHT, 0, 0);
    // Aims at the middle of the row: with 16 pixel rows, row 1 is clicked at y = 16 + 8 = 24.
    driver.Click(hList, {5, static_cast<LONG>(nRow * nHeight + nHeight / 2)});
    driver.RunUntilIdle();
}

// The fixture hands in bold on, italic off and underline mixed, so one run covers all three box
// states. OK without any input must leave every value and change mark alone.
TEST_F(FontPageTest, ShowsWhatItIsHandedAndGivesItBackUntouched)
{
    MakeSheet();
    CFontPage* page = sheet->m_pFontPage;
    const INT_PTR result = Run([&](HWND hSheet) {
        EXPECT_EQ(SelectedText(Item(page, IDC_FONT_LIST)), "DejaVu Sans");
        EXPECT_EQ(SelectedText(Item(page, IDC_FONT_SIZE)), "12");
        EXPECT_EQ(WindowText(SizeEdit()), "12");
        EXPECT_EQ(::SendMessage(Item(page, IDC_FONT_SIZE), CB_GETCOUNT, 0, 0), 17);
        EXPECT_EQ(Check(page, IDC_FONT_BOLD), BST_CHECKED);
        EXPECT_EQ(Check(page, IDC_FONT_ITALIC), BST_UNCHECKED);
        EXPECT_EQ(Check(page, IDC_FONT_UNDERLINE), BST_INDETERMINATE);
        // A star at the end of a label marks a changed value. Filling the controls when the page
        // opens must not set it, or an untouched sheet would look edited.
        for (int nLabel : {IDC_FONT_LIST_LABEL, IDC_FONT_SIZE_LABEL, IDC_FONT_COLOR_LABEL})
            EXPECT_EQ(Text(page, nLabel).Find('*'), -1) << nLabel;
        EXPECT_EQ(Text(page, IDC_FONT_SIZE_LABEL), "&Size:");
        ClickItem(driver, hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(sheet->WasModified());
    EXPECT_EQ(page->GetFontName(), "DejaVu Sans");
    EXPECT_EQ(page->GetFontCodePage(), 0);
    EXPECT_EQ(page->GetFontSize(), 12);
    EXPECT_EQ(page->GetFontColor(), 10);
    EXPECT_EQ(page->GetBold(), 1);
    EXPECT_EQ(page->GetUnderline(), 2);
    EXPECT_EQ(page->GetShadow(), 1) << "carried through";
}

// Mixed values show nothing definite and come back mixed; a size outside
// the list still shows in the field.
TEST_F(FontPageTest, MixedValuesShowNothingAndComeBackMixed)
{
    // The empty face and the size -1 stand for mixed values. The list and the edit field are
    // expected separately because the field can show a size that the list does not hold.
    struct Case {
        const char* id;
        const char* face;
        int nSize;
        const char* shownList;
        const char* shownSize;
    };
    const Case cases[] = {
        {"all mixed", "", -1, "(none)", ""},
        {"size outside the list", "", 13, "(none)", "13"},
        {"face not installed", "No Such Face", -1, "(none)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeSheet();
        CFontPage* page = sheet->m_pFontPage;
        // These replace the fixture's values before the sheet runs, so the controls are filled
        // from them when the page is created.
        page->SetFontName(c.face);
        page->SetFontSize(c.nSize);
        page->SetBold(CFontPage::kMixed);
        const INT_PTR result = Run([&](HWND hSheet) {
            EXPECT_EQ(SelectedText(Item(page, IDC_FONT_LIST)), c.shownList);
            // Holds for 13 as well: it is not among the list's entries, so it appears in the edit
            // field without a selection.
            EXPECT_EQ(SelectedText(Item(page, IDC_FONT_SIZE)), "(none)");
            EXPECT_EQ(WindowText(SizeEdit()), c.shownSize);
            EXPECT_EQ(Check(page, IDC_FONT_BOLD), BST_INDETERMINATE);
            ClickItem(driver, hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // A face the list cannot select must come back as handed in. Reading the empty selection
        // back would turn "No Such Face" into an empty name.
        EXPECT_EQ(page->GetFontName(), c.face);
        EXPECT_EQ(page->IsFontNameChanged(), 0);
        EXPECT_EQ(page->GetFontSize(), c.nSize);
        EXPECT_EQ(page->GetBold(), CFontPage::kMixed);
        EXPECT_FALSE(sheet->WasModified());
    }
}

// Each click turns a box off when it was on or mixed, else on; the first
// click sets the style's bit and marks the box, even when the box ends where
// it started.
TEST_F(FontPageTest, StyleBoxesToggleAndCountTheirFirstClick)
{
    // Box states are 0 off, 1 on and 2 mixed. Two clicks on mixed bold go 2, 0, 1; three clicks on
    // strikeout go 1, 0, 1, 0. The member pointer lets one loop body read back whichever style the
    // case is about.
    struct Case {
        const char* id;
        int nBox;
        int nStart;
        int nClicks;
        int nEnd;
        int nBit;
        const char* marked;
        int (CFontPage::*pGet)() const;
    };
    const Case cases[] = {
        {"mixed bold, one click", IDC_FONT_BOLD, 2, 1, 0, CFontPage::kBoldChanged, "&Bold: *",
         &CFontPage::GetBold},
        {"mixed bold, two clicks", IDC_FONT_BOLD, 2, 2, 1, CFontPage::kBoldChanged, "&Bold: *",
         &CFontPage::GetBold},
        {"italic off and back", IDC_FONT_ITALIC, 0, 2, 0, CFontPage::kItalicChanged, "&Italic: *",
         &CFontPage::GetItalic},
        {"underline on", IDC_FONT_UNDERLINE, 0, 1, 1, CFontPage::kUnderlineChanged, "&Underline: *",
         &CFontPage::GetUnderline},
        {"strikeout off", IDC_FONT_STRIKEOUT, 1, 3, 0, CFontPage::kStrikeOutChanged, "S&trikeout: *",
         &CFontPage::GetStrikeOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeSheet();
        CFontPage* page = sheet->m_pFontPage;
        // All four styles start alike, but only one box is clicked, so the exact comparison with
        // nBit below shows that the other three report no change.
        page->SetBold(c.nStart);
        page->SetItalic(c.nStart);
        page->SetUnderline(c.nStart);
        page->SetStrikeOut(c.nStart);
        const INT_PTR result = Run([&](HWND hSheet) {
            for (int i = 0; i < c.nClicks; ++i)
                Click(page, c.nBox);
            // BM_GETCHECK uses the same numbers as the page's values, 0 for unchecked and 1 for
            // checked, so nEnd serves for both the box and the getter.
            EXPECT_EQ(Check(page, c.nBox), c.nEnd);
            EXPECT_EQ(Text(page, c.nBox), c.marked);
            ClickItem(driver, hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ((page->*c.pGet)(), c.nEnd);
        EXPECT_TRUE(sheet->WasModified());
        EXPECT_EQ(page->IsAnyStyle_Changed(), c.nBit) << "only that style";
    }
}

// A typed size is read in points, or converted from a length unit, and
// rounded half up; sizes outside 1 to 1638 points are refused with the
// page's message, the focus in the field and the page kept, and OK with a
// good size then closes the sheet.
TEST_F(FontPageTest, TypedSizeIsReadInItsUnitAndRefusedOutsideTheRange)
{
    // Lengths convert at 72 points to the inch: 1 cm is 72 / 2.54 = 28.35 and gives 28, 20 mm is
    // 56.69 and gives 57. The range applies after rounding, so 0.4 becomes 0 and is refused.
    struct Case {
        const char* id;
        const char* typed;
        int nExpected;        // when accepted
        const char* message;  // when refused
    };
    const Case cases[] = {
        {"points", "12pt", 12, nullptr},
        {"bare number", "17", 17, nullptr},
        {"centimetre", "1cm", 28, nullptr},
        {"half inch", "0.5in", 36, nullptr},
        {"millimetres with a blank", "20 mm", 57, nullptr},
        {"decimal comma rounds up", "10,5", 11, nullptr},
        {"unknown word keeps points", "9 px", 9, nullptr},
        {"largest size", "1638", 1638, nullptr},
        {"rounds to zero", "0.4", 0, "The number is not valid !"},
        {"not a number", "big", 0, "The number is not valid !"},
        {"negative", "-3", 0, "The Font Size must be integer positive number."},
        {"above the largest", "1639", 0, "The number is not valid !"},
        {"far above", "100000", 0, "The number is not valid !"},
        {"an angle", "12 deg", 0, "The number is not valid !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeSheet();
        CFontPage* page = sheet->m_pFontPage;
        CString strMessage;
        const INT_PTR result = Run([&](HWND hSheet) {
            TypeInto(SizeEdit(), c.typed);
            EXPECT_EQ(Text(page, IDC_FONT_SIZE_LABEL), "&Size: *") << "typing alone counts";
            // The answer has to be waiting before OK is clicked, because the message box runs its
            // own modal loop inside that click.
            if (c.message != nullptr)
                AnswerNextBox(driver, strMessage);
            ClickItem(driver, hSheet, IDOK);
            // An accepted size has already let OK end the sheet, so there is nothing left to type
            // into.
            if (c.message == nullptr)
                return;
            EXPECT_EQ(strMessage, c.message);
            EXPECT_EQ(driver.Focus(), SizeEdit()) << "the focus is in the size field";
            EXPECT_NE(::IsWindowVisible(hSheet), 0) << "the sheet stays";
            // After a refusal the sheet is still running, and the callback must end it. The good
            // size 14 also shows that the field can be corrected and read again.
            TypeInto(SizeEdit(), "14");
            ClickItem(driver, hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // An answer still pending would mean that an expected message box never opened.
        EXPECT_EQ(driver.PendingAnswers(), 0u);
        EXPECT_EQ(page->GetFontSize(), c.message == nullptr ? c.nExpected : 14);
        EXPECT_NE(page->IsFontSizeChanged(), 0);
    }
}

// Switching tabs checks the size just as OK does. Cancel afterwards must get past the refused text
// and leave the 12 that was handed in.
TEST_F(FontPageTest, ARefusedSizeKeepsTheSheetOnThePage)
{
    MakeSheet();
    CFontPage* page = sheet->m_pFontPage;
    CString strMessage;
    const INT_PTR result = Run([&](HWND hSheet) {
        TypeInto(SizeEdit(), "0");
        AnswerNextBox(driver, strMessage);
        ClickTab(1);
        EXPECT_EQ(strMessage, "The number is not valid !");
        EXPECT_EQ(sheet->GetActiveIndex(), 0);
        // A page gets its window when it is first shown, so a null handle proves that the tab
        // switch was stopped before the paragraph page was created.
        EXPECT_EQ(Page(sheet->m_pParagraphPage), nullptr) << "never shown";
        ClickItem(driver, hSheet, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(page->GetFontSize(), 12);
}

// Picking another entry of the font list marks its label and gives back the
// entry's face and charset.
TEST_F(FontPageTest, FaceChosenInTheListComesBackWithItsCharset)
{
    MakeSheet();
    CFontPage* page = sheet->m_pFontPage;
    CString strChosen;
    // Starts at a value other than the 0 handed in, so the charset comparison after the run cannot
    // match the original by default.
    BYTE nCharSet = 0xFF;
    const INT_PTR result = Run([&](HWND hSheet) {
        const HWND hList = Item(page, IDC_FONT_LIST);
        ClickItem(driver, Page(page), IDC_FONT_LIST);  // opens the list
        ClickOtherEntry(driver);
        strChosen = SelectedText(hList);
        // FromHandlePermanent finds only a wrapper already attached to the window and makes no
        // temporary one. The cast relies on the page having attached its CFontCombo to this
        // control.
        auto* pCombo = static_cast<CFontCombo*>(CWnd::FromHandlePermanent(hList));
        ASSERT_NE(pCombo, nullptr);
        CString strFace;
        pCombo->GetCurFontName(strFace, nCharSet);
        EXPECT_EQ(strFace, strChosen);
        EXPECT_EQ(Text(page, IDC_FONT_LIST_LABEL), "&Font: *");
        ClickItem(driver, hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The same face may be listed under several charsets, so an entry counts as the original only
    // if both the face and the charset match.
    EXPECT_FALSE(strChosen == "DejaVu Sans" && nCharSet == 0) << "another entry";
    EXPECT_EQ(page->GetFontName(), strChosen);
    EXPECT_EQ(page->GetFontCodePage(), nCharSet);
    EXPECT_NE(page->IsFontNameChanged(), 0);
    EXPECT_EQ(page->IsFontSizeChanged(), 0);
}

// The list holds the printer's faces; with no printer installed, the
// screen's, and the face handed in is still found.
TEST_F(FontPageTest, FaceListComesFromThePrinterOrElseTheScreen)
{
    struct Case {
        const char* id;
        BOOL bPrinter;
        DWORD dwExpected;  // the printer flag of every entry
    };
    const Case cases[] = {
        {"printer", TRUE, CFontDesc::kPrinterFont},
        {"no printer", FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set before the sheet exists, so that the font list is filled with this printer state in
        // force.
        platform::SetPrinterInstalled(c.bPrinter);
        MakeSheet();
        CFontPage* page = sheet->m_pFontPage;
        Run([&](HWND hSheet) {
            const HWND hList = Item(page, IDC_FONT_LIST);
            EXPECT_EQ(SelectedText(hList), "DejaVu Sans");
            auto* pCombo = static_cast<CFontCombo*>(CWnd::FromHandlePermanent(hList));
            ASSERT_NE(pCombo, nullptr);
            ASSERT_GT(pCombo->GetCount(), 0);
            for (int i = 0; i < pCombo->GetCount(); ++i) {
                const CFontDesc* pDesc = pCombo->GetDesc(i);
                ASSERT_NE(pDesc, nullptr) << i;
                // Masking leaves either the printer flag or 0, so each entry's source is checked
                // whatever other flags it carries.
                EXPECT_EQ(pDesc->m_dwFlags & CFontDesc::kPrinterFont, c.dwExpected) << i;
            }
            ClickItem(driver, hSheet, IDCANCEL);
        });
        // The printer setting lives outside the fixture, so it is put back here before the next
        // case or test.
        platform::ResetPrinters();
    }
}

// Each palette index has its own colour in the fixture: entry 99 is RGB(99, 156, 90). Finding it
// in the swatch therefore identifies the index chosen.
TEST_F(FontPageTest, ColourChosenInThePaletteMarksItsLabel)
{
    MakeSheet();
    CFontPage* page = sheet->m_pFontPage;
    const INT_PTR result = Run([&](HWND hSheet) {
        AnswerPalette(driver, 99);
        Click(page, IDC_FONT_COLOR);
        EXPECT_EQ(Text(page, IDC_FONT_COLOR_LABEL), "&Color: *");
        const std::vector<COLORREF> shown = Shown(driver, Item(page, IDC_FONT_COLOR));
        EXPECT_NE(std::count(shown.begin(), shown.end(), colors[99]), 0) << "the swatch shows the colour";
        // Queued only now, so the first click takes 99 and the second one the cancel. No pending
        // answers at the end shows that both dialogs opened.
        AnswerPalette(driver, -1);  // a cancelled palette keeps the colour
        Click(page, IDC_FONT_COLOR);
        ClickItem(driver, hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(driver.PendingAnswers(), 0u);
    EXPECT_EQ(page->GetFontColor(), 99);
    EXPECT_EQ(page->IsFontColorChanged(), CFontPage::kColorChanged);
    // Colour has its own change bit and must not count as a style.
    EXPECT_EQ(page->IsAnyStyle_Changed(), 0);
}

}  // namespace
}  // namespace dialogtest
