// CControl: the wrapper of one child control of a dialog (or of any window),
// bound by its control id and a kind. It offers one set of operations (value,
// text, list items, enabling, focus) whose effect depends on the kind; an
// operation that does not apply to the kind does nothing and answers its
// neutral value. The wrapper owns neither the parent nor the control.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CDialog;
class CWnd;

// The kinds of control a wrapper binds. 3 is unused and keeps its number:
// no operation treats it specially.
enum controls : int32_t {
    ctlEdit = 0,             // single- and multi-line edit fields
    ctlStatic = 1,           // labels and picture statics
    ctlButton = 2,           // push buttons, check boxes and radio buttons
    ctlComboBox = 4,         // combo boxes of every style, owner-drawn ones too
    ctlOwnerDrawButton = 5,  // owner-drawn buttons (the colour buttons)
    ctlSlider = 6,           // trackbars
    ctlListBox = 7,
};

class CControl {
public:
    // Stores the three values, then binds the control (PrepareCtrl): throws
    // CNotSupportedException when the parent holds no child with the id.
    // The dialog form is the one dialogs use; the window form serves a
    // control inside any other window (a bar's edit field).
    CControl(CDialog* pParent, UINT nID, controls kind);
    CControl(CWnd* pParent, UINT nID, controls kind);
    // Copies share the control: id, kind, parent and handle.
    CControl(const CControl& other) = default;
    CControl& operator=(const CControl& other) = default;
    virtual ~CControl();

    // Looks the child with the id up in the parent and keeps its handle. The
    // handle is not refreshed afterwards.
    void PrepareCtrl();

    UINT GetID() const { return m_nID; }
    HWND GetHWND() const { return m_hWnd; }
    controls GetKind() const { return m_kind; }
    // The control's screen rectangle; FALSE when the window is gone.
    BOOL GetWindowRect(RECT* lpRect) const;

    // Whether the window was disabled before.
    BOOL EnableWindow(BOOL bEnable);
    // An edit field is made writable (Enable) or read-only (Disable), then
    // the disabled style is cleared or set and the control redrawn with
    // its background: a disabled edit is read-only as well. Answer 1.
    BOOL Enable();
    BOOL Disable();
    void Show();
    void Hide();
    // Invalidates the whole control, background included.
    void Redraw();
    void SetFocus();

    // Any kind: the window text.
    void GetText(CString& rText) const;
    void SetText(const CString& text);

    // By kind: an edit's selection (EM_GETSEL: start in the low word, end in
    // the high word), a static's text length, a button's or an owner-drawn
    // button's check state, a combo box's selected index (-1 for none), a
    // slider's position, a list box's focused item; 0 for other kinds.
    LONG GetValue() const;
    // By kind: an edit's selection from the high word (start) and the low
    // word (end), a button's check state, a combo box's selection, a
    // slider's position (redrawn), a list box's selection. Nothing for
    // statics and owner-drawn buttons.
    void SetValue(LONG nValue);

    // Edit fields only.
    void SetSelText(int nStart, int nEnd);
    BOOL SetReadOnly(BOOL bReadOnly);
    BOOL GetModify() const;
    void SetModify(BOOL bModified);

    // Combo and list boxes. AddString and InsertString answer 1 (not the new
    // index) for these kinds and 0 for others; a negative index inserts at
    // the top. The second argument of AddString is not used.
    int AddString(LPCTSTR lpszText, int nUnused = 0);
    int InsertString(LPCTSTR lpszText, int nIndex);
    // The items left; 0 for other kinds.
    int DeleteString(int nIndex);
    void Clear();
    int GetCount() const;
    // The item's text; other kinds leave rText as it is.
    void GetString(int nIndex, CString& rText) const;
    // Combo boxes only.
    void GetLBText(int nIndex, CString& rText) const;
    // Combo boxes: selects the first item from nStart on that begins with the
    // text; the selected index, -1 for none and for other kinds.
    int SelectString(int nStart, LPCTSTR lpszText);
    // CB_SELECTSTRING from the top, sent whatever the kind.
    int SelectString(LPCTSTR lpszText);
    // Combo boxes: posted, so the list opens or closes after the caller's
    // handler returns.
    void ShowDropDown(BOOL bShow);
    // List boxes with multiple selection.
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, int* pItems) const;

    // Sliders: the range (without redrawing) and the tick interval.
    void SetRange(int nMin, int nMax);
    void SetTicFreq(int nFreq);

    // Statics: the enhanced metafile to show.
    void SetEnhMetaFile(HENHMETAFILE hMetaFile);

    // The change mark of statics and buttons: " *" after the text.
    // SetChecked adds it unless the text is empty or already ends with '*';
    // SetUnChecked removes the last two characters when the text ends with
    // '*'. The text is the mark's only store.
    void SetChecked();
    void SetUnChecked();

    // Kept for the callers that set up edit fields and combo boxes after
    // making their wrappers: the controls take the dialog's font and the
    // process's code page already, so there is nothing to do.
    void SetControlFontFamily();
    void UpdateComboBoxEncoding();

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool IsListKind() const { return m_kind == ctlComboBox || m_kind == ctlListBox; }
    bool CarriesMark() const { return m_kind == ctlStatic || m_kind == ctlButton; }

    UINT m_nID = 0;
    controls m_kind = ctlEdit;
    CWnd* m_pParent = nullptr;  // not owned
    HWND m_hWnd = nullptr;      // not owned
};
