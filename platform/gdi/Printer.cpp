// Printer DCs: the default printer's settings as device mode and device
// names blocks, DCs with the page metrics of a printer's media and a device
// mode, the printer escapes for those metrics, and the "no printer" test
// switch.
#include "platform/gdi/Printer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/MetafileInternal.h"
#include "platform/gdi/PrintInternal.h"
#include "platform/gdi/PrinterList.h"

const char* const platform::kFilePrinterDriver = "kestrav";
const char* const platform::kFilePrinterName = "Print to File";
const char* const platform::kFilePrinterPort = "FILE:";

namespace {

using namespace platform::gdi;

bool s_bPrinterInstalled = true;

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

int TenthsMmToPixels(int nTenths, int nDpi)
{
    return int(((long long)nTenths * nDpi + 127) / 254);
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

HGLOBAL NewDevNames(const platform::PrinterInfo& printer)
{
    // The record, then the three names with their NULs.
    const char* names[] = {platform::kFilePrinterDriver, printer.strName.c_str(), printer.strPort.c_str()};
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

HDC CreateDC(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR /*pszPort*/, const DEVMODE* pDevMode)
{
    // The screen's DC, which callers ask for by the display driver's name.
    if (pszDriver != nullptr && strcasecmp(pszDriver, "DISPLAY") == 0)
        return GetScreenDC();
    platform::PrinterInfo printer;
    if (!s_bPrinterInstalled || !pszDevice || !platform::FindPrinter(pszDevice, &printer))
        return nullptr;
    DEVMODE dm = pDevMode ? *pDevMode : platform::DefaultDevModeFor(printer);
    const platform::PrinterMedia& media = platform::MatchMedia(printer, dm);
    // A paper the printer lacks keeps its width and length (the file printer
    // prints any paper); the printer's own media give the margins.
    SIZE paper = printer.bFilePrinter ? PaperSize(dm) : media.size;
    RECT margins = media.rcMargins;
    bool bLandscape = (dm.dmFields & DM_ORIENTATION) && dm.dmOrientation == DMORIENT_LANDSCAPE;
    if (bLandscape) {
        // The output turns a quarter anticlockwise, and the margins with it.
        std::swap(paper.cx, paper.cy);
        margins = RECT{margins.top, margins.right, margins.bottom, margins.left};
    }
    int nScale = (dm.dmFields & DM_SCALE) ? platform::ClampScale(dm.dmScale) : 100;
    const int nDpiX = printer.nDpiX, nDpiY = printer.nDpiY;

    auto dc = std::make_unique<DeviceContext>(DeviceContext::kPrinter);
    dc->m_nTechnology = DT_RASPRINTER;
    dc->m_nBitsPixel = 24;
    dc->m_nPhysWidth = TenthsMmToPixels(paper.cx, nDpiX);
    dc->m_nPhysHeight = TenthsMmToPixels(paper.cy, nDpiY);
    RECT px{TenthsMmToPixels(margins.left, nDpiX), TenthsMmToPixels(margins.top, nDpiY),
            TenthsMmToPixels(margins.right, nDpiX), TenthsMmToPixels(margins.bottom, nDpiY)};
    if (printer.bFilePrinter)
        px = RECT{nDpiX / 4, nDpiY / 4, nDpiX / 4, nDpiY / 4};  // exactly the quarter inch
    dc->m_nPhysOffsetX = px.left;
    dc->m_nPhysOffsetY = px.top;
    dc->m_nHorzRes = std::max(1, dc->m_nPhysWidth - px.left - px.right);
    dc->m_nVertRes = std::max(1, dc->m_nPhysHeight - px.top - px.bottom);
    // The scale shows as the logical inch: the same pixels hold a page
    // 100 / scale times as large. Never 0, so no caller divides by it.
    dc->m_nDpiX = std::max(1, nDpiX * nScale / 100);
    dc->m_nDpiY = std::max(1, nDpiY * nScale / 100);
    // Drawing is recorded; a print job plays each page's recording.
    dc->m_pRecorder.reset(new EmfRecorder(*dc, nullptr, std::u16string()));
    HDC hdc = static_cast<HDC>(RegisterObject(std::move(dc)));

    PrinterDCInfo info;
    info.strPrinter = printer.strName;
    info.strMedia = media.strName;
    info.bFilePrinter = printer.bFilePrinter != FALSE;
    info.bTakesPdf = printer.bTakesPdf != FALSE;
    info.bLandscape = bLandscape;
    info.nDpiX = nDpiX;
    info.nDpiY = nDpiY;
    SetPrinterDCInfo(hdc, info);
    return hdc;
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
    platform::PrinterInfo printer;
    if (!platform::FindPrinter(platform::GetDefaultPrinterName().c_str(), &printer))
        return FALSE;
    DEVMODE dm = platform::DefaultDevModeFor(printer);
    HGLOBAL hMode = NewBlock(&dm, sizeof dm);
    HGLOBAL hNames = NewDevNames(printer);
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
