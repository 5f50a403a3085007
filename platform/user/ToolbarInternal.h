// What the files of the toolbar control share: its state behind the window's
// extra bytes, the layout of its buttons, its painting and its mouse input.
#pragma once

#include <vector>

#include "platform/user/Toolbar.h"

namespace platform::wm::toolbar {

struct Button {
    TBBUTTON tb;
    int cx = 0;  // TBIF_SIZE of a button; 0: the button size
};

struct State {
    std::vector<Button> buttons;
    HIMAGELIST hImageList = nullptr;  // not owned
    SIZE sizeButton{TB_DEFAULTBUTTONCX, TB_DEFAULTBUTTONCY};
    SIZE sizeBitmap{TB_DEFAULTBITMAPCX, TB_DEFAULTBITMAPCY};
    DWORD dwExStyle = 0;
    int nIndent = 0;
    HWND hwndNotify = nullptr;  // the creation parent, or TB_SETPARENT's
    HWND hwndTooltips = nullptr;
    HFONT hFont = nullptr;
    int nHot = -1;       // the button under the pointer (flat style)
    int nPressed = -1;   // the button a mouse press holds, with the capture
    int nDropDown = -1;  // the button whose arrow is down during TBN_DROPDOWN
};

State* StateOf(HWND hwnd);

// --- Layout (ToolbarLayout.cpp) --------------------------------------------
// Every button's rectangle in client coordinates; empty for hidden ones.
std::vector<RECT> ButtonRects(HWND hwnd, const State& s);
// The size the buttons take (from the client's top-left corner).
SIZE LayoutSize(HWND hwnd, const State& s);
int RowCount(HWND hwnd, const State& s);
bool HasArrowPart(HWND hwnd, const State& s, const Button& b);
// The item under the point, separators included; -1 for none.
int ItemAt(HWND hwnd, const State& s, POINT pt);
// TB_SETROWS: wraps the buttons into that many rows of about even width;
// where that cannot be, into more (bLarger) or fewer rows.
void WrapIntoRows(HWND hwnd, State& s, int nRows, bool bLarger, RECT* prc);
// TB_AUTOSIZE: the window as high as its rows, along its parent.
void AutoSize(HWND hwnd, const State& s);

// --- Painting (ToolbarPaint.cpp) --------------------------------------------
void Paint(HWND hwnd, const State& s);

// --- Input (ToolbarInput.cpp) -----------------------------------------------
void OnButtonDown(HWND hwnd, State& s, POINT pt);
void OnMouseMove(HWND hwnd, State& s, POINT pt);
void OnButtonUp(HWND hwnd, State& s, POINT pt);
void OnMouseLeave(HWND hwnd, State& s);
// The press ends without a command (capture lost, cancel mode).
void CancelPress(HWND hwnd, State& s);
void SetHot(HWND hwnd, State& s, int nHot);

// Checks or unchecks a button; checking one of a check group unchecks the
// others of its run of TBSTYLE_CHECKGROUP buttons.
void CheckButton(HWND hwnd, State& s, int nIndex, bool bCheck);

// Invalidates one button's rectangle (erasing, for the transparent look).
void InvalidateButton(HWND hwnd, const State& s, int nIndex);

}  // namespace platform::wm::toolbar
