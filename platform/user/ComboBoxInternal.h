// The combo box's state and the operations its files share: the procedure
// with the CB_ messages (ComboBox.cpp), dropping and closing the list with
// the keys and the mouse (ComboBoxDrop.cpp) and the selection field's
// drawing (ComboBoxPaint.cpp) and the drop-down form's edit field
// (ComboBoxEdit.cpp). Its items live in its list, a "ComboLBox" window made
// with it: a popup dropped under the field, or in the simple form a child
// always shown under the field.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

namespace platform::listbox {
struct ListBox;
}

namespace platform::combobox {

// The field's window is its item's height and this: a sunken edge of two
// pixels a side, the item one pixel inside it.
constexpr int kFieldFrame = 6;

struct ComboBox {
    HWND hwnd = nullptr;
    HWND hwndList = nullptr;  // the list: a popup owned by our top-level window, or the simple form's child
    HWND hwndEdit = nullptr;  // the edit field of the drop-down and simple forms, a child
    DWORD dwStyle = 0;
    int nSel = -1;  // the selection the field shows and CB_GETCURSEL answers
    bool bDropped = false;
    bool bFocus = false;
    bool bExtendedUI = false;
    int nFieldItemHeight = 0;   // CB_GETITEMHEIGHT -1: the field's item
    int nDroppedHeight = 0;     // the height the window was given: field and list
    int nDroppedWidth = 0;      // the least width of the list (0: the field's)
    HFONT hFont = nullptr;      // null: the system font
    bool bSizing = false;       // setting its own height
    bool bSettingText = false;  // putting an item's text in the edit field
};

// The edit field's and the simple form's list's control ids, as the
// standard control gives them.
constexpr int kEditId = 1001;
constexpr int kSimpleListId = 1000;

ComboBox* FromWindow(HWND hwnd);
bool IsComboBoxWindow(HWND hwnd);
// CBS_SIMPLE: the list always shown under the field, never dropped.
bool IsSimple(const ComboBox& cb);

// WM_COMMAND to the parent with the code.
void Notify(ComboBox& cb, int nCode);
// The focus came to the combo box (or its edit field) or left them: an open
// list closes, the field is redrawn, CBN_SETFOCUS or CBN_KILLFOCUS.
void FocusChanged(ComboBox& cb, bool bFocus);
HFONT FontOf(const ComboBox& cb);
// Sets the selection the field shows (and the list's), redrawing the field.
void SetSelection(ComboBox& cb, int nIndex);
int ItemCount(const ComboBox& cb);

// Dropping and closing (ComboBoxDrop.cpp).
// The list's state; null before the list is made.
listbox::ListBox* ListOf(const ComboBox& cb);
void Drop(ComboBox& cb, bool bByMouse);
// Closes the list: a choice (the list's item becomes the selection,
// CBN_SELCHANGE when it changed, CBN_SELENDOK) or not (CBN_SELENDCANCEL);
// then CBN_CLOSEUP.
void CloseUp(ComboBox& cb, bool bChoose);
// The list's place on the screen when dropped.
RECT DroppedListRect(const ComboBox& cb);
int DroppedWidth(const ComboBox& cb);
void OnKeyDown(ComboBox& cb, UINT nKey, bool bAlt);
void OnChar(ComboBox& cb, char ch);
void OnWheel(ComboBox& cb, int nDelta);
void OnButtonDown(ComboBox& cb, POINT pt);
LRESULT DialogCode(const ComboBox& cb, const MSG* pMsg);

// The edit field (ComboBoxEdit.cpp).
bool CreateEdit(ComboBox& cb, LPCTSTR text);
void PlaceEdit(const ComboBox& cb);
// The edit field shows the selected item's text (empty for none), all of
// it selected while the field has the focus; no CBN_EDIT notification.
void ShowSelectionText(ComboBox& cb);
// The edit field's WM_COMMAND: its focus and text changes become the combo
// box's notifications.
void OnEditCommand(ComboBox& cb, UINT nCode);
// WM_SETTEXT, CB_GETEDITSEL and CB_SETEDITSEL (CB_ERR without an edit
// field). Text set this way sends no CBN_EDIT notification.
LRESULT SetText(ComboBox& cb, LPCTSTR text);
LRESULT GetEditSel(const ComboBox& cb, WPARAM wParam, LPARAM lParam);
LRESULT SetEditSel(const ComboBox& cb, LPARAM lParam);
// The first item that begins with the edit field's text, or -1.
int PrefixMatch(const ComboBox& cb);
// Whether the focus is on the combo box or its edit field.
bool HasFocusWithin(const ComboBox& cb);
// Keys that the combo box takes rather than its edit field.
bool IsComboKey(const ComboBox& cb, UINT nKey);

// Drawing (ComboBoxPaint.cpp).
void Paint(ComboBox& cb, HDC hdc);
// The field with its edge (the client area but for the simple form's list),
// its item rectangle and the arrow button's (empty in the simple form), in
// client coordinates.
RECT FieldRect(const ComboBox& cb);
RECT ItemArea(const ComboBox& cb);
RECT ButtonArea(const ComboBox& cb);
// Puts the simple form's list under the field, over the rest of the window.
void PlaceList(const ComboBox& cb);
// The field's item height from the font, or the owner's WM_MEASUREITEM.
int MeasureField(ComboBox& cb);
void FitHeight(ComboBox& cb);

}  // namespace platform::combobox
