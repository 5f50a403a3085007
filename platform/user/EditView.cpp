// The edit control's view: measuring its font, laying out its lines in the
// formatting rectangle, scrolling, placing the caret, and painting the text
// and selection in the colours its parent chooses.
#include <algorithm>
#include <string>

#include "platform/gdi/GdiText.h"
#include "platform/user/Caret.h"
#include "platform/user/Edit.h"
#include "platform/user/EditInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::edit {

bool CEditControl::IsMultiLine() const
{
    return (GetWindowLong(m_hwnd, GWL_STYLE) & ES_MULTILINE) != 0;
}

// A horizontal scroll bar makes a multi-line control scroll sideways rather
// than wrap, and a vertical one makes it scroll down as the text grows.
bool CEditControl::ScrollsHorizontally() const
{
    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    return (style & ES_AUTOHSCROLL) || ((style & ES_MULTILINE) && (style & WS_HSCROLL));
}

bool CEditControl::ScrollsVertically() const
{
    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    return (style & ES_MULTILINE) && (style & (ES_AUTOVSCROLL | WS_VSCROLL));
}

bool CEditControl::Wraps() const
{
    return IsMultiLine() && !ScrollsHorizontally();
}

// Fills the advance table and line metrics from the current font. It leaves m_lines alone, so the
// old breaks stand until Layout runs. Without a device context the previous metrics stay in force.
void CEditControl::Measure()
{
    HDC hdc = GetDC(m_hwnd);
    if (hdc == nullptr)
        return;
    HGDIOBJ hOld = SelectObject(hdc, m_hFont != nullptr ? m_hFont : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // VisibleLines and PointToPos divide by the line height, so it must not be zero.
    m_nLineHeight = std::max(1, static_cast<int>(tm.tmHeight));
    m_nAveCharWidth = std::max(1, static_cast<int>(tm.tmAveCharWidth));
    for (int i = 0; i < 256; ++i) {
        const char ch = static_cast<char>(i);
        SIZE size{};
        GetTextExtentPoint32(hdc, &ch, 1, &size);
        m_measure.m_advance[i] = size.cx;
    }
    // Tab stops every 32 dialog units: eight average characters.
    m_measure.m_nTabWidth = 8 * m_nAveCharWidth;
    // The previous font goes back before the release, so the device context does not keep a font
    // this control doesn't own.
    SelectObject(hdc, hOld);
    ReleaseDC(m_hwnd, hdc);
}

// Margins wider than the client area leave an empty rectangle, not a reversed one: in a client 50
// wide with margins of 30 and 30, left is 30 and right is max(30, 20), also 30.
void CEditControl::DefaultFormatRect()
{
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    rc.left += m_nLeftMargin;
    rc.right = std::max(rc.left, rc.right - m_nRightMargin);
    m_rcFormat = rc;
}

// Rebuilds m_lines from the text, the metrics and m_rcFormat, so those must be current first. The
// password character is set before anything is measured, since it changes every advance. The top
// line is then clamped because the text may have shrunk: with 10 lines and 4 visible it can be at
// most 6.
void CEditControl::Layout()
{
    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    m_measure.m_chPassword = (!(style & ES_MULTILINE) && (style & ES_PASSWORD)) ? m_chPassword : 0;
    if (IsMultiLine())
        m_lines = BreakLines(m_text.Text(), m_measure, Wraps(), m_rcFormat.right - m_rcFormat.left);
    else
        m_lines = {EditLine{0, m_text.Length(), m_text.Length()}};
    const int nCount = static_cast<int>(m_lines.size());
    m_nTopLine = std::clamp(m_nTopLine, 0, std::max(0, nCount - VisibleLines()));
    if (!ScrollsHorizontally())
        m_nXOffset = 0;
}

int CEditControl::LineWidth(int nLine) const
{
    const EditLine& line = m_lines[nLine];
    return m_measure.XOf(m_text.Text(), line.nStart, line.nEnd);
}

// Alignment applies only while the line is narrower than the rectangle; a wider one starts at the
// left edge so that scrolling can reach all of it. For a 60 pixel line in a width of 100, ES_RIGHT
// adds 40 and ES_CENTER 20. The result includes the horizontal scroll offset.
int CEditControl::LineX(int nLine) const
{
    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    const int nRoom = (m_rcFormat.right - m_rcFormat.left) - LineWidth(nLine);
    int x = m_rcFormat.left - m_nXOffset;
    if (nRoom > 0 && (style & ES_RIGHT))
        x += nRoom;
    else if (nRoom > 0 && (style & ES_CENTER))
        x += nRoom / 2;
    return x;
}

// Counts whole lines only: a height of 50 with lines of 16 gives 3, though Paint also draws the
// cut fourth. The minimum of 1 keeps paging and the scroll limits working in a very low control.
int CEditControl::VisibleLines() const
{
    if (!IsMultiLine())
        return 1;
    return std::max(1, static_cast<int>((m_rcFormat.bottom - m_rcFormat.top) / m_nLineHeight));
}

// At a soft wrap one position is both the end of a line and the start of the next, and
// m_bCaretAtLineEnd picks the first. After a hard break the flag has no effect, since the CR LF
// separates the two positions.
int CEditControl::CaretLine() const
{
    const int nCaret = m_text.Caret();
    const int nLine = LineOfPos(m_lines, nCaret);
    if (m_bCaretAtLineEnd && nLine > 0 && m_lines[nLine].nStart == nCaret
        && m_lines[nLine - 1].nEnd == nCaret)
        return nLine - 1;
    return nLine;
}

// With bCaret the line comes from CaretLine, so nPos must then be the caret's position. The point
// is in client coordinates and may lie outside the formatting rectangle when the position is
// scrolled out of view.
POINT CEditControl::PosToPoint(int nPos, bool bCaret) const
{
    const int nLine = bCaret ? CaretLine() : LineOfPos(m_lines, nPos);
    const EditLine& line = m_lines[nLine];
    return {LineX(nLine) + m_measure.XOf(m_text.Text(), line.nStart, nPos),
            static_cast<LONG>(m_rcFormat.top + (nLine - m_nTopLine) * m_nLineHeight)};
}

int CEditControl::PointToPos(POINT pt) const
{
    int nLine = 0;
    if (IsMultiLine()) {
        const int dy = pt.y - m_rcFormat.top;
        // Rounds down for points above the rectangle, where plain division would give row 0. With
        // a line height of 16, dy of -1 and -16 both give row -1, and -17 gives -2.
        const int nRow = dy >= 0 ? dy / m_nLineHeight : -((m_nLineHeight - 1 - dy) / m_nLineHeight);
        nLine = std::clamp(m_nTopLine + nRow, 0, static_cast<int>(m_lines.size()) - 1);
    }
    const EditLine& line = m_lines[nLine];
    int nPos = m_measure.PosFromX(m_text.Text(), line.nStart, line.nEnd, pt.x - LineX(nLine));
    // A wrapped line's last position is the next line's first: keep the
    // pointer's line by stopping before a hanging blank.
    if (nPos == line.nEnd && line.nNext == line.nEnd && nLine + 1 < static_cast<int>(m_lines.size())
        && nPos > line.nStart)
        --nPos;
    return nPos;
}

// Without automatic scrolling, an edit that would push text past the
// formatting rectangle is refused.
bool CEditControl::Fits(const CEditText& text) const
{
    const int nWidth = m_rcFormat.right - m_rcFormat.left;
    if (!IsMultiLine())
        return ScrollsHorizontally() || m_measure.XOf(text.Text(), 0, text.Length()) <= nWidth;
    if (ScrollsVertically())
        return true;
    const auto lines = BreakLines(text.Text(), m_measure, Wraps(), nWidth);
    return static_cast<int>(lines.size()) <= VisibleLines();
}

// Changes only the view's position. Unlike ScrollBy it updates no bars, caret or drawing, so a
// caller that gets true has those left to do.
bool CEditControl::ScrollToCaret()
{
    const int nTop = m_nTopLine;
    const int nXOffset = m_nXOffset;
    const int nLine = CaretLine();
    if (IsMultiLine()) {
        if (nLine < m_nTopLine)
            m_nTopLine = nLine;
        else if (nLine >= m_nTopLine + VisibleLines())
            m_nTopLine = nLine - VisibleLines() + 1;
    }
    if (ScrollsHorizontally()) {
        // The view jumps a quarter of its width past the caret, so typing
        // at the end does not scroll at every character.
        const int nWidth = m_rcFormat.right - m_rcFormat.left;
        const int nJump = std::max(1, nWidth / 4);
        // This x already includes the current offset, so the steps below are corrections to it. In
        // a rectangle from 0 to 100 with offset 0, a caret at 100 sets the offset to 0 + 1 + 25 =
        // 26 and lands at 74.
        const int x = PosToPoint(m_text.Caret(), true).x;
        if (x < m_rcFormat.left)
            m_nXOffset = std::max(0, m_nXOffset - (m_rcFormat.left - x) - nJump);
        else if (x >= m_rcFormat.right)
            m_nXOffset += x - m_rcFormat.right + 1 + nJump;
    }
    return nTop != m_nTopLine || nXOffset != m_nXOffset;
}

// Scrolls without moving the caret's text position, so the caret can end up out of view. The bars,
// the caret and the drawing are refreshed only when the clamped position really changed.
bool CEditControl::ScrollBy(int nLines, int nPixels)
{
    const int nTop = m_nTopLine;
    const int nXOffset = m_nXOffset;
    if (IsMultiLine()) {
        const int nMaxTop = std::max(0, static_cast<int>(m_lines.size()) - VisibleLines());
        m_nTopLine = std::clamp(m_nTopLine + nLines, 0, nMaxTop);
    }
    if (ScrollsHorizontally() && nPixels != 0) {
        int nWidest = 0;
        for (int i = 0; i < static_cast<int>(m_lines.size()); ++i)
            nWidest = std::max(nWidest, LineWidth(i));
        // The extra pixel leaves room for a caret after the last character. ScrollToCaret's jump
        // can pass this limit, so the current offset also counts: with a widest line of 120 in a
        // width of 100 the limit is 21, but an offset of 46 stays put on a scroll right instead of
        // snapping back.
        const int nMax =
            std::max(m_nXOffset, std::max(0, nWidest + 1 - (m_rcFormat.right - m_rcFormat.left)));
        m_nXOffset = std::clamp(m_nXOffset + nPixels, 0, nMax);
    }
    if (nTop == m_nTopLine && nXOffset == m_nXOffset)
        return false;
    UpdateScrollBars();
    UpdateCaret();
    Redraw();
    return true;
}

// Turns each request into a distance from the current position and leaves the clamping to
// ScrollBy. The parent is notified only when the view moved, so a request at the end of the range
// sends nothing.
void CEditControl::OnScrollMessage(bool bVertical, UINT nRequest, int nThumb)
{
    const int nPage = bVertical ? VisibleLines() : std::max(1, m_rcFormat.right - m_rcFormat.left);
    const int nStep = bVertical ? 1 : m_nAveCharWidth;
    const int nPos = bVertical ? m_nTopLine : m_nXOffset;
    int nDelta = 0;
    switch (nRequest) {
    case SB_LINEUP:
        nDelta = -nStep;
        break;
    case SB_LINEDOWN:
        nDelta = nStep;
        break;
    case SB_PAGEUP:
        nDelta = -nPage;
        break;
    case SB_PAGEDOWN:
        nDelta = nPage;
        break;
    case SB_TOP:
        nDelta = -nPos;
        break;
    case SB_BOTTOM:
        nDelta = bVertical ? static_cast<int>(m_lines.size()) : m_text.Length() * 256;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        nDelta = nThumb - nPos;
        break;
    default:
        return;
    }
    const bool bScrolled = bVertical ? ScrollBy(nDelta, 0) : ScrollBy(0, nDelta);
    if (bScrolled)
        Notify(bVertical ? EN_VSCROLL : EN_HSCROLL);
}

// The window's own bars show the view: lines for the vertical one, pixels
// of the widest line for the horizontal one. A bar stays shown, disabled,
// while everything fits.
void CEditControl::UpdateScrollBars()
{
    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    if (m_bUpdatingBars || !(style & (WS_HSCROLL | WS_VSCROLL)))
        return;
    // A bar shown or hidden resizes the client area, which lays out again.
    m_bUpdatingBars = true;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if ((style & WS_VSCROLL) && IsMultiLine()) {
        si.nMin = 0;
        // The range is inclusive and the bar stops at nMax - nPage + 1. For 10 lines and a page of
        // 4 that is 9 - 4 + 1 = 6, the same top line that ScrollBy allows.
        si.nMax = static_cast<int>(m_lines.size()) - 1;
        si.nPage = static_cast<UINT>(VisibleLines());
        si.nPos = m_nTopLine;
        SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    }
    if (style & WS_HSCROLL) {
        int nWidest = 0;
        for (int i = 0; i < static_cast<int>(m_lines.size()); ++i)
            nWidest = std::max(nWidest, LineWidth(i));
        si.nMin = 0;
        // The full width, not one less, matches ScrollBy's extra pixel: 120 wide with a page of
        // 100 lets the bar reach 21.
        si.nMax = nWidest;
        si.nPage = static_cast<UINT>(std::max(0, static_cast<int>(m_rcFormat.right - m_rcFormat.left)));
        si.nPos = m_nXOffset;
        SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
    }
    m_bUpdatingBars = false;
}

// The caret is shared by the windows of a thread, so a control without the focus must not move it:
// it may be showing in another window.
void CEditControl::UpdateCaret()
{
    if (!m_bFocus)
        return;
    POINT pt = PosToPoint(m_text.Caret(), true);
    // A caret at the right edge stays inside the text's rectangle.
    pt.x = std::min(pt.x, std::max(m_rcFormat.left, m_rcFormat.right - 1));
    SetCaretPos(pt.x, pt.y);
}

// No background erase is requested because Paint fills the whole client area itself; erasing first
// would only add flicker.
void CEditControl::Redraw()
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// The parent chooses the colours: WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC for
// a control that takes no input (read-only or disabled). No answer gives the
// window colours, or the face colour for the static kind; a disabled
// control's text is grey whatever the answer.
HBRUSH CEditControl::ControlColors(HDC hdc) const
{
    const bool bEnabled = IsWindowEnabled(m_hwnd) != FALSE;
    const bool bStatic = IsReadOnly() || !bEnabled;
    // The defaults are set before the parent is asked, so a parent that returns a brush but sets
    // only one colour keeps a sensible other.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(bStatic ? COLOR_3DFACE : COLOR_WINDOW));
    HBRUSH hBrush = nullptr;
    if (HWND hwndParent = GetParent(m_hwnd))
        hBrush = reinterpret_cast<HBRUSH>(
            SendMessage(hwndParent, bStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                        reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_hwnd)));
    // The parent may have changed the colours and still returned no brush, so both are set again
    // to match the system brush used instead.
    if (hBrush == nullptr) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(bStatic ? COLOR_3DFACE : COLOR_WINDOW));
        hBrush = GetSysColorBrush(bStatic ? COLOR_3DFACE : COLOR_WINDOW);
    }
    if (!bEnabled)
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    // The brush belongs to the parent or the system, so the caller must not delete it.
    return hBrush;
}

