// CTextEditCtrl: the rich-edit window in which shape text is typed in
// place (control 1172). One belongs to each map view, which creates it
// hidden and shows it over a shape's text box while an edit runs. Beside
// the control it carries the keys a shape text needs (Tab, Enter, Esc,
// Insert, Ctrl+M), a right-button menu, a dotted one-pixel frame, the
// input language's charset, an insert/overwrite switch that follows the
// application, and text ranges read and written so that characters of
// several charsets survive the trip to and from the shape's ANSI text. It
// also holds the fields in which the view keeps the state of the edit.
// CBusyEditor raises its busy flag for a scope.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/RichEditCtrl.h"

class CTextEditCtrl : public CRichEditCtrl {
public:
    // The control id and the right-button menu's resource.
    static constexpr UINT kControlId = 1172;
    static constexpr UINT kContextMenuId = 109;
    // The notification code the top-level owner gets when the Insert key
    // switches the mode.
    static constexpr int kInsertModeToggled = -60;

    // The bits of m_wEditFlags.
    static constexpr WORD kCaretFormatPending = 1;
    static constexpr WORD kReadOnlyText = 2;
    // The view's zoom changed: its next paint places the editor again, and
    // scrolling does not move it meanwhile.
    static constexpr WORD kRebuildAfterPaint = 4;
    // A zoom-in for small text waits to be undone at the next mouse release.
    static constexpr WORD kZoomRestorePending = 8;
    // The Insert key press in the queue came from SetInsertMode.
    static constexpr WORD kInsertSynthesized = 16;

    CTextEditCtrl();
    ~CTextEditCtrl() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The window; null before it is created and after it is gone.
    CWnd* GetEditorWindow() { return GetSafeHwnd() != nullptr ? this : nullptr; }

    WORD GetEditFlags() const { return m_wEditFlags; }
    void SetEditFlags(WORD nBits) { m_wEditFlags = static_cast<WORD>(m_wEditFlags | nBits); }
    void ClearEditFlags(WORD nBits) { m_wEditFlags = static_cast<WORD>(m_wEditFlags & ~nBits); }

    // The change bookkeeping back to its start, the control's own undo
    // steps gone and its modified flag cleared; not a mind-map object.
    void ResetEditState();
    // Switches the control to insert (TRUE) or overwrite mode by an Insert
    // key press put into the queue, unless it is in that mode already.
    void SetInsertMode(BOOL bInsert);
    // The top of a text h pixels high in the text box, by m_nVAlign.
    int GetTextTop(int h) const;
    // With m_bBusy set: the format goes to the selection (an empty one: to
    // what is typed next) and the caret format is pending.
    void SetCaretFormat(CHARFORMAT& cf);
    // With an empty selection, the character after (+1) or before (-1) the
    // caret is selected first; then the selection is removed.
    void DeleteCharacter(int nDelta);
    // Everything selected.
    void SelectAllText();
    // The characters nStart .. nEnd, each in the code page of its own
    // charset; empty for an empty or reversed range.
    CString GetTextRange(long nStart, long nEnd);
    CString GetSelectedText();
    // The ANSI text replaces nStart .. nEnd, read in the code page of the
    // format's charset when the format names one, and takes the format.
    void ReplaceRange(const CString& strText, CHARFORMAT& cf, long nStart, long nEnd);
    // The end of the stretch from nStart (at most nEnd) whose characters
    // share every attribute; at least nStart + 1. cf gets its format.
    long FindUniformEnd(CHARFORMAT& cf, long nStart, long nEnd);
    // The "RichEdit" menu at the screen point, for the top-level owner.
    void ShowContextMenu(int x, int y);

    // ---- The state of the edit, kept here by the view ----
    BYTE m_nVAlign = 0;
    BYTE m_nCharSet = 0;
    int m_nTextTop = 0;
    int m_nTextBottom = 0;
    COLORREF m_crFrame = 0;
    int m_bBusy = 0;
    int m_bInsertMode = 1;
    // The change bookkeeping of the view's tracking: the kind of the last
    // change (1 other, 2 typing, 3 deleting, 6 pasted text), its range after
    // merging, the range of the pending step in the editor's text and how
    // many characters of the shape's text the step replaces.
    int m_nLastChangeKind = 1;
    CHARRANGE m_LastRange{0, 0};
    CHARRANGE m_ChangeRange{0, 0};
    int m_nReplacedLength = 0;
    WORD m_wEditFlags = 0;
    float m_fRestoreZoom = 1.0f;
    int m_bMapObject = 0;

protected:
    afx_msg LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcPaint();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnInputLangChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Sets the editor's busy flag for its lifetime, then the old value back:
// what the program does to the editor (its own changes of format included)
// is not the user's typing, and the tracking ignores it.
class CBusyEditor {
public:
    explicit CBusyEditor(CTextEditCtrl& editor)
        : m_editor(editor)
        , m_bWasBusy(editor.m_bBusy)
    {
        m_editor.m_bBusy = 1;
    }
    ~CBusyEditor() { m_editor.m_bBusy = m_bWasBusy; }
    CBusyEditor(const CBusyEditor&) = delete;
    CBusyEditor& operator=(const CBusyEditor&) = delete;

private:
    CTextEditCtrl& m_editor;
    int m_bWasBusy;
};
