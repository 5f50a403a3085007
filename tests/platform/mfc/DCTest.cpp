// CDC and the GDI object wrappers: SelectObject hands back the previous
// object's wrapper (the owning one, or a temporary one), wrappers delete
// what they own, the drawing members reach the DC, and the mapping members
// change both DCs and query the attribute DC.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/DC.h"

namespace {

// Gives each test a memory DC with a white 16 by 16 bitmap of 32 bits, so that drawing can be
// checked by reading single pixels.
class MemoryDC : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        // A new memory DC holds a 1 by 1 monochrome bitmap, so colours can be read back only once
        // a real one is selected.
        ASSERT_TRUE(m_bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
        // This is a temporary wrapper, valid until the temporary map is emptied. A test that
        // empties the map itself would leave TearDown with a dangling pointer.
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        // Smoothed edges would blend colours, and the tests compare pixels with exact pen and
        // brush colours.
        m_dc.SetAntialias(FALSE);
        m_dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    }
    void TearDown() override
    {
        // Selecting the old bitmap uses its temporary wrapper, so it must come before the maps are
        // emptied. It also frees m_bitmap to be deleted.
        m_dc.SelectObject(m_pOldBitmap);
        // Drops the temporary wrappers, so that a later test reusing a handle value does not find
        // an old one.
        CGdiObject::DeleteTempMap();
        CDC::DeleteTempMap();
    }
    CBitmap m_bitmap;  // declared first: destroyed after the DC
    CDC m_dc;
    CBitmap* m_pOldBitmap = nullptr;
};

TEST_F(MemoryDC, SelectObjectReturnsThePreviousWrapper)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* stock = m_dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->m_hObject, GetStockObject(BLACK_PEN));                   // a temporary wrapper
    EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(stock->m_hObject)), stock);  // the same one until idle
    EXPECT_EQ(m_dc.SelectObject(&blue), &red);                                // the owning wrapper
    EXPECT_EQ(m_dc.GetCurrentPen(), &blue);
    // Takes blue out of the DC before both pens are destroyed at the end of the body; the DC
    // outlives them.
    m_dc.SelectObject(stock);
    EXPECT_EQ(m_pOldBitmap->GetObjectType(), UINT(OBJ_BITMAP));
    // A new DC starts with the white stock brush, so that is the previous object. Stock objects
    // are not deleted, so the null brush may stay selected.
    EXPECT_EQ(m_dc.SelectStockObject(NULL_BRUSH)->m_hObject, GetStockObject(WHITE_BRUSH));
}

TEST_F(MemoryDC, WrappersDeleteWhatTheyOwnButNotWhatIsSelected)
{
    HPEN handle = nullptr;
    {
        CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
        // The conversion only copies the handle; the pen still owns it and deletes it at the end
        // of this block.
        handle = pen;
        EXPECT_EQ(GetObjectType(handle), OBJ_PEN);
    }
    EXPECT_EQ(GetObjectType(handle), 0);

    CBrush brush(RGB(9, 9, 9));
    CBrush* old = m_dc.SelectObject(&brush);
    EXPECT_FALSE(brush.DeleteObject());  // selected: GDI keeps it, the wrapper lets go
    EXPECT_EQ(brush.m_hObject, nullptr);
    // The wrapper has already let go of the brush, so the DC is the only way back to its handle.
    // Once the old brush is selected, the handle can be deleted, which the last check of this part
    // does.
    HGDIOBJ kept = m_dc.SelectObject(old)->m_hObject;
    EXPECT_EQ(GetObjectType(kept), OBJ_BRUSH);
    EXPECT_TRUE(DeleteObject(kept));

    CPen attached;
    HPEN raw = CreatePen(PS_SOLID, 1, 0);
    // Attaching makes this the permanent wrapper of the handle, so a lookup finds it instead of
    // making a temporary one.
    EXPECT_TRUE(attached.Attach(raw));
    EXPECT_EQ(CGdiObject::FromHandle(raw), &attached);
    // Detaching removes the wrapper from the map and hands ownership back, so the raw pen must be
    // deleted by hand.
    EXPECT_EQ(attached.Detach(), raw);
    EXPECT_NE(CGdiObject::FromHandle(raw), &attached);
    DeleteObject(raw);
}

