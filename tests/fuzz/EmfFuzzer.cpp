// Fuzz target: arbitrary bytes as an enhanced metafile. The EMF object takes
// them only after the walker's checks; what it takes is played into a small
// DC, where every record is checked again before its fields are read.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/GdiMetafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HENHMETAFILE emf = SetEnhMetaFileBits(UINT(size), data);
    if (!emf)
        return 0;
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(emf, sizeof header, &header);
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(32, 24, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(hdc, bm);
    RECT rc{0, 0, 32, 24};
    PlayEnhMetaFile(hdc, emf, &rc);
    SelectObject(hdc, old);
    DeleteObject(bm);
    DeleteDC(hdc);
    DeleteEnhMetaFile(emf);
    return 0;
}
