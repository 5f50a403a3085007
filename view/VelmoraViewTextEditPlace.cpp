// CVelmoraView: the in-place editor laid over the text box, its margins and
// background, and its answers to the editor's height and selection
// notifications.
#include <algorithm>

#include "engine/render/ViewContext.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "view/TextEditCtrl.h"
#include "view/VelmoraView.h"

namespace {

// The window system takes no larger sizes or positions.
constexpr int kEditorLimit = 30000;

int ToPixels(double d)
{
    if (!(d > -kEditorLimit))
        return -kEditorLimit;
    return d < kEditorLimit ? static_cast<int>(d) : kEditorLimit;
}

}  // namespace

BOOL CVelmoraView::PlaceTextEditor(CTextBlock* pText, const CRect* pRect, UINT nSwpFlags)
{
    CTextEditCtrl* pEdit = m_pTextEdit.get();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr || pText == nullptr)
        return FALSE;
    CRect rc;
    CPoint ptVisible;
    if (pRect == nullptr) {
        // Over the text box: as wide as the box or its text, as high as its
        // text (the box when it is empty), aligned as the text is.
        const double w = pText->TextWidth.GetValue();
        const double h = pText->TextHeight.GetValue();
        const CDPoint c = pText->TextToParent(CDPoint(w / 2.0, h / 2.0));
        pEdit->m_nTextTop = m_pContext->PageToDevicePoint(CDPoint(c.x, c.y - h / 2.0)).y;
        pEdit->m_nTextBottom = m_pContext->PageToDevicePoint(CDPoint(c.x, c.y + h / 2.0)).y;
        // An empty text has no extent of its own (the layout still counts
        // its one empty line): the editor takes the whole box.
        CDPoint extent = pText->GetTextExtent(1);
        if (!(extent.y > 0.0) || pText->GetText().IsEmpty())
            extent.y = h;
        if (!(extent.x >= w))
            extent.x = w;
        const int nHeight = ToPixels(m_pContext->PageToDeviceY(extent.y));
        const int nLeft = m_pContext->PageToDevicePoint(CDPoint(c.x - w / 2.0, c.y)).x;
        int nRight = m_pContext->PageToDevicePoint(CDPoint(c.x - w / 2.0 + extent.x, c.y)).x;
        if (pText->GetDrawnExtent() != 0)
            nRight -= pText->GetDrawnExtent();
        if (static_cast<int64_t>(nRight) - nLeft > kEditorLimit)
            nRight = nLeft + kEditorLimit;
        if (nLeft == nRight)
            nRight += 10;
        const int nTop = pEdit->GetTextTop(nHeight);
        rc.SetRect(nLeft, nTop, nRight, nTop + nHeight);
        rc.InflateRect(1, 1);
        rc.right += 1;
        ptVisible = rc.CenterPoint();
    } else {
        rc = *pRect;
        if (static_cast<int64_t>(rc.right) - rc.left > kEditorLimit)
            rc.right = rc.left + kEditorLimit;
        if (static_cast<int64_t>(rc.bottom) - rc.top > kEditorLimit)
            rc.bottom = rc.top + kEditorLimit;
        long nStart = 0;
        long nEnd = 0;
        pEdit->GetSel(nStart, nEnd);
        ptVisible = pEdit->GetCharPos(nEnd);
        ptVisible.Offset(rc.left, rc.top);
    }

    BOOL bScrolled = FALSE;
    CSize position(ptVisible.x, ptVisible.y);
    if (ScrollPointIntoView(position, &rc)) {
        const CDPoint oldOrigin = *m_pContext->GetOrigin();
        const CDPoint oldOffset = *m_pContext->GetScrollOffset();
        ScrollToPosition(position.cx, position.cy, FALSE);
        const CDPoint& origin = *m_pContext->GetOrigin();
        const CDPoint& offset = *m_pContext->GetScrollOffset();
        rc.OffsetRect(static_cast<int>(origin.x - oldOrigin.x), static_cast<int>(origin.y - oldOrigin.y));
        const int dy = static_cast<int>(offset.y - oldOffset.y + origin.y - oldOrigin.y);
        pEdit->m_nTextTop += dy;
        pEdit->m_nTextBottom += dy;
        bScrolled = TRUE;
    }

    // Grown for its frame, the editor still keeps to the window system's
    // size limit.
    if (static_cast<int64_t>(rc.right) - rc.left > kEditorLimit)
        rc.right = rc.left + kEditorLimit;
    if (static_cast<int64_t>(rc.bottom) - rc.top > kEditorLimit)
        rc.bottom = rc.top + kEditorLimit;
    CBusyEditor busy(*pEdit);
    rc.left = std::clamp<int>(rc.left, -kEditorLimit, kEditorLimit);
    rc.top = std::clamp<int>(rc.top, -kEditorLimit, kEditorLimit);
    rc.right = std::clamp<int>(rc.right, -kEditorLimit, kEditorLimit);
    rc.bottom = std::clamp<int>(rc.bottom, -kEditorLimit, kEditorLimit);
    ::SetWindowPos(pEdit->GetSafeHwnd(), HWND_TOP, rc.left, rc.top, rc.Width(), rc.Height(), nSwpFlags);
    return bScrolled;
}

