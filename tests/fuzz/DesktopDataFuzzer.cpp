// Fuzz target: what another program offers on the desktop's clipboard or in
// a drag, turned into the data of a clipboard format. The first byte picks
// the pair of format and target (a BMP or PNG picture as a DIB, a bitmap or
// a palette; a URI list as a file list; UTF-8 text as 8-bit text, its locale
// or Unicode text; a metafile; a registered format); the rest are the
// other program's bytes. Whatever they hold, the conversion either gives no
// data or data of its kind that reads whole: a text block ends at its
// terminator, a file list names files, a picture is a live object.
#include "platform/host/gtk/DesktopData.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/host/gtk/DesktopFormats.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"

namespace {

using namespace platform::gtkhost;

struct Pair {
    UINT format;
    const char* target;
};

[[noreturn]] void Fail(const char* what, const Pair& pair)
{
    std::fprintf(stderr, "DesktopDataFuzzer: %s (format %u, target %s)\n", what, pair.format, pair.target);
    std::abort();
}

// A block whose last unit of nUnit bytes must be zero.
void CheckTerminated(HANDLE h, size_t nUnit, const Pair& pair)
{
    const size_t nSize = GlobalSize(h);
    const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
    if (p == nullptr || nSize < nUnit || nSize % nUnit != 0)
        Fail("a text block of a broken size", pair);
    for (size_t i = nSize - nUnit; i < nSize; ++i)
        if (p[i] != 0)
            Fail("a text block without its terminator", pair);
    GlobalUnlock(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const UINT cfRegistered = RegisterClipboardFormat("Kestrav Fuzz Format");
    const Pair pairs[] = {
        {CF_DIB, kBmp},
        {CF_BITMAP, kBmp},
        {CF_PALETTE, kBmp},
        {CF_DIB, kPng},
        {CF_BITMAP, kPng},
        {CF_PALETTE, kPng},
        {CF_DIB, "image/x-MS-bmp"},
        {CF_HDROP, kUriList},
        {CF_TEXT, kUtf8Text},
        {CF_LOCALE, kUtf8Text},
        {CF_UNICODETEXT, kUtf8Text},
        {CF_ENHMETAFILE, kEmf},
        {CF_DIB, "text/html"},
        {cfRegistered, "application/x-kestrav-fuzz-format"},
    };
    if (size == 0)
        return 0;
    const Pair& pair = pairs[data[0] % (sizeof pairs / sizeof pairs[0])];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    HANDLE h = DataFromDesktop(pair.format, pair.target, bytes);
    if (h == nullptr)
        return 0;
    switch (pair.format) {
    case CF_TEXT:
        CheckTerminated(h, 1, pair);
        GlobalFree(h);
        break;
    case CF_UNICODETEXT:
        CheckTerminated(h, 2, pair);
        GlobalFree(h);
        break;
    case CF_LOCALE:
        if (GlobalSize(h) != 4)
            Fail("a locale block not of one id", pair);
        GlobalFree(h);
        break;
    case CF_HDROP:
        if (platform::ReadDropFiles(static_cast<HGLOBAL>(h)).empty())
            Fail("a file list naming no file", pair);
        GlobalFree(h);
        break;
    case CF_BITMAP:
        if (GetObjectType(h) != OBJ_BITMAP)
            Fail("a bitmap that is no bitmap", pair);
        DeleteObject(h);
        break;
    case CF_PALETTE:
        if (GetObjectType(h) != OBJ_PAL)
            Fail("a palette that is no palette", pair);
        DeleteObject(h);
        break;
    case CF_ENHMETAFILE:
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h));
        break;
    default:
        // A DIB or a registered format: a block, which must be whole.
        if (GlobalSize(h) == 0)
            Fail("an empty block", pair);
        GlobalFree(h);
        break;
    }
    return 0;
}
