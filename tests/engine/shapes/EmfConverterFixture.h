// Helpers of the metafile converter's tests: the records the tests write
// field by field, a converter over a built metafile, and the collected
// primitives as one line of text each, so that a table row states what a
// record family must give.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/shapes/EmfConverter.h"
#include "tests/support/EmfBuilder.h"

namespace emfconv {

// Record types the tests write.
enum : uint32_t {
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolyPolygon = 8,
    kPolyBezierTo16 = 88,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyPolygon16 = 91,
    kSetWindowExt = 9,
    kSetViewportExt = 11,
    kSetMapMode = 17,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kMoveTo = 27,
    kSetWorldTransform = 35,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kLineTo = 54,
    kArcTo = 55,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kBitBlt = 76,
    kStretchDIBits = 81,
    kFont = 82,
    kTextA = 83,
    kTextW = 84,
    kMonoBrush = 93,
    kExtPen = 95,
};

using bytetest::ByteRecord;
using bytetest::EmfBuilder;
using Lines = std::vector<std::string>;

// One record of a test's metafile: its type and its fields.
struct Step {
    uint32_t type;
    ByteRecord fields;
};
// The records appended to b.
EmfBuilder Build(const std::vector<Step>& steps, EmfBuilder b = EmfBuilder());

ByteRecord Point(int x, int y);
ByteRecord Box(int left, int top, int right, int bottom);
ByteRecord Value(uint32_t value);
ByteRecord Points16(const std::vector<std::pair<int, int>>& points);
ByteRecord PolyPolygon16(const std::vector<std::vector<std::pair<int, int>>>& polygons);
// The same with 32-bit points.
ByteRecord Points32(const std::vector<std::pair<int, int>>& points);
ByteRecord PolyPolygon32(const std::vector<std::vector<std::pair<int, int>>>& polygons);
ByteRecord Pen(uint32_t slot, uint32_t style, int width, COLORREF color);
ByteRecord Brush(uint32_t slot, uint32_t style, COLORREF color, uint32_t hatch);
// EXTCREATEFONTINDIRECTW with the face (ASCII), height and escapement.
ByteRecord Font(uint32_t slot, int height, int escapement, const char* face);
// EXTTEXTOUTA/W at (x, y) with the options, the bounds and the characters;
// the text's own rectangle (opaque or clipping) is the bounds unless given.
ByteRecord TextA(int x, int y, uint32_t options, const RECT& bounds, const std::string& text);
ByteRecord TextW(int x, int y, uint32_t options, const RECT& bounds, const std::u16string& text);
ByteRecord TextA(int x, int y, uint32_t options, const RECT& bounds, const RECT& rect,
                 const std::string& text);
ByteRecord TextW(int x, int y, uint32_t options, const RECT& bounds, const RECT& rect,
                 const std::u16string& text);
ByteRecord WorldTransform(float eM11, float eM22);
// STRETCHDIBITS to (x, y, cx, cy) of a DIB given as its header fields,
// colour table entries (RGBQUAD order in each 32-bit value: 0x00RRGGBB) and
// rows as stored.
ByteRecord StretchDib(int x, int y, int cx, int cy, int width, int height, int bits,
                      const std::vector<uint32_t>& colors, const std::string& rows);
// BITBLT to (x, y, cx, cy) without a source (a brush fill).
ByteRecord PatBlt(int x, int y, int cx, int cy);
// CREATEMONOBRUSH of an 8 x 8 1-bit DIB whose rows (as stored) are given.
ByteRecord MonoBrush(uint32_t slot, int height, const std::vector<BYTE>& rows);

// The converter of the built metafile (target size 0: the frame's own size).
std::unique_ptr<CEmfConverter> Convert(const EmfBuilder& emf, double targetWidth = 0, double targetHeight = 0,
                                       double scale = 1);
// The converter of a recorded metafile.
std::unique_ptr<CEmfConverter> ConvertHandle(HENHMETAFILE emf, double targetWidth = 0,
                                             double targetHeight = 0, double scale = 1);

// A number as the descriptions write it: "%.6g", and never "-0".
std::string Num(double v);

// One line per primitive: "B" and "E0"/"E1" figure marks, "L x,y x,y",
// "A x,y x,y a1 a2", "Z" four points, "S fill/pattern/line fp lw lp" (hex
// colours), "T x,y 'text' size face angle colour", "P x,y x,y w h bpp rowbytes".
std::vector<std::string> Describe(const CPictureConverter& converter);
// The primitives of the given kind only.
std::vector<std::string> DescribeKind(const CPictureConverter& converter, char kind);

}  // namespace emfconv
