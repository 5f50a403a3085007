// Locale-free number parsing and formatting. The program keeps the C locale
// for numbers whatever the desktop's language: these never read the user's
// locale. Parsing is decimal only: no hexadecimal floats, no "inf" or "nan".
#pragma once

namespace platform {

// strtod without the locale: optional blanks, sign, digits, '.', digits,
// optional exponent. *end (when given) points past what was read, or at the
// start when nothing was (the result is then 0).
double StrToDouble(const char* text, char** end = nullptr);

// The same, also taking ',' as the decimal separator.
double StrToDoubleComma(const char* text, char** end = nullptr);

// strtol/atoi without surprises: decimal, optional sign, saturating at the
// 32-bit range.
long StrToLong(const char* text, char** end = nullptr);
int AtoI(const char* text);
double AtoF(const char* text);

// Double to integer without undefined behaviour: NaN gives 0, values out of
// range clamp to the type's limits; the fraction is truncated toward zero.
int DoubleToInt(double value);
// The value of a hexadecimal digit (either case), or -1 for any other char.
int HexDigitValue(char c);
long long DoubleToInt64(double value);

}  // namespace platform
