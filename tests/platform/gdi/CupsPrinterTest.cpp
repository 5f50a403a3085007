// Printers and jobs through a scheduler of the test's own: destinations, the
// default and media reach the list and the DCs' metrics (a name longer than a
// device mode holds included), a job arrives in the device file with its
// pages, a queue removed mid-job fails the job naming the printer, and a
// PPD's absurd papers, margins and resolutions are held to sane ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/PrintJob.h"
#include "platform/gdi/Printer.h"
#include "platform/gdi/PrinterList.h"
#include "tests/support/CupsScheduler.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

namespace {

// Longer than DEVMODE's 31 characters: the device names decide.
const std::string kQueue = "Plotter_on_the_second_floor_by_the_window";

// Each test starts with a running scheduler that holds one queue, kQueue, already the default. A
// test that needs another state adds or removes queues itself, so no test depends on what an
// earlier one left behind.
class CupsPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Asked before Start, so a machine without the CUPS programs is reported by its missing
        // packages and not as a scheduler that fails to start.
        REQUIRE_OR_SKIP(testsupport::CupsScheduler::Available(), "cups-daemon and cups-client");
        ASSERT_TRUE(m_cups.Start());
        // The queue has to exist before it can be made the default.
        ASSERT_TRUE(m_cups.AddQueue(kQueue));
        ASSERT_TRUE(m_cups.SetDefault(kQueue));
    }
    // Runs before m_cups is destroyed. The platform's printer state must not carry over, since the
    // next test brings another scheduler.
    void TearDown() override { platform::ResetPrinters(); }

    testsupport::CupsScheduler m_cups;
};

TEST_F(CupsPrinter, DestinationsDefaultAndMediaReachTheList)
{
    // Starts at a value other than the expected one, so a call that never writes the state fails
    // the check.
    platform::PrinterListState state = platform::PrinterListState::kNoService;
    auto printers = platform::EnumPrinters(&state);
    EXPECT_EQ(state, platform::PrinterListState::kPrinters);
    // The queue and the printer that writes to a file. The file printer comes last and must not be
    // a second default.
    ASSERT_EQ(printers.size(), 2u);
    const platform::PrinterInfo& q = printers[0];
    EXPECT_EQ(q.strName, kQueue);
    EXPECT_TRUE(q.bDefault);
    EXPECT_FALSE(printers[1].bDefault);
    EXPECT_TRUE(printers[1].bFilePrinter);
    EXPECT_EQ(q.nDpiX, 600);
    EXPECT_TRUE(q.bTakesPdf);
    ASSERT_EQ(q.media.size(), 2u);
    auto a4 =
        std::find_if(q.media.begin(), q.media.end(), [](auto& m) { return m.nPaperCode == DMPAPER_A4; });
    ASSERT_NE(a4, q.media.end());
    // Sizes and margins are in tenths of a millimetre. A margin of 18 points is 18 * 254 / 72 =
    // 63.5, held as 63, and one of 36 points is exactly 127.
    EXPECT_EQ(a4->size.cx, 2100);
    EXPECT_EQ(a4->size.cy, 2970);
    EXPECT_EQ(a4->rcMargins.left, 63);
    EXPECT_EQ(a4->rcMargins.top, 127);
    EXPECT_EQ(a4->rcMargins.right, 63);
    EXPECT_EQ(a4->rcMargins.bottom, 127);
    // nDefaultMedia is an index into media, so the default paper has to be an entry of the list.
    EXPECT_EQ(q.media[size_t(q.nDefaultMedia)].nPaperCode, DMPAPER_A4);
    EXPECT_EQ(platform::GetDefaultPrinterName(), kQueue);

    // The default settings name the queue in full.
    HGLOBAL hMode = nullptr, hNames = nullptr;
    ASSERT_TRUE(platform::GetDefaultPrinterSettings(&hMode, &hNames));
    // kQueue has 41 characters and the device mode has room for 31, so the DC can be made only if
    // the full name is taken from hNames. Both handles belong to the caller, who frees them below.
    HDC hdc = CreatePrinterDCFromHandles(hNames, hMode);
    EXPECT_NE(hdc, nullptr);
    DeleteDC(hdc);
    GlobalFree(hMode);
    GlobalFree(hNames);
}

