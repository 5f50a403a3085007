// CImageFile: the format factory, loading, saving under any format, and the
// conversion to a device-dependent bitmap.
#include "engine/render/ImageFile.h"

#include "engine/render/BmpFormat.h"
#include "engine/render/GifFormat.h"
#include "engine/render/ImagePalette.h"
#include "engine/render/JpegFormat.h"
#include "platform/gdi/GdiDib.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"

CImageFile::CImageFile() = default;

CImageFile::CImageFile(LPCTSTR fileName, int type)
{
    // The result of Load is dropped here, so a caller learns from IsValid whether there is a
    // picture.
    Load(fileName, type);
}

CImageFile::~CImageFile() = default;

int CImageFile::Load(LPCTSTR fileName, int type)
{
    // Name and type are recorded before anything is read, so they name the last attempt even when
    // it fails.
    m_strFileName = fileName;
    if (type == IMAGETYPE_UNKNOWN)
        type = ImageTypeFromExtension(FindExtension(fileName));
    int oldType = m_nType;
    m_nType = type;
    // A format object of the same type is used again. Another type replaces it, and if there is no
    // format for that type the previous image is gone and m_pImpl is null.
    if (!m_pImpl || type != oldType) {
        if (!CreateImpl(fileName, type))
            return 0;
    }
    return m_pImpl->Load(fileName);
}

int CImageFile::SaveAs(LPCTSTR fileName, int type)
{
    if (!m_pImpl)
        return 0;
    if (type == IMAGETYPE_UNKNOWN)
        type = ImageTypeFromExtension(FindExtension(fileName));
    if (type != m_nType) {
        // The old format object is moved out first because CreateImpl begins by destroying
        // whatever m_pImpl holds. It lives until the end of this block, long enough to hand over
        // its image.
        std::unique_ptr<CImageImpl> old = std::move(m_pImpl);
        int oldType = m_nType;
        if (!CreateImpl(fileName, type)) {
            // No format for that type: the image stays as it was.
            m_pImpl = std::move(old);
            m_nType = oldType;
            return 0;
        }
        m_pImpl->TakeImageFrom(*old);
    }
    m_strFileName = fileName;
    m_nType = type;
    // By now the object has taken on the new name, type and format, and keeps them even if this
    // save fails.
    return m_pImpl->Save(fileName);
}

int CImageFile::CreateImpl(LPCTSTR fileName, int& type)
{
    // Cleared before the type is looked at, so an unsupported type leaves no format object. XPM
    // and PNG have extension entries but no case here, so they end in the default branch.
    m_pImpl.reset();
    switch (type) {
    case IMAGETYPE_BMP:
        m_pImpl = std::make_unique<CBmpFormat>(fileName);
        return 1;
    case IMAGETYPE_JPEG:
        m_pImpl = std::make_unique<CJpegFormat>(fileName);
        return 1;
    case IMAGETYPE_GIF:
        m_pImpl = std::make_unique<CGifFormat>(fileName);
        return 1;
    default:
        return 0;
    }
}

int CImageFile::Create(int width, int height, int bitsPerPixel, int colorType)
{
    // An image without a format object starts as a BMP. An existing one keeps its format and only
    // gets new contents.
    if (!m_pImpl) {
        int type = IMAGETYPE_BMP;
        CreateImpl("", type);
        m_nType = type;
    }
    return m_pImpl->Create(width, height, bitsPerPixel, colorType);
}

