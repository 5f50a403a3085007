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

BITMAPINFO SectionInfo(const CSize& size)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = size.cy;  // rows from the bottom up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// The drawn picture as a 32-bit section whose pixels pDib is pointed at.
// The shapes draw into a bitmap of the screen's kind first: a section takes
// its pixels back at every use of a DC on it, which would cost the whole
// picture for every shape; one copy at the end costs it once. The drawn
// bitmap is deleted; null when the section cannot be made.
HBITMAP CopyToSection(HBITMAP hDrawn, const CSize& size, CDibBuffer* pDib)
{
    HDC hScreen = ::GetScreenDC();
    HBITMAP hSection = nullptr;
    if (hScreen != nullptr) {
        BITMAPINFO bmi = SectionInfo(size);
        void* pBits = nullptr;
        hSection = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hSection != nullptr) {
            ::GetDIBits(hScreen, hDrawn, 0, static_cast<UINT>(size.cy), pBits, &bmi, DIB_RGB_COLORS);
            pDib->bits = static_cast<DWORD*>(pBits);
            pDib->width = size.cx;
            pDib->height = size.cy;
        }
        ::DeleteDC(hScreen);
    }
    ::DeleteObject(hDrawn);
    return hSection;
}

HBITMAP CreateScreenBitmap(const CSize& size)
{
    HDC hScreen = ::GetScreenDC();
    if (hScreen == nullptr)
        return nullptr;
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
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
    if (pDib != nullptr)
        *pDib = CDibBuffer();
    HBITMAP hBitmap = CreateScreenBitmap(setup.size);
    CDC dc;  // deletes its DC when it goes
    if (hBitmap == nullptr || !dc.CreateCompatibleDC(nullptr)) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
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
            throw;
        }
        context.SetDC(nullptr);
    }
    if (pDib != nullptr) {
        HBITMAP hSection = CopyToSection(static_cast<HBITMAP>(pBitmap->Detach()), setup.size, pDib);
        if (hSection == nullptr) {
            ReportExportNoMemory();
            return nullptr;
        }
        pBitmap->Attach(hSection);
    }

    // 8. The pixels per page coordinate of the finished picture.
    pInfo->scale = CDPoint(context.GetPixelsPerScaledUnitX(), context.GetPixelsPerScaledUnitY());
    return pBitmap.release();
}