TEST_F(CupsPrinter, ASchedulerWithoutQueuesSaysSo)
{
    ASSERT_TRUE(m_cups.RemoveQueue(kQueue));
    // Starts at kPrinters, the answer that would be wrong here.
    platform::PrinterListState state = platform::PrinterListState::kPrinters;
    auto printers = platform::EnumPrinters(&state);
    EXPECT_EQ(state, platform::PrinterListState::kNoPrinters);
    // With no queue left the file printer remains in the list and takes over as the default.
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_TRUE(printers[0].bFilePrinter);
    EXPECT_TRUE(printers[0].bDefault);
    // Gone with the scheduler: no service.
    m_cups.Stop();
    // A stopped scheduler must be told apart from a running one that has no queues; the list
    // itself is not looked at here.
    platform::EnumPrinters(&state);
    EXPECT_EQ(state, platform::PrinterListState::kNoService);
}

TEST_F(CupsPrinter, MediaMarginsAndTurnsReachTheMetrics)
{
    platform::PrinterInfo info;
    ASSERT_TRUE(platform::FindPrinter(kQueue.c_str(), &info));
    // The expected metrics in pixels. A4 is 2100 * 600 / 254 = 4960.6, so 4961 wide, and Letter is
    // 8.5 * 600 = 5100. horz and vert are the paper less the margins of both sides, 2 * 149 = 298
    // and 2 * 300 = 600. Landscape swaps the paper's sides and the margins with them.
    struct Row {
        const char* pszName;
        short nOrientation;
        short nPaper;
        int physW, physH, offX, offY, horz, vert;
    } rows[] = {
        // A4 at 600 dpi; margins 63 and 127 tenths of a millimetre (149, 300 px).
        {"A4 portrait", DMORIENT_PORTRAIT, DMPAPER_A4, 4961, 7016, 149, 300, 4961 - 298, 7016 - 600},
        // Turned: the top margin comes to the left, the right one to the top.
        {"A4 landscape", DMORIENT_LANDSCAPE, DMPAPER_A4, 7016, 4961, 300, 149, 7016 - 600, 4961 - 298},
        {"Letter portrait", DMORIENT_PORTRAIT, DMPAPER_LETTER, 5100, 6600, 149, 300, 5100 - 298, 6600 - 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        DEVMODE dm = platform::DefaultDevModeFor(info);
        dm.dmOrientation = row.nOrientation;
        // A device mode's field counts when its bit is set in dmFields, so choosing a paper takes
        // the bit as well as dmPaperSize.
        dm.dmFields |= DM_PAPERSIZE;
        dm.dmPaperSize = row.nPaper;
        HDC hdc = CreateDC(nullptr, kQueue.c_str(), nullptr, &dm);
        ASSERT_NE(hdc, nullptr);
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 600);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), row.physW);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALHEIGHT), row.physH);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETX), row.offX);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETY), row.offY);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), row.horz);
        EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), row.vert);
        POINT pt{};
        // The older escapes report the same paper size and offset as GetDeviceCaps, and callers
        // may use either, so the two must agree.
        EXPECT_EQ(Escape(hdc, GETPHYSPAGESIZE, 0, nullptr, &pt), 1);
        EXPECT_EQ(pt.x, row.physW);
        EXPECT_EQ(pt.y, row.physH);
        EXPECT_EQ(Escape(hdc, GETPRINTINGOFFSET, 0, nullptr, &pt), 1);
        EXPECT_EQ(pt.x, row.offX);
        EXPECT_EQ(pt.y, row.offY);
        DeleteDC(hdc);
    }
}

TEST_F(CupsPrinter, AJobArrivesInTheDeviceFileWithItsPages)
{
    REQUIRE_OR_SKIP(std::system("command -v pdfinfo >/dev/null 2>&1") == 0, "poppler-utils");
    // Without a device mode the job takes the printer's default settings.
    HDC hdc = CreateDC(nullptr, kQueue.c_str(), nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    DOCINFO di;
    di.lpszDocName = "Map of the floor";
    ASSERT_GT(StartDoc(hdc, &di), 0) << platform::GetPrintJobError(hdc);
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(StartPage(hdc), 0);
        Rectangle(hdc, 100, 100, 1000, 800);
        ASSERT_GT(EndPage(hdc), 0);
    }
    ASSERT_GT(EndDoc(hdc), 0) << platform::GetPrintJobError(hdc);
    DeleteDC(hdc);
    // EndDoc hands the job over and the scheduler prints it in its own time, so the device file is
    // complete only after this wait.
    ASSERT_TRUE(m_cups.WaitForJobs(kQueue));
    std::string info = testenv::PdfInfo(m_cups.DeviceFile(kQueue));
    // The text has to match pdfinfo's column padding. On failure the scheduler's error log is
    // printed too, as a job may have been lost there.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos)
        << info << testenv::ReadFile(m_cups.Folder() + "/log/error_log");
}

