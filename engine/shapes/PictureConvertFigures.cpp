// The figure steps of the picture conversion: lines, elliptical arcs and
// Bezier curves become rows of the current path shape, and the end of a
// figure closes its sections, fits its box and gives it the current style.
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/cells/Measure.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/PictureConvertWalk.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TransformOps.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"

namespace {

bool SamePoint(const CDPoint& a, const CDPoint& b)
{
    return CompareWithTolerance(a.x, b.x, CPictureConvertWalk::kTolerance) == 0
        && CompareWithTolerance(a.y, b.y, CPictureConvertWalk::kTolerance) == 0;
}

// A row's derived geometry after its cells changed.
void RefreshRow(CGeometryRow* pRow)
{
    pRow->UpdateRelativeFactors();
    pRow->UpdateGeometry();
    pRow->RecomputeSamples();
}

void SetLocal(CShape* pShape, CDoubleCell& x, CDoubleCell& y, const CDPoint& pagePoint)
{
    const CDPoint local = pShape->PageToLocal(pagePoint);
    x.SetValue(local.x);
    y.SetValue(local.y);
}

}  // namespace

CShape* CPictureConvertWalk::PathShapeAt(const CDPoint& first, int nState)
{
    CShape* pShape = m_pBuilding.get();
    if (m_bNewShape) {
        // A figure left open by the picture gives way to the new one.
        DropBuilding();
        m_pBuilding = std::make_unique<CShape>(m_pGroup, first);
        pShape = m_pBuilding.get();
        pShape->SetInteractionState(nState);
        pShape->SetLayer(m_pGroup->GetLayer());
        m_nSection = 0;
        m_CurrentPoint = first;
        m_bNewShape = false;
        return pShape;
    }
    if (pShape == nullptr)
        return nullptr;
    if (!SamePoint(first, m_CurrentPoint)) {
        m_nSection = pShape->AddSectionAt(first);
        m_CurrentPoint = first;
    }
    return pShape;
}

CGeometryRow* CPictureConvertWalk::AppendRow(int nKind, const CDPoint& vertex)
{
    CShape* pShape = m_pBuilding.get();
    CGeometry* pSection = pShape->GetSection(m_nSection);
    const int nRow = pSection->GetRowCount();
    std::unique_ptr<CGeometryRow> pOwned = CreateRowOfKind(pShape, nKind, pSection, m_nSection, nRow);
    CGeometryRow* pRow = pOwned.get();
    SetLocal(pShape, pRow->X, pRow->Y, vertex);
    pSection->AddRow(std::move(pOwned));
    return pRow;
}

void CPictureConvertWalk::AddLine(const CLinePrimitive& line)
{
    if (PathShapeAt(line.m_From, INTERACT_CREATE) == nullptr)
        return;
    RefreshRow(AppendRow(ROW_KIND_LINETO, line.m_To));
    m_CurrentPoint = line.m_To;
}

void CPictureConvertWalk::AddArc(const CArcPrimitive& arc)
{
    const CDPoint& c1 = arc.m_Corner1;
    const CDPoint& c2 = arc.m_Corner2;
    const CDPoint centre((c1.x + c2.x) / 2.0, (c1.y + c2.y) / 2.0);
    const double rx = std::fabs(c1.x - c2.x) / 2.0;
    const double ry = std::fabs(c1.y - c2.y) / 2.0;
    auto onEllipse = [&](double a) {
        return CDPoint(centre.x + rx * std::cos(a), centre.y + ry * std::sin(a));
    };
    const CDPoint start = onEllipse(arc.m_dStartAngle);
    const CDPoint end = onEllipse(arc.m_dEndAngle);

    CShape* pShape = PathShapeAt(start, INTERACT_IDLE);
    if (pShape == nullptr)
        return;
    if (!(rx > 0.0 && ry > 0.0)) {
        // A box without width or height has no ellipse to follow (the
        // aspect ratio would be infinite or undefined): the arc is the
        // straight way to its end.
        RefreshRow(AppendRow(ROW_KIND_LINETO, end));
        m_CurrentPoint = end;
        return;
    }
    const double r = rx / ry;
    const CDPoint middle = onEllipse((arc.m_dStartAngle + arc.m_dEndAngle) / 2.0);
    CGeometryRow* pRow = AppendRow(ROW_KIND_ELLIPSETO, end);
    auto* pSegment = static_cast<CSegmentRow*>(pRow);
    SetLocal(pShape, pSegment->A, pSegment->B, middle);
    pSegment->C.SetValue(r >= 1.0 ? r : 1.0 / r);
    pSegment->D.SetValue(r >= 1.0 ? 0.0 : 1.57079632675);
    // The row takes its cells as they are while the shape is idle; a shape
    // being drawn would fit them to a drag.
    pShape->SetInteractionState(INTERACT_IDLE);
    RefreshRow(pRow);
    pShape->SetInteractionState(INTERACT_CREATE);
    m_CurrentPoint = end;
}

