// CTransform: a shape's placement on its page: the position, the rotation in
// radians and a sign for each axis (+1, or -1 when the shape is flipped on
// that axis). The shape classes build and apply it; here it is only the
// record, copied by value.
#pragma once

#include <cstdint>

class CTransform {
public:
    CTransform() = default;
    CTransform(double dx, double dy, double dAngle, int32_t nFlipX = 1, int32_t nFlipY = 1)
        : x(dx)
        , y(dy)
        , angle(dAngle)
        , flipX(nFlipX)
        , flipY(nFlipY)
    {
    }

    bool operator==(const CTransform& other) const = default;

    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    int32_t flipX = 1;
    int32_t flipY = 1;
};
