// The map view's printing side: a sheet drawn onto a printer-like DC with
// the view's mapping given back, the page-break grid over the map, and the
// print commands' state.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/PreviewView.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "tests/support/PdfTools.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ViewFixture.h"
#include "view/PrView.h"
#include "view/VelmoraView.h"

namespace viewtest {
namespace {

using pixeltest::kWhite;
using pixeltest::PixelCanvas;

class PrintSheetTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(640, 480));
    }

    // An A4 printer and a page of three sheets across and two down, with a
    // box on its first sheet and one on its last: the sheets between print
    // too.
    void LayOutSixSheets()
    {
        InstallA4();
        CDRect margins;
        CDPoint paper;
        ASSERT_TRUE(Doc()->GetPrintLayout(&margins, &paper, nullptr, nullptr, TRUE, 1.0));
        const double ds = Doc()->GetDrawing()->GetDrawingScale();
        Doc()->GetDrawing()->SetPageWidth(3 * paper.x - 1);
        Doc()->GetDrawing()->SetPageHeight(2 * paper.y - 1);
        AddBox(ds * paper.x / 2, ds * paper.y / 2, 100, 100);
        AddBox(ds * paper.x * 2.5, ds * paper.y * 1.5, 100, 100);
        // Laid out as the page's first drawing lays it out.
        Page()->GetRootGroup()->UpdateBounds();
        Page()->GetRootGroup()->UpdateHandles();
        View()->UpdateScrollSizes();
    }

    struct Mapping {
        CDPoint scroll, origin;
        double ppuX, ppuY, zoom;
        bool operator==(const Mapping& o) const
        {
            return scroll == o.scroll && origin == o.origin && ppuX == o.ppuX && ppuY == o.ppuY
                && zoom == o.zoom;
        }
    };
    Mapping Current() const
    {
        CViewContext* c = View()->GetContext();
        return {*c->GetScrollOffset(), *c->GetOrigin(), c->GetPixelsPerUnitX(), c->GetPixelsPerUnitY(),
                c->GetZoom()};
    }
};

TEST_F(PrintSheetTest, ASheetDrawsTheMapAndGivesTheViewItsMappingBack)
{
    InstallA4();
    AddBox(300, 300, 400, 200);
    std::vector<CPrintSheet>& sheets = Doc()->GetPrintPages();
    sheets.clear();
    ASSERT_TRUE(Doc()->PreparePrintPage(1, 1.0));
    ASSERT_GE(sheets.size(), 1u);

    const Mapping before = Current();
    PixelCanvas paper(400, 560);  // a printer of ~48 dpi: 0.19 px per 0.1 mm
    CPrintInfo info;
    info.m_nCurPage = 1;
    View()->OnBeginPrinting(&paper.m_dc, &info);
    View()->OnPrint(&paper.m_dc, &info);
    EXPECT_GT(paper.PixelsNot(kWhite).size(), 0u) << paper.Picture();
    EXPECT_TRUE(Current() == before);
    View()->OnEndPrinting(&paper.m_dc, &info);
    EXPECT_TRUE(sheets.empty());
    EXPECT_TRUE(Current() == before);
}

// The shown grid goes on paper only when the map asks for it, and printing
// leaves that setting (saved with the map) as it was.
TEST_F(PrintSheetTest, TheGridPrintsOnlyWhenTheMapAsksAndTheSettingStays)
{
    InstallA4();
    AddBox(300, 300, 400, 200);
    ASSERT_TRUE(Doc()->GetShowGrid());
    auto inked = [&](int nPrintGrid) {
        View()->m_bPrintGrid = nPrintGrid;
        std::vector<CPrintSheet>& sheets = Doc()->GetPrintPages();
        sheets.clear();
        Doc()->PreparePrintPage(1, 1.0);
        PixelCanvas paper(400, 560);
        CPrintInfo info;
        info.m_nCurPage = 1;
        View()->OnBeginPrinting(&paper.m_dc, &info);
        View()->OnPrint(&paper.m_dc, &info);
        View()->OnEndPrinting(&paper.m_dc, &info);
        EXPECT_EQ(View()->m_bPrintGrid, nPrintGrid);
        return paper.PixelsNot(kWhite).size();
    };
    const size_t nWithout = inked(0);
    const size_t nWith = inked(1);
    EXPECT_GT(nWithout, 0u);
    EXPECT_GT(nWith, nWithout + 1000);
}

