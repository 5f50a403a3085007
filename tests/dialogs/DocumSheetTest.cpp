// The document properties sheet run modally through the test driver: the
// members shown on every page and given back, the page-size kinds, the
// refused fields (message, old text, focus, the page kept), the margin's
// range, the shared unit, the print-size list, the placement pictures and
// their clicks, Page Setup with and without a printer, help per page, and
// the sheet's pages.
#include "dialogs/DocumSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "dialogs/DrawPropPage.h"
#include "dialogs/GeneralProp.h"
#include "dialogs/OptionPage.h"
#include "dialogs/PellomarModule.h"
#include "dialogs/PrintPropPage.h"
#include "dialogs/SetingPage.h"
#include "engine/cells/Measure.h"
#include "engine/cells/UnitTable.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Resource.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/Printer.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/dialogs/SheetFixture.h"

namespace {

// Tests that open the sheet construct a CDocumSheet, load its page members with Fill, and hand Run
// a lambda that works the open sheet and closes it with OK or Cancel. Once Run returns, they read
// the page members to see what was given back. An expected message box needs its answer registered
// before Run, because the box opens inside the modal loop. The application and main window are
// shared by the rows of a table test, so rows that use their state reset it first. These constants
// are page positions, used for the first page and for GoTo.
constexpr int kGeneral = 0;
constexpr int kPage = 1;
constexpr int kSettings = 2;
constexpr int kPrinting = 3;

// The main window, which runs the printer set-up: it records the
// orientation the application's printer had when asked and may turn it, as
// a person choosing in the set-up dialog would.
class CPrinterMainWindow : public dialogtest::CHelpWindow {
public:
    int m_nSetups = 0;
    int m_nOrientationSeen = 0;  // 0: no printer settings
    int m_nChosen = 0;           // 0: the person changes nothing

protected:
    afx_msg void OnFilePrintSetup()
    {
        // The count goes up before the printer is looked for, so a test can tell that the command
        // arrived even with no printer, when the orientation seen stays 0.
        ++m_nSetups;
        PRINTDLG pd;
        if (!AfxGetApp()->GetPrinterDeviceDefaults(&pd))
            return;
        // The settings live in a global memory block that belongs to the application. Writing
        // through the locked pointer changes them in place, which is how the page and later
        // printer DCs see the choice, and the handle is unlocked but not freed here.
        auto* pMode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
        m_nOrientationSeen = pMode->dmOrientation;
        if (m_nChosen != 0)
            pMode->dmOrientation = static_cast<SHORT>(m_nChosen);
        GlobalUnlock(pd.hDevMode);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPrinterMainWindow, dialogtest::CHelpWindow)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

class DocumSheetTest : public dialogtest::SheetTest {
protected:
    // The application is declared before the window, so it is constructed first and destroyed
    // last. The window's constructor and destructor set and restore the main window of the current
    // thread, which has to exist at both moments.
    CWinApp app{"Dialog tests"};
    CPrinterMainWindow mainWindow;

