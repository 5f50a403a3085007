// A route written into a connector's rows by hand, as routing writes it,
// for the tests of what a connector does with its route: the editing, the
// drawing and the undo of its handles. Header-only, for every test program
// that has shapes.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/geometry/GeometryRow.h"

// The connector's rows take the page points (its begin first, its end
// last; one point a row) relative to its box, and its route handles are
// placed on the route.
inline void WriteRouteRows(CSmartConnector& connector, const std::vector<CDPoint>& route)
{
    CGeometry* pSection = connector.GetSection(0);
    ASSERT_NE(pSection, nullptr);
    ASSERT_EQ(pSection->GetRowCount(), static_cast<int>(route.size()));
    CTransformCells& cells = *connector.GetTransformCells();
    for (int r = 0; r < pSection->GetRowCount(); ++r) {
        CGeometryRow* pRow = pSection->GetRow(r);
        const CDPoint local = connector.PageToLocal(route[static_cast<size_t>(r)]);
        pRow->X.SetValue(local.x);
        pRow->Y.SetValue(local.y);
        connector.SetCellFromCell(&pRow->X, &cells.Width);
        connector.SetCellFromCell(&pRow->Y, &cells.Height);
    }
    for (int r = 0; r < pSection->GetRowCount(); ++r) {
        pSection->GetRow(r)->UpdateGeometry();
        pSection->GetRow(r)->RecomputeSamples();
    }
    connector.PlaceRouteHandles();
}
