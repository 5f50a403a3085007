// The rich-edit control's keys and mouse: caret moves and selection,
// Backspace, Delete, Enter, Tab, overwrite, Ctrl+Z; click, drag with
// capture and scrolling, Shift+click, double-click for a word.
#include <algorithm>

#include "platform/user/Caret.h"
#include "platform/user/Keyboard.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/Window.h"

namespace platform::richedit {

namespace {

bool IsControlDown()
{
    return GetKeyState(VK_CONTROL) < 0;
}

bool IsShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

// The caret steps over a surrogate pair as over one character.
int CharLeft(const CRichEditModel& model, int nPos)
{
    if (nPos <= 0)
        return 0;
    if (nPos >= 2 && IsLowSurrogate(model.CharAt(nPos - 1)) && IsHighSurrogate(model.CharAt(nPos - 2)))
        return nPos - 2;
    return nPos - 1;
}

int CharRight(const CRichEditModel& model, int nPos)
{
    const int nLength = model.Length();
    if (nPos >= nLength)
        return nLength;
    if (nPos + 1 < nLength && IsHighSurrogate(model.CharAt(nPos)) && IsLowSurrogate(model.CharAt(nPos + 1)))
        return nPos + 2;
    return nPos + 1;
}

// The x that Up and Down keep, from the formatting rectangle's left.
int GoalX(const CRichEditLayout& layout, int nPos)
{
    return layout.PosFromChar(nPos).x - layout.Rect().left;
}

// The end of what typed text replaces: the selection, or in overwrite mode
// the character after the caret, never a break nor the end.
int TypedEnd(const CRichEditModel& model, bool bOverwrite)
{
    const int nCaret = model.Caret();
    if (model.SelMin() != model.SelMax() || !bOverwrite || nCaret >= model.Length()
        || model.CharAt(nCaret) == kBreak)
        return model.SelMax();
    return CharRight(model, nCaret);
}

}  // namespace

bool CRichEditControl::IsReadOnly() const
{
    return (GetWindowLong(m_hwnd, GWL_STYLE) & ES_READONLY) != 0;
}

void CRichEditControl::MoveCaret(int nPos, bool bExtend, bool bKeepGoalX)
{
    const HWND hwnd = m_hwnd;
    const int nGoalX = m_nGoalX;
    MoveSelection(bExtend ? m_model.Anchor() : nPos, nPos);
    if (!Alive(hwnd, this))
        return;
    m_nGoalX = bKeepGoalX ? nGoalX : -1;
    if (ScrollToCaret())
        UpdateCaret();
}

bool CRichEditControl::DeleteRange(int nStart, int nEnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                   UndoMode undo)
{
    if (nStart >= nEnd || IsReadOnly())
        return false;
    Change change;
    change.msg = msg;
    change.wParam = wParam;
    change.lParam = lParam;
    change.nStart = nStart;
    change.nEnd = nEnd;
    // The deleted text's own format: a deletion inserts nothing to protect.
    change.format = m_model.FormatAt(nStart);
    change.undo = undo;
    return ApplyChange(change);
}

bool CRichEditControl::InsertTyped(std::u16string_view text, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IsReadOnly())
        return false;
    Change change;
    change.msg = msg;
    change.wParam = wParam;
    change.lParam = lParam;
    change.nStart = m_model.SelMin();
    change.nEnd = text == u"\n" ? m_model.SelMax() : TypedEnd(m_model, m_bOverwrite);
    change.text = text;
    change.format = m_model.InsertionFormat();
    change.undo = UndoMode::Typing;
    change.bHoldToLimit = true;
    return ApplyChange(change);
}

