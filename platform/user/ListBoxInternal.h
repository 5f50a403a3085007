// The list box's state and the operations its files share: the item store
// (ListBoxItems.cpp), selection (ListBoxSelect.cpp), geometry and scrolling
// (ListBoxLayout.cpp), drawing (ListBoxPaint.cpp), mouse and keys
// (ListBoxInput.cpp) and the procedure with its messages (ListBox.cpp). The
// combo box's list is the same list with hwndCombo set: a popup dropped
// under the field, or the simple form's child always shown under it.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ListItemStore.h"
#include "platform/user/WindowTypes.h"

namespace platform::listbox {

struct ListBox {
    HWND hwnd = nullptr;
    HWND hwndCombo = nullptr;  // the combo box whose list this is
    DWORD dwStyle = 0;
    ListItemStore items;
    int nSel = -1;     // single-selection lists
    int nCaret = 0;    // the item with the focus rectangle (0 in an empty list)
    int nAnchor = -1;  // where an extended selection's range starts
    int nTop = 0;
    int nItemHeight = 16;
    HFONT hFont = nullptr;  // null: the system font
    bool bFocus = false;
    bool bRedraw = true;
    bool bFitting = false;         // resizing itself to whole items
    bool bScrollBar = false;       // made with WS_VSCROLL
    bool bUpdatingScroll = false;  // inside SetScrollInfo

    // A press being tracked (the list holds the capture).
    bool bTracking = false;
    bool bTrackSelects = true;    // extended lists: the state the dragged range takes
    bool bTrackAdds = false;      // Control held: the range joins the old selection
    std::vector<bool> trackBase;  // the selection the press started from
    int nAutoScroll = 0;          // -1 or +1 while the pointer is above or below
    // The combo box's dropped list: the press that dropped it is held.
    bool bComboPressHeld = false;

