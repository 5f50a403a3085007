// The cell tables of ShapeCells.h.
#include "tests/support/shapes/ShapeCells.h"

#include <cmath>
#include <sstream>

#include "engine/cells/NameTables.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"

namespace {

// Flattens the members of a root group into a map from cell names to states, and lists where two
// such maps differ. TakePageCells starts a path at each member of the root, whose own cells are
// left out; TakeShape records one shape and calls itself for the members below it. The maps hold
// copies and no pointers to cells, so a table taken before an edit can still be compared after the
// shapes have changed or gone.
void Take(CPageCells& cells, const std::string& strName, const CCell& cell)
{
    CShapeCellState& state = cells[strName];
    state.dNumber = cell.GetNumber();
    // A cell without a formula keeps the empty text, so a formula gained or lost shows up as a
    // difference of texts.
    if (cell.IsFormula())
        state.strFormula = static_cast<const char*>(cell.GetFormulaText());
}

void TakeShape(CPageCells& cells, const std::string& strShape, CPaint& shape)
{
    const CTransformCells& xf = *shape.GetTransformCells();
    const std::pair<const char*, const CCell*> own[] = {
        {"Width", &xf.Width},     {"Height", &xf.Height},    {"Angle", &xf.Angle},
        {"PinX", &xf.PinX},       {"PinY", &xf.PinY},        {"LocPinX", &xf.LocPinX},
        {"LocPinY", &xf.LocPinY}, {"BeginX", &shape.BeginX}, {"BeginY", &shape.BeginY},
        {"EndX", &shape.EndX},    {"EndY", &shape.EndY},
    };
    for (const auto& [pName, pCell] : own)
        Take(cells, strShape + "." + pName, *pCell);
    const CShapeControlList& controls = shape.GetControls();
    for (size_t n = 0; n < controls.size(); n++) {
        const std::string strRow = std::to_string(n + 1);
        Take(cells, strShape + ".Controls.X" + strRow, controls[n]->X);
        Take(cells, strShape + ".Controls.Y" + strRow, controls[n]->Y);
        Take(cells, strShape + ".Controls.XDyn" + strRow, controls[n]->XDyn);
        Take(cells, strShape + ".Controls.YDyn" + strRow, controls[n]->YDyn);
    }
    const CCellPointList& connections = shape.GetConnections();
    for (size_t n = 0; n < connections.size(); n++) {
        Take(cells, strShape + ".Connect.X" + std::to_string(n + 1), connections[n]->X);
        Take(cells, strShape + ".Connect.Y" + std::to_string(n + 1), connections[n]->Y);
    }
    // Sections and rows are asked for from 1 here. A shape that answers -1 for no sections skips
    // the loop.
    for (int nSection = 1; nSection <= shape.GetSectionCount(); nSection++) {
        for (int nRow = 1; nRow <= shape.GetGeometryRowCount(nSection); nRow++) {
            for (int nCell = RC_X; nCell <= RC_D; nCell++) {
                int nCode = 0;
                // A cell that is not found gets no entry, so a row that loses one is reported as
                // "missing", not as a zero.
                if (const CCell* pCell = shape.FindGeometryCell(nSection, nRow, nCell, nCode)) {
                    Take(cells,
                         strShape + ".Geometry" + std::to_string(nSection) + "." + std::to_string(nRow) + "."
                             + std::to_string(nCell),
                         *pCell);
                }
            }
        }
    }
    // Member indexes count from 0: "3/1" is the second member of the root's fourth.
    for (int i = 0; i < shape.GetMemberCount(); i++) {
        if (CPaint* pMember = shape.GetMember(i))
            TakeShape(cells, strShape + "/" + std::to_string(i), *pMember);
    }
}

}  // namespace

CPageCells TakePageCells(const CGroup& root)
{
    CPageCells cells;
    for (int i = 0; i < root.GetMemberCount(); i++) {
        if (CPaint* pMember = root.GetMember(i))
            TakeShape(cells, std::to_string(i), *pMember);
    }
    return cells;
}

std::string DifferingCells(const CPageCells& expected, const CPageCells& actual, double dTolerance, int nMax)
{
    std::ostringstream out;
    int nCount = 0;
    auto note = [&](const std::string& strName, const std::string& strWhat) {
        // With nMax 20, notes 1 to 20 are written, note 21 raises the count to 21 and writes the
        // dots, and later ones write nothing.
        if (nCount++ < nMax)
            out << strName << " " << strWhat << "\n";
        else if (nCount == nMax + 1)
            out << "...\n";
    };
    for (const auto& [strName, state] : expected) {
        const auto it = actual.find(strName);
        if (it == actual.end()) {
            note(strName, "missing");
            continue;
        }
        // The negated test also catches NaN, which compares false with everything; a plain
        // "greater than" would let it pass as equal.
        if (!(std::abs(it->second.dNumber - state.dNumber) <= dTolerance)) {
            std::ostringstream what;
            // The stream's default of 6 digits would print 100.00001 as 100 and hide the change.
            what.precision(12);
            what << state.dNumber << " became " << it->second.dNumber;
            note(strName, what.str());
        }
        if (it->second.strFormula != state.strFormula)
            note(strName, "\"" + state.strFormula + "\" became \"" + it->second.strFormula + "\"");
    }
    // Cells on both sides were compared above; this pass finds the names that only the actual
    // table has.
    for (const auto& [strName, state] : actual) {
        if (expected.find(strName) == expected.end())
            note(strName, "added");
    }
    return out.str();
}