void CRichEditControl::OnKeyDown(UINT nKey, LPARAM lParam)
{
    m_bBackHandled = false;
    const bool bShift = IsShiftDown();
    const bool bControl = IsControlDown();
    const int nCaret = m_model.Caret();
    const bool bSelection = m_model.SelMin() != m_model.SelMax();
    switch (nKey) {
    case VK_LEFT:
    case VK_RIGHT: {
        const bool bBack = nKey == VK_LEFT;
        int nPos = 0;
        if (bControl)
            nPos = bBack ? m_model.WordLeft(nCaret) : m_model.WordRight(nCaret);
        else if (bSelection && !bShift)
            nPos = bBack ? m_model.SelMin() : m_model.SelMax();
        else
            nPos = bBack ? CharLeft(m_model, nCaret) : CharRight(m_model, nCaret);
        MoveCaret(nPos, bShift);
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        if (bControl) {
            // The start of this paragraph (of the one before when there
            // already), or of the next.
            const int nPara = m_model.ParagraphOf(nCaret);
            int nPos = 0;
            if (nKey == VK_UP)
                nPos = nCaret > m_model.ParagraphStart(nPara) || nPara == 0
                    ? m_model.ParagraphStart(nPara)
                    : m_model.ParagraphStart(nPara - 1);
            else
                nPos = nPara + 1 < m_model.ParagraphCount() ? m_model.ParagraphStart(nPara + 1)
                                                            : m_model.Length();
            MoveCaret(nPos, bShift);
            break;
        }
        if (m_layout.LineCount() == 0)
            break;
        if (m_nGoalX < 0)
            m_nGoalX = GoalX(m_layout, nCaret);
        const int nPos = nKey == VK_UP ? m_layout.LineUp(nCaret, m_nGoalX)
                                       : m_layout.LineDown(nCaret, m_nGoalX);
        MoveCaret(nPos, bShift, true);
        break;
    }
    case VK_HOME:
        MoveCaret(bControl ? 0 : m_layout.LineHome(nCaret), bShift);
        break;
    case VK_END:
        MoveCaret(bControl ? m_model.Length() : m_layout.LineEnd(nCaret), bShift);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        const int nLines = m_layout.LineCount();
        if (nLines == 0)
            break;
        const RECT& rc = m_layout.Rect();
        const int nPage = std::max(1, static_cast<int>(rc.bottom - rc.top));
        if (m_nGoalX < 0)
            m_nGoalX = GoalX(m_layout, nCaret);
        // As many lines as fit in a page, at least one.
        const bool bUp = nKey == VK_PRIOR;
        const int nFrom = m_layout.LineFromChar(nCaret);
        const int yFrom = m_layout.LineAt(nFrom).y;
        int nLine = nFrom;
        int nPos = nCaret;
        while (bUp ? nLine > 0 : nLine + 1 < nLines) {
            const int nNext = bUp ? nLine - 1 : nLine + 1;
            if (nLine != nFrom && std::abs(m_layout.LineAt(nNext).y - yFrom) > nPage)
                break;
            nPos = bUp ? m_layout.LineUp(nPos, m_nGoalX) : m_layout.LineDown(nPos, m_nGoalX);
            nLine = nNext;
        }
        const int nMaxScroll = std::max(0, m_layout.ContentHeight() - nPage);
        const int nScroll = std::clamp(m_layout.ScrollY() + (bUp ? -nPage : nPage), 0, nMaxScroll);
        if (nScroll != m_layout.ScrollY()) {
            m_layout.SetScrollY(nScroll);
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        MoveCaret(nPos, bShift, true);
        break;
    }
    case VK_BACK: {
        m_bBackHandled = true;
        if (bSelection)
            DeleteRange(m_model.SelMin(), m_model.SelMax(), WM_KEYDOWN, nKey, lParam, UndoMode::Step);
        else if (nCaret > 0)
            DeleteRange(bControl ? m_model.WordLeft(nCaret) : CharLeft(m_model, nCaret), nCaret, WM_KEYDOWN,
                        nKey, lParam, UndoMode::Typing);
        break;
    }
    case VK_DELETE:
        if (bShift && !bControl)
            Cut();
        else if (bSelection)
            DeleteRange(m_model.SelMin(), m_model.SelMax(), WM_KEYDOWN, nKey, lParam, UndoMode::Step);
        else if (nCaret < m_model.Length())
            DeleteRange(nCaret, bControl ? m_model.WordRight(nCaret) : CharRight(m_model, nCaret), WM_KEYDOWN,
                        nKey, lParam, UndoMode::Typing);
        break;
    case VK_INSERT:
        // The key a program injects to switch the mode comes this way too.
        if (bControl)
            Copy();
        else if (bShift)
            Paste();
        else
            m_bOverwrite = !m_bOverwrite;
        break;
    case 'A':
        if (bControl && !bShift)
            MoveSelection(0, m_model.Length());
        break;
    case 'C':
        if (bControl && !bShift)
            Copy();
        break;
    case 'V':
        if (bControl && !bShift)
            Paste();
        break;
    case 'X':
        if (bControl && !bShift)
            Cut();
        break;
    case 'Z':
        if (bControl && !bShift && !IsReadOnly())
            OnUndo();
        break;
    default:
        break;
    }
}