void CPictureConvertWalk::AddBezier(const CBezierPrimitive& bezier)
{
    CShape* pShape = PathShapeAt(bezier.m_Start, INTERACT_CREATE);
    if (pShape == nullptr)
        return;
    CGeometryRow* pStart = AppendRow(ROW_KIND_SPLINESTART, bezier.m_Start);
    auto* pSplineStart = static_cast<CSplineStartRow*>(pStart);
    SetLocal(pShape, pSplineStart->A, pSplineStart->B, bezier.m_Control1);
    RefreshRow(pStart);
    CGeometryRow* pKnot = AppendRow(ROW_KIND_SPLINEKNOT, bezier.m_End);
    auto* pSplineKnot = static_cast<CSplineKnotRow*>(pKnot);
    SetLocal(pShape, pSplineKnot->A, pSplineKnot->B, bezier.m_Control2);
    // No handle leaves the end: a knot that follows starts straight.
    SetLocal(pShape, pSplineKnot->C, pSplineKnot->D, bezier.m_End);
    RefreshRow(pKnot);
    m_CurrentPoint = bezier.m_End;
}

void CPictureConvertWalk::EndFigure(const CEndFigurePrimitive& end)
{
    if (!m_pBuilding)
        return;
    // A figure that is one point draws nothing.
    if (m_pBuilding->GetGeometryCount() == 1 && m_pBuilding->GetRowCount(0) == 2) {
        const CGeometry* pSection = m_pBuilding->GetSection(0);
        const CGeometryRow* pFirst = pSection->GetRow(0);
        const CGeometryRow* pLast = pSection->GetRow(1);
        if (pFirst->X.GetValue() == pLast->X.GetValue() && pFirst->Y.GetValue() == pLast->Y.GetValue()) {
            DropBuilding();
            return;
        }
    }
    CShape* pShape = Attach(std::move(m_pBuilding));
    CloseSections(pShape, end.m_nClose != 0 ? TRUE : FALSE);
    FitBox(pShape);
    PlaceLocPin(pShape);
    for (int s = pShape->GetGeometryCount() - 1; s >= 0; s--) {
        CGeometry* pSection = pShape->GetSection(s);
        for (int r = 0; r < pSection->GetRowCount(); r++) {
            CGeometryRow* pRow = pSection->GetRow(r);
            pRow->WriteParameterFormulas();
            RefreshRow(pRow);
        }
    }
    ApplyStyle(pShape);
    if (end.m_dAngle != 0.0) {
        CTransformCells& x = *pShape->GetTransformCells();
        const CDPoint pin =
            RotatePointAbout(end.m_Center, CDPoint(x.PinX.GetValue(), x.PinY.GetValue()), end.m_dAngle);
        x.PinX.SetValue(pin.x);
        x.PinY.SetValue(pin.y);
        x.Angle.SetValue(end.m_dAngle);
    }
    // Line after the fill: the weight codes of the picture.
    pShape->SetLineColorUndoable(NearestColor(m_Style.m_crLine));
    if (m_Style.m_nLineWeight == 0) {
        pShape->SetLineWeightUndoable(1);
        pShape->SetLinePatternUndoable(0);
    } else {
        pShape->SetLineWeightUndoable(m_Style.m_nLineWeight == -1 ? 0 : m_Style.m_nLineWeight);
        pShape->SetLinePatternUndoable(m_Style.m_nLinePattern);
    }
    pShape->SetFlags(0);
    m_pContext->SetInteractionMode(0);
    Finished();
}

void CPictureConvertWalk::CloseSections(CShape* pShape, BOOL bClose)
{
    const BOOL bFill = m_Style.m_nFillPattern != 0 && bClose ? TRUE : FALSE;
    for (int s = pShape->GetGeometryCount() - 1; s >= 0; s--) {
        CGeometry* pSection = pShape->GetSection(s);
        pSection->Filled.SetValue(bFill);
        pSection->SetClosed(bFill);
        CGeometryRow* pFirst = pSection->GetRow(0);
        CGeometryRow* pLast = pSection->GetLastRow();
        if (pFirst == nullptr || pLast == nullptr || pFirst == pLast)
            continue;
        const CDPoint first(pFirst->X.GetValue(), pFirst->Y.GetValue());
        if (!SamePoint(first, CDPoint(pLast->X.GetValue(), pLast->Y.GetValue())))
            continue;
        pLast->X.SetValue(first.x);
        pLast->Y.SetValue(first.y);
        RefreshRow(pLast);
        pSection->WriteClosingFormulas(s, pShape);
        if (m_Style.m_nFillPattern == 0)
            pSection->Filled.SetValue(bClose);
    }
}

void CPictureConvertWalk::ApplyStyle(CShape* pShape)
{
    int nPattern = m_Style.m_nFillPattern;
    BYTE nFill = NearestColor(m_Style.m_crFill);
    BYTE nPatternColor = NearestColor(m_Style.m_crFillPattern);
    if (nPattern < 0) {
        // The code with its two colours the other way round; later figures
        // of the same style see the positive code.
        std::swap(nFill, nPatternColor);
        nPattern = nPattern == INT32_MIN ? 0 : -nPattern;
        m_Style.m_nFillPattern = nPattern;
    }
    pShape->SetFillColor(nFill);
    pShape->SetFillPatColor(nPatternColor);
    pShape->SetFillPattern(nPattern);
    pShape->SetShadowPattern(0);
    pShape->SetLineBegin(0);
    pShape->SetLineEnd(0);
}
