// COleDataSource::DoDragDrop: the data source's drag, run by the drag loop
// with the given drop source or a default one. The loop holds a reference
// to the source's data object while it runs.
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleDropSource.h"

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    return platform::RunOleDrag(GetDataObject(), dwEffects, lpRectStartDrag, pDropSource);
}