void CRichEditControl::OnChar(UINT nChar, LPARAM lParam)
{
    if (nChar == '\b') {
        // WM_KEYDOWN deleted already; a WM_CHAR sent by itself deletes.
        const bool bHandled = m_bBackHandled;
        m_bBackHandled = false;
        if (bHandled)
            return;
        const int nCaret = m_model.Caret();
        if (m_model.SelMin() != m_model.SelMax())
            DeleteRange(m_model.SelMin(), m_model.SelMax(), WM_CHAR, nChar, lParam, UndoMode::Step);
        else if (nCaret > 0)
            DeleteRange(CharLeft(m_model, nCaret), nCaret, WM_CHAR, nChar, lParam, UndoMode::Typing);
        return;
    }
    m_bBackHandled = false;
    if (IsReadOnly())
        return;
    if (nChar == '\r' || nChar == '\n') {
        InsertTyped(u"\n", WM_CHAR, nChar, lParam);  // a break never overwrites
        return;
    }
    if (nChar == '\t') {
        InsertTyped(u"\t", WM_CHAR, nChar, lParam);
        return;
    }
    // Control characters (Ctrl+letters among them) are no text.
    if (nChar < 0x20 || nChar == 0x7F || nChar > 0xFF)
        return;
    const int nStart = m_model.SelMin();
    const int nEnd = TypedEnd(m_model, m_bOverwrite);
    const bool bOverwriting = nEnd > m_model.SelMax();
    const CharFormat insertion = m_model.InsertionFormat();
    if (bOverwriting) {
        // The character goes in over the next one, as over a selection, in
        // the format it would have had.
        m_model.SetSelection(nStart, nEnd);
        m_model.SetInsertionFormat(insertion, CFM_ALL);
    }
    const HWND hwnd = m_hwnd;
    const bool bDone = InsertTypedAnsi(static_cast<char>(nChar), nChar, lParam);
    if (!Alive(hwnd, this))
        return;
    if (!bDone && bOverwriting && m_model.Anchor() == nStart && m_model.Caret() == nEnd) {
        // Refused: the caret stays where it was.
        m_model.SetSelection(nStart, nStart);
        m_model.SetInsertionFormat(insertion, CFM_ALL);
    }
}

void CRichEditControl::OnButtonDown(POINT pt, bool bShift)
{
    const HWND hwnd = m_hwnd;
    if (!m_bFocus)
        SetFocus(hwnd);
    if (!Alive(hwnd, this) || !m_bFocus)
        return;  // a handler of the focus change took it elsewhere
    const int nPos = m_layout.CharFromPoint(pt);
    const int nAnchor = bShift ? m_model.Anchor() : nPos;
    MoveCaret(nPos, bShift);
    if (!Alive(hwnd, this))
        return;
    m_bTracking = true;
    m_ptTrack = pt;
    m_nTrackAnchor = nAnchor;
    SetCapture(hwnd);
}

// While the pointer is outside the formatting rectangle the view scrolls
// toward it, a line at each move and at each tick of the timer, and the
// selection follows to the edge.
void CRichEditControl::OnMouseMove(POINT pt)
{
    if (!m_bTracking)
        return;
    m_ptTrack = pt;
    OnAutoScrollTimer();
}

