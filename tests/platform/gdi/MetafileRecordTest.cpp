// Recording enhanced metafiles: the header's fields, each call's record
// bytes against the documented layouts, the object table's slots, 16-bit
// point forms, bounds and frame, the description, and the calls that fail on
// a recording DC.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/GdiText.h"
#include "tests/platform/gdi/EmfBytes.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/PixelCanvas.h"

using bytetest::Le16At;
using bytetest::Le32At;
using emftest::Bits;
using emftest::Records;

namespace {

// Records calls on a fresh recording DC against the screen and gives the
// EMF's bytes.
std::string RecordWith(void (*draw)(HDC), const RECT* frame = nullptr, const char* desc = nullptr,
                       size_t descLength = 0)
{
    // Both null handles keep the defaults: the screen as reference device and no file, so the
    // metafile stays in memory. The description's length is passed apart from its pointer because
    // the text may hold a NUL, at which a plain string would end.
    HDC hdc = CreateEnhMetaFileCounted(nullptr, nullptr, frame, desc, descLength);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so don't
    // compile in a function that returns a string.
    EXPECT_NE(hdc, nullptr);
    draw(hdc);
    HENHMETAFILE emf = CloseEnhMetaFile(hdc);
    EXPECT_NE(emf, nullptr);
    // The bytes are taken into a string before the metafile is deleted, so callers have no handle
    // to release.
    std::string bytes = Bits(emf);
    DeleteEnhMetaFile(emf);
    return bytes;
}

}  // namespace

TEST(EmfRecord, HeaderDescribesTheReferenceTheCountsAndTheDescription)
{
    // The frame is in 0.01 mm and has nothing to do with the rectangle drawn below, so the checks
    // can tell a frame passed through from one computed from the bounds.
    RECT frame{0, 0, 7937, 5291};
    // The length 7 counts the NUL between the two names: 3 + 1 + 3. The lambda captures nothing,
    // which lets it convert to the plain function pointer RecordWith takes.
    std::string b = RecordWith([](HDC hdc) { Rectangle(hdc, 10, 20, 30, 40); }, &frame, "App\0Pic", 7);
    // 108 bytes is the header with its micrometre fields at 100 and 104. The test stops here if it
    // is shorter, since the reads below go by fixed offsets.
    ASSERT_GE(b.size(), 108u);
    EXPECT_EQ(Le32At(b, 0), 1u) << "header type";
    EXPECT_EQ(Le32At(b, 40), 0x464D4520u) << "signature";
    EXPECT_EQ(Le32At(b, 44), 0x10000u) << "version";
    EXPECT_EQ(Le32At(b, 48), b.size()) << "nBytes";
    EXPECT_EQ(Le32At(b, 52), 3u) << "header, rectangle, EOF";
    EXPECT_EQ(Le16At(b, 56), 1u) << "no object: the table holds slot 0 only";
    // Bounds: the rectangle's pixels, inclusive; frame as given.
    EXPECT_EQ(int32_t(Le32At(b, 8)), 10);
    EXPECT_EQ(int32_t(Le32At(b, 12)), 20);
    // Rectangle leaves out its right and bottom edges, so 30 and 40 become the last pixels drawn,
    // 29 and 39.
    EXPECT_EQ(int32_t(Le32At(b, 16)), 29);
    EXPECT_EQ(int32_t(Le32At(b, 20)), 39);
    EXPECT_EQ(Le32At(b, 32), 7937u);
    EXPECT_EQ(Le32At(b, 36), 5291u);
    // The screen: 1024 x 768 pixels, 271 x 203 mm (rounded), micrometres exact.
    EXPECT_EQ(Le32At(b, 72), 1024u);
    EXPECT_EQ(Le32At(b, 76), 768u);
    EXPECT_EQ(Le32At(b, 80), 271u);
    EXPECT_EQ(Le32At(b, 84), 203u);
    // 1024 pixels at 96 dpi are 1024 * 25400 / 96 = 270933 micrometres, and 768 are 203200. The
    // millimetre fields above round the same sizes, 270.9 to 271 and 203.2 to 203.
    EXPECT_EQ(Le32At(b, 100), 270933u);
    EXPECT_EQ(Le32At(b, 104), 203200u);
    // "App\0Pic\0\0" in UTF-16 right after the header, and nothing past it read.
    ASSERT_EQ(Le32At(b, 60), 9u);
    // The length is counted in characters: the 7 given plus two terminators make 9. The offset is
    // counted in bytes from the start of the header.
    ASSERT_EQ(Le32At(b, 64), 108u);
    // The literal spells 8 characters and the compiler adds one more NUL, which gives exactly the
    // 9 elements the loop reads.
    const char16_t want[] = u"App\0Pic\0";
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Le16At(b, 108 + 2 * i), uint16_t(want[i])) << i;
    // 9 characters take 18 bytes, padded to 20, so the first record after the header starts at
    // 128.
    EXPECT_EQ(Le32At(b, 4), 108u + 20u) << "header size with the description padded to 4";
}

