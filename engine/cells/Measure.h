// Lengths as the user sees and types them: formatting a page-unit value in one
// of the table's units (feet and inches, 64ths of an inch included), parsing a
// typed length with an optional unit word, and three small shared helpers (the
// handle box test, the tolerant comparison, the current date and time as text).
// Plain functions without state; the program and the dialog library share them.
#pragma once

#include "platform/base/String.h"

// The longest part a feet-and-inch or fraction parser collects.
constexpr int kMeasurePartMax = 20;

// Writes dValue (page units) in unit nUnit and returns strOut. Magnitudes
// below 1e-10 in the unit are 0 and get no sign. Decimal units use "%0.4e"
// above 1000000 and below 0.001, "%0.4f" for fractions, "%0.0f" for whole
// numbers; unit 2 gives "5' 6.004\"", unit 3 "5' 3 1/2\"", unit 5 "5 1/2"
// (whole inches alone keep their blank: "5 "; nothing at all is "0"). The
// angle units write no number. With bSuffix a blank and the abbreviation
// follow. A unit outside the table gives an empty text.
CString& FormatMeasure(CString& strOut, double dValue, int nUnit, BOOL bSuffix);

// The same with one decimal ("%0.1e" above 1000000 and below 0.1) and never a
// suffix; the formula functions show values this way.
CString& FormatMeasureCoarse(CString& strOut, double dValue, int nUnit);

// Reads a typed length in unit nUnit and returns page units. The first ','
// becomes '.', and trailing blanks are cut off strText. A known unit word at
// the end overrides nUnit, except that "ft" keeps a foot unit's form and "in"
// an inch unit's. Angle units and units outside 0 to 12 read as 0. Malformed
// numbers read as far as they go; nothing is reported.
double ParseMeasure(CString& strText, int nUnit);

// Reads a number and an optional unit word after it. The first ',' of
// strText becomes '.'. With a known word the number is scaled by its factor;
// with none, by the factor of nDefaultUnit (-1: stored unscaled). Returns 1,
// or 0 for an unknown word, leaving dValue untouched.
int ParseValueWithUnit(CString& strText, double& dValue, int nDefaultUnit);

// 1 + the first row whose abbreviation equals the text after its leading
// blanks (case-sensitive), or -1. One trailing '.' is removed from strText.
int LookupUnitAbbreviation(CString& strText);

// The decimal unit of a compound one: 2 and 3 give 1, 5 gives 4; any other
// index comes back unchanged.
int ToDecimalUnit(int nUnit);

// A fraction of an inch (0 <= dFraction < 1) in 64ths, reduced: 0.5 gives
// 1/2, 0.999 gives 1/1 (the caller carries it into the whole inches), and a
// zero numerator keeps the denominator 64.
void ToSixtyFourths(double dFraction, int& nNumerator, int& nDenominator);

// Collects the next feet or inch part at pszCursor into pBuffer: every '-',
// every digit and the first '.', skipping all else. Returns 1 when ended by
// "'", 2 when ended by '"' (the mark is consumed), 0 at the end of the text
// or after kMeasurePartMax characters (or nBufferLength - 1, if smaller).
// pBuffer is always terminated; the cursor is left after what was read.
int ParseFeetInchPart(const char*& pszCursor, char* pBuffer, int nBufferLength);

// Reads "[-]whole numerator/denominator[\"]", either part optional, and
// advances the cursor. A '-' in the first word makes the result negative.
// Decimal points are not digits: "5.5" reads as 55. pBuffer is scratch room
// of nBufferLength bytes for the digits (at most kMeasurePartMax are kept).
double ParseFraction(const char*& pszCursor, char* pBuffer, int nBufferLength);

// Non-zero when left <= x <= right and top <= y <= bottom (edges included).
int IsPointInBox(double dLeft, double dTop, double dRight, double dBottom, double x, double y);

// 1 when a - b > tolerance, -1 when b - a > tolerance, else 0 (a difference
// of exactly the tolerance counts as equal).
int CompareWithTolerance(double a, double b, double dTolerance);

// The current local time, or date, in the user's format; returns strOut.
CString& FormatCurrentTime(CString& strOut);
CString& FormatCurrentDate(CString& strOut);
