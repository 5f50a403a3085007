// Printers through libcups, and the print-to-file printer.
#include "platform/gdi/PrinterList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <langinfo.h>
#include <locale.h>

#include "platform/gdi/Printer.h"

namespace platform {

namespace {

// A paper the device mode has a code for, upright. The name is what the user sees, not the media
// name CUPS uses.
struct KnownPaper {
    short nCode;
    int nWidth;  // tenths of a millimetre
    int nLength;
    const char* pszName;
};
constexpr KnownPaper kKnownPapers[] = {
    {DMPAPER_A4, 2100, 2970, "A4"},       {DMPAPER_LETTER, 2159, 2794, "Letter"},
    {DMPAPER_A3, 2970, 4200, "A3"},       {DMPAPER_A5, 1480, 2100, "A5"},
    {DMPAPER_LEGAL, 2159, 3556, "Legal"}, {DMPAPER_TABLOID, 2794, 4318, "Tabloid"},
};
// What the device mode's fields can hold.
constexpr int kMaxPaper = 32767;
// Resolutions outside this are taken as misstated.
constexpr int kMinDpi = 72;
constexpr int kMaxDpi = 2400;
// The scheduler gets this long to answer before no printers are assumed.
constexpr int kConnectMs = 1000;

// Allows one millimetre either way, since sources round differently: 2160 x 2790 is still Letter
// (2159 x 2794). A sheet given sideways, 2970 x 2100, does not match A4.
const KnownPaper* KnownBySize(int cx, int cy)
{
    for (const KnownPaper& p : kKnownPapers) {
        if (std::abs(p.nWidth - cx) <= 10 && std::abs(p.nLength - cy) <= 10)
            return &p;
    }
    return nullptr;
}

// Builds a media entry in tenths of a millimetre. The size stays as given even when a known paper
// lends its code and display name.
PrinterMedia MediaOf(const char* pszName, int cx, int cy, RECT margins)
{
    PrinterMedia m;
    m.strName = pszName ? pszName : "";
    m.size = SIZE{cx, cy};
    // Negative margins, or margins leaving nothing to print on, count as none.
    if (margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0
        || margins.left + margins.right >= cx || margins.top + margins.bottom >= cy)
        margins = RECT{0, 0, 0, 0};
    m.rcMargins = margins;
    if (const KnownPaper* p = KnownBySize(cx, cy)) {
        m.nPaperCode = p->nCode;
        m.strDisplay = p->pszName;
    } else {
        m.strDisplay = m.strName.empty() ? "Custom" : m.strName;
    }
    return m;
}

// An unstated resolution becomes 300; others are held to the limits, so 50 gives 72 and 4800 gives
// 2400. The result is above 0, and page metrics and scales divide by it.
int SaneDpi(int nDpi)
{
    return nDpi <= 0 ? 300 : std::clamp(nDpi, kMinDpi, kMaxDpi);
}

// EnumPrinters decides whether this printer is the default; an entry taken straight from here has
// not had that decided.
PrinterInfo FilePrinter()
{
    PrinterInfo info;
    info.strName = kFilePrinterName;
    info.strPort = kFilePrinterPort;
    info.strState = "Idle";
    info.bFilePrinter = TRUE;
    info.media.push_back(FilePrinterPaper());
    return info;
}

// One destination's printer: media, resolution, colour, state.
PrinterInfo ReadDest(http_t* http, cups_dest_t* dest)
{
    PrinterInfo info;
    info.strName = dest->name;
    info.bDefault = dest->is_default ? TRUE : FALSE;
    if (const char* s = cupsGetOption("printer-location", dest->num_options, dest->options))
        info.strLocation = s;
    if (const char* s = cupsGetOption("device-uri", dest->num_options, dest->options))
        info.strPort = s;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    // IPP numbers the states 3 idle, 4 processing and 5 stopped; a missing state reads as idle.
    int nState = state ? std::atoi(state) : 3;
    info.strState = nState == 5 ? "Stopped" : nState == 4 ? "Printing" : "Idle";
    if (const char* s = cupsGetOption("printer-type", dest->num_options, dest->options))
        info.bColor = (std::strtoul(s, nullptr, 10) & CUPS_PRINTER_COLOR) ? TRUE : FALSE;

    // Asks the printer itself and may fail. The entry then keeps its preset resolution and format
    // and gets the fallback paper below, so the printer is still listed.
    cups_dinfo_t* dinfo = cupsCopyDestInfo(http, dest);
    if (dinfo) {
        int nCount = cupsGetDestMediaCount(http, dest, dinfo, 0);
        for (int i = 0; i < nCount; ++i) {
            cups_size_t size{};
            if (!cupsGetDestMediaByIndex(http, dest, dinfo, i, 0, &size))
                continue;
            // Hundredths of a millimetre in, tenths out; papers of no size or
            // beyond what a device mode holds are left out.
            int cx = size.width / 10, cy = size.length / 10;
            if (cx <= 0 || cy <= 0 || cx > kMaxPaper || cy > kMaxPaper)
                continue;
            RECT margins{size.left / 10, size.top / 10, size.right / 10, size.bottom / 10};
            info.media.push_back(MediaOf(size.media, cx, cy, margins));
        }
        cups_size_t def{};
        if (cupsGetDestMediaDefault(http, dest, dinfo, 0, &def)) {
            // Looked up by name, because skipped papers make positions in this list differ from
            // those in CUPS. A default that was itself skipped leaves nDefaultMedia as it was.
            auto it = std::find_if(info.media.begin(), info.media.end(),
                                   [&](const PrinterMedia& m) { return m.strName == def.media; });
            if (it != info.media.end())
                info.nDefaultMedia = int(it - info.media.begin());
        }
        if (ipp_attribute_t* a = cupsFindDestDefault(http, dest, dinfo, "printer-resolution")) {
            ipp_res_t units;
            int y = 0;
            int x = ippGetResolution(a, 0, &y, &units);
            // Converted to dots per inch and rounded: 118 per centimetre is 299.72, so 300.
            if (units == IPP_RES_PER_CM) {
                x = int(std::lround(x * 2.54));
                y = int(std::lround(y * 2.54));
            }
            info.nDpiX = x;
            info.nDpiY = y;
        }
        if (ipp_attribute_t* a = cupsFindDestSupported(http, dest, dinfo, "document-format"))
            info.bTakesPdf = ippContainsString(a, "application/pdf") ? TRUE : FALSE;
        cupsFreeDestInfo(dinfo);
    }
    info.nDpiX = SaneDpi(info.nDpiX);
    info.nDpiY = SaneDpi(info.nDpiY);
    // Gives every printer read here at least one paper, which MatchMedia can then fall back on.
    if (info.media.empty())
        info.media.push_back(FilePrinterPaper());
    return info;
}

}  // namespace

std::vector<PrinterInfo> EnumPrinters(PrinterListState* pState)
{
    // Set first, so it also stands when printers are switched off or the connection fails.
    if (pState)
        *pState = PrinterListState::kNoService;
    std::vector<PrinterInfo> printers;
    if (!IsPrinterInstalled())
        return printers;
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs, nullptr);
    if (http) {
        cups_dest_t* dests = nullptr;
        int nDests = cupsGetDests2(http, &dests);
        for (int i = 0; i < nDests; ++i) {
            // An instance is a saved set of options for a queue that has its own entry, so it is
            // not listed again.
            if (!dests[i].instance)
                printers.push_back(ReadDest(http, &dests[i]));
        }
        // ReadDest copied the strings it needed, so the destinations can go before the list is
        // used.
        cupsFreeDests(nDests, dests);
        httpClose(http);
        // Judged before the file printer is added; after that the list is not empty and
        // kNoPrinters could not be told.
        if (pState)
            *pState = printers.empty() ? PrinterListState::kNoPrinters : PrinterListState::kPrinters;
    }
    PrinterInfo file = FilePrinter();
    // The file printer is the default when the scheduler names none.
    file.bDefault =
        std::none_of(printers.begin(), printers.end(), [](const PrinterInfo& p) { return p.bDefault; })
        ? TRUE
        : FALSE;
    printers.push_back(std::move(file));
    return printers;
}

