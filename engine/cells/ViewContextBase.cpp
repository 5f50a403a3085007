// The view context base: the default scale answers, and a destroyed context
// leaves its place as the current context.
#include "engine/cells/ViewContextBase.h"

#include "engine/cells/CurrentContext.h"
#include "engine/cells/DrawingBase.h"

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