    int nHorizontalExtent = 0;
    int nColumnWidth = 0;
    std::vector<int> tabStops;
};

constexpr UINT_PTR kAutoScrollTimer = 0x4C42;  // 'LB'
constexpr UINT kAutoScrollMs = 50;

ListBox* FromWindow(HWND hwnd);

// Styles.
bool IsMultiple(const ListBox& lb);  // LBS_MULTIPLESEL or LBS_EXTENDEDSEL
bool IsExtended(const ListBox& lb);
bool IsOwnerDraw(const ListBox& lb);
bool IsVariable(const ListBox& lb);
bool HasStrings(const ListBox& lb);  // not owner-drawn, or LBS_HASSTRINGS
// A combo box's popup list, which follows the pointer and tells its combo
// box what was chosen; the simple form's child list acts as a list box.
bool IsDroppedList(const ListBox& lb);

// The parent's side: the window that gets notifications, owner-draw messages
// and WM_CTLCOLORLISTBOX, and how they name the control.
HWND OwnerWindow(const ListBox& lb);
UINT OwnerControlType(const ListBox& lb);
HWND OwnerControl(const ListBox& lb);
// WM_COMMAND with the code (LBS_NOTIFY decides for the codes that need it).
void Notify(ListBox& lb, int nCode);

// Items (ListBoxItems.cpp). Answers as the LB_ messages give them.
int AddItem(ListBox& lb, LPARAM value);
int InsertItem(ListBox& lb, int nIndex, LPARAM value);
int DeleteItem(ListBox& lb, int nIndex);
void ResetItems(ListBox& lb);
int FindItem(const ListBox& lb, int nStart, LPARAM value, bool bExact);
int FindItemByPrefixChar(const ListBox& lb, int nStart, char ch);
int GetItemText(const ListBox& lb, int nIndex, LPTSTR buffer);
int GetItemTextLength(const ListBox& lb, int nIndex);
bool IsValidIndex(const ListBox& lb, int nIndex);
int Count(const ListBox& lb);
int MeasureItem(ListBox& lb, int nIndex, ULONG_PTR dwData);

// Selection (ListBoxSelect.cpp).
bool IsSelected(const ListBox& lb, int nIndex);
std::vector<bool> Selection(const ListBox& lb);
// Sets the single selection (-1: none), redrawing what changed.
void SetSingleSelection(ListBox& lb, int nIndex);
// Sets one item's state in a multiple-selection list.
void SetItemSelected(ListBox& lb, int nIndex, bool bSelected);
// Gives every item the state of the list (ranges included), redrawing
// the items that changed.
void ApplySelection(ListBox& lb, const std::vector<bool>& selection);
void SetCaret(ListBox& lb, int nIndex, bool bScroll);

// Geometry and scrolling (ListBoxLayout.cpp).
int ClientHeight(const ListBox& lb);
int ItemHeight(const ListBox& lb, int nIndex);
RECT ItemRect(const ListBox& lb, int nIndex);  // client coordinates, may lie outside
// The item under a client point (the nearest when outside, -1 when empty).
int ItemFromPoint(const ListBox& lb, POINT pt, bool& bOutside);
int ItemsPerPage(const ListBox& lb);  // items wholly visible from the top, at least 1
int ItemsPerPageEndingAt(const ListBox& lb, int nLast);
int MaxTop(const ListBox& lb);
void SetTop(ListBox& lb, int nTop);
void MakeVisible(ListBox& lb, int nIndex);
void UpdateScrollBar(ListBox& lb);
void OnVScroll(ListBox& lb, int nRequest, int nPos);
void FitIntegralHeight(ListBox& lb);
void MeasureFont(ListBox& lb);
// The cell height of the font on the window's DC (0 when it cannot be had).
int FontHeight(HWND hwnd, HFONT hFont);
// The items changed from nFirst on: repaint them and the scroll bar.
void ItemsChanged(ListBox& lb, int nFirst);

// Drawing (ListBoxPaint.cpp).
void Paint(ListBox& lb, HDC hdc, const RECT& rcPaint);
void EraseBackground(ListBox& lb, HDC hdc);
// WM_DRAWITEM to the owner for item nIndex (-1: none) of the list, or of
// the combo box it belongs to; the DC's state is put back afterwards.
void SendDrawItem(const ListBox& lb, HDC hdc, int nIndex, UINT nAction, UINT nState, const RECT& rc);
// A plain item: its text two pixels in, on the highlight when ODS_SELECTED
// (else on hbrBack), grey when ODS_DISABLED, with the dotted focus
// rectangle when ODS_FOCUS. nFormat adds DrawText's vertical and tab flags.
void DrawTextItem(HDC hdc, LPCTSTR text, const RECT& rc, UINT nState, HBRUSH hbrBack, UINT nFormat);
// Draws one item at once (ODA_DRAWENTIRE, ODA_SELECT or ODA_FOCUS).
void DrawItemNow(ListBox& lb, int nIndex, UINT nAction);
// An empty list shows where the caret would be while it has the focus:
// drawn again as the focus comes or goes.
void DrawEmptyFocusNow(ListBox& lb);
// Asks the owner for the colours (WM_CTLCOLORLISTBOX) and sets them in the
// DC; the brush to fill with.
HBRUSH PrepareColors(const ListBox& lb, HDC hdc);
HFONT FontOf(const ListBox& lb);

// Input (ListBoxInput.cpp).
void OnButtonDown(ListBox& lb, POINT pt, UINT nFlags, bool bDouble);
void OnMouseMove(ListBox& lb, POINT pt, UINT nFlags);
void OnButtonUp(ListBox& lb, POINT pt);
void OnAutoScrollTimer(ListBox& lb);
void OnCaptureLost(ListBox& lb);
void OnKeyDown(ListBox& lb, UINT nKey);
void OnChar(ListBox& lb, char ch);
void OnWheel(ListBox& lb, int nDelta);
// Moves the caret as a key does, selecting as the style says; bShift and
// bControl are the modifiers held.
void MoveByKey(ListBox& lb, int nTarget, bool bShift, bool bControl);
// The item a navigation key leads to from the caret, or -1.
int KeyTarget(const ListBox& lb, UINT nKey);

// The combo box side (ComboBoxDrop.cpp): the dropped list's choice ends.
void ComboListChose(HWND hwndCombo);
void ComboListCancelled(HWND hwndCombo);

}  // namespace platform::listbox
