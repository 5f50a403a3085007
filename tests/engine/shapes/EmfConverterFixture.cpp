// Helpers of the metafile converter's tests (see EmfConverterFixture.h).
#include "tests/engine/shapes/EmfConverterFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace emfconv {

// Six significant digits let expected strings be written by hand without rounding noise: 1.0 / 3
// gives "0.333333", 1234567 gives "1.23457e+06". A tiny nonzero value is not rounded to zero, so
// -1e-9 still prints as "-1e-09".
std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v == 0 ? 0.0 : v);  // no "-0"
    return buf;
}

namespace {

std::string Pt(const CDPoint& p)
{
    return Num(p.x) + "," + Num(p.y);
}

// A COLORREF keeps red in its lowest byte, so the digits read blue, green, red: RGB(255, 0, 0)
// prints as "0000FF".
std::string Hex(COLORREF c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", unsigned(c));
    return buf;
}

// The first character tells the kinds apart, and DescribeKind filters on it, so each kind needs
// its own letter; that is why a Bezier is Z while B begins a figure. The casts rely on GetKind
// naming the real class. A kind without a case comes out as "?".
std::string Line(const CPicturePrimitive& prim)
{
    switch (prim.GetKind()) {
    case PrimitiveKind::Line: {
        const auto& p = static_cast<const CLinePrimitive&>(prim);
        return "L " + Pt(p.m_From) + " " + Pt(p.m_To);
    }
    case PrimitiveKind::Arc: {
        const auto& p = static_cast<const CArcPrimitive&>(prim);
        return "A " + Pt(p.m_Corner1) + " " + Pt(p.m_Corner2) + " " + Num(p.m_dStartAngle) + " "
            + Num(p.m_dEndAngle);
    }
    case PrimitiveKind::BeginFigure:
        return "B";
    case PrimitiveKind::EndFigure: {
        const auto& p = static_cast<const CEndFigurePrimitive&>(prim);
        return "E" + std::to_string(p.m_nClose);
    }
    case PrimitiveKind::Text: {
        const auto& p = static_cast<const CTextPrimitive&>(prim);
        return "T " + Pt(p.m_Position) + " '" + p.m_strText + "' " + std::to_string(p.m_nSize) + " "
            + p.m_strFaceName + " " + Num(p.m_dAngle) + " " + Hex(p.m_crColor);
    }
    case PrimitiveKind::PixMap: {
        // Corners, size, depth and row length are printed but not the pixels, so two pictures that
        // differ only in their bits describe alike.
        const auto& p = static_cast<const CPixMapPrimitive&>(prim);
        return "P " + Pt(p.m_Corner1) + " " + Pt(p.m_Corner2) + " " + std::to_string(p.m_nWidth) + " "
            + std::to_string(p.m_nHeight) + " " + std::to_string(p.m_nBitsPerPixel) + " "
            + std::to_string(p.m_nRowBytes);
    }
    case PrimitiveKind::Style: {
        const auto& p = static_cast<const CStylePrimitive&>(prim);
        return "S " + Hex(p.m_crFill) + "/" + Hex(p.m_crFillPattern) + "/" + Hex(p.m_crLine) + " "
            + std::to_string(p.m_nFillPattern) + " " + std::to_string(p.m_nLineWeight) + " "
            + std::to_string(p.m_nLinePattern);
    }
    case PrimitiveKind::Bezier: {
        const auto& p = static_cast<const CBezierPrimitive&>(prim);
        return "Z " + Pt(p.m_Start) + " " + Pt(p.m_Control1) + " " + Pt(p.m_Control2) + " " + Pt(p.m_End);
    }
    }
    return "?";
}

// Shared by the 8-bit and 16-bit text records. The fields written here take 68 bytes, and the 8
// bytes of record type and size before them make the 76 at which the string starts. nChars counts
// characters, not bytes, and an empty string gets offset 0.
ByteRecord TextFields(int x, int y, uint32_t options, const RECT& bounds, const RECT& rect, uint32_t nChars)
{
    ByteRecord r;
    r.I32(bounds.left).I32(bounds.top).I32(bounds.right).I32(bounds.bottom);
    r.U32(1).U32(0).U32(0);
    // The string right after the 76 bytes of fixed fields, no advances.
    r.I32(x).I32(y).U32(nChars).U32(nChars ? 76 : 0).U32(options);
    r.I32(rect.left).I32(rect.top).I32(rect.right).I32(rect.bottom).U32(0);
    return r;
}

}  // namespace

// The builder comes by value, so steps can be added to a prepared one while the caller's copy
// stays as it was. Records keep the order of the steps, which matters because later ones draw with
// the state that earlier ones set.
EmfBuilder Build(const std::vector<Step>& steps, EmfBuilder b)
{
    for (const Step& s : steps)
        b.Record(s.type, s.fields);
    return b;
}

