// The shape base's small object-model operations that belong to no larger
// area: inverting a flip cell.
#include "engine/shapes/Paint.h"

namespace {

CCell* ToggleFlipCell(CBoolCell& cell)
{
    if (!cell.IsLocked())
        cell.SetValue(cell.GetValue() ? 0 : 1);
    return &cell;
}

}  // namespace

CCell* CPaint::ToggleFlipY()
{
    return ToggleFlipCell(m_Xform.FlipY);
}

CCell* CPaint::ToggleFlipX()
{
    return ToggleFlipCell(m_Xform.FlipX);
}
