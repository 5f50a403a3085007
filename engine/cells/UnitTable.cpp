// The measurement unit table and its lookups. The factors are the values
// documents were written with: the yard is 9150 and the foot 3050 page units,
// so twelve inches are not quite one foot, and the "mile" is 1852 m.
#include "engine/cells/UnitTable.h"

#include <string_view>

#include "platform/base/Verify.h"

namespace {

const UnitRow kUnitRows[kUnitCount] = {
    {"yards", 9150.0, "yd"},
    {"feet, decimal", 3050.0, "ft"},
    {"feet, decimal inches", 3050.0, "ft"},
    {"feet, fractional inches", 3050.0, "ft"},
    {"inches, decimal", 254.0, "in"},
    {"inches, fractional", 254.0, "in"},
    {"meters", 10000.0, "m"},
    {"centimeters", 100.0, "cm"},
    {"millimeters", 10.0, "mm"},
    {"kilometers", 10000000.0, "km"},
    {"miles", 18520000.0, "mi"},
    {"degrees", 0.01745329251994, "deg"},
    {"points", 3.52777777777778, "pt"},
    {"radians", 1.0, "rad"},
};

const UnitRow kNoRow = {"", 1.0, ""};

}  // namespace

BOOL IsValidUnit(int nUnit)
{
    return nUnit >= 0 && nUnit < kUnitCount;
}

const UnitRow& GetUnitRow(int nUnit)
{
    VERIFY(IsValidUnit(nUnit));
    return IsValidUnit(nUnit) ? kUnitRows[nUnit] : kNoRow;
}

LPCTSTR GetUnitLongName(int nUnit)
{
    return GetUnitRow(nUnit).pszLongName;
}

double GetUnitFactor(int nUnit)
{
    return GetUnitRow(nUnit).dFactor;
}

LPCTSTR GetUnitAbbreviation(int nUnit)
{
    return GetUnitRow(nUnit).pszAbbreviation;
}

int FindUnitAbbreviation(LPCTSTR pszText, int nLength)
{
    if (!pszText || nLength < 0)
        return -1;
    std::string_view text(pszText, static_cast<size_t>(nLength));
    for (int nRow = 0; nRow < kUnitCount; ++nRow) {
        if (text == kUnitRows[nRow].pszAbbreviation)
            return nRow + 1;
    }
    return -1;
}

int LookupUnit(LPCTSTR pszText)
{
    if (!pszText)
        return -1;
    while (*pszText == ' ')
        ++pszText;
    std::string_view text(pszText);
    if (text.empty())
        return -1;
    if (text.back() == '.')
        text.remove_suffix(1);

    int nFound = FindUnitAbbreviation(text.data(), static_cast<int>(text.size()));
    if (nFound > 0)
        return nFound;
    // The compound units have no abbreviation of their own in the table;
    // formulas name them with these words.
    if (text == "f_i")
        return UNIT_FEET_DECIMAL_INCHES + 1;
    if (text == "f_if")
        return UNIT_FEET_FRACTIONAL_INCHES + 1;
    if (text == "in_f")
        return UNIT_INCHES_FRACTIONAL + 1;
    return -1;
}
