// Bitmaps to PNG files: Cairo encodes the bitmap's surface into the stream of
// a CSaveFile, which replaces the file only when all of it was written.
#include "platform/gdi/BitmapPng.h"

#include <cstdio>

#include "platform/base/SaveFile.h"
#include "platform/gdi/GdiInternal.h"

namespace platform {
namespace {

// Cairo's write callback: a C call, so it reports failure and never throws.
cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length)
{
    FILE* stream = static_cast<FILE*>(closure);
    return std::fwrite(data, 1, length, stream) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool SaveBitmapPng(HBITMAP hbm, LPCTSTR path)
{
    auto* bm = static_cast<gdi::BitmapObject*>(gdi::LookupObject(hbm, OBJ_BITMAP));
    if (bm == nullptr || bm->m_pSurface == nullptr || path == nullptr)
        return false;
    CSaveFile file;
    if (!file.Open(path))
        return false;
    cairo_surface_flush(bm->m_pSurface);
    if (cairo_surface_write_to_png_stream(bm->m_pSurface, WriteToStream, file.GetStream())
        != CAIRO_STATUS_SUCCESS) {
        file.Abort();
        return false;
    }
    return file.Commit() != FALSE;
}

}  // namespace platform
