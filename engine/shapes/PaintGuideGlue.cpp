// CPaint: a box glued to guide lines. A corner of the box that comes within
// the snap sensitivity of a guide of its group gets the pin formula that
// keeps the corner on the guide, so that the box follows the guide.
#include <cmath>

#include "engine/render/DrawingBase.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeCodes.h"

namespace {

// The corners tried, in this order; the earlier of equal distances wins.
constexpr int kCorners[4] = {0, 2, 4, 6};

// The pin formula of each corner (by kCorners' order): PinY for a
// horizontal guide, PinX for a vertical one; %d is the guide's id.
const char* const kPinYFormulas[4] = {
    "ObjID%d.OriginY+_IF(FlipX;-1;1)*LocPinX*_SIN(Angle)+_IF(FlipY;-1;1)*LocPinY*_COS(Angle)",
    "ObjID%d.OriginY+_IF(FlipX;-1;1)*LocPinX*_SIN(Angle)+_IF(FlipY;-1;1)*(LocPinY-Height)*_COS(Angle)",
    ("ObjID%d.OriginY+_IF(FlipX;-1;1)*(LocPinX-Width)*_SIN(Angle)+_IF(FlipY;-1;1)*(LocPinY-Height)*_COS("
     "Angle)"),
    "ObjID%d.OriginY+_IF(FlipX;-1;1)*(LocPinX-Width)*_SIN(Angle)+_IF(FlipY;-1;1)*LocPinY*_COS(Angle)",
};
const char* const kPinXFormulas[4] = {
    "ObjID%d.OriginX+_IF(FlipX;-1;1)*LocPinX*_COS(Angle)-_IF(FlipY;-1;1)*LocPinY*_SIN(Angle)",
    "ObjID%d.OriginX+_IF(FlipX;-1;1)*LocPinX*_COS(Angle)-_IF(FlipY;-1;1)*(LocPinY-Height)*_SIN(Angle)",
    ("ObjID%d.OriginX+_IF(FlipX;-1;1)*(LocPinX-Width)*_COS(Angle)-_IF(FlipY;-1;1)*(LocPinY-Height)*_SIN("
     "Angle)"),
    "ObjID%d.OriginX+_IF(FlipX;-1;1)*(LocPinX-Width)*_COS(Angle)-_IF(FlipY;-1;1)*LocPinY*_SIN(Angle)",
};

// The nearest guide found on one axis.
struct GuideHit {
    const CGuide* pGuide = nullptr;
    int nCorner = -1;  // index into kCorners
    double dDistance = 0.0;
};

// The snap sensitivity (pixels) as a distance in drawing units along one
// axis; 0 when the view cannot convert it.
double SnapTolerance(double dSensitive, double dPixelsPerUnit, double dZoom, double dScale)
{
    const double dPixels = dPixelsPerUnit * dZoom;
    return dPixels > 0.0 ? dSensitive / dPixels * dScale : 0.0;
}

// A cell the user wrote a formula into, or locked, keeps it: only plain
// values and the shapes' own generated formulas give way to the glue.
bool TakesGlueFormula(const CCell& cell)
{
    return !cell.IsLocked() && (!cell.IsFormula() || cell.HasFlag8());
}

}  // namespace

