// The metafile converter's scales and figures: each mapping mode, extents,
// the world transform's scale, the stretch onto a target size and the
// degenerate scales that must leave the last usable ones; every figure
// record as the primitives it gives; and the walks that must fail.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/user/Paint.h"
#include "tests/engine/shapes/EmfConverterFixture.h"

using namespace emfconv;

namespace {

// The device unit of a header without a device size: the screen's.
double ScreenUnit()
{
    HDC hdc = GetDC(nullptr);
    const double unit = GetDeviceCaps(hdc, HORZSIZE) * 10.0 / GetDeviceCaps(hdc, HORZRES);
    ReleaseDC(nullptr, hdc);
    return unit;
}

std::string L(double x1, double y1, double x2, double y2)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "L %.6g,%.6g %.6g,%.6g", x1, y1, x2, y2);
    return buf;
}

}  // namespace

// The line from (10, 20) to (30, 40) after the mapping records of each row:
// the default reference makes one device pixel 0.1 mm.
TEST(EmfConverterScales, EachMappingGivesItsScale)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* id;
        std::vector<Step> mapping;
        double sx, sy;
        EmfBuilder builder = EmfBuilder();
        double targetW = 0, targetH = 0, scale = 1;
    };
    const Row rows[] = {
        {"MM_TEXT: device pixels", {}, 1, 1},
        {"MM_LOMETRIC", {{kSetMapMode, Value(MM_LOMETRIC)}}, 1, 1},
        {"MM_HIMETRIC", {{kSetMapMode, Value(MM_HIMETRIC)}}, 0.1, 0.1},
        {"MM_LOENGLISH", {{kSetMapMode, Value(MM_LOENGLISH)}}, 2.54, 2.54},
        {"MM_HIENGLISH", {{kSetMapMode, Value(MM_HIENGLISH)}}, 0.254, 0.254},
        {"MM_TWIPS", {{kSetMapMode, Value(MM_TWIPS)}}, 254.0 / 1440, 254.0 / 1440},
        {"MM_TEXT again after MM_TWIPS",
         {{kSetMapMode, Value(MM_TWIPS)}, {kSetMapMode, Value(MM_TEXT)}},
         1,
         1},
        {"anisotropic extents",
         {{kSetMapMode, Value(MM_ANISOTROPIC)},
          {kSetWindowExt, Point(100, 100)},
          {kSetViewportExt, Point(50, 200)}},
         0.5,
         2},
        {"isotropic takes x's ratio for y",
         {{kSetMapMode, Value(MM_ISOTROPIC)},
          {kSetWindowExt, Point(100, 100)},
          {kSetViewportExt, Point(50, 200)}},
         0.5,
         0.5},
        {"extents outside the scalable modes change nothing",
         {{kSetWindowExt, Point(100, 100)}, {kSetViewportExt, Point(50, 200)}},
         1,
         1},
        {"a zero window extent leaves the scales",
         {{kSetMapMode, Value(MM_ANISOTROPIC)},
          {kSetWindowExt, Point(0, 100)},
          {kSetViewportExt, Point(50, 200)}},
         1,
         1},
        {"a zero window height leaves the anisotropic scales",
         {{kSetMapMode, Value(MM_ANISOTROPIC)},
          {kSetWindowExt, Point(100, 0)},
          {kSetViewportExt, Point(50, 200)}},
         1,
         1},
        {"a zero viewport height leaves the anisotropic scales",
         {{kSetMapMode, Value(MM_ANISOTROPIC)},
          {kSetWindowExt, Point(100, 100)},
          {kSetViewportExt, Point(50, 0)}},
         1,
         1},
        {"world transform", {{kSetWorldTransform, WorldTransform(2, 3)}}, 2, 3},
        {"world transform set twice is not compounded",
         {{kSetWorldTransform, WorldTransform(2, 3)}, {kSetWorldTransform, WorldTransform(4, 1)}},
         4,
         1},
        {"world transform with zero eM11 is ignored", {{kSetWorldTransform, WorldTransform(0, 3)}}, 1, 1},
        {"world transform with zero eM22 is ignored", {{kSetWorldTransform, WorldTransform(2, 0)}}, 1, 1},
        {"world transform with NaN is ignored", {{kSetWorldTransform, WorldTransform(nan, 2)}}, 1, 1},
        {"world transform with infinity is ignored", {{kSetWorldTransform, WorldTransform(2, inf)}}, 1, 1},
        {"stretched onto the target size", {}, 0.2, 3, EmfBuilder(), 20, 300},
        {"a zero frame keeps stretch 1", {}, 1, 1, EmfBuilder(RECT{0, 0, 0, 0}), 20, 300},
        {"a zero device size takes the screen's",
         {},
         ScreenUnit(),
         ScreenUnit(),
         EmfBuilder(RECT{0, 0, 1000, 1000}, SIZE{0, 0}, SIZE{100, 100})},
        {"the drawing scale multiplies", {}, 1, 1, EmfBuilder(), 0, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::vector<Step> steps = row.mapping;
        steps.push_back({kMoveTo, Point(10, 20)});
        steps.push_back({kLineTo, Point(30, 40)});
        auto conv = Convert(Build(steps, row.builder), row.targetW, row.targetH, row.scale);
        const double k = row.scale;
        EXPECT_EQ(DescribeKind(*conv, 'L'),
                  Lines{L(10 * row.sx * k, 20 * row.sy * k, 30 * row.sx * k, 40 * row.sy * k)});
    }
}