void CVelmoraView::SetTextEditorMargins(CTextBlock* pText)
{
    CTextEditCtrl* pEdit = m_pTextEdit.get();
    if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr || pText == nullptr)
        return;
    CRect rc;
    pEdit->GetClientRect(&rc);
    const double dZoom = m_pContext->GetZoom();
    const double kx = m_pContext->GetPixelsPerUnitX() * dZoom;
    const double ky = m_pContext->GetPixelsPerUnitY() * dZoom;
    const CTextBlockFormat* pFormat = pText->GetFormat();
    if (pFormat->LeftMargin.GetValue() > 0.0)
        rc.left += ToPixels(pFormat->LeftMargin.GetValue() * kx);
    if (pFormat->RightMargin.GetValue() > 0.0)
        rc.right -= ToPixels(pFormat->RightMargin.GetValue() * kx);
    if (pFormat->TopMargin.GetValue() > 0.0)
        rc.top += ToPixels(pFormat->TopMargin.GetValue() * ky);
    if (pFormat->BottomMargin.GetValue() > 0.0)
        rc.bottom -= ToPixels(pFormat->BottomMargin.GetValue() * ky);
    CRect rcOld;
    pEdit->GetRect(&rcOld);
    if (rc == rcOld)
        return;
    pEdit->SetRect(&rc);
    // The selection set again keeps the caret in sight.
    CHARRANGE range;
    pEdit->GetSel(range);
    pEdit->SetSel(range);
}

void CVelmoraView::SetTextEditorBackground(int nTextBkgnd)
{
    CTextBlock* pText = GetEditedTextBlock();
    if (pText == nullptr || m_pTextEdit == nullptr || m_pTextEdit->GetSafeHwnd() == nullptr)
        return;
    const CCharacterRun* pRun = pText->GetCharacterRun(0);
    const int nText = pRun != nullptr ? pRun->Color.GetValue() : 0;
    // A transparent box shows the page's white (palette colour 15).
    const int nBack = nTextBkgnd == 0 ? 15 : nTextBkgnd - 1;
    COLORREF color = m_pContext->GetPaletteColor(nBack);
    if (nText == nBack)
        color = m_pContext->GetPaletteColor(nText) ^ 0x00FFFFFFu;
    m_pTextEdit->SetBackgroundColor(FALSE, color);
}

