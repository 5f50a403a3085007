// CDragOutline: the frame a captured drag shows on the screen where the
// dragged thing would go (a control bar's dock or float place). Where the
// host shows what is drawn on the screen DC it is inverted there, so that
// drawing it twice takes it away; a desktop host, which shows no screen
// drawing, gets four thin windows of ours above every other window instead.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform {

class CDragOutline {
public:
    CDragOutline() = default;
    ~CDragOutline();  // takes the outline away
    CDragOutline(const CDragOutline&) = delete;
    CDragOutline& operator=(const CDragOutline&) = delete;

    // Shows a frame nThickness pixels wide just inside rc (screen
    // coordinates) in place of the one shown before; an empty rectangle or
    // a thickness of 0 or less shows none.
    void Show(const RECT& rc, int nThickness);
    void Hide();

    bool IsShown() const { return m_bShown; }
    const RECT& Rect() const { return m_rc; }
    int Thickness() const { return m_nThickness; }
    // The outline's windows while it shows where the host takes them (null
    // otherwise), in the order top, bottom, left, right.
    HWND Window(int nEdge) const { return m_hwndEdges[nEdge]; }

private:
    void Invert() const;
    void PlaceWindows();

    bool m_bShown = false;
    bool m_bWindows = false;  // shown as windows, not inverted
    RECT m_rc{};
    int m_nThickness = 0;
    HWND m_hwndEdges[4] = {};
};

}  // namespace platform
