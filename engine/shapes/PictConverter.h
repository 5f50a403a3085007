// CPictConverter: reads a Macintosh PICT version 2 picture (QuickDraw's
// opcodes, big-endian) and turns its lines, rectangles, ovals, arcs,
// polygons, regions, texts and bit and pixel maps into picture primitives,
// which the common converter then makes into shapes. Everything in the file
// is outside input: every field is read through a bounded cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/shapes/PictureConverter.h"
#include "engine/shapes/PicturePrimitive.h"
#include "platform/base/WinTypes.h"

class CPictDataCursor;

class CPictConverter : public CPictureConverter {
public:
    explicit CPictConverter(double dDrawingScale);
    ~CPictConverter() override;

    // Reads the whole picture file and collects its primitives. 0 when the
    // picture was read up to its end opcode; -1 when the file cannot be
    // read, is larger than kMaxFileBytes, or is damaged or unsupported
    // anywhere (then no primitive is kept).
    int ReadFile(LPCTSTR pszPath);
    // The same for a picture file's bytes held in memory (at most
    // kMaxFileBytes).
    int ReadData(const BYTE* pData, size_t nSize);

    // Results of PlayOpcode besides the count of bytes to advance.
    static constexpr int kPlayEnd = -1;    // OpEndPic
    static constexpr int kPlayFailed = 0;  // damaged data or unsupported packing
    // Interprets the opcode at pOpcode (inside the data ReadData is reading)
    // and returns the bytes to advance, opcode included and rounded up to an
    // even count, or kPlayEnd or kPlayFailed (also outside a read). Data
    // running past the end throws CPictDataEnded; a primitive that cannot be
    // appended throws std::bad_alloc.
    int PlayOpcode(int nOpcode, const BYTE* pOpcode);

    // Larger picture files are refused before they are read.
    static constexpr size_t kMaxFileBytes = size_t(256) << 20;

    // 0.1 mm per picture unit.
    double GetPictScale() const { return m_dPictScale; }

    // --- Pixel data -------------------------------------------------------

    // How the rows of a bit or pixel map are stored.
    struct CPixelLayout {
        int nRowBytes = 0;  // stored row length (rowBytes & 0x7FFF)
        int nWidth = 0;
        int nHeight = 0;
        int nBitsPerPixel = 1;
        int nPackType = 0;    // as the map gives it (0 to 4)
        int nComponents = 3;  // planes of a packType 4 row
        bool bPacked = true;  // false for BitsRect and BitsRgn: rows as stored
    };
    // The row length of the unpacked data: rowBytes, or width x 4 for the
    // 32-bit pack types that widen or split their pixels.
    static int UnpackedRowBytes(const CPixelLayout& layout);
    // Unpacks the pixel data at the cursor into height x UnpackedRowBytes
    // bytes, top row first, in the Windows byte order for more than 8 bits
    // per pixel (16-bit 5-5-5 words, 32-bit blue, green, red, 0). The
    // cursor ends after the data. False for a pack type that the depth does
    // not allow or a layout that its sizes cannot hold; the data ending
    // first throws CPictDataEnded.
    static bool UnpackPixels(CPictDataCursor& in, const CPixelLayout& layout, std::vector<BYTE>& out);
    // Decodes one PackBits row of nPackedBytes (which the cursor must hold)
    // into pOut, nOutBytes long; units are nUnitBytes long (1, or 2 for 16-bit
    // pixels). Runs that pass the row's end are cut at it; what the row's
    // data does not cover stays as it was.
    static void UnpackBitsRow(CPictDataCursor& in, size_t nPackedBytes, BYTE* pOut, size_t nOutBytes,
                              int nUnitBytes);

    // The outline of a region (the bytes after its size word: bounding box,
    // then scan lines) as one closed polygon of picture points (h, v), the
    // last vertex to be joined back to the first. False when the scan lines
    // are damaged (out of order, or running past the region's bytes).
    static bool TraceRegion(const BYTE* pRegion, size_t nBytes, std::vector<POINT>& outline);

private:
    void ResetState();
    // The opcode families (PictConverterOpcodes.cpp, PictConverterFigures.cpp,
    // PictConverterText.cpp, PictConverterPixels.cpp).
    int PlayStateOpcode(int nOpcode, CPictDataCursor& in);
    int PlayLineOpcode(int nOpcode, CPictDataCursor& in);
    int PlayShapeOpcode(int nOpcode, CPictDataCursor& in);
    int PlayTextOpcode(int nOpcode, CPictDataCursor& in);
    int PlayPixelMapOpcode(int nOpcode, CPictDataCursor& in);
    void SkipPixPat(CPictDataCursor& in);
    static void SkipRegion(CPictDataCursor& in);

    // Figures and style.
    CDPoint ToPage(int h, int v) const;
    void AppendStyle(const CStylePrimitive& style);
    void BeginFigure();
    void EndFigure();
    void AppendLine(const CDPoint& from, const CDPoint& to);
    void AppendArc(const CDPoint& corner1, const CDPoint& corner2, double dStart, double dEnd);
    void EndLineFigure();
    // Appends the style of a drawing verb (0 frame, 1 paint, 2 erase, 4
    // fill; 3 invert draws nothing and answers false) for one figure; the
    // current style stays as it was. bNoOutline drops the outline of the
    // filling verbs.
    bool AppendVerbStyle(int nVerb, bool bNoOutline);
    void RectFigure(int nTop, int nLeft, int nBottom, int nRight);
    void OvalFigure(int nTop, int nLeft, int nBottom, int nRight);
    // A rectangle whose corners are quarters of an oval of the current oval
    // size (OvSize), cut to the rectangle; a plain rectangle when either
    // diameter is 0.
    void RoundRectFigure(int nTop, int nLeft, int nBottom, int nRight);
    void ArcFigure(int nTop, int nLeft, int nBottom, int nRight, int nStart, int nArc);
    void TextAt(const CDPoint& position, CPictDataCursor& in);
    void SetFaceName(const char* pszFace);

    // A failed append (no memory) ends the read.
    static void Check(int nIndex);

    double m_dPictScale = 1.0;
    CBeginFigurePrimitive m_BeginFigure;
    CEndFigurePrimitive m_EndFigure;
    CLinePrimitive m_Line;
    CArcPrimitive m_Arc;
    CStylePrimitive m_Style;
    CTextPrimitive m_Text;
    CPixMapPrimitive m_PixMap;
    CDPoint m_PenLocation;
    CDPoint m_TextLocation;
    int m_bLineFigureOpen = 0;
    int m_nFillPattern = 1;
    int m_nBackPattern = 1;
    int m_nPenPattern = 1;
    int16_t m_LastRect[4] = {0, 0, 0, 0};  // top, left, bottom, right
    // The diameters of a rounded rectangle's corner ovals (OvSize).
    int m_nOvalWidth = 0;
    int m_nOvalHeight = 0;
    BYTE m_bSkipLines = 0;
    // The names that fontName opcodes gave to font numbers.
    std::map<int, std::string> m_FontNames;
    // The end of the data being read: no field is read past it.
    const BYTE* m_pDataEnd = nullptr;
};
