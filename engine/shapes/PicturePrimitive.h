// The picture primitives: the drawing steps (lines, arcs, Bezier curves,
// figure marks, style changes, texts and pixel maps) that a picture reader
// finds and CPictureConverter turns into shapes. Each kind is a small record
// of its own, filled by the reader and copied into the converter's list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cells/DRect.h"
#include "platform/base/WinTypes.h"

// The kinds in the order of their codes; the values are part of the
// converter's walk and of the readers' records.
enum class PrimitiveKind : int32_t {
    Line = 0,
    Arc = 1,
    BeginFigure = 2,
    EndFigure = 3,
    Text = 4,
    PixMap = 5,
    Style = 6,
    Bezier = 7,
};

class CPicturePrimitive {
public:
    virtual ~CPicturePrimitive() = default;

    // Frees the data the primitive owns once it has been handed on; the text
    // primitive drops its string, the other kinds own nothing to drop here.
    virtual void Release() {}

    PrimitiveKind GetKind() const { return m_nKind; }

protected:
    explicit CPicturePrimitive(PrimitiveKind kind)
        : m_nKind(kind)
    {
    }
    CPicturePrimitive(const CPicturePrimitive&) = default;
    CPicturePrimitive(CPicturePrimitive&&) = default;
    CPicturePrimitive& operator=(const CPicturePrimitive&) = default;
    CPicturePrimitive& operator=(CPicturePrimitive&&) = default;

private:
    PrimitiveKind m_nKind;
};

class CLinePrimitive : public CPicturePrimitive {
public:
    CLinePrimitive()
        : CPicturePrimitive(PrimitiveKind::Line)
    {
    }

    CDPoint m_From;
    CDPoint m_To;
};

// An elliptical arc over the box of corners 1 and 2, from the start angle to
// the end angle (radians, measured along the box's x and y axes).
class CArcPrimitive : public CPicturePrimitive {
public:
    CArcPrimitive()
        : CPicturePrimitive(PrimitiveKind::Arc)
    {
    }

    CDPoint m_Corner1;
    CDPoint m_Corner2;
    double m_dStartAngle = 0.0;
    double m_dEndAngle = 0.0;
};

class CBeginFigurePrimitive : public CPicturePrimitive {
public:
    CBeginFigurePrimitive()
        : CPicturePrimitive(PrimitiveKind::BeginFigure)
    {
    }
};

class CEndFigurePrimitive : public CPicturePrimitive {
public:
    CEndFigurePrimitive()
        : CPicturePrimitive(PrimitiveKind::EndFigure)
    {
    }

    // The figure's rotation (radians) about the centre.
    double m_dAngle = 0.0;
    CDPoint m_Center;
    // Nonzero: the figure's sections may be filled.
    int32_t m_nClose = 1;
};

class CTextPrimitive : public CPicturePrimitive {
public:
    CTextPrimitive()
        : CPicturePrimitive(PrimitiveKind::Text)
    {
    }

    // The text from count bytes of an 8-bit string (0 gives an empty text).
    void SetTextA(const char* pText, size_t nCount);
    // The text from count UTF-16 characters, in the process's ANSI code page;
    // characters the code page lacks become '?'. A count of 0 leaves no text.
    void SetTextW(const WCHAR* pText, size_t nCount);
    void Release() override;

    CDPoint m_Position;
    // The text is held by value, so every primitive (and every reader's
    // record) owns its own copy and none frees another's.
    std::string m_strText;
    // Degrees, counterclockwise.
    double m_dAngle = 0.0;
    // The character-style bits of a character run.
    BYTE m_nStyle = 0;
    // Points.
    int32_t m_nSize = 12;
    COLORREF m_crColor = 0;
    // As the picture names it; the converter cuts it to a font's face length.
    std::string m_strFaceName;
    // -1 or 0..14: which point of the text's box the position is.
    int32_t m_nAlign = -1;
    // Millimetres the text's letters should be tall; 0 keeps the size.
    double m_dTargetHeight = 0.0;
};

// A pixel image with the page rectangle it covers. A raster picture turns it
// into its bitmap and takes over its buffers (CRasterPicture::SetPixMap).
class CPixMapPrimitive : public CPicturePrimitive {
public:
    CPixMapPrimitive()
        : CPicturePrimitive(PrimitiveKind::PixMap)
    {
    }

    // Opposite corners of the destination rectangle, page units.
    CDPoint m_Corner1;
    CDPoint m_Corner2;
    // The rows top-down, m_nRowBytes bytes each; its size is the data size.
    std::vector<BYTE> m_PixelData;
    // A Macintosh colour table as the converter stores it: an 8-byte header
    // whose fourth 16-bit word (in this machine's order) is the highest entry
    // index, then 8-byte entries of four 16-bit values: index, red, green,
    // blue; a colour takes the first stored byte of each component. Empty
    // when the map has none.
    std::vector<BYTE> m_ColorTable;
    int32_t m_nRowBytes = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nBitsPerPixel = 0;
};

// The style of the figures that follow. A negative fill pattern is the
// positive code with fill and fill-pattern colours exchanged.
class CStylePrimitive : public CPicturePrimitive {
public:
    CStylePrimitive()
        : CPicturePrimitive(PrimitiveKind::Style)
    {
    }

    COLORREF m_crFill = 0;
    COLORREF m_crFillPattern = 0;
    COLORREF m_crLine = 0;
    int32_t m_nFillPattern = 0;
    // 0 no line, -1 the thinnest line, else the line-weight code.
    int32_t m_nLineWeight = 1;
    int32_t m_nLinePattern = 1;
};

class CBezierPrimitive : public CPicturePrimitive {
public:
    CBezierPrimitive()
        : CPicturePrimitive(PrimitiveKind::Bezier)
    {
    }

    CDPoint m_Start;
    CDPoint m_Control1;
    CDPoint m_Control2;
    CDPoint m_End;
};
