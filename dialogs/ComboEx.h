// CComboEx: the toolbar combo box. Enter reports NM_RETURN to the window it
// sits in, Up and Down open the list, Backspace, Left, Right and Delete edit
// the field instead of acting as dialog or frame keys. Items without item
// data are greyed and cannot stay selected. Dynamically creatable.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/ComboBox.h"

class CComboEx : public CComboBox {
    DECLARE_DYNCREATE(CComboEx)
public:
    CComboEx() = default;

    // Creates a "COMBOBOX" window whatever class name is given; the
    // creation context is not used.
    using CComboBox::Create;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

    // 1 when the focus is on the combo box or its edit field.
    int HasFocus() const;
    // The selected item's text; with no selection, the field's text.
    void GetText(CString& rText) const;
    // Looks the text up from the top (exact when bExact, else as a
    // prefix): found, it is selected unless it already is; not found, the
    // selection is removed and the field shows the text.
    void SetText(const char* lpszText, int bExact);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // Moves the selection off an item without data; FALSE, so that the
    // parent hears the change too, with the selection already fixed.
    afx_msg BOOL OnSelchange();
    DECLARE_MESSAGE_MAP()

private:
    // Backspace as a Delete after moving the caret back; FALSE at the start
    // of the field.
    void OnBackspace(const MSG* pMsg);
    void NotifyReturn();
};
