// CImageImpl, the pixel store of an image file: one picture as a packed DIB
// (see PackedDib.h) with an optional palette, pixel access, palettes and
// drawing. CImageFormat adds a file name; the format objects (BMP, GIF,
// JPEG) derive from it and give Load and Save their meaning.
#pragma once

#include <memory>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CDC;
class CImagePalette;

// Colour types: bit 0 set means the pixels are palette indices.
#define IMAGECOLOR_NOPALETTE 0
#define IMAGECOLOR_TRUECOLOR 2
#define IMAGECOLOR_INDEXED 3

class CImageImpl {
public:
    CImageImpl();
    virtual ~CImageImpl();
    CImageImpl(const CImageImpl&) = delete;
    CImageImpl& operator=(const CImageImpl&) = delete;

    // 0 <= x < width and 0 <= y < height.
    virtual BOOL IsInside(int x, int y) const;
    // Makes an empty image (see DibForm::kImage); colorType < 0 chooses
    // "no palette" up to 8 bits and "true colour" above. The old picture and
    // palette go; the transparent index stays. Returns the row bytes, or 0
    // when the size is not allowed or memory is short (the image is then
    // empty).
    virtual int Create(int width, int height, int bitsPerPixel, int colorType);
    // Pixel access; y counts rows of the pixel array, so y = 0 is the bottom
    // row of the picture. The index of a pixel of 8 bits or fewer, -1
    // outside or for deeper images.
    virtual int GetPixelIndex(int x, int y) const;
    // 1 with the pixel's colour (through the palette when there is one).
    virtual int GetPixelRGB(int x, int y, BYTE& r, BYTE& g, BYTE& b) const;
    virtual int SetPixelIndex(int x, int y, int index);
    // Indexed images take the palette's nearest colour; 0 when an indexed
    // image has no palette or an image of 8 bits or fewer has no palette to
    // choose from.
    virtual int SetPixelRGB(int x, int y, BYTE r, BYTE g, BYTE b);
    // The format objects read and write files; here both return 0.
    virtual int Load(LPCTSTR name);
    virtual int Save(LPCTSTR name);

    // Draws at (xDest, yDest); -1 in a size means the image's own size.
    // 0 without a picture, 1 otherwise (also for a null DC).
    int Draw(CDC* dc, int xDest, int yDest, int width = -1, int height = -1, int xSrc = 0, int ySrc = 0);
    // Stretches the source part to the destination; with a transparent
    // index the pixels of that index leave the destination as it was.
    int StretchDraw(CDC* dc, int xDest, int yDest, int destWidth = -1, int destHeight = -1, int xSrc = 0,
                    int ySrc = 0, int srcWidth = -1, int srcHeight = -1);

    // Palettes: each replaces the palette held before, marks the pixels as
    // indices and turns the colour table into indices. A missing green array
    // means red, a missing blue array means green. 1 installed, 0 not.
    int SetPaletteRGB(int count, const BYTE* red, const BYTE* green, const BYTE* blue);
    // count red-green-blue triples (at most 256 are used). An image that has
    // a palette already says so in a message box and takes the new one.
    int imagePalette(int count, const BYTE* rgbTriples);
    // Takes ownership of palette (null: 0).
    int SetPalette(CImagePalette* palette);
    // The palette, or null; the image keeps it (a caller may detach its handle).
    CImagePalette* GetPalette() const { return m_pPalette.get(); }

    int GetRowBytes() const { return m_nRowBytes; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    int GetColorType() const { return m_nColorType; }
    BYTE* GetBits() const { return m_pBits; }
    // The packed DIB, or null when there is no picture.
    BITMAPINFOHEADER* GetDib() const { return m_pDib; }
    int GetTransparentIndex() const { return m_nTransparent; }
    void SetTransparentIndex(int index) { m_nTransparent = index; }

    // Takes over other's picture, palette and transparent index, leaving
    // other empty (saving under another format).
    void TakeImageFrom(CImageImpl& other);
    // Installs a DIB block read from a file (owned from now on): sizes and
    // pixel pointer from its header, no palette yet.
    void AttachDib(BITMAPINFOHEADER* dib);

protected:
    // Frees the picture and the palette; sizes back to 0.
    void FreeImage();
    // The palette's handle, or null.
    HPALETTE PaletteHandle() const;
    // DIB_PAL_COLORS while the colour table holds indices, else DIB_RGB_COLORS.
    UINT ColorUse() const;

    BYTE* m_pBits = nullptr;  // inside m_pDib
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPerPixel = 0;
    int m_nColorType = IMAGECOLOR_NOPALETTE;
    int m_nRowBytes = 0;
    BITMAPINFOHEADER* m_pDib = nullptr;  // owned: a locked global block (FreeDib)
    int m_nTransparent = -1;             // -1: none
    std::unique_ptr<CImagePalette> m_pPalette;
};

class CImageFormat : public CImageImpl {
public:
    explicit CImageFormat(LPCTSTR fileName = nullptr)
        : m_strFileName(fileName)
    {
    }
    const CString& GetFileName() const { return m_strFileName; }

protected:
    // A non-empty name replaces the stored one; returns the name to use.
    const CString& UseName(LPCTSTR name);

    CString m_strFileName;
};