TEST_F(MemoryDC, DrawingMembersReachTheDC)
{
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    CPen* oldPen = m_dc.SelectObject(&pen);
    CBrush* oldBrush = m_dc.SelectObject(&brush);
    // The right and bottom edges are excluded: the frame runs from 2 to 5, the filling covers 3
    // and 4, and (6, 6) stays white.
    m_dc.Rectangle(CRect(2, 2, 6, 6));
    EXPECT_EQ(m_dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(6, 6), RGB(255, 255, 255));
    m_dc.MoveTo(8, 8);
    // The end point is not drawn: pixels 8 to 11 are red, while the current position moves on to
    // 12.
    m_dc.LineTo(12, 8);
    EXPECT_TRUE(m_dc.GetCurrentPosition() == CPoint(12, 8));
    EXPECT_EQ(m_dc.GetPixel(11, 8), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(12, 8), RGB(255, 255, 255));

    // FillSolidRect leaves the background colour set; Draw3dRect frames.
    m_dc.FillSolidRect(CRect(0, 10, 3, 13), RGB(7, 8, 9));
    EXPECT_EQ(m_dc.GetBkColor(), RGB(7, 8, 9));
    // The first colour is for the top and left edges, the second for the right and bottom. The
    // corner at (15, 10) belongs to the right edge, and the inside is untouched.
    m_dc.Draw3dRect(CRect(10, 10, 16, 16), RGB(255, 255, 0), RGB(0, 255, 0));
    EXPECT_EQ(m_dc.GetPixel(10, 10), RGB(255, 255, 0));
    EXPECT_EQ(m_dc.GetPixel(15, 15), RGB(0, 255, 0));
    EXPECT_EQ(m_dc.GetPixel(15, 10), RGB(0, 255, 0));
    EXPECT_EQ(m_dc.GetPixel(12, 12), RGB(255, 255, 255));

    int saved = m_dc.SaveDC();
    m_dc.IntersectClipRect(CRect(0, 0, 1, 1));
    CRect box;
    m_dc.GetClipBox(&box);
    EXPECT_TRUE(box == CRect(0, 0, 1, 1));
    // Restoring the saved state is what removes the clip rectangle, so the box grows back to the
    // whole bitmap.
    m_dc.RestoreDC(saved);
    m_dc.GetClipBox(&box);
    EXPECT_TRUE(box == CRect(0, 0, 16, 16));

    // The pen and brush are locals that die before the DC, so they must not be selected when their
    // destructors run.
    m_dc.SelectObject(oldPen);
    m_dc.SelectObject(oldBrush);
}

TEST_F(MemoryDC, BlitsBetweenWrappedDCs)
{
    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(&m_dc));
    CBitmap bm;
    // Made to match m_dc, which holds a 32-bit bitmap. The other DC still holds its monochrome one
    // and would give a monochrome bitmap.
    ASSERT_TRUE(bm.CreateCompatibleBitmap(&m_dc, 4, 4));
    BITMAP info{};
    bm.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    CBitmap* old = other.SelectObject(&bm);
    other.FillSolidRect(0, 0, 4, 4, RGB(0, 128, 0));
    // Two by two pixels land on 1 and 2 in each direction, so (3, 3) keeps its white.
    EXPECT_TRUE(m_dc.BitBlt(1, 1, 2, 2, &other, 0, 0, SRCCOPY));
    EXPECT_EQ(m_dc.GetPixel(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(m_dc.GetPixel(3, 3), RGB(255, 255, 255));
    EXPECT_FALSE(other.IsPrinting());
    EXPECT_EQ(other.GetDeviceCaps(LOGPIXELSY), 96);
    // The bitmap is declared after its DC and so is destroyed first; it has to be deselected by
    // then.
    other.SelectObject(old);
}

TEST(CDCMaps, FromHandleGivesTemporaryWrappersThatNeverDeleteTheDC)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    CDC* temp = CDC::FromHandle(hdc);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CDC::FromHandle(hdc), temp);
    // This destroys the temporary wrapper but not the DC, so the pointer above must not be used
    // from here on.
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(hdc), OBJ_MEMDC);  // still alive
    {
        CDC owner;
        // Ownership passes to the wrapper here, so the test does not delete the DC itself.
        owner.Attach(hdc);
        EXPECT_EQ(CDC::FromHandle(hdc), &owner);
    }
    EXPECT_EQ(GetObjectType(hdc), 0);  // the owner deleted it
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
}

}  // namespace

