// Clipboard data to and from desktop bytes: text through the code-page rule,
// pictures through DesktopImages, file lists through UriList, registered
// formats as their blocks' bytes.
#include "platform/host/gtk/DesktopData.h"

#include <glib.h>

#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/PackedDib.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/host/gtk/DesktopFormats.h"
#include "platform/host/gtk/DesktopText.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"
#include "platform/ole/UriList.h"

namespace platform::gtkhost {
namespace {

// Converts clipboard data in both directions by switching on the format and then on the target:
// DataFromDesktop builds a new handle from received bytes, and DataToDesktop fills a string from a
// handle. Incoming pictures for CF_DIB and CF_BITMAP pass through a packed DIB held in a string.
// An empty string means failure in the picture steps, so a failed decode ends as a null handle or
// as false. Block and BlockBytes carry plain bytes into and out of global memory, and no state is
// kept between calls.
HANDLE Block(const void* bytes, size_t cb)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, cb);
    if (h == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(h), bytes, cb);
    GlobalUnlock(h);
    return h;
}

// The length comes from GlobalSize, so zero bytes inside the block are kept. A block that cannot
// be locked gives an empty string, which DataToDesktop reports as false.
std::string BlockBytes(HANDLE h)
{
    const size_t cb = GlobalSize(h);
    const void* p = GlobalLock(h);
    if (p == nullptr)
        return {};
    std::string bytes(static_cast<const char*>(p), cb);
    GlobalUnlock(h);
    return bytes;
}

bool IsBmp(std::string_view target)
{
    // FormatsOfTargets accepts the same three spellings. One added there but not here would be
    // listed as a picture and then yield an empty DIB.
    return target == kBmp || target == "image/x-bmp" || target == "image/x-MS-bmp";
}

std::string DibOfPicture(std::string_view target, std::string_view bytes)
{
    return IsBmp(target) ? BmpToDib(bytes) : target == kPng ? PngToDib(bytes) : std::string();
}

HANDLE PaletteOf(const std::vector<PALETTEENTRY>& colors)
{
    // No colors covers a target that is neither BMP nor PNG as well, since DataFromDesktop passes
    // an empty vector for it.
    if (colors.empty())
        return nullptr;
    // LOGPALETTE already contains one entry, so the buffer is one entry larger than needed: 256
    // colors take 8 + 256 * 4 = 1032 bytes.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(colors.size());
    std::memcpy(palette->palPalEntry, colors.data(), colors.size() * sizeof(PALETTEENTRY));
    return CreatePalette(palette);
}

HANDLE TextFormat(UINT format, std::string_view bytes)
{
    // A zero ends the text, as it ends CF_TEXT.
    const std::string_view utf8 = bytes.substr(0, bytes.find('\0'));
    // This has to follow the cut at the zero: given a length, g_utf8_validate treats a zero byte
    // as invalid. "ab", a zero and then garbage passes as "ab".
    if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr))
        return nullptr;
    // UTF-16 is made straight from the UTF-8, so it does not depend on the code page that
    // TextFromDesktop settles on for the other two formats.
    if (format == CF_UNICODETEXT) {
        const std::string crlf = CrLfLines(utf8);
        glong units = 0;
        gunichar2* utf16 =
            g_utf8_to_utf16(crlf.data(), static_cast<glong>(crlf.size()), nullptr, &units, nullptr);
        if (utf16 == nullptr)
            return nullptr;
        // The unit count leaves out the terminating zero that GLib writes, so one more unit is
        // copied: "hi" is 2 units and becomes a block of 6 bytes.
        HANDLE h = Block(utf16, (static_cast<size_t>(units) + 1) * sizeof(gunichar2));
        g_free(utf16);
        return h;
    }
    const IncomingText incoming = TextFromDesktop(utf8);
    // CF_TEXT and CF_LOCALE are requested separately but run the same conversion on the same
    // bytes, which keeps the locale in step with the text. An lcid of 0 means there is no locale
    // to give.
    if (format == CF_LOCALE)
        return incoming.lcid != 0 ? Block(&incoming.lcid, 4) : nullptr;
    return Block(incoming.text.c_str(), incoming.text.size() + 1);
}

}  // namespace

HANDLE DataFromDesktop(UINT format, std::string_view target, std::string_view bytes)
{
    // The upper bound also keeps the size within a UINT for the metafile case below.
    if (bytes.empty() || bytes.size() > kMaxIncomingBytes)
        return nullptr;
    switch (format) {
    case CF_TEXT:
    case CF_LOCALE:
    case CF_UNICODETEXT:
        return TextFormat(format, bytes);
    case CF_DIB: {
        const std::string dib = DibOfPicture(target, bytes);
        return dib.empty() ? nullptr : Block(dib.data(), dib.size());
    }
    case CF_BITMAP: {
        const std::string dib = DibOfPicture(target, bytes);
        return dib.empty() ? nullptr : CreateBitmapFromPackedDib(dib.data(), dib.size());
    }
    case CF_PALETTE:
        return PaletteOf(IsBmp(target)        ? DibColors(BmpToDib(bytes))
                             : target == kPng ? PngColors(bytes)
                                              : std::vector<PALETTEENTRY>{});
    case CF_ENHMETAFILE:
        return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()),
                                  reinterpret_cast<const BYTE*>(bytes.data()));
    case CF_HDROP: {
        std::vector<CString> files;
        // A list that parses but names no files is refused here, so no empty drop block is made.
        if (!ParseUriList(bytes, files) || files.empty())
            return nullptr;
        return MakeDropFiles(files, POINT{0, 0}, FALSE);
    }
    default:
        // A registered format: the block as the other process set it.
        return RegisteredTarget(format) == target ? Block(bytes.data(), bytes.size()) : nullptr;
    }
}

bool DataToDesktop(UINT format, HANDLE h, std::string_view target, std::string& bytes)
{
    // Clearing first matters for pairs that no branch handles: they leave the string empty and
    // return false, not the caller's earlier bytes.
    bytes.clear();
    switch (format) {
    case CF_DIB: {
        const std::string dib = BlockBytes(h);
        // Only the two spellings that TargetsOfFormat offers are written; the other BMP names are
        // accepted on the way in only.
        bytes = target == kPng ? DibToPng(dib) : target == kBmp ? DibToBmp(dib) : std::string();
        break;
    }
    case CF_BITMAP: {
        const std::string dib = BitmapToDib(static_cast<HBITMAP>(h));
        bytes = target == kPng ? DibToPng(dib) : target == kBmp ? DibToBmp(dib) : std::string();
        break;
    }
    case CF_ENHMETAFILE: {
        auto hemf = static_cast<HENHMETAFILE>(h);
        if (target == kPng) {
            bytes = EmfToPng(hemf);
        } else if (target == kEmf) {
            // The first call, without a buffer, asks for the size and the second fills the string.
            // If the second count differs, the bytes are dropped, so a partial metafile is never
            // returned.
            const UINT cb = GetEnhMetaFileBits(hemf, 0, nullptr);
            bytes.resize(cb);
            if (cb == 0 || GetEnhMetaFileBits(hemf, cb, reinterpret_cast<BYTE*>(bytes.data())) != cb)
                bytes.clear();
        }
        break;
    }
    case CF_HDROP:
        if (target == kUriList)
            bytes = MakeUriList(ReadDropFiles(static_cast<HGLOBAL>(h)));
        break;
    default:
        if (RegisteredTarget(format) == target)
            bytes = BlockBytes(h);
        break;
    }
    return !bytes.empty();
}

}  // namespace platform::gtkhost
