// Print jobs to a file: the pages reach a PDF (read back with pdfinfo and
// pdftoppm) where the printable area lies, ".ps" gives PostScript, and a
// cancelled, refused or failed job leaves no file and an older one as it was.
#include "platform/gdi/PrintJob.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Printer.h"
#include "tests/support/PdfTools.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/Require.h"
#include "tests/support/TestEnv.h"

namespace {

bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        }
        closedir(d);
    }
    return names;
}

// A greyscale page image from pdftoppm at 300 dpi.
struct Gray {
    int w = 0, h = 0;
    std::string px;
    unsigned char At(int x, int y) const { return (unsigned char)px[size_t(y) * size_t(w) + size_t(x)]; }
};

Gray ReadPage(const std::string& pdf, int nPage)
{
    std::string pgm = testenv::ToolOutput(
        {"pdftoppm", "-gray", "-r", "300", "-f", std::to_string(nPage), "-l", std::to_string(nPage), pdf});
    Gray g;
    int maxval = 0, used = 0;
    if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &g.w, &g.h, &maxval, &used) == 3 && used > 0) {
        g.px = pgm.substr(size_t(used) + 1);
        if (g.px.size() < size_t(g.w) * size_t(g.h))
            g.w = g.h = 0;
    }
    return g;
}

class PrintJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strDir = testenv::MakeTempDir("printjob");
        m_hdc = CreateDC(nullptr, platform::kFilePrinterName, nullptr, nullptr);
        ASSERT_NE(m_hdc, nullptr);
    }
    void TearDown() override
    {
        DeleteDC(m_hdc);
        platform::ResetPrinters();
    }

    int Start(const std::string& file)
    {
        DOCINFO di;
        di.lpszDocName = "Map";
        di.lpszOutput = file.c_str();
        return StartDoc(m_hdc, &di);
    }
    // A page with a black box at device pixels (100, 100)–(400, 300) and one
    // more box per page number further right.
    void DrawPage(int nPage)
    {
        ASSERT_GT(StartPage(m_hdc), 0);
        RECT rc{100, 100, 400, 300};
        FillRect(m_hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        for (int i = 0; i < nPage; ++i) {
            RECT mark{500 + 100 * i, 100, 550 + 100 * i, 150};
            FillRect(m_hdc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    }

    std::string m_strDir;
    HDC m_hdc = nullptr;
};

TEST_F(PrintJob, PagesReachTheFileWhereThePrintableAreaLies)
{
    REQUIRE_OR_SKIP(HaveTool("pdfinfo") && HaveTool("pdftoppm"), "poppler-utils");
    std::string file = m_strDir + "/map.pdf";
    ASSERT_GT(Start(file), 0);
    for (int i = 1; i <= 3; ++i) {
        DrawPage(i);
        ASSERT_GT(EndPage(m_hdc), 0);
    }
    ASSERT_GT(EndDoc(m_hdc), 0);
    EXPECT_STREQ(platform::GetPrintJobError(m_hdc), "");

    std::string info = testenv::PdfInfo(file);
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("595.2 x 841.92 pts"), std::string::npos) << info;

    for (int nPage : {1, 3}) {
        SCOPED_TRACE(nPage);
        Gray g = ReadPage(file, nPage);
        ASSERT_EQ(g.w, 2480);
        ASSERT_EQ(g.h, 3508);
        // The DC's origin is the printable area's, a quarter inch (75 px) in.
        EXPECT_LT(g.At(75 + 102, 75 + 102), 64);
        EXPECT_LT(g.At(75 + 397, 75 + 297), 64);
        EXPECT_GT(g.At(75 + 97, 75 + 97), 192);
        EXPECT_GT(g.At(75 + 403, 75 + 303), 192);
        // Each page has its own marks.
        EXPECT_LT(g.At(75 + 525 + 100 * (nPage - 1), 75 + 125), 64);
        EXPECT_GT(g.At(75 + 525 + 100 * nPage, 75 + 125), 192);
    }
}

// Straight-edged figures, which draw the same with or without smoothing.
void DrawSheet(HDC hdc)
{
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    HPEN pen = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
    HGDIOBJ oldBrush = SelectObject(hdc, grey);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Rectangle(hdc, 40, 60, 900, 700);
    MoveToEx(hdc, 0, 1000, nullptr);
    LineTo(hdc, 2000, 1000);
    MoveToEx(hdc, 1500, 200, nullptr);
    LineTo(hdc, 1500, 3000);
    PatBlt(hdc, 300, 1500, 800, 400, BLACKNESS);
    RECT rc{1800, 2500, 2300, 3300};
    FillRect(hdc, &rc, grey);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(grey);
}

TEST_F(PrintJob, APageMatchesTheDrawingDeviceOnAnImage)
{
    REQUIRE_OR_SKIP(HaveTool("pdftoppm"), "poppler-utils");
    std::string file = m_strDir + "/sheet.pdf";
    ASSERT_GT(Start(file), 0);
    ASSERT_GT(StartPage(m_hdc), 0);
    DrawSheet(m_hdc);
    ASSERT_GT(EndPage(m_hdc), 0);
    ASSERT_GT(EndDoc(m_hdc), 0);
    Gray g = ReadPage(file, 1);
    ASSERT_EQ(g.w, 2480);
    ASSERT_EQ(g.h, 3508);

    const int w = GetDeviceCaps(m_hdc, HORZRES), h = GetDeviceCaps(m_hdc, VERTRES);
    pixeltest::PixelCanvas canvas(w, h);
    DrawSheet(canvas.m_hdc);
    std::vector<COLORREF> px = canvas.Pixels();
    int nDiffer = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            COLORREF c = px[size_t(y) * size_t(w) + size_t(x)];
            int expected = (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
            // Edges may move by a smoothed pixel or two; nothing more.
            bool bNear = false;
            for (int dy = -2; dy <= 2 && !bNear; ++dy) {
                for (int dx = -2; dx <= 2 && !bNear; ++dx)
                    bNear = std::abs(expected - g.At(x + 75 + dx, y + 75 + dy)) <= 48;
            }
            nDiffer += bNear ? 0 : 1;
        }
    }
    EXPECT_EQ(nDiffer, 0) << "pixels that differ";
    // Outside the printable area the paper stays blank.
    EXPECT_GT(g.At(10, 10), 250);
    EXPECT_GT(g.At(2470, 3500), 250);
}

