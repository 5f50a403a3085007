// The mouse cursor: the shared system cursors (LoadCursor with a null
// instance), the cursor shown (SetCursor, GetCursor), the display counter
// (ShowCursor) and the confining rectangle (ClipCursor). The window manager
// keeps the state; a host shows SystemCursorId's cursor with its own.
#pragma once

#include "platform/base/Resource.h"
#include "platform/base/WinTypes.h"
#include "platform/user/Icon.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// A system cursor for a null instance and an IDC_* name; otherwise the
// CURSOR resource of that id (MAKEINTRESOURCE(id) or "#id") from the chain
// (platform::LoadCursorResource). Either is the same handle on every call
// and is never destroyed; null when neither exists.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
// Makes hCursor (null: none) the cursor shown and returns the one before.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// Adds one (bShow) to or takes one from the display counter and returns the
// new count; the cursor shows while the count is not negative.
int ShowCursor(BOOL bShow);
// Confines the cursor to lpRect (screen coordinates); null frees it.
BOOL ClipCursor(const RECT* lpRect);
// The confining rectangle: the whole screen when the cursor is free.
BOOL GetClipCursor(LPRECT lpRect);

namespace platform {

// The IDC_* number of a system cursor handle, 0 for any other cursor.
int SystemCursorId(HCURSOR hCursor);
// Whether ShowCursor's display counter lets the cursor show (not negative).
bool IsCursorShown();
// The state a test starts from: no cursor set, count 0, not confined.
void ResetCursorState();

}  // namespace platform
