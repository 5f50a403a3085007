// CRichEditCtrl: the members that send the rich-edit control's messages.
#include "platform/mfc/RichEditCtrl.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD /*dwStyle*/, const RECT& /*rect*/, CWnd* /*pParentWnd*/, UINT /*nID*/)
{
    return FALSE;
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const
{
    cr = {};
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    nStartChar = 0;
    nEndChar = 0;
}

void CRichEditCtrl::SetSel(CHARRANGE& /*cr*/)
{
}

void CRichEditCtrl::SetSel(long /*nStartChar*/, long /*nEndChar*/)
{
}

CString CRichEditCtrl::GetSelText() const
{
    return {};
}

WORD CRichEditCtrl::GetSelectionType() const
{
    return SEL_EMPTY;
}

void CRichEditCtrl::HideSelection(BOOL /*bHide*/, BOOL /*bPerm*/)
{
}

void CRichEditCtrl::ReplaceSel(LPCTSTR /*lpszNewText*/, BOOL /*bCanUndo*/)
{
}

long CRichEditCtrl::GetTextLength() const
{
    return 0;
}

long CRichEditCtrl::LineFromChar(long /*nIndex*/) const
{
    return 0;
}

CPoint CRichEditCtrl::GetCharPos(long /*lChar*/) const
{
    return {};
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& /*cf*/) const
{
    return 0;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& /*cf*/) const
{
    return 0;
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& /*cf*/)
{
    return FALSE;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& /*cf*/)
{
    return FALSE;
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& /*pf*/) const
{
    return 0;
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& /*pf*/)
{
    return FALSE;
}

DWORD CRichEditCtrl::GetEventMask() const
{
    return 0;
}

DWORD CRichEditCtrl::SetEventMask(DWORD /*dwEventMask*/)
{
    return 0;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL /*bSysColor*/, COLORREF /*cr*/)
{
    return 0;
}

void CRichEditCtrl::GetRect(LPRECT /*lpRect*/) const
{
}

void CRichEditCtrl::SetRect(LPCRECT /*lpRect*/)
{
}

void CRichEditCtrl::RequestResize()
{
}

BOOL CRichEditCtrl::CanUndo() const
{
    return FALSE;
}

BOOL CRichEditCtrl::Undo()
{
    return FALSE;
}

void CRichEditCtrl::EmptyUndoBuffer()
{
}

BOOL CRichEditCtrl::GetModify() const
{
    return FALSE;
}

void CRichEditCtrl::SetModify(BOOL /*bModified*/)
{
}

long CRichEditCtrl::GetLimitText() const
{
    return 0;
}

void CRichEditCtrl::LimitText(long /*nChars*/)
{
}

void CRichEditCtrl::Clear()
{
}

void CRichEditCtrl::Copy()
{
}

void CRichEditCtrl::Cut()
{
}

void CRichEditCtrl::Paste()
{
}
