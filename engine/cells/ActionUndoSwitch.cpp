// The process's action-undo switch.
#include "engine/cells/ActionUndoSwitch.h"

namespace {

// Kept as given, not counted: after two switch-ons a single 0 turns it off.
int g_nActionUndo = 0;

}  // namespace

int GetActionUndoSwitch()
{
    return g_nActionUndo;
}

void SetActionUndoSwitch(int nOn)
{
    g_nActionUndo = nOn;
}

void ResetActionUndoSwitch()
{
    g_nActionUndo = 0;
}