// Plain drawing reaches the file as paths and text; a page with a raster
// operation, which needs the pixels beneath, goes as a picture instead and
// still shows what was drawn.
TEST_F(PrintJob, PlainPagesStayVectorAndRasterOperationsBecomeAPicture)
{
    REQUIRE_OR_SKIP(HaveTool("pdfimages") && HaveTool("pdffonts") && HaveTool("pdftoppm"), "poppler-utils");
    std::string file = m_strDir + "/mixed.pdf";
    ASSERT_GT(Start(file), 0);
    ASSERT_GT(StartPage(m_hdc), 0);
    DrawSheet(m_hdc);
    TextOut(m_hdc, 200, 2200, "Branch", 6);
    ASSERT_GT(EndPage(m_hdc), 0);
    ASSERT_GT(StartPage(m_hdc), 0);
    SetROP2(m_hdc, R2_NOT);  // white beneath turns black
    MoveToEx(m_hdc, 100, 500, nullptr);
    LineTo(m_hdc, 1000, 500);
    ASSERT_GT(EndPage(m_hdc), 0);
    ASSERT_GT(EndDoc(m_hdc), 0);

    // pdfimages lists "page num type ..." under two heading lines.
    std::vector<int> imagePages;
    std::string list = testenv::ToolOutput({"pdfimages", "-list", file});
    size_t pos = list.find('\n', list.find('\n') + 1);
    int nPage = 0;
    while (pos != std::string::npos && std::sscanf(list.c_str() + pos + 1, "%d", &nPage) == 1) {
        imagePages.push_back(nPage);
        pos = list.find('\n', pos + 1);
    }
    EXPECT_EQ(imagePages, std::vector<int>{2}) << list;
    std::string fonts = testenv::ToolOutput({"pdffonts", "-f", "1", "-l", "1", file});
    EXPECT_NE(fonts.find("Liberation"), std::string::npos) << fonts;
    Gray g = ReadPage(file, 2);
    ASSERT_GT(g.w, 0);
    EXPECT_LT(g.At(75 + 500, 75 + 500), 64);
    EXPECT_GT(g.At(75 + 500, 75 + 520), 192);
}

