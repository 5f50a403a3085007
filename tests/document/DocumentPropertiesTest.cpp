// Document Properties run on a document through the test driver: what the
// four pages show, OK writing them back (undo depth, lengths in the decimal
// unit, landscape sides, the marks' refreshes), Cancel leaving the document
// as it was and giving back a print orientation that Page Setup changed.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "dialogs/DocumSheet.h"
#include "dialogs/PrintPropPage.h"
#include "dialogs/SetingPage.h"
#include "document/Page.h"
#include "document/UndoRecord.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/TypedCells.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/document/DocumentPropertiesHarness.h"

namespace {

using propstest::CPrintSetupWindow;
using propstest::PropertiesDriver;

// Positions of the pages in the sheet, as GetActiveIndex reports them and GoTo expects them. They
// must follow the order in which the sheet holds its pages.
constexpr int kGeneral = 0;
constexpr int kPage = 1;
constexpr int kSettings = 2;
constexpr int kPrinting = 3;
// Unit indices of the document. The same numbers are the rows of the units list on the Settings
// page, so one constant serves SetUnitsIndex, Selection and ChooseRow.
constexpr int kFeetDecimalInches = 2;
constexpr int kInches = 4;
constexpr int kMillimetres = 8;

// Gives each test a fresh document, so the defaults expected after Cancel are those of a new one.
// The order of the members matters: the application must exist before the main window, whose
// constructor looks up the current thread to install itself, and the sheet driver keeps a
// reference to the test driver above it.
class DocumentPropertiesTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Document tests"};
    CPrintSetupWindow mainWindow;
    CVelmoraDoc doc;
    PropertiesDriver sheet{driver};

    DocumentPropertiesTest() { mainWindow.m_pDoc = &doc; }

    CDrawing& Drawing() { return *doc.GetDrawing(); }
    // n committed transactions of one record each, the last m undone.
    void FillHistory(int n, int m)
    {
        CUndoHistory& history = *Drawing().GetUndoHistory();
        for (int i = 0; i < n; ++i) {
            history.BeginTransaction();
            history.AddRecord(std::make_unique<CUndoRecord>(1, nullptr, i));
            history.CommitTransaction();
        }
        for (int i = 0; i < m; ++i)
            history.StepBack();
    }
};

}  // namespace

