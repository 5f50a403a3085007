// Packing the print settings into the view-settings record's two doubles.
#include "document/PackedPrint.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t Digit(int32_t n)
{
    return std::clamp(n, 0, 9);
}

// The integer part of a non-negative double, clamped to what an int64 holds.
int64_t WholePart(double d)
{
    if (!(d > 0.0))
        return 0;
    if (d >= 9.0e18)
        return static_cast<int64_t>(9.0e18);
    return static_cast<int64_t>(d);
}

}  // namespace

double PackPrintSettings(const CPackedPrint& print)
{
    const double dDigits = Digit(print.nPageOrder) + 10.0 * Digit(print.nAlign)
        + 100.0 * Digit(print.nOrientation) + 1000.0 * Digit(print.nPrintSize)
        + 10000.0 * Digit(print.nSizeCount) + 100000.0 * Digit(print.nCutMarks);
    const double dScale = std::clamp(print.nScale, 0, 99999) / 100000.0;
    return -(dDigits + dScale);
}

bool UnpackPrintSettings(double dPacked, CPackedPrint& print)
{
    if (!(dPacked < 0.0))
        return false;
    const double v = -dPacked;
    // The small addend keeps a fraction such as 0.00085 from reading as 84.
    const double dFraction = std::isfinite(v) ? v - std::floor(v) : 0.0;
    const auto nScale = static_cast<int16_t>(WholePart((dFraction + 0.0000001) * 100000.0));
    print.nScale = nScale == 0 ? 100 : nScale;
    int64_t n = WholePart(v);
    int32_t* const digits[] = {&print.nPageOrder, &print.nAlign,     &print.nOrientation,
                               &print.nPrintSize, &print.nSizeCount, &print.nCutMarks};
    for (int32_t* pDigit : digits) {
        *pDigit = static_cast<int32_t>(n % 10);
        n /= 10;
    }
    return true;
}

double PackPrintMargin(int32_t nMargin)
{
    return -static_cast<double>(nMargin);
}

int32_t UnpackPrintMargin(double dStored)
{
    if (!(dStored < 0.0))
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(WholePart(-dStored), INT32_MAX));
}
