// Even-odd crossings of a pixel's row left of the pixel.
#include "engine/shapes/geometry/PixelCrossings.h"

#include <cstdint>

namespace {

// Coordinates are held to the region's coordinate space, so the products
// below stay within 64 bits.
constexpr int64_t kLimit = int64_t(1) << 27;

int64_t Clamp(LONG v)
{
    const int64_t d = v;
    return d < -kLimit ? -kLimit : (d > kLimit ? kLimit : d);
}

// Floor of a / b for b > 0.
int64_t FloorDivide(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

int CountPixelCrossings(const POINT* pPoints, int nCount, POINT pixel)
{
    if (pPoints == nullptr || nCount < 3)
        return 0;
    const int64_t y = Clamp(pixel.y);
    const int64_t x = Clamp(pixel.x);
    int nCrossings = 0;
    for (int k = 0; k < nCount; ++k) {
        const POINT& p = pPoints[k];
        const POINT& q = pPoints[k + 1 < nCount ? k + 1 : 0];
        const int64_t y0 = Clamp(p.y);
        const int64_t y1 = Clamp(q.y);
        // An edge crosses the centres of the rows from its upper end up to,
        // but not including, its lower end; a level edge crosses none.
        if (y0 == y1 || y < (y0 < y1 ? y0 : y1) || y >= (y0 < y1 ? y1 : y0))
            continue;
        const int64_t x0 = Clamp(p.x);
        const int64_t x1 = Clamp(q.x);
        // The first column whose centre lies on or right of the edge at the
        // row's centre y + 0.5: ceil(xEdge - 0.5), in integers.
        int64_t num = (2 * y + 1 - 2 * y0) * (x1 - x0) - (y1 - y0);
        int64_t den = 2 * (y1 - y0);
        if (den < 0) {
            num = -num;
            den = -den;
        }
        const int64_t column = x0 - FloorDivide(-num, den);
        if (column <= x)
            ++nCrossings;
    }
    return nCrossings;
}