TEST(EmfConverterScales, RecordedTwipsMapAnInchTo254PageUnits)
{
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    SetMapMode(hdc, MM_TWIPS);
    MoveToEx(hdc, 0, 0, nullptr);
    LineTo(hdc, 1440, -2880);
    HENHMETAFILE emf = CloseEnhMetaFile(hdc);
    ASSERT_NE(emf, nullptr);
    auto conv = ConvertHandle(emf);
    DeleteEnhMetaFile(emf);
    // 1440 twips are an inch: 25.4 mm, 254 units of 0.1 mm.
    EXPECT_EQ(DescribeKind(*conv, 'L'), Lines{L(0, 0, 254, -508)});
}

// Every figure record as the primitives it gives; the style stays as sent
// at the start, so no style primitive comes between.
TEST(EmfConverterFigures, EachRecordGivesItsPrimitives)
{
    struct Row {
        const char* id;
        std::vector<Step> steps;
        Lines want;
    };
    const Row rows[] = {
        {"two line-tos after a move make one figure",
         {{kMoveTo, Point(0, 0)}, {kLineTo, Point(10, 0)}, {kLineTo, Point(10, 10)}},
         {"B", "L 0,0 10,0", "L 10,0 10,10", "E0"}},
        {"a line-to without a move begins a figure at the current position",
         {{kLineTo, Point(5, 6)}},
         {"B", "L 0,0 5,6", "E0"}},
        {"a second move ends the open figure",
         {{kMoveTo, Point(0, 0)}, {kLineTo, Point(1, 0)}, {kMoveTo, Point(5, 5)}, {kLineTo, Point(6, 5)}},
         {"B", "L 0,0 1,0", "E0", "B", "L 5,5 6,5", "E0"}},
        {"rectangle",
         {{kRectangle, Box(0, 0, 10, 20)}},
         {"B", "B", "L 0,0 10,0", "L 10,0 10,20", "L 10,20 0,20", "L 0,20 0,0", "E1"}},
        {"round rectangle loses its corners",
         {{kRoundRect, Box(0, 0, 10, 20).I32(3).I32(3)}},
         {"B", "B", "L 0,0 10,0", "L 10,0 10,20", "L 10,20 0,20", "L 0,20 0,0", "E1"}},
        {"ellipse",
         {{kEllipse, Box(0, 0, 10, 20)}},
         {"B", "A 0,0 10,20 0 3.14159", "A 0,0 10,20 3.14159 6.28319", "E1"}},
        {"polygon ending on its first point gets no closing line",
         {{kPolygon16, Points16({{0, 0}, {10, 0}, {10, 10}, {0, 0}})}},
         {"B", "L 0,0 10,0", "L 10,0 10,10", "L 10,10 0,0", "E1"}},
        {"open polygon gets its closing line",
         {{kPolygon16, Points16({{0, 0}, {10, 0}, {10, 10}})}},
         {"B", "L 0,0 10,0", "L 10,0 10,10", "L 10,10 0,0", "E1"}},
        {"polyline stays open",
         {{kPolyline16, Points16({{0, 0}, {10, 0}, {10, 10}})}},
         {"B", "L 0,0 10,0", "L 10,0 10,10", "E0"}},
        {"negative 16-bit points",
         {{kPolyline16, Points16({{-3, -4}, {5, -6}})}},
         {"B", "L -3,-4 5,-6", "E0"}},
        {"poly-polygon: one figure, no closing lines",
         {{kPolyPolygon16, PolyPolygon16({{{0, 0}, {4, 0}, {4, 4}}, {{10, 10}, {12, 10}}})}},
         {"B", "L 0,0 4,0", "L 4,0 4,4", "L 10,10 12,10", "E1"}},
        {"32-bit polygon beyond 16 bits",
         {{kPolygon, Points32({{0, 0}, {70000, 0}, {70000, -40000}})}},
         {"B", "L 0,0 70000,0", "L 70000,0 70000,-40000", "L 70000,-40000 0,0", "E1"}},
        {"32-bit polyline stays open",
         {{kPolyline, Points32({{-50000, 1}, {2, 3}})}},
         {"B", "L -50000,1 2,3", "E0"}},
        {"32-bit poly-polygon",
         {{kPolyPolygon, PolyPolygon32({{{0, 0}, {40000, 0}}, {{10, 10}, {12, 10}}})}},
         {"B", "L 0,0 40000,0", "L 10,10 12,10", "E1"}},
        {"32-bit bezier run",
         {{kMoveTo, Point(1, 1)}, {kPolyBezierTo, Points32({{2, 2}, {3, 3}, {40000, 1}})}},
         {"B", "Z 1,1 2,2 3,3 40000,1", "E0"}},
        {"bezier run from the current position",
         {{kMoveTo, Point(1, 1)},
          {kPolyBezierTo16, Points16({{2, 2}, {3, 3}, {4, 1}, {5, 5}, {6, 6}, {7, 1}, {9, 9}})}},
         {"B", "Z 1,1 2,2 3,3 4,1", "Z 4,1 5,5 6,6 7,1", "E0"}},
        {"filled path: the style without line, closed",
         {{kBeginPath, ByteRecord()},
          {kMoveTo, Point(0, 0)},
          {kLineTo, Point(10, 0)},
          {kLineTo, Point(10, 10)},
          {kCloseFigure, ByteRecord()},
          {kEndPath, ByteRecord()},
          {kFillPath, Box(0, 0, 10, 10)}},
         {"B", "L 0,0 10,0", "L 10,0 10,10", "L 10,10 0,0", "S FFFFFF/000000/000000 0 1 0", "E1"}},
        {"stroked path: the style without fill, open",
         {{kBeginPath, ByteRecord()},
          {kMoveTo, Point(0, 0)},
          {kLineTo, Point(10, 0)},
          {kEndPath, ByteRecord()},
          {kStrokePath, Box(0, 0, 10, 10)}},
         {"B", "L 0,0 10,0", "S FFFFFF/000000/000000 0 1 1", "E0"}},
        {"stroked and filled path keeps the style",
         {{kBeginPath, ByteRecord()},
          {kMoveTo, Point(0, 0)},
          {kLineTo, Point(10, 0)},
          {kEndPath, ByteRecord()},
          {kStrokeAndFillPath, Box(0, 0, 10, 10)}},
         {"B", "L 0,0 10,0", "E1"}},
        {"arc-to: a line to the arc's start, then the arc",
         {{kArcTo, Box(0, 0, 20, 20).I32(20).I32(10).I32(10).I32(0)}, {kLineTo, Point(0, 0)}},
         {"B", "L 0,0 20,10", "A 0,0 20,20 0 -1.5708", "L 10,0 0,0", "E0"}},
        {"arc-to from its start point draws no line",
         {{kMoveTo, Point(20, 10)}, {kArcTo, Box(0, 0, 20, 20).I32(20).I32(10).I32(10).I32(20)}},
         {"B", "A 0,0 20,20 0 1.5708", "E0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto conv = Convert(Build(row.steps));
        EXPECT_EQ(Describe(*conv), row.want);
    }
}

TEST(EmfConverterWalk, AWalkThatGivesNothingThrows)
{
    EXPECT_THROW(CEmfConverter(nullptr, 0, 0, 1), int) << "no metafile";
    EXPECT_THROW(Convert(EmfBuilder()), int) << "no records";
    EXPECT_THROW(Convert(Build({{kSetMapMode, Value(MM_TWIPS)}, {kSetTextColor, Value(0xFF)}})), int)
        << "records without a primitive";
}

// Damaged records between sound ones are skipped, as the player skips them.
TEST(EmfConverterWalk, DamagedRecordsAreSkipped)
{
    struct Row {
        const char* id;
        std::string record;
    };
    ByteRecord longCount = Points16({{0, 0}, {9, 9}});
    std::string shortPolyline = EmfBuilder::RecordBytes(kPolyline16, longCount);
    shortPolyline[24] = 9;  // nine points announced, two given
    ByteRecord badFace;
    badFace.U32(1).I32(-20).I32(0).I32(0).I32(0).I32(400).Fill(8, 0).Fill(64, 'A');
    std::string longText = EmfBuilder::RecordBytes(kTextW, TextW(0, 0, 0, RECT{0, 0, 0, 0}, u"ab"));
    longText[44] = 64;  // 64 characters announced, two given
    const Row rows[] = {
        {"points beyond the record", shortPolyline},
        {"a line-to without its y", EmfBuilder::RecordBytes(kLineTo, ByteRecord().I32(3))},
        {"a pen beyond the table", EmfBuilder::RecordBytes(kCreatePen, Pen(200, PS_SOLID, 1, 0xFF))},
        {"a selection beyond the table", EmfBuilder::RecordBytes(kSelectObject, Value(200))},
        {"a face name without its end", EmfBuilder::RecordBytes(kFont, badFace)},
        {"a text beyond the record", longText},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EmfBuilder b;
        b.Record(kMoveTo, Point(0, 0)).Raw(row.record).Record(kLineTo, Point(10, 0));
        auto conv = Convert(b);
        EXPECT_EQ(Describe(*conv), (Lines{"B", "L 0,0 10,0", "E0"}));
    }
}

// Every 32-bit field of every record set to values out of range, one at a
// time: the converter takes what the platform hands over and never reads
// outside a record (the sanitizer build checks it); a walk may throw when
// nothing is left to convert.
TEST(EmfConverterWalk, EveryFieldOutOfRangeIsSurvived)
{
    EmfBuilder b;
    b.Record(kSetMapMode, Value(MM_ANISOTROPIC))
        .Record(kSetWindowExt, Point(100, 100))
        .Record(kSetViewportExt, Point(50, 70))
        .Record(kCreatePen, Pen(1, PS_DASH, 3, 0xFF))
        .Record(kSelectObject, Value(1))
        .Record(kCreateBrush, Brush(2, BS_HATCHED, 0xFF00, HS_CROSS))
        .Record(kSelectObject, Value(2))
        .Record(kFont, Font(3, -20, 450, "Arial"))
        .Record(kSelectObject, Value(3))
        .Record(kMonoBrush, MonoBrush(4, 8, {1, 2, 3, 4, 5, 6, 7, 8}))
        .Record(kSelectObject, Value(4))
        .Record(kRectangle, Box(0, 0, 10, 10))
        .Record(kMoveTo, Point(1, 1))
        .Record(kArcTo, Box(0, 0, 20, 20).I32(20).I32(10).I32(10).I32(0))
        .Record(kPolyBezierTo16, Points16({{2, 2}, {3, 3}, {4, 1}}))
        .Record(kPolyPolygon16, PolyPolygon16({{{0, 0}, {4, 0}, {4, 4}}, {{10, 10}, {12, 10}}}))
        .Record(kTextW, TextW(3, 4, ETO_OPAQUE, RECT{0, 0, 9, 9}, u"Hi"))
        .Record(kTextA, TextA(3, 4, ETO_OPAQUE, RECT{0, 0, 9, 9}, ""))
        .Record(kStretchDIBits, StretchDib(0, 0, 2, 2, 2, -2, 4, {0, 0xFFFFFF}, std::string(8, '\x12')))
        .Record(kBitBlt, PatBlt(1, 2, 3, 4))
        .Record(kDeleteObject, Value(1));
    const std::string bytes = b.Bytes();
    ASSERT_NO_THROW(Convert(b));
    const uint32_t values[] = {0, 1, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFF, 0x8000};
    size_t tried = 0;
    // Past the header, each record's fields after its type and size.
    for (size_t at = 88; at + 8 <= bytes.size();) {
        const size_t size = bytetest::Le32At(bytes, at + 4);
        for (size_t field = at + 8; field + 4 <= at + size; field += 4) {
            for (uint32_t v : values) {
                std::string damaged = bytes;
                for (int i = 0; i < 4; ++i)
                    damaged[field + i] = char(v >> (8 * i));
                HENHMETAFILE emf =
                    SetEnhMetaFileBits(UINT(damaged.size()), reinterpret_cast<const BYTE*>(damaged.data()));
                if (!emf)
                    continue;
                try {
                    ConvertHandle(emf);
                } catch (int) {
                }
                DeleteEnhMetaFile(emf);
                ++tried;
            }
        }
        at += size;
    }
    EXPECT_GT(tried, 1000u);
}
