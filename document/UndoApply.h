// Undo and redo of the drawing's history as far as the recorded kinds go:
// building the inverse of a record from the present state, applying a record,
// and the two steps that turn a transaction into its inverses. The document
// class's Edit menu commands (with their views, selections and menu texts)
// build on these.
#pragma once

#include <memory>

#include "document/UndoHistory.h"

class CViewContext;

// A new record that undoes pRecord, built from the present state before
// pRecord is applied: for kind 106 a snapshot of the same cell now (its
// reserved byte taken from the recorded snapshot). Null for kinds without
// an inverse yet.
std::unique_ptr<CUndoRecord> MakeInverseRecord(const CUndoRecord& record);

// Performs the record: 1 on success, 0 when the kind has no case (yet) or
// the change failed (kind 106: the shape's RestoreCellSnapshot result).
int ApplyUndoRecord(CUndoRecord& record);

// Undo takes the transaction at the history's current index back, Redo
// repeats the next one: each record in stored order gets its inverse built
// and is then applied; afterwards the records are detached, deleted and
// replaced by their inverses in reverse order, so the transaction can be
// applied the other way next. pContext, when given, batches the
// recalculation of the changed cells (BeginRecalc before, EndRecalc after).
// FALSE when there was nothing to undo or redo.
BOOL UndoTransaction(CUndoHistory& history, CViewContext* pContext);
BOOL RedoTransaction(CUndoHistory& history, CViewContext* pContext);
