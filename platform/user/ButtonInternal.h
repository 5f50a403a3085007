// The "Button" class's state and painting, shared by its procedure
// (Button.cpp) and its drawing (ButtonPaint.cpp).
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/WindowTypes.h"

namespace platform::wm {

struct ButtonState {
    HFONT hFont = nullptr;
    HANDLE hImage = nullptr;  // not owned
    int nImageKind = IMAGE_BITMAP;
    UINT nCheck = BST_UNCHECKED;
    bool bPushed = false;     // drawn pushed in (BST_PUSHED)
    bool bFocus = false;      // has the focus (BST_FOCUS)
    bool bTracking = false;   // the left button went down on it: it holds the capture
    bool bSpaceDown = false;  // Space went down on it and is not up yet
};

// The button's kind: its BS_ type.
UINT ButtonType(DWORD style);
// Drawn as a push button: push buttons, and check boxes and radio buttons
// with BS_PUSHLIKE.
bool IsPushLike(DWORD style);

// Draws the whole button (action ODA_DRAWENTIRE), or what changed (ODA_SELECT
// for the pushed state, ODA_FOCUS for the focus; only owner-drawn buttons
// draw less than everything).
void PaintButton(HWND hwnd, HDC hdc, const ButtonState& state, UINT action);

}  // namespace platform::wm
