// The undo payloads that a shape builds or takes itself: the glue state of a
// one-dimensional end, saved when its target goes away and given back when
// that is undone. The undo records that hold them live in the document.
#pragma once

#include "engine/cells/FormulaNode.h"
#include "engine/render/UndoPayload.h"

// Kinds 113 and 114: handles to the target of one end and to the target's
// cells the end's two references held (a handle of a shape or cell deleted
// since resolves to null), and the end's glue type.
class CUndoGlueData : public CUndoPayload {
public:
    FormulaHandle m_hTarget = 0;
    FormulaHandle m_hX = 0;
    FormulaHandle m_hY = 0;
    int m_nType = 0;
};
