// Where the page sits in the view's scroll space, how large that space is,
// how the bars follow it, and the zoom and place remembered per page.
#include "view/VelmoraView.h"

void CVelmoraView::UpdateScrollSizes()
{
}

CSize CVelmoraView::CalcScrollExtent() const
{
    return CSize(0, 0);
}

void CVelmoraView::PlacePage()
{
}

void CVelmoraView::UpdateScrollBars()
{
}

void CVelmoraView::SavePageState(CPageBase*)
{
}

CPageViewState* CVelmoraView::FindPageState(const CPageBase*) const
{
    return nullptr;
}

void CVelmoraView::RestorePageState()
{
}

void CVelmoraView::PrepareAllPages()
{
}
