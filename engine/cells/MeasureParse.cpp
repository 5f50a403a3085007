// Reading typed lengths: a number with an optional unit word, the
// feet-and-inch forms (5' 3.5") and fractional inches (5 1/2"). Every part
// is collected into a bounded buffer of at most kMeasurePartMax characters;
// numbers are read locale-free and decimal only.
#include "engine/cells/Measure.h"

#include <algorithm>
#include <cmath>

#include "engine/cells/UnitTable.h"
#include "platform/base/NumberText.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// How many characters a part may collect into a buffer of nBufferLength
// bytes, keeping room for the terminator.
int PartLimit(int nBufferLength)
{
    return std::min(kMeasurePartMax, nBufferLength - 1);
}

void ReplaceFirstComma(CString& strText)
{
    int nComma = strText.Find(',');
    if (nComma >= 0)
        strText.SetAt(nComma, '.');
}

bool IsFootUnit(int nUnit)
{
    return nUnit >= UNIT_FEET && nUnit <= UNIT_FEET_FRACTIONAL_INCHES;
}

bool IsInchUnit(int nUnit)
{
    return nUnit == UNIT_INCHES || nUnit == UNIT_INCHES_FRACTIONAL;
}

// The unit that a trailing unit word selects. "ft" and "in" always find the
// first row of their group, so they leave a foot or inch unit in its form.
int ApplyUnitWord(CString& strText, int nUnit)
{
    int nEnd = strText.GetLength();
    while (nEnd > 0 && strText[nEnd - 1] == ' ')
        --nEnd;
    if (nEnd == 0)
        return nUnit;  // blanks only: no word to look at
    strText = strText.Left(nEnd);
    int nStart = nEnd;
    while (nStart > 0 && strText[nStart - 1] != ' ')
        --nStart;
    CString strWord = strText.Mid(nStart);
    int nFound = LookupUnitAbbreviation(strWord) - 1;
    if (nFound < 0)
        return nUnit;
    if ((IsFootUnit(nFound) && IsFootUnit(nUnit)) || (IsInchUnit(nFound) && IsInchUnit(nUnit)))
        return nUnit;
    return nFound;
}

// "5' 3.5\"", "5'", "3.5\"" or "5" (feet); with bFractional the inches after
// the feet mark read as "3 1/2\"". A minus sign on either part makes the
// whole length negative.
double ParseFeetAndInches(const char* pszText, bool bFractional)
{
    char buffer[kMeasurePartMax + 1] = {};
    const char* p = pszText;
    double dFeet = 0.0;
    double dInches = 0.0;
    int nMark = ParseFeetInchPart(p, buffer, sizeof(buffer));
    double dPart = platform::StrToDouble(buffer);
    if (nMark == 2) {
        dInches = dPart;
    } else {
        dFeet = dPart;
        if (nMark == 1) {
            if (bFractional) {
                dInches = ParseFraction(p, buffer, sizeof(buffer));
            } else {
                ParseFeetInchPart(p, buffer, sizeof(buffer));
                dInches = platform::StrToDouble(buffer);
            }
        }
    }
    // The sign bit, not "< 0": "-0' 6\"" is a negative length too, and it is
    // what FormatMeasure writes for minus half a foot.
    bool bNegative = false;
    if (std::signbit(dFeet)) {
        bNegative = true;
        dFeet = -dFeet;
    }
    if (std::signbit(dInches)) {
        bNegative = true;
        dInches = -dInches;
    }
    double dValue =
        dFeet * GetUnitFactor(UNIT_FEET_DECIMAL_INCHES) + dInches * GetUnitFactor(UNIT_INCHES_FRACTIONAL);
    return bNegative ? -dValue : dValue;
}

}  // namespace

double ParseMeasure(CString& strText, int nUnit)
{
    ReplaceFirstComma(strText);
    nUnit = ApplyUnitWord(strText, nUnit);
    if (nUnit < 0 || nUnit > UNIT_POINTS || nUnit == UNIT_DEGREES)
        return 0.0;

    switch (nUnit) {
    case UNIT_FEET_DECIMAL_INCHES:
        return ParseFeetAndInches(strText, false);
    case UNIT_FEET_FRACTIONAL_INCHES:
        return ParseFeetAndInches(strText, true);
    case UNIT_INCHES_FRACTIONAL: {
        char buffer[kMeasurePartMax + 1] = {};
        const char* p = strText;
        return ParseFraction(p, buffer, sizeof(buffer)) * GetUnitFactor(UNIT_INCHES_FRACTIONAL);
    }
    default:
        return platform::StrToDouble(strText) * GetUnitFactor(nUnit);
    }
}

