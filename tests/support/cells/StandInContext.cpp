// The stand-in view context's answers that go to its page and drawing.
#include "tests/support/cells/StandInContext.h"

#include "engine/cells/CurrentContext.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/DrawingBase.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/PageBase.h"

// Questions about recalculation, dependencies, scale and undo pass to the page or drawing a test
// has set, with a neutral answer when there is none, and the destructor clears the process's
// current context only if it is this one, so another made current since stays in place.
CStandInContext::~CStandInContext()
{
    if (GetCurrentViewContext() == this)
        SetCurrentViewContext(nullptr);
}

CDependencySink* CStandInContext::GetDependencySink() const
{
    CPageBase* pPage = GetPage();
    return pPage != nullptr ? pPage->GetDependencySink() : nullptr;
}

double CStandInContext::GetDrawingScale() const
{
    // Without a drawing the scale is 1.0, which leaves lengths unchanged when multiplied or
    // divided.
    const CDrawingBase* pDrawing = GetDrawing();
    return pDrawing != nullptr ? pDrawing->GetDrawingScale() : 1.0;
}

CPoint CStandInContext::PageToDevicePoint(const CDPoint& pt) const
{
    return CPoint(RoundToInt(pt.x), RoundToInt(pt.y));
}

int CStandInContext::QueueRecalc(CCell* pCell, CCellOwner* pShape)
{
    CPageBase* pPage = GetPage();
    return pPage != nullptr ? pPage->QueueRecalc(pCell, pShape) : 0;
}

BOOL CStandInContext::IsUndoTransactionOpen() const
{
    const CDrawingBase* pDrawing = GetDrawing();
    return pDrawing != nullptr ? pDrawing->IsUndoTransactionOpen() : FALSE;
}

void CStandInContext::EndCellRecalc(const CCell* pCell)
{
    CPageBase* pPage = GetPage();
    // Either a missing page or a page without a registry makes this a no-op.
    if (CDependencyRegistry* pRegistry = pPage != nullptr ? pPage->GetDependencyRegistry() : nullptr)
        pRegistry->EndCellRecalc(pCell);
}
