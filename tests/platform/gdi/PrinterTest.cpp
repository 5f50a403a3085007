// The print-to-file printer: its default settings blocks, the page metrics a
// device mode gives its DCs (through GetDeviceCaps and the escapes alike),
// drawing and recording on them, the faces they list, damaged settings
// blocks, and the "no printer" switch.
#include "platform/gdi/Printer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/GdiText.h"

namespace {

class Printer : public ::testing::Test {
protected:
    // WithoutAPrinterNothingIsMade turns the printer off for the whole process; the reset keeps
    // that from reaching other tests.
    void TearDown() override { platform::ResetPrinters(); }
};

// The default device mode, copied out of its block.
DEVMODE DefaultDevMode()
{
    // The checks are EXPECT, not ASSERT, because a fatal assertion needs a function returning
    // void. Both blocks belong to the caller and are freed once the mode is copied, so the
    // returned DEVMODE stands alone.
    HGLOBAL hMode = nullptr;
    HGLOBAL hNames = nullptr;
    EXPECT_TRUE(platform::GetDefaultPrinterSettings(&hMode, &hNames));
    DEVMODE dm{};
    EXPECT_EQ(GlobalSize(hMode), sizeof(DEVMODE));
    std::memcpy(&dm, GlobalLock(hMode), sizeof dm);
    GlobalUnlock(hMode);
    GlobalFree(hMode);
    GlobalFree(hNames);
    return dm;
}

// A null dm asks for the printer's own defaults.
HDC CreateFilePrinterDC(const DEVMODE* dm)
{
    return CreateDC(platform::kFilePrinterDriver, platform::kFilePrinterName, platform::kFilePrinterPort, dm);
}

// Lists what the DC enumerates as "face/charset" strings in the order reported, so comparing two
// lists also compares their order.
std::vector<std::string> FacesAndCharsets(HDC hdc)
{
    LOGFONT lf{};
    // DEFAULT_CHARSET keeps the enumeration from being narrowed to one character set.
    lf.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::string> faces;
    EnumFontFamiliesEx(
        hdc, &lf,
        [](const LOGFONT* f, const TEXTMETRIC*, DWORD, LPARAM p) {
            // The lambda captures nothing, as it must to convert to a plain callback pointer; the
            // vector travels through the LPARAM instead.
            reinterpret_cast<std::vector<std::string>*>(p)->push_back(std::string(f->lfFaceName) + "/"
                                                                      + std::to_string(f->lfCharSet));
            // A zero here would stop the enumeration after the first face.
            return 1;
        },
        reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

}  // namespace

TEST_F(Printer, TheDefaultSettingsNameThePrintToFilePrinter)
{
    HGLOBAL hMode = nullptr;
    HGLOBAL hNames = nullptr;
    ASSERT_TRUE(platform::GetDefaultPrinterSettings(&hMode, &hNames));
    const char* names = static_cast<const char*>(GlobalLock(hNames));
    // The three offsets count characters from the start of the block, and these names are made of
    // char, so they can be added to the byte pointer directly.
    DEVNAMES dn;
    std::memcpy(&dn, names, sizeof dn);
    EXPECT_STREQ(names + dn.wDriverOffset, platform::kFilePrinterDriver);
    EXPECT_STREQ(names + dn.wDeviceOffset, "Print to File");
    EXPECT_STREQ(names + dn.wOutputOffset, "FILE:");
    EXPECT_EQ(dn.wDefault, DN_DEFAULTPRN);
    // The port name comes last and its terminator is the last byte of the block.
    // DamagedSettingsBlocksMakeNoDC relies on this when it cuts off a single byte.
    EXPECT_EQ(GlobalSize(hNames), size_t(dn.wOutputOffset) + std::strlen("FILE:") + 1);
    GlobalUnlock(hNames);

    const DEVMODE* dm = static_cast<const DEVMODE*>(GlobalLock(hMode));
    EXPECT_STREQ(dm->dmDeviceName, "Print to File");
    EXPECT_EQ(dm->dmSize, sizeof(DEVMODE));
    EXPECT_EQ(dm->dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(dm->dmScale, 100);
    EXPECT_EQ(dm->dmFields & (DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE),
              DWORD(DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE));
    GlobalUnlock(hMode);

    // Each call hands out blocks of its own.
    HGLOBAL hMode2 = nullptr;
    HGLOBAL hNames2 = nullptr;
    ASSERT_TRUE(platform::GetDefaultPrinterSettings(&hMode2, &hNames2));
    EXPECT_NE(hMode2, hMode);
    EXPECT_NE(hNames2, hNames);
    // GlobalFree returns null on success, so four successes also show that no block is shared
    // between the two calls.
    for (HGLOBAL h : {hMode, hNames, hMode2, hNames2})
        EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST_F(Printer, TheDeviceModeSetsThePageMetrics)
{
    // 300 dots per inch and a quarter-inch border on every side; paper sizes
    // in tenths of a millimetre become pixels rounded to the nearest.
    struct Row {
        const char* id;
        // The flags decide which of the following members count; a value whose flag is missing
        // must be ignored, as the landscape and own-size rows check.
        DWORD fields;
        short orientation;
        short paper;
        short width;
        short length;
        int physWidth;
        int physHeight;
    };
    // Pixels are tenths of a millimetre times 300 / 254. A4 gives 2480.3 by 3507.9, so 2480 by
    // 3508; the own size 1000 by 1500 gives 1181.1 by 1771.7, so 1181 by 1772. A width of 10 is
    // raised to 591 pixels, which is what 500 tenths comes to, while the negative length falls
    // back to A4's 3508.
    const Row rows[] = {
        {"A4 portrait", DM_ORIENTATION | DM_PAPERSIZE, DMORIENT_PORTRAIT, DMPAPER_A4, 0, 0, 2480, 3508},
        {"A4 landscape", DM_ORIENTATION | DM_PAPERSIZE, DMORIENT_LANDSCAPE, DMPAPER_A4, 0, 0, 3508, 2480},
        {"letter", DM_ORIENTATION | DM_PAPERSIZE, DMORIENT_PORTRAIT, DMPAPER_LETTER, 0, 0, 2550, 3300},
        {"legal landscape", DM_ORIENTATION | DM_PAPERSIZE, DMORIENT_LANDSCAPE, DMPAPER_LEGAL, 0, 0, 4200,
         2550},
        {"A3", DM_PAPERSIZE, 0, DMPAPER_A3, 0, 0, 3508, 4961},
        {"unknown paper is A4", DM_PAPERSIZE, 0, 77, 0, 0, 2480, 3508},
        {"landscape without its field", DM_PAPERSIZE, DMORIENT_LANDSCAPE, DMPAPER_A5, 0, 0, 1748, 2480},
        {"own size", DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH, 0, DMPAPER_A4, 1000, 1500, 1181, 1772},
        {"own width only", DM_PAPERSIZE | DM_PAPERWIDTH, 0, DMPAPER_LETTER, 1000, 1500, 1181, 3300},
        {"own size unflagged", DM_PAPERSIZE, 0, DMPAPER_A4, 1000, 1500, 2480, 3508},
        {"tiny size is held", DM_PAPERWIDTH | DM_PAPERLENGTH, 0, 0, 10, -5, 591, 3508},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        DEVMODE dm = DefaultDevMode();
        // Replaces the default flags outright, so nothing set by DefaultDevMode counts unless the
        // row names it.
        dm.dmFields = row.fields;
        dm.dmOrientation = row.orientation;
        dm.dmPaperSize = row.paper;
        dm.dmPaperWidth = row.width;
        dm.dmPaperLength = row.length;
        HDC hdc = CreateFilePrinterDC(&dm);
        ASSERT_NE(hdc, nullptr);
        EXPECT_EQ(GetObjectType(hdc), OBJ_DC);
        EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 300);
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 300);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), row.physWidth);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALHEIGHT), row.physHeight);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETX), 75);
        EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETY), 75);
        EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), row.physWidth - 150);
        EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), row.physHeight - 150);
        // Millimetres are pixels times 254 / 3000, and the added 1500 rounds to the nearest. For
        // A4 portrait, 2330 pixels give 197.3, so 197.
        EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), ((row.physWidth - 150) * 254 + 1500) / 3000);

        // The escapes answer the same numbers.
        int nEscape = GETPHYSPAGESIZE;
        // QUERYESCSUPPORT takes the number of the escape in question through the input buffer.
        EXPECT_EQ(Escape(hdc, QUERYESCSUPPORT, sizeof nEscape, reinterpret_cast<LPCSTR>(&nEscape), nullptr),
                  1);
        POINT pt{};
        EXPECT_EQ(Escape(hdc, GETPHYSPAGESIZE, 0, nullptr, &pt), 1);
        EXPECT_EQ(pt.x, row.physWidth);
        EXPECT_EQ(pt.y, row.physHeight);
        EXPECT_EQ(Escape(hdc, GETPRINTINGOFFSET, 0, nullptr, &pt), 1);
        EXPECT_EQ(pt.x, 75);
        EXPECT_EQ(pt.y, 75);
        EXPECT_TRUE(DeleteDC(hdc));
    }

    // Without a device mode the printer's defaults hold; the screen has no
    // paper.
    HDC hdc = CreateFilePrinterDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), 2480);
    DeleteDC(hdc);
    HDC screen = GetScreenDC();
    // Preset so that a refused escape can be seen to leave the point untouched.
    POINT pt{-1, -1};
    EXPECT_EQ(GetDeviceCaps(screen, PHYSICALWIDTH), 0);
    EXPECT_EQ(Escape(screen, GETPHYSPAGESIZE, 0, nullptr, &pt), 0);
    EXPECT_EQ(pt.x, -1);
    DeleteDC(screen);
}

