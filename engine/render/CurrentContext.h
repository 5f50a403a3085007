// The current view context: the one process-wide context that the end of a
// recalculation, showing a page, preparing a page for printing or export and
// running an object's action make current. Formula functions read the
// drawing's measurement unit (and later the undo history) through it.
#pragma once

class CViewContext;

// The current context, or null when none has been made current yet.
CViewContext* GetCurrentViewContext();
// Makes the context current (null: none). Not owned: a view context's
// destructor clears it when the context destroyed is the current one.
void SetCurrentViewContext(CViewContext* pContext);
// Back to no current context (tests).
void ResetCurrentViewContext();
