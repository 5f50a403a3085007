// The path shape the row tests place their rows on: the real CShape with an
// id of the test's choosing, sections built from rows of given kinds, and
// the interaction state set directly, as a drag in the view would leave it.
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace row_test {

// A row of a given kind with the parameter cells A to D that the real row
// classes add.
class CKindRow : public CGeometryRow {
public:
    explicit CKindRow(int nKind) { SetKind(nKind); }
    CCell* GetCell(int nIndex) override
    {
        switch (nIndex) {
        case ROW_CELL_A:
            return &A;
        case ROW_CELL_B:
            return &B;
        case ROW_CELL_C:
            return &C;
        case ROW_CELL_D:
            return &D;
        default:
            return CGeometryRow::GetCell(nIndex);
        }
    }
    CDoubleCell A, B, C, D;
};

class CRowShape : public CShape {
public:
    explicit CRowShape(int nID = 0) { SetID(nID); }

    // Appends a section whose rows are CKindRows of the kinds given, and
    // answers it.
    CGeometry* AddSection(std::initializer_list<int> rowKinds)
    {
        auto pOwned = std::make_unique<CGeometry>(this);
        CGeometry* pSection = pOwned.get();
        AppendSection(std::move(pOwned));
        for (int nKind : rowKinds)
            pSection->AddRow(std::make_unique<CKindRow>(nKind));
        return pSection;
    }
    void SetInteraction(int nState) { m_InteractionState = nState; }
};

}  // namespace row_test