// Each row runs on a recording of its own and only the last record before EOF is compared. A row
// can therefore make whatever set-up calls it needs first, without listing their records.
TEST(EmfRecord, EachCallWritesItsDocumentedRecord)
{
    struct Row {
        const char* id;
        void (*draw)(HDC);
        // Word 0 is the record type and word 1 its size in bytes, so the second number must be
        // four times the count of words in the row: {25, 12, colour} has three.
        std::vector<uint32_t> words;  // the record, 32-bit words
    } rows[] = {
        {"SetBkColor", [](HDC h) { SetBkColor(h, RGB(1, 2, 3)); }, {25, 12, 0x030201}},
        {"SetTextColor", [](HDC h) { SetTextColor(h, RGB(4, 5, 6)); }, {24, 12, 0x060504}},
        {"SetBkMode", [](HDC h) { SetBkMode(h, TRANSPARENT); }, {18, 12, 1}},
        {"SetROP2", [](HDC h) { SetROP2(h, R2_XORPEN); }, {20, 12, 7}},
        {"SetPolyFillMode", [](HDC h) { SetPolyFillMode(h, WINDING); }, {19, 12, 2}},
        {"SetStretchBltMode", [](HDC h) { SetStretchBltMode(h, COLORONCOLOR); }, {21, 12, 3}},
        {"SetTextAlign", [](HDC h) { SetTextAlign(h, TA_BASELINE | TA_CENTER); }, {22, 12, 30}},
        {"SetMapMode", [](HDC h) { SetMapMode(h, MM_TEXT); }, {17, 12, 1}},
        {"SetMapMode anisotropic", [](HDC h) { SetMapMode(h, MM_ANISOTROPIC); }, {17, 12, 8}},
        {"SetWindowExtEx",
         [](HDC h) {
             // Extents count only in the isotropic and anisotropic modes, so the mode has to be
             // set first. The row for a fixed mode further down shows the call leaving no record
             // without it.
             SetMapMode(h, MM_ANISOTROPIC);
             SetWindowExtEx(h, 200, -100, nullptr);
         },
         {9, 16, 200, uint32_t(-100)}},
        {"SetViewportExtEx",
         [](HDC h) {
             // The record holds 30 and 40 as passed, not the extents an isotropic mapping may
             // shrink to keep both axes at one scale.
             SetMapMode(h, MM_ISOTROPIC);
             SetViewportExtEx(h, 30, 40, nullptr);
         },
         {11, 16, 30, 40}},
        {"ScaleWindowExtEx",
         [](HDC h) {
             // The record keeps the four factors, multiplier before divisor for each axis, and not
             // the extent that comes out of them.
             SetMapMode(h, MM_ANISOTROPIC);
             ScaleWindowExtEx(h, 3, 1, 2, 1, nullptr);
         },
         {32, 24, 3, 1, 2, 1}},
        {"extents in a fixed mode write nothing",
         [](HDC h) {
             // The expected record is the one for SetMapMode: if SetWindowExtEx wrote anything,
             // that would be last before EOF and the type 17 would not match.
             SetMapMode(h, MM_LOMETRIC);
             SetWindowExtEx(h, 5, 5, nullptr);
         },
         {17, 12, MM_LOMETRIC}},
        {"SetWorldTransform",
         [](HDC h) {
             // World transforms are accepted only in the advanced graphics mode. The six floats
             // are compared by their IEEE bits: 0x3F800000 is 1, 0xBF800000 is -1, 0x41000000 is 8
             // and 0x3F000000 is 0.5.
             SetGraphicsMode(h, GM_ADVANCED);
             XFORM xf{0, 1, -1, 0, 8, 0.5f};
             SetWorldTransform(h, &xf);
         },
         {35, 32, 0, 0x3F800000, 0xBF800000, 0, 0x41000000, 0x3F000000}},
        {"ModifyWorldTransform",
         [](HDC h) {
             // As with SetWorldTransform the mode comes first. The record is one word longer, 36
             // bytes, because the way of multiplying follows the six floats.
             SetGraphicsMode(h, GM_ADVANCED);
             XFORM xf{2, 0, 0, 2, 0, 0};
             ModifyWorldTransform(h, &xf, MWT_LEFTMULTIPLY);
         },
         {36, 36, 0x40000000, 0, 0, 0x40000000, 0, 0, MWT_LEFTMULTIPLY}},
        {"SetWindowOrgEx", [](HDC h) { SetWindowOrgEx(h, -5, 7, nullptr); }, {10, 16, uint32_t(-5), 7}},
        {"SetViewportOrgEx", [](HDC h) { SetViewportOrgEx(h, 3, 4, nullptr); }, {12, 16, 3, 4}},
        {"OffsetViewportOrgEx",
         [](HDC h) {
             // An offset is written as the origin it leads to: 3 + 10 and 4 + 10 give a record of
             // type 12 with 13 and 14, the same type that SetViewportOrgEx writes.
             SetViewportOrgEx(h, 3, 4, nullptr);
             OffsetViewportOrgEx(h, 10, 10, nullptr);
         },
         {12, 16, 13, 14}},
        {"MoveToEx", [](HDC h) { MoveToEx(h, 5, 6, nullptr); }, {27, 16, 5, 6}},
        {"LineTo", [](HDC h) { LineTo(h, 8, 9); }, {54, 16, 8, 9}},
        {"Rectangle", [](HDC h) { Rectangle(h, 1, 2, 3, 4); }, {43, 24, 1, 2, 3, 4}},
        {"Ellipse", [](HDC h) { Ellipse(h, 1, 2, 30, 40); }, {42, 24, 1, 2, 30, 40}},
        {"RoundRect", [](HDC h) { RoundRect(h, 1, 2, 30, 40, 5, 6); }, {44, 32, 1, 2, 30, 40, 5, 6}},
        {"Arc", [](HDC h) { Arc(h, 0, 0, 20, 20, 20, 10, 0, 10); }, {45, 40, 0, 0, 20, 20, 20, 10, 0, 10}},
        {"Pie", [](HDC h) { Pie(h, 0, 0, 20, 20, 20, 10, 0, 10); }, {47, 40, 0, 0, 20, 20, 20, 10, 0, 10}},
        {"Chord",
         [](HDC h) { Chord(h, 0, 0, 20, 20, 20, 10, 0, 10); },
         {46, 40, 0, 0, 20, 20, 20, 10, 0, 10}},
        {"SetPixel", [](HDC h) { SetPixel(h, 3, 4, RGB(9, 8, 7)); }, {15, 20, 3, 4, 0x070809}},
        {"SetMiterLimit", [](HDC h) { SetMiterLimit(h, 4, nullptr); }, {58, 12, 4}},
        {"SetBrushOrgEx", [](HDC h) { SetBrushOrgEx(h, 3, 5, nullptr); }, {13, 16, 3, 5}},
        {"AngleArc",
         [](HDC h) { AngleArc(h, 10, 20, 5, 30, -90); },
         {41, 28, 10, 20, 5, 0x41F00000, 0xC2B40000}},
        {"ExtFloodFill",
         [](HDC h) { ExtFloodFill(h, 3, 4, RGB(1, 2, 3), FLOODFILLSURFACE); },
         {53, 24, 3, 4, 0x030201, FLOODFILLSURFACE}},
        {"PolyDraw16",
         [](HDC h) {
             // Each point is packed into one word, x in the low half, so {3, 4} is 0x00040003. The
             // three type bytes 2, 2 and 3 follow, padded to a whole word: 0x00030202. The four
             // words before the count are the bounds 1, 0, 5, 4.
             POINT p[3] = {{1, 2}, {3, 4}, {5, 0}};
             BYTE t[3] = {PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
             PolyDraw(h, p, t, 3);
         },
         {92, 44, 1, 0, 5, 4, 3, 0x00020001, 0x00040003, 0x00000005, 0x00030202}},
        {"SaveDC", [](HDC h) { SaveDC(h); }, {33, 8}},
        {"RestoreDC",
         [](HDC h) {
             // A state must have been saved for RestoreDC to succeed. The level is recorded as
             // passed, relative to the current one.
             SaveDC(h);
             RestoreDC(h, -1);
         },
         {34, 12, uint32_t(-1)}},
        {"IntersectClipRect", [](HDC h) { IntersectClipRect(h, 1, 2, 3, 4); }, {30, 24, 1, 2, 3, 4}},
        {"ExcludeClipRect", [](HDC h) { ExcludeClipRect(h, 1, 2, 3, 4); }, {29, 24, 1, 2, 3, 4}},
        {"OffsetClipRgn", [](HDC h) { OffsetClipRgn(h, 5, -6); }, {26, 16, 5, uint32_t(-6)}},
        {"BeginPath", [](HDC h) { BeginPath(h); }, {59, 8}},
        {"Polyline16",
         [](HDC h) {
             // Both points fit 16 bits, so the short form is used, with -3 stored as 0xFFFD. The
             // bounds are sorted whatever the order of the points: left -3, top 2, right 1, bottom
             // 4.
             POINT p[2] = {{1, 2}, {-3, 4}};
             Polyline(h, p, 2);
         },
         {87, 36, uint32_t(-3), 2, 1, 4, 2, 0x00020001, 0x0004FFFD}},
        {"Polyline32",
         [](HDC h) {
             // 40000 is above 32767, the largest signed 16-bit value. One such coordinate turns
             // the whole call into the 32-bit record of type 4, with two words for each point.
             POINT p[2] = {{1, 2}, {40000, 4}};
             Polyline(h, p, 2);
         },
         {4, 44, 1, 2, 40000, 4, 2, 1, 2, 40000, 4}},
        {"Polygon16",
         [](HDC h) {
             POINT p[3] = {{0, 0}, {4, 0}, {0, 4}};
             Polygon(h, p, 3);
         },
         {86, 40, 0, 0, 4, 4, 3, 0, 4, 0x00040000}},
        {"PolyPolygon16",
         [](HDC h) {
             // After the bounds come the number of polygons, 2, the total of points, 5, then the
             // count for each polygon and last all points in one run.
             POINT p[5] = {{0, 0}, {4, 0}, {0, 4}, {9, 9}, {8, 8}};
             int counts[2] = {3, 2};
             PolyPolygon(h, p, counts, 2);
         },
         {91, 60, 0, 0, 9, 9, 2, 5, 3, 2, 0, 4, 0x00040000, 0x00090009, 0x00080008}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        std::string b = RecordWith(r.draw);
        std::vector<std::string> recs = Records(b);
        // Header, at least one record and EOF: with three or more, the index size - 2 cannot land
        // on the header.
        ASSERT_GE(recs.size(), 3u);
        const std::string& last = recs[recs.size() - 2];  // the one before EOF
        // The sizes must agree before the words are read, or the loop could run past the end of a
        // short record.
        ASSERT_EQ(last.size(), 4 * r.words.size());
        for (size_t i = 0; i < r.words.size(); ++i)
            EXPECT_EQ(Le32At(last, 4 * i), r.words[i]) << "word " << i;
        // EOF is compared whole: type 14, size 20, no palette entries, their offset 16, and the
        // size once more in the last word, from which a reader can step backwards.
        EXPECT_EQ(recs.back(), std::string(bytetest::Bytes({14, 0, 0,  0, 20, 0, 0,  0, 0, 0,
                                                            0,  0, 16, 0, 0,  0, 20, 0, 0, 0})));
    }
}

TEST(EmfRecord, ObjectsTakeTheLowestFreeSlotAndStockObjectsTheirIndex)
{
    // CreatePen and CreateSolidBrush are given no DC, so nothing is recorded when they run. The
    // creation record appears at the first SelectObject, which is why the brush's comes after the
    // pen's selection although both were created before it.
    std::string b = RecordWith([](HDC h) {
        HPEN a = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
        HBRUSH br = CreateSolidBrush(RGB(4, 5, 6));
        HGDIOBJ oldPen = SelectObject(h, a);
        HGDIOBJ oldBrush = SelectObject(h, br);
        SelectObject(h, oldPen);  // the stock black pen
        // The pen is deselected first, since an object should not be deleted while a DC holds it.
        // The deletion reaches the recording as a DELETEOBJECT for slot 1.
        DeleteObject(a);          // frees slot 1
        HPEN c = CreatePen(PS_SOLID, 0, RGB(7, 8, 9));
        SelectObject(h, c);  // takes slot 1 again
        // The previous brush is a stock object. It takes no slot and needs no creation record: its
        // index with the top bit set stands in the selection.
        SelectObject(h, oldBrush);
        SelectObject(h, oldPen);
        DeleteObject(c);
        DeleteObject(br);
    });
    std::vector<std::string> recs = Records(b);
    // The list leaves out the header and EOF. Entry i is therefore compared with record i + 1, and
    // two more records are expected than there are entries.
    std::vector<std::vector<uint32_t>> want = {
        {38, 28, 1, PS_DASH, 1, 0, 0x030201},  // CREATEPEN slot 1
        {37, 12, 1},                           // SELECTOBJECT
        {39, 24, 2, BS_SOLID, 0x060504, 0},    // CREATEBRUSHINDIRECT slot 2
        {37, 12, 2},
        {37, 12, 0x80000000u | BLACK_PEN},
        {40, 12, 1},  // DELETEOBJECT
        {38, 28, 1, PS_SOLID, 0, 0, 0x090807},
        {37, 12, 1},
        {37, 12, 0x80000000u | WHITE_BRUSH},
        {37, 12, 0x80000000u | BLACK_PEN},
        {40, 12, 1},
        {40, 12, 2},
    };
    ASSERT_EQ(recs.size(), want.size() + 2);
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(recs[i + 1].size(), 4 * want[i].size());
        for (size_t k = 0; k < want[i].size(); ++k)
            EXPECT_EQ(Le32At(recs[i + 1], 4 * k), want[i][k]) << "word " << k;
    }
    // The count follows the highest slot used, not the number of objects made. Three were created,
    // but the second pen reused slot 1, so with the reserved slot 0 the table has 3 entries and
    // not 4.
    EXPECT_EQ(Le16At(b, 56), 3u) << "slots 0..2";
}

TEST(EmfRecord, FontsAndTextCarryUtf16AndTheAdvancesAsDrawn)
{
    std::string b = RecordWith([](HDC h) {
        LOGFONT lf{};
        lf.lfHeight = -20;
        lf.lfWidth = 7;
        lf.lfEscapement = 900;
        lf.lfWeight = FW_BOLD;
        std::strcpy(lf.lfFaceName, "Arial");
        HFONT f = CreateFontIndirect(&lf);
        SelectObject(h, f);
        // The extra spacing gets no record of its own. It shows only in the advances of the text
        // record, so the recording has 5 records: header, font, selection, text and EOF.
        SetTextCharacterExtra(h, 2);
        TextOut(h, 10, 20, "A\xE9", 2);
    });
    std::vector<std::string> recs = Records(b);
    ASSERT_EQ(recs.size(), 5u);
    const std::string& font = recs[1];
    // 12 bytes of type, size and slot, then the wide LOGFONT of 92 bytes. Its fields start at 12,
    // and the face name at 40 with two bytes a character, so the fifth letter is at 48 and the
    // terminator at 50.
    ASSERT_EQ(font.size(), 104u);
    EXPECT_EQ(Le32At(font, 0), 82u);
    EXPECT_EQ(int32_t(Le32At(font, 12)), -20);
    EXPECT_EQ(Le32At(font, 16), 7u);
    EXPECT_EQ(Le32At(font, 20), 900u);
    EXPECT_EQ(Le32At(font, 28), 700u);
    EXPECT_EQ(Le16At(font, 40), 'A');
    EXPECT_EQ(Le16At(font, 48), 'l');
    EXPECT_EQ(Le16At(font, 50), 0u);

    const std::string& text = recs[3];
    ASSERT_EQ(Le32At(text, 0), 84u);
    EXPECT_EQ(Le32At(text, 24), 1u) << "GM_COMPATIBLE";
    EXPECT_EQ(Le32At(text, 36), 10u);
    EXPECT_EQ(Le32At(text, 40), 20u);
    ASSERT_EQ(Le32At(text, 44), 2u);
    // Both offsets count from the start of the record, so they index into it directly.
    const uint32_t offString = Le32At(text, 48), offDx = Le32At(text, 72);
    EXPECT_EQ(Le16At(text, offString), 'A');
    EXPECT_EQ(Le16At(text, offString + 2), 0xE9u) << "e acute, from code page 1252";
    // The advances are those the DC draws with: the font's plus the extra.
    HDC screen = GetScreenDC();
    // This font leaves the escapement at 0, unlike the recorded one, so the comparison also
    // expects that turning the text does not change its advances.
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfWidth = 7;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(screen, f);
    // Each character is measured alone so that its width is its advance. The screen DC has no
    // extra spacing set, which is why the 2 is added by hand in the checks.
    SIZE a{}, e{};
    GetTextExtentPoint32(screen, "A", 1, &a);
    GetTextExtentPoint32(screen, "\xE9", 1, &e);
    // The font has to be out of the DC before it can be deleted.
    SelectObject(screen, old);
    DeleteObject(f);
    DeleteDC(screen);
    EXPECT_EQ(int32_t(Le32At(text, offDx)), a.cx + 2);
    EXPECT_EQ(int32_t(Le32At(text, offDx + 4)), e.cx + 2);
}

TEST(EmfRecord, FillsAreBlitsWithoutSourceAndSolidFillsOpaqueText)
{
    std::string b = RecordWith([](HDC h) {
        RECT rc{1, 2, 11, 22};
        // The given brush is selected for the fill and the former one put back, so one FillRect
        // makes three records.
        FillRect(h, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        SetBkColor(h, RGB(10, 20, 30));
        // With no characters the call only fills the rectangle with the background colour, so
        // SetBkColor has to come before it.
        ExtTextOut(h, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    });
    std::vector<std::string> recs = Records(b);
    // SELECTOBJECT gray, BITBLT, SELECTOBJECT white, SETBKCOLOR, EXTTEXTOUTW.
    ASSERT_EQ(recs.size(), 7u);
    EXPECT_EQ(Le32At(recs[1], 8), 0x80000000u | GRAY_BRUSH);
    const std::string& blt = recs[2];
    ASSERT_EQ(Le32At(blt, 0), 76u);
    // 100 bytes is the fixed part of a BITBLT record. A source would add its header and pixels
    // behind it and set the offset at 84, which is 0 here.
    ASSERT_EQ(blt.size(), 100u) << "no source bitmap";
    EXPECT_EQ(Le32At(blt, 24), 1u);
    EXPECT_EQ(Le32At(blt, 28), 2u);
    // Destination fields hold position and size, not corners: 11 - 1 = 10 wide and 22 - 2 = 20
    // high.
    EXPECT_EQ(Le32At(blt, 32), 10u);
    EXPECT_EQ(Le32At(blt, 36), 20u);
    EXPECT_EQ(Le32At(blt, 40), uint32_t(PATCOPY));
    EXPECT_EQ(Le32At(blt, 84), 0u) << "offBmiSrc";
    const std::string& text = recs[5];
    EXPECT_EQ(Le32At(text, 0), 84u);
    EXPECT_EQ(Le32At(text, 44), 0u) << "no characters";
    EXPECT_EQ(Le32At(text, 52), uint32_t(ETO_OPAQUE));
    EXPECT_EQ(Le32At(text, 56), 1u);
    // The text record keeps the rectangle's corners as given, so its bottom is 22 and not a height
    // of 20.
    EXPECT_EQ(Le32At(text, 68), 22u);
}

TEST(EmfRecord, BlitsCarryTheSourcePixelsAndMonochromeSourcesTheColoursInForce)
{
    struct Row {
        const char* id;
        bool mono;
        uint16_t bits;
    } rows[] = {{"colour", false, 24}, {"mono", true, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        pixeltest::PixelCanvas src(4, 3, r.mono);
        src.Clear(RGB(255, 255, 255));
        // A single black pixel off the diagonal, second in the top row, shows both a mirrored
        // picture and rows stored in the wrong order.
        SetPixel(src.m_hdc, 1, 0, RGB(0, 0, 0));
        HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
        // The colours are set before the blit because a monochrome source is recorded with those
        // in force at that moment. They also make two records, which puts the blit at index 3.
        SetTextColor(hdc, RGB(200, 0, 0));
        SetBkColor(hdc, RGB(0, 0, 200));
        ASSERT_TRUE(BitBlt(hdc, 5, 6, 4, 3, src.m_hdc, 0, 0, SRCCOPY));
        HENHMETAFILE emf = CloseEnhMetaFile(hdc);
        std::vector<std::string> recs = Records(Bits(emf));
        DeleteEnhMetaFile(emf);
        const std::string& blt = recs[3];
        ASSERT_EQ(Le32At(blt, 0), 76u);
        // The bitmap header and the pixels are found through the record's own offsets, relative to
        // its start, so the test does not depend on where they are placed.
        const uint32_t offBmi = Le32At(blt, 84), offBits = Le32At(blt, 92);
        ASSERT_GT(offBmi, 0u);
        EXPECT_EQ(Le32At(blt, offBmi + 4), 4u);
        EXPECT_EQ(Le32At(blt, offBmi + 8), 3u);
        EXPECT_EQ(Le16At(blt, offBmi + 14), r.bits);
        if (r.mono) {
            // Black source pixels take the text colour, white ones the background.
            EXPECT_EQ(Le32At(blt, offBmi + 40), 0xC80000u) << "RGBQUAD of RGB(200, 0, 0)";
            // One-bit rows are padded to 4 bytes, so the top row of three begins 8 bytes in. The
            // leftmost pixel is the highest bit: 1 0 1 1 gives 0xB0.
            EXPECT_EQ(Le32At(blt, offBmi + 44), 0x0000C8u);
            // Top row (the last in a bottom-up DIB): 1 0 1 1.
            EXPECT_EQ(uint8_t(blt[offBits + 2 * 4]), 0xB0u);
        } else {
            // 4 pixels of 3 bytes make 12, already a multiple of 4, so rows have no padding. The
            // black pixel at x = 1 starts at byte 3 of its row.
            const size_t top = offBits + 2 * 12;  // rows of 12 bytes
            EXPECT_EQ(uint8_t(blt[top + 3]), 0u);
            EXPECT_EQ(uint8_t(blt[top]), 255u);
        }
    }
}

TEST(EmfRecord, DibCallsCarryTheirPictureInTheirOwnRecords)
{
    // A 2 x 3 bottom-up 8-bit DIB with a four-colour table: rows of 4 bytes.
    struct {
        // The colour count of 4 cuts the table short. Left at 0 it would mean all 256 entries of
        // an 8-bit picture, more than the struct holds.
        BITMAPINFOHEADER h{40, 2, 3, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
        RGBQUAD table[4] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    } bmi;
    // Each row is 2 pixels and 2 bytes of padding, and the first row in memory is the bottom one.
    const BYTE px[12] = {1, 2, 0, 0, 3, 1, 0, 0, 2, 3, 0, 0};
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&bmi);
    // The source is a part of the picture, 2 rows starting at 1, and the call returns those 2, yet
    // the record carries all 3 rows. The negative height is recorded as given.
    EXPECT_EQ(StretchDIBits(hdc, 5, 6, 20, -30, 0, 1, 2, 2, px, info, DIB_RGB_COLORS, SRCCOPY), 2);
    // The buffer passed starts at scan 1 and holds 2 scans, so the pointer skips the first row's 4
    // bytes. The return value is the number of scans, not the 1 row of height drawn.
    EXPECT_EQ(SetDIBitsToDevice(hdc, 7, 8, 2, 1, 0, 1, 1, 2, px + 4, info, DIB_RGB_COLORS), 2);
    HENHMETAFILE emf = CloseEnhMetaFile(hdc);
    std::vector<std::string> recs = Records(Bits(emf));
    DeleteEnhMetaFile(emf);
    ASSERT_EQ(recs.size(), 4u);
    struct Row {
        const char* id;
        // A reference into recs, which therefore has to stay unchanged while the table is in use.
        const std::string& rec;
        // The two layouts agree up to offset 64. From 68 on, one holds the raster operation and
        // the destination size, the other the first scan and the number of scans.
        std::vector<std::pair<size_t, uint32_t>> fields;  // offset, value
        size_t rows;                                      // of the picture carried
    } rows[] = {
        {"StretchDIBits",
         recs[1],
         {{0, 81},
          {24, 5},
          {28, 6},
          {32, 0},
          {36, 1},
          {40, 2},
          {44, 2},
          {64, DIB_RGB_COLORS},
          {68, SRCCOPY},
          {72, 20},
          {76, uint32_t(-30)}},
         3},
        {"SetDIBitsToDevice",
         recs[2],
         {{0, 80},
          {24, 7},
          {28, 8},
          {32, 0},
          {36, 1},
          {40, 2},
          {44, 1},
          {64, DIB_RGB_COLORS},
          {68, 1},
          {72, 2}},
         2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        for (const auto& [off, value] : r.fields)
            EXPECT_EQ(Le32At(r.rec, off), value) << "at " << off;
        const uint32_t offBmi = Le32At(r.rec, 48), cbBmi = Le32At(r.rec, 52);
        const uint32_t offBits = Le32At(r.rec, 56), cbBits = Le32At(r.rec, 60);
        ASSERT_EQ(cbBmi, 56u) << "the header and its four colours";
        // Offset and size are checked against the record before its bytes are compared. The offset
        // is widened first so that the sum does not wrap at 32 bits where size_t is larger.
        ASSERT_LE(size_t(offBmi) + cbBmi, r.rec.size());
        EXPECT_EQ(r.rec.compare(offBmi, cbBmi, reinterpret_cast<const char*>(&bmi), 56), 0);
        ASSERT_EQ(cbBits, 4 * r.rows);
        ASSERT_LE(size_t(offBits) + cbBits, r.rec.size());
        // The 2-row picture begins at the second row of the buffer, as it was passed to
        // SetDIBitsToDevice.
        const BYTE* from = r.rows == 3 ? px : px + 4;
        EXPECT_EQ(r.rec.compare(offBits, cbBits, reinterpret_cast<const char*>(from), cbBits), 0);
    }
}

TEST(EmfRecord, FrameDefaultsToTheDrawnBoundsAtTheReferenceResolution)
{
    std::string b = RecordWith([](HDC h) {
        // The moved origin tells device units from logical ones: the rectangle covers 0 to 96 in
        // its own units, but 100 to 196 on the device.
        SetViewportOrgEx(h, 100, 0, nullptr);
        Rectangle(h, 0, 0, 97, 49);
    });
    EXPECT_EQ(Le32At(b, 8), 100u) << "bounds are in device units";
    EXPECT_EQ(Le32At(b, 16), 196u);
    EXPECT_EQ(Le32At(b, 24), 2646u) << "100 px at 96 dpi in 0.01 mm";
    // The frame comes from the inclusive bounds: 196 * 2540 / 96 = 5185.8, rounded to 5186, and 48
    // * 2540 / 96 = 1270 for the bottom.
    EXPECT_EQ(Le32At(b, 32), 5186u);
    EXPECT_EQ(Le32At(b, 36), 1270u);

    std::string empty = RecordWith([](HDC) {});
    EXPECT_EQ(int32_t(Le32At(empty, 16)), -1) << "nothing drawn: empty bounds";
}

// Drawings beyond about 8e7 pixels leave the 32-bit range in 0.01 mm: the
// frame is clamped to it, keeping its sides in order.
TEST(EmfRecord, FrameOfAHugeDrawingIsClampedToTheIntegerRange)
{
    struct Row {
        const char* id;
        void (*draw)(HDC);
        int32_t left, top, right, bottom;
    };
    // 1000000000 pixels would be about 26458333333 units, far past INT32_MAX. In the last row the
    // right edge is pixel 81000000, and 81000000 * 2540 / 96 = 2143125000 still fits, so it must
    // come out exact and not clamped.
    const Row rows[] = {
        {"far right and down", [](HDC h) { Rectangle(h, 0, 0, 1000000000, 1000000000); }, 0, 0, INT32_MAX,
         INT32_MAX},
        {"far left and up", [](HDC h) { Rectangle(h, -1000000000, -1000000000, 1, 1); }, INT32_MIN, INT32_MIN,
         0, 0},
        {"just inside the range at 96 dpi", [](HDC h) { Rectangle(h, 0, 0, 81000001, 2); }, 0, 0, 2143125000,
         26},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::string b = RecordWith(row.draw);
        EXPECT_EQ(int32_t(Le32At(b, 24)), row.left);
        EXPECT_EQ(int32_t(Le32At(b, 28)), row.top);
        EXPECT_EQ(int32_t(Le32At(b, 32)), row.right);
        EXPECT_EQ(int32_t(Le32At(b, 36)), row.bottom);
    }
}

TEST(EmfRecord, CallsWithoutARecordFailOnARecordingDC)
{
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(GetObjectType(hdc), OBJ_ENHMETADC);
    EXPECT_EQ(GetPixel(hdc, 0, 0), CLR_INVALID);
    HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(hdc, bm), nullptr) << "no bitmap in a recording DC";
    pixeltest::PixelCanvas dst(4, 4);
    EXPECT_FALSE(BitBlt(dst.m_hdc, 0, 0, 4, 4, hdc, 0, 0, SRCCOPY)) << "nothing to read pixels from";
    EXPECT_FALSE(PatBlt(hdc, 0, 0, 4, 4, SRCCOPY)) << "PatBlt takes no source";
    // A finished path is made first, so that PathToRegion cannot fail merely for lack of one.
    BeginPath(hdc);
    Rectangle(hdc, 0, 0, 5, 5);
    EndPath(hdc);
    EXPECT_EQ(PathToRegion(hdc), nullptr);
    // The state answers as on the reference device.
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
    SetTextColor(hdc, RGB(1, 2, 3));
    EXPECT_EQ(GetTextColor(hdc), RGB(1, 2, 3));
    DeleteObject(bm);
    // Closing ends the recording DC and hands over a metafile in its place, so state queries have
    // to come before it.
    HENHMETAFILE emf = CloseEnhMetaFile(hdc);
    EXPECT_NE(emf, nullptr);
    EXPECT_EQ(GetObjectType(hdc), 0) << "the DC is gone";
    EXPECT_EQ(GetObjectType(emf), OBJ_ENHMETAFILE);
    EXPECT_TRUE(DeleteEnhMetaFile(emf));
    // A second deletion has to report failure, so a handle already deleted must be recognised as
    // such.
    EXPECT_FALSE(DeleteEnhMetaFile(emf));
}