int ParseValueWithUnit(CString& strText, double& dValue, int nDefaultUnit)
{
    ReplaceFirstComma(strText);
    LPCTSTR pszText = strText;
    char* pszEnd = nullptr;
    double dNumber = platform::StrToDouble(pszText, &pszEnd);
    int nUnit = nDefaultUnit;
    if (pszEnd && *pszEnd) {
        CString strUnit(pszEnd);
        int nFound = LookupUnitAbbreviation(strUnit);
        if (nFound < 0)
            return 0;  // dValue is left as it was
        nUnit = nFound - 1;
    }
    // A default outside the table is taken as none.
    if (IsValidUnit(nUnit))
        dNumber *= GetUnitFactor(nUnit);
    dValue = dNumber;
    return 1;
}

int LookupUnitAbbreviation(CString& strText)
{
    int nLength = strText.GetLength();
    if (nLength > 0 && strText[nLength - 1] == '.') {
        strText.Delete(nLength - 1);
        --nLength;
    }
    int nStart = 0;
    while (nStart < nLength && strText[nStart] == ' ')
        ++nStart;
    LPCTSTR pszText = strText;
    return FindUnitAbbreviation(pszText + nStart, nLength - nStart);
}

int ParseFeetInchPart(const char*& pszCursor, char* pBuffer, int nBufferLength)
{
    if (!pBuffer || nBufferLength <= 0)
        return 0;
    pBuffer[0] = '\0';
    if (!pszCursor)
        return 0;

    int nLimit = PartLimit(nBufferLength);
    int nCount = 0;
    bool bPoint = false;
    int nResult = 0;
    while (*pszCursor && nCount < nLimit) {
        char c = *pszCursor++;
        if (c == '\'') {
            nResult = 1;
            break;
        }
        if (c == '"') {
            nResult = 2;
            break;
        }
        if (c == '.') {
            if (bPoint)
                continue;
            bPoint = true;
        } else if (c != '-' && !IsDigit(c)) {
            continue;
        }
        pBuffer[nCount++] = c;
    }
    pBuffer[nCount] = '\0';
    return nResult;
}

double ParseFraction(const char*& pszCursor, char* pBuffer, int nBufferLength)
{
    if (!pszCursor || !pBuffer || nBufferLength <= 0)
        return 0.0;
    const char*& p = pszCursor;
    int nLimit = PartLimit(nBufferLength);

    // First word: the whole part, or the numerator when a '/' ends it.
    while (*p == ' ')
        ++p;
    bool bNegative = false;
    int nCount = 0;
    while (*p && *p != ' ' && *p != '/' && nCount < nLimit) {
        char c = *p++;
        if (c == '"') {
            pBuffer[nCount] = '\0';
            double dNumber = platform::StrToDouble(pBuffer);
            return bNegative ? -dNumber : dNumber;
        }
        if (c == '-')
            bNegative = true;
        else if (IsDigit(c))
            pBuffer[nCount++] = c;
    }
    pBuffer[nCount] = '\0';

    double dWhole = 0.0;
    double dNumerator = 0.0;
    if (*p == '/') {
        dNumerator = platform::StrToDouble(pBuffer);
        ++p;
    } else {
        dWhole = platform::StrToDouble(pBuffer);
        while (*p == ' ')
            ++p;
        nCount = 0;
        while (*p && *p != '/' && nCount < nLimit) {
            char c = *p++;
            if (c == '"')
                return bNegative ? -dWhole : dWhole;
            if (IsDigit(c))
                pBuffer[nCount++] = c;
        }
        pBuffer[nCount] = '\0';
        dNumerator = platform::StrToDouble(pBuffer);
        if (*p == '/')
            ++p;
    }

    // The denominator, up to the inch mark or the end.
    nCount = 0;
    while (*p && *p != '"' && nCount < nLimit) {
        char c = *p++;
        if (IsDigit(c))
            pBuffer[nCount++] = c;
    }
    pBuffer[nCount] = '\0';
    if (*p == '"')
        ++p;
    double dDenominator = platform::StrToDouble(pBuffer);

    double dValue = dWhole;
    if (dDenominator != 0.0)
        dValue += dNumerator / dDenominator;
    return bNegative ? -dValue : dValue;
}
