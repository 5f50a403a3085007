// Windows metafiles: a WMF made by hand from the record layouts plays as the
// same calls draw; converted to an EMF it plays the same; its header is
// checked against the bytes given. EMF to WMF and back plays as the EMF, and
// the WMF opens with its window and sets no mapping mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/GdiText.h"
#include "tests/platform/gdi/EmfBytes.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/PixelCanvas.h"

using bytetest::ByteRecord;
using bytetest::Le16At;
using bytetest::Le32At;
using pixeltest::PixelCanvas;

namespace {

// A WMF record: its size in words, its function, its parameters.
std::string Rec(uint16_t function, std::initializer_list<int> params)
{
    // The size counts 16-bit words: two for itself, one for the function, then the parameters.
    // SETWINDOWORG with two parameters is 5 words, or 10 bytes. Parameters are cut to 16 bits, so
    // negative values would keep their two's complement form.
    ByteRecord r;
    r.U32(uint32_t(3 + params.size())).U16(function);
    for (int p : params)
        r.U16(unsigned(p) & 0xFFFF);
    return r.Str();
}

std::string Wmf(const std::string& records, uint16_t objects)
{
    // The function 0 with no parameters is the end record, 3 words long. It is part of the size
    // the header announces.
    const std::string body = records + Rec(0x0000, {});
    ByteRecord h;
    // The header is 9 words, and the total size is in words too, hence (18 + body) / 2. The 20
    // given as the largest record is only an upper limit: the longest in the picture, PIE, has 11.
    h.U16(1).U16(9).U16(0x300).U32(uint32_t((18 + body.size()) / 2)).U16(objects).U32(20).U16(0);
    return h.Str() + body;
}

// Window 0,0 40x30; a red pen, a blue brush, a rectangle, a line, an
// ellipse, a pie and a text.
std::string Picture()
{
    // WMF parameters stand in the reverse order of the call's arguments, so y comes before x and
    // bottom before left. Colours take two words, the low one first.
    std::string r;
    r += Rec(0x020B, {0, 0});                       // SETWINDOWORG y, x
    r += Rec(0x020C, {30, 40});                     // SETWINDOWEXT y, x
    // Objects are numbered from 0 in the order of their creation records, so the pen is 0 and the
    // brush below is 1. The selections refer to these numbers.
    r += Rec(0x02FA, {PS_SOLID, 1, 0, 0x00FF, 0});  // CREATEPENINDIRECT red
    r += Rec(0x012D, {0});                          // SELECTOBJECT 0
    r += Rec(0x02FC, {BS_SOLID, 0, 0x00FF, 0});     // CREATEBRUSHINDIRECT blue (0x00FF0000)
    r += Rec(0x012D, {1});
    r += Rec(0x041B, {15, 20, 2, 2});                  // RECTANGLE bottom, right, top, left
    r += Rec(0x0214, {28, 1});                         // MOVETO y, x
    r += Rec(0x0213, {18, 38});                        // LINETO
    r += Rec(0x0418, {28, 38, 16, 22});                // ELLIPSE
    r += Rec(0x081A, {2, 38, 14, 38, 14, 38, 2, 24});  // PIE
    r += Rec(0x0209, {0x8000, 0});                     // SETTEXTCOLOR
    r += Rec(0x0102, {TRANSPARENT});                   // SETBKMODE
    // The text is packed two characters to a word, the first in the low byte, after its length.
    r += Rec(0x0521, {2, 'O' | ('k' << 8), 18, 3});    // TEXTOUT "Ok" at 3, 18
    r += Rec(0x012D, {1});
    r += Rec(0x01F0, {0});  // DELETEOBJECT: the pen is still selected
    return Wmf(r, 2);
}

// The same picture by direct calls, to be kept in step with the records in Picture(). It leaves
// the text colour and background mode changed in the DC.
void DrawPicture(HDC h)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(h, pen), oldBrush = SelectObject(h, brush);
    Rectangle(h, 2, 2, 20, 15);
    MoveToEx(h, 1, 28, nullptr);
    LineTo(h, 38, 18);
    Ellipse(h, 22, 16, 38, 28);
    Pie(h, 24, 2, 38, 14, 38, 14, 38, 2);
    SetTextColor(h, RGB(0, 128, 0));
    SetBkMode(h, TRANSPARENT);
    TextOut(h, 3, 18, "Ok", 2);
    SelectObject(h, oldPen);
    SelectObject(h, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

HMETAFILE FromWmf(const std::string& bytes)
{
    return SetMetaFileBitsEx(UINT(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
}

HENHMETAFILE EmfFromWmf(const std::string& bytes)
{
    return SetWinMetaFileBits(UINT(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()), nullptr,
                              nullptr);
}

// gtest builds a failure message only when the check fails, so the pictures are not put into text
// on a passing run.
std::string PictureDiff(const PixelCanvas& a, const PixelCanvas& b)
{
    return "expected:\n" + a.Picture() + "got:\n" + b.Picture();
}

}  // namespace

TEST(Wmf, HandMadePicturePlaysAsTheCallsDraw)
{
    // The canvas is larger than the 40 x 30 window, so a picture stretched to the surface instead
    // of played at natural size would differ.
    PixelCanvas direct(48, 40), played(48, 40);
    DrawPicture(direct.m_hdc);
    const std::string bytes = Picture();
    HMETAFILE wmf = FromWmf(bytes);
    ASSERT_NE(wmf, nullptr);
    EXPECT_TRUE(PlayMetaFile(played.m_hdc, wmf));
    EXPECT_EQ(direct.Pixels(), played.Pixels()) << PictureDiff(direct, played);
    // The records set a green text colour. Black, the default, shows that playing saved the state
    // and restored it.
    EXPECT_EQ(GetTextColor(played.m_hdc), RGB(0, 0, 0)) << "the DC's state is put back";
    EXPECT_EQ(GetMetaFileBitsEx(wmf, 0, nullptr), bytes.size());

    // At the viewport origin, at natural size.
    PixelCanvas moved(48, 40), shifted(48, 40);
    SetViewportOrgEx(moved.m_hdc, 6, 4, nullptr);
    DrawPicture(moved.m_hdc);
    SetViewportOrgEx(shifted.m_hdc, 6, 4, nullptr);
    EXPECT_TRUE(PlayMetaFile(shifted.m_hdc, wmf));
    // Both origins go back to zero before the pixels are compared, so that any reading through the
    // DCs starts at the corner of the canvas.
    SetViewportOrgEx(moved.m_hdc, 0, 0, nullptr);
    SetViewportOrgEx(shifted.m_hdc, 0, 0, nullptr);
    EXPECT_EQ(moved.Pixels(), shifted.Pixels()) << PictureDiff(moved, shifted);
    EXPECT_TRUE(DeleteMetaFile(wmf));
}

TEST(Wmf, ConvertedToAnEmfItPlaysTheSame)
{
    const std::string bytes = Picture();
    HENHMETAFILE emf = EmfFromWmf(bytes);
    ASSERT_NE(emf, nullptr);
    ENHMETAHEADER h{};
    GetEnhMetaFileHeader(emf, sizeof h, &h);
    // 40 * 2540 / 96 = 1058.3 and 30 * 2540 / 96 = 793.75, rounded to 1058 and 794. The three
    // handles are the EMF's reserved slot 0, the pen and the brush.
    EXPECT_EQ(h.rclFrame.right, 1058) << "the window at the reference's resolution, rounded";
    EXPECT_EQ(h.rclFrame.bottom, 794);
    EXPECT_EQ(h.nHandles, 3u);
    PixelCanvas direct(40, 30), played(40, 30);
    DrawPicture(direct.m_hdc);
    RECT rc{0, 0, 40, 30};
    EXPECT_TRUE(PlayEnhMetaFile(played.m_hdc, emf, &rc));
    EXPECT_EQ(direct.Pixels(), played.Pixels()) << PictureDiff(direct, played);
    DeleteEnhMetaFile(emf);
}

TEST(Wmf, HeaderIsCheckedAgainstTheBytesGiven)
{
    const std::string good = Picture();
    // Each row overwrites one header field of a good file: the offset in bytes, the new value and
    // how many bytes it takes. They are written low byte first.
    struct Row {
        const char* id;
        size_t at;
        uint32_t value;
        int width;
    } rows[] = {
        {"type 3", 0, 3, 2},
        {"header of 8 words", 2, 8, 2},
        {"size beyond the bytes", 6, uint32_t(good.size() / 2 + 1), 4},
        {"size below the header", 6, 4, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        std::string bad = good;
        for (int i = 0; i < r.width; ++i)
            bad[r.at + i] = char(r.value >> (8 * i));
        EXPECT_EQ(FromWmf(bad), nullptr);
        EXPECT_EQ(EmfFromWmf(bad), nullptr);
    }
    // Every proper prefix has to be refused, the empty one included. Below 18 bytes the header
    // itself is incomplete.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(EmfFromWmf(good.substr(0, n)), nullptr) << "the header announces more than was given";
    }
    // Records cut short inside a size the header allows are skipped, never read past.
    std::string cut = good;
    // The low byte of the first record's size goes from 5 to 255 words, while all the records
    // together have 95. The conversion is still expected to give a metafile.
    cut[18] = char(0xFF);  // the first record claims more words than remain
    HENHMETAFILE emf = EmfFromWmf(cut);
    ASSERT_NE(emf, nullptr);
    DeleteEnhMetaFile(emf);
}

TEST(Wmf, EmfToWmfAndBackPlaysAsTheEmf)
{
    using Draw = void (*)(HDC);
    struct Row {
        const char* id;
        Draw draw;
    } rows[] = {
        {"picture", DrawPicture},
        {"blit and fill",
         [](HDC h) {
             RECT r{3, 3, 30, 20};
             FillRect(h, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
             HDC mem = CreateCompatibleDC(nullptr);
             HBITMAP bm =
                 pixeltest::PaintedBitmap(6, 5, [](int x, int y) { return RGB(40 * x, 50 * y, 99); });
             HGDIOBJ old = SelectObject(mem, bm);
             BitBlt(h, 10, 8, 6, 5, mem, 0, 0, SRCCOPY);
             // The bitmap leaves the memory DC before both are deleted. The recording needs
             // neither later, since the blit's record carries the pixels.
             SelectObject(mem, old);
             DeleteDC(mem);
             DeleteObject(bm);
         }},
        {"poly-draw and an angle arc",
         [](HDC h) {
             MoveToEx(h, 2, 28, nullptr);
             const POINT p[] = {{10, 4}, {30, 6}, {20, 20}, {36, 26}, {38, 10}};
             const BYTE t[] = {PT_LINETO, PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_LINETO};
             PolyDraw(h, p, t, 5);
             // AngleArc first draws a line from the current position to the start of the arc, so
             // the picture also depends on where PolyDraw ended.
             AngleArc(h, 12, 18, 8, 90, 180);
         }},
        {"flood fill",
         [](HDC h) {
             // Without a brush the rectangle is only a black outline. The flood fill then has an
             // interior to fill and a border of the given colour to stop at.
             HGDIOBJ old = SelectObject(h, GetStockObject(NULL_BRUSH));
             Rectangle(h, 5, 5, 30, 25);
             SelectObject(h, GetStockObject(GRAY_BRUSH));
             ExtFloodFill(h, 10, 10, RGB(0, 0, 0), FLOODFILLBORDER);
             SelectObject(h, old);
         }},
        {"path",
         [](HDC h) {
             BeginPath(h);
             MoveToEx(h, 4, 4, nullptr);
             LineTo(h, 36, 8);
             LineTo(h, 12, 26);
             CloseFigure(h);
             EndPath(h);
             FillPath(h);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The frame is fixed at 40 x 30 pixels in 0.01 mm. Left to the drawn bounds it would
        // differ from row to row, and the picture would be stretched when played onto the 40 x 30
        // rectangle.
        RECT frame{0, 0, 40 * 2540 / 96, 30 * 2540 / 96};
        HDC rec = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
        row.draw(rec);
        HENHMETAFILE emf = CloseEnhMetaFile(rec);
        EXPECT_EQ(GetWinMetaFileBits(emf, 0, nullptr, MM_TEXT, nullptr), 0u) << "anisotropic only";
        // Called without a buffer it returns the size needed, and the second call fills a buffer
        // of that size.
        const UINT n = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr);
        ASSERT_GT(n, 18u);
        std::string wmf(n, '\0');
        ASSERT_EQ(GetWinMetaFileBits(emf, n, reinterpret_cast<BYTE*>(wmf.data()), MM_ANISOTROPIC, nullptr),
                  n);
        // Records begin after the 18-byte header, and the function follows a 4-byte size. The
        // window origin is 5 words long, so the next record starts 10 bytes on.
        EXPECT_EQ(Le16At(wmf, 18 + 4), 0x020Bu) << "first the window origin";
        EXPECT_EQ(Le16At(wmf, 18 + 10 + 4), 0x020Cu) << "then its extent";
        for (size_t pos = 18; pos + 6 <= wmf.size();) {
            EXPECT_NE(Le16At(wmf, pos + 4), 0x0103u) << "no mapping mode";
            const uint32_t words = Le32At(wmf, pos);
            // A size below the 3 words that any record has would stall the loop, at 0 for ever, so
            // the test stops there.
            ASSERT_GE(words, 3u);
            pos += 2 * words;
        }
        HENHMETAFILE back = EmfFromWmf(wmf);
        ASSERT_NE(back, nullptr);
        PixelCanvas first(40, 30), second(40, 30);
        RECT rc{0, 0, 40, 30};
        PlayEnhMetaFile(first.m_hdc, emf, &rc);
        EXPECT_TRUE(PlayEnhMetaFile(second.m_hdc, back, &rc));
        EXPECT_EQ(first.Pixels(), second.Pixels()) << PictureDiff(first, second);
        DeleteEnhMetaFile(back);
        DeleteEnhMetaFile(emf);
    }
}

TEST(Wmf, PlayedIntoARecordingDCItPlaysBackTheSame)
{
    // The string passed in is a temporary that is gone after this statement, so the metafile must
    // own a copy of the bytes to be played below.
    HMETAFILE wmf = FromWmf(Picture());
    RECT frame{0, 0, 40 * 2540 / 96, 30 * 2540 / 96};
    HDC rec = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    EXPECT_TRUE(PlayMetaFile(rec, wmf));
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    PixelCanvas direct(40, 30), played(40, 30);
    // The reference picture is the WMF played straight onto pixels, so the test compares only what
    // recording adds.
    PlayMetaFile(direct.m_hdc, wmf);
    RECT rc{0, 0, 40, 30};
    EXPECT_TRUE(PlayEnhMetaFile(played.m_hdc, emf, &rc));
    EXPECT_EQ(direct.Pixels(), played.Pixels()) << PictureDiff(direct, played);
    DeleteEnhMetaFile(emf);
    DeleteMetaFile(wmf);
}

TEST(Wmf, PlayedIntoAnAnisotropicDCItFillsTheViewport)
{
    // The picture 40 x 30 as a WMF of reference pixels, played into a DC
    // whose viewport is 80 x 60 at (4, 2): it fills the viewport, as the
    // EMF stretched onto that rectangle does.
    RECT frame{0, 0, 40 * 2540 / 96, 30 * 2540 / 96};
    HDC rec = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    HGDIOBJ old = SelectObject(rec, GetStockObject(GRAY_BRUSH));
    // The gray rectangle covers the whole frame, so its edges show exactly how far the played
    // picture reaches.
    Rectangle(rec, 0, 0, 40, 30);
    SelectObject(rec, GetStockObject(BLACK_BRUSH));
    POINT tri[3] = {{6, 4}, {30, 10}, {12, 24}};
    Polygon(rec, tri, 3);  // no curve: the WMF flattens those
    SelectObject(rec, old);
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    const UINT n = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr);
    std::string bytes(n, '\0');
    ASSERT_EQ(GetWinMetaFileBits(emf, n, reinterpret_cast<BYTE*>(bytes.data()), MM_ANISOTROPIC, nullptr), n);
    HMETAFILE wmf = FromWmf(bytes);
    ASSERT_NE(wmf, nullptr);

    PixelCanvas stretched(90, 70), filled(90, 70);
    RECT rc{4, 2, 84, 62};
    EXPECT_TRUE(PlayEnhMetaFile(stretched.m_hdc, emf, &rc));
    // The mode comes before the extent, which a fixed mode would ignore. The WMF sets a window but
    // no mapping mode, so this viewport decides the scale: 80 / 40 and 60 / 30, twice the size.
    SetMapMode(filled.m_hdc, MM_ANISOTROPIC);
    SetViewportOrgEx(filled.m_hdc, 4, 2, nullptr);
    SetViewportExtEx(filled.m_hdc, 80, 60, nullptr);
    EXPECT_TRUE(PlayMetaFile(filled.m_hdc, wmf));
    SIZE ext{};
    GetWindowExtEx(filled.m_hdc, &ext);
    // The DC's window extent was never set here and is still 1, whereas the WMF's records set
    // their own while playing.
    EXPECT_EQ(ext.cx, 1) << "the DC's own extent is back after playing";
    // Back to plain pixels at the corner before the comparison, as the other canvas was never
    // mapped.
    SetMapMode(filled.m_hdc, MM_TEXT);
    SetViewportOrgEx(filled.m_hdc, 0, 0, nullptr);
    EXPECT_EQ(stretched.Pixels(), filled.Pixels()) << PictureDiff(stretched, filled);
    DeleteMetaFile(wmf);
    DeleteEnhMetaFile(emf);
}
