// Logical-to-device mapping, one piece of code for the DCs and the metafile
// player: the affine transform in the XFORM convention, the page mapping of
// the eight mapping modes with its extents, and the world-transform changes.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/gdi/Gdi.h"

namespace platform::gdi {

// Coordinates for a DC: rounded half up, kept within 2^30.
inline LONG RoundL(double v)
{
    return LONG(std::clamp(std::floor(v + 0.5), -1073741824.0, 1073741823.0));
}

// x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy (the XFORM convention).
struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    Affine Then(const Affine& b) const;  // this first, then b
    bool Invertible() const;
    Affine Inverse() const;  // of an invertible transform
    bool IsIdentity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
    bool AxisAligned() const { return m12 == 0 && m21 == 0; }
    double X(double x, double y) const { return x * m11 + y * m21 + dx; }
    double Y(double x, double y) const { return x * m12 + y * m22 + dy; }
    static Affine From(const XFORM& xf);
    XFORM ToXform() const;
};

// A world transform changed as ModifyWorldTransform does (MWT_*); false for
// a bad mode or a singular result, which leaves world unchanged.
bool ModifyWorld(Affine& world, const Affine& x, DWORD mode);

// A page mapping: logical units to device pixels.
struct PageMapping {
    int nMode = MM_TEXT;
    POINT wOrg{0, 0};
    POINT vOrg{0, 0};
    SIZE wExt{1, 1};
    SIZE vExt{1, 1};

    // Sets the mode and, as GDI does, the extents it implies for a device of
    // px pixels and mm millimetres (MM_ISOTROPIC starts from MM_LOMETRIC's;
    // MM_ANISOTROPIC keeps the ones in force). False outside the eight modes.
    bool SetMode(int mode, SIZE px, SIZE mm);
    // Extents change only in the two scalable modes (elsewhere the call is
    // ignored and succeeds); a zero extent is refused.
    bool SetExtent(bool window, SIZE ext);
    bool ScaleExtent(bool window, int xNum, int xDenom, int yNum, int yDenom);
    bool Scalable() const { return nMode == MM_ISOTROPIC || nMode == MM_ANISOTROPIC; }
    // The viewport extent in effect: isotropic mapping shrinks the longer
    // axis so that a unit is as long both ways.
    SIZE EffectiveViewportExt() const;
    // Fixed modes scale at the given pixels per millimetre.
    Affine Page(double pxPerMmX, double pxPerMmY) const;
};

}  // namespace platform::gdi
