// The rich-edit control's change pipeline and its notifications to the
// parent: EN_PROTECTED before, EN_REQUESTRESIZE, EN_SELCHANGE and EN_CHANGE
// after. A handler of any notification may destroy the control's window,
// which deletes the control: after each one the window is checked before a
// member is touched again.
#include <algorithm>

#include "platform/user/MessageBox.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/Window.h"

namespace platform::richedit {

bool Alive(HWND hwnd, const CRichEditControl* pControl)
{
    return IsWindow(hwnd) && GetWindowLong(hwnd, 0) == reinterpret_cast<LONG_PTR>(pControl);
}

namespace {

// The characters the text makes in the control: CR LF and a lone CR are
// one break.
long long StoredLength(std::u16string_view text)
{
    long long n = static_cast<long long>(text.size());
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\r' && text[i + 1] == u'\n')
            --n;
    }
    return n;
}

NMHDR Header(HWND hwnd, UINT nCode)
{
    NMHDR nmhdr;
    nmhdr.hwndFrom = hwnd;
    nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    nmhdr.code = nCode;
    return nmhdr;
}

}  // namespace

bool CRichEditControl::ApplyChange(const Change& change)
{
    // A handler of EN_PROTECTED (or the model mid-edit) asking for another
    // edit: the text is not in a state to take it.
    if (m_bInChange)
        return false;
    const HWND hwnd = m_hwnd;
    const int nLength = m_model.Length();
    int nStart = std::clamp(std::min(change.nStart, change.nEnd), 0, nLength);
    int nEnd = std::clamp(std::max(change.nStart, change.nEnd), 0, nLength);
    if (change.kind == Change::Kind::Text && nStart == nEnd && change.text.empty())
        return false;

    // The limit first: a change the control refuses anyway is not announced.
    if (change.kind == Change::Kind::Text && change.bHoldToLimit) {
        const long long nNew = nLength - (nEnd - nStart) + StoredLength(change.text);
        if (nNew > m_model.Limit() && nNew > nLength) {
            SendCommand(EN_MAXTEXT);
            MessageBeep(MB_OK);
            return false;
        }
    }

    bool bProtected = false;
    switch (change.kind) {
    case Change::Kind::Text:
        bProtected = (nEnd > nStart && m_model.IsProtected(nStart, nEnd))
            || (!change.text.empty() && (change.format.dwEffects & CFE_PROTECTED) != 0);
        break;
    case Change::Kind::CharFormat:
        bProtected = nEnd > nStart && m_model.IsProtected(nStart, nEnd);
        break;
    case Change::Kind::ParaFormat: {
        // A paragraph's format belongs to all of its text.
        const int nFirst = m_model.ParagraphStart(m_model.ParagraphOf(nStart));
        const int nLast = m_model.ParagraphEnd(m_model.ParagraphOf(nEnd));
        bProtected = nLast > nFirst && m_model.IsProtected(nFirst, nLast);
        break;
    }
    }
    if (bProtected) {
        m_bInChange = true;
        const bool bRefused = SendProtected(change.msg, change.wParam, change.lParam, nStart, nEnd);
        if (!Alive(hwnd, this))
            return false;
        m_bInChange = false;
        if (bRefused)
            return false;
        // The handler may have changed formats or the limit, never the text;
        // the range is kept inside it all the same.
        nStart = std::min(nStart, m_model.Length());
        nEnd = std::min(nEnd, m_model.Length());
    }

    m_bInChange = true;
    const int nOldAnchor = m_model.Anchor();
    const int nOldCaret = m_model.Caret();
    ChangedRange changed;
    switch (change.kind) {
    case Change::Kind::Text:
        changed = m_model.Replace(nStart, nEnd, change.text, change.format, change.undo);
        m_nGoalX = -1;
        break;
    case Change::Kind::CharFormat:
        changed = m_model.SetCharFormat(nStart, nEnd, change.format, change.dwMask, change.undo);
        break;
    case Change::Kind::ParaFormat:
        changed = m_model.SetParaFormat(nStart, nEnd, change.para, change.dwMask, change.undo);
        break;
    }
    Relayout(changed);
    m_bInChange = false;
    AnnounceChange(nOldAnchor, nOldCaret);
    return true;
}

