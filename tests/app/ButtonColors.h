// The system's button colours, the ones a bar paints its face and its
// raised and sunken edges in, for the tests that read a bar's pixels.
#pragma once

#include "platform/user/SystemValues.h"

namespace apptest {

inline COLORREF Face()
{
    return ::GetSysColor(COLOR_BTNFACE);
}
inline COLORREF Shadow()
{
    return ::GetSysColor(COLOR_BTNSHADOW);
}
inline COLORREF Highlight()
{
    return ::GetSysColor(COLOR_BTNHIGHLIGHT);
}

}  // namespace apptest