// Covers a printer DC as a drawing target, as the reference for a metafile DC and a memory DC, and
// as a source of fonts. Both derived DCs must take over the page metrics, not those of the screen.
TEST_F(Printer, APrinterDCDrawsAndListsTheScreensFaces)
{
    HDC hdc = CreateFilePrinterDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    EXPECT_TRUE(Rectangle(hdc, 0, 0, 1000, 1000));
    EXPECT_TRUE(TextOut(hdc, 100, 100, "Page", 4));
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32(hdc, "Page", 4, &size));
    EXPECT_GT(size.cx, 0);
    // It records, yet is no metafile DC: it cannot be closed as one, and a
    // metafile may record for it.
    EXPECT_EQ(CloseEnhMetaFile(hdc), nullptr);
    // The printer DC serves as the reference here, so the recording DC must report 300 dots per
    // inch and the A4 height of 3508.
    HDC rec = CreateEnhMetaFile(hdc, nullptr, nullptr, nullptr);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(GetDeviceCaps(rec, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(rec, PHYSICALHEIGHT), 3508);
    // Closing consumes the recording DC and yields the metafile, so only the metafile is left to
    // delete.
    DeleteEnhMetaFile(CloseEnhMetaFile(rec));
    HDC mem = CreateCompatibleDC(hdc);
    EXPECT_EQ(GetDeviceCaps(mem, PHYSICALWIDTH), 2480);
    DeleteDC(mem);

    const std::vector<std::string> faces = FacesAndCharsets(hdc);
    HDC screen = GetScreenDC();
    // Layout done against the screen relies on the same faces being there on paper, in the same
    // order.
    EXPECT_EQ(faces, FacesAndCharsets(screen));
    EXPECT_FALSE(faces.empty());
    DeleteDC(screen);
    EXPECT_TRUE(DeleteDC(hdc));
}

