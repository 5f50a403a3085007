// The print settings as a document file keeps them: seven small values
// packed into the decimal digits and the fraction of one negative double,
// and the print margin stored negated beside it.
#pragma once

#include <cstdint>

struct CPackedPrint {
    int32_t nPageOrder = 1;    // 1 top to bottom, 2 left to right
    int32_t nAlign = 2;        // 1 top left, 2 centre, 3 bottom right
    int32_t nOrientation = 1;  // 1 portrait, 2 landscape
    int32_t nPrintSize = 0;    // the drawing's print sizing
    int32_t nSizeCount = 0;    // the drawing's page-count row
    int32_t nCutMarks = 0;
    int32_t nScale = 100;  // percent
};

// -(order + 10 align + 100 orientation + 1000 size + 10000 count + 100000
// cut marks + scale / 100000). Each of the six values takes one decimal
// digit and the scale five fraction digits: values outside 0..9 and
// 0..99999 are clamped so that they cannot spill into their neighbours.
double PackPrintSettings(const CPackedPrint& print);
// The reverse. A value that is not negative (NaN included) carries no print
// settings: FALSE, and the caller keeps its defaults. A scale that reads 0
// becomes 100.
bool UnpackPrintSettings(double dPacked, CPackedPrint& print);

// The margin is stored as its negation; a stored value that is not negative
// reads as 0. Out-of-range values are clamped.
double PackPrintMargin(int32_t nMargin);
int32_t UnpackPrintMargin(double dStored);
