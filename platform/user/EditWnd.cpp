// The "Edit" class's declaration and window procedure: creation and
// destruction, the text messages, and the EM_ messages that set and query
// the text, the selection, the lines, the margins and the limit.
#include "platform/user/Edit.h"

#include <algorithm>
#include <cstring>

#include "platform/user/Caret.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/Cursor.h"
#include "platform/user/EditInternal.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemClass.h"
#include "platform/user/Window.h"

namespace platform::edit {

namespace {

// The class is declared as a side effect of initialising this constant, so no start-up code calls
// for it; the bool itself only gives the lambda a place to run.
const bool s_bEditDeclared = [] {
    WNDCLASSEX wc;
    // Windows sends WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS; without it OnDoubleClick
    // would not run and a second click would arrive as a plain WM_LBUTTONDOWN.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = platform::wm::ObjectControlProc<CEditControl>;
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = WC_EDIT;
    return platform::DeclareSystemClass(wc) != FALSE;
}();

}  // namespace

// Messages common to all windows are answered here. The rest go to OnEditMessage, which tells
// through bHandled whether it knew the message, and only what neither knows reaches DefWindowProc.
// A new EM_ message therefore belongs in OnEditMessage, not in this switch.
LRESULT CEditControl::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        OnCreate(cs != nullptr ? cs->lpszName : nullptr);
        return 0;
    }
    case WM_SETTEXT:
        return OnSetText(reinterpret_cast<LPCTSTR>(lParam));
    case WM_GETTEXT:
        return OnGetText(wParam, reinterpret_cast<LPTSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return m_text.Length();
    case WM_SETFONT:
        OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_SIZE:
        // The order matters: the lines are laid out within the format rectangle, and the scroll
        // position, scroll bars and caret depend on the lines. OnSetMargins runs the same
        // sequence. Because the default rectangle is restored here, one set with EM_SETRECT lasts
        // only until the next change of size, font or margins.
        DefaultFormatRect();
        Layout();
        ScrollToCaret();
        UpdateScrollBars();
        UpdateCaret();
        Redraw();
        return 0;
    case WM_STYLECHANGED:
        Layout();
        Redraw();
        return 0;
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_GETDLGCODE:
        return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        // The SHORT casts keep the sign: while the mouse is captured it can be left of or above
        // the control, and x = -5 arrives as 65531 in the low word.
        OnButtonDown({static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))},
                     (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick({static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove({static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
        // Capture can be taken away in the middle of a drag, so tracking ends here too and not
        // only on button up; outside a drag the message is ignored.
        if (m_bTracking)
            EndTracking();
        return 0;
    case WM_TIMER:
        if (wParam == kAutoScrollTimer)
            OnAutoScrollTimer();
        return 0;
    case WM_MOUSEWHEEL:
        if (IsMultiLine()) {
            // The high word is signed, positive when the wheel turns away from the user. A delta
            // of 240 is 2 notches and gives ScrollBy(-6, 0), six lines towards the top. The parent
            // hears EN_VSCROLL only if the view moved.
            const int nNotches = static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA;
            if (ScrollBy(-3 * nNotches, 0))
                Notify(EN_VSCROLL);
        }
        return 0;
    case WM_VSCROLL:
        OnScrollMessage(true, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnScrollMessage(false, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills everything in the control's colours
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // A nonzero wParam is a device context supplied by the sender, which stays the sender's:
        // it is painted into without BeginPaint, and so EndPaint must not be called for it either.
        HDC hdc = wParam != 0 ? reinterpret_cast<HDC>(wParam) : BeginPaint(m_hwnd, &ps);
        if (hdc != nullptr)
            Paint(hdc);
        if (wParam == 0 && hdc != nullptr)
            EndPaint(m_hwnd, &ps);
        return 0;
    }
    case WM_CUT:
        Cut();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_UNDO:
        return UndoEdit() ? TRUE : FALSE;
    default: {
        bool bHandled = false;
        // The result counts only when bHandled comes back true, since 0 is also a valid answer to
        // many EM_ messages.
        const LRESULT result = OnEditMessage(message, wParam, lParam, bHandled);
        return bHandled ? result : DefWindowProc(m_hwnd, message, wParam, lParam);
    }
    }
}

// The text goes in before Layout, which builds the lines from it, and the scroll bars come last
// because they depend on those lines. A missing window name gives an empty text. Only a multi-line
// control has its limit assigned here; a single-line one keeps the value it was constructed with.
void CEditControl::OnCreate(LPCTSTR lpszText)
{
    Measure();
    DefaultFormatRect();
    if (IsMultiLine())
        m_nLimit = kDefaultLimit;
    m_text.SetText(lpszText != nullptr ? lpszText : "");
    Layout();
    UpdateScrollBars();
}

// Replaces the whole text, folding its case first if the style asks for it. Only the ASCII letters
// are converted; other bytes stay as they are. The text limit is not consulted, and null counts as
// an empty text.
LRESULT CEditControl::OnSetText(LPCTSTR lpszText)
{
    std::string text = lpszText != nullptr ? lpszText : "";
    const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
    for (char& ch : text) {
        if ((style & ES_UPPERCASE) && ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        else if ((style & ES_LOWERCASE) && ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    m_text.SetText(text);
    // The scroll position and the caret's goal column belong to the old text. They are reset
    // before Changed, so that nothing it does works with a top line the new text may not have. -1
    // means that no goal column is remembered.
    m_nTopLine = 0;
    m_nXOffset = 0;
    m_nGoalX = -1;
    m_bCaretAtLineEnd = false;
    Changed(true);
    return TRUE;
}

LRESULT CEditControl::OnGetText(WPARAM nMax, LPTSTR lpszBuffer) const
{
    // Zero has to be refused before the subtraction below, because nMax is unsigned and nMax - 1
    // would wrap to a huge count.
    if (lpszBuffer == nullptr || nMax == 0)
        return 0;
    // nMax includes the terminator: "hello" with nMax 4 copies "hel" and a null and returns 3.
    const size_t n = std::min(m_text.Text().size(), static_cast<size_t>(nMax - 1));
    std::memcpy(lpszBuffer, m_text.Text().data(), n);
    lpszBuffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT CEditControl::OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    // Set in advance so that each case can simply return; only the default branch takes it back.
    bHandled = true;
    const int nCount = static_cast<int>(m_lines.size());
    switch (message) {
    case EM_GETSEL: {
        const int nStart = m_text.SelStart();
        const int nEnd = m_text.SelEnd();
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(nStart);
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(nEnd);
        // Each half of the result holds 16 bits: a selection from 2 to 5 gives 0x00050002. An end
        // beyond 65535 does not fit and gives -1, so for long texts the caller must pass the
        // pointers, which receive the full values.
        return nEnd > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(nStart, nEnd));
    }
    case EM_SETSEL:
        // The detour through LONG keeps -1 intact when a caller passed it as a 32-bit value:
        // 0xFFFFFFFF in a 64-bit WPARAM becomes -1 again.
        OnSetSel(static_cast<int>(static_cast<LONG>(wParam)), static_cast<int>(static_cast<LONG>(lParam)));
        return 0;
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<LPCTSTR>(lParam);
        // wParam says whether the replacement can be undone; a null text inserts nothing and so
        // just removes the selection.
        InsertText(text != nullptr ? text : "", wParam != 0 ? UndoMode::New : UndoMode::None);
        return 0;
    }
    case EM_GETMODIFY:
        return m_text.IsModified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_text.SetModified(wParam != 0);
        return 0;
    case EM_CANUNDO:
        return m_text.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
        return UndoEdit() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_text.EmptyUndo();
        return 0;
    case EM_LIMITTEXT:
        // Zero does not mean "no text allowed" but the largest limit for this kind of control.
        m_nLimit = wParam != 0 ? static_cast<UINT>(wParam)
            : IsMultiLine()    ? kMaxMultiLineLimit
                               : kMaxSingleLineLimit;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_nLimit);
    case EM_GETLINECOUNT:
        return nCount;
    case EM_LINEINDEX: {
        const int nLine = static_cast<int>(static_cast<LONG>(wParam)) < 0 ? CaretLine()
                                                                          : static_cast<int>(wParam);
        return nLine < nCount ? m_lines[nLine].nStart : -1;
    }
    case EM_LINELENGTH:
        return OnLineLength(static_cast<int>(static_cast<LONG>(wParam)));
    case EM_LINEFROMCHAR: {
        const int nPos = static_cast<int>(static_cast<LONG>(wParam));
        if (nPos < 0)
            return LineOfPos(m_lines, m_text.HasSelection() ? m_text.SelStart() : m_text.Caret());
        return LineOfPos(m_lines, std::min(nPos, m_text.Length()));
    }
    case EM_GETLINE:
        // A single-line control ignores the requested line number and answers with its only line.
        return OnGetLine(IsMultiLine() ? static_cast<int>(wParam) : 0, reinterpret_cast<LPTSTR>(lParam));
    case EM_GETFIRSTVISIBLELINE:
        if (IsMultiLine())
            return m_nTopLine;
        // A single-line control has no top line, so the answer is the index of the first character
        // visible at the current horizontal offset.
        return m_measure.PosFromX(m_text.Text(), 0, m_text.Length(), m_nXOffset);
    case EM_LINESCROLL:
        if (!IsMultiLine())
            return FALSE;
        // The message carries characters in wParam and lines in lParam, whereas ScrollBy takes
        // lines first and pixels second. Four characters at an average width of 6 become 24
        // pixels.
        ScrollBy(static_cast<int>(static_cast<LONG>(lParam)),
                 static_cast<int>(static_cast<LONG>(wParam)) * m_nAveCharWidth);
        return TRUE;
    case EM_SCROLL: {
        if (!IsMultiLine())
            return FALSE;
        const int nBefore = m_nTopLine;
        OnScrollMessage(true, static_cast<UINT>(wParam), 0);
        // The low word is the distance really scrolled, which can be shorter than asked at either
        // end of the text. Three lines up give -3, stored as 0xFFFD.
        return MAKELONG(static_cast<WORD>(m_nTopLine - nBefore), TRUE);
    }
    case EM_SCROLLCARET:
        if (ScrollToCaret()) {
            UpdateScrollBars();
            Redraw();
        }
        UpdateCaret();
        return TRUE;
    case EM_GETRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = m_rcFormat;
        return 0;
    // The two messages differ only in the repaint: EM_SETRECTNP leaves that to the caller. A null
    // rectangle brings back the default one.
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (lParam == 0)
            DefaultFormatRect();
        else
            m_rcFormat = *reinterpret_cast<const RECT*>(lParam);
        Layout();
        UpdateScrollBars();
        UpdateCaret();
        if (message == EM_SETRECT)
            Redraw();
        return 0;
    case EM_SETMARGINS:
        OnSetMargins(static_cast<UINT>(wParam), static_cast<SHORT>(LOWORD(lParam)),
                     static_cast<SHORT>(HIWORD(lParam)));
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(m_nLeftMargin, m_nRightMargin);
    case EM_SETPASSWORDCHAR: {
        if (IsMultiLine())
            return 0;
        const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
        // The character and the ES_PASSWORD bit change together. The lines are laid out again
        // because the mask has other widths than the text it hides.
        m_chPassword = static_cast<char>(wParam);
        SetWindowLong(m_hwnd, GWL_STYLE,
                      wParam != 0 ? (style | ES_PASSWORD) : (style & ~LONG_PTR(ES_PASSWORD)));
        Layout();
        UpdateCaret();
        Redraw();
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        // The style bit decides, not the stored character, so 0 comes back whenever masking is
        // off. The unsigned cast keeps a character such as 0x95 at 149 instead of a negative
        // number.
        return (GetWindowLong(m_hwnd, GWL_STYLE) & ES_PASSWORD) ? static_cast<unsigned char>(m_chPassword)
                                                                : 0;
    case EM_SETREADONLY: {
        const LONG_PTR style = GetWindowLong(m_hwnd, GWL_STYLE);
        SetWindowLong(m_hwnd, GWL_STYLE,
                      wParam != 0 ? (style | ES_READONLY) : (style & ~LONG_PTR(ES_READONLY)));
        Redraw();
        return TRUE;
    }
    case EM_POSFROMCHAR: {
        const int nPos = static_cast<int>(wParam);
        // The end of the text is not a character: with five characters, 4 is the last valid index
        // and 5 gives -1.
        if (nPos < 0 || nPos >= m_text.Length())
            return -1;
        const POINT pt = PosToPoint(nPos, false);
        return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    case EM_CHARFROMPOS: {
        const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        const int nPos = PointToPos(pt);
        return MAKELONG(static_cast<WORD>(nPos), static_cast<WORD>(LineOfPos(m_lines, nPos)));
    }
    case EM_FMTLINES:
        return FALSE;
    default:
        bHandled = false;
        return 0;
    }
}

LRESULT CEditControl::OnGetLine(int nLine, LPTSTR lpszBuffer) const
{
    if (lpszBuffer == nullptr || nLine < 0 || nLine >= static_cast<int>(m_lines.size()))
        return 0;
    WORD nMax = 0;
    // On entry the first WORD of the buffer holds its capacity. It must be read before the copy
    // overwrites it, and memcpy is used because a character buffer need not be aligned for a WORD.
    std::memcpy(&nMax, lpszBuffer, sizeof(nMax));
    const EditLine& line = m_lines[nLine];
    // No terminator is written, so the caller has to use the returned count. A line from 10 to 25
    // with a capacity of 8 yields 8 characters.
    const int n = std::min(line.nEnd - line.nStart, static_cast<int>(nMax));
    std::memcpy(lpszBuffer, m_text.Text().data() + line.nStart, static_cast<size_t>(n));
    return n;
}

// -1 asks for what is not selected on the lines the selection touches.
LRESULT CEditControl::OnLineLength(int nPos) const
{
    if (nPos < 0) {
        if (!m_text.HasSelection())
            return 0;  // the current line holds no unselected text to report
        const EditLine& first = m_lines[LineOfPos(m_lines, m_text.SelStart())];
        const EditLine& last = m_lines[LineOfPos(m_lines, m_text.SelEnd())];
        return (m_text.SelStart() - first.nStart) + std::max(0, last.nEnd - m_text.SelEnd());
    }
    // A position past the end counts as the end and so finds the last line. The index is used
    // unchecked, which requires Layout to leave at least one line even for an empty text.
    const EditLine& line = m_lines[LineOfPos(m_lines, std::min(nPos, m_text.Length()))];
    return line.nEnd - line.nStart;
}

// The anchor is the first value and the caret the second; -1 first keeps
// the caret and drops the selection, -1 second means the end of the text.
void CEditControl::OnSetSel(int nStart, int nEnd)
{
    if (nStart == -1) {
        m_text.SetSel(m_text.Caret(), m_text.Caret());
    } else {
        if (nEnd < 0)
            nEnd = m_text.Length();
        // The values are not put in order: 5 and 2 place the anchor at 5 and the caret at 2. The
        // view does not follow the caret here; a caller that wants that sends EM_SCROLLCARET.
        m_text.SetSel(nStart, nEnd);
    }
    m_nGoalX = -1;
    m_bCaretAtLineEnd = false;
    UpdateCaret();
    Redraw();
}

void CEditControl::OnSetMargins(UINT nFlags, int nLeft, int nRight)
{
    // The font's own margin: what keeps a glyph's overhang inside the control.
    const int nFontMargin = m_nAveCharWidth / 2;
    // EC_USEFONTINFO is 0xFFFF and has become -1 on its way through SHORT in EM_SETMARGINS, which
    // is why negative values also select the font's margin. An average width of 7 gives 3. A side
    // without its flag keeps its margin.
    if (nFlags & EC_LEFTMARGIN)
        m_nLeftMargin = nLeft == EC_USEFONTINFO || nLeft < 0 ? nFontMargin : nLeft;
    if (nFlags & EC_RIGHTMARGIN)
        m_nRightMargin = nRight == EC_USEFONTINFO || nRight < 0 ? nFontMargin : nRight;
    DefaultFormatRect();
    Layout();
    ScrollToCaret();
    UpdateScrollBars();
    UpdateCaret();
    Redraw();
}

void CEditControl::OnSetFont(HFONT hFont, bool bRedraw)
{
    m_hFont = hFont;
    Measure();
    DefaultFormatRect();
    Layout();
    ScrollToCaret();
    UpdateScrollBars();
    // A caret's height is fixed when it is created, so it has to be replaced rather than resized.
    // The new one starts hidden and unplaced, hence ShowCaret and the UpdateCaret that follows.
    // Without the focus there is no caret to replace.
    if (m_bFocus) {
        // The caret takes the new line height.
        DestroyCaret();
        CreateCaret(m_hwnd, nullptr, 1, m_nLineHeight);
        ShowCaret(m_hwnd);
    }
    UpdateCaret();
    if (bRedraw)
        Redraw();
}

// A dialog asks before it passes a key on. A multi-line control keeps every
// key but Esc, and Enter only with ES_WANTRETURN (or with Control); Tab then
// reaches it, and it moves the dialog's focus itself unless Control is down.
LRESULT CEditControl::OnGetDlgCode(const MSG* pMsg)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!IsMultiLine())
        return code;
    code |= DLGC_WANTALLKEYS;
    if (pMsg != nullptr) {
        // Only a dialog sends the message along, so a non-null pMsg shows that the control sits in
        // one. The flag is never cleared here, and a single-line control returns before reaching
        // it.
        m_bDialogMode = true;
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) {
            // The high bit of the key state means "down", which makes the SHORT negative.
            const bool bControl = GetKeyState(VK_CONTROL) < 0;
            if (pMsg->wParam == VK_ESCAPE)
                code &= ~LRESULT(DLGC_WANTALLKEYS);
            else if (pMsg->wParam == VK_RETURN && !(GetWindowLong(m_hwnd, GWL_STYLE) & ES_WANTRETURN)
                     && !bControl)
                code &= ~LRESULT(DLGC_WANTALLKEYS);
        }
    }
    return code;
}

}  // namespace platform::edit
