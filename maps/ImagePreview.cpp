// CImagePreview: fitting the image into the control and painting it.
#include "maps/ImagePreview.h"

#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/Paint.h"

// Shows a picture shrunk to fit a static control. SetImage measures the picture and stores its
// target rectangle, and OnPaint later draws into that stored rectangle without working it out
// again. The control should therefore have its final size when the image is set.
IMPLEMENT_DYNAMIC(CImagePreview, CStatic)

BEGIN_MESSAGE_MAP(CImagePreview, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRect CImagePreview::FitRect(int iw, int ih, int cw, int ch)
{
    // 64-bit products: the image's sides may be large.
    long long w = iw;
    long long h = ih;
    // Width is fitted first, then height, and the second step can only narrow the result further.
    // 400 x 300 in 100 x 50 becomes 100 x 75, then 66 x 50, placed at left 17, top 0.
    if (w > cw && w > 0) {
        h = h * cw / w;
        w = cw;
    }
    if (h > ch && h > 0) {
        w = w * ch / h;
        h = ch;
    }
    const int left = static_cast<int>((cw - w) / 2);
    const int top = static_cast<int>((ch - h) / 2);
    return CRect(left, top, left + static_cast<int>(w), top + static_cast<int>(h));
}

void CImagePreview::SetImage(HGDIOBJ hImage)
{
    // Stored before the null test, so after a null the next paint shows only the white background.
    m_hImage = hImage;
    if (hImage == nullptr)
        return;
    m_nImageType = static_cast<DWORD>(::GetObjectType(hImage));
    // The size stays 0 x 0 for another object type or a failed query; FitRect then gives an empty
    // rectangle and OnPaint draws no image.
    int iw = 0;
    int ih = 0;
    if (m_nImageType == OBJ_BITMAP) {
        BITMAP bm{};
        if (::GetObject(hImage, sizeof bm, &bm) != 0) {
            iw = bm.bmWidth;
            ih = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
        }
    } else if (m_nImageType == OBJ_ENHMETAFILE) {
        ENHMETAHEADER header{};
        if (::GetEnhMetaFileHeader(static_cast<HENHMETAFILE>(hImage), sizeof header, &header) != 0) {
            iw = header.rclBounds.right - header.rclBounds.left;
            ih = header.rclBounds.bottom - header.rclBounds.top;
        }
    }
    CRect rcClient;
    if (m_hWnd != nullptr)
        GetClientRect(&rcClient);
    m_rcDest = FitRect(iw, ih, rcClient.Width(), rcClient.Height());
    if (m_hWnd != nullptr)
        Invalidate();
}

BOOL CImagePreview::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the painting fills the whole client area
}

void CImagePreview::OnPaint()
{
    PAINTSTRUCT ps{};
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    {
        // This scope destroys the DC wrappers before EndPaint releases hdc.
        CDC dc;
        dc.Attach(hdc);
        CRect rcClient;
        GetClientRect(&rcClient);
        dc.FillSolidRect(&rcClient, RGB(255, 255, 255));
        if (m_hImage != nullptr && !m_rcDest.IsRectEmpty()) {
            if (m_nImageType == OBJ_BITMAP) {
                BITMAP bm{};
                CDC memDC;
                if (::GetObject(m_hImage, sizeof bm, &bm) != 0 && memDC.CreateCompatibleDC(&dc)) {
                    // Declared after memDC, so the guard is destroyed before the memory DC it
                    // refers to.
                    CGdiSelectGuard select(memDC.GetSafeHdc(), m_hImage);
                    const int nOldMode = dc.SetStretchBltMode(HALFTONE);
                    dc.StretchBlt(m_rcDest.left, m_rcDest.top, m_rcDest.Width(), m_rcDest.Height(), &memDC, 0,
                                  0, bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight, SRCCOPY);
                    dc.SetStretchBltMode(nOldMode);
                }
            } else if (m_nImageType == OBJ_ENHMETAFILE) {
                ::PlayEnhMetaFile(hdc, static_cast<HENHMETAFILE>(m_hImage), &m_rcDest);
            }
        }
        // hdc belongs to BeginPaint and EndPaint; left attached, it would be deleted by the CDC
        // destructor.
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}