void CPaint::GlueToGuide()
{
    if (IsMapObject() || GetRole() == ROLE_ATTACHED || !m_2D)
        return;
    if (m_Parent == nullptr || m_Parent->ObjID() != 0 || m_Context == nullptr)
        return;
    const CDrawingBase* pDrawing = m_Context->GetDrawing();
    if (pDrawing == nullptr || pDrawing->GetShowGuides() == 0)
        return;
    if (!m_Context->IsGlueOn() || !m_Context->IsGuideGlueOn())
        return;
    // No guide among the members: nothing to walk (a page of many moved
    // shapes would walk it once for each).
    if (m_pHolder == m_Parent && m_pHolder->GetGuideCount() == 0)
        return;

    const double dSensitive = pDrawing->GetSnapSensitive();
    const double dZoom = m_Context->GetZoom();
    const double dScale = m_Context->GetDrawingScale();
    const double tolX = SnapTolerance(dSensitive, m_Context->GetPixelsPerUnitX(), dZoom, dScale);
    const double tolY = SnapTolerance(dSensitive, m_Context->GetPixelsPerUnitY(), dZoom, dScale);
    const double w = m_Xform.Width.GetValue();
    const double h = m_Xform.Height.GetValue();
    CDPoint corners[4];
    for (int i = 0; i < 4; i++)
        LocalToParent(corners[i], CTransform(), FramePoint(kCorners[i], w, h));

    GuideHit onY;  // a horizontal guide: PinY
    GuideHit onX;  // a vertical guide: PinX
    const int nMembers = m_Parent->GetMemberCount();
    for (int n = 0; n < nMembers; n++) {
        const CPaint* pMember = m_Parent->GetMember(n);
        if (pMember == nullptr || pMember->GetType() != SHAPE_GUIDE)
            continue;
        const auto* pGuide = dynamic_cast<const CGuide*>(pMember);
        if (pGuide == nullptr || pGuide->CheckLayer(CViewContext::kLayerHiddenOrLocked) != 0)
            continue;
        const bool bHorizontal = pGuide->IsHorizontal() != FALSE;
        const CTransformCells& g = *pGuide->GetTransformCells();
        const double dLine = bHorizontal ? g.PinY.GetValue() : g.PinX.GetValue();
        const double tol = bHorizontal ? tolY : tolX;
        GuideHit& best = bHorizontal ? onY : onX;
        for (int i = 0; i < 4; i++) {
            const double d = std::fabs((bHorizontal ? corners[i].y : corners[i].x) - dLine);
            if (d <= tol && (best.pGuide == nullptr || d < best.dDistance))
                best = GuideHit{pGuide, i, d};
        }
    }
    if (onY.pGuide == nullptr && onX.pGuide == nullptr)
        return;

    Invalidate();
    struct Axis {
        const GuideHit& hit;
        CDoubleCell& cell;
        const char* const* pFormulas;
        int nKind;
    };
    const Axis axes[2] = {{onY, m_Xform.PinY, kPinYFormulas, 2}, {onX, m_Xform.PinX, kPinXFormulas, 1}};
    for (const Axis& axis : axes) {
        if (axis.hit.pGuide == nullptr || !TakesGlueFormula(axis.cell))
            continue;
        MarkHandlesOnGuide(corners[axis.hit.nCorner], axis.nKind);
        const double dOld = axis.cell.GetValue();
        CString strFormula;
        strFormula.Format(axis.pFormulas[axis.hit.nCorner], axis.hit.pGuide->ObjID());
        // The pin the glue replaces is kept for undo, which then puts the box
        // back where the command left it before the guide pulled it.
        if (!axis.cell.IsFormula() || axis.cell.GetFormulaText() != strFormula)
            RecordCellChange(&axis.cell);
        WriteGeneratedFormula(axis.cell, strFormula);
        axis.cell.Recalculate();
        if (axis.cell.GetValue() != dOld) {
            TouchCell(axis.cell);
            m_Context->MarkDependentsForRecalc(this);
        }
    }

    SetParentTransform(m_ParentTransform);
    if (auto* pGroup = dynamic_cast<CGroup*>(this))
        pGroup->ForEachChildReset();
    ForEachRowUpdate();
    UpdateBounds();
}

void CPaint::MarkHandlesOnGuide(const CDPoint& parentPoint, int nKind)
{
    if ((nKind != 1 && nKind != 2) || m_Context == nullptr)
        return;
    const double dNear = nKind == 2 ? m_Context->DeviceToPageY(2.0) : m_Context->DeviceToPageX(2.0);
    for (size_t i = 0; i < m_Handles.size(); i++) {
        CDPoint p;
        LocalToParent(p, CTransform(), m_Handles[i].m_Pos);
        const double d = nKind == 2 ? p.y - parentPoint.y : p.x - parentPoint.x;
        if (dNear > std::fabs(std::trunc(d)))
            m_Handles.SetGlued(i, 1);
    }
}
