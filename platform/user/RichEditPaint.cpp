// The rich-edit control's painting: the background, each line's runs in
// their fonts and effects, the selection and the input method's composition.
#include <algorithm>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::richedit {

namespace {

// Paints back to front: the background over the update rectangle, then each visible line's
// highlight and glyphs, and last the composition over the text. Paint takes positions and fonts
// from m_layout but characters and formats from m_model, so the two should agree when it runs. It
// finds the first line by bisection and stops below the painted band. FillSolid and the drawing
// code change the DC freely, because Paint's outer SaveDC and RestoreDC bracket them.
void FillSolid(HDC hdc, const RECT& rc, COLORREF cr)
{
    SetBkColor(hdc, cr);
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, "", 0, nullptr);
}

}  // namespace

void CRichEditControl::Paint(HDC hdc, const RECT& rcPaint)
{
    const int nSaved = SaveDC(hdc);
    const COLORREF crBack = m_bSysBackground ? GetSysColor(COLOR_WINDOW) : m_crBackground;
    FillSolid(hdc, rcPaint, crBack);
    // Clipping comes after the fill so that the margins outside m_rcFormat get the background too,
    // while text and highlights stay inside it.
    IntersectClipRect(hdc, rcPaint.left, rcPaint.top, rcPaint.right, rcPaint.bottom);
    IntersectClipRect(hdc, m_rcFormat.left, m_rcFormat.top, m_rcFormat.right, m_rcFormat.bottom);
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_LEFT | TA_TOP);

    const bool bShowSel = m_model.SelMin() < m_model.SelMax() && !m_bHideSelection
        && (m_bFocus || (GetWindowLong(m_hwnd, GWL_STYLE) & ES_NOHIDESEL) != 0);
    // With no selection to show, both ends are 0 and clamp to the same place in a run, so nothing
    // is highlighted.
    const int nSelMin = bShowSel ? m_model.SelMin() : 0;
    const int nSelMax = bShowSel ? m_model.SelMax() : 0;
    const COLORREF crHighlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF crHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const COLORREF crWindowText = GetSysColor(COLOR_WINDOWTEXT);
    const std::u16string_view text = m_model.Text();
    const int yOrigin = m_rcFormat.top - m_layout.ScrollY();
    const int xOrigin = m_rcFormat.left;

    // The first line reaching into the painted band.
    int nLine = 0;
    for (int lo = 0, hi = m_layout.LineCount(); lo < hi;) {
        const int mid = (lo + hi) / 2;
        const Line& line = m_layout.LineAt(mid);
        if (yOrigin + line.y + line.cy <= rcPaint.top)
            lo = nLine = mid + 1;
        else
            hi = mid;
    }
    for (; nLine < m_layout.LineCount(); ++nLine) {
        const Line& line = m_layout.LineAt(nLine);
        const int yTop = yOrigin + line.y;
        if (yTop >= rcPaint.bottom || yTop >= m_rcFormat.bottom)
            break;
        // The update region may be two bands far apart (a changed line and
        // what moved lines uncovered): lines between them are left alone.
        const RECT rcLine{rcPaint.left, yTop, rcPaint.right, yTop + line.cy};
        if (!RectVisible(hdc, &rcLine))
            continue;
        for (const LineRun& run : line.runs) {
            // Lines are laid out again with every edit; one that does not fit
            // the text draws nothing rather than read past it.
            if (static_cast<size_t>(run.nStart) + static_cast<size_t>(run.nLength) > text.size()
                || run.nFormat >= m_model.FormatCount())
                continue;
            const RunFont& font = m_layout.FontOf(m_model, run.nFormat, hdc);
            // Cuts the selection to this run: a run from 10 to 15 and a selection from 12 to 20
            // give 12 and 15. Both then index line.xs from the line's start, so xs needs an entry
            // for the line's end as well.
            const int nSelFrom = std::clamp(nSelMin, run.nStart, run.nStart + run.nLength);
            const int nSelTo = std::clamp(nSelMax, run.nStart, run.nStart + run.nLength);
            RECT rcSel{xOrigin + line.xs[static_cast<size_t>(nSelFrom - line.nStart)], yTop,
                       xOrigin + line.xs[static_cast<size_t>(nSelTo - line.nStart)], yTop + line.cy};
            if (nSelFrom < nSelTo)
                FillSolid(hdc, rcSel, crHighlight);
            // A tab draws no glyph, but its highlight is already filled by now.
            if (text[static_cast<size_t>(run.nStart)] == u'\t')
                continue;
            const CharFormat& format = m_model.Format(run.nFormat);
            const COLORREF crText = (format.dwEffects & CFE_AUTOCOLOR) ? crWindowText : format.crTextColor;
            const std::string bytes = CRichEditLayout::RunBytes(
                text.substr(static_cast<size_t>(run.nStart), run.nLength), font.nCodePage);
            const int x = xOrigin + run.x;
            // Puts all fonts on one baseline: a line ascent of 14 and a font ascent of 11 start
            // the run 3 pixels below yTop.
            const int y = yTop + line.nAscent - font.nAscent;
            SelectObject(hdc, font.hFont);
            SetTextColor(hdc, crText);
            ExtTextOut(hdc, x, y, 0, nullptr, bytes.data(), static_cast<UINT>(bytes.size()), nullptr);
            if (nSelFrom < nSelTo) {
                // The selected part again over its highlight, glyphs in place.
                const int nInner = SaveDC(hdc);
                // The whole run is drawn again from the same x and only clipped, so no glyph
                // shifts at the selection's edges.
                IntersectClipRect(hdc, rcSel.left, rcSel.top, rcSel.right, rcSel.bottom);
                SetTextColor(hdc, crHighlightText);
                ExtTextOut(hdc, x, y, 0, nullptr, bytes.data(), static_cast<UINT>(bytes.size()), nullptr);
                RestoreDC(hdc, nInner);
            }
        }
    }

    // The composition: at the caret over the text after it, underlined, in
    // the format typing would take.
    if (!m_strPreedit.empty() && m_layout.LineCount() > 0) {
        const int nCaret = m_model.Caret();
        const Line& line = m_layout.LineAt(m_layout.LineFromChar(nCaret));
        const POINT pt = m_layout.PosFromChar(nCaret);
        const int nFormat = CRichEditLayout::EmptyLineFormat(m_model, std::max(0, nCaret - 1));
        const RunFont& font = m_layout.FontOf(m_model, nFormat, hdc);
        // A negative index means no stored format applies, so the default one is used.
        const CharFormat& format = nFormat >= 0 ? m_model.Format(nFormat) : m_model.DefaultFormat();
        const std::string bytes = CRichEditLayout::RunBytes(m_strPreedit, font.nCodePage);
        int cx = 0;
        // The BYTE cast keeps bytes from 0x80 up from becoming negative indexes where char is
        // signed.
        for (char ch : bytes)
            cx += font.advance[static_cast<BYTE>(ch)];
        const COLORREF crText = (format.dwEffects & CFE_AUTOCOLOR) ? crWindowText : format.crTextColor;
        const RECT rc{pt.x, pt.y, pt.x + cx, pt.y + line.cy};
        FillSolid(hdc, rc, crBack);
        SelectObject(hdc, font.hFont);
        SetTextColor(hdc, crText);
        const int y = pt.y + line.nAscent - font.nAscent;
        ExtTextOut(hdc, pt.x, y, 0, nullptr, bytes.data(), static_cast<UINT>(bytes.size()), nullptr);
        // One pixel high, starting one below the baseline row: an ascent of 14 covers 15 up to 16.
        const RECT rcLine{pt.x, pt.y + line.nAscent + 1, pt.x + cx, pt.y + line.nAscent + 2};
        FillSolid(hdc, rcLine, crText);
    }
    RestoreDC(hdc, nSaved);
}

}  // namespace platform::richedit
