// CToolBarEx's look: the grip, the etched separators and the flat buttons
// with their raised (hot), sunken (pressed, checked) and embossed (disabled)
// states.
#include "app/ToolBarEx.h"

#include "platform/mfc/DC.h"
#include "resources/KestravIds.h"

namespace {

// Destination = pattern where the source is white (after the monochrome
// source became colour), destination elsewhere.
constexpr DWORD kRopPatternThroughSource = 0x00E20746;

// Copies a whole bitmap resource's cx by cy pixels to (x, y).
void CopyBitmap(CDC* pDC, UINT nIDBitmap, int x, int y, int cx, int cy)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nIDBitmap))
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    pDC->BitBlt(x, y, cx, cy, &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
}

}  // namespace

void CToolBarEx::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
    DrawGrip(pDC);
    if (m_bRolled)
        return;

    const CRect inside = GetInsideRect(FALSE);
    int x = inside.left;
    for (const ToolBarExButton& button : m_buttons) {
        if (button.nStyle & TBEX_HIDDEN)
            continue;
        if (button.nStyle & TBEX_SEPARATOR) {
            // Separators that hold a control are wider and show nothing.
            if (button.iImageOrWidth <= kDefaultGap)
                pDC->Draw3dRect(x + button.iImageOrWidth / 2 - 1, inside.top + 2, 2, m_cyButton - 4,
                                m_crShadow, m_crHighlight);
        } else {
            DrawButton(pDC, x, inside.top, button.iImageOrWidth, button.nStyle, button.nDropDown);
        }
        x += GetButtonWidth(button);
    }
}

void CToolBarEx::DrawGrip(CDC* pDC)
{
    if (m_bRolled)
        CopyBitmap(pDC, IDB_TOOLBAR_ROLLED_GRIP, 4, 3, 25, 6);
    else
        CopyBitmap(pDC, IDB_TOOLBAR_GRIP, 4, 4, 6, 19);
}

void CToolBarEx::DrawButton(CDC* pDC, int x, int y, int iImage, UINT nStyle, UINT nDropDown)
{
    const int w = m_cxButton;
    const int h = m_cyButton;
    const bool bDropDown = (nDropDown & TBEX_DROPDOWN) != 0;
    const bool bDisabled = (nStyle & TBEX_DISABLED) != 0;

    pDC->FillSolidRect(x, y, w + (bDropDown ? kDropDownWidth : 0), h, m_crFace);
    if (m_hImageList != nullptr)
        ImageList_Draw(m_hImageList, iImage, pDC->m_hDC, x + 3, y + (h - m_cyImage) / 2, ILD_TRANSPARENT);
    if (bDisabled)
        DrawDisabled(pDC, CRect(x, y, x + w, y + h));

    if (bDropDown) {
        if (m_bmpArrow.m_hObject != nullptr) {
            CDC memDC;
            if (memDC.CreateCompatibleDC(pDC)) {
                CBitmap* pOld = memDC.SelectObject(const_cast<CBitmap*>(&m_bmpArrow));
                pDC->BitBlt(x + 3 + w, y, 9, 15, &memDC, 0, 0, SRCAND);
                pDC->BitBlt(x + 3 + w, y, 9, 15, &memDC, 9, 0, SRCPAINT);
                memDC.SelectObject(pOld);
            }
        }
        if (bDisabled)
            DrawDisabled(pDC, CRect(x + 3 + w, y, x + w + 11, y + h));
    }

    if (nStyle & (TBEX_PRESSED | TBEX_CHECKED)) {
        if (m_bDropDownOpen && bDropDown && (nStyle & TBEX_PRESSED)) {
            // The open strip hangs from the arrow part.
            pDC->Draw3dRect(x + w, y, kDropDownWidth, h, m_crShadow, m_crHighlight);
            pDC->Draw3dRect(x, y, w, h, m_crHighlight, m_crShadow);
        } else {
            pDC->Draw3dRect(x, y, w, h, m_crShadow, m_crHighlight);
        }
    } else if (nStyle & TBEX_HOT) {
        if (bDropDown) {
            pDC->Draw3dRect(x, y, w + kDropDownWidth, h, m_crHighlight, m_crShadow);
            pDC->Draw3dRect(x + w - 1, y, 2, h, m_crShadow, m_crHighlight);
        } else {
            pDC->Draw3dRect(x, y, w, h, m_crHighlight, m_crShadow);
        }
    }
}

void CToolBarEx::DrawDisabled(CDC* pDC, const CRect& rect)
{
    const int cx = rect.Width();
    const int cy = rect.Height();
    if (cx <= 0 || cy <= 0)
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap mask;
    if (!mask.CreateBitmap(cx, cy, 1, 1, nullptr))
        return;
    CBitmap* pOldBitmap = memDC.SelectObject(&mask);

    // The mask comes from the bar's own pixels (a screen DC would read
    // whatever covers the bar): white where the face or the highlight
    // colour is, black where the picture is darker.
    const COLORREF crOldBk = pDC->SetBkColor(m_crFace);
    memDC.BitBlt(0, 0, cx, cy, pDC, rect.left, rect.top, SRCCOPY);
    pDC->SetBkColor(m_crHighlight);
    memDC.BitBlt(0, 0, cx, cy, pDC, rect.left, rect.top, SRCPAINT);

    pDC->FillSolidRect(&rect, m_crFace);
    pDC->SetBkColor(RGB(0, 0, 0));
    const COLORREF crOldText = pDC->SetTextColor(RGB(255, 255, 255));
    CBrush brHighlight;
    CBrush brShadow;
    brHighlight.CreateSolidBrush(m_crHighlight);
    brShadow.CreateSolidBrush(m_crShadow);
    CBrush* pOldBrush = pDC->SelectObject(&brHighlight);
    pDC->BitBlt(rect.left + 1, rect.top + 1, cx, cy, &memDC, 0, 0, kRopPatternThroughSource);
    pDC->SelectObject(&brShadow);
    pDC->BitBlt(rect.left, rect.top, cx, cy, &memDC, 0, 0, kRopPatternThroughSource);
    pDC->SelectObject(pOldBrush);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBk);
    memDC.SelectObject(pOldBitmap);
}
