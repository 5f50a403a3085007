// The measurement unit table: fourteen units {long name, factor, abbreviation}.
// A row's index is the measurement unit that documents and the "MeasureIndex"
// setting store, so the order and the factors never change. Lengths are in
// page units (0.1 mm) per unit, angles in radians per unit.
#pragma once

#include "platform/base/WinTypes.h"

// Row indexes of the table. The three foot rows and the two inch rows share
// factor and abbreviation and differ only in how lengths are formatted.
enum MeasureUnit : int {
    UNIT_YARDS = 0,
    UNIT_FEET = 1,
    UNIT_FEET_DECIMAL_INCHES = 2,
    UNIT_FEET_FRACTIONAL_INCHES = 3,
    UNIT_INCHES = 4,
    UNIT_INCHES_FRACTIONAL = 5,
    UNIT_METERS = 6,
    UNIT_CENTIMETERS = 7,
    UNIT_MILLIMETERS = 8,
    UNIT_KILOMETERS = 9,
    UNIT_MILES = 10,
    UNIT_DEGREES = 11,
    UNIT_POINTS = 12,
    UNIT_RADIANS = 13,
};

constexpr int kUnitCount = 14;

struct UnitRow {
    LPCTSTR pszLongName;      // "feet, decimal inches"
    double dFactor;           // page units (or radians) per unit
    LPCTSTR pszAbbreviation;  // "ft"
};

// TRUE for 0 to 13. Unit indexes read from documents or settings are checked
// with this before a row is asked for.
BOOL IsValidUnit(int nUnit);

// Row access. An index outside 0 to 13 is a caller's fault: it trips VERIFY
// and gets an empty row with the factor 1.
const UnitRow& GetUnitRow(int nUnit);
LPCTSTR GetUnitLongName(int nUnit);
double GetUnitFactor(int nUnit);
LPCTSTR GetUnitAbbreviation(int nUnit);

// 1 + the first row (from row 0) whose abbreviation equals the text exactly
// (byte for byte, case-sensitive), or -1. No blanks are skipped and no '.'
// is dropped; this is the comparison both lookups share.
int FindUnitAbbreviation(LPCTSTR pszText, int nLength);

// The formula compiler's lookup: leading spaces are skipped and one trailing
// '.' dropped ("in." is "in"); then 1 + the first row whose abbreviation
// matches, else 3 for "f_i", 4 for "f_if", 6 for "in_f", else -1. The
// compiler lower-cases formula text first; the comparison itself is
// case-sensitive. "ft" always gives 2 and "in" 5 (the first row of their
// group). The caller scales a number by GetUnitFactor(result - 1).
int LookupUnit(LPCTSTR pszText);
