// CVirtualScreen: what the headless host shows. It keeps, for each top-level
// window, a copy of its image as presented (only presented rectangles reach
// it), and composites the screen from those copies on request: the visible,
// non-minimised top-level windows in z-order, bottom first, over the desktop
// colour (COLOR_BACKGROUND), at their current places, each cut to its shape
// (SetWindowRgn).
#pragma once

#include <map>

#include "platform/gdi/Gdi.h"

namespace platform {

class CVirtualScreen {
public:
    CVirtualScreen() = default;
    ~CVirtualScreen();
    CVirtualScreen(const CVirtualScreen&) = delete;
    CVirtualScreen& operator=(const CVirtualScreen&) = delete;

    // Copies rcScreen of the window's image into its presented copy.
    void Present(HWND hwndTop, const RECT& rcScreen);

    // The screen as composited now, the size of the screen (SM_CXSCREEN x
    // SM_CYSCREEN), copied to hdcDest at (x, y).
    BOOL CopyScreen(HDC hdcDest, int x, int y);
    // Any window as presented: its window rectangle cut from its top-level
    // window's presented copy, whatever covers it on the screen. FALSE for an
    // invalid window or one whose top-level window was never presented.
    BOOL CopyWindow(HWND hwnd, HDC hdcDest, int x, int y);
    // The same pictures as new 32-bit bitmaps that the caller deletes; null
    // where the copies above fail.
    HBITMAP ScreenBitmap();
    HBITMAP WindowBitmap(HWND hwnd);

    // Forgets every copy (the driver's reset).
    void Clear();

private:
    struct Copy {
        HBITMAP hbm = nullptr;  // owned
        int cx = 0;
        int cy = 0;
    };

    // The window's copy at its window's present size (a resized copy keeps
    // its old pixels at the top left), or null for an invalid window.
    Copy* CopyFor(HWND hwndTop);
    void ForgetDeadWindows();

    std::map<HWND, Copy> m_copies;
};

}  // namespace platform
