// The action-undo switch: one process-wide flag that the view turns on only
// while it evaluates an object's action formula, and off again afterwards.
// The formula function "setf" records the old state of the cell it sets only
// while the switch is on, so that an action's changes can be undone while
// ordinary recalculation records nothing.
#pragma once

// Non-zero while an action formula is being evaluated.
int GetActionUndoSwitch();
void SetActionUndoSwitch(int nOn);
// Back to off (tests).
void ResetActionUndoSwitch();
