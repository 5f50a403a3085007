// What the scroll bar tests read of a bar: its GetScrollBarInfo record.
#pragma once

#include <gtest/gtest.h>

#include "platform/user/ScrollBar.h"

namespace wmtest {

// The record of a window's bar (OBJID_HSCROLL, OBJID_VSCROLL) or of a scroll
// bar control (OBJID_CLIENT); a failed expectation when it cannot be read.
inline SCROLLBARINFO BarInfo(HWND hwnd, LONG idObject)
{
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetScrollBarInfo(hwnd, idObject, &info));
    return info;
}

}  // namespace wmtest
