// CTextNoteEdit: the multi-line edit of the text-note window. Its keys
// (HandleNoteKey) move over a CR-LF line break as one character and edit
// with undo; losing the focus outside the window commits the note.
#pragma once

#include "platform/mfc/Edit.h"

class CTextNoteBar;

class CTextNoteEdit : public CEdit {
public:
    explicit CTextNoteEdit(CTextNoteBar* pBar)
        : m_pBar(pBar)
    {
    }

    // A visible child with a vertical scroll bar, multi-line, scrolling
    // vertically and taking Enter, without a text limit.
    BOOL CreateNoteEdit(CWnd* pParent, UINT nID);
    // One key-down with the Shift and Ctrl states: TRUE when the note's key
    // table took it, so the frame's accelerators never see it.
    BOOL HandleNoteKey(UINT nKey, BOOL bShift, BOOL bCtrl);
    // The caret at the end of the text.
    void CaretToEnd();

protected:
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The text and the selection.
    CString Text() const;
    // The caret one character left of nPos, a CR-LF as one.
    int StepLeft(const CString& strText, int nPos) const;
    int StepRight(const CString& strText, int nPos) const;
    void MoveCaretToLine(int nLine, int nColumn);

    CTextNoteBar* m_pBar;  // not owned
};