// Fills pInfo when it is given; with null it just tells whether the printer exists.
BOOL FindPrinter(const char* pszName, PrinterInfo* pInfo)
{
    if (!pszName || !IsPrinterInstalled())
        return FALSE;
    // Answered without the scheduler, so printing to a file does not wait for a connection. A
    // queue of the same name is hidden by it.
    if (std::strcmp(pszName, kFilePrinterName) == 0) {
        if (pInfo)
            *pInfo = FilePrinter();
        return TRUE;
    }
    // Each call asks the scheduler and every printer afresh, which can be slow; callers should
    // keep the result. Moving the entry out is fine, as the list is dropped on return.
    for (PrinterInfo& info : EnumPrinters()) {
        if (info.strName == pszName) {
            if (pInfo)
                *pInfo = std::move(info);
            return TRUE;
        }
    }
    return FALSE;
}

std::string GetDefaultPrinterName()
{
    for (const PrinterInfo& info : EnumPrinters()) {
        if (info.bDefault)
            return info.strName;
    }
    // Reached when the list is empty, with printers switched off; otherwise one entry carries the
    // default flag.
    return kFilePrinterName;
}

PrinterMedia FilePrinterPaper()
{
    int cx = 2100, cy = 2970;
    // The usual locale order: LC_ALL, then LC_PAPER, then LANG, an empty value counting as unset.
    // A locale that cannot be loaded leaves A4.
    const char* pszPaper = std::getenv("LC_ALL");
    if (!pszPaper || !*pszPaper)
        pszPaper = std::getenv("LC_PAPER");
    if (!pszPaper || !*pszPaper)
        pszPaper = std::getenv("LANG");
    if (pszPaper && *pszPaper) {
        if (locale_t loc = newlocale(LC_PAPER_MASK, pszPaper, locale_t(0))) {
            // glibc answers the paper in millimetres.
            int w = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, loc)));
            int h = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, loc)));
            // A US locale gives 216 x 279 mm, stored as 2160 x 2790, which MediaOf still
            // recognises as Letter. Sizes beyond the device mode's fields keep A4.
            if (w > 0 && h > 0 && w * 10 <= kMaxPaper && h * 10 <= kMaxPaper) {
                cx = w * 10;
                cy = h * 10;
            }
            freelocale(loc);
        }
    }
    // The file printer keeps a quarter inch clear on every side, as most
    // printers must, so a file prints the same on them.
    PrinterMedia m = MediaOf(nullptr, cx, cy, RECT{64, 64, 64, 64});
    // Other papers get a name made from whole millimetres, even those with a code: A5 becomes
    // "custom_148x210mm".
    m.strName = m.nPaperCode == DMPAPER_LETTER ? "na_letter_8.5x11in"
        : m.nPaperCode == DMPAPER_A4
        ? "iso_a4_210x297mm"
        : "custom_" + std::to_string(cx / 10) + "x" + std::to_string(cy / 10) + "mm";
    return m;
}

