// The path shape the row tests place their rows on: the real CShape with an
// id of the test's choosing, sections built from rows of given kinds, and
// the interaction state set directly, as a drag in the view would leave it.
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/support/shapes/TestRow.h"

namespace row_test {

// The rows the sections hold: a kind with the parameter cells A to D that the
// real row classes add.
using CKindRow = ::CTestRow;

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
