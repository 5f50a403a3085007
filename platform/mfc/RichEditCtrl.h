// CRichEditCtrl: the class library's wrapper of the rich-edit control, a
// CWnd whose members send the control's messages (selection, text, both
// formats, event mask, background, rectangle, resize, undo, modified flag,
// limit, clipboard). It keeps no state of its own. Its notifications reach
// the parent's map through ON_EN_CHANGE and ON_NOTIFY with EN_PROTECTED,
// EN_SELCHANGE and EN_REQUESTRESIZE.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/RichEdit.h"

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)

public:
    CRichEditCtrl() = default;
    // A child rich-edit control (WS_CHILD is added).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void GetSel(CHARRANGE& cr) const;
    void GetSel(long& nStartChar, long& nEndChar) const;
    // nEndChar -1: to the end.
    void SetSel(CHARRANGE& cr);
    void SetSel(long nStartChar, long nEndChar);
    // The selected text, each character in its own charset's code page.
    CString GetSelText() const;
    WORD GetSelectionType() const;
    void HideSelection(BOOL bHide, BOOL bPerm);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    long GetTextLength() const;
    long LineFromChar(long nIndex) const;
    // The top-left of a character (client coordinates).
    CPoint GetCharPos(long lChar) const;

    // The answers are the CFM_ / PFM_ bits that hold throughout.
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    DWORD GetParaFormat(PARAFORMAT& pf) const;
    BOOL SetParaFormat(PARAFORMAT& pf);

    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD dwEventMask);
    // The previous background colour.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
    void GetRect(LPRECT lpRect) const;
    void SetRect(LPCRECT lpRect);
    void RequestResize();

    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    long GetLimitText() const;
    void LimitText(long nChars = 0);

    void Clear();
    void Copy();
    void Cut();
    void Paste();
};
