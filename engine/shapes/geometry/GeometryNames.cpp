// The exchange format's names of row kinds and row cells.
#include "engine/shapes/geometry/GeometryNames.h"

namespace {

// Index = row kind; 6 names no kind a row carries but is part of the table.
const char* const kRowElementNames[] = {"Start",      "LineTo",      "ArcTo",     "EllipseTo",
                                        "SplineKnot", "SplineStart", "SplineKnot"};
// A spline knot carries its outgoing handle in C and D besides its incoming
// one in A and B: both go to the file, or a map read back loses its curves.
// Kind 6, which only a damaged file gives a row, writes the four cells the
// format names for it, so the row's point is not lost either.
const int kRowElementCellCounts[] = {2, 2, 4, 6, 6, 4, 4};
const char* const kRowCellNames[] = {"X", "Y", "A", "B", "C", "D"};

}  // namespace

const char* GetRowElementName(int nKind)
{
    if (nKind < 0 || nKind >= static_cast<int>(sizeof(kRowElementNames) / sizeof(kRowElementNames[0])))
        return nullptr;
    return kRowElementNames[nKind];
}

int GetRowElementCellCount(int nKind)
{
    if (nKind < 0
        || nKind >= static_cast<int>(sizeof(kRowElementCellCounts) / sizeof(kRowElementCellCounts[0])))
        return 0;
    return kRowElementCellCounts[nKind];
}

const char* GetRowCellName(int nCell)
{
    if (nCell < 0 || nCell >= static_cast<int>(sizeof(kRowCellNames) / sizeof(kRowCellNames[0])))
        return nullptr;
    return kRowCellNames[nCell];
}
