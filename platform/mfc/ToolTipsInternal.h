// What the class library's tooltips and flyby prompts keep for the thread:
// the one tip control that every window with tooltips shares, the tool it
// was last given, and the bar whose prompt shows in a status line. Private
// to platform/mfc (WndToolTips.cpp, ControlBarTips.cpp).
#pragma once

#include "platform/user/Tooltip.h"

class CToolTipCtrl;

namespace platform::mfc {

struct ToolTipThreadState {
    CToolTipCtrl* pToolTip = nullptr;  // owned by its window: deleted with it
    // The tool last found (its window, null when none, and id) and the
    // record it was added with.
    HWND hWndLastHit = nullptr;
    INT_PTR nLastHit = -1;
    TOOLINFO lastInfo;
    bool bLastInfo = false;
    // Flyby: the bar showing a prompt (null: none), and the last tool hit
    // (-1: none) with the bar it was hit in.
    HWND hWndLastStatus = nullptr;
    INT_PTR nLastStatus = -1;
    HWND hWndLastStatusBar = nullptr;
};

ToolTipThreadState& ToolTipState();

}  // namespace platform::mfc
