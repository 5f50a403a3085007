// CPictureWindow: a test window painted the way a map view paints. Every
// pixel is composed in a picture compatible with the screen, of the client's
// size (at least 10 by 10, made again at every WM_SIZE), and copied with one
// blit; the pattern follows an origin, and a scroll moves the window's pixels
// and the picture's with ScrollDC and composes only the strip uncovered.
#pragma once

#include "platform/user/Window.h"

namespace wmtest {

class CPictureWindow {
public:
    // A window of that style (WS_CHILD needs a parent) over rc, in its
    // parent's client coordinates or on the screen.
    CPictureWindow(HWND hwndParent, const RECT& rc, DWORD style);
    ~CPictureWindow();  // destroys the window if it is still there
    CPictureWindow(const CPictureWindow&) = delete;
    CPictureWindow& operator=(const CPictureWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    POINT Origin() const { return m_origin; }
    // The picture's bitmap (null when it could not be made) and its size.
    HBITMAP Picture() const { return m_hbm; }
    SIZE PictureSize() const;

    // Moves the origin by (dx, dy) as the view's scroll does: the window's
    // pixels and the picture's move by that amount; the window's uncovered
    // region, grown by 8 pixels on each side, is composed in the picture and
    // copied to the window. The regions ScrollDC reported for the window and
    // the picture are copied into the caller's regions (when not null).
    void ScrollBy(int dx, int dy, HRGN hrgnWindowUncovered = nullptr, HRGN hrgnPictureUncovered = nullptr);

    // The colour of a point of the pattern: client point p shows the
    // pattern's point p - origin, so a scroll by d moves the pattern by d.
    static COLORREF PatternAt(int x, int y);
    // Writes the pattern of client rectangle rc, at the given origin, into hdc.
    static void Compose(HDC hdc, const RECT& rc, POINT origin);

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void MakePicture(int cx, int cy);
    void FreePicture();

    HWND m_hwnd = nullptr;
    POINT m_origin{0, 0};
    HDC m_hdc = nullptr;      // owned memory DC, compatible with the screen
    HBITMAP m_hbm = nullptr;  // owned, selected into m_hdc
    HGDIOBJ m_hOld = nullptr;
};

}  // namespace wmtest