// Saving and restoring the device context undoes the font, clipping and colours set here. The
// background is filled before the clip is narrowed, so the margins outside m_rcFormat get the
// brush too.
void CEditControl::Paint(HDC hdc)
{
    const int nSaved = SaveDC(hdc);
    SelectObject(hdc, m_hFont != nullptr ? m_hFont : GetStockObject(SYSTEM_FONT));
    RECT rcClient{};
    GetClientRect(m_hwnd, &rcClient);
    HBRUSH hBrush = ControlColors(hdc);
    FillRect(hdc, &rcClient, hBrush);
    // Read after ControlColors, so it holds the parent's choice; each line sets it again because
    // the selected run changes the text colour.
    const COLORREF crText = GetTextColor(hdc);
    IntersectClipRect(hdc, m_rcFormat.left, m_rcFormat.top, m_rcFormat.right, m_rcFormat.bottom);
    // The background and the highlight are filled beforehand, and opaque text would paint its own
    // background colour over them.
    SetBkMode(hdc, TRANSPARENT);

    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    const bool bShowSel = m_text.HasSelection() && (m_bFocus || (style & ES_NOHIDESEL));
    // A hidden selection becomes the empty range 0 to 0, so each line below is drawn entirely as
    // plain text.
    const int nSelStart = bShowSel ? m_text.SelStart() : 0;
    const int nSelEnd = bShowSel ? m_text.SelEnd() : 0;
    // The masked copy has the same length as the text, so byte offsets into one hold for the
    // other.
    const std::string shown = m_measure.m_chPassword != 0
        ? std::string(m_text.Text().size(), m_measure.m_chPassword)
        : m_text.Text();
    const std::string& text = m_text.Text();

    // Draws [nFrom, nTo) of a line, run by run between tabs.
    auto drawRun = [&](int nLine, int nFrom, int nTo, int y) {
        const EditLine& line = m_lines[nLine];
        const int x0 = LineX(nLine);
        for (int i = nFrom; i < nTo;) {
            if (text[i] == '\t' && m_measure.m_chPassword == 0) {
                ++i;
                continue;
            }
            int j = i;
            while (j < nTo && !(text[j] == '\t' && m_measure.m_chPassword == 0))
                ++j;
            TextOut(hdc, x0 + m_measure.XOf(text, line.nStart, i), y, shown.data() + i, j - i);
            i = j;
        }
    };

    const int nCount = static_cast<int>(m_lines.size());
    for (int nLine = m_nTopLine; nLine < nCount; ++nLine) {
        const int y = m_rcFormat.top + (nLine - m_nTopLine) * m_nLineHeight;
        // Stops at the first line wholly below the rectangle; one that is partly inside is still
        // drawn and the clip region cuts it.
        if (y >= m_rcFormat.bottom)
            break;
        const EditLine& line = m_lines[nLine];
        // Clamping splits the line into plain, selected and plain parts. For a line from 10 to 20
        // and a selection from 15 to 40, 10 to 15 is plain and 15 to 20 highlighted. A selection
        // that misses the line gives nFrom equal to nTo, and no highlight.
        const int nFrom = std::clamp(nSelStart, line.nStart, line.nEnd);
        const int nTo = std::clamp(nSelEnd, line.nStart, line.nEnd);
        SetTextColor(hdc, crText);
        drawRun(nLine, line.nStart, nFrom, y);
        drawRun(nLine, nTo, line.nEnd, y);
        if (nFrom < nTo) {
            const int x0 = LineX(nLine);
            RECT rcSel{x0 + m_measure.XOf(text, line.nStart, nFrom), y,
                       x0 + m_measure.XOf(text, line.nStart, nTo), y + m_nLineHeight};
            // The highlight must be filled before its text, or it would cover the glyphs.
            FillRect(hdc, &rcSel, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            drawRun(nLine, nFrom, nTo, y);
        }
    }
    RestoreDC(hdc, nSaved);
}

}  // namespace platform::edit
