// The view's scrolling zone, rectangle scaling and the font size ladder (see
// ViewGeometryUtil.h).
#include "engine/cells/ViewGeometryUtil.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/base/NumberText.h"

namespace {

// Independent helpers for scrolling, rectangle scaling and font size steps; both font functions
// search this ladder by bisection, so its entries must stay in ascending order.
constexpr int kFontLadder[] = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

}  // namespace

BOOL IsPointInScrollBorder(POINT point, const RECT& clientRect, SIZE borderSize)
{
    // 64-bit arithmetic: edges near the LONG limits must not overflow.
    const long long x = point.x;
    const long long y = point.y;
    const long long right = clientRect.right;
    const long long bottom = clientRect.bottom;
    // The comparisons are strict, so a point exactly on an edge does not count: with right 800 and
    // cx 16, x from 785 to 799 matches.
    return (0 < x && x < borderSize.cx) || (0 < y && y < borderSize.cy)
        || (right - borderSize.cx < x && x < right) || (bottom - borderSize.cy < y && y < bottom);
}

void ScaleRectToOrigin(RECT& rect, double factor)
{
    // Both extents are taken before left and top are cleared, and in double so the subtraction
    // cannot overflow.
    const double width = std::abs(static_cast<double>(rect.right) - rect.left);
    const double height = std::abs(static_cast<double>(rect.bottom) - rect.top);
    rect.left = 0;
    rect.top = 0;
    rect.right = platform::DoubleToInt(width * factor);
    rect.bottom = platform::DoubleToInt(height * factor);
}

int NextFontSize(int size)
{
    // Finds the first step strictly above the size: 12 and 13 both give 14.
    const int* next = std::upper_bound(std::begin(kFontLadder), std::end(kFontLadder), size);
    return next == std::end(kFontLadder) ? size : *next;
}

int PrevFontSize(int size)
{
    // Finds the first step not below the size; the one before it is the answer, so 13 and 14 both
    // give 12.
    const int* atLeast = std::lower_bound(std::begin(kFontLadder), std::end(kFontLadder), size);
    return atLeast == std::begin(kFontLadder) ? size : *(atLeast - 1);
}
