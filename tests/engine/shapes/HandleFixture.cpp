// The handle tests' set-up: the bitmap from the resources, the view
// context on the canvas, the box and the lines, the glyph comparison.
#include "tests/engine/shapes/HandleFixture.h"

#include <sstream>
#include <utility>

#include "platform/base/Resource.h"
#include "platform/user/ResourcePictures.h"
#include "resources/EngineIds.h"

// Builds what the handle tests draw with and check against. The bitmap is kept twice: selected
// into a memory DC, from which the view context copies glyphs, and as a pixel array, which
// ExpectGlyph reads. The fixture's constructor ties the context to page, canvas and glyph DC.
// AddBox and AddLine hand their shapes over to the page and return a plain pointer, and the Expect
// functions then judge the canvas.
CResourceBitmapDC::CResourceBitmapDC(int nId)
{
    m_hbm = LoadBitmap(nullptr, MAKEINTRESOURCE(nId));
    if (m_hbm == nullptr)
        return;
    BITMAP info{};
    GetObject(m_hbm, sizeof info, &info);
    m_nWidth = info.bmWidth;
    m_Pixels = pixeltest::BitmapPixels(m_hbm);
    m_dc.CreateCompatibleDC(nullptr);
    m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hbm);
}

CResourceBitmapDC::~CResourceBitmapDC()
{
    if (m_hbm == nullptr)
        return;
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back in
    // first.
    SelectObject(m_dc.GetSafeHdc(), m_hOld);
    m_dc.DeleteDC();
    DeleteObject(m_hbm);
}

CHandleBitmapDC::CHandleBitmapDC()
    : CResourceBitmapDC(IDB_HANDLES)
{
}

HandleFixture::HandleFixture()
{
    m_Context.SetDocument(&m_Page.m_Drawing);
    m_Context.SetPage(&m_Page.m_Page);
    m_Context.SetResolutionX(1.0);
    m_Context.SetResolutionY(1.0);
    m_Context.UpdateScale();
    m_Context.SetDC(&m_Canvas.m_dc);
    m_Context.SetGlyphSize(CSize(16, 16));
    m_Context.SetGlyphDC(&m_Glyphs.m_dc);
}

// Runs before the members go. m_Page is declared last and so destroyed first, while the context
// still exists but no longer has a device.
HandleFixture::~HandleFixture()
{
    m_Context.SetGlyphDC(nullptr);
    m_Context.SetDC(nullptr);
}

CHandleShape* HandleFixture::AddBox()
{
    auto pOwned = std::make_unique<CHandleShape>();
    pOwned->Place(100.0, 60.0, 100.0, 100.0);
    auto* pShape = static_cast<CHandleShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    pShape->SetViewContext(&m_Context);
    // The tables look at the glyphs alone; the align box has a test of its
    // own.
    pShape->SetShowAlignBox(FALSE);
    pShape->ResetHandles();
    return pShape;
}

// Meant for horizontal lines running to the right: the length is the difference in x alone, and
// begin.y serves as the pin's y.
CHandleShape* HandleFixture::AddLine(double dHeight, CDPoint begin, CDPoint end)
{
    auto pOwned = std::make_unique<CHandleShape>();
    const double dLength = end.x - begin.x;
    pOwned->Place(dLength, dHeight, (begin.x + end.x) / 2, begin.y);
    pOwned->MakeOneDimensional();
    pOwned->BeginX.SetValue(begin.x);
    pOwned->BeginY.SetValue(begin.y);
    pOwned->EndX.SetValue(end.x);
    pOwned->EndY.SetValue(end.y);
    auto* pShape = static_cast<CHandleShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    pShape->SetViewContext(&m_Context);
    pShape->SetShowAlignBox(FALSE);
    pShape->ResetHandles();
    return pShape;
}

void HandleFixture::ExpectGlyph(int x, int y, int nRow, int nColumn)
{
    ASSERT_FALSE(m_Glyphs.m_Pixels.empty());
    int nWrong = 0;
    std::ostringstream first;
    for (int dy = 0; dy < 16; dy++) {
        for (int dx = 0; dx < 16; dx++) {
            // Column 0 of a row is its mask: where it is black the colour column is copied,
            // elsewhere the canvas stays white. Testing nRow first keeps a blank glyph from
            // reading a negative row.
            const bool bMasked = nRow >= 0 && m_Glyphs.Pixel(dx, nRow + dy) == RGB(0, 0, 0);
            const COLORREF expected = bMasked ? m_Glyphs.Pixel(nColumn * 16 + dx, nRow + dy)
                                              : pixeltest::kWhite;
            const COLORREF actual = m_Canvas.Pixel(x - 8 + dx, y - 8 + dy);
            if (actual != expected && nWrong++ == 0)
                first << " first at cell (" << dx << ", " << dy << "): " << std::hex << actual
                      << " instead of " << expected;
        }
    }
    EXPECT_EQ(nWrong, 0) << "glyph row " << nRow << " column " << nColumn << " at (" << x << ", " << y << ")"
                         << first.str();
}

void HandleFixture::ExpectBlank()
{
    EXPECT_TRUE(m_Canvas.PixelsNot(pixeltest::kWhite).empty()) << m_Canvas.Picture();
}
