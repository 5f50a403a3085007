// CRichEditCtrl: the members that send the rich-edit control's messages.
#include "platform/mfc/RichEditCtrl.h"

#include <algorithm>

// Turns each call into one message to the control's window and converts the answer to the caller's
// type. Structures travel by address, so the control reads or fills the caller's own variable
// before the call returns. The format members stamp the structure's size first, as the control
// relies on it to know the layout. The window has to exist, through Create or otherwise, before
// the other members are of use.
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(RICHEDIT_CLASS10A, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const
{
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE cr;
    GetSel(cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::SetSel(CHARRANGE& cr)
{
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

// Packs the two ends into a CHARRANGE for the other overload; 0 and -1 select the whole text.
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    CHARRANGE cr;
    cr.cpMin = nStartChar;
    cr.cpMax = nEndChar;
    SetSel(cr);
}

CString CRichEditCtrl::GetSelText() const
{
    CHARRANGE cr;
    GetSel(cr);
    // A character needs at most two bytes in any code page the control
    // reads back in.
    const int nChars = std::max<LONG>(0, cr.cpMax - cr.cpMin);
    CString str;
    // Two bytes a character and one for the terminator: a selection from 3 to 8 asks for 5 * 2 + 1
    // = 11 bytes.
    LPSTR lpsz = str.GetBuffer(nChars * 2 + 1);
    const LRESULT n = SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(lpsz));
    // The message answers the length copied without the terminator, which becomes the string's
    // length.
    str.ReleaseBuffer(static_cast<int>(n));
    return str;
}

WORD CRichEditCtrl::GetSelectionType() const
{
    return static_cast<WORD>(SendMessage(EM_SELECTIONTYPE));
}

void CRichEditCtrl::HideSelection(BOOL bHide, BOOL bPerm)
{
    SendMessage(EM_HIDESELECTION, static_cast<WPARAM>(bHide), bPerm);
}

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    // With nothing selected, the text is inserted at the caret.
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

long CRichEditCtrl::GetTextLength() const
{
    return static_cast<long>(SendMessage(WM_GETTEXTLENGTH));
}

long CRichEditCtrl::LineFromChar(long nIndex) const
{
    // The index goes in LPARAM; an index of -1 asks for the line where the selection starts.
    return static_cast<long>(SendMessage(EM_EXLINEFROMCHAR, 0, nIndex));
}

CPoint CRichEditCtrl::GetCharPos(long lChar) const
{
    POINTL pt;
    // The rich-edit form of this message takes the point to fill in WPARAM and the character in
    // LPARAM, unlike the plain edit control, which packs the point in its answer.
    SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), lChar);
    return CPoint(static_cast<int>(pt.x), static_cast<int>(pt.y));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const
{
    // Set here so that callers need not; the control tells CHARFORMAT from the longer CHARFORMAT2
    // by this size.
    cf.cbSize = sizeof(CHARFORMAT);
    return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const
{
    cf.cbSize = sizeof(CHARFORMAT);
    // A selection that is only partly bold comes back without CFM_BOLD in the answer.
    return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(CHARFORMAT);
    // Only the attributes whose bits are set in cf.dwMask change, so the caller must fill that
    // mask.
    return SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)) != 0;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf)
{
    cf.cbSize = sizeof(CHARFORMAT);
    return SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)) != 0;
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const
{
    pf.cbSize = sizeof(PARAFORMAT);
    return static_cast<DWORD>(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf)
{
    pf.cbSize = sizeof(PARAFORMAT);
    // Takes no scope flag, as paragraph formatting applies to the paragraphs the selection
    // touches; pf.dwMask picks the fields.
    return SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)) != 0;
}

DWORD CRichEditCtrl::GetEventMask() const
{
    return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK));
}

DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask)
{
    // Replaces the whole mask and answers the old one. To add one notification, combine its bit
    // with GetEventMask's answer, or the others stop.
    return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(dwEventMask)));
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr)
{
    // When bSysColor is set, the system's window background is used and cr is ignored.
    return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), cr));
}

void CRichEditCtrl::GetRect(LPRECT lpRect) const
{
    SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}

void CRichEditCtrl::SetRect(LPCRECT lpRect)
{
    SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}

void CRichEditCtrl::RequestResize()
{
    // Makes the control send EN_REQUESTRESIZE, which reaches the parent only if ENM_REQUESTRESIZE
    // is in the event mask.
    SendMessage(EM_REQUESTRESIZE);
}

BOOL CRichEditCtrl::CanUndo() const
{
    return SendMessage(EM_CANUNDO) != 0;
}

BOOL CRichEditCtrl::Undo()
{
    return SendMessage(EM_UNDO) != 0;
}

void CRichEditCtrl::EmptyUndoBuffer()
{
    SendMessage(EM_EMPTYUNDOBUFFER);
}

BOOL CRichEditCtrl::GetModify() const
{
    return SendMessage(EM_GETMODIFY) != 0;
}

void CRichEditCtrl::SetModify(BOOL bModified)
{
    SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified));
}

long CRichEditCtrl::GetLimitText() const
{
    return static_cast<long>(SendMessage(EM_GETLIMITTEXT));
}

void CRichEditCtrl::LimitText(long nChars)
{
    // Zero, the default argument, sets the control's default limit and does not lift it.
    SendMessage(EM_EXLIMITTEXT, 0, nChars);
}

void CRichEditCtrl::Clear()
{
    // Deletes the selection only, not the whole text, and leaves the clipboard alone, unlike Cut.
    SendMessage(WM_CLEAR);
}

void CRichEditCtrl::Copy()
{
    SendMessage(WM_COPY);
}

void CRichEditCtrl::Cut()
{
    SendMessage(WM_CUT);
}

void CRichEditCtrl::Paste()
{
    SendMessage(WM_PASTE);
}