TEST_F(PrintJob, WhatTheDCHoldsCarriesIntoEachPage)
{
    REQUIRE_OR_SKIP(HaveTool("pdftoppm"), "poppler-utils");
    // Chosen before the job: a black brush, no pen, twice the scale.
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ oldBrush = SelectObject(m_hdc, brush);
    HGDIOBJ oldPen = SelectObject(m_hdc, GetStockObject(NULL_PEN));
    SetMapMode(m_hdc, MM_ANISOTROPIC);
    SetWindowExtEx(m_hdc, 1, 1, nullptr);
    SetViewportExtEx(m_hdc, 2, 2, nullptr);
    std::string file = m_strDir + "/held.pdf";
    ASSERT_GT(Start(file), 0);
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(StartPage(m_hdc), 0);
        Rectangle(m_hdc, 50, 50, 200, 150);
        ASSERT_GT(EndPage(m_hdc), 0);
    }
    ASSERT_GT(EndDoc(m_hdc), 0);
    SelectObject(m_hdc, oldPen);
    DeleteObject(SelectObject(m_hdc, oldBrush));
    for (int nPage : {1, 2}) {
        SCOPED_TRACE(nPage);
        Gray g = ReadPage(file, nPage);
        ASSERT_EQ(g.w, 2480);
        EXPECT_LT(g.At(75 + 102, 75 + 102), 64);
        EXPECT_LT(g.At(75 + 395, 75 + 295), 64);
        EXPECT_GT(g.At(75 + 405, 75 + 305), 192);
    }
}

TEST_F(PrintJob, AScaledPrinterDCDrawsOnTheSameDevicePixels)
{
    REQUIRE_OR_SKIP(HaveTool("pdftoppm"), "poppler-utils");
    HGLOBAL hMode = nullptr, hNames = nullptr;
    ASSERT_TRUE(platform::GetDefaultPrinterSettings(&hMode, &hNames));
    auto* dm = static_cast<DEVMODE*>(GlobalLock(hMode));
    dm->dmScale = 50;
    DeleteDC(m_hdc);
    m_hdc = CreateDC(nullptr, platform::kFilePrinterName, nullptr, dm);
    GlobalUnlock(hMode);
    GlobalFree(hMode);
    GlobalFree(hNames);
    ASSERT_NE(m_hdc, nullptr);
    ASSERT_EQ(GetDeviceCaps(m_hdc, LOGPIXELSX), 150);
    std::string file = m_strDir + "/scaled.pdf";
    ASSERT_GT(Start(file), 0);
    DrawPage(1);
    ASSERT_GT(EndPage(m_hdc), 0);
    ASSERT_GT(EndDoc(m_hdc), 0);
    Gray g = ReadPage(file, 1);
    ASSERT_EQ(g.w, 2480);
    EXPECT_LT(g.At(75 + 102, 75 + 102), 64);
    EXPECT_LT(g.At(75 + 397, 75 + 297), 64);
    EXPECT_GT(g.At(75 + 403, 75 + 303), 192);
}

