// CEdit: the class library's wrapper of the "Edit" control, a CWnd whose
// members send the control's messages (selection, undo, clipboard, lines,
// limit, margins, positions). It keeps no state of its own.
#pragma once

#include "platform/mfc/Geometry.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Edit.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    CEdit() = default;
    // A child "Edit" control (WS_CHILD is added).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The selection: start in the low word, end in the high word.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Unless bNoScroll, the caret is then scrolled into view.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);

    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // 0: the most the control's kind allows.
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    void SetPasswordChar(TCHAR ch);
    TCHAR GetPasswordChar() const;

    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Clear();
    void Copy();
    void Cut();
    void Paste();

    int GetLineCount() const;
    // -1: the caret's line.
    int LineIndex(int nLine = -1) const;
    // nLine is a character index, as for EM_LINELENGTH: the length of the
    // line holding it; -1, what the selection leaves of its lines.
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    // Copies a line without a terminator and returns its length. The first
    // form reads the buffer's size from its first WORD, as EM_GETLINE does;
    // the second writes it there and adds a zero when there is room.
    int GetLine(int nIndex, LPTSTR lpszBuffer) const;
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    void LineScroll(int nLines, int nChars = 0);
    int GetFirstVisibleLine() const;

    void GetRect(LPRECT lpRect) const;
    void SetRect(LPCRECT lpRect);
    void SetRectNP(LPCRECT lpRect);
    void SetMargins(UINT nLeft, UINT nRight);
    DWORD GetMargins() const;
    // Client coordinates of a character; (-1, -1) past the last one.
    CPoint PosFromChar(UINT nChar) const;
    // The character nearest the point in the low word, its line in the high.
    int CharFromPos(CPoint pt) const;
};
