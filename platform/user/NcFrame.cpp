// The frame of a window's non-client area in the classic 3-D look: the
// raised edge of a sizing or dialog frame on the button face, the single
// line of WS_BORDER, and the sunken rings of WS_EX_CLIENTEDGE and
// WS_EX_STATICEDGE around the client area and its scroll bars.
#include "platform/user/FrameControl.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"

namespace platform::wm {

void DrawWindowFrame(HDC hdc, const RECT& rcWindow, DWORD style, DWORD exStyle)
{
    const FrameInsets in = GetFrameInsets(style, exStyle);
    RECT rc = rcWindow;
    const bool bDialogFrame = (style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0;
    if ((style & WS_THICKFRAME) != 0 || bDialogFrame) {
        // The rest of the frame's width is the face the caller filled.
        DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
    } else if ((style & WS_BORDER) != 0 && in.nFrame > 0) {
        HBRUSH hbr = GetSysColorBrush(COLOR_WINDOWFRAME);
        FrameRect(hdc, &rc, hbr);
    }
    // The extended edges sit just inside the frame, below the caption (and
    // whatever else the top holds), around the client area.
    const int nEdge = in.nLeft - in.nFrame;
    if (nEdge <= 0)
        return;
    RECT rcEdge{rcWindow.left + in.nFrame, rcWindow.top + in.nTop - nEdge, rcWindow.right - in.nFrame,
                rcWindow.bottom - in.nFrame};
    if (exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(hdc, &rcEdge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (exStyle & WS_EX_STATICEDGE)
        DrawEdge(hdc, &rcEdge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

}  // namespace platform::wm
