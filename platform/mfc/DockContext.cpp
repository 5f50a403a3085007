// CDockContext: starting and ending a drag, and docking or floating a bar
// at its MRU place.
#include "platform/mfc/DockContext.h"

#include "platform/mfc/ControlBar.h"

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar) {}

CDockContext::~CDockContext() = default;

void CDockContext::StartDrag(CPoint) {}
void CDockContext::EndDrag() {}
void CDockContext::ToggleDocking() {}
