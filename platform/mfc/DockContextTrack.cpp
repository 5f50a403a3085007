// CDockContext's tracking loop and the outline it draws.
#include "platform/mfc/DockContext.h"

void CDockContext::Move(CPoint) {}

BOOL CDockContext::Track()
{
    return FALSE;
}

void CDockContext::InitLoop() {}
void CDockContext::CancelLoop() {}

DWORD CDockContext::CanDock()
{
    return 0;
}

CDockBar* CDockContext::GetDockBar(DWORD)
{
    return nullptr;
}

void CDockContext::UpdateState(BOOL* pFlag, BOOL bNewValue)
{
    *pFlag = bNewValue;
}

void CDockContext::DrawFocusRect(BOOL) {}
