// The drawing interface's one helper: a page's index, found through the page
// list.
#include "engine/render/DrawingBase.h"

int CDrawingBase::IndexOfPage(const CPageBase* pPage) const
{
    if (pPage == nullptr)
        return -1;
    const int nCount = GetPageCount();
    for (int i = 0; i < nCount; ++i) {
        if (GetPageAt(i) == pPage)
            return i;
    }
    return -1;
}