CBitmap* CImageFile::CreateBitmap()
{
    if (!IsValid())
        return nullptr;
    // IsValid has made sure that both the format object and its DIB exist.
    CImageImpl& img = *m_pImpl;
    HDC screen = ::GetScreenDC();
    if (!screen)
        return nullptr;
    HDC memDC = ::CreateCompatibleDC(screen);
    if (!memDC) {
        ::DeleteDC(screen);
        return nullptr;
    }
    HBITMAP compatible = ::CreateCompatibleBitmap(screen, img.GetWidth(), img.GetHeight());
    HPALETTE palette = img.GetPalette() ? static_cast<HPALETTE>(img.GetPalette()->GetSafeHandle()) : nullptr;
    HBITMAP result = nullptr;
    {
        // The guards live in an inner block so that bitmap and palette are deselected before the
        // code below deletes the bitmap and the DC. GDI does not delete a bitmap that is still
        // selected.
        CGdiSelectGuard selectBitmap(memDC, compatible);
        CPaletteSelectGuard selectPalette(memDC, palette, FALSE);
        if (palette)
            ::RealizePalette(memDC);
        const BITMAPINFOHEADER* dib = img.GetDib();
        // With DIB_PAL_COLORS the colour table is read as 16-bit indices into the palette selected
        // in memDC, which is why the palette is selected and realised first. Without a palette the
        // table holds colours.
        result = ::CreateDIBitmap(memDC, dib, CBM_INIT, img.GetBits(),
                                  reinterpret_cast<const BITMAPINFO*>(dib),
                                  palette ? DIB_PAL_COLORS : DIB_RGB_COLORS);
    }
    if (compatible)
        ::DeleteObject(compatible);
    ::DeleteDC(memDC);
    ::DeleteDC(screen);
    if (!result)
        return nullptr;
    // The new object takes over the GDI handle, and the caller owns the object.
    auto* bitmap = new CBitmap;
    bitmap->Attach(result);
    return bitmap;
}

BOOL CImageFile::IsValid() const
{
    // A format object alone is not enough, since it may hold no DIB.
    return m_pImpl && m_pImpl->GetDib() != nullptr;
}

int CImageFile::GetRowBytes() const
{
    // Without a format object this and the other size queries answer 0 rather than fail.
    return m_pImpl ? m_pImpl->GetRowBytes() : 0;
}

int CImageFile::GetWidth() const
{
    return m_pImpl ? m_pImpl->GetWidth() : 0;
}

int CImageFile::GetHeight() const
{
    return m_pImpl ? m_pImpl->GetHeight() : 0;
}

int CImageFile::GetBitsPerPixel() const
{
    return m_pImpl ? m_pImpl->GetBitsPerPixel() : 0;
}

int CImageFile::GetColorType() const
{
    return m_pImpl ? m_pImpl->GetColorType() : 0;
}

BOOL CImageFile::IsInside(int x, int y) const
{
    return m_pImpl ? m_pImpl->IsInside(x, y) : FALSE;
}

int CImageFile::Draw(CDC* dc, int xDest, int yDest, int width, int height, int xSrc, int ySrc)
{
    return m_pImpl ? m_pImpl->Draw(dc, xDest, yDest, width, height, xSrc, ySrc) : 0;
}

int CImageFile::StretchDraw(CDC* dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                            int srcWidth, int srcHeight)
{
    return m_pImpl
        ? m_pImpl->StretchDraw(dc, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight)
        : 0;
}

int CImageFile::GetPixelIndex(int x, int y) const
{
    // The failure value is -1 because 0 is a valid colour index.
    return m_pImpl ? m_pImpl->GetPixelIndex(x, y) : -1;
}

int CImageFile::GetPixelRGB(int x, int y, BYTE& r, BYTE& g, BYTE& b) const
{
    // Without a format object r, g and b are left as they were, so the result must be checked
    // before they are used.
    return m_pImpl ? m_pImpl->GetPixelRGB(x, y, r, g, b) : 0;
}

int CImageFile::SetPixelIndex(int x, int y, int index)
{
    return m_pImpl ? m_pImpl->SetPixelIndex(x, y, index) : 0;
}

int CImageFile::SetPixelRGB(int x, int y, BYTE r, BYTE g, BYTE b)
{
    return m_pImpl ? m_pImpl->SetPixelRGB(x, y, r, g, b) : 0;
}

int CImageFile::SetPaletteRGB(int count, const BYTE* red, const BYTE* green, const BYTE* blue)
{
    return m_pImpl ? m_pImpl->SetPaletteRGB(count, red, green, blue) : 0;
}

int CImageFile::imagePalette(int count, const BYTE* rgbTriples)
{
    return m_pImpl ? m_pImpl->imagePalette(count, rgbTriples) : 0;
}

int CImageFile::SetPalette(CImagePalette* palette)
{
    // The caller must not use or delete the palette after this call, whatever the result.
    if (!m_pImpl) {
        delete palette;  // the image takes ownership, even when it cannot use it
        return 0;
    }
    return m_pImpl->SetPalette(palette);
}

CImagePalette* CImageFile::GetPalette() const
{
    return m_pImpl ? m_pImpl->GetPalette() : nullptr;
}

BYTE* CImageFile::GetBits() const
{
    return m_pImpl ? m_pImpl->GetBits() : nullptr;
}
