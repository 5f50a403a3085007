// Attaching a page to the view, the view settings a file brings, and the
// restyling of the selection marks around a change of tool.
#include "view/VelmoraView.h"

void CVelmoraView::ApplySavedViewSettings()
{
}

void CVelmoraView::AttachPage(int)
{
}

int CVelmoraView::BeginToolChange()
{
    return 0;
}

void CVelmoraView::EndToolChange()
{
}
