// The rich-edit control's layout in its window: laying out after edits with
// the changed lines repainted, the caret, and scrolling it into view.
#include <algorithm>

#include "platform/user/Caret.h"
#include "platform/user/Paint.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/Scroll.h"
#include "platform/user/Window.h"

namespace platform::richedit {

void CRichEditControl::LayoutAll()
{
    m_layout.SetRect(m_rcFormat);
    HDC hdc = GetDC(m_hwnd);
    m_layout.LayoutAll(m_model, hdc);
    if (hdc != nullptr)
        ReleaseDC(m_hwnd, hdc);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    ScrollToCaret();
    UpdateCaret();
}

void CRichEditControl::Relayout(const ChangedRange& change)
{
    HDC hdc = GetDC(m_hwnd);
    const RECT rcBand = m_layout.Relayout(m_model, change, hdc);
    if (hdc != nullptr)
        ReleaseDC(m_hwnd, hdc);
    RECT rcClient{};
    GetClientRect(m_hwnd, &rcClient);
    if (const int dy = m_layout.MovedBy(); dy != 0) {
        // The lines below keep their pixels and move with them; only what
        // they uncover is painted again.
        const RECT rcClip{rcClient.left, std::max(rcClient.top, m_rcFormat.top), rcClient.right,
                          std::min(rcClient.bottom, m_rcFormat.bottom)};
        const RECT rcScroll{rcClip.left, std::max(rcClip.top, m_layout.MovedFrom()), rcClip.right,
                            rcClip.bottom};
        if (rcScroll.top < rcScroll.bottom) {
            ScrollWindowEx(m_hwnd, 0, dy, &rcScroll, &rcClip, nullptr, nullptr, SW_INVALIDATE);
        } else if (dy < 0) {
            // The lines below were out of sight and come up into it.
            const RECT rcIn{rcClip.left, std::max(rcClip.top, m_layout.MovedFrom() + dy), rcClip.right,
                            rcClip.bottom};
            if (rcIn.top < rcIn.bottom)
                InvalidateRect(m_hwnd, &rcIn, FALSE);
        }
    }
    if (rcBand.bottom > rcBand.top) {
        // The whole width: a selection or the background beside the
        // formatting rectangle belongs to the line too.
        RECT rc{rcClient.left, rcBand.top, rcClient.right, rcBand.bottom};
        InvalidateRect(m_hwnd, &rc, FALSE);
    }
    ScrollToCaret();
    UpdateCaret();
}

void CRichEditControl::InvalidateRange(int nStart, int nEnd)
{
    if (m_layout.LineCount() == 0)
        return;
    const int nFirst = m_layout.LineFromChar(std::min(nStart, nEnd));
    const int nLast = m_layout.LineFromChar(std::max(nStart, nEnd));
    const int yOrigin = m_rcFormat.top - m_layout.ScrollY();
    const Line& last = m_layout.LineAt(nLast);
    RECT rcClient{};
    GetClientRect(m_hwnd, &rcClient);
    RECT rc{rcClient.left, yOrigin + m_layout.LineAt(nFirst).y, rcClient.right, yOrigin + last.y + last.cy};
    InvalidateRect(m_hwnd, &rc, FALSE);
}

void CRichEditControl::UpdateCaret()
{
    if (!m_bFocus)
        return;
    const int nCaret = m_model.Caret();
    POINT pt = m_layout.PosFromChar(nCaret);
    const int nHeight = std::max(1, m_layout.LineAt(m_layout.LineFromChar(nCaret)).cy);
    if (!m_strPreedit.empty()) {
        // Inside the composition shown at the caret.
        HDC hdc = GetDC(m_hwnd);
        const RunFont& font =
            m_layout.FontOf(m_model, CRichEditLayout::EmptyLineFormat(m_model, std::max(0, nCaret - 1)), hdc);
        if (hdc != nullptr)
            ReleaseDC(m_hwnd, hdc);
        const std::string bytes = CRichEditLayout::RunBytes(m_strPreedit, font.nCodePage);
        const size_t nCursor = std::min(bytes.size(), static_cast<size_t>(std::max(0, m_nPreeditCursor)));
        for (size_t i = 0; i < nCursor; ++i)
            pt.x += font.advance[static_cast<BYTE>(bytes[i])];
    }
    // A caret at the right edge stays inside the rectangle.
    pt.x = std::min(pt.x, std::max(m_rcFormat.left, m_rcFormat.right - 1));
    const CaretInfo caret = GetCaretInfo();
    if (caret.hwnd != m_hwnd || caret.rc.bottom - caret.rc.top != nHeight) {
        CreateCaret(m_hwnd, nullptr, 1, nHeight);
        SetCaretPos(pt.x, pt.y);
        ShowCaret(m_hwnd);
        return;
    }
    SetCaretPos(pt.x, pt.y);
}

bool CRichEditControl::ScrollToCaret()
{
    const int nView = m_rcFormat.bottom - m_rcFormat.top;
    if (nView <= 0 || m_layout.LineCount() == 0)
        return false;
    const Line& line = m_layout.LineAt(m_layout.LineFromChar(m_model.Caret()));
    int y = m_layout.ScrollY();
    // The text never scrolls further than its end needs.
    y = std::min(y, std::max(0, m_layout.ContentHeight() - nView));
    if (line.y + line.cy > y + nView)
        y = line.y + line.cy - nView;
    if (line.y < y)
        y = line.y;
    if (y == m_layout.ScrollY())
        return false;
    m_layout.SetScrollY(y);
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return true;
}

}  // namespace platform::richedit