// Runs each row on a wrapper whose output and attribute DCs differ. The change must show in both
// raw DCs; then only the attribute DC is reset, and the wrapper's answer must change with it.
TEST(CDCMapping, ChangesReachBothDCsAndQueriesAskTheAttributeDC)
{
    CDC attrib;
    ASSERT_TRUE(attrib.CreateCompatibleDC(nullptr));
    struct Row {
        const char* id;
        void (*change)(CDC&);
        // The state read from a raw DC, and the wrapper's own query.
        std::string (*state)(HDC);
        std::string (*query)(const CDC&);
        std::string want;
    } rows[] = {
        {"extents and their scaling",
         [](CDC& dc) {
             // Extents can be set only in a mode that lets them vary; in MM_TEXT the calls below
             // would have no effect.
             dc.SetMapMode(MM_ANISOTROPIC);
             EXPECT_EQ(dc.SetWindowExt(200, 100), CSize(1, 1));
             EXPECT_EQ(dc.SetViewportExt(CSize(50, -40)), CSize(1, 1));
             // The arguments are multiplier and divisor for each axis: 200 * 3 / 2 = 300 and 100 *
             // 1 / 1 = 100. The viewport's -40 * 2 / 1 gives -80. The return value is the extent
             // before scaling.
             EXPECT_EQ(dc.ScaleWindowExt(3, 2, 1, 1), CSize(200, 100));
             EXPECT_EQ(dc.ScaleViewportExt(1, 1, 2, 1), CSize(50, -40));
         },
         [](HDC h) {
             SIZE w{}, v{};
             GetWindowExtEx(h, &w);
             GetViewportExtEx(h, &v);
             return std::to_string(w.cx) + "," + std::to_string(w.cy) + " " + std::to_string(v.cx) + ","
                 + std::to_string(v.cy);
         },
         [](const CDC& dc) {
             const CSize w = dc.GetWindowExt(), v = dc.GetViewportExt();
             return std::to_string(w.cx) + "," + std::to_string(w.cy) + " " + std::to_string(v.cx) + ","
                 + std::to_string(v.cy);
         },
         "300,100 50,-80"},
        {"window origin offset",
         [](CDC& dc) {
             dc.SetWindowOrg(5, 6);
             // The offset adds to the origin, 5 + 10 = 15 and 6 - 1 = 5, and the origin before it
             // is returned.
             EXPECT_EQ(dc.OffsetWindowOrg(10, -1), CPoint(5, 6));
         },
         [](HDC h) {
             POINT p{};
             GetWindowOrgEx(h, &p);
             return std::to_string(p.x) + "," + std::to_string(p.y);
         },
         [](const CDC& dc) {
             const CPoint p = dc.GetWindowOrg();
             return std::to_string(p.x) + "," + std::to_string(p.y);
         },
         "15,5"},
        {"graphics mode and world transform",
         [](CDC& dc) {
             // A world transform is accepted only in the advanced mode, so the mode has to be set
             // first.
             EXPECT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
             const XFORM turn{0, 1, -1, 0, 7, 0};
             EXPECT_TRUE(dc.SetWorldTransform(&turn));
             const XFORM twice{2, 0, 0, 2, 0, 0};
             // Multiplying on the right applies the doubling after the turn, so the shift doubles
             // too: 7 becomes 14. On the left it would stay 7.
             EXPECT_TRUE(dc.ModifyWorldTransform(&twice, MWT_RIGHTMULTIPLY));
         },
         [](HDC h) {
             XFORM x{};
             GetWorldTransform(h, &x);
             return std::to_string(GetGraphicsMode(h)) + " " + std::to_string(int(x.eM12)) + ","
                 + std::to_string(int(x.eM21)) + "," + std::to_string(int(x.eDx));
         },
         [](const CDC& dc) {
             XFORM x{};
             dc.GetWorldTransform(&x);
             return std::to_string(dc.GetGraphicsMode()) + " " + std::to_string(int(x.eM12)) + ","
                 + std::to_string(int(x.eM21)) + "," + std::to_string(int(x.eDx));
         },
         "2 2,-2,14"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        // New DCs for each row, because the rows expect the default extents, mode and origin as
        // the previous values.
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CDC other;
        ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
        dc.SetAttribDC(other.GetSafeHdc());
        r.change(dc);
        EXPECT_EQ(r.state(dc.GetSafeHdc()), r.want) << "the output DC";
        EXPECT_EQ(r.state(other.GetSafeHdc()), r.want) << "the attribute DC";
        EXPECT_EQ(r.query(dc), r.want);
        // Queries go to the attribute DC alone.
        SetMapMode(other.GetSafeHdc(), MM_TEXT);
        // The transform must be the identity before the next call, since GDI refuses to leave the
        // advanced mode otherwise.
        ModifyWorldTransform(other.GetSafeHdc(), nullptr, MWT_IDENTITY);
        SetGraphicsMode(other.GetSafeHdc(), GM_COMPATIBLE);
        SetWindowOrgEx(other.GetSafeHdc(), 0, 0, nullptr);
        EXPECT_NE(r.query(dc), r.want);
        // The resets went only to the other DC, so the output DC still holds the row's state.
        dc.ReleaseAttribDC();
        EXPECT_EQ(r.query(dc), r.want) << "without it, the output DC answers";
    }
}

// Device x is 10 + x / 2 and device y is 20 - 3 * y. The point (-7, -10) gives 6.5, rounded to 7,
// and 50. As a size it has no origin and no flip: -3.5 rounds to -4, and -10 becomes -30.
TEST(CDCMapping, PointsRectsAndSizesMapBothWays)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(50, -300);
    dc.SetViewportOrg(10, 20);
    struct Row {
        const char* id;
        LONG x, y;    // logical
        LONG dx, dy;  // device: as a point, and as a size
        LONG sx, sy;
    } rows[] = {
        {"origin", 0, 0, 10, 20, 0, 0},
        {"halves round away from zero", 3, 1, 12, 17, 2, 3},
        {"negative", -7, -10, 7, 50, -4, -30},
        {"even", 8, -2, 14, 26, 4, -6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        POINT p{r.x, r.y};
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, r.dx);
        EXPECT_EQ(p.y, r.dy);
        CRect rc(r.x, r.y, r.x + 10, r.y + 10);
        dc.LPtoDP(&rc);
        EXPECT_EQ(rc.left, r.dx);
        // The bottom is 10 logical units below the top, which is 30 device units upwards on this
        // flipped axis.
        EXPECT_EQ(rc.bottom, r.dy - 30);
        dc.DPtoLP(&rc);
        // An odd x falls on half a pixel and cannot come back: 3 goes to 12, which maps back to 4.
        // Heights scale by a whole 3 and lose nothing.
        if (r.x % 2 == 0) {
            EXPECT_EQ(rc, CRect(r.x, r.y, r.x + 10, r.y + 10)) << "exact both ways";
        }
        CSize size(r.x, r.y);
        dc.LPtoDP(&size);
        EXPECT_EQ(size, CSize(r.sx, r.sy)) << "sizes keep their sign";
        dc.DPtoLP(&size);
        // Only the height is compared, since the width may have been rounded, as 3 to 2 and back
        // to 4.
        EXPECT_EQ(size.cy, r.y);
    }
}
