// CPositionFormulas: what places a shape, saved before an interaction that
// may be cancelled and put back when it is: the pin formulas of a box, or the
// end formulas and the glue of a line. Glue targets and the cells of their
// connection points are kept by formula handle, as the glue cells keep them,
// so that a target or point deleted in the meantime leaves its end free
// instead of glued to freed memory.
#pragma once

#include "engine/cells/FormulaNode.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPaint;

class CPositionFormulas {
public:
    // One placement cell: its formula text (empty: none to put back), its
    // kind bits and whether the formula carried the glue mark.
    struct CellState {
        CString strFormula;
        BYTE nKindBits = 0;
        BOOL bGlueFormula = FALSE;
    };
    // The glue of one end: the target, the glue type and the target's cells
    // that the end's X and Y references named (0: none).
    struct EndGlue {
        FormulaHandle hTarget = 0;
        int nType = 0;
        FormulaHandle hX = 0;
        FormulaHandle hY = 0;
    };

    CPaint* m_pShape = nullptr;  // the shape it was taken from; not owned
    CellState m_Ends[4];         // BeginX, BeginY, EndX, EndY (lines)
    CellState m_Pin[2];          // PinX, PinY (boxes)
    EndGlue m_Glue[2];           // begin, end (lines)
};