// Gives the document values that differ from page to page, then reads them back from the controls
// and cancels. Lengths are held in tenths of a millimetre, so an inch is 254: the shadow offset
// 254 shows as "1 in" and -127 as "-0.5000 in". Whole numbers appear without decimals, others with
// four.
TEST_F(DocumentPropertiesTest, FillsEveryPageFromTheDocument)
{
    CDrawing& drawing = Drawing();
    drawing.SetAuthor("Ada");
    drawing.SetCompany("Works");
    drawing.SetDesc("Two\r\nlines");
    drawing.SetSubject("Maps");
    drawing.SetTitle("Plan");
    drawing.SetPageOrientation(2);
    drawing.SetPageSizeType(3);
    drawing.SetCasePageSize(4);
    drawing.SetSnapSensitive(7.9);
    drawing.SetShadowOffsetX(254.0);
    drawing.SetShadowOffsetY(-127.0);
    drawing.SetPrintSize(1);
    drawing.SetPrintSizeCount(3);
    drawing.GetUndoHistory()->SetMaxDepth(42);
    doc.SetUnitsIndex(kInches);
    doc.SetPrintOrientation(2);

    // Set from inside the answer and checked at the end, as proof that the expectations in between
    // were reached.
    HWND hSheetSeen = nullptr;
    // The caller's page: 1000 wide, 500 high, shown in landscape.
    sheet.Run(doc, 1000.0, 500.0, [&](HWND hSheet) {
        hSheetSeen = hSheet;
        EXPECT_EQ(::GetWindow(hSheet, GW_OWNER), mainWindow.GetSafeHwnd())
            << "the main window owns the sheet";
        EXPECT_EQ(sheet.ActiveIndex(hSheet), kGeneral);
        const HWND hApply = driver.Find({.id = ID_APPLY_NOW, .hwndParent = hSheet});
        // A missing button and a hidden one both count as no Apply button.
        EXPECT_TRUE(hApply == nullptr || !::IsWindowVisible(hApply)) << "no Apply button";

        HWND hPage = sheet.Page(hSheet);
        EXPECT_EQ(sheet.Text(hPage, IDC_DOC_AUTHOR), "Ada");
        EXPECT_EQ(sheet.Text(hPage, IDC_DOC_COMPANY), "Works");
        EXPECT_EQ(sheet.Text(hPage, IDC_DOC_DESCRIPTION), "Two\r\nlines");
        EXPECT_EQ(sheet.Text(hPage, IDC_DOC_SUBJECT), "Maps");
        EXPECT_EQ(sheet.Text(hPage, IDC_DOC_TITLE), "Plan");

        hPage = sheet.GoTo(hSheet, kPage);
        // In landscape the sides are swapped for display: the page is 1000 by 500, so the first
        // field shows 500 / 254 = 1.9685 and the second 1000 / 254 = 3.9370.
        EXPECT_TRUE(sheet.Checked(hPage, IDC_PAGE_LANDSCAPE));
        EXPECT_TRUE(sheet.Checked(hPage, IDC_PAGE_CUSTOM));
        // X and Y are the portrait sides: the height first.
        EXPECT_EQ(sheet.Text(hPage, IDC_PAGE_WIDTH), "1.9685 in");
        EXPECT_EQ(sheet.Text(hPage, IDC_PAGE_HEIGHT), "3.9370 in");

        hPage = sheet.GoTo(hSheet, kSettings);
        EXPECT_EQ(sheet.Selection(hPage, IDC_SET_UNITS), kInches);
        EXPECT_EQ(sheet.Text(hPage, IDC_SET_UNDO_DEPTH), "42");
        EXPECT_EQ(sheet.Text(hPage, IDC_SET_SNAP), "7") << "truncated";
        EXPECT_EQ(sheet.Text(hPage, IDC_SET_SHADOW_RIGHT), "1 in");
        EXPECT_EQ(sheet.Text(hPage, IDC_SET_SHADOW_DOWN), "-0.5000 in");

        hPage = sheet.GoTo(hSheet, kPrinting);
        EXPECT_TRUE(sheet.Checked(hPage, IDC_PRINT_LANDSCAPE));
        EXPECT_TRUE(sheet.Checked(hPage, IDC_PRINT_FIT_TO));
        // The row of the list equals the stored page count, here 3.
        EXPECT_EQ(sheet.Selection(hPage, IDC_PRINT_FIT_PAGES), 3);
        // The placing, page order, cutting marks and margin were not set above, so these lines
        // check what a new document starts with.
        EXPECT_TRUE(sheet.Checked(hPage, IDC_PRINT_CENTRE));
        EXPECT_TRUE(sheet.Checked(hPage, IDC_PRINT_DOWN));
        EXPECT_FALSE(sheet.Checked(hPage, IDC_PRINT_CUTTING_MARKS));
        EXPECT_EQ(sheet.Text(hPage, IDC_PRINT_MARGIN), "0 in");
        sheet.Click(hSheet, IDCANCEL);
    });
    EXPECT_NE(hSheetSeen, nullptr) << "the sheet ran";
}

