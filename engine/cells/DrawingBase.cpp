// The drawing base's out-of-line destructor and the answers of a drawing
// without pages.
#include "engine/cells/DrawingBase.h"

CDrawingBase::~CDrawingBase() = default;

int CDrawingBase::GetPageCount() const
{
    return 0;
}

CPageBase* CDrawingBase::GetPageAt(int) const
{
    return nullptr;
}

double CDrawingBase::GetShadowOffsetX() const
{
    return 0.0;
}

double CDrawingBase::GetShadowOffsetY() const
{
    return 0.0;
}
