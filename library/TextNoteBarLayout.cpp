// CTextNoteBar's layouts docked and floating, the edit's place, and the
// docked caption it draws itself: a shade from the active caption colour to
// its gradient colour, the title and the close button.
#include <algorithm>

#include "library/TextNoteBar.h"
#include "library/TextNoteEdit.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/FrameControl.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"

namespace {

int SmallCaptionHeight()
{
    return GetSystemMetrics(SM_CYSMCAPTION);
}

// One channel of the shade at x of cx.
int Shade(int nLeft, int nRight, int x, int cx)
{
    // Multiplying before dividing keeps the integer steps fine: from 10 to 110 over 200 pixels, x
    // = 50 gives 10 + 5000 / 200 = 35. A falling channel works too, as the difference is signed.
    // cx must not be zero.
    return nLeft + x * (nRight - nLeft) / cx;
}

}  // namespace

CRect CTextNoteBar::GetCaptionRect() const
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Relative to the window's own corner, not the screen. A window 300 wide with a caption height
    // of 20 gives (1, 2, 298, 22).
    return CRect(1, 2, rcWindow.Width() - 2, SmallCaptionHeight() + 2);
}

CRect CTextNoteBar::GetCloseButtonRect() const
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // With SM_CYSMSIZE 20, a caption height of 20 and a window 300 wide, the side is 16, the right
    // edge 296 and the top (24 - 16) / 2 + 2 = 6, giving (280, 6, 296, 22).
    const int nSide = GetSystemMetrics(SM_CYSMSIZE) - 4;
    const int nRight = rcWindow.Width() - 4;
    const int nTop = (SmallCaptionHeight() + 4 - nSide) / 2 + 2;
    return CRect(nRight - nSide, nTop, nRight, nTop + nSide);
}

CSize CTextNoteBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A fixed layout means docked, so the bar draws its own caption from now on; CalcDynamicLayout
    // clears the flag for floating. The strip is invalidated only when the flag changes.
    if (!m_bDockedCaption) {
        m_bDockedCaption = TRUE;
        if (GetSafeHwnd() != nullptr)
            InvalidateRect(GetCaptionRect(), FALSE);
    }
    // The dock bar's own length when it does not stretch the bar.
    CRect rcDock(0, 0, 32767, 32767);
    if (!bStretch && m_pDockBar != nullptr && m_pDockBar->GetSafeHwnd() != nullptr)
        m_pDockBar->GetWindowRect(&rcDock);
    // The caption adds to the stored height only when the bar lies horizontally. At 20 and 100, an
    // unstretched bar in a dock bar 800 wide measures 800 by 120.
    if (bHorz)
        return CSize(bStretch ? 32767 : rcDock.Width(), SmallCaptionHeight() + m_placement.m_nHeight);
    return CSize(m_placement.m_nWidth, bStretch ? 32767 : rcDock.Height());
}

CSize CTextNoteBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    // Docked sizes are the fixed layout's; the frame lays the bar out
    // again itself when it docks it.
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK))
        return CControlBar::CalcDynamicLayout(nLength, nMode);
    // The floating frame brings a caption of its own.
    m_bDockedCaption = FALSE;
    // LM_MRUWIDTH only asks for the kept size. Otherwise nLength is a new height with LM_LENGTHY,
    // or else a new width; it is raised to the minimum and stored in the placement, where the
    // docked layout finds it as well.
    if (!(nMode & LM_MRUWIDTH)) {
        if (nMode & LM_LENGTHY)
            m_placement.m_nHeight = std::max(nLength, static_cast<int>(CTextNotePlacement::kMinHeight));
        else
            m_placement.m_nWidth = std::max(nLength, static_cast<int>(CTextNotePlacement::kMinWidth));
    }
    return CSize(m_placement.m_nWidth, m_placement.m_nHeight);
}

void CTextNoteBar::PlaceEdit()
{
    // OnSize can arrive before CreateNoteEdit has made the edit.
    if (m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // One pixel stays free around the edit, below the caption if there is one. A docked client
    // area of 300 by 120 with caption height 20 gives top 21 and a size of 298 by 98. The bar is
    // created with an empty rectangle, hence the floor of zero.
    const int nTop = m_bDockedCaption ? SmallCaptionHeight() + 1 : 1;
    m_pEdit->MoveWindow(1, nTop, std::max(rcClient.Width() - 2, 0), std::max(rcClient.Height() - nTop - 1, 0),
                        TRUE);
}

void CTextNoteBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    PlaceEdit();
}

