// The caret: one per queue, owned by the window that made it, inverted into
// that window's part of its top-level image while it shows, and the state
// the test driver reads back.
#pragma once

#include "platform/gdi/Gdi.h"

// Makes a caret for hWnd, replacing any caret: a solid block of nWidth by
// nHeight pixels (0: the border width) or, with a bitmap, the bitmap's
// size and bits (XORed, so white bits invert). (HBITMAP)1, the grey caret,
// is drawn solid. A new caret is hidden at (0, 0) until ShowCaret.
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
// Counted: each HideCaret needs a ShowCaret before the caret shows again.
// hWnd must be the caret's window, or null for whichever window has it.
// ShowCaret fails when the caret is not hidden.
BOOL HideCaret(HWND hWnd);
BOOL ShowCaret(HWND hWnd);
// The caret's top-left corner, in its window's client coordinates.
BOOL SetCaretPos(int X, int Y);
BOOL GetCaretPos(LPPOINT lpPoint);
// Milliseconds a blink phase would last. Unlike Windows, the caret never
// blinks: it stays inverted as long as it is shown, so images stay stable.
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT uMSeconds);

namespace platform {

struct CaretInfo {
    HWND hwnd = nullptr;  // null: there is no caret
    RECT rc{};            // client coordinates of hwnd
    bool bShown = false;  // no HideCaret outstanding
    bool bDrawn = false;  // inverted into the image now (shown, and not held back by painting or scrolling)
};

// The caret as the window manager has it.
CaretInfo GetCaretInfo();

}  // namespace platform
