// Fuzz target: arbitrary bytes as a Windows metafile, played directly and
// converted to an EMF that is then played, both into a small DC; and the
// same bytes as a .wmf file loaded into a metafile picture (placeable header,
// size field, conversion, sizing), which must refuse what it cannot read
// without a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "engine/shapes/VectorPictureMF.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/GdiMetafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(32, 24, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(hdc, bm);
    if (HMETAFILE wmf = SetMetaFileBitsEx(UINT(size), data)) {
        PlayMetaFile(hdc, wmf);
        DeleteMetaFile(wmf);
    }
    if (HENHMETAFILE emf = SetWinMetaFileBits(UINT(size), data, nullptr, nullptr)) {
        RECT rc{0, 0, 32, 24};
        PlayEnhMetaFile(hdc, emf, &rc);
        DeleteEnhMetaFile(emf);
    }
    SelectObject(hdc, old);
    DeleteObject(bm);
    DeleteDC(hdc);

    CMemFile file(const_cast<BYTE*>(data), UINT(size));
    CVectorPictureMF picture;
    picture.LoadWindowsMetaFile(file);
    return 0;
}
