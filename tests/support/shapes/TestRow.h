// The geometry row of the shape tests: a row of any kind with the parameter
// cells A to D that the real row classes add, so tests can place rows of
// every kind without the drawing code of the real ones.
#pragma once

#include "engine/cells/TypedCells.h"
#include "engine/shapes/geometry/GeometryRow.h"

class CPaint;

class CTestRow : public CGeometryRow {
public:
    // A row of the kind, owned by nobody until a section takes it.
    explicit CTestRow(int nKind);
    // A row of the kind with plain values X and Y.
    CTestRow(CPaint* pOwner, int nKind, double x, double y);
    CCell* GetCell(int nIndex) override;

    CDoubleCell A;
    CDoubleCell B;
    CDoubleCell C;
    CDoubleCell D;
};