ByteRecord Point(int x, int y)
{
    ByteRecord r;
    r.I32(x).I32(y);
    return r;
}

ByteRecord Box(int left, int top, int right, int bottom)
{
    ByteRecord r;
    r.I32(left).I32(top).I32(right).I32(bottom);
    return r;
}

ByteRecord Value(uint32_t value)
{
    ByteRecord r;
    r.U32(value);
    return r;
}

namespace {

// A poly record's points, as 16-bit or 32-bit pairs.
void AppendPoints(ByteRecord& r, const std::vector<std::pair<int, int>>& points, bool bWide)
{
    for (const auto& [x, y] : points) {
        // The 16-bit cast keeps the two's complement bits: -5 is written as 0xFFFB and reads back
        // as -5 when taken as signed. Coordinates outside -32768 to 32767 would wrap.
        if (bWide)
            r.I32(x).I32(y);
        else
            r.U16(uint16_t(x)).U16(uint16_t(y));
    }
}

ByteRecord PointsRecord(const std::vector<std::pair<int, int>>& points, bool bWide)
{
    ByteRecord r;
    r.I32(0).I32(0).I32(0).I32(0).U32(uint32_t(points.size()));
    AppendPoints(r, points, bWide);
    return r;
}

// All the counts come before the first point, hence the two passes over the polygons. A triangle
// and a square give 2 polygons, 7 points in total, the counts 3 and 4, then the seven points in
// one run.
ByteRecord PolyPolygonRecord(const std::vector<std::vector<std::pair<int, int>>>& polygons, bool bWide)
{
    uint32_t total = 0;
    for (const auto& p : polygons)
        total += uint32_t(p.size());
    ByteRecord r;
    r.I32(0).I32(0).I32(0).I32(0).U32(uint32_t(polygons.size())).U32(total);
    for (const auto& p : polygons)
        r.U32(uint32_t(p.size()));
    for (const auto& p : polygons)
        AppendPoints(r, p, bWide);
    return r;
}

}  // namespace

ByteRecord Points16(const std::vector<std::pair<int, int>>& points)
{
    return PointsRecord(points, false);
}

ByteRecord Points32(const std::vector<std::pair<int, int>>& points)
{
    return PointsRecord(points, true);
}

ByteRecord PolyPolygon16(const std::vector<std::vector<std::pair<int, int>>>& polygons)
{
    return PolyPolygonRecord(polygons, false);
}

ByteRecord PolyPolygon32(const std::vector<std::vector<std::pair<int, int>>>& polygons)
{
    return PolyPolygonRecord(polygons, true);
}

ByteRecord Pen(uint32_t slot, uint32_t style, int width, COLORREF color)
{
    ByteRecord r;
    // A logical pen stores its width as a point; the width goes in x, and the zero after it is the
    // unused y.
    r.U32(slot).U32(style).I32(width).I32(0).U32(color);
    return r;
}

ByteRecord Brush(uint32_t slot, uint32_t style, COLORREF color, uint32_t hatch)
{
    ByteRecord r;
    r.U32(slot).U32(style).U32(color).U32(hatch);
    return r;
}

ByteRecord Font(uint32_t slot, int height, int escapement, const char* face)
{
    ByteRecord r;
    // The angle is written twice, as escapement and as orientation, both in tenths of a degree:
    // 900 is a quarter turn.
    r.U32(slot).I32(height).I32(0).I32(escapement).I32(escapement).I32(400).Fill(8, 0);
    std::string f(face);
    // The name field is always 32 UTF-16 units, padded with zeros. A face of up to 31 characters
    // keeps its terminating zero. Each byte is widened on its own, so this suits plain ASCII
    // names.
    for (size_t i = 0; i < 32; ++i)
        r.U16(i < f.size() ? BYTE(f[i]) : 0);
    return r;
}

ByteRecord TextA(int x, int y, uint32_t options, const RECT& bounds, const std::string& text)
{
    return TextA(x, y, options, bounds, bounds, text);
}

ByteRecord TextA(int x, int y, uint32_t options, const RECT& bounds, const RECT& rect,
                 const std::string& text)
{
    ByteRecord r = TextFields(x, y, options, bounds, rect, uint32_t(text.size()));
    r.Text(text);
    return r;
}

ByteRecord TextW(int x, int y, uint32_t options, const RECT& bounds, const std::u16string& text)
{
    return TextW(x, y, options, bounds, bounds, text);
}

ByteRecord TextW(int x, int y, uint32_t options, const RECT& bounds, const RECT& rect,
                 const std::u16string& text)
{
    // The size is in UTF-16 units, so a character outside the basic plane counts as two.
    ByteRecord r = TextFields(x, y, options, bounds, rect, uint32_t(text.size()));
    for (char16_t c : text)
        r.U16(c);
    return r;
}

