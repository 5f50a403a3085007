// CVelmoraDoc: rendering a page into a bitmap.
#include "document/VelmoraDoc.h"

#include <memory>

#include "document/PictureRender.h"
#include "engine/render/DibBuffer.h"
#include "engine/render/ImageExportInfo.h"
#include "engine/render/RenderContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"

namespace {

// A bitmap for a picture of the size: a 32-bit bottom-up section whose pixels
// pDib is pointed at, or one compatible with the screen.
HBITMAP CreatePictureBitmap(const CSize& size, CDibBuffer* pDib)
{
    HDC hScreen = ::GetScreenDC();
    if (hScreen == nullptr)
        return nullptr;
    HBITMAP hBitmap = nullptr;
    if (pDib != nullptr) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = size.cx;
        bmi.bmiHeader.biHeight = size.cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        hBitmap = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hBitmap != nullptr) {
            pDib->bits = static_cast<DWORD*>(pBits);
            pDib->width = size.cx;
            pDib->height = size.cy;
        }
    } else {
        hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    }
    ::DeleteDC(hScreen);
    return hBitmap;
}

}  // namespace

CBitmap* CVelmoraDoc::RenderToBitmap(CImageExportInfo* pInfo, CDibBuffer* pDib)
{
    if (pInfo == nullptr)
        return nullptr;
    CRenderContext context;
    CPictureSetup setup;
    const PictureSetupResult result = SetUpPictureContext(*this, *pInfo, context, setup);
    if (result != PictureSetupResult::kReady) {
        ReportPictureSetup(result, setup.size);
        return nullptr;
    }

    // 5. The bitmap, on a memory DC, filled with the background.
    HBITMAP hBitmap = CreatePictureBitmap(setup.size, pDib);
    CDC dc;  // deletes its DC when it goes
    if (hBitmap == nullptr || !dc.CreateCompatibleDC(nullptr)) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        if (pDib != nullptr)
            *pDib = CDibBuffer();
        ReportExportNoMemory();
        return nullptr;
    }
    auto pBitmap = std::make_unique<CBitmap>();
    pBitmap->Attach(hBitmap);
    {
        CGdiSelectGuard select(dc.GetSafeHdc(), hBitmap);
        dc.FillSolidRect(0, 0, setup.size.cx, setup.size.cy, pInfo->background);

        // 6 and 7. The shapes draw into it, leaving out their screen marks.
        context.SetDC(&dc);
        context.SetExportMode(1);
        try {
            DrawPictureShapes(*pInfo, context, setup);
        } catch (...) {
            context.SetDC(nullptr);
            if (pDib != nullptr)
                *pDib = CDibBuffer();
            throw;
        }
        context.SetDC(nullptr);
    }

    // 8. The pixels per page coordinate of the finished picture.
    pInfo->scale = CDPoint(context.GetPixelsPerScaledUnitX(), context.GetPixelsPerScaledUnitY());
    return pBitmap.release();
}
