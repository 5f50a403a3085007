// CFrameWnd's bar state: the bars' places saved to and restored from the
// application's profile.
#include "platform/mfc/FrameWnd.h"

void CFrameWnd::SaveBarState(LPCTSTR) const
{
}
void CFrameWnd::LoadBarState(LPCTSTR)
{
}
