// CEdit: the members that send the edit control's messages.
#include "platform/mfc/Edit.h"

#include <cstring>

// Most members turn their arguments into one window message, send it and cast the result back, so
// the text, selection and undo state live in the control alone. The window must therefore exist
// before they are of use. Two members prepare more than a message: the packed SetSel unpacks its
// value for the two-integer form, and the bounded GetLine readies the buffer for the plain one.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CEdit::GetSel() const
{
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // The control writes full DWORDs through these pointers, so positions above 65535 come back
    // whole, which the packed form cannot carry.
    DWORD nStart = 0;
    DWORD nEnd = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    nStartChar = static_cast<int>(nStart);
    nEndChar = static_cast<int>(nEnd);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // Each half is sign-extended: 0xFFFF0000 gives start 0 and end -1, which selects all the text,
    // where a plain widening would give 65535. Positions above 32767 need the two-integer form.
    SetSel(static_cast<int>(static_cast<SHORT>(LOWORD(dwSelection))),
           static_cast<int>(static_cast<SHORT>(HIWORD(dwSelection))), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    // EM_SETSEL alone does not bring the caret into view.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

BOOL CEdit::GetModify() const
{
    return SendMessage(EM_GETMODIFY) != 0;
}

void CEdit::SetModify(BOOL bModified)
{
    SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)) != 0;
}

void CEdit::LimitText(int nChars)
{
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
}

void CEdit::SetLimitText(UINT nMax)
{
    SendMessage(EM_SETLIMITTEXT, nMax);
}

UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT));
}

void CEdit::SetPasswordChar(TCHAR ch)
{
    // Going through unsigned char keeps a character such as 0xE9 from being sign-extended into a
    // huge WPARAM.
    SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch));
}

TCHAR CEdit::GetPasswordChar() const
{
    return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR));
}

BOOL CEdit::CanUndo() const
{
    return SendMessage(EM_CANUNDO) != 0;
}

BOOL CEdit::Undo()
{
    return SendMessage(EM_UNDO) != 0;
}

void CEdit::EmptyUndoBuffer()
{
    SendMessage(EM_EMPTYUNDOBUFFER);
}

void CEdit::Clear()
{
    SendMessage(WM_CLEAR);
}

void CEdit::Copy()
{
    SendMessage(WM_COPY);
}

void CEdit::Cut()
{
    SendMessage(WM_CUT);
}

void CEdit::Paste()
{
    SendMessage(WM_PASTE);
}

int CEdit::GetLineCount() const
{
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}

int CEdit::LineIndex(int nLine) const
{
    return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}

int CEdit::LineLength(int nLine) const
{
    return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}

int CEdit::LineFromChar(int nIndex) const
{
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // The size is passed inside the buffer itself, so it must have room for a WORD.
    if (lpszBuffer == nullptr || nMaxLength < static_cast<int>(sizeof(WORD)))
        return 0;
    // Clamped because a bare cast would wrap: 70000 would become 4464.
    const WORD nMax = static_cast<WORD>(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    // Copied bytewise, as a character buffer need not be aligned for a WORD.
    std::memcpy(lpszBuffer, &nMax, sizeof nMax);
    const int n = GetLine(nIndex, lpszBuffer);
    // With nMaxLength 10, a line of 4 gets its zero at index 4, but a line filling all 10 gets
    // none, so callers must rely on the returned count.
    if (n < nMaxLength)
        lpszBuffer[n] = '\0';
    return n;
}

void CEdit::LineScroll(int nLines, int nChars)
{
    // The order is swapped here: characters travel in WPARAM, lines in LPARAM.
    SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines);
}

int CEdit::GetFirstVisibleLine() const
{
    return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE));
}

void CEdit::GetRect(LPRECT lpRect) const
{
    SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}

void CEdit::SetRect(LPCRECT lpRect)
{
    SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}

// Unlike SetRect, this does not redraw the control.
void CEdit::SetRectNP(LPCRECT lpRect)
{
    SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(lpRect));
}

void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}

DWORD CEdit::GetMargins() const
{
    return static_cast<DWORD>(SendMessage(EM_GETMARGINS));
}

CPoint CEdit::PosFromChar(UINT nChar) const
{
    const LRESULT pos = SendMessage(EM_POSFROMCHAR, nChar);
    if (pos == -1)
        return CPoint(-1, -1);
    // The halves are signed because a character scrolled out of view can lie at negative
    // coordinates: 0xFFF0 means -16, not 65520.
    return CPoint(static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos)));
}

int CEdit::CharFromPos(CPoint pt) const
{
    // Both coordinates are cut to 16 bits by the packing.
    return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELONG(pt.x, pt.y)));
}
