// The drawing of DocumentUndoFixture.h with path shapes to edit: the tests of
// a shape's undoable edits and style changes record transactions the way a
// command does and read back which kinds were recorded.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/shapes/Shape.h"
#include "tests/document/DocumentUndoFixture.h"

// A path shape that behaves as a line.
class CLineShape : public CShape {
public:
    CLineShape() { m_2D = 0; }
};

class ShapeUndoFixture : public DocumentFixture {
protected:
    // Adds the shape (a path shape without sections unless given) to the
    // group (page 1's root unless given): 30 x 20 at (100, 50), with a view
    // context and an id.
    CShape* AddLeaf(std::unique_ptr<CShape> pShape = std::make_unique<CShape>(), CGroup* pGroup = nullptr);
    CUndoHistory& History() { return *m_Drawing.GetUndoHistory(); }
    // One transaction around the change; whether it was committed.
    bool Transaction(const std::function<void()>& fChange);
    // The kinds of the current transaction's records in the order they were
    // made, e.g. "106 80".
    std::string Kinds();
    // The oldest record of the current transaction.
    const CUndoRecord* First();
    // The newest record of the current transaction.
    const CUndoRecord* Newest();
};
