// The print-to-file printer: its default settings as device mode and device
// names blocks, its DCs with the page metrics a device mode asks for, the
// printer escapes for those metrics, and the "no printer" test switch.
#include "platform/gdi/Printer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafileInternal.h"

const char* const platform::kFilePrinterDriver = "kestrav";
const char* const platform::kFilePrinterName = "Print to File";
const char* const platform::kFilePrinterPort = "FILE:";

namespace {

using namespace platform::gdi;

bool s_bPrinterInstalled = true;

// The printer's resolution and the unprintable border it keeps on every
// side of the paper (a quarter inch).
constexpr int kDpi = 300;
constexpr int kBorder = kDpi / 4;

// Paper sizes in tenths of a millimetre.
struct Paper {
    short nCode;
    int nWidth;
    int nLength;
};
constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, 2159, 2794}, {DMPAPER_TABLOID, 2794, 4318}, {DMPAPER_LEGAL, 2159, 3556},
    {DMPAPER_A3, 2970, 4200},     {DMPAPER_A4, 2100, 2970},      {DMPAPER_A5, 1480, 2100},
};
// Papers from five centimetres a side up to what the fields hold; a device
// mode asking for less is held to that.
constexpr int kMinPaper = 500;
constexpr int kMaxPaper = 32767;

DEVMODE DefaultDevMode()
{
    DEVMODE dm{};
    std::strncpy(dm.dmDeviceName, platform::kFilePrinterName, CCHDEVICENAME - 1);
    dm.dmSize = sizeof(DEVMODE);
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR
        | DM_YRESOLUTION;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    // A4 whatever the desktop's language: the printer's answers never
    // depend on the user's locale.
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmScale = 100;
    dm.dmCopies = 1;
    dm.dmPrintQuality = kDpi;
    dm.dmColor = DMCOLOR_COLOR;
    dm.dmYResolution = kDpi;
    return dm;
}

// The paper a device mode asks for, tenths of a millimetre, portrait: the
// paper code's size (A4 for codes the printer lacks), with the width and
// length fields replacing it when set.
SIZE PaperSize(const DEVMODE& dm)
{
    SIZE size{2100, 2970};
    if (dm.dmFields & DM_PAPERSIZE) {
        auto it = std::find_if(std::begin(kPapers), std::end(kPapers),
                               [&](const Paper& p) { return p.nCode == dm.dmPaperSize; });
        if (it != std::end(kPapers))
            size = SIZE{it->nWidth, it->nLength};
    }
    if ((dm.dmFields & DM_PAPERWIDTH) && dm.dmPaperWidth > 0)
        size.cx = std::clamp<int>(dm.dmPaperWidth, kMinPaper, kMaxPaper);
    if ((dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperLength > 0)
        size.cy = std::clamp<int>(dm.dmPaperLength, kMinPaper, kMaxPaper);
    return size;
}

int TenthsMmToPixels(int nTenths)
{
    return (nTenths * kDpi + 127) / 254;
}

HGLOBAL NewBlock(const void* data, size_t cb)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb);
    if (void* p = h ? GlobalLock(h) : nullptr) {
        std::memcpy(p, data, cb);
        GlobalUnlock(h);
    }
    return h;
}

HGLOBAL NewDevNames()
{
    // The record, then the three names with their NULs.
    const char* names[] = {platform::kFilePrinterDriver, platform::kFilePrinterName,
                           platform::kFilePrinterPort};
    std::vector<char> bytes(sizeof(DEVNAMES));
    WORD offsets[3] = {};
    for (int i = 0; i < 3; ++i) {
        offsets[i] = WORD(bytes.size());
        bytes.insert(bytes.end(), names[i], names[i] + std::strlen(names[i]) + 1);
    }
    DEVNAMES dn{offsets[0], offsets[1], offsets[2], DN_DEFAULTPRN};
    std::memcpy(bytes.data(), &dn, sizeof dn);
    return NewBlock(bytes.data(), bytes.size());
}

// The name at offset nOffset of a device names block of cb bytes, or null
// when it does not end inside the block.
const char* NameAt(const char* block, size_t cb, WORD nOffset)
{
    if (nOffset < sizeof(DEVNAMES) || nOffset >= cb)
        return nullptr;
    const char* name = block + nOffset;
    return std::memchr(name, 0, cb - nOffset) ? name : nullptr;
}

}  // namespace

