// The sizes of the non-client area at 96 dpi: frames, caption, scroll bars,
// and the default size and place of a new top-level window. GetSystemMetrics
// answers from these constants, and the non-client layout (WM_NCCALCSIZE,
// WM_NCHITTEST, AdjustWindowRectEx, the frame drawn) asks GetSystemMetrics,
// so a program that sizes by SM_* values meets the frame the window manager
// draws.
#pragma once

#include "platform/base/WinTypes.h"

namespace platform {

constexpr int kBorderWidth = 1;          // WS_BORDER alone
constexpr int kFixedFrameWidth = 3;      // WS_DLGFRAME, WS_CAPTION, WS_EX_DLGMODALFRAME
constexpr int kSizingFrameWidth = 4;     // WS_THICKFRAME
constexpr int kClientEdgeWidth = 2;      // WS_EX_CLIENTEDGE
constexpr int kStaticEdgeWidth = 1;      // WS_EX_STATICEDGE
constexpr int kCaptionHeight = 19;       // WS_CAPTION, including its bottom line
constexpr int kSmallCaptionHeight = 15;  // WS_CAPTION with WS_EX_TOOLWINDOW
constexpr int kScrollBarSize = 16;       // WS_VSCROLL width, WS_HSCROLL height
constexpr int kSizingCornerSize = 16;    // a corner code reaches this far along each side
constexpr int kMinimizedWidth = 160;     // a minimised window's size
constexpr int kMinimizedHeight = 24;
constexpr int kCaptionButtonSize = kCaptionHeight - 1;  // SM_CXSIZE, SM_CYSIZE
constexpr int kScreenWidth = 1024;                      // the headless screen: the whole desktop, no task bar
constexpr int kScreenHeight = 768;
constexpr int kDefaultLeft = 32;  // CW_USEDEFAULT for a top-level window
constexpr int kDefaultTop = 32;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The widths of the frame on each side of a window of this style and the
// height of its caption: the window rectangle less these is the client
// rectangle (a menu bar comes on top of this when a window has one).
struct FrameInsets {
    int nLeft = 0;
    int nTop = 0;  // frame and caption
    int nRight = 0;
    int nBottom = 0;
    int nCaption = 0;  // caption height within nTop
    int nFrame = 0;    // the outer frame's width (the sizing or border part)
};
FrameInsets GetFrameInsets(DWORD style, DWORD exStyle);

// The close button of a window cx pixels wide, in window coordinates: at the
// caption's right end, two pixels in from the frame and the caption's top,
// SM_CXSIZE - 2 wide and SM_CYSIZE - 4 high (the SM_CXSMSIZE sizes on a tool
// window's caption). Empty without a caption or WS_SYSMENU.
RECT GetCloseButtonRect(DWORD style, DWORD exStyle, int cx);

}  // namespace platform
