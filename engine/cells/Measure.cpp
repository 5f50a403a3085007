// Formatting lengths in the table's units (decimal, feet and inches, 64ths of
// an inch), the unit helpers around it, the handle box test, the tolerant
// comparison and the current date and time as text. The parsers live in
// MeasureParse.cpp.
#include "engine/cells/Measure.h"

#include <climits>
#include <cmath>

#include "engine/cells/UnitTable.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberText.h"

namespace {

// The digit of dValue at the given decimal place (1 = tenths), by truncation:
// the roundings below look at one digit only, so 5.45 64ths round down.
long long DecimalDigit(double dValue, double dScale)
{
    return platform::DoubleToInt64(dValue * dScale) % 10;
}

void FormatDecimal(CString& str, double a, bool bCoarse)
{
    bool bWhole = a == std::floor(a);
    if (bCoarse) {
        if (a > 1000000.0 || (a > 0.0 && a < 0.1))
            str.Format("%0.1e", a);
        else if (!bWhole)
            str.Format("%0.1f", a);
        else
            str.Format("%0.0f", a);
    } else {
        if (a > 1000000.0 || (a > 0.0 && a < 0.001))
            str.Format("%0.4e", a);
        else if (!bWhole)
            str.Format("%0.4f", a);
        else
            str.Format("%0.0f", a);
    }
}

// Feet and inches to a thousandth. The inches are first cut to four decimals,
// rounding up only when the fifth is above 4, then printed with three.
void FormatFeetDecimalInches(CString& str, double a)
{
    double dFeet = std::floor(a);
    double dInches =
        (a - dFeet) * GetUnitFactor(UNIT_FEET_DECIMAL_INCHES) / GetUnitFactor(UNIT_INCHES_FRACTIONAL);
    if (DecimalDigit(dInches, 100000.0) > 4)
        dInches = std::ceil(dInches * 10000.0) / 10000.0;
    else
        dInches = std::floor(dInches * 10000.0) / 10000.0;
    str.Format("%d' %.3f\"", platform::DoubleToInt(dFeet), dInches);
}

// Whole inches and the rest in 64ths; a rest that rounds to a whole inch is
// carried into the whole inches.
void SplitInches(double dInches, int& nWhole, int& nNumerator, int& nDenominator)
{
    double dWhole = std::floor(dInches);
    nWhole = platform::DoubleToInt(dWhole);
    ToSixtyFourths(dInches - dWhole, nNumerator, nDenominator);
    if (nNumerator == nDenominator) {
        if (nWhole < INT_MAX)
            ++nWhole;
        nNumerator = 0;
    }
}

void FormatFeetFractionalInches(CString& str, double a)
{
    double dFeet = std::floor(a);
    double dInches = (a - dFeet) * GetUnitFactor(UNIT_FEET_FRACTIONAL_INCHES) / GetUnitFactor(UNIT_INCHES);
    int nWhole = 0, nNumerator = 0, nDenominator = 64;
    SplitInches(dInches, nWhole, nNumerator, nDenominator);
    int nFeet = platform::DoubleToInt(dFeet);
    if (nNumerator != 0)
        str.Format("%d' %d %d/%d\"", nFeet, nWhole, nNumerator, nDenominator);
    else
        str.Format("%d' %d\"", nFeet, nWhole);
}

// "5 1/2", "5 " (the blank stays), "1/2", or "0" when both parts are zero.
void FormatFractionalInches(CString& str, double a)
{
    int nWhole = 0, nNumerator = 0, nDenominator = 64;
    SplitInches(a, nWhole, nNumerator, nDenominator);
    str.Empty();
    if (nWhole != 0)
        str.Format("%d ", nWhole);
    if (nNumerator != 0) {
        CString strFraction;
        strFraction.Format("%d/%d", nNumerator, nDenominator);
        str += strFraction;
    }
    if (str.IsEmpty())
        str = "0";
}

CString& FormatIn(CString& strOut, double dValue, int nUnit, bool bSuffix, bool bCoarse)
{
    strOut.Empty();
    if (!IsValidUnit(nUnit))
        return strOut;

    double v = dValue / GetUnitFactor(nUnit);
    if (std::fabs(v) < 1e-10)
        v = 0.0;
    double a = std::fabs(v);

    switch (nUnit) {
    case UNIT_FEET_DECIMAL_INCHES:
        FormatFeetDecimalInches(strOut, a);
        break;
    case UNIT_FEET_FRACTIONAL_INCHES:
        FormatFeetFractionalInches(strOut, a);
        break;
    case UNIT_INCHES_FRACTIONAL:
        FormatFractionalInches(strOut, a);
        break;
    case UNIT_DEGREES:
    case UNIT_RADIANS:
        // Angles are not lengths: no number, only the sign and suffix below.
        break;
    default:
        FormatDecimal(strOut, a, bCoarse);
        break;
    }

    if (v < 0.0)
        strOut = "-" + strOut;
    if (bSuffix) {
        strOut += ' ';
        strOut += GetUnitAbbreviation(nUnit);
    }
    return strOut;
}

}  // namespace

CString& FormatMeasure(CString& strOut, double dValue, int nUnit, BOOL bSuffix)
{
    return FormatIn(strOut, dValue, nUnit, bSuffix != 0, false);
}

CString& FormatMeasureCoarse(CString& strOut, double dValue, int nUnit)
{
    return FormatIn(strOut, dValue, nUnit, false, true);
}

int ToDecimalUnit(int nUnit)
{
    switch (nUnit) {
    case UNIT_FEET_DECIMAL_INCHES:
    case UNIT_FEET_FRACTIONAL_INCHES:
        return UNIT_FEET;
    case UNIT_INCHES_FRACTIONAL:
        return UNIT_INCHES;
    default:
        return nUnit;
    }
}

void ToSixtyFourths(double dFraction, int& nNumerator, int& nDenominator)
{
    double s = dFraction * 64.0;
    double dRounded = DecimalDigit(s, 10.0) > 4 ? std::ceil(s) : std::floor(s);
    nNumerator = platform::DoubleToInt(dRounded);
    nDenominator = 64;
    // The denominator test only matters outside the contract (a fraction of
    // 1 or more), where halving would otherwise reach a denominator of 0.
    while (nNumerator > 0 && nNumerator % 2 == 0 && nDenominator % 2 == 0) {
        nNumerator /= 2;
        nDenominator /= 2;
    }
}

int IsPointInBox(double dLeft, double dTop, double dRight, double dBottom, double x, double y)
{
    return dLeft <= x && x <= dRight && dTop <= y && y <= dBottom;
}

int CompareWithTolerance(double a, double b, double dTolerance)
{
    if (a - b > dTolerance)
        return 1;
    if (b - a > dTolerance)
        return -1;
    return 0;
}

CString& FormatCurrentTime(CString& strOut)
{
    strOut = COleDateTime::GetCurrentTime().Format(VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT);
    return strOut;
}

CString& FormatCurrentDate(CString& strOut)
{
    strOut = COleDateTime::GetCurrentTime().Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT);
    return strOut;
}
