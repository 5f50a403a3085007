// The view context base: the default scale and mapping answers (a context
// that does not map), queueing on the page, and a destroyed context leaves
// its place as the current context.
#include "engine/cells/ViewContextBase.h"

#include "engine/cells/CurrentContext.h"
#include "engine/cells/DependencyRegistry.h"
#include "engine/cells/DrawingBase.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/PageBase.h"

CViewContextBase::~CViewContextBase()
{
    // Formula functions read the current context: it must never point at a
    // destroyed one.
    if (GetCurrentViewContext() == this)
        SetCurrentViewContext(nullptr);
}

double CViewContextBase::GetScaleOverZoom() const
{
    return GetDrawingScale();
}

double CViewContextBase::GetDrawingScale() const
{
    const CDrawingBase* pDrawing = GetDrawing();
    return pDrawing != nullptr ? pDrawing->GetDrawingScale() : 1.0;
}

CPoint CViewContextBase::PageToDevicePoint(const CDPoint& pt) const
{
    return CPoint(RoundToInt(pt.x), RoundToInt(pt.y));
}

double CViewContextBase::PageToDeviceX(double dValue) const
{
    return dValue;
}

double CViewContextBase::PageToDeviceY(double dValue) const
{
    return dValue;
}

double CViewContextBase::DeviceToPageX(double dValue) const
{
    return dValue;
}

double CViewContextBase::DeviceToPageY(double dValue) const
{
    return dValue;
}

int CViewContextBase::GetMode() const
{
    return 0;
}

CDRect* CViewContextBase::GetMarqueeRect()
{
    return nullptr;
}

CDependencySink* CViewContextBase::GetDependencySink() const
{
    CPageBase* pPage = GetPage();
    return pPage != nullptr ? pPage->GetDependencySink() : nullptr;
}

int CViewContextBase::QueueRecalc(CCell* pCell, CPaintBase* pShape)
{
    CPageBase* pPage = GetPage();
    return pPage != nullptr ? pPage->QueueRecalc(pCell, pShape) : 0;
}

void CViewContextBase::DeviceMoveTo(int, int)
{
}

void CViewContextBase::DeviceLineTo(int, int)
{
}

void CViewContextBase::DeviceLineWithPen(int, int, int, int, int, COLORREF)
{
}

int CViewContextBase::GetInteractionMode() const
{
    return 0;
}

BOOL CViewContextBase::IsUndoTransactionOpen() const
{
    const CDrawingBase* pDrawing = GetDrawing();
    return pDrawing != nullptr ? pDrawing->IsUndoTransactionOpen() : FALSE;
}

void CViewContextBase::EndCellRecalc(const CCell* pCell)
{
    CPageBase* pPage = GetPage();
    if (CDependencyRegistry* pRegistry = pPage != nullptr ? pPage->GetDependencyRegistry() : nullptr)
        pRegistry->EndCellRecalc(pCell);
}