// Each sheet of a page that takes several carries what lies on it: the
// boxes on the first and last of six, nothing on those between.
TEST_F(PrintSheetTest, EachSheetCarriesItsOwnPartOfThePage)
{
    ASSERT_NO_FATAL_FAILURE(LayOutSixSheets());
    std::vector<CPrintSheet>& sheets = Doc()->GetPrintPages();
    sheets.clear();
    ASSERT_TRUE(Doc()->PreparePrintPage(1, 1.0));
    ASSERT_EQ(sheets.size(), 6u);
    CPrintInfo info;
    PixelCanvas first(800, 1130);
    View()->OnBeginPrinting(&first.m_dc, &info);
    std::vector<size_t> inked;
    for (UINT n = 1; n <= 6; ++n) {
        PixelCanvas paper(800, 1130);  // A4 at the drawing device's 96 dpi
        info.m_nCurPage = n;
        View()->OnPrint(&paper.m_dc, &info);
        inked.push_back(paper.PixelsNot(kWhite).size());
    }
    View()->OnEndPrinting(&first.m_dc, &info);
    EXPECT_GT(inked.front(), 0u);
    EXPECT_GT(inked.back(), 0u);
    for (size_t i = 1; i + 1 < inked.size(); ++i)
        EXPECT_EQ(inked[i], 0u) << "sheet " << i + 1;
}

TEST_F(PrintSheetTest, NoPrinterNoSheetNothingPrinted)
{
    // Zero metrics: no sheet comes, and a page number past the list draws
    // nothing.
    AddBox(300, 300);
    Doc()->GetPrintPages().clear();
    Doc()->PreparePrintPage(1, 1.0);
    PixelCanvas paper(100, 100);
    CPrintInfo info;
    const Mapping before = Current();
    for (UINT n : {0u, 1u, 7u}) {
        info.m_nCurPage = n;
        View()->OnPrint(&paper.m_dc, &info);
    }
    EXPECT_EQ(paper.PixelsNot(kWhite).size(), 0u);
    EXPECT_TRUE(Current() == before);
}

TEST_F(PrintSheetTest, PageBreakGridIsDrawnAndDrawingItAgainRemovesIt)
{
    InstallA4();
    PixelCanvas screen(640, 480);
    CDrawDevice device(&screen.m_dc);
    View()->DrawPageBreaks(&device);
    const size_t nDrawn = screen.PixelsNot(kWhite).size();
    EXPECT_GT(nDrawn, 0u) << screen.Picture();
    View()->DrawPageBreaks(&device);
    EXPECT_EQ(screen.PixelsNot(kWhite).size(), 0u) << screen.Picture();

    // Without paper nothing is drawn.
    m_pApp->m_bPrinter = FALSE;
    View()->DrawPageBreaks(&device);
    EXPECT_EQ(screen.PixelsNot(kWhite).size(), 0u);
}