    // The values a document hands in: a custom landscape page in
    // millimetres, printed across first, fitted to 4 pages.
    static void Fill(CDocumSheet& sheet)
    {
        // The pages must exist before this runs, since their pointers are dereferenced unchecked;
        // a sheet for which IsNoValid() is true has none. Call it before Run, so that the controls
        // are filled from these values.
        CGeneralProp& general = *sheet.m_pGeneralPage;
        general.m_strAuthor = "Ada";
        general.m_strCompany = "Works";
        general.m_strDescription = "Two\r\nlines";
        general.m_strSubject = "Maps";
        general.m_strTitle = "Plan";
        CDrawPropPage& page = *sheet.m_pDrawPage;
        page.m_nOrientation = 2;
        page.m_nPageSizeKind = CDrawPropPage::kCustom;
        page.m_nPageSizeIndex = 0;
        page.m_strPageWidth = "210 mm";
        page.m_strPageHeight = "297 mm";
        CSetingPage& settings = *sheet.m_pSettingPage;
        settings.m_strUndoDepth = "30";
        settings.m_strSnap = "5";
        settings.m_nUnits = UNIT_MILLIMETERS;
        settings.m_strShadowRight = "2 mm";
        settings.m_strShadowDown = "3 mm";
        CPrintPropPage& print = *sheet.m_pPrintPage;
        // The numbers are choices on the page: placement 2 is across, justification 3 is right
        // bottom, paper orientation 2 is landscape and print size 1 is fit to pages. The value 2
        // in m_nFitPages is a row of the list, not a number of pages.
        print.m_nPlacement = 2;
        print.m_nJustification = 3;
        print.m_nPaperOrientation = 2;
        print.m_nPrintSize = 1;
        print.m_nFitPages = 2;
        print.m_bCuttingMarks = 0;
        // Margins are held in tenths of a millimetre: 50 is shown as "5 mm", and the range 0 to
        // 1000 reaches 100 mm.
        print.m_nMargins = 50;
        print.m_nMinMargins = 0;
        print.m_nMaxMargins = 1000;
    }
    INT_PTR Run(CDocumSheet& sheet, const std::function<void(HWND)>& answer)
    {
        // The title is the caption the tests give to the sheets they run through here.
        return SheetTest::Run(sheet, "Document Properties...", answer);
    }
};

}  // namespace

TEST_F(DocumSheetTest, ShowsItsMembersOnEveryPageAndGivesThemBackOnOK)
{
    CDocumSheet sheet("Document Properties...", &mainWindow);
    // Stops the test before Fill would follow the page pointers of a sheet that has no pages.
    ASSERT_FALSE(sheet.IsNoValid());
    Fill(sheet);
    const INT_PTR result = Run(sheet, [&](HWND hSheet) {
        HWND hPage = Page(sheet);
        EXPECT_EQ(ItemText(hPage, IDC_DOC_AUTHOR), "Ada");
        EXPECT_EQ(ItemText(hPage, IDC_DOC_COMPANY), "Works");
        EXPECT_EQ(ItemText(hPage, IDC_DOC_DESCRIPTION), "Two\r\nlines");
        EXPECT_EQ(ItemText(hPage, IDC_DOC_SUBJECT), "Maps");
        EXPECT_EQ(ItemText(hPage, IDC_DOC_TITLE), "Plan");

        GoTo(sheet, kPage);
        // Each page is a window of its own, so the handle is fetched again after every change of
        // page; the old one would still name the page just left.
        hPage = Page(sheet);
        EXPECT_TRUE(Checked(hPage, IDC_PAGE_LANDSCAPE));
        EXPECT_FALSE(Checked(hPage, IDC_PAGE_PORTRAIT));
        EXPECT_TRUE(Checked(hPage, IDC_PAGE_CUSTOM));
        EXPECT_EQ(ItemText(hPage, IDC_PAGE_WIDTH), "210 mm");
        EXPECT_EQ(ItemText(hPage, IDC_PAGE_HEIGHT), "297 mm");

        GoTo(sheet, kSettings);
        hPage = Page(sheet);
        EXPECT_EQ(Selection(hPage, IDC_SET_UNITS), UNIT_MILLIMETERS);
        // The selection is compared with the unit constant itself, so the order of the list's rows
        // has to follow the unit numbers.
        EXPECT_EQ(SendMessage(Item(hPage, IDC_SET_UNITS), CB_GETCOUNT, 0, 0), 11);
        EXPECT_EQ(ItemText(hPage, IDC_SET_UNDO_DEPTH), "30");
        EXPECT_EQ(ItemText(hPage, IDC_SET_SNAP), "5");
        EXPECT_EQ(ItemText(hPage, IDC_SET_SHADOW_RIGHT), "2 mm");
        EXPECT_EQ(ItemText(hPage, IDC_SET_SHADOW_DOWN), "3 mm");

        GoTo(sheet, kPrinting);
        hPage = Page(sheet);
        EXPECT_TRUE(Checked(hPage, IDC_PRINT_ACROSS));
        EXPECT_FALSE(Checked(hPage, IDC_PRINT_DOWN));
        EXPECT_TRUE(Checked(hPage, IDC_PRINT_RIGHT_BOTTOM));
        EXPECT_TRUE(Checked(hPage, IDC_PRINT_LANDSCAPE));
        EXPECT_TRUE(Checked(hPage, IDC_PRINT_FIT_TO));
        EXPECT_EQ(Selection(hPage, IDC_PRINT_FIT_PAGES), 2);
        EXPECT_FALSE(Checked(hPage, IDC_PRINT_CUTTING_MARKS));
        // The member is 50 and the Settings page's unit is millimetres, so the field has to read
        // "5 mm".
        EXPECT_EQ(ItemText(hPage, IDC_PRINT_MARGIN), "5 mm");
        // OK ends the modal loop; without it Run would have no result to return.
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The line break has to survive the trip through the multi-line edit field unchanged, as
    // "\r\n".
    EXPECT_EQ(sheet.m_pGeneralPage->m_strDescription, "Two\r\nlines");
    EXPECT_EQ(sheet.m_pGeneralPage->m_strTitle, "Plan");
    EXPECT_EQ(sheet.m_pDrawPage->m_nOrientation, 2);
    EXPECT_EQ(sheet.m_pDrawPage->m_nPageSizeKind, CDrawPropPage::kCustom);
    EXPECT_EQ(sheet.m_pDrawPage->m_strPageWidth, "210 mm");
    EXPECT_EQ(sheet.m_pSettingPage->m_strUndoDepth, "30");
    EXPECT_EQ(sheet.m_pSettingPage->m_nUnits, UNIT_MILLIMETERS);
    const CPrintPropPage& print = *sheet.m_pPrintPage;
    EXPECT_EQ(print.m_nPlacement, 2);
    EXPECT_EQ(print.m_nJustification, 3);
    EXPECT_EQ(print.m_nPaperOrientation, 2);
    EXPECT_EQ(print.m_nPrintSize, 1);
    EXPECT_EQ(print.m_nFitPages, 2);
    EXPECT_EQ(print.m_bCuttingMarks, 0);
    EXPECT_EQ(print.m_nMargins, 50);
}

TEST_F(DocumSheetTest, EachPageSizeKindShowsItsPlace)
{
    struct Row {
        const char* id;
        int nKind;
        int nIndex;
        int nRadio;
        int nShown;  // the list shown, or the width field
        int nKindBack;
    };
    // Kind 0 is none of the named kinds: it opens as standard and also comes back as kStandard, so
    // OK replaces the unknown value. The index goes to the list of the row's kind; the custom row
    // has no list and must return its index of 0 untouched.
    const Row rows[] = {
        {"unknown kind is standard", 0, 2, IDC_PAGE_STANDARD, IDC_PAGE_STANDARD_LIST,
         CDrawPropPage::kStandard},
        {"standard", CDrawPropPage::kStandard, 3, IDC_PAGE_STANDARD, IDC_PAGE_STANDARD_LIST,
         CDrawPropPage::kStandard},
        {"metric", CDrawPropPage::kMetric, 4, IDC_PAGE_METRIC, IDC_PAGE_METRIC_LIST, CDrawPropPage::kMetric},
        {"custom", CDrawPropPage::kCustom, 0, IDC_PAGE_CUSTOM, IDC_PAGE_WIDTH, CDrawPropPage::kCustom},
    };
    // Every control here is checked in each row, so one left visible from another kind fails the
    // test as surely as a missing one.
    const int shown[] = {IDC_PAGE_STANDARD_LIST, IDC_PAGE_METRIC_LIST, IDC_PAGE_WIDTH, IDC_PAGE_HEIGHT,
                         IDC_PAGE_TIMES};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDocumSheet sheet("Document Properties...", &mainWindow, kPage);
        Fill(sheet);
        sheet.m_pDrawPage->m_nPageSizeKind = row.nKind;
        sheet.m_pDrawPage->m_nPageSizeIndex = row.nIndex;
        // 7 is neither portrait (1) nor landscape (2). The page falls back to portrait, and OK
        // then writes 1 to the member.
        sheet.m_pDrawPage->m_nOrientation = 7;
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            EXPECT_TRUE(Checked(hPage, row.nRadio));
            EXPECT_TRUE(Checked(hPage, IDC_PAGE_PORTRAIT)) << "an unknown orientation is portrait";
            for (int nID : shown) {
                const bool bCustomPart = nID == IDC_PAGE_HEIGHT || nID == IDC_PAGE_TIMES;
                // A custom size shows three controls together, while nShown names only the width.
                // With nShown at IDC_PAGE_WIDTH, the width, height and IDC_PAGE_TIMES are expected
                // and both lists hidden; with IDC_PAGE_METRIC_LIST, that list alone is expected.
                const bool bExpected = nID == row.nShown || (bCustomPart && row.nShown == IDC_PAGE_WIDTH);
                EXPECT_EQ(Shows(hPage, nID), bExpected) << nID;
            }
            // The custom row names an edit field here, which has no list selection to compare.
            if (row.nShown != IDC_PAGE_WIDTH) {
                EXPECT_EQ(Selection(hPage, row.nShown), row.nIndex);
            }
            Click(hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(sheet.m_pDrawPage->m_nPageSizeKind, row.nKindBack);
        EXPECT_EQ(sheet.m_pDrawPage->m_nPageSizeIndex, row.nIndex);
        EXPECT_EQ(sheet.m_pDrawPage->m_nOrientation, 1);
    }

    // Switching to the metric list and choosing a row there.
    CDocumSheet sheet("Document Properties...", &mainWindow, kPage);
    // Fill leaves a custom landscape page with index 0, so the kind, the index and the orientation
    // each have to change below for the final checks to hold.
    Fill(sheet);
    Run(sheet, [&](HWND hSheet) {
        const HWND hPage = Page(sheet);
        Click(hPage, IDC_PAGE_METRIC);
        EXPECT_TRUE(Shows(hPage, IDC_PAGE_METRIC_LIST));
        EXPECT_FALSE(Shows(hPage, IDC_PAGE_WIDTH));
        // One Down key moves the choice from the index 0 set by Fill to row 1, the value expected
        // after OK.
        dialogtest::KeyInList(driver, hPage, IDC_PAGE_METRIC_LIST, VK_DOWN);
        Click(hPage, IDC_PAGE_PORTRAIT);
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(sheet.m_pDrawPage->m_nPageSizeKind, CDrawPropPage::kMetric);
    EXPECT_EQ(sheet.m_pDrawPage->m_nPageSizeIndex, 1);
    EXPECT_EQ(sheet.m_pDrawPage->m_nOrientation, 1);
}

// A refused field keeps the sheet on its page with the message, the last
// accepted text back and the focus on the field; an accepted one is taken.
TEST_F(DocumSheetTest, FieldsOutsideTheirRangeKeepThePage)
{
    // The field kept has two uses: for a refused text it is the old text the field must show
    // again, for an accepted one it is the text the member must hold after OK.
    struct Row {
        const char* id;
        int nPage;
        int nField;
        const char* typed;
        UINT nMessage;  // 0: accepted
        const char* kept;
        bool bByTab;  // leave the page instead of pressing OK
    };
    // The undo depth is tried on both sides of each limit: 0 and 1001 are refused, 1 and 1000
    // accepted. Letters get the same message as a number out of range. The snap may have a
    // fraction but must be above zero, and a length may name a unit other than the sheet's.
    const Row rows[] = {
        {"undo depth 0", kSettings, IDC_SET_UNDO_DEPTH, "0", IDS_UNDO_DEPTH_RANGE, "30", false},
        {"undo depth 1001", kSettings, IDC_SET_UNDO_DEPTH, "1001", IDS_UNDO_DEPTH_RANGE, "30", false},
        {"undo depth letters", kSettings, IDC_SET_UNDO_DEPTH, "ten", IDS_UNDO_DEPTH_RANGE, "30", true},
        {"undo depth 1", kSettings, IDC_SET_UNDO_DEPTH, "1", 0, "1", false},
        {"undo depth 1000", kSettings, IDC_SET_UNDO_DEPTH, "1000", 0, "1000", false},
        {"snap 0", kSettings, IDC_SET_SNAP, "0", IDS_INTEGER_NOT_POSITIVE, "5", false},
        {"snap 12.7", kSettings, IDC_SET_SNAP, "12.7", 0, "12.7", false},
        {"width 0", kPage, IDC_PAGE_WIDTH, "0", IDS_VALUE_NOT_POSITIVE, "210 mm", false},
        {"height negative", kPage, IDC_PAGE_HEIGHT, "-3 cm", IDS_VALUE_NOT_POSITIVE, "297 mm", true},
        {"height in inches", kPage, IDC_PAGE_HEIGHT, "11 in", 0, "11 in", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDocumSheet sheet("Document Properties...", &mainWindow, static_cast<UINT>(row.nPage));
        Fill(sheet);
        CString strMessage;
        // Only refused rows expect a box, so only they register an answer. The text is stored
        // outside the lambda because the box opens and closes while the click or key below is
        // being handled.
        if (row.nMessage != 0)
            dialogtest::AnswerNextBox(driver, strMessage);
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            SetText(hPage, row.nField, row.typed);
            if (row.bByTab) {
                // Control and Tab asks the sheet for the next page, which must validate the field
                // just as OK does.
                driver.PressKeyWith(VK_TAB, {VK_CONTROL});
                driver.RunUntilIdle();
            } else {
                Click(hSheet, IDOK);
            }
            // An accepted row has already closed the sheet with OK, so its windows must not be
            // read any more.
            if (row.nMessage == 0)
                return;
            EXPECT_EQ(strMessage, dialogtest::ResourceText(row.nMessage));
            EXPECT_EQ(sheet.GetActiveIndex(), row.nPage);
            EXPECT_EQ(ItemText(hPage, row.nField), row.kept);
            // The focus must return to the refused field, also when the OK button or the change of
            // page had taken it away.
            EXPECT_EQ(driver.Focus(), Item(hPage, row.nField));
            // The old text is back in the field and the sheet is still open, so the test has to
            // end it itself; this is why refused rows expect IDCANCEL.
            Click(hSheet, IDCANCEL);
        });
        EXPECT_EQ(result, row.nMessage == 0 && !row.bByTab ? IDOK : IDCANCEL);
        if (row.nMessage == 0) {
            // The member is chosen by the row's field. The last branch stands for the page height,
            // the one page-size field with an accepted row; an accepted row for another field
            // needs a branch of its own.
            const CString& member = row.nField == IDC_SET_UNDO_DEPTH ? sheet.m_pSettingPage->m_strUndoDepth
                : row.nField == IDC_SET_SNAP                         ? sheet.m_pSettingPage->m_strSnap
                                                                     : sheet.m_pDrawPage->m_strPageHeight;
            EXPECT_EQ(member, row.kept);
        }
    }
}

// The margin outside its range: the message names the range in the sheet's
// unit, the field shows the bound crossed, selected, the page stays and the
// margin keeps its value; OK again accepts the bound exactly.
TEST_F(DocumSheetTest, AMarginOutOfRangeShowsTheBoundWhichOKThenAccepts)
{
    struct Row {
        const char* id;
        int nUnits;
        int nMax;
        const char* typed;
        int nBound;
    };
    // The bounds are tenths of a millimetre. "150 mm" is 1500, above 1000, so the bound is 1000;
    // "-1" is below 0 in any unit. The "10" of the last row has no unit and is read in the
    // sheet's, giving 2540, above 1485.
    const Row rows[] = {
        {"too large", UNIT_MILLIMETERS, 1000, "150 mm", 1000},
        {"too small", UNIT_MILLIMETERS, 1000, "-1", 0},
        {"too large in inches", UNIT_INCHES, 1485, "10", 1485},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDocumSheet sheet("Document Properties...", &mainWindow, kPrinting);
        Fill(sheet);
        // The unit is kept on the Settings page although the Printing page uses it, and it has to
        // take effect without the Settings page being opened.
        sheet.m_pSettingPage->m_nUnits = row.nUnits;
        sheet.m_pPrintPage->m_nMaxMargins = row.nMax;
        CString strMessage;
        // One answer is registered for two clicks on OK, because just the first of them may be
        // refused.
        dialogtest::AnswerNextBox(driver, strMessage);
        const INT_PTR result = Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            const HWND hMargin = Item(hPage, IDC_PRINT_MARGIN);
            SetText(hPage, IDC_PRINT_MARGIN, row.typed);
            Click(hSheet, IDOK);
            CString strMin;
            CString strMax;
            // The expected texts come from the formatter with the row's unit, so the test does not
            // depend on how many decimals a length is shown with.
            FormatMeasure(strMin, 0, row.nUnits, TRUE);
            FormatMeasure(strMax, row.nMax, row.nUnits, TRUE);
            EXPECT_NE(strMessage.Find(strMin), -1) << strMessage;
            EXPECT_NE(strMessage.Find(strMax), -1) << strMessage;
            EXPECT_EQ(sheet.GetActiveIndex(), kPrinting);
            CString strBound;
            FormatMeasure(strBound, row.nBound, row.nUnits, TRUE);
            EXPECT_EQ(dialogtest::WindowText(hMargin), strBound);
            // EM_GETSEL returns the start in the low word and the end in the high word. From 0 to
            // the text's length means all of it is selected, so typing replaces the bound at once.
            const LRESULT sel = SendMessage(hMargin, EM_GETSEL, 0, 0);
            EXPECT_EQ(LOWORD(sel), 0);
            EXPECT_EQ(HIWORD(sel), strBound.GetLength());
            EXPECT_EQ(driver.Focus(), hMargin);
            // The bound is only proposed in the field so far; the member must not take it until OK
            // is pressed again.
            EXPECT_EQ(sheet.m_pPrintPage->m_nMargins, 50);
            // The text shown must give back the bound itself. 1485 is 5.846... inches, so a text
            // rounded for display could parse to a neighbouring value or even one above the
            // maximum, yet the member is expected to be exactly 1485.
            Click(hSheet, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(sheet.m_pPrintPage->m_nMargins, row.nBound);
    }
}

// Choosing inches on the Settings page re-expresses the shadow offset, the
// Page page's custom size and a margin typed on the Printing page.
TEST_F(DocumSheetTest, ANewUnitReExpressesTheSheetsLengths)
{
    CDocumSheet sheet("Document Properties...", &mainWindow, kPage);
    Fill(sheet);
    const INT_PTR result = Run(sheet, [&](HWND hSheet) {
        // This handle and the one of the Printing page are kept, because the windows stay alive
        // when another page is in front and their texts are read later from the Settings page.
        const HWND hDrawPage = Page(sheet);
        GoTo(sheet, kPrinting);
        const HWND hPrintPage = Page(sheet);
        // Leaving the page with this text in the field makes it a margin of 254 tenths of a
        // millimetre, which is exactly one inch.
        SetText(hPrintPage, IDC_PRINT_MARGIN, "25.4 mm");
        GoTo(sheet, kSettings);
        const HWND hPage = Page(sheet);
        ::SetFocus(Item(hPage, IDC_SET_UNITS));
        // Typing a letter in a closed list selects an entry that begins with it, here inches, and
        // notifies the page as a person's choice would.
        driver.TypeText("i");
        driver.RunUntilIdle();
        ASSERT_EQ(Selection(hPage, IDC_SET_UNITS), UNIT_INCHES);
        EXPECT_EQ(ItemText(hPrintPage, IDC_PRINT_MARGIN), "1 in");
        CString strRight = ItemText(hPage, IDC_SET_SHADOW_RIGHT);
        // The text names inches, which overrides the millimetres passed as the default unit, so 2
        // mm must come back as about 20. Had the unit been lost, 0.0787 would be read as
        // millimetres and give less than 1. The tolerance allows for decimals rounded in the text.
        EXPECT_NEAR(ParseMeasure(strRight, UNIT_MILLIMETERS), 20, 0.02) << strRight;
        EXPECT_NE(strRight.Find(" in"), -1) << strRight;
        CString strWidth = ItemText(hDrawPage, IDC_PAGE_WIDTH);
        EXPECT_NEAR(ParseMeasure(strWidth, UNIT_MILLIMETERS), 2100, 0.02) << strWidth;
        EXPECT_NE(strWidth.Find(" in"), -1) << strWidth;
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(sheet.m_pSettingPage->m_nUnits, UNIT_INCHES);
    // The margin is compared exactly, unlike the lengths kept as text: 25.4 mm must survive the
    // change of unit without drifting.
    EXPECT_EQ(sheet.m_pPrintPage->m_nMargins, 254);
    CString strHeight = sheet.m_pDrawPage->m_strPageHeight;
    EXPECT_NEAR(ParseMeasure(strHeight, UNIT_INCHES), 2970, 0.02);
}

TEST_F(DocumSheetTest, OnlyFitToPagesEnablesThePagesList)
{
    // Only 1 means fit to pages. Starting there, the click goes to the zoom button, the list is
    // disabled and 2 comes back. Starting from 0 or 2, the click goes to fit to pages, the list is
    // enabled and 1 comes back.
    for (BYTE nPrintSize : {0, 1, 2}) {
        SCOPED_TRACE(nPrintSize);
        CDocumSheet sheet("Document Properties...", &mainWindow, kPrinting);
        Fill(sheet);
        sheet.m_pPrintPage->m_nPrintSize = nPrintSize;
        Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            EXPECT_EQ(IsWindowEnabled(Item(hPage, IDC_PRINT_FIT_PAGES)) != FALSE, nPrintSize == 1);
            Click(hPage, nPrintSize == 1 ? IDC_PRINT_ZOOM : IDC_PRINT_FIT_TO);
            EXPECT_EQ(IsWindowEnabled(Item(hPage, IDC_PRINT_FIT_PAGES)) != FALSE, nPrintSize != 1);
            Click(hSheet, IDOK);
        });
        EXPECT_EQ(sheet.m_pPrintPage->m_nPrintSize, nPrintSize == 1 ? 2 : 1);
    }
}

// The pictures show their arrows, and a click on one chooses its placement
// although its radio button was not clicked.
TEST_F(DocumSheetTest, PlacementPicturesShowAndChoose)
{
    CDocumSheet sheet("Document Properties...", &mainWindow, kPrinting);
    Fill(sheet);
    // Fill chose across; starting from down makes the first click on the across picture a real
    // change.
    sheet.m_pPrintPage->m_nPlacement = 1;
    Run(sheet, [&](HWND hSheet) {
        const HWND hPage = Page(sheet);
        for (int nID : {IDC_PRINT_DOWN_PICTURE, IDC_PRINT_ACROSS_PICTURE}) {
            const HWND hPicture = Item(hPage, nID);
            // A handle alone shows that the picture was assigned, not that it was painted, so the
            // black pixels are counted as well.
            EXPECT_NE(SendMessage(hPicture, STM_GETIMAGE, IMAGE_ENHMETAFILE, 0), 0);
            const std::vector<COLORREF> pixels = dialogtest::Shown(driver, hPicture);
            EXPECT_GT(std::count(pixels.begin(), pixels.end(), RGB(0, 0, 0)), 40) << "the arrow is drawn";
        }
        EXPECT_TRUE(Checked(hPage, IDC_PRINT_DOWN));
        const HWND hAcross = Item(hPage, IDC_PRINT_ACROSS_PICTURE);
        // The click goes to the picture's own window; the page has to turn it into a choice and
        // move the check mark between the two radio buttons.
        driver.Click(hAcross, dialogtest::Middle(hAcross));
        driver.RunUntilIdle();
        EXPECT_TRUE(Checked(hPage, IDC_PRINT_ACROSS));
        EXPECT_FALSE(Checked(hPage, IDC_PRINT_DOWN));
        // The member is already 2 while the sheet is open, so the click stores the choice without
        // waiting for OK.
        EXPECT_EQ(sheet.m_pPrintPage->m_nPlacement, 2);
        const HWND hDown = Item(hPage, IDC_PRINT_DOWN_PICTURE);
        driver.Click(hDown, dialogtest::Middle(hDown));
        driver.RunUntilIdle();
        EXPECT_TRUE(Checked(hPage, IDC_PRINT_DOWN));
        // Going down and then across again shows that both pictures work repeatedly, and leaves
        // across as the choice for OK.
        driver.Click(hAcross, dialogtest::Middle(hAcross));
        driver.RunUntilIdle();
        Click(hSheet, IDOK);
    });
    EXPECT_EQ(sheet.m_pPrintPage->m_nPlacement, 2);
}

// Page Setup hands the page's orientation to the application's printer,
// has the main window run the set-up, and takes the printer's orientation
// back; without a printer the page keeps its own.
TEST_F(DocumSheetTest, PageSetupRoundTripsThePaperOrientation)
{
    struct Row {
        const char* id;
        bool bPrinter;
        int nClicked;  // the radio button clicked first
        int nChosen;   // what the set-up dialog chooses (0: nothing)
        int nSeen;     // the printer's orientation the set-up met
        int nResult;
    };
    // In the first row the click on portrait reaches the printer as DMORIENT_PORTRAIT, the set-up
    // sees that and writes DMORIENT_LANDSCAPE, and the page ends at 2. In the rows without a
    // printer the handler returns before using nChosen, so the orientation seen stays 0 and the
    // result is the button clicked.
    const Row rows[] = {
        {"set-up turns the paper", true, IDC_PRINT_PORTRAIT, DMORIENT_LANDSCAPE, DMORIENT_PORTRAIT, 2},
        {"set-up keeps the paper", true, IDC_PRINT_LANDSCAPE, 0, DMORIENT_LANDSCAPE, 2},
        {"set-up back to portrait", true, IDC_PRINT_LANDSCAPE, DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE, 1},
        {"no printer", false, IDC_PRINT_LANDSCAPE, DMORIENT_PORTRAIT, 0, 2},
        {"no printer, portrait", false, IDC_PRINT_PORTRAIT, DMORIENT_LANDSCAPE, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // This setting belongs to the platform and not to the fixture, so it outlasts the row and
        // is put back after the loop.
        platform::SetPrinterInstalled(row.bPrinter ? TRUE : FALSE);
        app.SelectPrinter(nullptr, nullptr);  // the defaults are taken again
        // The main window serves all rows; without these resets the count would add up and an
        // orientation seen earlier could pass for a new one.
        mainWindow.m_nSetups = 0;
        mainWindow.m_nOrientationSeen = 0;
        mainWindow.m_nChosen = row.nChosen;
        CDocumSheet sheet("Document Properties...", &mainWindow, kPrinting);
        Fill(sheet);
        Run(sheet, [&](HWND hSheet) {
            const HWND hPage = Page(sheet);
            Click(hPage, row.nClicked);
            Click(hPage, IDC_PRINT_PAGE_SETUP);
            // The command is sent once even when no printer is installed; the page leaves it to
            // the main window to find that out.
            EXPECT_EQ(mainWindow.m_nSetups, 1);
            EXPECT_EQ(mainWindow.m_nOrientationSeen, row.nSeen);
            EXPECT_EQ(Checked(hPage, IDC_PRINT_LANDSCAPE), row.nResult == 2);
            EXPECT_EQ(Checked(hPage, IDC_PRINT_PORTRAIT), row.nResult == 1);
            Click(hSheet, IDOK);
        });
        EXPECT_EQ(sheet.m_pPrintPage->m_nPaperOrientation, row.nResult);
        // The application's printer keeps what the set-up chose, and its
        // DCs turn with it.
        CDC dc;
        if (row.bPrinter) {
            ASSERT_TRUE(app.CreatePrinterDC(dc));
            // Landscape paper is wider than it is high, so comparing the two sizes tells the
            // orientation without knowing the paper's format.
            EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH) > dc.GetDeviceCaps(PHYSICALHEIGHT), row.nResult == 2);
        } else {
            EXPECT_FALSE(app.CreatePrinterDC(dc));
        }
    }
    platform::ResetPrinters();
}

TEST_F(DocumSheetTest, HelpAsksForTheActivePagesTopic)
{
    for (int nPage : {kGeneral, kPage, kSettings, kPrinting}) {
        SCOPED_TRACE(nPage);
        CDocumSheet sheet("Document Properties...", &mainWindow, static_cast<UINT>(nPage));
        Fill(sheet);
        // The window also holds the requests of the pages tried before, which would upset the
        // count of two.
        mainWindow.m_requests.clear();
        Run(sheet, [&](HWND hSheet) {
            Click(hSheet, IDHELP);
            ::SetFocus(GetNextDlgTabItem(Page(sheet), nullptr, FALSE));
            // F1 is pressed with the focus on a control inside the page, the second way to ask for
            // help after the sheet's Help button. Both have to name the topic of the active page.
            driver.PressKey(VK_F1);
            driver.RunUntilIdle();
            Click(hSheet, IDCANCEL);
        });
        // The exact count matters because the loop below would pass on an empty list.
        ASSERT_EQ(mainWindow.m_requests.size(), 2u);
        // The topics follow the page positions from 11 on: General is 11, Page 12, Settings 13 and
        // Printing 14.
        for (const HELPINFO& info : mainWindow.m_requests)
            EXPECT_EQ(info.dwContextId, static_cast<DWORD>(11 + nPage));
    }
}

TEST_F(DocumSheetTest, TheSheetOwnsItsPagesInOrder)
{
    CDocumSheet sheet("Document Properties...", &mainWindow);
    EXPECT_FALSE(sheet.IsNoValid());
    ASSERT_EQ(sheet.GetPageCount(), 4);
    EXPECT_EQ(sheet.GetPage(0), sheet.m_pGeneralPage);
    EXPECT_EQ(sheet.GetPage(1), sheet.m_pDrawPage);
    EXPECT_EQ(sheet.GetPage(2), sheet.m_pSettingPage);
    EXPECT_EQ(sheet.GetPage(3), sheet.m_pPrintPage);
    // Constructed from a string id instead of a title, the sheet has no pages and reports itself
    // as not valid. This is the state that has to be ruled out before the page pointers are used.
    CDocumSheet bare(IDS_DLG_NOT_ENOUGH_MEMORY, &mainWindow);
    EXPECT_TRUE(bare.IsNoValid());
    EXPECT_EQ(bare.GetPageCount(), 0);

    // The pages are made by name, as their constructors leave them.
    for (const char* name : {"CGeneralProp", "CDrawPropPage", "CSetingPage", "CPrintPropPage"}) {
        SCOPED_TRACE(name);
        // Looking a class up by name works only for one that is registered for dynamic creation.
        // The object returned belongs to the caller, hence the unique_ptr.
        std::unique_ptr<CObject> pPage(CRuntimeClass::FromName(name)->CreateObject());
        ASSERT_NE(pPage, nullptr);
        EXPECT_TRUE(pPage->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    }
    const CPrintPropPage print;
    EXPECT_EQ(print.m_bCuttingMarks, 1);
    // The constructor's range ends at 100, which is 10 mm; Fill replaces it with a wider one in
    // the other tests.
    EXPECT_EQ(print.m_nMaxMargins, 100);
    const CDrawPropPage page;
    EXPECT_EQ(page.m_nPageSizeIndex, 1);
}

// Each placement picture is a metafile of the library's: one polyline of
// three segments and a filled head (a triangle) at the polyline's end.
TEST_F(DocumSheetTest, PlacementPicturesAreThreeSegmentArrows)
{
    constexpr uint32_t kPolygon16 = 86;
    constexpr uint32_t kPolyline16 = 87;
    for (UINT nID : {IDR_PLACEMENT_DOWN, IDR_PLACEMENT_ACROSS}) {
        SCOPED_TRACE(nID);
        const platform::CustomResource* pResource =
            platform::FindCustomResource(PellomarResourceHandle(), RT_PELLOMAR_EMF, nID);
        ASSERT_NE(pResource, nullptr);
        const auto* bytes = reinterpret_cast<const uint8_t*>(pResource->bytes.data);
        const size_t size = pResource->bytes.size;
        auto u32 = [&](size_t at) {
            uint32_t v = 0;
            // Copying the bytes avoids reading a number through a pointer that may not be aligned
            // for it.
            std::memcpy(&v, bytes + at, 4);
            return v;
        };
        auto point = [&](size_t at) {
            int16_t xy[2];
            std::memcpy(xy, bytes + at, 4);
            return POINT{xy[0], xy[1]};
        };
        // Records: type, size, then for the 16-bit poly records the bounds,
        // the count and the points.
        std::vector<POINT> line;
        // Points of the same record type are gathered in one list, so a second polyline or polygon
        // would normally upset the counts checked below.
        std::vector<POINT> head;
        // A record has at least its type and size, 8 bytes. Stopping at a smaller size also keeps
        // the walk from standing still on a size of 0.
        for (size_t at = 0; at + 8 <= size && u32(at + 4) >= 8;) {
            const uint32_t type = u32(at);
            // The points start at byte 28: 8 bytes of type and size, 16 of bounds and 4 of count,
            // which sits at byte 24. Each point takes 4 bytes, so a polyline of four points fills
            // 28 + 16 = 44.
            if ((type == kPolyline16 || type == kPolygon16) && at + 28 <= size) {
                std::vector<POINT>& points = type == kPolyline16 ? line : head;
                // The count comes from the data, so each point is also checked against the end of
                // the resource before it is read.
                for (uint32_t i = 0; i < u32(at + 24) && at + 28 + 4 * i + 4 <= size; ++i)
                    points.push_back(point(at + 28 + 4 * i));
            }
            at += u32(at + 4);
        }
        // Four points joined in turn make three segments.
        ASSERT_EQ(line.size(), 4u) << "three segments";
        ASSERT_EQ(head.size(), 3u) << "a triangle";
        const POINT end = line.back();
        // Each corner of the head may lie up to 8 units from the line's end on either axis, since
        // the triangle surrounds that point and does not coincide with it.
        auto near = [&](const POINT& p) { return std::abs(p.x - end.x) <= 8 && std::abs(p.y - end.y) <= 8; };
        EXPECT_TRUE(std::all_of(head.begin(), head.end(), near)) << "the head sits at the line's end";
        // Besides the records read above, the whole metafile has to be accepted when a picture is
        // made from it; the handle made here is then released.
        const HENHMETAFILE hPicture = SetEnhMetaFileBits(static_cast<UINT>(size), bytes);
        EXPECT_NE(hPicture, nullptr);
        DeleteEnhMetaFile(hPicture);
    }
}

namespace {

// A page whose wrapper names an item its template lacks.
class CBrokenPage : public COptionPage {
public:
    CBrokenPage()
        : COptionPage(IDD_DOC_GENERAL)
    {
    }
    bool m_bMade = false;

protected:
    BOOL OnInitDialog() override
    {
        COptionPage::OnInitDialog();
        // The template has no item 4321, so making the wrapper fails and MakeControls returns
        // false. Returning at once leaves m_bMade false, which tells the test that the rest of the
        // set-up was not reached.
        if (!MakeControls([this] { m_pMissing = std::make_unique<CControl>(this, 4321, ctlEdit); }))
            return FALSE;
        m_bMade = true;
        return TRUE;
    }
    // Resetting an empty pointer does nothing, so this also works when the wrapper was never made.
    void DeleteControls() override { m_pMissing.reset(); }

private:
    std::unique_ptr<CControl> m_pMissing;
};

}  // namespace

TEST_F(DocumSheetTest, APageThatCannotMakeItsWrappersEndsTheSheet)
{
    CPropertySheet sheet("Broken", &mainWindow);
    CBrokenPage page;
    // The sheet keeps a pointer to the page, which therefore has to live until DoModal has
    // returned.
    sheet.AddPage(&page);
    CString strMessage;
    dialogtest::AnswerNextBox(driver, strMessage);
    // Nothing in the test clicks a button of the sheet, so IDCANCEL can only come from the page's
    // failure ending it.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(strMessage, dialogtest::ResourceText(IDS_DLG_NOT_ENOUGH_MEMORY));
    EXPECT_FALSE(page.m_bMade);
}
