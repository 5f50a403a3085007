// How the library bar shows a library: its header row (a raised or, when
// selected, sunken frame, the library symbol and the name) and its items,
// as icons in a frame that is red around the selected one, or as names with
// the item symbol.
#include "library/Library.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/DC.h"
#include "platform/user/ImageList.h"
#include "platform/user/SystemValues.h"

// Paints one item or one header of a library into a rectangle that the caller supplies. The icon
// view draws the image with the item's own index from the library's image list, while the name
// view and the headers share the small list, where image 0 is the header symbol and image 1 the
// item symbol. A missing image is skipped and the rest is still drawn.
void CLibrary::DrawItem(CDC* pDC, int n, int left, int top, int right, int bottom, BOOL bSelected, int nView)
{
    if (pDC == nullptr || GetItem(n) == nullptr)
        return;
    if (nView == kIconView) {
        const HIMAGELIST hList = GetImageList()->GetSafeHandle();
        if (n < ImageList_GetImageCount(hList))
            ImageList_Draw(hList, n, pDC->GetSafeHdc(), left + 2, top + 2, ILD_TRANSPARENT);
        // An unselected item gets its frame in the background colour, which wipes out the red left
        // from an earlier selection.
        const COLORREF frame = bSelected ? RGB(255, 0, 0) : kBackground;
        pDC->FillSolidRect(left, top, right - 2 - left, 2, frame);
        pDC->FillSolidRect(left, top, 2, bottom - 2 - top, frame);
        pDC->FillSolidRect(right - 2, top, 2, bottom - top, frame);
        pDC->FillSolidRect(left, bottom - 2, right - left, 2, frame);
        return;
    }
    CRect cell(left + 2, top + 2, right - 2, bottom - 2);
    if (m_SmallIcons.GetSafeHandle() != nullptr && ImageList_GetImageCount(m_SmallIcons) > 1)
        ImageList_Draw(m_SmallIcons, 1, pDC->GetSafeHdc(), cell.left, cell.top, ILD_TRANSPARENT);
    // With small icons 16 wide the name starts 22 pixels from the left edge, clear of the symbol.
    CRect text(left + 6 + ::GetSystemMetrics(SM_CXSMICON), cell.top, cell.right, cell.bottom);
    // Opaque mode makes DrawText fill behind the letters, which is how the highlight colour
    // appears.
    pDC->SetBkMode(OPAQUE);
    if (bSelected) {
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        pDC->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    } else {
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->SetBkColor(kBackground);
    }
    pDC->DrawText(GetItem(n)->m_strName, &text, DT_LEFT | DT_TOP);
}

void CLibrary::DrawHeader(CDC* pDC, int left, int top, int right, int bottom, BOOL bSelected)
{
    if (pDC == nullptr)
        return;
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
    // Draw3dRect takes the top-left colour first, so exchanging the two turns the raised frame
    // into a sunken one. The symbol moves one pixel right along with it.
    pDC->Draw3dRect(left, top, right - left, bottom - top, bSelected ? dark : light,
                    bSelected ? light : dark);
    if (m_SmallIcons.GetSafeHandle() != nullptr && ImageList_GetImageCount(m_SmallIcons) > 0)
        ImageList_Draw(m_SmallIcons, 0, pDC->GetSafeHdc(), left + (bSelected ? 3 : 2), top + 1,
                       ILD_TRANSPARENT);
    CRect text(left + ::GetSystemMetrics(SM_CXSMICON) + 6, top, right - 2, bottom);
    pDC->DrawText(m_strName, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}