void CRichEditControl::OnAutoScrollTimer()
{
    if (!m_bTracking)
        return;
    const RECT rc = m_layout.Rect();
    const POINT pt = m_ptTrack;
    const int nView = std::max(0, static_cast<int>(rc.bottom - rc.top));
    const int nMaxScroll = std::max(0, m_layout.ContentHeight() - nView);
    const int nScroll = m_layout.ScrollY();
    const int nLines = m_layout.LineCount();
    const int nDirection = pt.y < rc.top ? -1 : pt.y >= rc.bottom ? 1 : 0;
    int nTarget = nScroll;
    if (nDirection < 0 && nScroll > 0) {
        // The line cut at the top, or the one above the first shown.
        int nLine = 0;
        while (nLine < nLines && m_layout.LineAt(nLine).y + m_layout.LineAt(nLine).cy <= nScroll)
            ++nLine;
        if (nLine < nLines && m_layout.LineAt(nLine).y < nScroll)
            nTarget = m_layout.LineAt(nLine).y;
        else
            nTarget = nLine > 0 ? m_layout.LineAt(nLine - 1).y : 0;
    } else if (nDirection > 0 && nScroll < nMaxScroll) {
        // The first line not wholly shown comes in at the bottom.
        const int nBottom = nScroll + nView;
        int nLine = 0;
        while (nLine < nLines && m_layout.LineAt(nLine).y + m_layout.LineAt(nLine).cy <= nBottom)
            ++nLine;
        if (nLine < nLines)
            nTarget = m_layout.LineAt(nLine).y + m_layout.LineAt(nLine).cy - nView;
    }
    nTarget = std::clamp(nTarget, 0, nMaxScroll);
    const bool bScrolled = nTarget != nScroll;
    if (bScrolled) {
        m_layout.SetScrollY(nTarget);
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    const POINT ptInside{std::clamp(pt.x, rc.left, std::max(rc.left, rc.right - 1)),
                         std::clamp(pt.y, rc.top, std::max(rc.top, rc.bottom - 1))};
    const int nPos = m_layout.CharFromPoint(ptInside);
    const HWND hwnd = m_hwnd;
    if (nPos != m_model.Caret() || m_model.Anchor() != m_nTrackAnchor)
        MoveSelection(m_nTrackAnchor, nPos);
    else if (bScrolled)
        UpdateCaret();
    if (!Alive(hwnd, this) || !m_bTracking)
        return;
    m_nGoalX = -1;
    if (nDirection != 0)
        SetTimer(hwnd, kAutoScrollTimer, kAutoScrollPeriod, nullptr);
    else
        KillTimer(hwnd, kAutoScrollTimer);
}

void CRichEditControl::OnButtonUp()
{
    if (!m_bTracking)
        return;
    EndTracking();
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
}

void CRichEditControl::EndTracking()
{
    m_bTracking = false;
    KillTimer(m_hwnd, kAutoScrollTimer);
}

// The word under the pointer with the blanks after it.
void CRichEditControl::OnDoubleClick(POINT pt)
{
    int nPos = m_layout.CharFromPoint(pt);
    const int nLength = m_model.Length();
    if (nPos > 0 && (nPos >= nLength || m_model.CharAt(nPos) == kBreak))
        --nPos;  // past a line's end: its last character
    if (nLength == 0 || m_model.CharAt(nPos) == kBreak) {
        MoveCaret(nPos, false);
        return;
    }
    const int nStart = m_model.WordStart(nPos);
    const int nEnd = std::max(m_model.WordEnd(nPos), nPos + 1);
    const HWND hwnd = m_hwnd;
    MoveSelection(nStart, nEnd);
    if (Alive(hwnd, this))
        m_nGoalX = -1;
}

void CRichEditControl::OnCaptureChanged()
{
    if (m_bTracking)
        EndTracking();
}

void CRichEditControl::OnSetFocus()
{
    m_bFocus = true;
    UpdateCaret();
    if (m_model.SelMin() != m_model.SelMax())
        InvalidateRange(m_model.SelMin(), m_model.SelMax());  // shown again with the focus
    SendCommand(EN_SETFOCUS);
}

void CRichEditControl::OnKillFocus()
{
    m_bFocus = false;
    if (m_bTracking) {
        EndTracking();
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
    }
    UpdateCaret();
    if (platform::GetCaretInfo().hwnd == m_hwnd)
        DestroyCaret();
    if (m_model.SelMin() != m_model.SelMax())
        InvalidateRange(m_model.SelMin(), m_model.SelMax());  // hidden unless ES_NOHIDESEL
    SendCommand(EN_KILLFOCUS);
}

// All keys when multi-line, but Esc, and Enter without ES_WANTRETURN (unless
// with Ctrl), which stay the dialog's.
LRESULT CRichEditControl::OnGetDlgCode(const MSG* pMsg) const
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    if (!(style & ES_MULTILINE))
        return code;
    code |= DLGC_WANTALLKEYS;
    if (pMsg != nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR)) {
        if (pMsg->wParam == VK_ESCAPE)
            code &= ~LRESULT(DLGC_WANTALLKEYS);
        else if (pMsg->wParam == VK_RETURN && !(style & ES_WANTRETURN) && !IsControlDown())
            code &= ~LRESULT(DLGC_WANTALLKEYS);
    }
    return code;
}

}  // namespace platform::richedit
