// Rotating objects about a point, and the undo records of rotations, moves
// and sizes of glued lines.
#include "view/VelmoraView.h"

int CVelmoraView::RotateShapes(double, const CDPoint&, const std::vector<CPaint*>*)
{
    return 1;
}

int CVelmoraView::AddRotateUndo(double, const CDPoint&, const std::vector<CPaint*>*)
{
    return 1;
}

int CVelmoraView::AddMoveSizeUndo(const CDPoint&, const std::vector<CPaint*>& list)
{
    return list.empty() ? 0 : 1;
}
