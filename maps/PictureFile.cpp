// Picture files into picture shapes, each kind through its own reader, on a
// private drawing at scale 1.
#include "maps/PictureFile.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "document/Drawing.h"
#include "engine/render/BitmapUtil.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ImageFileIO.h"
#include "engine/render/ImagePalette.h"
#include "engine/render/PngFile.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "maps/PictureChooser.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/mfc/GdiObject.h"

namespace {

// The drawing and the view context a picture is sized on: origin and
// scroll at 0, zoom 1.
class CPictureSizing {
public:
    // UpdateScale comes last because it has to see the origin, scroll offset and zoom set before
    // it.
    CPictureSizing()
    {
        m_Context.SetDocument(&m_Drawing);
        m_Context.GetOrigin()->SetZero();
        m_Context.GetScrollOffset()->SetZero();
        m_Context.SetZoom(1.0);
        m_Context.UpdateScale();
    }
    // Declared before the context, which keeps a pointer to it: members are destroyed in reverse
    // order, so the drawing outlives the context.
    CDrawing m_Drawing;
    CViewContext m_Context;
};

// Measures the bitmap through GetObject, so a null handle or one GetObject cannot describe counts
// as refused. The sides and the product are checked separately: 32767 x 32767 passes the side
// test, and its 1,073,676,289 pixels are then held against kMaxPicturePixels.
bool PixelsAllowed(HBITMAP hBitmap)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObject(hBitmap, sizeof bm, &bm) == 0)
        return false;
    const long long w = bm.bmWidth;
    // The height is widened before it is negated, since the lowest LONG has no positive
    // counterpart in 32 bits.
    const long long h = bm.bmHeight < 0 ? -static_cast<long long>(bm.bmHeight) : bm.bmHeight;
    return w > 0 && h > 0 && w <= kMaxPictureFileSide && h <= kMaxPictureFileSide
        && w * h <= static_cast<long long>(platform::kMaxPicturePixels);
}

// False for a file that cannot be measured or is beyond the limit.
bool MetafileSizeAllowed(const CString& strPath)
{
    std::error_code error;
    // The error_code overload reports a failure in error instead of throwing. The limit itself is
    // still allowed: 268,435,456 bytes pass, one more does not.
    const auto nSize = std::filesystem::file_size(platform::PathToFileSystem(strPath), error);
    return !error && nSize <= static_cast<std::uintmax_t>(kMaxMetafileBytes);
}

// prepare runs while the shape is still empty, so the picture that the caller loads next is sized
// by the view context already in place.
std::unique_ptr<CRasterPicture> NewRaster(const CPictureTarget& target)
{
    auto pPicture = std::make_unique<CRasterPicture>();
    target.prepare(*pPicture);
    return pPicture;
}

std::unique_ptr<CPaint> ReadBmp(const CString& strPath, const CPictureTarget& target)
{
    auto pPicture = NewRaster(target);
    // Throws int 0 on a file it cannot read.
    pPicture->LoadBitmapFile(strPath, target.pin.x, target.pin.y);
    // The size is known only once the file is loaded. On refusal the unique_ptr deletes the shape
    // and the bitmap is not handed on.
    if (!PixelsAllowed(pPicture->GetBitmap()))
        return nullptr;
    return pPicture;
}

std::unique_ptr<CPaint> ReadMetafile(const CString& strPath, bool bEnhanced, const CPictureTarget& target)
{
    // Checked before a loader opens the file, so an oversized metafile is not read into memory.
    if (!MetafileSizeAllowed(strPath))
        return nullptr;
    auto pPicture = std::make_unique<CVectorPictureMF>();
    target.prepare(*pPicture);
    // The metafile loaders take no position, unlike the raster ones, so the pin is set before
    // loading.
    pPicture->PlaceAt(target.pin.x, target.pin.y);
    const BOOL bLoaded = bEnhanced ? pPicture->LoadEnhMetaFile(strPath) : pPicture->LoadFromFile(strPath);
    // A metafile that did not convert leaves the shape empty: no picture.
    if (!bLoaded || pPicture->GetMetafile() == nullptr)
        return nullptr;
    return pPicture;
}

