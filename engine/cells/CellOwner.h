// CCellOwner: the object that owns cells, as the dependency registry, the
// formula engine and handles, and the owner queue reach it. Every shape
// implements it; the formula language needs nothing else of a shape. Code
// that knows shapes converts back with CPaint::FromOwner.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

class CCell;
class CCellPoint;
class CConnectCell;
class CFormulaContext;

// Where an owner stands in the owner queues that listed it last
// (ShapeQueue.h), one per lane: the queue's generation and the place. The
// registry's two queues use a lane each, so a line listed in both is found
// through its own marks. Also how often the registry ran its end points
// since its queues were emptied (the count belongs to the registry run that
// stamped it). The owner keeps all of it, next to the flags a recalculation
// writes anyway.
struct CQueueMark {
    struct Lane {
        uint64_t nGeneration = 0;
        size_t nPlace = 0;
    };
    Lane lanes[2];
    uint64_t nCountStamp = 0;
    int32_t nCount = 0;
};

class CCellOwner {
public:
    // The surroundings in which the owner's formulas compile; null before
    // the owner is bound to a view.
    virtual CFormulaContext* GetFormulaContext() const = 0;
    // The Width (nAxis 0) and Height (1) cells: they keep their registry
    // mark for the owner's life.
    virtual CCell* GetSizeCell(int nAxis) = 0;
    // Connection point n (from 0), null outside the list.
    virtual const CCellPoint* GetConnectionPoint(int n) const = 0;
    // The owner's mark for the owner queue: the queue's state, kept with
    // the owner, so a const owner still hands it out.
    virtual CQueueMark& GetQueueMark() const = 0;

    // --- Recalculation, as the page's dependency registry calls it ---
    // A cell of the owner was re-evaluated or changed: the owner records
    // which derived data must be rebuilt and may queue further cells.
    // Answers 1 for a cell the owner reacts to, else 0.
    virtual int OnCellChanged(CCell* pCell) = 0;
    // The pending updates recorded since the last run; answers 1.
    virtual int RecalcGlue() = 0;
    // Moves the glued ends of a one-dimensional owner onto their targets.
    virtual void RecalcEndPoints() = 0;
    // Clears the registry mark (0x10) of a cell, except on the Width and
    // Height cells, which keep it.
    virtual void ReleaseRegistryMark(CCell* pCell) = 0;
    // Turns a formula cell into a plain value that keeps its current value;
    // with bRecord set the old state is recorded for undo.
    virtual void SetCellValueUndoable(CCell* pCell, int bRecord) = 0;

    // --- Glue ---
    // The target is gone or lets go: the ends named by nFlags (1 begin,
    // 2 end) glued to it are released. TRUE when afterwards no end is glued
    // to the target.
    virtual BOOL OnGlueTargetDeleted(CCellOwner* pTarget, int nFlags) = 0;
    // Whether the owner keeps its reference to the target.
    virtual int KeepReference(CCellOwner* pTarget, int nArgument) = 0;
    // The targets of the two ends (null when free), their glue types (0
    // point glue, 1 shape glue) and the references to the X and Y cells of
    // the target's connection point (0 begin X, 1 begin Y, 2 end X, 3 end Y).
    virtual CCellOwner* GetConnectBegin() const = 0;
    virtual CCellOwner* GetConnectEnd() const = 0;
    virtual int GetConnectTypeBegin() const = 0;
    virtual int GetConnectTypeEnd() const = 0;
    virtual CConnectCell* GetConnectCell(int nIndex) = 0;

    // The owner's place among its siblings, for the connections of branches:
    // its parent (null for none), its index in the parent's member list (-1
    // without), moving to another index there (1 when it ended there), and
    // the level recomputed after such a move.
    virtual CCellOwner* GetParentOwner() const = 0;
    virtual int GetIndexInParent() const = 0;
    virtual int MoveToZIndex(int nIndex) = 0;
    virtual void UpdateLevel() = 0;

protected:
    // Owners are destroyed as what they are, never through this interface.
    ~CCellOwner() = default;
};