TEST_F(Printer, DamagedSettingsBlocksMakeNoDC)
{
    HGLOBAL hMode = nullptr;
    HGLOBAL hNames = nullptr;
    ASSERT_TRUE(platform::GetDefaultPrinterSettings(&hMode, &hNames));
    // The intact pair comes first, to show that the failures below come from the damage. A null
    // mode is allowed and means the defaults; null names are refused at the end of the test.
    HDC hdc = CreatePrinterDCFromHandles(hNames, hMode);
    EXPECT_NE(hdc, nullptr);
    DeleteDC(hdc);
    hdc = CreatePrinterDCFromHandles(hNames, nullptr);
    EXPECT_NE(hdc, nullptr);
    DeleteDC(hdc);

    struct Row {
        const char* id;
        size_t cbNames;     // the names block cut to this size
        WORD deviceOffset;  // 0: as made
        size_t cbMode;      // 0: the mode as made
    };
    const size_t cbAll = GlobalSize(hNames);
    // Each row breaks one thing by the least amount. One byte less than cbAll cuts the terminator
    // of the port name, which ends the block; offset 2 points into the DEVNAMES record itself;
    // offset cbAll is the first byte past the end.
    const Row rows[] = {
        {"names shorter than their record", sizeof(DEVNAMES) - 1, 0, 0},
        {"device name runs off the block", cbAll - 1, 0, 0},
        {"device offset inside the record", cbAll, 2, 0},
        {"device offset past the block", cbAll, WORD(cbAll), 0},
        {"mode shorter than its record", cbAll, 0, sizeof(DEVMODE) - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The copy takes only cbNames bytes, which is cbAll at the most, so it never reads past
        // the intact block.
        HGLOBAL hBadNames = GlobalAlloc(GMEM_MOVEABLE, row.cbNames);
        std::memcpy(GlobalLock(hBadNames), GlobalLock(hNames), row.cbNames);
        if (row.deviceOffset) {
            DEVNAMES* dn = static_cast<DEVNAMES*>(GlobalLock(hBadNames));
            dn->wDeviceOffset = row.deviceOffset;
            GlobalUnlock(hBadNames);
        }
        GlobalUnlock(hBadNames);
        GlobalUnlock(hNames);
        HGLOBAL hBadMode = hMode;
        // A damaged mode is paired with the intact names and damaged names with the intact mode,
        // so a refusal has a single possible cause.
        if (row.cbMode) {
            hBadMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, row.cbMode);
            hdc = CreatePrinterDCFromHandles(hNames, hBadMode);
        } else {
            hdc = CreatePrinterDCFromHandles(hBadNames, hBadMode);
        }
        EXPECT_EQ(hdc, nullptr);
        // Releases the DC that would exist if the expectation above had failed.
        DeleteDC(hdc);
        // hMode serves all rows and the check after the loop, so only a mode made for this row is
        // freed here.
        if (hBadMode != hMode)
            GlobalFree(hBadMode);
        GlobalFree(hBadNames);
    }
    EXPECT_EQ(CreatePrinterDCFromHandles(nullptr, hMode), nullptr);
    GlobalFree(hMode);
    GlobalFree(hNames);
}

