// The state of the running menu loop, shared by the loop (MenuLoop.cpp,
// MenuLoopInput.cpp) and its popup windows (MenuPopup.cpp, their layout and
// placement; MenuPopupPaint.cpp, their drawing). Private to platform/user.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/Messages.h"

namespace platform::menu {

// The window class of popup menus.
extern const char kPopupClass[];

// One item's place in its popup, in content coordinates (before scrolling).
struct ItemBox {
    RECT rc{};
    bool bColumnBar = false;  // a line separates its column from the one before
};

// An open popup: its menu, window, layout and selection.
struct Popup {
    HMENU hMenu = nullptr;
    HWND hwnd = nullptr;
    std::vector<ItemBox> boxes;  // one per item when the popup opened
    int nSelected = -1;
    int nParentItem = -1;   // the item of the popup (or bar) that opened it
    int nTextRight = 0;     // where the right-aligned "\t" texts end, from an item's right edge
    SIZE content{};         // the items' extent
    bool bScrolls = false;  // taller than the screen: arrow areas at top and bottom
    int nScroll = 0;        // pixels of the content scrolled above the view
    int nScrollDir = 0;     // -1 or 1 while the pointer rests on an arrow area
    HFONT hFont = nullptr;  // owned: the menu font
};

struct Loop {
    HWND hwndOwner = nullptr;
    UINT uFlags = 0;                             // TPM_* for a popup; kMenuLoop* for the bar
    bool bBar = false;                           // tracking a menu bar (or the system menu)
    bool bSystem = false;                        // the window's system menu
    HMENU hRoot = nullptr;                       // the popup tracked, or the bar's menu
    int nBarItem = -1;                           // the bar item selected (bar loops)
    RECT rcExclude{};                            // kept clear by the first popup
    std::vector<std::unique_ptr<Popup>> popups;  // the open popups, outermost first
    bool bEnded = false;
    UINT nCommand = 0;            // the command chosen; 0 for none
    HMENU hChosenMenu = nullptr;  // the menu holding it
    bool bChosen = false;
    bool bIdleSent = false;     // WM_ENTERIDLE sent since the last message
    bool bButtonSeenUp = true;  // a button went up since the loop began
    POINT ptLastMove{-32768, -32768};
};

// The running loop; null when none runs.
Loop* CurrentLoop();

// Installs the loop as the running one and, however the loop ends (an
// exception from a procedure included), closes its popups and gives the
// capture back.
class LoopScope {
public:
    explicit LoopScope(Loop& loop);
    ~LoopScope();
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

private:
    Loop& m_loop;
};

// Notifications, left out under TPM_NONOTIFY.
bool Notifies(const Loop& loop);
// The loop's owner is gone, or its root menu: the loop must end.
bool LoopBroken(const Loop& loop);

// The loop's steps (MenuLoop.cpp). Every call that sends the owner a
// message may find the loop broken afterwards (LoopBroken) and returns.
void SendMenuSelect(Loop& loop, HMENU hMenu, int nItem, bool bByMouse);
// Selects an item of an open popup (-1: none), scrolled into view.
void SelectItem(Loop& loop, size_t nPopup, int nItem, bool bByMouse);
bool IsSelectable(HMENU hMenu, int nItem);
// The next item that can be selected (not a separator) nStep away from
// nFrom, round the end; from -1, the first (or last); -1 for none.
int NextSelectable(HMENU hMenu, int nFrom, int nStep);
// Opens the submenu of the popup's selected item (closing deeper ones),
// selecting its first item when bSelectFirst; false when none opened.
bool OpenSubmenu(Loop& loop, size_t nPopup, bool bSelectFirst);
// Enter or a click on an item: opens its submenu, or chooses its command
// (ending the loop) unless it is grey or disabled.
void ActivateItem(Loop& loop, size_t nPopup, int nItem, bool bByMouse);
// Runs the loop until it ends; then FinishLoop tells the owner and hands
// it the command (returned when bReturnCommand, else posted).
bool RunLoop(Loop& loop);
UINT FinishLoop(Loop& loop, bool bReturnCommand);

// The input of the loop (MenuLoopInput.cpp): mouse and key messages are
// all taken (true), whatever window they were for.
bool HandleLoopMessage(Loop& loop, MSG& msg);
// The items of a menu whose mnemonic ("&x", A-Z folded) is ch, in order.
std::vector<int> ItemsWithMnemonic(HMENU hMenu, char ch);

// The menu bar's side (MenuLoopBar.cpp), for bar loops: the keys, characters
// and mouse messages the popups leave; true when taken.
bool BarOnKey(Loop& loop, UINT nKey);
bool BarOnChar(Loop& loop, char ch);
// A mouse message outside every popup, at a screen point.
void BarOnMouse(Loop& loop, UINT message, POINT ptScreen);

// Opening and closing popups (MenuPopup.cpp). OpenPopup sends
// WM_INITMENUPOPUP (which may destroy anything: the result says whether the
// popup opened), measures the items, places the window beside rcAnchor
// (screen) and shows it without activating it.
bool OpenPopup(Loop& loop, HMENU hMenu, int nParentItem, POINT ptAt, const RECT& rcAnchor, bool bSubmenu);
// Closes the popups from index nFirst on.
void ClosePopupsFrom(Loop& loop, size_t nFirst);
// The popup whose window is hwnd, or whose menu is hMenu; null for none.
Popup* PopupOfWindow(Loop& loop, HWND hwnd);
// The item of the popup under a screen point (-1 for none), or the arrow
// area (-2 above, -3 below).
int PopupItemAt(const Popup& popup, POINT ptScreen);
// An item's rectangle in the popup's client area (scrolled).
RECT PopupItemRect(const Popup& popup, int nItem);
// Scrolls so the item shows; redraws when it moved.
void ScrollIntoView(Popup& popup, int nItem);
void ScrollBy(Popup& popup, int nDelta);
// While nDir is -1 or 1 a timer scrolls the popup a line a step that way.
void StartScrolling(Popup& popup, int nDir);
// The visible band of a scrolling popup's client area.
RECT PopupView(const Popup& popup);

// Drawing (MenuPopupPaint.cpp): the popup's frame, arrow areas and the
// items that meet rcPaint (an owner hears WM_DRAWITEM only for those).
void PaintPopup(Loop& loop, Popup& popup, HDC hdc, const RECT& rcPaint);
// Owner-drawn item sizes through WM_MEASUREITEM; string items by the font.
SIZE MeasureItem(Loop& loop, Popup& popup, HDC hdc, int nItem, int& nRightText);

// The left part of an item's text and the part after its "\t".
CString ItemLeftText(const CString& text);
CString ItemRightText(const CString& text);

// Metrics of the classic popups.
constexpr int kFrame = 3;  // the raised edge and a line of menu colour
constexpr int kSeparatorHeight = 9;
constexpr int kArrowColumn = 16;  // right of every item: the submenu arrow
constexpr int kScrollArea = 14;   // the arrow areas of a scrolling popup
int CheckColumn();                // left of every item: the check mark
int ItemHeight(HDC hdc);          // a string item's height in the menu font

}  // namespace platform::menu
