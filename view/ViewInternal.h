// What the map view's sources share besides the drawing's helpers
// (VelmoraViewDrawInternal.h): the limit of the drags' outlines, their pen,
// the editing's degree, resource texts and small point tests. Nothing
// outside view/ includes this header.
#pragma once

#include <cmath>

#include "engine/cells/DRect.h"
#include "engine/cells/EngineMath.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPaint;

namespace view_support {

// Up to this many moved or dropped objects show their own outlines; more
// show one frame around all of them.
inline constexpr int kMaxOutlinedObjects = 12;
// The drags' pen: white, inverting what lies under it.
inline constexpr COLORREF kXorWhite = RGB(255, 255, 255);
// One degree with pi as the engine writes it.
inline constexpr double kDegree = kEnginePi / 180;
static_assert(kDegree == 0.017453292519444445);

// A resource string (empty when the module lacks it).
inline CString LoadText(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    return strText;
}

// Whether both coordinates are numbers.
inline bool IsFinite(const CDPoint& pt)
{
    return std::isfinite(pt.x) && std::isfinite(pt.y);
}

// The middle of the object's own box, on the page.
CDPoint GetCentre(const CPaint* pShape);

}  // namespace view_support