std::unique_ptr<CPaint> ReadImageFile(const CString& strPath, const CPictureTarget& target)
{
    CImageFile image;
    if (!image.Load(strPath) || !image.IsValid())
        return nullptr;
    const long long w = image.GetWidth();
    const long long h = image.GetHeight();
    // Refused here, before CreateBitmap has to make a bitmap of that size. The product is taken in
    // 64 bits and cannot overflow once both sides are within the limit.
    if (w <= 0 || h <= 0 || w > kMaxPictureFileSide || h > kMaxPictureFileSide
        || w * h > static_cast<long long>(platform::kMaxPicturePixels))
        return nullptr;
    // The CBitmap object belongs to this function and is deleted on every way out; SetBitmap
    // receives it by reference.
    std::unique_ptr<CBitmap> pBitmap(image.CreateBitmap());
    if (!pBitmap || pBitmap->GetSafeHandle() == nullptr)
        return nullptr;
    HPALETTE hPalette = nullptr;
    // Detach takes the handle out of its wrapper, so that it does not go when image is destroyed
    // at the end of the function. Without a palette the handle stays null.
    if (CImagePalette* pPalette = image.GetPalette())
        hPalette = static_cast<HPALETTE>(pPalette->Detach());
    auto pPicture = NewRaster(target);
    pPicture->SetBitmap(*pBitmap, hPalette, target.pin.x, target.pin.y);
    return pPicture;
}

std::unique_ptr<CPaint> ReadPng(const CString& strPath, const CPictureTarget& target)
{
    BITMAPINFOHEADER* pDib = nullptr;
    {
        // The inner block ends the stream's life before the conversion starts; only the DIB is
        // needed from there on.
        imagefile::ReadStream in(strPath);
        if (in.Get() == nullptr)
            return nullptr;
        pDib = ReadPNGFile(in.Get());
    }
    if (pDib == nullptr)
        return nullptr;
    // The reader returns a pointer into global memory, while DIBToPicture and GlobalFree need its
    // handle. The DIB is freed before the result is looked at, so a failed conversion does not
    // leak it.
    HGLOBAL hDib = ::GlobalHandle(pDib);
    HBITMAP hBitmap = DIBToPicture(hDib);
    ::GlobalFree(hDib);
    if (hBitmap == nullptr)
        return nullptr;
    // Until SetBitmapHandle the bitmap is a bare handle with no owner, so a refusal has to delete
    // it by hand.
    if (!PixelsAllowed(hBitmap)) {
        ::DeleteObject(hBitmap);
        return nullptr;
    }
    auto pPicture = NewRaster(target);
    pPicture->SetBitmapHandle(hBitmap, nullptr, target.pin.x, target.pin.y, TRUE);
    return pPicture;
}

}  // namespace

bool IsRegularPictureFile(const CString& strPath)
{
    // With an error_code, a path that is missing or cannot be examined gives false rather than an
    // exception.
    std::error_code error;
    return !strPath.IsEmpty() && std::filesystem::is_regular_file(platform::PathToFileSystem(strPath), error);
}

// The kind alone picks the reader; the extension is not looked at, and an unknown kind gives null.
// Readers fail either by returning null or by throwing one of the three types caught below, and
// both come out as null. Other exceptions pass through to the caller. A half-built shape is
// released by its unique_ptr during unwinding.
std::unique_ptr<CPaint> ReadPictureFile(const CString& strPath, int nKind, const CPictureTarget& target)
{
    if (!IsRegularPictureFile(strPath))
        return nullptr;
    std::unique_ptr<CPaint> pPicture;
    try {
        switch (nKind) {
        case kPictureBmp:
            pPicture = ReadBmp(strPath, target);
            break;
        case kPictureWmf:
            pPicture = ReadMetafile(strPath, false, target);
            break;
        case kPictureEmf:
            pPicture = ReadMetafile(strPath, true, target);
            break;
        case kPictureJpgGif:
            pPicture = ReadImageFile(strPath, target);
            break;
        case kPicturePng:
            pPicture = ReadPng(strPath, target);
            break;
        default:
            break;
        }
    } catch (int) {
        // The loaders' "cannot read" (int 0).
        return nullptr;
    } catch (CException&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return pPicture;
}

std::unique_ptr<CPaint> ReadPictureFile(const CString& strPath, int nKind)
{
    CPictureSizing sizing;
    // The lambda refers to the local sizing object, so this target must not be used after the
    // function returns.
    const CPictureTarget target{[&sizing](CPaint& shape) {
                                    shape.SetViewContext(&sizing.m_Context);
                                    shape.SetLayer(0);
                                },
                                CDPoint()};
    std::unique_ptr<CPaint> pPicture = ReadPictureFile(strPath, nKind, target);
    // The sizing context goes with this function.
    if (pPicture)
        pPicture->SetViewContext(nullptr);
    return pPicture;
}
