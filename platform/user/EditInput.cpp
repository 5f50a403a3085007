// The edit control's input: keys and typed characters, the mouse's
// selection with its automatic scrolling, focus, and the edits they make at
// the selection, the clipboard's among them.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Caret.h"
#include "platform/user/Edit.h"
#include "platform/user/EditInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"

namespace platform::edit {

namespace {

// Line ends count as blanks too, so a word never runs across two lines.
bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsControlDown()
{
    // GetKeyState sets the high bit of its short result while the key is down, which makes the
    // value negative.
    return GetKeyState(VK_CONTROL) < 0;
}

bool IsShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

}  // namespace

bool CEditControl::IsReadOnly() const
{
    // The style is read from the window at each call, so a change of ES_READONLY takes effect at
    // once.
    return (GetWindowLong(m_hwnd, GWL_STYLE) & ES_READONLY) != 0;
}

void CEditControl::Notify(UINT nCode) const
{
    // The message is sent, not posted: the parent's handler runs before this returns and may
    // change or destroy the control. Code that goes on after a notification has to allow for that.
    HWND hwndParent = GetParent(m_hwnd);
    if (hwndParent == nullptr)
        return;
    const int nId = GetDlgCtrlID(m_hwnd);
    SendMessage(hwndParent, WM_COMMAND, MAKELONG(static_cast<WORD>(nId), static_cast<WORD>(nCode)),
                reinterpret_cast<LPARAM>(m_hwnd));
}

void CEditControl::Changed(bool bNotify)
{
    // The lines are laid out first because scrolling and the caret's place depend on them.
    // EN_UPDATE goes out before the new text is painted and EN_CHANGE after it, with UpdateWindow
    // forcing the paint in between.
    Layout();
    ScrollToCaret();
    UpdateScrollBars();
    UpdateCaret();
    Redraw();
    if (!bNotify || !IsWindow(m_hwnd))
        return;
    Notify(EN_UPDATE);
    // The EN_UPDATE handler may have destroyed the window.
    if (!IsWindow(m_hwnd))
        return;
    UpdateWindow(m_hwnd);
    Notify(EN_CHANGE);
}

// Replaces the selection with the input after fitting it to the styles and the limit. The result
// is true only if the text was edited, even when the input had to be shortened. Neither
// ES_READONLY nor ES_NUMBER is checked here; that is left to the callers.
bool CEditControl::InsertText(std::string_view input, UndoMode mode)
{
    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    std::string text(input);
    if (!IsMultiLine()) {
        // A single-line control takes the input up to its first line end: "ab\r\ncd" inserts "ab".
        const size_t nEnd = text.find_first_of("\r\n");
        if (nEnd != std::string::npos)
            text.resize(nEnd);
    }
    for (char& ch : text) {
        if ((style & ES_UPPERCASE) && ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        else if ((style & ES_LOWERCASE) && ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    // The selected characters are about to go, so they do not count against the limit. With 10
    // characters, 4 of them selected, and a limit of 8, 6 are kept and there is room for 2. A text
    // already over the limit gives room 0, not a negative number.
    const long long nKept = m_text.Length() - (m_text.SelEnd() - m_text.SelStart());
    const long long nRoom = std::max(0LL, static_cast<long long>(m_nLimit) - nKept);
    bool bFull = false;
    if (static_cast<long long>(text.size()) > nRoom) {
        // A line end is never split by the limit.
        size_t nCut = static_cast<size_t>(nRoom);
        // With room for 3, "ab\r\ncd" would be cut between CR and LF, so the cut moves back to 2
        // and "ab" remains.
        if (nCut > 0 && text[nCut - 1] == '\r' && nCut < text.size() && text[nCut] == '\n')
            --nCut;
        text.resize(nCut);
        bFull = true;
    }
    // An empty input still goes on when there is a selection, because it then deletes the selected
    // text.
    if (text.empty() && !m_text.HasSelection()) {
        if (bFull)
            Notify(EN_MAXTEXT);
        return false;
    }
    // The edit is tried on a copy, so a result that does not fit is dropped with m_text untouched.
    CEditText edited = m_text;
    edited.Replace(m_text.SelStart(), m_text.SelEnd(), text, mode);
    if (!Fits(edited)) {
        Notify(EN_MAXTEXT);
        return false;
    }
    m_text = std::move(edited);
    // -1 means that no goal column is set; the next vertical move takes it from the caret.
    m_nGoalX = -1;
    m_bCaretAtLineEnd = false;
    Changed(true);
    // Changed has sent notifications, so the window may be gone by now.
    if (bFull && IsWindow(m_hwnd))
        Notify(EN_MAXTEXT);
    return true;
}

void CEditControl::DeleteRange(int nStart, int nEnd, UndoMode mode)
{
    // An empty range changes nothing and sends no notifications. Read-only controls must be turned
    // away by the caller.
    if (nStart == nEnd)
        return;
    m_text.Replace(nStart, nEnd, {}, mode);
    m_nGoalX = -1;
    m_bCaretAtLineEnd = false;
    Changed(true);
}

bool CEditControl::Copy()
{
    // A password must not reach the clipboard. Cut relies on this false to leave the text in
    // place.
    if (!m_text.HasSelection() || (GetWindowLong(m_hwnd, GWL_STYLE) & ES_PASSWORD))
        return false;
    const std::string text = m_text.Text().substr(m_text.SelStart(), m_text.SelEnd() - m_text.SelStart());
    if (!OpenClipboard(m_hwnd))
        return false;
    EmptyClipboard();
    // The extra byte holds the terminator that CF_TEXT requires.
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool bDone = false;
    if (hMem != nullptr) {
        auto* p = static_cast<char*>(GlobalLock(hMem));
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(hMem);
        // Once SetClipboardData succeeds the system owns the block, so it is freed here only on
        // failure.
        bDone = SetClipboardData(CF_TEXT, hMem) != nullptr;
        if (!bDone)
            GlobalFree(hMem);
    }
    CloseClipboard();
    return bDone;
}

bool CEditControl::Paste()
{
    if (IsReadOnly() || !OpenClipboard(m_hwnd))
        return false;
    std::string text;
    HGLOBAL hMem = GetClipboardData(CF_TEXT);
    if (hMem != nullptr) {
        // The block's size bounds the text when its terminator is missing.
        const auto* p = static_cast<const char*>(GlobalLock(hMem));
        if (p != nullptr)
            text.assign(p, strnlen(p, GlobalSize(hMem)));
        GlobalUnlock(hMem);
    }
    // The text has been copied out, so the clipboard is closed before InsertText notifies the
    // parent, whose handlers may want to open it.
    CloseClipboard();
    if (text.empty())
        return false;
    return InsertText(text, UndoMode::New);
}

bool CEditControl::Cut()
{
    // The text is deleted only after it has reached the clipboard, so a failed copy loses nothing.
    if (IsReadOnly() || !Copy())
        return false;
    DeleteRange(m_text.SelStart(), m_text.SelEnd(), UndoMode::New);
    return true;
}

bool CEditControl::Clear()
{
    if (IsReadOnly() || !m_text.HasSelection())
        return false;
    DeleteRange(m_text.SelStart(), m_text.SelEnd(), UndoMode::New);
    return true;
}

bool CEditControl::UndoEdit()
{
    if (IsReadOnly() || !m_text.Undo())
        return false;
    m_nGoalX = -1;
    m_bCaretAtLineEnd = false;
    Changed(true);
    return true;
}

// A CR LF pair is one step for the caret.
int CEditControl::CharLeft(int nPos) const
{
    const std::string& s = m_text.Text();
    if (nPos <= 0)
        return 0;
    // In "a\r\nb", position 3 steps back to 1, not to 2 between the CR and the LF.
    if (nPos >= 2 && s[nPos - 1] == '\n' && s[nPos - 2] == '\r')
        return nPos - 2;
    return nPos - 1;
}

int CEditControl::CharRight(int nPos) const
{
    const std::string& s = m_text.Text();
    if (nPos >= m_text.Length())
        return m_text.Length();
    // The counterpart of CharLeft: in "a\r\nb", position 1 goes to 3.
    if (s[nPos] == '\r' && nPos + 1 < m_text.Length() && s[nPos + 1] == '\n')
        return nPos + 2;
    return nPos + 1;
}

// Words are runs of anything but blanks and line ends: Control+Left goes to
// the start of the word before the caret, Control+Right past the blanks after
// the word at the caret.
int CEditControl::WordLeft(int nPos) const
{
    const std::string& s = m_text.Text();
    // Blanks before the caret are passed first, then the word: in "ab  cd", position 4 goes to 0.
    while (nPos > 0 && IsSpace(s[nPos - 1]))
        --nPos;
    while (nPos > 0 && !IsSpace(s[nPos - 1]))
        --nPos;
    return nPos;
}

int CEditControl::WordRight(int nPos) const
{
    const std::string& s = m_text.Text();
    const int nLength = m_text.Length();
    // The loops below both stop at a CR, so without this step the caret would be stuck at a line's
    // end. In "ab \r\ncd", 0 goes to 3 and the next call takes 3 to 5.
    if (nPos < nLength && s[nPos] == '\r')
        return CharRight(nPos);
    while (nPos < nLength && !IsSpace(s[nPos]))
        ++nPos;
    while (nPos < nLength && (s[nPos] == ' ' || s[nPos] == '\t'))
        ++nPos;
    return nPos;
}

void CEditControl::MoveCaret(int nPos, bool bExtend, bool bKeepGoalX)
{
    // Extending keeps the anchor and moves only the caret's end; otherwise both ends meet at nPos
    // and the selection is gone.
    m_text.SetSel(bExtend ? m_text.Anchor() : nPos, nPos);
    if (!bKeepGoalX)
        m_nGoalX = -1;
    if (ScrollToCaret())
        UpdateScrollBars();
    UpdateCaret();
    Redraw();
}

void CEditControl::OnKeyDown(UINT nKey)
{
    const bool bShift = IsShiftDown();
    const bool bControl = IsControlDown();
    const int nCaret = m_text.Caret();
    const bool bMulti = IsMultiLine();
    // The line is looked up before m_bCaretAtLineEnd is cleared. Where a line wraps, one position
    // is both the end of a line and the start of the next, and the flag records that the caret
    // stands at the end.
    const int nLine = CaretLine();
    const EditLine& line = m_lines[nLine];
    m_bCaretAtLineEnd = false;
    switch (nKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Without lines to move between, Up acts as Left and Down as Right.
        const bool bBack = nKey == VK_LEFT || (nKey == VK_UP && !bMulti);
        if ((nKey == VK_UP || nKey == VK_DOWN) && bMulti) {
            const int nTarget = nLine + (nKey == VK_UP ? -1 : 1);
            // The goal includes the scroll offset, so it stays valid when the view moves. It is
            // kept through a run of vertical moves, so crossing a short line does not lose the
            // column.
            if (m_nGoalX < 0)
                m_nGoalX = PosToPoint(nCaret, true).x + m_nXOffset;
            // Past the first or last line the caret stays where it is, but without Shift the
            // selection still collapses.
            if (nTarget < 0 || nTarget >= static_cast<int>(m_lines.size())) {
                MoveCaret(nCaret, bShift, true);
                break;
            }
            const EditLine& target = m_lines[nTarget];
            const int nPos = m_measure.PosFromX(m_text.Text(), target.nStart, target.nEnd,
                                                m_nGoalX - m_nXOffset - LineX(nTarget));
            m_bCaretAtLineEnd = nPos == target.nEnd && nTarget + 1 < static_cast<int>(m_lines.size())
                && m_lines[nTarget + 1].nStart == nPos;
            MoveCaret(nPos, bShift, true);
            break;
        }
        int nPos = 0;
        // A plain arrow only collapses the selection to its edge: with 2 to 6 selected, Left goes
        // to 2 and Right to 6. With Control the move starts from the caret instead.
        if (!bShift && m_text.HasSelection() && !bControl)
            nPos = bBack ? m_text.SelStart() : m_text.SelEnd();
        else if (bControl)
            nPos = bBack ? WordLeft(nCaret) : WordRight(nCaret);
        else
            nPos = bBack ? CharLeft(nCaret) : CharRight(nCaret);
        MoveCaret(nPos, bShift);
        break;
    }
    case VK_HOME:
        MoveCaret(bControl ? 0 : line.nStart, bShift);
        break;
    case VK_END: {
        const int nEnd = bControl ? m_text.Length() : line.nEnd;
        m_bCaretAtLineEnd = !bControl && nLine + 1 < static_cast<int>(m_lines.size())
            && m_lines[nLine + 1].nStart == nEnd;
        MoveCaret(nEnd, bShift);
        break;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        if (!bMulti)
            break;
        // At least one line, so that the keys still move the caret in a control too low for a full
        // line.
        const int nPage = std::max(1, VisibleLines());
        const int nDelta = nKey == VK_PRIOR ? -nPage : nPage;
        if (m_nGoalX < 0)
            m_nGoalX = PosToPoint(nCaret, true).x + m_nXOffset;
        ScrollBy(nDelta, 0);
        const int nTarget = std::clamp(nLine + nDelta, 0, static_cast<int>(m_lines.size()) - 1);
        const EditLine& target = m_lines[nTarget];
        MoveCaret(m_measure.PosFromX(m_text.Text(), target.nStart, target.nEnd,
                                     m_nGoalX - m_nXOffset - LineX(nTarget)),
                  bShift, true);
        break;
    }
    case VK_DELETE:
        if (IsReadOnly())
            break;
        if (bShift) {
            Cut();
        } else if (m_text.HasSelection()) {
            DeleteRange(m_text.SelStart(), m_text.SelEnd(), UndoMode::New);
        } else if (nCaret < m_text.Length()) {
            // Control+Delete removes the rest of the line but not its line end; at the line's end
            // the range is empty and nothing happens.
            DeleteRange(nCaret, bControl ? line.nEnd : CharRight(nCaret), UndoMode::Coalesce);
        }
        break;
    case VK_INSERT:
        if (bControl)
            Copy();
        else if (bShift)
            Paste();
        break;
    default:
        break;
    }
    m_bDialogMode = false;
}

void CEditControl::OnChar(UINT nChar)
{
    // The flag serves one character: it is cleared before any return below, and OnKeyDown clears
    // it too.
    const bool bDialogMode = m_bDialogMode;
    m_bDialogMode = false;
    const char ch = static_cast<char>(nChar);
    switch (nChar) {
    case 0x01:  // Control+A: the whole text, as every text field on the desktop
        OnSetSel(0, -1);
        return;
    case 0x03:  // Control+C
        Copy();
        return;
    case 0x16:  // Control+V
        Paste();
        return;
    case 0x18:  // Control+X
        Cut();
        return;
    case 0x1A:  // Control+Z
        UndoEdit();
        return;
    case '\b': {
        if (IsReadOnly())
            return;
        // A selection is deleted as an edit of its own. Single deletions ask for Coalesce, and
        // CharLeft makes a CR LF pair go as one.
        if (m_text.HasSelection())
            DeleteRange(m_text.SelStart(), m_text.SelEnd(), UndoMode::New);
        else if (m_text.Caret() > 0)
            DeleteRange(CharLeft(m_text.Caret()), m_text.Caret(), UndoMode::Coalesce);
        return;
    }
    case '\r':
    case '\n':
        // Control+Enter types '\n'; both make a line end where lines exist.
        if (IsMultiLine() && !IsReadOnly())
            InsertText("\r\n", UndoMode::Coalesce);
        return;
    case '\t':
        if (!IsMultiLine() || IsReadOnly())
            return;
        // Control+Tab falls through to the insertion, so a tab can still be typed in a dialog.
        if (bDialogMode && !IsControlDown()) {
            // With 0 in lParam, WM_NEXTDLGCTL reads wParam as a direction: 0 for the next control,
            // nonzero for the previous.
            if (HWND hwndParent = GetParent(m_hwnd))
                SendMessage(hwndParent, WM_NEXTDLGCTL, IsShiftDown() ? 1 : 0, 0);
            return;
        }
        InsertText("\t", UndoMode::Coalesce);
        return;
    default:
        break;
    }
    // Control codes that were not handled above are dropped, and so are values over 0xFF, which
    // would not fit the single byte inserted.
    if (nChar < 0x20 || nChar == 0x7F || nChar > 0xFF || IsReadOnly())
        return;
    // The digit check applies to typed characters; Paste calls InsertText directly and does not
    // pass through it.
    if ((GetWindowLong(m_hwnd, GWL_STYLE) & ES_NUMBER) && !(ch >= '0' && ch <= '9'))
        return;
    InsertText(std::string_view(&ch, 1), UndoMode::Coalesce);
}

void CEditControl::OnSetFocus()
{
    m_bFocus = true;
    // A new caret is hidden, so it is placed first and then shown.
    CreateCaret(m_hwnd, nullptr, 1, m_nLineHeight);
    UpdateCaret();
    ShowCaret(m_hwnd);
    // Without ES_NOHIDESEL the selection shows only with the focus, so a repaint is needed when
    // the focus comes or goes.
    if (m_text.HasSelection() && !(GetWindowLong(m_hwnd, GWL_STYLE) & ES_NOHIDESEL))
        Redraw();
    Notify(EN_SETFOCUS);
}

void CEditControl::OnKillFocus()
{
    m_bFocus = false;
    // A drag cannot go on without the focus, and its timer must not keep scrolling.
    if (m_bTracking)
        EndTracking();
    DestroyCaret();
    if (m_text.HasSelection() && !(GetWindowLong(m_hwnd, GWL_STYLE) & ES_NOHIDESEL))
        Redraw();
    Notify(EN_KILLFOCUS);
}

void CEditControl::OnButtonDown(POINT pt, bool bShift)
{
    // SetFocus delivers WM_SETFOCUS before it returns, so m_bFocus is up to date for the test that
    // follows.
    if (!m_bFocus)
        SetFocus(m_hwnd);
    if (!m_bFocus)
        return;  // a handler of the focus change took it elsewhere
    const int nPos = PointToPos(pt);
    m_bCaretAtLineEnd = false;
    MoveCaret(nPos, bShift);
    m_bTracking = true;
    m_ptTrack = pt;
    // The capture keeps mouse moves coming when the pointer leaves the window, which scrolling
    // during a drag depends on.
    SetCapture(m_hwnd);
}

// While the pointer is outside the text, the view scrolls toward it at each
// move and at each tick of the timer, and the selection follows.
void CEditControl::OnMouseMove(POINT pt)
{
    if (!m_bTracking)
        return;
    // The point is kept so that the timer can repeat the step while the pointer rests outside.
    m_ptTrack = pt;
    OnAutoScrollTimer();
}

void CEditControl::OnAutoScrollTimer()
{
    if (!m_bTracking)
        return;
    const POINT pt = m_ptTrack;
    int nLines = 0;
    int nPixels = 0;
    if (IsMultiLine()) {
        if (pt.y < m_rcFormat.top)
            nLines = -1;
        else if (pt.y >= m_rcFormat.top + VisibleLines() * m_nLineHeight
                 && pt.y >= m_rcFormat.bottom - m_nLineHeight)
            nLines = 1;
    }
    if (ScrollsHorizontally()) {
        // The step grows with the distance but is at least one average character: with a left edge
        // of 4 and a width of 7, x = -20 scrolls by -24 and x = 2 by -7.
        if (pt.x < m_rcFormat.left)
            nPixels = -std::max(m_nAveCharWidth, m_rcFormat.left - pt.x);
        else if (pt.x >= m_rcFormat.right)
            nPixels = std::max(m_nAveCharWidth, pt.x - m_rcFormat.right + 1);
    }
    const bool bScrolled = (nLines != 0 || nPixels != 0) && ScrollBy(nLines, nPixels);
    // Outside the text, the selection reaches the edge the view scrolls to.
    const int nBottom = std::min(static_cast<int>(m_rcFormat.bottom),
                                 static_cast<int>(m_rcFormat.top) + VisibleLines() * m_nLineHeight);
    // The inner std::max keeps each upper bound from falling below its lower one in a tiny format
    // rectangle, as std::clamp requires.
    const POINT ptInside{std::clamp(pt.x, m_rcFormat.left, std::max(m_rcFormat.left, m_rcFormat.right - 1)),
                         std::clamp(static_cast<int>(pt.y), static_cast<int>(m_rcFormat.top),
                                    std::max(static_cast<int>(m_rcFormat.top), nBottom - 1))};
    const int nPos = PointToPos(ptInside);
    // A scroll needs the update even if the position is the same, since the text has moved under
    // the caret.
    if (nPos != m_text.Caret() || bScrolled) {
        m_text.SetSel(m_text.Anchor(), nPos);
        m_nGoalX = -1;
        UpdateScrollBars();
        UpdateCaret();
        Redraw();
    }
    // Setting a timer with the same id replaces the running one, so repeated moves do not pile up
    // timers.
    if (nLines != 0 || nPixels != 0)
        SetTimer(m_hwnd, kAutoScrollTimer, kAutoScrollPeriod, nullptr);
    else
        KillTimer(m_hwnd, kAutoScrollTimer);
}

void CEditControl::OnButtonUp()
{
    if (!m_bTracking)
        return;
    // Tracking ends before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
    // at once.
    EndTracking();
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
}

void CEditControl::EndTracking()
{
    m_bTracking = false;
    KillTimer(m_hwnd, kAutoScrollTimer);
}

// The word under the pointer, or the run of blanks there.
void CEditControl::OnDoubleClick(POINT pt)
{
    const std::string& s = m_text.Text();
    int nPos = PointToPos(pt);
    const int nLength = m_text.Length();
    // Past the text's end or on a CR, the character before is taken: in "ab", position 2 becomes 1
    // and the whole word is selected.
    if (nPos >= nLength || (s[nPos] == '\r' && nPos > 0))
        nPos = std::max(0, nPos - 1);
    int nStart = nPos;
    int nEnd = nPos;
    if (nLength > 0) {
        const bool bSpace = IsSpace(s[nPos]);
        // The run extends while characters are of the same kind, blank or not. Stopping after an
        // LF here and before a CR below keeps a run of blanks on its own line.
        while (nStart > 0 && IsSpace(s[nStart - 1]) == bSpace && s[nStart - 1] != '\n')
            --nStart;
        while (nEnd < nLength && IsSpace(s[nEnd]) == bSpace && s[nEnd] != '\r')
            ++nEnd;
    }
    m_text.SetSel(nStart, nEnd);
    m_nGoalX = -1;
    if (ScrollToCaret())
        UpdateScrollBars();
    UpdateCaret();
    Redraw();
}

}  // namespace platform::edit