HDC CreateDC(LPCSTR /*pszDriver*/, LPCSTR pszDevice, LPCSTR /*pszPort*/, const DEVMODE* pDevMode)
{
    if (!s_bPrinterInstalled || !pszDevice || std::strcmp(pszDevice, platform::kFilePrinterName) != 0)
        return nullptr;
    DEVMODE dm = DefaultDevMode();
    if (pDevMode)
        dm = *pDevMode;
    SIZE paper = PaperSize(dm);
    if ((dm.dmFields & DM_ORIENTATION) && dm.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(paper.cx, paper.cy);

    auto dc = std::make_unique<DeviceContext>(DeviceContext::kPrinter);
    dc->m_nTechnology = DT_RASPRINTER;
    dc->m_nDpiX = kDpi;
    dc->m_nDpiY = kDpi;
    dc->m_nBitsPixel = 24;
    dc->m_nPhysWidth = TenthsMmToPixels(paper.cx);
    dc->m_nPhysHeight = TenthsMmToPixels(paper.cy);
    dc->m_nPhysOffsetX = kBorder;
    dc->m_nPhysOffsetY = kBorder;
    dc->m_nHorzRes = dc->m_nPhysWidth - 2 * kBorder;
    dc->m_nVertRes = dc->m_nPhysHeight - 2 * kBorder;
    // FIXME(issue 55): a print job (StartDoc, StartPage, EndPage, EndDoc)
    // that hands each page's recording to the print-to-file output; until
    // then drawing is recorded and dropped with the DC.
    dc->m_pRecorder.reset(new EmfRecorder(*dc, nullptr, std::u16string()));
    return static_cast<HDC>(RegisterObject(std::move(dc)));
}

HDC CreatePrinterDCFromHandles(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    size_t cbNames = GlobalSize(hDevNames);
    if (cbNames < sizeof(DEVNAMES))
        return nullptr;
    if (hDevMode && GlobalSize(hDevMode) < sizeof(DEVMODE))
        return nullptr;
    const char* names = static_cast<const char*>(GlobalLock(hDevNames));
    DEVNAMES dn;
    std::memcpy(&dn, names, sizeof dn);
    const char* driver = NameAt(names, cbNames, dn.wDriverOffset);
    const char* device = NameAt(names, cbNames, dn.wDeviceOffset);
    const char* port = NameAt(names, cbNames, dn.wOutputOffset);
    const DEVMODE* dm = hDevMode ? static_cast<const DEVMODE*>(GlobalLock(hDevMode)) : nullptr;
    // A name running off its block means a damaged block.
    HDC hdc = driver && device && port ? CreateDC(driver, device, port, dm) : nullptr;
    if (hDevMode)
        GlobalUnlock(hDevMode);
    GlobalUnlock(hDevNames);
    return hdc;
}

int Escape(HDC hdc, int nEscape, int cbInput, LPCSTR pvIn, LPVOID pvOut)
{
    DeviceContext* dc = DCFromHandle(hdc);
    if (!dc)
        return 0;
    bool bPrinter = dc->m_nTechnology == DT_RASPRINTER;
    switch (nEscape) {
    case QUERYESCSUPPORT: {
        if (!pvIn || cbInput < int(sizeof(int)))
            return 0;
        int nAsked = 0;
        std::memcpy(&nAsked, pvIn, sizeof nAsked);
        return bPrinter && (nAsked == GETPHYSPAGESIZE || nAsked == GETPRINTINGOFFSET) ? 1 : 0;
    }
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
        if (!bPrinter || !pvOut)
            return 0;
        POINT pt = nEscape == GETPHYSPAGESIZE ? POINT{dc->m_nPhysWidth, dc->m_nPhysHeight}
                                              : POINT{dc->m_nPhysOffsetX, dc->m_nPhysOffsetY};
        std::memcpy(pvOut, &pt, sizeof pt);
        return 1;
    }
    default:
        return 0;
    }
}

BOOL platform::GetDefaultPrinterSettings(HGLOBAL* phDevMode, HGLOBAL* phDevNames)
{
    *phDevMode = nullptr;
    *phDevNames = nullptr;
    if (!s_bPrinterInstalled)
        return FALSE;
    DEVMODE dm = DefaultDevMode();
    HGLOBAL hMode = NewBlock(&dm, sizeof dm);
    HGLOBAL hNames = NewDevNames();
    if (!hMode || !hNames) {
        GlobalFree(hMode);
        GlobalFree(hNames);
        return FALSE;
    }
    *phDevMode = hMode;
    *phDevNames = hNames;
    return TRUE;
}

void platform::SetPrinterInstalled(BOOL bInstalled)
{
    s_bPrinterInstalled = bInstalled != FALSE;
}

BOOL platform::IsPrinterInstalled()
{
    return s_bPrinterInstalled;
}

void platform::ResetPrinters()
{
    s_bPrinterInstalled = true;
}
