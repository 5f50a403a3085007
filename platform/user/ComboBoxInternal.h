// The combo box's state and the operations its files share: the procedure
// with the CB_ messages (ComboBox.cpp), dropping and closing the list with
// the keys and the mouse (ComboBoxDrop.cpp) and the selection field's
// drawing (ComboBoxPaint.cpp). Its items live in its dropped list, a
// "ComboLBox" window made with it.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

namespace platform::combobox {

// The field's window is its item's height and this: a sunken edge of two
// pixels a side, the item one pixel inside it.
constexpr int kFieldFrame = 6;

struct ComboBox {
    HWND hwnd = nullptr;
    HWND hwndList = nullptr;  // the dropped list, a popup owned by our top-level window
    DWORD dwStyle = 0;
    int nSel = -1;  // the selection the field shows and CB_GETCURSEL answers
    bool bDropped = false;
    bool bFocus = false;
    bool bExtendedUI = false;
    int nFieldItemHeight = 0;  // CB_GETITEMHEIGHT -1: the field's item
    int nDroppedHeight = 0;    // the height the window was given: field and list
    int nDroppedWidth = 0;     // the least width of the list (0: the field's)
    HFONT hFont = nullptr;     // null: the system font
    bool bSizing = false;      // setting its own height
};

ComboBox* FromWindow(HWND hwnd);
bool IsComboBoxWindow(HWND hwnd);

// WM_COMMAND to the parent with the code.
void Notify(ComboBox& cb, int nCode);
HFONT FontOf(const ComboBox& cb);
// Sets the selection the field shows (and the list's), redrawing the field.
void SetSelection(ComboBox& cb, int nIndex);
int ItemCount(const ComboBox& cb);

// Dropping and closing (ComboBoxDrop.cpp).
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
void OnButtonDown(ComboBox& cb);
LRESULT DialogCode(const ComboBox& cb, const MSG* pMsg);

// Drawing (ComboBoxPaint.cpp).
void Paint(ComboBox& cb, HDC hdc);
// The field's item rectangle and the arrow button's, in client coordinates.
RECT ItemArea(const ComboBox& cb);
RECT ButtonArea(const ComboBox& cb);
// The field's item height from the font, or the owner's WM_MEASUREITEM.
int MeasureField(ComboBox& cb);
void FitHeight(ComboBox& cb);

}  // namespace platform::combobox
