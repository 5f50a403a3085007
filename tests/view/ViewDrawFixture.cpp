// The drawing tests' set-up and their pixel helpers.
#include "tests/view/ViewDrawFixture.h"

#include <sstream>

#include "engine/shapes/Shape.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"

using pixeltest::PixelCanvas;

namespace viewtest {

// Brings the view into a state whose pixels can be predicted, for the helpers below to paint, read
// back and compare. At 0.4 pixels a unit the page covers (50, 35) to (150, 115), so desk shows on
// all four sides of the 200 x 150 client area.
void ViewDrawFixture::SetUp()
{
    ViewFixture::SetUp();
    ASSERT_NE(NewDoc(), nullptr);
    ASSERT_TRUE(SetClientSize(Client().cx, Client().cy));
    CVelmoraView* pView = View();
    // The tests place the page themselves; a resize keeps the zoom.
    pView->m_bNoAutoFit = 1;
    pView->m_dcMem.SetAntialias(FALSE);
    Doc()->GetDrawing()->SetShowConnectionPoints(0);
    *Doc()->GetShowPageBreaks() = 0;
    SetGridShown(false);
    ShowPage(250.0, 200.0, 1.0, CPoint(50, 35));
}

void ViewDrawFixture::ShowPage(double dWidth, double dHeight, double dZoom, CPoint corner)
{
    CVelmoraView* pView = View();
    CViewContext* pContext = pView->GetContext();
    Doc()->GetDrawing()->SetPageWidth(dWidth);
    Doc()->GetDrawing()->SetPageHeight(dHeight);
    pContext->SetDocument(Doc()->GetDrawing());
    pContext->SetPage(Page(0));
    pView->m_pPageGroup = Page(0)->GetRootGroup();
    pContext->SetZoom(dZoom);
    pContext->UpdateScale();
    // The view holds the zoom a second time beside its context, so both get the same value.
    pView->m_dZoom = dZoom;
    *pContext->GetScrollOffset() = CDPoint(corner.x, corner.y);
    *pContext->GetOrigin() = CDPoint(0.0, 0.0);
    pView->m_ptScrollPos = CDPoint(0.0, 0.0);
}

void ViewDrawFixture::SetGridShown(bool bShown)
{
    // OnViewGrid flips the switch, so it is called only when the state differs.
    if ((Doc()->GetShowGrid() != 0) != bShown)
        Doc()->OnViewGrid();
}

void ViewDrawFixture::Repaint()
{
    ::InvalidateRect(ViewHwnd(), nullptr, FALSE);
    // InvalidateRect only marks the area; until the paint message is handled, the window still
    // shows the old pixels.
    Pump();
}

void ViewDrawFixture::ReadWindow(PixelCanvas& canvas) const
{
    RECT rcWindow{};
    ::GetWindowRect(ViewHwnd(), &rcWindow);
    POINT ptClient{0, 0};
    ::ClientToScreen(ViewHwnd(), &ptClient);
    // The copy includes the frame, so the client area is cut out at its offset: with the window at
    // (300, 200) and the client origin at (308, 230), reading starts at (8, 30).
    PixelCanvas whole(rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top);
    ASSERT_TRUE(CopyWindowImage(ViewHwnd(), whole.m_hdc, 0, 0));
    canvas.Clear(pixeltest::kWhite);
    ::BitBlt(canvas.m_hdc, 0, 0, canvas.m_nWidth, canvas.m_nHeight, whole.m_hdc, ptClient.x - rcWindow.left,
             ptClient.y - rcWindow.top, SRCCOPY);
}

void ViewDrawFixture::ReadPicture(PixelCanvas& canvas) const
{
    canvas.Clear(pixeltest::kWhite);
    ::BitBlt(canvas.m_hdc, 0, 0, canvas.m_nWidth, canvas.m_nHeight, View()->m_dcMem.GetSafeHdc(), 0, 0,
             SRCCOPY);
}

// Bypasses the view's paint code: the off-screen picture is untouched, and the colour stays until
// something repaints the window.
void ViewDrawFixture::PaintWindow(COLORREF color)
{
    HDC hdc = ::GetDC(ViewHwnd());
    RECT rc{0, 0, Client().cx, Client().cy};
    HBRUSH hbr = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    ::ReleaseDC(ViewHwnd(), hdc);
    Pump();
}

// (x, y) is the centre: 125, 100, 100, 50 spans 75 to 175 across and 75 to 125 down. A null from
// AddBox is passed on for the caller to assert.
CShape* ViewDrawFixture::AddLaidOutBox(double x, double y, double w, double h, const char* pszText)
{
    CShape* pBox = AddBox(x, y, w, h, pszText);
    if (pBox != nullptr) {
        pBox->UpdateBounds();
        pBox->UpdateHandles();
    }
    return pBox;
}

CRect ViewDrawFixture::DeviceRect(const CDRect& rc) const
{
    CRect rcDevice = View()->GetContext()->PageToDeviceRect(rc);
    rcDevice.NormalizeRect();
    return rcDevice;
}

void ExpectSameImage(const PixelCanvas& actual, const PixelCanvas& expected)
{
    ASSERT_EQ(actual.m_nWidth, expected.m_nWidth);
    ASSERT_EQ(actual.m_nHeight, expected.m_nHeight);
    int nWrong = 0;
    std::ostringstream first;
    for (int y = 0; y < expected.m_nHeight; ++y) {
        for (int x = 0; x < expected.m_nWidth; ++x) {
            const COLORREF got = actual.Pixel(x, y);
            const COLORREF want = expected.Pixel(x, y);
            // Every differing pixel is counted, but only the first six are written out. The hex
            // puts blue first: RGB(200, 30, 90) reads 5a1ec8.
            if (got != want && nWrong++ < 6)
                first << " (" << x << ", " << y << ") " << std::hex << got << " not " << want << std::dec;
        }
    }
    EXPECT_EQ(nWrong, 0) << first.str();
}

void PutPixel(PixelCanvas& canvas, int x, int y, COLORREF color)
{
    if (x >= 0 && y >= 0 && x < canvas.m_nWidth && y < canvas.m_nHeight)
        ::SetPixel(canvas.m_hdc, x, y, color);
}

}  // namespace viewtest
