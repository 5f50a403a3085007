// CRichEditControl: the state of one rich-edit window and what its window
// procedure does with it, split over
// - RichEditWnd.cpp: the class, creation and the message dispatch;
// - RichEditMessages.cpp: the EM_ and text messages, the formats, the rectangle;
// - RichEditChange.cpp: the change pipeline and the notifications;
// - RichEditCharset.cpp: character sets, ANSI in and out, Unicode input;
// - RichEditInput.cpp, RichEditClipboard.cpp: keys, mouse, clipboard;
// - RichEditView.cpp, RichEditPaint.cpp: layout, caret, scrolling, painting.
// Private to the class.
#pragma once

#include <string>
#include <string_view>

#include "platform/user/Messages.h"
#include "platform/user/RichEdit.h"
#include "platform/user/RichEditLayout.h"
#include "platform/user/RichEditModel.h"

namespace platform::richedit {

// The timer that scrolls while a drag holds the pointer outside.
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollPeriod = 50;

// The wide form of EM_REPLACESEL (lParam: LPCWSTR), the path SendMessageW's
// EM_REPLACESEL takes to the control.
constexpr UINT kReplaceSelWide = WM_USER + 0x1F0;

// The halves of a UTF-16 surrogate pair.
inline bool IsHighSurrogate(WCHAR ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}

inline bool IsLowSurrogate(WCHAR ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

// One edit on its way through the pipeline.
struct Change {
    enum class Kind { Text, CharFormat, ParaFormat };
    Kind kind = Kind::Text;
    // The message that asked for it, as EN_PROTECTED names it.
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The range replaced or formatted, ordered and inside the text.
    int nStart = 0;
    int nEnd = 0;
    std::u16string text;  // Kind::Text: the new characters
    CharFormat format;    // Kind::Text: their format; Kind::CharFormat: the one set
    DWORD dwMask = 0;     // Kind::CharFormat: CFM_ bits; Kind::ParaFormat: PFM_ bits
    ParaFormat para;      // Kind::ParaFormat
    UndoMode undo = UndoMode::Step;
    // Typing and WM_PASTE: refused whole past the limit (EN_MAXTEXT, a beep).
    bool bHoldToLimit = false;
};

class CRichEditControl {
public:
    explicit CRichEditControl(HWND hwnd)
        : m_hwnd(hwnd)
    {
    }

    // RichEditWnd.cpp.
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

    // RichEditChange.cpp: the one road of every edit. EN_PROTECTED first
    // when the change removes a protected character or inserts or sets a
    // protected format (a nonzero answer refuses it whole); the limit; the
    // model; the changed lines laid out and repainted; then EN_REQUESTRESIZE
    // when the content height changed, EN_SELCHANGE when the selection
    // moved, EN_CHANGE. False when refused.
    bool ApplyChange(const Change& change);
    // The selection moved without an edit: model, caret, repaint, EN_SELCHANGE.
    void MoveSelection(int nAnchor, int nCaret);
    // True when the parent refuses (EN_PROTECTED answered nonzero).
    bool SendProtected(UINT msg, WPARAM wParam, LPARAM lParam, int nStart, int nEnd);
    void SendSelChange();
    void SendRequestResize();
    // WM_COMMAND to the parent (EN_CHANGE, EN_MAXTEXT, EN_SETFOCUS...).
    void SendCommand(UINT nCode);
    // The tail of an applied edit: EN_REQUESTRESIZE when the content height
    // changed, EN_SELCHANGE when the selection left where it stood, EN_CHANGE.
    void AnnounceChange(int nOldAnchor, int nOldCaret);

    // RichEditMessages.cpp: the messages of text, selection, formats and
    // geometry.
    void OnCreate(const CREATESTRUCT* cs);
    LRESULT OnSetText(LPCSTR lpszText);
    LRESULT OnGetText(WPARAM nMax, LPSTR lpszBuffer) const;
    LRESULT OnGetTextLength() const;
    void OnReplaceSel(bool bCanUndo, LPCSTR lpszText);
    void OnReplaceSelWide(bool bCanUndo, LPCWSTR lpszText);
    void OnExGetSel(CHARRANGE* pcr) const;
    LRESULT OnExSetSel(const CHARRANGE* pcr);
    LRESULT OnSelectionType() const;
    void OnHideSelection(bool bHide);
    LRESULT OnGetSelText(LPSTR lpszBuffer) const;
    void OnExLimitText(LPARAM nLimit);
    LRESULT OnUndo();
    void OnEmptyUndoBuffer();
    LRESULT OnGetCharFormat(WPARAM nWhich, CHARFORMAT* pcf) const;
    LRESULT OnSetCharFormat(WPARAM nWhich, const CHARFORMAT* pcf);
    LRESULT OnGetParaFormat(PARAFORMAT* ppf) const;
    LRESULT OnSetParaFormat(const PARAFORMAT* ppf);
    void OnGetRect(RECT* prc) const;
    void OnSetRect(const RECT* prc);
    LRESULT OnSetBkgndColor(bool bSystem, COLORREF cr);
    LRESULT OnPosFromChar(POINTL* ppt, LPARAM nPos) const;
    LRESULT OnExLineFromChar(LPARAM nPos) const;
    void OnSetFont(HFONT hFont, bool bRedraw);
    void OnSize();

    // RichEditCharset.cpp: character sets.
    // ANSI text in the code page of a character set, as the control's text.
    std::u16string AnsiToText(std::string_view text, BYTE nCharSet) const;
    // [nStart, nEnd) as ANSI, each character in its own charset's code page.
    std::string TextToAnsi(int nStart, int nEnd) const;
    // The charset a typed or pasted character takes: the insertion format's
    // when its code page holds it, else the face's first that does, else the
    // first of 1250..1258 that does; false when none does.
    bool CharsetFor(WCHAR ch, const CharFormat& insertion, BYTE& nCharSet) const;
    // Typed (bTyped) or pasted Unicode text at the selection: each character
    // takes its charset, announced (Announce) before it goes in with a charset
    // other than the last announced; through ApplyChange as msg/wParam/lParam.
    // A character no code page holds is dropped with a beep when typed and
    // becomes '?' (one beep for all) when pasted.
    bool InsertUnicode(std::u16string_view text, UINT msg, WPARAM wParam, LPARAM lParam, bool bTyped);
    // Typed bytes of WM_CHAR in the process's code page.
    bool InsertTypedAnsi(char ch, WPARAM wParam, LPARAM lParam);
    // Sends the control WM_INPUTLANGCHANGE with the charset.
    void Announce(BYTE nCharSet);
    LRESULT OnUniChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnPreedit(int nCursor, const std::u16string* pText);

    // RichEditInput.cpp: keys and mouse.
    void OnKeyDown(UINT nKey, LPARAM lParam);
    void OnChar(UINT nChar, LPARAM lParam);
    void OnButtonDown(POINT pt, bool bShift);
    void OnMouseMove(POINT pt);
    void OnButtonUp();
    void OnDoubleClick(POINT pt);
    void OnAutoScrollTimer();
    void OnCaptureChanged();
    void OnSetFocus();
    void OnKillFocus();
    LRESULT OnGetDlgCode(const MSG* pMsg) const;
    // RichEditClipboard.cpp: WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR.
    bool Copy() const;
    bool Cut();
    bool Paste();
    bool Clear();
    // Their helpers: the caret moved (extending the selection or not); a
    // range deleted or typed text put at the selection through ApplyChange.
    void MoveCaret(int nPos, bool bExtend, bool bKeepGoalX = false);
    bool DeleteRange(int nStart, int nEnd, UINT msg, WPARAM wParam, LPARAM lParam, UndoMode undo);
    bool InsertTyped(std::u16string_view text, UINT msg, WPARAM wParam, LPARAM lParam);
    void EndTracking();
    bool IsReadOnly() const;
    bool m_bBackHandled = false;  // WM_KEYDOWN took Backspace: the WM_CHAR after it is ignored

    // RichEditView.cpp and RichEditPaint.cpp: layout, caret and painting.
    void LayoutAll();
    // Lays out what an edit changed and repaints the lines that differ.
    void Relayout(const ChangedRange& change);
    // Repaints the lines holding [nStart, nEnd) (a selection change).
    void InvalidateRange(int nStart, int nEnd);
    void UpdateCaret();
    // Brings the caret into view; true when the view moved.
    bool ScrollToCaret();
    void Paint(HDC hdc, const RECT& rcPaint);

    HWND m_hwnd = nullptr;
    CRichEditModel m_model;
    CRichEditLayout m_layout;
    RECT m_rcFormat{};            // client coordinates
    bool m_bRectSet = false;      // EM_SETRECT gave it; else the client area
    COLORREF m_crBackground = 0;  // with m_bSysBackground false
    bool m_bSysBackground = true;
    DWORD m_dwEventMask = 0;
    HFONT m_hFont = nullptr;  // WM_SETFONT's, not owned
    bool m_bOverwrite = false;
    bool m_bHideSelection = false;  // EM_HIDESELECTION; ES_NOHIDESEL keeps it shown without focus
    bool m_bFocus = false;
    BYTE m_nAnnouncedCharset = ANSI_CHARSET;
    bool m_bAnnounced = false;  // none announced yet
    int m_nContentHeight = -1;  // as last requested (EN_REQUESTRESIZE)
    int m_nGoalX = -1;          // the x that Up and Down keep, -1: the caret's
    bool m_bTracking = false;   // the left button selects
    POINT m_ptTrack{};
    int m_nTrackAnchor = 0;
    std::u16string m_strPreedit;  // shown at the caret, outside the text
    int m_nPreeditCursor = 0;
    bool m_bInChange = false;  // inside ApplyChange: nested edits are refused
};

// The window still holds this control: a handler of a notification may have
// destroyed it, and the control with it (pControl is then only compared).
// RichEditChange.cpp.
bool Alive(HWND hwnd, const CRichEditControl* pControl);

}  // namespace platform::richedit
