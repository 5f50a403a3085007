// The text-note edit's key table and its focus handling.
#include "library/TextNoteEdit.h"

#include <algorithm>

#include "library/TextNoteBar.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"

// Gives a multi-line edit its own key handling and links its focus to the bar it belongs to.
// HandleNoteKey reads the selection, finds the new caret or range with the step and line helpers
// on a fresh copy of the text, then applies it through the edit's own calls; its result tells the
// caller whether the key is used up. The focus handlers reach the bar through m_pBar, which may be
// null.
BEGIN_MESSAGE_MAP(CTextNoteEdit, CEdit)
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CTextNoteEdit::CreateNoteEdit(CWnd* pParent, UINT nID)
{
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!Create(dwStyle, CRect(0, 0, 0, 0), pParent, nID))
        return FALSE;
    // A note may be long: no limit but the control's own.
    SetLimitText(0);
    return TRUE;
}

CString CTextNoteEdit::Text() const
{
    CString strText;
    GetWindowText(strText);
    return strText;
}

void CTextNoteEdit::CaretToEnd()
{
    const int nEnd = GetWindowTextLength();
    SetSel(nEnd, nEnd);
}

// In "ab\r\ncd" a step left from 4 gives 2, so the caret never stops between CR and LF; from 2 it
// gives 1. At 0 it stays at 0.
int CTextNoteEdit::StepLeft(const CString& strText, int nPos) const
{
    if (nPos <= 0)
        return 0;
    if (nPos >= 2 && strText[nPos - 2] == '\r' && strText[nPos - 1] == '\n')
        return nPos - 2;
    return nPos - 1;
}

// The mirror of StepLeft: in "ab\r\ncd" a step from 2 gives 4. At the end the length comes back,
// so no character past it is read.
int CTextNoteEdit::StepRight(const CString& strText, int nPos) const
{
    const int nLength = strText.GetLength();
    if (nPos >= nLength)
        return nLength;
    if (nPos + 1 < nLength && strText[nPos] == '\r' && strText[nPos + 1] == '\n')
        return nPos + 2;
    return nPos + 1;
}

void CTextNoteEdit::MoveCaretToLine(int nLine, int nColumn)
{
    const int nStart = LineIndex(nLine);
    // LineLength takes a character position, not a line number, hence nStart. Column 10 on a line
    // of 4 characters becomes column 4.
    const int nPos = nStart + std::min(nColumn, LineLength(nStart));
    SetSel(nPos, nPos);
}

BOOL CTextNoteEdit::HandleNoteKey(UINT nKey, BOOL bShift, BOOL bCtrl)
{
    int nStart = 0;
    int nEnd = 0;
    GetSel(nStart, nEnd);
    switch (nKey) {
    case VK_BACK: {
        if (nStart == nEnd) {
            const CString strText = Text();
            // With no selection, the character before the caret is selected so that Clear has
            // something to delete. At position 0 the range is empty and nothing goes.
            SetSel(StepLeft(strText, nStart), nStart);
        }
        Clear();
        return TRUE;
    }
    case VK_RETURN:
        if (bShift || bCtrl)
            return FALSE;
        // TRUE lets the line break be undone.
        ReplaceSel("\r\n", TRUE);
        return TRUE;
    case VK_ESCAPE:
        if (bShift && CanUndo())
            Undo();
        return TRUE;
    case VK_LEFT: {
        if (bShift)
            return FALSE;
        // A selection is left from its start: 3 to 6 puts the caret at 2. Right leaves from the
        // end, here at 7.
        const int nPos = StepLeft(Text(), nStart);
        SetSel(nPos, nPos);
        return TRUE;
    }
    case VK_RIGHT: {
        if (bShift)
            return FALSE;
        const int nPos = StepRight(Text(), nEnd);
        SetSel(nPos, nPos);
        return TRUE;
    }
    case VK_UP: {
        if (bShift)
            return FALSE;
        const int nLine = LineFromChar(nStart);
        const int nColumn = nStart - LineIndex(nLine);
        MoveCaretToLine(std::max(nLine - 1, 0), nColumn);
        return TRUE;
    }
    case VK_DOWN: {
        if (bShift)
            return FALSE;
        const int nLine = LineFromChar(nStart);
        if (nLine + 1 < GetLineCount()) {
            MoveCaretToLine(nLine + 1, nStart - LineIndex(nLine));
        } else {
            CaretToEnd();
        }
        return TRUE;
    }
    case VK_INSERT:
        if (bCtrl)
            Copy();
        else if (bShift)
            Paste();
        return TRUE;
    case VK_DELETE:
        if (bShift) {
            Cut();
            return TRUE;
        }
        if (nStart == nEnd)
            SetSel(nStart, StepRight(Text(), nStart));
        Clear();
        return TRUE;
    case 'C':
    case 'V':
    case 'X':
        if (!bCtrl)
            return FALSE;
        if (nKey == 'C')
            Copy();
        else if (nKey == 'V')
            Paste();
        else
            Cut();
        return TRUE;
    case 'Z':
        // With nothing to undo the key is reported as not taken, unlike Escape, which is taken in
        // either case.
        if (!bCtrl || !CanUndo())
            return FALSE;
        Undo();
        return TRUE;
    default:
        return FALSE;
    }
}

void CTextNoteEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (m_pBar != nullptr)
        m_pBar->FocusLeft(pNewWnd);
}

void CTextNoteEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The focus goes through the bar before the edit takes it, and both come before the base class
    // places the caret from the click.
    if (m_pBar != nullptr)
        m_pBar->SetFocus();
    SetFocus();
    CEdit::OnLButtonDown(nFlags, point);
}
