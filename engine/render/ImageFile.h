// CImageFile: the object callers hold for one raster picture. It picks the
// format object (BMP, JPEG or GIF) from the file name's extension, loads and
// saves through it, and turns the picture into a device-dependent bitmap for
// the picture shapes. Unknown extensions (XPM, PNG, JPEG, ...) give no format
// object: callers test IsValid or GetImpl.
#pragma once

#include <memory>

#include "engine/render/ImageExtension.h"
#include "engine/render/ImageImpl.h"
#include "platform/base/String.h"
#include "platform/mfc/Object.h"

class CBitmap;

// A CObject whose Serialize keeps nothing: pictures are saved as files.
class CImageFile : public CObject {
public:
    // No picture, no file name, type IMAGETYPE_UNKNOWN.
    CImageFile();
    // Loads name (type -1: by its extension); the result is not reported:
    // test IsValid afterwards.
    CImageFile(LPCTSTR fileName, int type = IMAGETYPE_UNKNOWN);
    ~CImageFile() override;
    CImageFile(const CImageFile&) = delete;
    CImageFile& operator=(const CImageFile&) = delete;

    // 1 loaded; 0 when there is no format for the type or the format object
    // could not read the file (the format object then stays, empty).
    int Load(LPCTSTR fileName, int type = IMAGETYPE_UNKNOWN);
    // 1 written, 0 not. Saving under another type hands the picture to a new
    // format object; when there is no format for that type the image and its
    // type stay as they were.
    int SaveAs(LPCTSTR fileName, int type = IMAGETYPE_UNKNOWN);
    // The format factory: replaces the implementation by a new, empty format
    // object for type (BMP, JPEG or GIF) named fileName; 0 for other types,
    // leaving no implementation.
    virtual int CreateImpl(LPCTSTR fileName, int& type);
    // An empty picture (see CImageImpl::Create); an object without a format
    // becomes a BMP one first.
    virtual int Create(int width, int height, int bitsPerPixel, int colorType = -1);
    // A new bitmap compatible with the screen, owned by the caller; null
    // when there is no picture or the conversion fails.
    CBitmap* CreateBitmap();

    // A format object that holds a picture.
    virtual BOOL IsValid() const;
    virtual CImageImpl* GetImpl() const { return m_pImpl.get(); }
    int GetType() const { return m_nType; }
    const CString& GetFileName() const { return m_strFileName; }

    // Forwarders to the implementation; without one they return 0, -1 or
    // null.
    virtual int GetRowBytes() const;
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual int GetBitsPerPixel() const;
    virtual int GetColorType() const;
    virtual BOOL IsInside(int x, int y) const;
    virtual int Draw(CDC* dc, int xDest, int yDest, int width = -1, int height = -1, int xSrc = 0,
                     int ySrc = 0);
    virtual int StretchDraw(CDC* dc, int xDest, int yDest, int destWidth = -1, int destHeight = -1,
                            int xSrc = 0, int ySrc = 0, int srcWidth = -1, int srcHeight = -1);
    virtual int GetPixelIndex(int x, int y) const;
    virtual int GetPixelRGB(int x, int y, BYTE& r, BYTE& g, BYTE& b) const;
    virtual int SetPixelIndex(int x, int y, int index);
    virtual int SetPixelRGB(int x, int y, BYTE r, BYTE g, BYTE b);
    virtual int SetPaletteRGB(int count, const BYTE* red, const BYTE* green, const BYTE* blue);
    virtual int imagePalette(int count, const BYTE* rgbTriples);
    virtual int SetPalette(CImagePalette* palette);
    virtual CImagePalette* GetPalette() const;
    virtual BYTE* GetBits() const;

private:
    int m_nType = IMAGETYPE_UNKNOWN;
    CString m_strFileName;
    std::unique_ptr<CImageImpl> m_pImpl;
};
