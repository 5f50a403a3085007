// A row taken from one shape's frame into another's for path cutting.
#include "engine/shapes/geometry/RowCut.h"

#include <cmath>

#include "engine/cells/EngineMath.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/geometry/SegmentRow.h"

void MoveRowIntoFrame(CGeometryRow& row, CPaint* pNewOwner)
{
    CPaint* pOld = row.GetOwner();
    auto* pSegment = dynamic_cast<CSegmentRow*>(&row);
    if (pSegment == nullptr || pOld == nullptr || pNewOwner == nullptr) {
        row.Reparent(pNewOwner);
        return;
    }
    const CDPoint cd(pSegment->C.GetValue(), pSegment->D.GetValue());
    CDPoint moved = cd;
    if (row.GetKind() == ROW_KIND_ARCTO) {
        moved = pNewOwner->PageToLocal(pOld->LocalToPage(cd));
    } else if (row.GetKind() == ROW_KIND_ELLIPSETO) {
        // The axis direction mapped as a vector: rotations and flips of
        // either frame both act on it.
        const CDPoint origin = pNewOwner->PageToLocal(pOld->LocalToPage(CDPoint()));
        const CDPoint tip =
            pNewOwner->PageToLocal(pOld->LocalToPage(CDPoint(std::cos(cd.y), std::sin(cd.y))));
        const double dAxis = std::atan2(tip.y - origin.y, tip.x - origin.x);
        // An axis has no sign: [0, pi).
        if (std::isfinite(dAxis))
            moved.y = dAxis < 0.0 ? std::fmax(dAxis + kEnginePi, 0.0) : dAxis >= kEnginePi ? 0.0 : dAxis;
    }
    row.Reparent(pNewOwner);
    pSegment->C.SetValue(moved.x);
    pSegment->D.SetValue(moved.y);
}