// With feet and inches as the unit, the sheet shows lengths in decimal feet, and OK must neither
// change the lengths nor replace the unit by its decimal form. The expected texts count 3050 units
// to the foot, so 3050 shows as "1 ft" and 1525 as "0.5000 ft", and both come back exactly.
TEST_F(DocumentPropertiesTest, CompoundUnitsShowTheirDecimalForm)
{
    doc.SetUnitsIndex(kFeetDecimalInches);
    Drawing().SetShadowOffsetX(3050.0);
    Drawing().SetShadowOffsetY(1525.0);
    sheet.Run(doc, 100.0, 100.0, [&](HWND hSheet) {
        const HWND hPage = sheet.GoTo(hSheet, kSettings);
        EXPECT_EQ(sheet.Selection(hPage, IDC_SET_UNITS), kFeetDecimalInches);
        EXPECT_EQ(sheet.Text(hPage, IDC_SET_SHADOW_RIGHT), "1 ft");
        EXPECT_EQ(sheet.Text(hPage, IDC_SET_SHADOW_DOWN), "0.5000 ft");
        sheet.Click(hSheet, IDOK);
    });
    EXPECT_DOUBLE_EQ(Drawing().GetShadowOffsetX(), 3050.0);
    EXPECT_DOUBLE_EQ(Drawing().GetShadowOffsetY(), 1525.0);
    EXPECT_EQ(doc.GetUnitsIndex(), kFeetDecimalInches) << "the unit itself stays";
}

// Edits something on all four pages before cancelling, so a page that wrote to the document early
// would be noticed. The expected values are those of a new document, apart from the three
// transactions added first.
TEST_F(DocumentPropertiesTest, CancelLeavesTheDocumentAsItWas)
{
    FillHistory(3, 0);
    sheet.Run(doc, 2970.0, 2100.0, [&](HWND hSheet) {
        HWND hPage = sheet.Page(hSheet);
        sheet.Type(hPage, IDC_DOC_TITLE, "Other");
        hPage = sheet.GoTo(hSheet, kPage);
        sheet.Click(hPage, IDC_PAGE_PORTRAIT);
        hPage = sheet.GoTo(hSheet, kSettings);
        // A depth of 1 would empty the history if it were applied, so the count of 3 further down
        // shows that it was not.
        sheet.Type(hPage, IDC_SET_UNDO_DEPTH, "1");
        sheet.Type(hPage, IDC_SET_SHADOW_RIGHT, "9 mm");
        hPage = sheet.GoTo(hSheet, kPrinting);
        sheet.Click(hPage, IDC_PRINT_ACROSS);
        sheet.Click(hPage, IDC_PRINT_LANDSCAPE);
        sheet.Click(hSheet, IDCANCEL);
    });
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Drawing().GetTitle(), "");
    EXPECT_EQ(Drawing().GetPageOrientation(), 2);
    EXPECT_EQ(Drawing().GetUndoHistory()->GetMaxDepth(), 30);
    EXPECT_EQ(Drawing().GetUndoHistory()->GetCount(), 3);
    EXPECT_DOUBLE_EQ(Drawing().GetShadowOffsetX(), 20.0);
    EXPECT_EQ(doc.GetPrintPageOrder(), 1);
    EXPECT_EQ(doc.GetPrintOrientation(), 1);
}

// Page Setup is the one change here that reaches the document while the sheet is still open, so
// Cancel has to undo it explicitly. Only the orientation returns to 1; the scale of 50 stays, and
// the document still does not count as modified.
TEST_F(DocumentPropertiesTest, CancelGivesBackThePrintOrientationThatPageSetupChanged)
{
    // The application's print set-up copies the printer's orientation and
    // scale into the document at once.
    mainWindow.m_nOrientation = 2;
    mainWindow.m_nScale = 50;
    sheet.Run(doc, 2970.0, 2100.0, [&](HWND hSheet) {
        const HWND hPage = sheet.GoTo(hSheet, kPrinting);
        sheet.Click(hPage, IDC_PRINT_PAGE_SETUP);
        EXPECT_EQ(mainWindow.m_nSetups, 1);
        EXPECT_EQ(doc.GetPrintOrientation(), 2);
        sheet.Click(hSheet, IDCANCEL);
    });
    EXPECT_EQ(doc.GetPrintOrientation(), 1) << "put back";
    EXPECT_EQ(doc.GetPrintScale(), 50) << "the printer's scale stays";
    EXPECT_FALSE(doc.IsModified());
}

