// The main window's drag bookkeeping.
#include "document/ShapeDragState.h"

#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"

CShapeDragState* CShapeDragState::Get()
{
    return dynamic_cast<CShapeDragState*>(AfxGetMainWnd());
}
