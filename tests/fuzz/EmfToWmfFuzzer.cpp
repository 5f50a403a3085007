// Fuzz target: arbitrary bytes as an enhanced metafile converted to WMF
// bytes and back, and the result played into a small DC.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/GdiMetafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HENHMETAFILE emf = SetEnhMetaFileBits(UINT(size), data);
    if (!emf)
        return 0;
    const UINT n = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr);
    if (n && n < (1u << 24)) {
        std::vector<BYTE> wmf(n);
        if (GetWinMetaFileBits(emf, n, wmf.data(), MM_ANISOTROPIC, nullptr) == n) {
            if (HENHMETAFILE back = SetWinMetaFileBits(n, wmf.data(), nullptr, nullptr)) {
                HDC hdc = CreateCompatibleDC(nullptr);
                HBITMAP bm = CreateBitmap(32, 24, 1, 32, nullptr);
                HGDIOBJ old = SelectObject(hdc, bm);
                RECT rc{0, 0, 32, 24};
                PlayEnhMetaFile(hdc, back, &rc);
                SelectObject(hdc, old);
                DeleteObject(bm);
                DeleteDC(hdc);
                DeleteEnhMetaFile(back);
            }
        }
    }
    DeleteEnhMetaFile(emf);
    return 0;
}