TEST_F(PrintSheetTest, PrintCommandsAreEnabledOnAPageRoot)
{
    EXPECT_TRUE(AfxIsCommandEnabled(View(), 0xE107));
    EXPECT_TRUE(AfxIsCommandEnabled(View(), 0xE109));
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// Shapes outside the printable area at actual size ask once whether sheets
// are added; the answer sets the switch. Inside, or in another sizing mode,
// nothing is asked.
TEST_F(PrintSheetTest, ShapesOutsideThePrintableAreaAskWhetherToAddPages)
{
    InstallA4();
    std::vector<std::string> boxes;
    int nAnswer = IDNO;
    m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.emplace_back(static_cast<LPCTSTR>(text));
        return nAnswer;
    });
    auto bounded = [&](CShape* pBox) { pBox->UpdateBounds(); };
    bounded(AddBox(300, 300, 100, 100));
    EXPECT_EQ(View()->CheckPrintableArea(), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(m_services.m_nPrintOutsidePage, -1);

    bounded(AddBox(-5000, 300, 100, 100));
    bounded(AddBox(-6000, 300, 100, 100));
    EXPECT_EQ(View()->CheckPrintableArea(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("non-printable area"), std::string::npos);
    EXPECT_EQ(m_services.m_nPrintOutsidePage, 0);
    nAnswer = IDYES;
    View()->CheckPrintableArea();
    EXPECT_EQ(m_services.m_nPrintOutsidePage, 1);
    m_driver.AnswerEveryMessageBox({});
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// The preview takes the main frame over, hides the Symbols Bar and raises
// the preview flag; closing it gives both back and leaves the map view
// active with its mapping.
TEST_F(PrintSheetTest, PreviewOpensAndClosesWithTheFlagAndSymbolsBar)
{
    InstallA4();
    AddBox(300, 300, 100, 100)->UpdateBounds();
    std::vector<std::string> boxes;
    m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.emplace_back(static_cast<LPCTSTR>(text));
        return IDNO;
    });
    const Mapping before = Current();
    View()->SendMessage(WM_COMMAND, 0xE109, 0);
    Pump();
    m_driver.AnswerEveryMessageBox({});
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    ASSERT_TRUE(m_pMain->IsInPreviewMode());
    auto* pPreview = dynamic_cast<CPreviewView*>(m_pMain->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(pPreview->IsKindOf(RUNTIME_CLASS(CPrView)));
    EXPECT_TRUE(m_services.m_bPrintPreview);
    EXPECT_EQ(m_services.m_nSymbolsBarShown, 0);

    pPreview->ClosePreview();
    Pump();
    EXPECT_FALSE(m_pMain->IsInPreviewMode());
    EXPECT_FALSE(m_services.m_bPrintPreview);
    EXPECT_EQ(m_services.m_nSymbolsBarShown, 1);
    EXPECT_TRUE(Current() == before);
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// The direct print asks no print dialog and no printable-area question: only
// the file name of "Print to File"; every sheet of the page lands in it.
TEST_F(PrintSheetTest, DirectPrintAsksOnlyForTheFileAndPrintsEverySheet)
{
    ASSERT_NO_FATAL_FAILURE(LayOutSixSheets());
    AddBox(-5000 * Doc()->GetDrawing()->GetDrawingScale(), 300, 100, 100);  // outside: no question
    Page()->GetRootGroup()->UpdateBounds();
    Doc()->GetPrintPages().clear();
    ASSERT_TRUE(Doc()->PreparePrintPage(1, 1.0));
    const int nSheets = static_cast<int>(Doc()->GetPrintPages().size());
    ASSERT_EQ(nSheets, 6);
    Doc()->GetPrintPages().clear();

    const std::string path = testenv::MakeTempDir("direct-print") + "/map.pdf";
    int nDialogs = 0;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        ++nDialogs;
        ::SetDlgItemText(hDlg, edt1, path.c_str());
        ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(View()->PrintDirect());
    Pump();
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(testenv::PdfPageCount(path), nSheets);
    EXPECT_TRUE(Doc()->GetPrintPages().empty());
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// The preview's wheel turns the sheets; with Shift or Ctrl held it is left
// alone, and a middle press does not zoom.
TEST_F(PrintSheetTest, PreviewWheelTurnsSheetsUnlessShiftOrCtrlIsHeld)
{
    ASSERT_NO_FATAL_FAILURE(LayOutSixSheets());
    View()->SendMessage(WM_COMMAND, 0xE109, 0);
    Pump();
    auto* pPreview = dynamic_cast<CPrView*>(m_pMain->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    auto wheel = [](int nDelta, WPARAM keys) {
        return (static_cast<WPARAM>(static_cast<uint16_t>(nDelta)) << 16) | keys;
    };
    const struct {
        const char* pszName;
        UINT message;
        WPARAM wParam;
        UINT nPageAfter;
    } cases[] = {
        {"Ctrl and the wheel", WM_MOUSEWHEEL, wheel(-WHEEL_DELTA, MK_CONTROL), 1},
        {"Shift and the wheel", WM_MOUSEWHEEL, wheel(-WHEEL_DELTA, MK_SHIFT), 1},
        {"the middle button", WM_MBUTTONDOWN, MK_MBUTTON, 1},
        {"the wheel towards the user", WM_MOUSEWHEEL, wheel(-WHEEL_DELTA, 0), 2},
        {"the wheel away", WM_MOUSEWHEEL, wheel(WHEEL_DELTA, 0), 1},
    };
    const UINT nZoom = pPreview->m_nZoomState;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        pPreview->SendMessage(c.message, c.wParam, (100 << 16) | 100);
        Pump();
        EXPECT_EQ(pPreview->m_nCurrentPage, c.nPageAfter);
        EXPECT_EQ(pPreview->m_nZoomState, nZoom);
    }
    pPreview->ClosePreview();
    Pump();
}

}  // namespace
}  // namespace viewtest