// Lowering the limit does not trim the history to the new size but empties it, redo steps
// included; an equal or higher limit leaves it alone. "7 steps" is read as 7, which is below 30
// and therefore empties it too.
TEST_F(DocumentPropertiesTest, UndoDepthLoweredEmptiesTheHistoryRaisedKeepsIt)
{
    struct Row {
        const char* id;
        const char* pszDepth;
        int nDepth;  // afterwards
        int nCount;  // transactions left of 30
    };
    const Row rows[] = {
        {"lowered", "5", 5, 0},
        {"raised", "50", 50, 30},
        {"same", "30", 30, 30},
        {"leading digits", "7 steps", 7, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CVelmoraDoc other;
        // The row's own document becomes the active one, so the main window and the sheet work on
        // the same document.
        mainWindow.m_pDoc = &other;
        CUndoHistory& history = *other.GetDrawing()->GetUndoHistory();
        // Thirty transactions fill the history exactly to its default depth, so none has dropped
        // out before the sheet opens.
        for (int i = 0; i < 30; ++i) {
            history.BeginTransaction();
            history.AddRecord(std::make_unique<CUndoRecord>(1, nullptr, i));
            history.CommitTransaction();
        }
        // The undone transaction still counts, which is why the rows that keep the history expect
        // 30 and not 29.
        history.StepBack();  // one redo step as well
        sheet.Run(other, 2970.0, 2100.0, [&](HWND hSheet) {
            const HWND hPage = sheet.GoTo(hSheet, kSettings);
            sheet.Type(hPage, IDC_SET_UNDO_DEPTH, row.pszDepth);
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_EQ(history.GetMaxDepth(), row.nDepth);
        EXPECT_EQ(history.GetCount(), row.nCount);
        EXPECT_EQ(history.CanRedo(), row.nCount != 0 ? TRUE : FALSE);
        EXPECT_TRUE(other.IsModified());
        if (row.nDepth == 5) {
            // From now on the history holds at most 5.
            for (int i = 0; i < 8; ++i) {
                history.BeginTransaction();
                history.AddRecord(std::make_unique<CUndoRecord>(1, nullptr, i));
                history.CommitTransaction();
            }
            // Eight more transactions against a limit of 5 leave 5, so the new depth is enforced
            // and not merely stored.
            EXPECT_EQ(history.GetCount(), 5);
        }
    }
    // The document of the last round is gone by now, so the window must point at the fixture's
    // document again.
    mainWindow.m_pDoc = &doc;
}

// The Settings page refuses such texts itself; the document reads back
// what the page holds after OK and must not take them either, however the
// text got there.
TEST_F(DocumentPropertiesTest, UndoDepthOutsideItsRangeChangesNothing)
{
    struct Row {
        const char* id;
        const char* pszDepth;
    };
    const Row rows[] = {
        {"zero", "0"},
        {"above", "1001"},
        {"letters", "abc"},
        {"empty", ""},
        {"negative", "-5"},
        {"past 32 bits", "99999999999"},
        {"wraps to 5 in 32 bits", "4294967301"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CVelmoraDoc other;
        CUndoHistory& history = *other.GetDrawing()->GetUndoHistory();
        for (int i = 0; i < 10; ++i) {
            history.BeginTransaction();
            history.AddRecord(std::make_unique<CUndoRecord>(1, nullptr, i));
            history.CommitTransaction();
        }
        sheet.Run(other, 2970.0, 2100.0, [&](HWND hSheet) {
            auto* pSheet = sheet.Sheet(hSheet);
            ASSERT_NE(pSheet, nullptr);
            // The text goes straight into the page's member while the General page is showing,
            // which passes by the field that would refuse it.
            pSheet->m_pSettingPage->m_strUndoDepth = row.pszDepth;
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_EQ(history.GetMaxDepth(), 30);
        EXPECT_EQ(history.GetCount(), 10);
        EXPECT_TRUE(other.IsModified()) << "OK marks the document modified";
    }
}

// Unlike the undo depth, a bad text is not ignored here: without leading digits it is stored as 0,
// and a number too large for an int is held at the nearest limit. The rows share one document, so
// "abc" follows a stored 8 and the 0 can only come from this round.
TEST_F(DocumentPropertiesTest, SnapSensitivityTakesTheLeadingDigitsSaturated)
{
    struct Row {
        const char* id;
        const char* pszSnap;
        double dSnap;
    };
    const Row rows[] = {
        {"number", "12", 12.0},
        {"leading digits", "8px", 8.0},
        {"letters", "abc", 0.0},
        {"past 32 bits", "99999999999", static_cast<double>(INT_MAX)},
        {"below 32 bits", "-99999999999", static_cast<double>(INT_MIN)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        sheet.Run(doc, 2970.0, 2100.0, [&](HWND hSheet) {
            sheet.Sheet(hSheet)->m_pSettingPage->m_strSnap = row.pszSnap;
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_DOUBLE_EQ(Drawing().GetSnapSensitive(), row.dSnap);
    }
}

// The typed sides describe the sheet of paper in portrait, and landscape exchanges them when they
// are stored. X 100 mm and Y 50 mm become 1000 and 500 units: portrait keeps width 1000 and height
// 500, landscape stores width 500 and height 1000. The sides are exchanged by orientation and not
// sorted by size, so this landscape page ends up taller than wide.
TEST_F(DocumentPropertiesTest, CustomSidesAreThePortraitSides)
{
    struct Row {
        const char* id;
        int nOrientationButton;
        double dWidth;
        double dHeight;
        int nOrientation;
    };
    // X typed 100 mm, Y 50 mm.
    const Row rows[] = {
        {"landscape", IDC_PAGE_LANDSCAPE, 500.0, 1000.0, 2},
        {"portrait", IDC_PAGE_PORTRAIT, 1000.0, 500.0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Set to millimetres so that the bare "100" and "50" typed below have a known unit.
        doc.SetUnitsIndex(kMillimetres);
        sheet.Run(doc, 2970.0, 2100.0, [&](HWND hSheet) {
            const HWND hPage = sheet.GoTo(hSheet, kPage);
            sheet.Click(hPage, IDC_PAGE_CUSTOM);
            sheet.Click(hPage, row.nOrientationButton);
            sheet.Type(hPage, IDC_PAGE_WIDTH, "100");
            sheet.Type(hPage, IDC_PAGE_HEIGHT, "50");
            sheet.Click(hSheet, IDOK);
        });
        EXPECT_EQ(Drawing().GetPageSizeType(), 3);
        EXPECT_EQ(Drawing().GetPageOrientation(), row.nOrientation);
        EXPECT_DOUBLE_EQ(Drawing().GetPageWidth(), row.dWidth);
        EXPECT_DOUBLE_EQ(Drawing().GetPageHeight(), row.dHeight);
    }
}

TEST_F(DocumentPropertiesTest, LengthsAreReadInTheUnitChosenOnTheSheet)
{
    // Decimal inches chosen on the Settings page, then 10 typed for Right.
    doc.SetUnitsIndex(kMillimetres);
    sheet.Run(doc, 2970.0, 2100.0, [&](HWND hSheet) {
        const HWND hPage = sheet.GoTo(hSheet, kSettings);
        // The new unit is still only a choice on the sheet when the length is typed; OK must read
        // the bare 10 in it, giving 10 * 254 = 2540 and not the 100 that millimetres would give.
        sheet.ChooseRow(hPage, IDC_SET_UNITS, kInches);
        sheet.Type(hPage, IDC_SET_SHADOW_RIGHT, "10");
        sheet.Click(hSheet, IDOK);
    });
    EXPECT_EQ(doc.GetUnitsIndex(), kInches);
    EXPECT_DOUBLE_EQ(Drawing().GetShadowOffsetX(), 2540.0);
    // A unit word typed after the number wins.
    sheet.Run(doc, 2970.0, 2100.0, [&](HWND hSheet) {
        const HWND hPage = sheet.GoTo(hSheet, kSettings);
        // The document is in inches since the first run, so a bare 3 would be stored as 762; the
        // "mm" makes it 30.
        sheet.Type(hPage, IDC_SET_SHADOW_DOWN, "3 mm");
        sheet.Click(hSheet, IDOK);
    });
    EXPECT_DOUBLE_EQ(Drawing().GetShadowOffsetY(), 30.0);
}

// Goes the opposite way from the filling test, from controls to stored values. It pins the numbers
// behind the buttons: across is page order 2, right bottom is alignment 3, landscape is
// orientation 2 and fit-to is print size 1.
TEST_F(DocumentPropertiesTest, TheGeneralTextsAndPrintSettingsAreStored)
{
    sheet.Run(doc, 2970.0, 2100.0, [&](HWND hSheet) {
        HWND hPage = sheet.Page(hSheet);
        sheet.Type(hPage, IDC_DOC_AUTHOR, "Ada");
        sheet.Type(hPage, IDC_DOC_COMPANY, "Works");
        sheet.Type(hPage, IDC_DOC_SUBJECT, "Maps");
        sheet.Type(hPage, IDC_DOC_TITLE, "Plan");
        hPage = sheet.GoTo(hSheet, kPrinting);
        sheet.Click(hPage, IDC_PRINT_ACROSS);
        sheet.Click(hPage, IDC_PRINT_RIGHT_BOTTOM);
        sheet.Click(hPage, IDC_PRINT_LANDSCAPE);
        sheet.Click(hPage, IDC_PRINT_FIT_TO);
        // Row 2 of the list is stored as a count of 2, matching the way the count selects the row
        // when the page is filled.
        sheet.ChooseRow(hPage, IDC_PRINT_FIT_PAGES, 2);
        sheet.Click(hPage, IDC_PRINT_CUTTING_MARKS);
        sheet.Click(hSheet, IDOK);
    });
    EXPECT_EQ(Drawing().GetAuthor(), "Ada");
    EXPECT_EQ(Drawing().GetCompany(), "Works");
    EXPECT_EQ(Drawing().GetSubject(), "Maps");
    EXPECT_EQ(Drawing().GetTitle(), "Plan");
    EXPECT_EQ(doc.GetPrintPageOrder(), 2);
    EXPECT_EQ(doc.GetPrintAlign(), 3);
    EXPECT_EQ(doc.GetPrintOrientation(), 2);
    EXPECT_EQ(Drawing().GetPrintSize(), 1);
    EXPECT_EQ(Drawing().GetPrintSizeCount(), 2);
    EXPECT_EQ(doc.GetPrintCutMarks(), 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentPropertiesTest, WithoutAPrinterTheDocumentsOwnMarginIsAccepted)
{
    // No printer: half the paper's smaller side is 0, which would refuse
    // any margin; the margin the document has still passes.
    doc.SetUnitsIndex(kMillimetres);
    doc.SetPrintMargin(50);
    sheet.Run(doc, 2970.0, 2100.0, [&](HWND hSheet) {
        // Printing is opened so that its page is live and its margin has to pass when OK is
        // clicked.
        sheet.GoTo(hSheet, kPrinting);
        // The upper limit is raised from 0 to the document's own margin, 50 units or 5 mm, so the
        // unchanged value lies exactly on the limit and is accepted.
        EXPECT_EQ(sheet.Sheet(hSheet)->m_pPrintPage->m_nMaxMargins, 50);
        sheet.Click(hSheet, IDOK);
    });
    EXPECT_EQ(doc.GetPrintMargin(), 50.0);
    EXPECT_TRUE(doc.IsModified());
}
