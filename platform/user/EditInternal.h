// CEditControl: the state of one window of the "Edit" class and what its
// window procedure does with it, split over EditWnd.cpp (messages and
// programmatic edits), EditInput.cpp (keys, mouse, clipboard) and
// EditView.cpp (layout, scrolling, caret and painting). Private to the class.
#pragma once

#include <string_view>
#include <vector>

#include "platform/user/EditLayout.h"
#include "platform/user/EditText.h"
#include "platform/user/Messages.h"

namespace platform::edit {

// The limit of a new control, and of EM_LIMITTEXT 0 for each kind.
constexpr UINT kDefaultLimit = 30000;
constexpr UINT kMaxSingleLineLimit = 0x7FFFFFFE;
constexpr UINT kMaxMultiLineLimit = 0xFFFFFFFF;
// The timer that repeats the scrolling while a drag holds the pointer outside.
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollPeriod = 100;

class CEditControl {
public:
    explicit CEditControl(HWND hwnd)
        : m_hwnd(hwnd)
    {
    }

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

private:
    using UndoMode = CEditText::UndoMode;

    // EditWnd.cpp: creation, text messages and the EM_ queries.
    void OnCreate(LPCTSTR lpszText);
    LRESULT OnSetText(LPCTSTR lpszText);
    LRESULT OnGetText(WPARAM nMax, LPTSTR lpszBuffer) const;
    LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& bHandled);
    LRESULT OnGetLine(int nLine, LPTSTR lpszBuffer) const;
    LRESULT OnLineLength(int nPos) const;
    void OnSetSel(int nStart, int nEnd);
    void OnSetMargins(UINT nFlags, int nLeft, int nRight);
    void OnSetFont(HFONT hFont, bool bRedraw);
    LRESULT OnGetDlgCode(const MSG* pMsg);

    // EditInput.cpp: what a person does.
    void OnKeyDown(UINT nKey);
    void OnChar(UINT nChar);
    void OnButtonDown(POINT pt, bool bShift);
    void OnMouseMove(POINT pt);
    void OnButtonUp();
    void OnDoubleClick(POINT pt);
    void OnAutoScrollTimer();
    void OnSetFocus();
    void OnKillFocus();
    void EndTracking();
    void MoveCaret(int nPos, bool bExtend, bool bKeepGoalX = false);
    int WordLeft(int nPos) const;
    int WordRight(int nPos) const;
    int CharLeft(int nPos) const;
    int CharRight(int nPos) const;

    // Edits: the text goes in at the selection (EditInput.cpp).
    bool IsReadOnly() const;
    // A person's or the program's change at the selection: case folded, cut
    // to the first line on a single line, held to the limit and, without
    // automatic scrolling, to what fits; EN_MAXTEXT when cut or refused.
    bool InsertText(std::string_view text, UndoMode mode);
    void DeleteRange(int nStart, int nEnd, UndoMode mode);
    bool Copy();
    bool Paste();
    bool Cut();
    bool Clear();
    bool UndoEdit();
    // After an edit: layout, the caret scrolled into view, EN_UPDATE, the
    // new text drawn, EN_CHANGE.
    void Changed(bool bNotify);
    void Notify(UINT nCode) const;

    // EditView.cpp: geometry and drawing.
    bool IsMultiLine() const;
    bool Wraps() const;
    bool ScrollsHorizontally() const;
    bool ScrollsVertically() const;
    void Measure();
    void DefaultFormatRect();
    void Layout();
    int LineX(int nLine) const;
    int LineWidth(int nLine) const;
    int VisibleLines() const;
    int CaretLine() const;
    POINT PosToPoint(int nPos, bool bCaret) const;
    int PointToPos(POINT pt) const;
    bool Fits(const CEditText& text) const;
    // Brings the caret into view; true when the view moved.
    bool ScrollToCaret();
    // Moves the view (lines down, pixels right), clamped; true when it moved.
    bool ScrollBy(int nLines, int nPixels);
    void OnScrollMessage(bool bVertical, UINT nRequest, int nThumb);
    void UpdateScrollBars();
    void UpdateCaret();
    void Redraw();
    void Paint(HDC hdc);
    HBRUSH ControlColors(HDC hdc) const;

    HWND m_hwnd = nullptr;
    CEditText m_text;
    CEditMeasure m_measure;
    std::vector<EditLine> m_lines{EditLine{}};
    HFONT m_hFont = nullptr;  // not owned; null: the system font
    int m_nLineHeight = 16;
    int m_nAveCharWidth = 8;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    RECT m_rcFormat{};
    int m_nTopLine = 0;              // first line shown (multi-line)
    int m_nXOffset = 0;              // pixels scrolled to the left
    int m_nGoalX = -1;               // the x that Up and Down keep, -1: the caret's
    bool m_bCaretAtLineEnd = false;  // a caret between two wrapped lines shows on the first
    UINT m_nLimit = kDefaultLimit;
    char m_chPassword = '*';
    bool m_bFocus = false;
    bool m_bTracking = false;  // the left button selects
    POINT m_ptTrack{};
    bool m_bDialogMode = false;  // the dialog manager asked about the key in hand
    bool m_bUpdatingBars = false;
};

}  // namespace platform::edit
