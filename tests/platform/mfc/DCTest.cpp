// CDC and the GDI object wrappers: SelectObject hands back the previous
// object's wrapper (the owning one, or a temporary one), wrappers delete
// what they own, and the drawing members reach the DC.
#include <gtest/gtest.h>

#include "platform/mfc/DC.h"

namespace {

class MemoryDC : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        m_dc.SetAntialias(FALSE);
        m_dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    }
    void TearDown() override
    {
        m_dc.SelectObject(m_pOldBitmap);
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
    EXPECT_EQ(stock->m_hObject, GetStockObject(BLACK_PEN));  // a temporary wrapper
    EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(stock->m_hObject)), stock);  // the same one until idle
    EXPECT_EQ(m_dc.SelectObject(&blue), &red);  // the owning wrapper
    EXPECT_EQ(m_dc.GetCurrentPen(), &blue);
    m_dc.SelectObject(stock);
    EXPECT_EQ(m_pOldBitmap->GetObjectType(), UINT(OBJ_BITMAP));
    EXPECT_EQ(m_dc.SelectStockObject(NULL_BRUSH)->m_hObject, GetStockObject(WHITE_BRUSH));
}

TEST_F(MemoryDC, WrappersDeleteWhatTheyOwnButNotWhatIsSelected)
{
    HPEN handle = nullptr;
    {
        CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
        handle = pen;
        EXPECT_EQ(GetObjectType(handle), OBJ_PEN);
    }
    EXPECT_EQ(GetObjectType(handle), 0);

    CBrush brush(RGB(9, 9, 9));
    CBrush* old = m_dc.SelectObject(&brush);
    EXPECT_FALSE(brush.DeleteObject());  // selected: GDI keeps it, the wrapper lets go
    EXPECT_EQ(brush.m_hObject, nullptr);
    HGDIOBJ kept = m_dc.SelectObject(old)->m_hObject;
    EXPECT_EQ(GetObjectType(kept), OBJ_BRUSH);
    EXPECT_TRUE(DeleteObject(kept));

    CPen attached;
    HPEN raw = CreatePen(PS_SOLID, 1, 0);
    EXPECT_TRUE(attached.Attach(raw));
    EXPECT_EQ(CGdiObject::FromHandle(raw), &attached);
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
    m_dc.Rectangle(CRect(2, 2, 6, 6));
    EXPECT_EQ(m_dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(m_dc.GetPixel(6, 6), RGB(255, 255, 255));
    m_dc.MoveTo(8, 8);
    m_dc.LineTo(12, 8);
    EXPECT_TRUE(m_dc.GetCurrentPosition() == CPoint(12, 8));
    EXPECT_EQ(m_dc.GetPixel(11, 8), RGB(255, 0, 0));
    EXPECT_EQ(m_dc.GetPixel(12, 8), RGB(255, 255, 255));

    // FillSolidRect leaves the background colour set; Draw3dRect frames.
    m_dc.FillSolidRect(CRect(0, 10, 3, 13), RGB(7, 8, 9));
    EXPECT_EQ(m_dc.GetBkColor(), RGB(7, 8, 9));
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
    m_dc.RestoreDC(saved);
    m_dc.GetClipBox(&box);
    EXPECT_TRUE(box == CRect(0, 0, 16, 16));

    m_dc.SelectObject(oldPen);
    m_dc.SelectObject(oldBrush);
}

TEST_F(MemoryDC, BlitsBetweenWrappedDCs)
{
    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(&m_dc));
    CBitmap bm;
    ASSERT_TRUE(bm.CreateCompatibleBitmap(&m_dc, 4, 4));
    BITMAP info{};
    bm.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    CBitmap* old = other.SelectObject(&bm);
    other.FillSolidRect(0, 0, 4, 4, RGB(0, 128, 0));
    EXPECT_TRUE(m_dc.BitBlt(1, 1, 2, 2, &other, 0, 0, SRCCOPY));
    EXPECT_EQ(m_dc.GetPixel(1, 1), RGB(0, 128, 0));
    EXPECT_EQ(m_dc.GetPixel(3, 3), RGB(255, 255, 255));
    EXPECT_FALSE(other.IsPrinting());
    EXPECT_EQ(other.GetDeviceCaps(LOGPIXELSY), 96);
    other.SelectObject(old);
}

TEST(CDCMaps, FromHandleGivesTemporaryWrappersThatNeverDeleteTheDC)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    CDC* temp = CDC::FromHandle(hdc);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CDC::FromHandle(hdc), temp);
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(hdc), OBJ_MEMDC);  // still alive
    {
        CDC owner;
        owner.Attach(hdc);
        EXPECT_EQ(CDC::FromHandle(hdc), &owner);
    }
    EXPECT_EQ(GetObjectType(hdc), 0);  // the owner deleted it
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
}

}  // namespace
