// The colour dialog: 48 basic colours and 16 custom ones as two grids of
// swatches, the red, green and blue components as numbers 0-255 with a
// sample of the colour, and a button that keeps the colour among the
// custom ones. A dialog of ours from the platform's own template, run as a
// modal dialog owned by the caller's window; tests answer it like any other.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

// CHOOSECOLOR::Flags.
#define CC_RGBINIT 0x00000001u   // rgbResult is the colour shown first (else black)
#define CC_FULLOPEN 0x00000002u  // accepted: the component fields always show
#define CC_PREVENTFULLOPEN 0x00000004u
#define CC_SHOWHELP 0x00000008u        // accepted, no Help button
#define CC_ENABLEHOOK 0x00000010u      // accepted, the hook is not called
#define CC_ENABLETEMPLATE 0x00000020u  // accepted, the platform's template serves
#define CC_ENABLETEMPLATEHANDLE 0x00000040u
#define CC_SOLIDCOLOR 0x00000080u
#define CC_ANYCOLOR 0x00000100u

using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    // 16 colours the caller keeps: shown in the custom grid and written
    // back however the dialog ends. Null: the dialog starts them white and
    // forgets them.
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    LPCTSTR lpTemplateName = nullptr;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;

// Runs the dialog, its owner (hwndOwner's top-level window) disabled
// meanwhile. TRUE with the colour in rgbResult after OK; FALSE after Cancel
// (rgbResult unchanged), for a record of the wrong size, or when the dialog
// could not be made.
BOOL ChooseColor(LPCHOOSECOLOR lpcc);

// The dialog's controls, for the caller's tests.
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708
#define COLOR_CURRENT 709  // the sample
#define COLOR_ADD 712      // "Add to Custom Colors"
#define COLOR_BOX1 720     // the basic colours
#define COLOR_CUSTOM1 721  // the custom colours

// The swatch grid control of the dialog ("PlatformColorGrid"): cells of
// equal size filling the client area, eight to a row, a sunken swatch in
// each. The arrow keys and the mouse choose a cell; a user's choice tells
// the parent WM_COMMAND with CGN_SELCHANGE. The selected cell is framed in
// the window-text colour, with a focus rectangle inside the frame while the
// grid has the focus.
#define WC_COLORGRID "PlatformColorGrid"
#define CGN_SELCHANGE 1
// wParam: the number of colours (at most 64); lParam: the colours, copied.
#define CGM_SETCOLORS (WM_USER + 1)
// wParam: the cell to select, -1 for none; no notification. Answers the
// previous selection.
#define CGM_SETSEL (WM_USER + 2)
// The selected cell, -1 for none.
#define CGM_GETSEL (WM_USER + 3)
// wParam: a cell; the colour it shows (black outside the grid).
#define CGM_GETCOLOR (WM_USER + 4)
