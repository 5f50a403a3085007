// GetSystemMetrics: the fixed 96-dpi values; the frame and caption sizes are
// those of FrameMetrics.h, which the non-client code draws and hit-tests;
// the screen and the double-click box are the host's.
#include "platform/host/Host.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/SystemValues.h"

using namespace platform;

// Answers an index through a single switch and keeps no state, so a call depends on nothing but
// its argument and the host. The screen size and the double-click box are read from the host's
// desktop metrics at the time of the call; the other answers are frame constants or literals.
// SystemParametersInfo builds its work area from the two screen sizes given here.
int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CXVIRTUALSCREEN:
        return GetHost().GetDesktopMetrics().cxScreen;
    case SM_CYSCREEN:
    case SM_CYMAXIMIZED:
    case SM_CYVIRTUALSCREEN:
        return GetHost().GetDesktopMetrics().cyScreen;
    case SM_CYFULLSCREEN:
        // Only the height gives up room for a caption: the full-screen width above is the plain
        // screen width.
        return GetHost().GetDesktopMetrics().cyScreen - kCaptionHeight;  // a maximised client area
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
        // The virtual screen is the one screen, so it starts at the origin and has the screen's
        // own size; this agrees with SM_CMONITORS answering 1.
        return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return kScrollBarSize;
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CYSMCAPTION:
        return kSmallCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorderWidth;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kFixedFrameWidth;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kSizingFrameWidth;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kClientEdgeWidth;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return kCaptionButtonSize;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
        // SystemParametersInfo reports the same difference as iSmCaptionWidth and
        // iSmCaptionHeight, so the two must change together.
        return kSmallCaptionHeight - 1;
    case SM_CYMENU:
        return kCaptionHeight + 1;  // the bar's height, with its bottom line
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return kCaptionButtonSize;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXMINIMIZED:
        return kMinimizedWidth;
    case SM_CYMINIMIZED:
        return kMinimizedHeight;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        // A sizing frame above and below plus the caption, which leaves a client area of no
        // height.
        return 2 * kSizingFrameWidth + kCaptionHeight;
    case SM_CXDOUBLECLK:
        return GetHost().GetDesktopMetrics().cxDoubleClick;
    case SM_CYDOUBLECLK:
        return GetHost().GetDesktopMetrics().cyDoubleClick;
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_MOUSEWHEELPRESENT:
        return TRUE;
    case SM_CMONITORS:
        return 1;
    case SM_SWAPBUTTON:
    case SM_MENUDROPALIGNMENT:
        return 0;
    default:
        // A caller cannot tell an unknown index from a metric whose value really is 0, such as
        // SM_SWAPBUTTON.
        return 0;
    }
}
