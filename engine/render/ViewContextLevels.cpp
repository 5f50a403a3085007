// CViewContext: which mind-map levels the page shows.
#include "engine/render/PageBase.h"
#include "engine/render/ViewContext.h"

int CViewContext::IsLevelShown(int nLevel) const
{
    const CPageBase* pPage = GetPage();
    if (pPage == nullptr)
        return 1;
    const int nLimit = pPage->GetBranchLevels();
    return (nLimit < 0 || nLimit >= nLevel) ? 1 : 0;
}
