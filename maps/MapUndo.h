// Undo transactions and records of the map operations. They go through the
// view's document when it has one, else straight to the undo history of the
// drawing the view's context shows, which is the same history.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class CMapViewRole;
class CPaint;
class CUndoHistory;
class CUndoRecord;

namespace map_undo {

// The undo history of the view's drawing; null without one.
CUndoHistory* History(const CMapViewRole& view);
// Opens a transaction (the document first commits a pending text edit).
void Begin(CMapViewRole& view);
// Closes it; 1 when a non-empty transaction was added.
int End(CMapViewRole& view);
// The objects the view selects now.
std::vector<CPaint*> Selection(const CMapViewRole& view);
// Closes the transaction as End does, Undo of it to leave the selection the
// command found (before) and Redo the one it leaves, in place of every object
// the step touches.
int EndWithSelection(CMapViewRole& view, const std::vector<CPaint*>& before);
// The open transaction takes the record; without one it is dropped, and
// with it whatever it owns.
void Add(CMapViewRole& view, std::unique_ptr<CUndoRecord> pRecord);
// A record of the kind with a value in place.
void AddValue(CMapViewRole& view, int nKind, int nValue);
// TRUE while a transaction records.
BOOL IsRecording(const CMapViewRole& view);
// A cancelled run's transaction, just closed, is undone at once and then
// deleted from the history, so there is nothing to redo either; the Edit
// menu's texts follow. Nothing without the view's document.
void TakeBack(CMapViewRole& view);

// Undo recording off while it lives, for what a new shape takes before it is
// recorded as inserted: Undo removes that shape whole.
class CRecordingOff {
public:
    explicit CRecordingOff(const CMapViewRole& view);
    ~CRecordingOff();
    CRecordingOff(const CRecordingOff&) = delete;
    CRecordingOff& operator=(const CRecordingOff&) = delete;

private:
    CUndoHistory* m_pHistory;
    BOOL m_bWas = FALSE;
};

}  // namespace map_undo