ByteRecord WorldTransform(float eM11, float eM22)
{
    ByteRecord r;
    uint32_t u;
    // The six floats are a transform's matrix in order, here a pure scale with no shear or shift.
    // Their bits are copied unchanged, so 1.0f goes out as 0x3F800000.
    for (float f : {eM11, 0.0f, 0.0f, eM22, 0.0f, 0.0f}) {
        std::memcpy(&u, &f, 4);
        r.U32(u);
    }
    return r;
}

ByteRecord StretchDib(int x, int y, int cx, int cy, int width, int height, int bits,
                      const std::vector<uint32_t>& colors, const std::string& rows)
{
    // The bitmap header is 40 bytes and each palette entry 4. The header starts at byte 80 of the
    // record and the pixels follow the palette: with two colours cbBmi is 48 and the pixels start
    // at 128.
    const uint32_t cbBmi = 40 + 4 * uint32_t(colors.size());
    ByteRecord r;
    r.I32(0).I32(0).I32(0).I32(0);                                   // bounds
    // A negative height marks a top-down bitmap in the header below, but the source extent must be
    // positive, hence the abs.
    r.I32(x).I32(y).I32(0).I32(0).I32(width).I32(std::abs(height));  // dest, source
    r.U32(80).U32(cbBmi).U32(80 + cbBmi).U32(uint32_t(rows.size()));
    r.U32(0).U32(0x00CC0020).I32(cx).I32(cy);
    r.U32(40).I32(width).I32(height).U16(1).U16(uint16_t(bits)).U32(0).U32(uint32_t(rows.size()));
    r.I32(0).I32(0).U32(uint32_t(colors.size())).U32(0);
    for (uint32_t c : colors)
        r.U32(c);
    r.Text(rows);
    return r;
}

ByteRecord PatBlt(int x, int y, int cx, int cy)
{
    ByteRecord r;
    r.I32(0).I32(0).I32(0).I32(0).I32(x).I32(y).I32(cx).I32(cy).U32(0x00F00021);
    // Pads the record to 100 bytes, counting its 8-byte header: 36 bytes are written so far, so 56
    // zeros follow and no source bitmap is described.
    r.Fill(100 - 8 - r.Size(), 0);
    return r;
}

ByteRecord MonoBrush(uint32_t slot, int height, const std::vector<BYTE>& rows)
{
    ByteRecord r;
    // Offsets count from the start of the record: 8 bytes of header and 24 here put the bitmap
    // header at 32, and its 40 bytes plus two colours end at 80, where the rows begin.
    r.U32(slot).U32(0).U32(32).U32(48).U32(80).U32(4 * uint32_t(rows.size()));
    r.U32(40).I32(8).I32(height).U16(1).U16(1).U32(0).U32(4 * uint32_t(rows.size()));
    r.I32(0).I32(0).U32(2).U32(0);
    r.U32(0).U32(0xFFFFFF);
    for (BYTE row : rows)
        r.U8(row).U8(0).U8(0).U8(0);
    return r;
}

// The handle stays the caller's. Convert deletes it as soon as this returns, so the converter has
// to take all it needs from the metafile while it is constructed.
std::unique_ptr<CEmfConverter> ConvertHandle(HENHMETAFILE emf, double targetWidth, double targetHeight,
                                             double scale)
{
    return std::make_unique<CEmfConverter>(emf, targetWidth, targetHeight, scale);
}

std::unique_ptr<CEmfConverter> Convert(const EmfBuilder& emf, double targetWidth, double targetHeight,
                                       double scale)
{
    HENHMETAFILE h = emf.Make();
    // ASSERT_NE would not compile here, since it returns void from the function.
    EXPECT_NE(h, nullptr);
    std::unique_ptr<CEmfConverter> out;
    try {
        out = ConvertHandle(h, targetWidth, targetHeight, scale);
    } catch (...) {
        // A test may expect the conversion to throw, so the handle is released on this path too
        // before the exception goes on.
        DeleteEnhMetaFile(h);
        throw;
    }
    DeleteEnhMetaFile(h);
    return out;
}

// One line per primitive in the converter's order, so a test can compare a whole conversion with a
// list of strings.
std::vector<std::string> Describe(const CPictureConverter& converter)
{
    std::vector<std::string> out;
    for (int i = 0; i < converter.GetPrimitiveCount(); ++i)
        out.push_back(Line(*converter.GetPrimitive(i)));
    return out;
}

std::vector<std::string> DescribeKind(const CPictureConverter& converter, char kind)
{
    std::vector<std::string> out;
    // Indexing line[0] is fine because Line never returns an empty string.
    for (const std::string& line : Describe(converter))
        if (line[0] == kind)
            out.push_back(line);
    return out;
}

}  // namespace emfconv