// Tries the paper code, then width and length within a millimetre, then the printer's default. The
// result refers into info, which must outlive it.
const PrinterMedia& MatchMedia(const PrinterInfo& info, const DEVMODE& dm)
{
    // Static because a reference to it is returned.
    static const PrinterMedia s_none = MediaOf("iso_a4_210x297mm", 2100, 2970, RECT{0, 0, 0, 0});
    if (info.media.empty())
        return s_none;
    if ((dm.dmFields & DM_PAPERSIZE) && dm.dmPaperSize > 0) {
        for (const PrinterMedia& m : info.media) {
            if (m.nPaperCode == dm.dmPaperSize)
                return m;
        }
    }
    if ((dm.dmFields & DM_PAPERWIDTH) && (dm.dmFields & DM_PAPERLENGTH)) {
        for (const PrinterMedia& m : info.media) {
            if (std::abs(m.size.cx - dm.dmPaperWidth) <= 10 && std::abs(m.size.cy - dm.dmPaperLength) <= 10)
                return m;
        }
    }
    // The clamp keeps a stale or unset index inside the list.
    int n = std::clamp(info.nDefaultMedia, 0, int(info.media.size()) - 1);
    return info.media[size_t(n)];
}

short ClampScale(int nScale)
{
    // 0, which a device mode holds when the printer cannot scale, means full size; 5 becomes 10
    // and 1000 becomes 400.
    return nScale <= 0 ? 100 : short(std::clamp(nScale, 10, 400));
}

DEVMODE DefaultDevModeFor(const PrinterInfo& info)
{
    DEVMODE dm{};
    // The record starts zeroed and its last byte is left alone, so a name cut at 31 characters
    // still ends in a NUL.
    std::strncpy(dm.dmDeviceName, info.strName.c_str(), CCHDEVICENAME - 1);
    dm.dmSize = sizeof(DEVMODE);
    dm.dmFields = DM_ORIENTATION | DM_SCALE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR | DM_YRESOLUTION;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    // No paper bit is set yet, so this picks the printer's default media.
    const PrinterMedia& m = MatchMedia(info, dm);
    if (m.nPaperCode) {
        dm.dmFields |= DM_PAPERSIZE;
        dm.dmPaperSize = m.nPaperCode;
    } else {
        // A paper without a code is described by its size, which MatchMedia finds again. ReadDest
        // and FilePrinterPaper keep sizes to 32767, so they fit a SHORT.
        dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        dm.dmPaperWidth = SHORT(m.size.cx);
        dm.dmPaperLength = SHORT(m.size.cy);
    }
    dm.dmScale = 100;
    dm.dmCopies = 1;
    dm.dmPrintQuality = SHORT(info.nDpiX);
    dm.dmYResolution = SHORT(info.nDpiY);
    dm.dmColor = info.bColor ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    return dm;
}

}  // namespace platform