TEST_F(Printer, WithoutAPrinterNothingIsMade)
{
    // Made while the printer is still installed, to show later that the switch affects new DCs
    // only.
    HDC before = CreateFilePrinterDC(nullptr);
    platform::SetPrinterInstalled(FALSE);
    EXPECT_FALSE(platform::IsPrinterInstalled());
    // Filled with a non-null value so that the failing call must clear both handles itself; a
    // caller may then test or free them without looking at the result.
    HGLOBAL hMode = reinterpret_cast<HGLOBAL>(1);
    HGLOBAL hNames = reinterpret_cast<HGLOBAL>(1);
    EXPECT_FALSE(platform::GetDefaultPrinterSettings(&hMode, &hNames));
    EXPECT_EQ(hMode, nullptr);
    EXPECT_EQ(hNames, nullptr);
    EXPECT_EQ(CreateFilePrinterDC(nullptr), nullptr);
    // A DC made before keeps working.
    EXPECT_EQ(GetDeviceCaps(before, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_TRUE(Rectangle(before, 0, 0, 10, 10));
    DeleteDC(before);

    platform::ResetPrinters();
    EXPECT_TRUE(platform::IsPrinterInstalled());
    HDC after = CreateFilePrinterDC(nullptr);
    EXPECT_NE(after, nullptr);
    DeleteDC(after);
    // The printer is installed again here, so it is the unknown name that makes this fail.
    EXPECT_EQ(CreateDC(nullptr, "Another Printer", nullptr, nullptr), nullptr);
}
