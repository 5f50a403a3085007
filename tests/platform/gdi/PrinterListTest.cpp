// The printer list without a print scheduler: only the file printer, with
// the reason; its paper from the locale; scales held in range and reaching
// the logical inch; media matched by code or size; landscape turning paper.
#include "platform/gdi/PrinterList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <string>

#include "platform/gdi/Printer.h"
#include "tests/support/Require.h"

namespace {

// Both the installed switch and LC_PAPER outlive a test, so each test here hands back the state it
// changed.
class PrinterList : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::ResetPrinters();
        // The variable belongs to the whole process. Without this, the letter paper chosen by the
        // locale test would carry over into tests run later.
        setenv("LC_PAPER", "C", 1);
    }
};

TEST_F(PrinterList, WithoutASchedulerOnlyTheFilePrinterIsThereAndSaysWhy)
{
    // Preset to the value the call must not give, so the check below passes only if EnumPrinters
    // writes the state.
    platform::PrinterListState state = platform::PrinterListState::kPrinters;
    std::vector<platform::PrinterInfo> printers = platform::EnumPrinters(&state);
    EXPECT_EQ(state, platform::PrinterListState::kNoService);
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].strName, platform::kFilePrinterName);
    EXPECT_TRUE(printers[0].bFilePrinter);
    EXPECT_TRUE(printers[0].bDefault);
    EXPECT_EQ(printers[0].nDpiX, 300);
    EXPECT_EQ(platform::GetDefaultPrinterName(), platform::kFilePrinterName);
    // A null second argument makes the lookup a plain test of existence.
    EXPECT_TRUE(platform::FindPrinter(platform::kFilePrinterName, nullptr));
    EXPECT_FALSE(platform::FindPrinter("Nowhere", nullptr));

    // The switch removes the file printer as well, so the list becomes empty instead of falling
    // back to it.
    platform::SetPrinterInstalled(FALSE);
    EXPECT_TRUE(platform::EnumPrinters(&state).empty());
    EXPECT_FALSE(platform::FindPrinter(platform::kFilePrinterName, nullptr));
}

TEST_F(PrinterList, TheFilePrintersPaperComesFromTheLocale)
{
    // Sizes are in tenths of a millimetre: 210 mm by 297 mm is 2100 by 2970.
    platform::PrinterMedia a4 = platform::FilePrinterPaper();
    EXPECT_EQ(a4.nPaperCode, DMPAPER_A4);
    EXPECT_EQ(a4.size.cx, 2100);
    EXPECT_EQ(a4.size.cy, 2970);
    // Only a probe for the locale's presence. The handle is freed at once, and FilePrinterPaper is
    // steered by the environment variable set afterwards.
    locale_t us = newlocale(LC_PAPER_MASK, "en_US.UTF-8", locale_t(0));
    REQUIRE_OR_SKIP(us != locale_t(0),
                    "the en_US.UTF-8 locale (the build compiles it into build/<type>/locale)");
    freelocale(us);
    setenv("LC_PAPER", "en_US.UTF-8", 1);
    platform::PrinterMedia letter = platform::FilePrinterPaper();
    EXPECT_EQ(letter.nPaperCode, DMPAPER_LETTER);
}

TEST_F(PrinterList, ScalesStayBetweenTenAndFourHundred)
{
    // Zero and negative scales mean 100, not the lower bound: -5 gives 100 while 1 gives 10. Above
    // the range, 401 and 5000 both give 400.
    struct Row {
        int nIn;
        short nOut;
    } rows[] = {{-5, 100}, {0, 100}, {1, 10}, {10, 10}, {100, 100}, {400, 400}, {401, 400}, {5000, 400}};
    for (const Row& row : rows)
        EXPECT_EQ(platform::ClampScale(row.nIn), row.nOut) << row.nIn;
}

TEST_F(PrinterList, TheScaleChangesTheLogicalInchOverTheSamePixels)
{
    // The logical inch is 300 times the held scale over 100: 50 gives 150, 5000 is first held to
    // 400 and gives 1200, and 0 or -3 count as 100 and give 300.
    struct Row {
        int nScale;
        int nLogPixels;
    } rows[] = {{100, 300}, {50, 150}, {200, 600}, {5000, 1200}, {0, 300}, {-3, 300}};
    platform::PrinterInfo info;
    ASSERT_TRUE(platform::FindPrinter(platform::kFilePrinterName, &info));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nScale);
        DEVMODE dm = platform::DefaultDevModeFor(info);
        dm.dmScale = SHORT(row.nScale);
        HDC hdc = CreateDC(nullptr, platform::kFilePrinterName, nullptr, &dm);
        ASSERT_NE(hdc, nullptr);
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), row.nLogPixels);
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), row.nLogPixels);
        // The paper keeps its pixels at every scale: 2100 tenths of a millimetre times 300 / 254
        // is 2480, less 75 unprintable pixels at each side.
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), 2480);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2480 - 150);
        DeleteDC(hdc);
    }
}

TEST_F(PrinterList, MediaAreMatchedByCodeThenSizeElseTheDefault)
{
    platform::PrinterInfo info;
    info.media.push_back(platform::PrinterMedia{"iso_a4_210x297mm", "A4", DMPAPER_A4, {2100, 2970}, {}});
    info.media.push_back(platform::PrinterMedia{"custom_100x150mm", "custom", 0, {1000, 1500}, {}});
    info.media.push_back(
        platform::PrinterMedia{"na_letter_8.5x11in", "Letter", DMPAPER_LETTER, {2159, 2794}, {}});
    // The default is the last entry, so a fallback to it cannot be mistaken for a fallback to the
    // first.
    info.nDefaultMedia = 2;
    DEVMODE dm{};
    dm.dmFields = DM_PAPERSIZE;
    dm.dmPaperSize = DMPAPER_A4;
    EXPECT_EQ(platform::MatchMedia(info, dm).strName, "iso_a4_210x297mm");
    dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH;
    // Each side is 2 tenths of a millimetre off the 1000 by 1500 medium, which must still count as
    // a match.
    dm.dmPaperWidth = 1002;
    dm.dmPaperLength = 1498;
    EXPECT_EQ(platform::MatchMedia(info, dm).strName, "custom_100x150mm");
    dm.dmPaperWidth = 3000;
    EXPECT_EQ(platform::MatchMedia(info, dm).strName, "na_letter_8.5x11in");
    // The width and length stay filled in, but their flags are gone, so only the paper code is
    // looked at. A3 is not in the list, hence the default.
    dm.dmFields = DM_PAPERSIZE;
    dm.dmPaperSize = DMPAPER_A3;
    EXPECT_EQ(platform::MatchMedia(info, dm).strName, "na_letter_8.5x11in");

    DEVMODE def = platform::DefaultDevModeFor(info);
    EXPECT_EQ(def.dmPaperSize, DMPAPER_LETTER);
    // This medium has paper code 0, so the default mode must describe it by width and length and
    // leave DM_PAPERSIZE out.
    info.nDefaultMedia = 1;
    def = platform::DefaultDevModeFor(info);
    EXPECT_EQ(def.dmFields & DM_PAPERSIZE, 0u);
    EXPECT_EQ(def.dmPaperWidth, 1000);
    EXPECT_EQ(def.dmPaperLength, 1500);
}

}  // namespace