void CRichEditControl::AnnounceChange(int nOldAnchor, int nOldCaret)
{
    const HWND hwnd = m_hwnd;
    if (m_layout.ContentHeight() != m_nContentHeight) {
        SendRequestResize();
        if (!Alive(hwnd, this))
            return;
    }
    if (m_model.Anchor() != nOldAnchor || m_model.Caret() != nOldCaret) {
        SendSelChange();
        if (!Alive(hwnd, this))
            return;
    }
    if (m_dwEventMask & ENM_CHANGE)
        SendCommand(EN_CHANGE);
}

void CRichEditControl::MoveSelection(int nAnchor, int nCaret)
{
    const int nOldMin = m_model.SelMin();
    const int nOldMax = m_model.SelMax();
    const int nOldAnchor = m_model.Anchor();
    const int nOldCaret = m_model.Caret();
    m_model.SetSelection(nAnchor, nCaret);
    if (m_model.Anchor() == nOldAnchor && m_model.Caret() == nOldCaret)
        return;
    InvalidateRange(nOldMin, nOldMax);
    InvalidateRange(m_model.SelMin(), m_model.SelMax());
    ScrollToCaret();
    UpdateCaret();
    SendSelChange();
}

bool CRichEditControl::SendProtected(UINT msg, WPARAM wParam, LPARAM lParam, int nStart, int nEnd)
{
    HWND hwndParent = GetParent(m_hwnd);
    if (!(m_dwEventMask & ENM_PROTECTED) || hwndParent == nullptr)
        return false;
    ENPROTECTED en;
    en.nmhdr = Header(m_hwnd, EN_PROTECTED);
    en.msg = msg;
    en.wParam = wParam;
    en.lParam = lParam;
    en.chrg.cpMin = nStart;
    en.chrg.cpMax = nEnd;
    return SendMessage(hwndParent, WM_NOTIFY, en.nmhdr.idFrom, reinterpret_cast<LPARAM>(&en)) != 0;
}

void CRichEditControl::SendSelChange()
{
    HWND hwndParent = GetParent(m_hwnd);
    if (!(m_dwEventMask & ENM_SELCHANGE) || hwndParent == nullptr)
        return;
    SELCHANGE sc;
    sc.nmhdr = Header(m_hwnd, EN_SELCHANGE);
    sc.chrg.cpMin = m_model.SelMin();
    sc.chrg.cpMax = m_model.SelMax();
    sc.seltyp = static_cast<WORD>(OnSelectionType());
    SendMessage(hwndParent, WM_NOTIFY, sc.nmhdr.idFrom, reinterpret_cast<LPARAM>(&sc));
}

void CRichEditControl::SendRequestResize()
{
    m_nContentHeight = m_layout.ContentHeight();
    HWND hwndParent = GetParent(m_hwnd);
    if (!(m_dwEventMask & ENM_REQUESTRESIZE) || hwndParent == nullptr)
        return;
    // The window rectangle in the parent's client area that shows all of the
    // content: the same left, top and right, and as much more height than
    // the content as the window has around its formatting rectangle.
    RECT rcWindow{};
    GetWindowRect(m_hwnd, &rcWindow);
    MapWindowPoints(nullptr, hwndParent, reinterpret_cast<POINT*>(&rcWindow), 2);
    const int nAround = (rcWindow.bottom - rcWindow.top) - (m_rcFormat.bottom - m_rcFormat.top);
    REQRESIZE rr;
    rr.nmhdr = Header(m_hwnd, EN_REQUESTRESIZE);
    rr.rc = rcWindow;
    rr.rc.bottom = rcWindow.top + std::max(0, m_nContentHeight + nAround);
    SendMessage(hwndParent, WM_NOTIFY, rr.nmhdr.idFrom, reinterpret_cast<LPARAM>(&rr));
}

void CRichEditControl::SendCommand(UINT nCode)
{
    HWND hwndParent = GetParent(m_hwnd);
    if (hwndParent == nullptr)
        return;
    const int nId = GetDlgCtrlID(m_hwnd);
    SendMessage(hwndParent, WM_COMMAND, MAKELONG(static_cast<WORD>(nId), static_cast<WORD>(nCode)),
                reinterpret_cast<LPARAM>(m_hwnd));
}

}  // namespace platform::richedit
