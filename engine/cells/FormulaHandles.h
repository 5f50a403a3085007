// CFormulaHandles: the process-wide table from formula handles to live
// shapes and cells. Compiled formulas keep handles, never addresses, for the
// objects they name outside plain cell references (a function's hidden
// operands, the "item" section, the glue cells): a handle whose object is
// gone resolves to null. Handles are never reused.
#pragma once

#include "engine/cells/FormulaNode.h"

class CCell;
class CCellOwner;

class CFormulaHandles {
public:
    // Shapes register for their whole life: the shape base's constructor
    // and destructor call these, so no derived class can forget.
    static FormulaHandle RegisterShape(CCellOwner* pShape);
    static void UnregisterShape(CCellOwner* pShape);
    // The handle of a registered shape; 0 for null or an unregistered shape.
    static FormulaHandle GetShapeHandle(const CCellOwner* pShape);
    // The live shape of a handle, or null (0, a dead shape, or a cell's handle).
    static CCellOwner* ResolveShape(FormulaHandle hShape);

    // Cells register lazily, the first time a handle is asked for, and are
    // retired by CCell's destructor. Null gives 0.
    static FormulaHandle GetCellHandle(CCell* pCell);
    static CCell* ResolveCell(FormulaHandle hCell);
    // Called by CCell's destructor for a cell that has a handle.
    static void UnregisterCell(CCell* pCell);

    // Whether the handle names a live shape or cell.
    static BOOL IsLive(FormulaHandle hObject);
    // Number of live entries (shapes and cells), for tests.
    static int GetLiveCount();
};
