// Every cell of the shapes of a page, as a name-to-state table that two
// moments of one page can be compared by: each cell's number and, when it
// holds one, its formula. Names are the shape's path of member indexes and
// the cell's name ("3/1.Controls.Y2").
#pragma once

#include <map>
#include <string>

class CGroup;

struct CShapeCellState {
    double dNumber = 0.0;
    std::string strFormula;
};
using CPageCells = std::map<std::string, CShapeCellState>;

// The transform cells, the ends, the controls, the connection points and
// the geometry rows of every member of the root, however deep.
CPageCells TakePageCells(const CGroup& root);
// The names of the cells whose numbers differ by more than dTolerance or
// whose formulas differ, and of the cells only one side has; empty when the
// two agree. At most nMax names, then "...".
std::string DifferingCells(const CPageCells& expected, const CPageCells& actual, double dTolerance = 1e-6,
                           int nMax = 20);
