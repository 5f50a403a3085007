// Reading and writing the print dialogs' device mode and device names.
#include "platform/user/PrintDialogBlocks.h"

#include <cstring>
#include <vector>

#include "platform/base/GlobalMemory.h"

namespace platform::printdlg {

namespace {

// A name at a character offset of a block, when it ends inside the block.
bool NameAt(const char* pBytes, size_t nSize, size_t nOffset, std::string* pName)
{
    // Offsets count from the start of the block, so one below sizeof(DEVNAMES) would point into
    // the header itself, and one at nSize or beyond would leave the block.
    if (nOffset < sizeof(DEVNAMES) || nOffset >= nSize)
        return false;
    // The search covers only the bytes left in the block, so an unterminated name is refused and
    // not read past the end.
    const void* pEnd = std::memchr(pBytes + nOffset, '\0', nSize - nOffset);
    if (pEnd == nullptr)
        return false;
    pName->assign(pBytes + nOffset, static_cast<const char*>(pEnd));
    return true;
}

// Clearing the whole field and copying at most CCHDEVICENAME - 1 characters keeps the name
// terminated. A longer name is cut, which is why DevModeFrom compares only that many characters.
void SetName(DEVMODE& dm, const std::string& strName)
{
    std::memset(dm.dmDeviceName, 0, sizeof dm.dmDeviceName);
    std::strncpy(dm.dmDeviceName, strName.c_str(), CCHDEVICENAME - 1);
}

}  // namespace

std::string DeviceNameOf(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    std::string strName;
    // The size must exceed the header: a block of exactly sizeof(DEVNAMES) has no room for a name.
    if (hDevNames != nullptr && GlobalSize(hDevNames) > sizeof(DEVNAMES)) {
        const auto* pBytes = static_cast<const char*>(GlobalLock(hDevNames));
        if (pBytes != nullptr) {
            const auto* pNames = reinterpret_cast<const DEVNAMES*>(pBytes);
            const bool bFound = NameAt(pBytes, GlobalSize(hDevNames), pNames->wDeviceOffset, &strName);
            GlobalUnlock(hDevNames);
            // An empty device name counts as none, so the device mode is asked next.
            if (bFound && !strName.empty())
                return strName;
        }
    }
    strName.clear();
    if (hDevMode != nullptr && GlobalSize(hDevMode) >= sizeof(DEVMODE)) {
        const auto* pMode = static_cast<const DEVMODE*>(GlobalLock(hDevMode));
        if (pMode != nullptr) {
            // A name that fills all CCHDEVICENAME characters without a terminator is ignored, and
            // the answer stays empty.
            const void* pEnd = std::memchr(pMode->dmDeviceName, '\0', CCHDEVICENAME);
            if (pEnd != nullptr)
                strName.assign(pMode->dmDeviceName, static_cast<const char*>(pEnd));
            GlobalUnlock(hDevMode);
        }
    }
    return strName;
}

DEVMODE DevModeFor(const PrinterInfo& info)
{
    DEVMODE dm = DefaultDevModeFor(info);
    dm.dmSize = sizeof(DEVMODE);
    // The mode made here is the bare structure, with no driver bytes after it.
    dm.dmDriverExtra = 0;
    SetName(dm, info.strName);
    if (dm.dmOrientation != DMORIENT_LANDSCAPE)
        dm.dmOrientation = DMORIENT_PORTRAIT;
    // This has to come before DM_SCALE is set below: ScaleOf answers 100 while the flag is
    // missing, whatever dmScale holds.
    dm.dmScale = static_cast<SHORT>(ScaleOf(dm));
    dm.dmFields |= DM_ORIENTATION | DM_SCALE;
    // A default is chosen only when the mode gives its paper neither by code nor by width.
    if ((dm.dmFields & (DM_PAPERSIZE | DM_PAPERWIDTH)) == 0 && !info.media.empty()) {
        // An index outside the list falls back to the first entry: 5 with three media gives 0. A
        // negative one becomes huge in the cast and ends the same way.
        const size_t nDefault = static_cast<size_t>(info.nDefaultMedia) < info.media.size()
            ? static_cast<size_t>(info.nDefaultMedia)
            : 0;
        SetPaper(dm, info.media[nDefault]);
    }
    return dm;
}

DEVMODE DevModeFrom(HGLOBAL hDevMode, const PrinterInfo& info)
{
    if (hDevMode == nullptr || GlobalSize(hDevMode) < sizeof(DEVMODE))
        return DevModeFor(info);
    const auto* pMode = static_cast<const DEVMODE*>(GlobalLock(hDevMode));
    if (pMode == nullptr)
        return DevModeFor(info);
    // The copy takes just the structure, even from a larger block, so the caller's block can be
    // unlocked at once.
    DEVMODE dm = *pMode;
    GlobalUnlock(hDevMode);
    // A mode of another printer keeps what the new printer can take: the
    // orientation, the scale and the paper where it has it.
    if (std::strncmp(dm.dmDeviceName, info.strName.c_str(), CCHDEVICENAME - 1) != 0) {
        const DEVMODE old = dm;
        dm = DevModeFor(info);
        dm.dmOrientation = old.dmOrientation;
        dm.dmScale = old.dmScale;
        // The match needs the old mode, since dm already holds the new printer's defaults. With no
        // media listed, the paper DevModeFor left stays.
        if (!info.media.empty())
            SetPaper(dm, MatchMedia(info, old));
    }
    // A mode that already named this printer comes here as the caller stored it, so its size,
    // driver bytes and orientation are put right too.
    dm.dmSize = sizeof(DEVMODE);
    dm.dmDriverExtra = 0;
    SetName(dm, info.strName);
    if (dm.dmOrientation != DMORIENT_LANDSCAPE)
        dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmScale = static_cast<SHORT>(ScaleOf(dm));
    dm.dmFields |= DM_ORIENTATION | DM_SCALE;
    return dm;
}

// The code and the measures exclude each other: setting one zeroes the other and drops its flags,
// so that a mode used before for another kind of paper doesn't claim both.
void SetPaper(DEVMODE& dm, const PrinterMedia& media)
{
    if (media.nPaperCode != 0) {
        dm.dmPaperSize = media.nPaperCode;
        dm.dmPaperWidth = 0;
        dm.dmPaperLength = 0;
        dm.dmFields = (dm.dmFields | DM_PAPERSIZE) & ~static_cast<DWORD>(DM_PAPERWIDTH | DM_PAPERLENGTH);
    } else {
        dm.dmPaperSize = 0;
        dm.dmPaperWidth = static_cast<SHORT>(media.size.cx);
        dm.dmPaperLength = static_cast<SHORT>(media.size.cy);
        dm.dmFields = (dm.dmFields | DM_PAPERWIDTH | DM_PAPERLENGTH) & ~static_cast<DWORD>(DM_PAPERSIZE);
    }
}

int ScaleOf(const DEVMODE& dm)
{
    // A stored scale outside 10..400 would make the metrics absurd.
    if ((dm.dmFields & DM_SCALE) == 0 || dm.dmScale <= 0)
        return 100;
    // Just positive scales get here: 5 becomes 10 and 650 becomes 400, while 0 or less was
    // answered with 100 above.
    return dm.dmScale < 10 ? 10 : dm.dmScale > 400 ? 400 : dm.dmScale;
}

// Builds the names in a local buffer, then gets both blocks, and only then touches the record, so
// that a failure on the way leaves the caller's handles as they were.
bool WriteBlocks(PRINTDLG& pd, const PrinterInfo& info, const DEVMODE& dm)
{
    const std::string strDriver = kFilePrinterDriver;
    const std::string strPort = info.strPort.empty() ? std::string(kFilePrinterPort) : info.strPort;
    const std::string* names[] = {&strDriver, &info.strName, &strPort};
    // Room for the header comes first; it is filled in once the offsets are known.
    std::vector<char> bytes(sizeof(DEVNAMES));
    WORD offsets[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The offsets are WORDs, so names that would take the block past 0xFFFF bytes are refused
        // before an offset could wrap.
        if (bytes.size() + names[i]->size() + 1 > 0xFFFF)
            return false;
        offsets[i] = static_cast<WORD>(bytes.size());
        bytes.insert(bytes.end(), names[i]->begin(), names[i]->end());
        bytes.push_back('\0');
    }
    DEVNAMES header{offsets[0], offsets[1], offsets[2], static_cast<WORD>(info.bDefault ? DN_DEFAULTPRN : 0)};
    std::memcpy(bytes.data(), &header, sizeof header);

    const HGLOBAL hNames = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (hNames == nullptr)
        return false;
    // A large enough mode block is written in place, so the handle the caller holds stays valid.
    const bool bReuseMode = pd.hDevMode != nullptr && GlobalSize(pd.hDevMode) >= sizeof(DEVMODE);
    const HGLOBAL hMode = bReuseMode ? pd.hDevMode : GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVMODE));
    if (hMode == nullptr) {
        GlobalFree(hNames);
        return false;
    }
    std::memcpy(GlobalLock(hNames), bytes.data(), bytes.size());
    GlobalUnlock(hNames);
    std::memcpy(GlobalLock(hMode), &dm, sizeof dm);
    GlobalUnlock(hMode);
    // The old blocks go only now, with both new ones in hand. A reused mode block must not be
    // freed, as hMode is the same handle.
    if (pd.hDevNames != nullptr)
        GlobalFree(pd.hDevNames);
    if (!bReuseMode && pd.hDevMode != nullptr)
        GlobalFree(pd.hDevMode);
    pd.hDevNames = hNames;
    pd.hDevMode = hMode;
    return true;
}

}  // namespace platform::printdlg
