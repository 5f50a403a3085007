// The frame's print preview mode: what hides while the preview shows and
// comes back after it.
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/PreviewView.h"

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* /*pState*/)
{
    m_bInPreview = bPreview;
}
