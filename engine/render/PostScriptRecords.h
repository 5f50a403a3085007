// The records that the PostScript writer takes and keeps: colours, the path
// and paint records of one shape, the image record, and the font records
// (glyph points, glyphs, fonts) with the font table keyed by font index and
// style. Plain values, copied freely; the writer reads them, never keeps
// pointers into them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Page units (0.1 mm) to PostScript points: 72 / 254.
inline constexpr double kPsPointsPerUnit = 0.2834645669291339;

// A colour of the writer's colour table. Components are 0..255.
struct PsColor {
    static constexpr int kRgb = 2;  // the only kind the program creates

    int nConst = 1;
    int nKind = kRgb;
    int16_t red = 0;
    int16_t green = 0;
    int16_t blue = 0;
};

// One point of a path, in page units. The canvas always uses kind 1 (a
// straight-line point).
struct PsPoint {
    int nKind = 1;
    double x = 0;
    double y = 0;
};

// One shape's geometry. starts holds the index of the first point of each
// subpath followed by the total number of points: subpath i runs from
// points[starts[i]] to points[starts[i + 1] - 1].
struct PsPathRecord {
    BYTE bClosed = 0;   // a stroke closes each subpath
    BYTE bFilling = 0;  // set before a fill, cleared before a stroke
    PsPoint lower;      // bounding box, minimum x and y (page units)
    PsPoint upper;      // bounding box, maximum x and y
    std::vector<int> starts{0};
    std::vector<PsPoint> points;
    double dOffsetX = 0;  // added to every point before the transform
    double dOffsetY = 0;
};

// A shape's line and fill settings. Colours are indexes of the colour table.
struct PsPaintRecord {
    int nLinePattern = 0;  // 0 no line, 1 solid, 2..16 dashed
    int nLineColor = 0;
    int nPatternColor = 0;  // background of patterns, one end of graded fills
    int nFillColor = 0;     // foreground of patterns and solid fills
    int nLineWeight = 0;    // page units
    int nFillPattern = 0;   // 0 none, 1 solid, 2..49 patterns, 50..53 graded
};

// A picture to write. x, y is its lower-left corner and width, height its
// size, in page units; the pixel rows run from the top of the picture down.
// nDataSize is the size of the buffer at pData: the writer refuses a record
// whose rows would reach past it.
struct PsImageRecord {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double angle = 0;             // kept for the caller; pictures are written axis-parallel
    const BYTE* pData = nullptr;  // not owned
    size_t nDataSize = 0;
    int nBytesPerRow = 0;
    int nWidth = 0;  // pixels
    int nHeight = 0;
    int nBitsPerPixel = 24;  // 24: red, green, blue bytes; 8: palette indexes
    int nBytesPerPixel = 3;
    std::vector<PsColor> palette;  // for 8 bits per pixel
};

// A point of a glyph outline, in 1/1000 em.
struct PsGlyphPoint {
    static constexpr int kStart = 128;  // first point of a contour
    static constexpr int kOnCurve = 129;
    static constexpr int kOffCurve = 131;  // control point of a quadratic segment

    int nKind = kOnCurve;
    double x = 0;
    double y = 0;
};

// One glyph of an outline font. contourStarts holds the index of each
// contour's first point followed by the number of points.
struct PsGlyph {
    int nCode = 0;     // 0..255
    int nAdvance = 0;  // 1/1000 em
    std::vector<PsGlyphPoint> points;
    std::vector<int> contourStarts;
};

// A font of the writer's font table. A record the table creates by itself
// (a key never registered) names the resident font Helvetica in code page
// 1252.
struct PsFont {
    std::vector<PsGlyph> glyphs;  // outline-font mode only
    int nLeft = 0;                // glyph bounding box, 1/1000 em
    int nBottom = 0;
    int nRight = 0;
    int nTop = 0;
    CString strFaceName = "Helvetica";  // the Windows face name
    CString strPsName = "Helvetica";    // the name the font is defined under
    CString strBaseFont = "Helvetica";  // the resident font a re-encoded font copies
    int nCodePage = 1252;
    double dBoxWidth = 0;  // nRight - nLeft
};

// Key = font index + style * 2^24 (style 0 plain, 1 bold, 2 italic, 3 bold
// italic); the map keeps ascending key order, the order fonts are written in.
using PsFontTable = std::map<DWORD, PsFont>;

inline DWORD PsFontKey(int nFontIndex, int nStyle)
{
    return static_cast<DWORD>(nFontIndex) + (static_cast<DWORD>(nStyle) << 24);
}