void CVelmoraView::RealignTextEditor()
{
    CTextBlock* pText = GetEditedTextBlock();
    if (pText == nullptr || m_pTextEdit == nullptr || m_pTextEdit->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    m_pTextEdit->GetWindowRect(&rc);
    ScreenToClient(&rc);
    const int h = rc.Height();
    rc.top = m_pTextEdit->GetTextTop(h);
    rc.bottom = rc.top + h;
    if (PlaceTextEditor(pText, &rc, 0))
        InvalidateView();
}

void CVelmoraView::OnTextEditRequestResize(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    CTextEditCtrl* pEdit = m_pTextEdit.get();
    CTextBlock* pText = GetEditedTextBlock();
    // While the editor is moved its formatting rectangle is the old one: the
    // height it asks for then is not its text's.
    if (pEdit == nullptr || pText == nullptr || !pEdit->IsWindowVisible() || pEdit->m_bBusy != 0)
        return;
    const auto* pResize = reinterpret_cast<const REQRESIZE*>(pNotifyStruct);
    CRect rcWindow;
    pEdit->GetWindowRect(&rcWindow);
    CRect rc(pResize->rc);
    // A text taller than the window system's limit keeps asking for its
    // whole height; the editor already has all it can get.
    const int h = std::min(rc.Height(), kEditorLimit);
    if (h == rcWindow.Height())
        return;
    rc.top = pEdit->GetTextTop(h);
    rc.bottom = rc.top + h;
    if (PlaceTextEditor(pText, &rc, 0))
        InvalidateView();
    // Only a height that changed makes the next change written back at once:
    // an editor held at the limit would otherwise write back every letter.
    CRect rcPlaced;
    pEdit->GetWindowRect(&rcPlaced);
    if (rcPlaced.Height() != rcWindow.Height())
        m_bTextResized = 1;
    SetTextEditorMargins(pText);
}

void CVelmoraView::OnTextEditSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CTextEditCtrl* pEdit = m_pTextEdit.get();
    if (pEdit == nullptr || m_pTextEditShape == nullptr || pEdit->m_bBusy != 0)
        return;

    long nStart = 0;
    long nEnd = 0;
    pEdit->GetSel(nStart, nEnd);
    if ((pEdit->GetEditFlags() & CTextEditCtrl::kReadOnlyText) != 0) {
        // Locked text: the caret stands at the start or the end, and only
        // the whole text is selected.
        const long nLength = pEdit->GetTextLength();
        long nNewStart = 0;
        long nNewEnd = nLength;
        if (nStart == nEnd)
            nNewStart = nNewEnd = nStart == 0 || nStart == nLength - 1 ? 0 : nLength;
        if (nNewStart != nStart || nNewEnd != nEnd) {
            CBusyEditor busy(*pEdit);
            pEdit->SetSel(nNewStart, nNewEnd);
            nStart = nNewStart;
            nEnd = nNewEnd;
        }
    }

    m_charFormat = CHARFORMAT{};
    pEdit->GetSelectionCharFormat(m_charFormat);
    pEdit->ClearEditFlags(CTextEditCtrl::kCaretFormatPending);
    m_nInputCharSet = (m_charFormat.dwMask & CFM_CHARSET) != 0 ? m_charFormat.bCharSet : 255;

    // The caret stays in sight, its whole line when the first try did not
    // need to scroll.
    CPoint pt = pEdit->GetCharPos(nEnd);
    pEdit->ClientToScreen(&pt);
    ScreenToClient(&pt);
    CRect rcEditor;
    pEdit->GetWindowRect(&rcEditor);
    ScreenToClient(&rcEditor);
    CSize position(pt.x, pt.y);
    BOOL bScroll = ScrollPointIntoView(position, &rcEditor);
    if (!bScroll) {
        position = CSize(
            pt.x, pt.y + m_pContext->FontSizeToPixels(m_pContext->TwipsToFontSize(m_charFormat.yHeight)));
        bScroll = ScrollPointIntoView(position, &rcEditor);
    }
    if (bScroll) {
        ScrollToPosition(position.cx, position.cy, TRUE);
        InvalidateView();
    }
}