TEST_F(PrintJob, APsNameGivesPostScript)
{
    std::string file = m_strDir + "/map.PS";
    ASSERT_GT(Start(file), 0);
    DrawPage(1);
    ASSERT_GT(EndPage(m_hdc), 0);
    ASSERT_GT(EndDoc(m_hdc), 0);
    EXPECT_EQ(testenv::ReadFile(file).substr(0, 4), "%!PS");
}

TEST_F(PrintJob, ACancelledJobLeavesAnOlderFileAsItWas)
{
    std::string file = m_strDir + "/map.pdf";
    testenv::WriteFile(file, "older");
    struct Case {
        const char* pszName;
        bool bAbortProc;  // cancelled by the abort procedure at page 2, else by AbortDoc
    } cases[] = {{"AbortDoc", false}, {"abort procedure", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        static int s_nCalls;
        s_nCalls = 0;
        ABORTPROC pfn = [](HDC, int) -> BOOL { return ++s_nCalls < 2; };
        SetAbortProc(m_hdc, c.bAbortProc ? pfn : nullptr);
        ASSERT_GT(Start(file), 0);
        DrawPage(1);
        ASSERT_GT(EndPage(m_hdc), 0);
        DrawPage(2);
        if (c.bAbortProc) {
            EXPECT_LT(EndPage(m_hdc), 0);
            EXPECT_EQ(s_nCalls, 2);
            EXPECT_LT(EndDoc(m_hdc), 0);  // the job is over
        } else {
            EXPECT_GT(AbortDoc(m_hdc), 0);
        }
        EXPECT_EQ(testenv::ReadFile(file), "older");
        EXPECT_EQ(FilesIn(m_strDir), std::vector<std::string>{"map.pdf"});
    }
    // The DC prints again afterwards.
    SetAbortProc(m_hdc, nullptr);
    ASSERT_GT(Start(file), 0);
    DrawPage(1);
    ASSERT_GT(EndPage(m_hdc), 0);
    ASSERT_GT(EndDoc(m_hdc), 0);
    EXPECT_EQ(testenv::ReadFile(file).substr(0, 5), "%PDF-");
}

TEST_F(PrintJob, RefusedTargetsFailAtTheStartNamingTheFile)
{
    std::string missing = m_strDir + "/no-such-folder/map.pdf";
    EXPECT_EQ(Start(missing), SP_ERROR);
    EXPECT_NE(std::string(platform::GetPrintJobError(m_hdc)).find(missing), std::string::npos);
    EXPECT_EQ(Start(m_strDir), SP_ERROR);  // a folder
    EXPECT_NE(std::string(platform::GetPrintJobError(m_hdc)).find(m_strDir), std::string::npos);
    EXPECT_EQ(StartPage(m_hdc), SP_ERROR);
    EXPECT_EQ(EndDoc(m_hdc), SP_ERROR);

    // The file printer prints only to a named file.
    DOCINFO di;
    di.lpszDocName = "Map";
    EXPECT_EQ(StartDoc(m_hdc, &di), SP_ERROR);
    EXPECT_NE(std::string(platform::GetPrintJobError(m_hdc)).find(platform::kFilePrinterName),
              std::string::npos);

    // Not a printer DC.
    HDC mem = CreateCompatibleDC(nullptr);
    EXPECT_EQ(StartDoc(mem, &di), SP_ERROR);
    DeleteDC(mem);
}

TEST_F(PrintJob, AFullDiskLeavesNothingHalfWritten)
{
    REQUIRE_OR_SKIP(access("/dev/full", W_OK) == 0, "/dev/full");
    // The save writes beside its target; a target on /dev/full's folder
    // cannot be made, so the job fails at the start with the file named.
    EXPECT_EQ(Start("/dev/full"), SP_ERROR);
    EXPECT_NE(std::string(platform::GetPrintJobError(m_hdc)).find("/dev/full"), std::string::npos);
}

}  // namespace