void CTextNoteBar::DoPaint(CDC* pDC)
{
    // A layout can switch m_bDockedCaption without a size change, so the edit's top is worked out
    // again before painting.
    PlaceEdit();
    // The placement follows what the user sees, once the bar is started.
    if (m_bStarted && IsFloating()) {
        // This refreshes only the floating corner; the docked and visible flags are left to
        // SaveState.
        TakeFloatingPlace();
    } else if (m_bStarted && m_bDockedCaption) {
        m_placement.m_dwStyle = static_cast<int32_t>(GetBarStyle());
    }
    CControlBar::DoPaint(pDC);
    if (m_bDockedCaption && !IsFloating())
        DrawCaption(pDC);
}

void CTextNoteBar::DrawCaption(CDC* pDC)
{
    const CRect rcStrip = GetCaptionRect();
    if (rcStrip.IsRectEmpty())
        return;
    // The saved state confines the clip to the strip; it is restored before the close button is
    // drawn.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcStrip);
    const COLORREF crLeft = ::GetSysColor(m_bCaptionActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF crRight =
        ::GetSysColor(m_bCaptionActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // Stays FALSE if the query fails, which gives the plain fill.
    BOOL bGradient = FALSE;
    SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &bGradient, 0);
    if (bGradient) {
        const int cx = rcStrip.Width();
        for (int x = 0; x < cx; ++x) {
            const COLORREF cr = RGB(Shade(GetRValue(crLeft), GetRValue(crRight), x, cx),
                                    Shade(GetGValue(crLeft), GetGValue(crRight), x, cx),
                                    Shade(GetBValue(crLeft), GetBValue(crRight), x, cx));
            pDC->FillSolidRect(rcStrip.left + x, rcStrip.top, 1, rcStrip.Height(), cr);
        }
    } else {
        pDC->FillSolidRect(&rcStrip, crLeft);
    }

    CFont* pOldFont = m_captionFont.GetSafeHandle() != nullptr ? pDC->SelectObject(&m_captionFont) : nullptr;
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    // Internal leading is already part of the ascent, so adding it again sets the title a little
    // higher. With 11 + 3 + 3 = 17 and a strip from 2 to 22, inflated to 1 to 23, y is 1 + (22 -
    // 17 + 1) / 2 = 4.
    const int nTextHeight = tm.tmAscent + tm.tmDescent + tm.tmInternalLeading;
    CRect rcText = rcStrip;
    rcText.InflateRect(0, 1);
    const int y = rcText.top + (rcText.Height() - nTextHeight + 1) / 2;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(m_bCaptionActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    pDC->ExtTextOut(rcStrip.left, y, ETO_CLIPPED, &rcStrip, m_strTitle, m_strTitle.GetLength(), nullptr);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pDC->RestoreDC(nSaved);

    CRect rcClose = GetCloseButtonRect();
    ::DrawFrameControl(pDC->GetSafeHdc(), &rcClose, DFC_CAPTION,
                       DFCS_CAPTIONCLOSE | (m_bClosePressed ? DFCS_PUSHED : 0u));
}

void CTextNoteBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Focus passing between the bar and its edit does not commit the note, as FocusLeft ignores
    // both windows.
    FocusEdit();
    if (m_bDockedCaption && !IsFloating() && GetCloseButtonRect().PtInRect(point)) {
        m_bClosePressed = TRUE;
        InvalidateRect(GetCloseButtonRect(), FALSE);
        // Paints the pressed button at once, before the bar is hidden. The close acts on the
        // press, without waiting for the release.
        UpdateWindow();
        CommitAndHide();
        // Cleared here so that the button is not drawn pressed when the bar is next shown.
        m_bClosePressed = FALSE;
        return;
    }
    CControlBar::OnLButtonDown(nFlags, point);
}

void CTextNoteBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bClosePressed = FALSE;
    CControlBar::OnLButtonUp(nFlags, point);
}