TEST_F(CupsPrinter, AQueueRemovedMidJobFailsItNamingThePrinter)
{
    HDC hdc = CreateDC(nullptr, kQueue.c_str(), nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    DOCINFO di;
    di.lpszDocName = "Map";
    // One whole page goes through first, so the queue disappears from under a job that is already
    // running.
    ASSERT_GT(StartDoc(hdc, &di), 0);
    ASSERT_GT(StartPage(hdc), 0);
    ASSERT_GT(EndPage(hdc), 0);
    ASSERT_TRUE(m_cups.RemoveQueue(kQueue));
    // Which call notices the loss is left open. The || stops at the first failure, so no further
    // call is made on a job that has already failed.
    bool bFailed = StartPage(hdc) <= 0 || EndPage(hdc) <= 0 || EndDoc(hdc) <= 0;
    EXPECT_TRUE(bFailed) << "the job went on without its queue";
    // The error text is read after AbortDoc and before DeleteDC: aborting must not wipe it, and it
    // is looked up by the DC.
    AbortDoc(hdc);
    EXPECT_NE(std::string(platform::GetPrintJobError(hdc)).find(kQueue), std::string::npos)
        << platform::GetPrintJobError(hdc);
    DeleteDC(hdc);
    // Gone from the list, and no DC is made for it any more.
    EXPECT_FALSE(platform::FindPrinter(kQueue.c_str(), nullptr));
    EXPECT_EQ(CreateDC(nullptr, kQueue.c_str(), nullptr, nullptr), nullptr);
}

TEST_F(CupsPrinter, AbsurdPapersMarginsAndResolutionsAreHeldSane)
{
    std::string ppd = testsupport::CupsScheduler::StandardPpd();
    // Replaces the first match. ASSERT_NE leaves just the lambda, so if the text is not found the
    // test is marked failed but runs on with the PPD unchanged.
    auto replace = [&](const std::string& from, const std::string& to) {
        size_t at = ppd.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        ppd.replace(at, from.size(), to);
    };
    // Letter's printable area outside its paper, a resolution of 0.
    replace("*ImageableArea Letter/Letter: \"18 36 594 756\"",
            "*ImageableArea Letter/Letter: \"700 900 -50 -80\"");
    replace("*DefaultResolution: 600dpi", "*DefaultResolution: 0dpi");
    // Added beside kQueue, which stays the default, so the queue is looked up by name.
    ASSERT_TRUE(m_cups.AddQueue("odd", ppd));
    platform::PrinterInfo info;
    ASSERT_TRUE(platform::FindPrinter("odd", &info));
    EXPECT_GT(info.nDpiX, 0);
    for (const platform::PrinterMedia& m : info.media) {
        SCOPED_TRACE(m.strName);
        EXPECT_GT(m.size.cx, 0);
        EXPECT_GE(m.rcMargins.left, 0);
        // Taken literally, Letter's area would give margins of 700 points on the left and 612 + 50
        // = 662 on the right of a sheet 612 points wide. The sum must stay below the width for
        // anything to be printable.
        EXPECT_LT(m.rcMargins.left + m.rcMargins.right, m.size.cx);
        EXPECT_LT(m.rcMargins.top + m.rcMargins.bottom, m.size.cy);
    }
    // The same limits seen through a DC, with the altered paper chosen by hand: a resolution of 0
    // or margins wider than the sheet would show up here as zero or negative metrics.
    DEVMODE dm = platform::DefaultDevModeFor(info);
    dm.dmFields |= DM_PAPERSIZE;
    dm.dmPaperSize = DMPAPER_LETTER;
    HDC hdc = CreateDC(nullptr, "odd", nullptr, &dm);
    ASSERT_NE(hdc, nullptr);
    EXPECT_GT(GetDeviceCaps(hdc, LOGPIXELSX), 0);
    EXPECT_GT(GetDeviceCaps(hdc, HORZRES), 0);
    EXPECT_GT(GetDeviceCaps(hdc, VERTRES), 0);
    DeleteDC(hdc);
}

}  // namespace
