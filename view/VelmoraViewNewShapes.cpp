// New shapes from the drawing tools and from text: the rectangle, ellipse
// and text-box builders with their starters (the drag from m_ptDown to
// m_ptCur made into a shape on the page), the text box fitted around a
// text, and the shape of a text dropped or pasted onto the map.
#include "view/VelmoraView.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "document/Drawing.h"
#include "document/VelmoraDoc.h"
#include "engine/cells/GeometryMath.h"
#include "engine/cells/TextUtil.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"

namespace {

// A row a builder appends: its kind, the page point it is inserted at and
// the relative factors of its cells 1 to 4 (X, Y, then the row class's
// first two extra cells).
struct OutlineRow {
    int nKind;
    CDPoint pt;
    double factors[4];
};

// How many of a row's factors a kind sets: a line its vertex, an
// elliptical arc its vertex and its control point.
int FactorCount(int nKind)
{
    return nKind == ROW_KIND_ELLIPSETO ? 4 : 2;
}

// A drag point held at least one drawing unit from the press along an
// axis: it keeps the side it was dragged to (the right or lower one when
// it did not move along that axis).
double AwayFrom(double dFrom, double dTo, double dUnit)
{
    if (std::fabs(dTo - dFrom) >= dUnit)
        return dTo;
    return dTo < dFrom ? dFrom - dUnit : dFrom + dUnit;
}

// The plus or minus one of a flip cell's value.
double FlipSign(const CBoolCell& flip)
{
    return flip.GetValue() ? -1.0 : 1.0;
}

// A new shape stands upright on the page whatever the group it is put in:
// its angle undoes the group's (mirrored by the group's flips).
double NewShapeAngle(const CGroup& group)
{
    const CTransformCells& parent = *group.GetTransformCells();
    return NormalizeAngle(-(parent.Angle.GetValue() * FlipSign(parent.FlipX) * FlipSign(parent.FlipY)));
}

int NewShapeLayer(const CVelmoraView& view)
{
    CVelmoraDoc* pDoc = view.GetDocument();
    return pDoc != nullptr ? pDoc->GetDrawing()->GetActiveLayer() : 0;
}

// A closed outline of the rows from the start point, inside one
// recalculation; not yet a member of the page group.
std::unique_ptr<CShape> BuildOutline(CVelmoraView& view, const CDPoint& start,
                                     const std::vector<OutlineRow>& rows)
{
    CGroup* pGroup = view.m_pPageGroup;
    CViewContext* pContext = view.GetContext();
    if (pGroup == nullptr || pContext == nullptr)
        return nullptr;
    pContext->BeginRecalc();
    std::unique_ptr<CShape> pShape(new (std::nothrow) CShape(pGroup, start));
    if (pShape == nullptr) {
        pContext->EndRecalc();
        return nullptr;
    }
    pShape->SetLayer(NewShapeLayer(view));
    pShape->GetTransformCells()->Angle.SetValue(NewShapeAngle(*pGroup));
    pShape->SetInteractionState(INTERACT_CREATE);
    for (const OutlineRow& row : rows) {
        CGeometryRow* pRow = pShape->InsertRow(row.pt, row.nKind, row.pt);
        if (pRow == nullptr)
            continue;
        for (int i = 0; i < FactorCount(row.nKind); ++i)
            pRow->SetCellValue(i + 1, row.factors[i]);
    }
    CGeometry* pSection = pShape->GetSection(0);
    pSection->Filled.SetValue(TRUE);
    pSection->SetClosed(TRUE);
    pSection->WriteClosingFormulas(0, pShape.get());
    pShape->AddFlags(kUpdRowRecalc);
    pShape->EndHandleDrag(0);
    pShape->SetInteractionState(INTERACT_IDLE);
    pShape->ResetTransformFormulas();
    pShape->ForEachRowRecalc();
    pShape->ResetHandles();
    pShape->UpdateBounds();
    pContext->EndRecalc();
    return pShape;
}

// The arcs placed themselves while the box still had its first size: once
// the box is final (and the mode no longer places them), each row is
// fitted again through its cells.
void RefitRows(CShape& shape)
{
    CGeometry* pSection = shape.GetSection(0);
    for (int r = 0; pSection != nullptr && r < pSection->GetRowCount(); ++r) {
        pSection->GetRow(r)->UpdateGeometry();
        pSection->GetRow(r)->RecomputeSamples();
    }
    shape.UpdateBounds();
}

// The size of the text as a new shape at the point lays it out, margins
// included; measured in a shape of its own that never joins the group.
CDPoint MeasureText(CGroup* pGroup, const CDPoint& pt, const CString& strText, const CCharacterRun* pFormat,
                    const BYTE* pCharSet, const CTextBlockFormat* pBlockFormat)
{
    if (pGroup == nullptr)
        return CDPoint();
    std::unique_ptr<CShape> pScratch(new (std::nothrow) CShape(pGroup, pt));
    if (pScratch == nullptr)
        return CDPoint();
    CTextBlock* pText = pScratch->GetTextBlock(1);
    pText->SetDefaultFormat();
    pText->SetText(strText, pFormat, pCharSet);
    if (pBlockFormat != nullptr)
        pText->GetFormat()->Copy(*pBlockFormat);
    const CDPoint extent = pText->GetTextExtent(0);
    // The page gets the id back.
    pScratch->ReleaseID();
    return extent;
}

}  // namespace

std::unique_ptr<CShape> CVelmoraView::BuildRectangleShape(const CDPoint& pt1, const CDPoint& pt2)
{
    const std::vector<OutlineRow> rows = {
        {ROW_KIND_LINETO, CDPoint(pt1.x, pt2.y), {0.0, 0.0}},
        {ROW_KIND_LINETO, CDPoint(pt2.x, pt2.y), {0.0, 1.0}},
        {ROW_KIND_LINETO, CDPoint(pt2.x, pt1.y), {1.0, 1.0}},
        {ROW_KIND_LINETO, CDPoint(pt1.x, pt1.y), {1.0, 0.0}},
    };
    return BuildOutline(*this, pt1, rows);
}

std::unique_ptr<CShape> CVelmoraView::BuildEllipseShape(const CDPoint& pt1, const CDPoint& pt2)
{
    // The elliptical rows place themselves as half ellipses while the mode
    // says an ellipse is drawn, whoever calls.
    if (m_pContext)
        m_pContext->SetInteractionMode(modeDrawEllipse);
    const double xMid = (pt1.x + pt2.x) / 2.0;
    const double yMid = (pt1.y + pt2.y) / 2.0;
    const std::vector<OutlineRow> rows = {
        {ROW_KIND_ELLIPSETO, CDPoint(xMid, pt1.y), {0.0, 0.5, 0.5, 0.0}},
        {ROW_KIND_ELLIPSETO, CDPoint(xMid, pt2.y), {1.0, 0.5, 0.5, 1.0}},
    };
    std::unique_ptr<CShape> pShape = BuildOutline(*this, CDPoint(pt1.x, yMid), rows);
    if (m_pContext)
        m_pContext->SetInteractionMode(modeDrawPath);
    if (pShape != nullptr)
        RefitRows(*pShape);
    return pShape;
}

std::unique_ptr<CShape> CVelmoraView::BuildTextBoxShape(const CDPoint& pt1, const CDPoint& pt2)
{
    std::unique_ptr<CShape> pShape = BuildRectangleShape(pt1, pt2);
    if (pShape != nullptr) {
        pShape->SetLinePattern(0);
        pShape->SetFillPattern(0);
    }
    return pShape;
}

CShape* CVelmoraView::StartShapeDraw(int nKind)
{
    if (m_ptCur == m_ptDown || m_pPageGroup == nullptr || !m_pContext)
        return nullptr;
    const double dUnit = m_pContext->GetDrawingScale() * 1.0;
    m_ptCur.x = AwayFrom(m_ptDown.x, m_ptCur.x, dUnit);
    m_ptCur.y = AwayFrom(m_ptDown.y, m_ptCur.y, dUnit);
    DeselectAll(-1);

    std::unique_ptr<CShape> pOwned;
    const int nSavedMode = m_pContext->GetInteractionMode();
    if (nKind == kNewEllipse) {
        pOwned = BuildEllipseShape(m_ptCur, m_ptDown);
        m_pHitShape = pOwned.get();
    } else {
        m_pContext->SetInteractionMode(modeDrawPath);
        m_pHitShape = nullptr;
        pOwned = BuildRectangleShape(m_ptCur, m_ptDown);
        if (pOwned != nullptr && nKind == kNewTextBox) {
            pOwned->SetLinePattern(0);
            pOwned->SetFillPattern(0);
        }
    }
    if (pOwned == nullptr) {
        if (nKind != kNewEllipse)
            m_pContext->SetInteractionMode(nSavedMode);
        return nullptr;
    }
    CShape* pShape = pOwned.get();
    m_pPageGroup->AddChild(std::move(pOwned));
    SelectShape(pShape, TRUE);

    // The corner of the square the drag spans (the square rule's corner)
    // is drawn over by the tracking figure: its unit square is repainted.
    const double dx = m_ptCur.x - m_ptDown.x;
    const double dy = m_ptCur.y - m_ptDown.y;
    const double sx = dx < 0.0 ? -1.0 : 1.0;
    const double sy = dy < 0.0 ? -1.0 : 1.0;
    CDPoint corner = m_ptCur;
    if (std::fabs(dy) <= std::fabs(dx))
        corner.y += (std::fabs(dx) - std::fabs(dy)) * sy;
    else
        corner.x += (std::fabs(dy) - std::fabs(dx)) * sx;
    m_pContext->JoinInvalidRect(
        CDRect(corner.x - dUnit, corner.y - dUnit, corner.x + dUnit, corner.y + dUnit));

    if (nKind != kNewEllipse)
        m_pContext->SetInteractionMode(nSavedMode);
    return pShape;
}

CShape* CVelmoraView::StartRectangleDraw()
{
    return StartShapeDraw(kNewRectangle);
}

CShape* CVelmoraView::StartEllipseDraw()
{
    return StartShapeDraw(kNewEllipse);
}

CShape* CVelmoraView::StartTextBoxDraw()
{
    return StartShapeDraw(kNewTextBox);
}

std::unique_ptr<CShape> CVelmoraView::CreateTextShape(const CDPoint& ptCentre, const CString& strText,
                                                      const CCharacterRun* pFormat, const BYTE* pCharSet,
                                                      const CTextBlockFormat* pBlockFormat)
{
    const CDPoint size = MeasureText(m_pPageGroup, ptCentre, strText, pFormat, pCharSet, pBlockFormat);
    const CDPoint half(size.x / 2.0, size.y / 2.0);
    std::unique_ptr<CShape> pShape = BuildTextBoxShape(CDPoint(ptCentre.x - half.x, ptCentre.y - half.y),
                                                       CDPoint(ptCentre.x + half.x, ptCentre.y + half.y));
    if (pShape == nullptr)
        return nullptr;
    CTextBlock* pText = pShape->GetTextBlock(1);
    pText->SetDefaultFormat();
    pText->SetText(strText, pFormat, pCharSet);
    if (pBlockFormat != nullptr)
        pText->GetFormat()->Copy(*pBlockFormat);
    return pShape;
}

std::unique_ptr<CShape> CVelmoraView::CreateDroppedTextShape(const CDPoint& ptDrop, const CString& strText,
                                                             const CCharacterRun* pFormat,
                                                             const BYTE* pCharSet)
{
    if (m_pPageGroup == nullptr || !m_pContext)
        return nullptr;
    const CDPoint size = MeasureText(m_pPageGroup, ptDrop, strText, pFormat, pCharSet, nullptr);
    const CDPoint b(ptDrop.x - size.x / 2.0, ptDrop.y - size.y / 2.0);
    const CDPoint c(b.x + size.x, b.y + size.y);

    std::unique_ptr<CShape> pShape(new (std::nothrow) CShape(m_pPageGroup, b));
    if (pShape == nullptr)
        return nullptr;
    pShape->SetLayer(NewShapeLayer(*this));
    pShape->GetTransformCells()->Angle.SetValue(NewShapeAngle(*m_pPageGroup));
    pShape->SetInteractionState(INTERACT_IDLE);
    for (const CDPoint& corner : {CDPoint(b.x, c.y), c, CDPoint(c.x, b.y), b})
        pShape->InsertRow(corner, ROW_KIND_LINETO, corner);
    CGeometry* pSection = pShape->GetSection(0);
    // The outline always closes on its first point.
    pSection->WriteClosingFormulas(0, pShape.get());
    pShape->SetHotHandle(-1);
    pSection->Filled.SetValue(TRUE);
    pSection->SetClosed(TRUE);

    // Placed in the root group at the drop point, its box fitted round the
    // outline with the pin in its middle.
    pShape->SetViewContext(m_pContext.get());
    pShape->SetParent(m_pPageGroup);
    pShape->SetParentTransform(m_pPageGroup->GetLocalToPageTransform());
    pShape->ResetTransformFormulas();
    CTransformCells& x = *pShape->GetTransformCells();
    const CDPoint pin = m_pPageGroup->PageToLocal(ptDrop);
    x.PinX.SetValue(pin.x);
    x.PinY.SetValue(pin.y);
    x.LocPinX.SetRelative(&x.Width, 0.5);
    x.LocPinY.SetRelative(&x.Height, 0.5);
    x.LocPinX.Recalculate();
    x.LocPinY.Recalculate();
    pShape->ResetHandles();
    pShape->SetLocPinCache(-x.LocPinX.GetValue(), -x.LocPinY.GetValue());
    pShape->ForEachRowRecalc();
    pShape->UpdateBounds();

    CTextBlock* pText = pShape->GetTextBlock(1);
    pText->SetDefaultFormat();
    pText->SetText(strText, pFormat, pCharSet);

    // A text naming an internet address links to that address, not to the
    // words around it.
    CString strAddress = strText;
    if (FindUrlInText(strAddress)) {
        std::unique_ptr<CHyperlink> pLink(new (std::nothrow) CHyperlink);
        if (pLink != nullptr) {
            pLink->m_nLinkType = LINK_INTERNET;
            pLink->m_strAddress = strAddress;
            pLink->m_bUrlAutoParse = 1;
            pShape->ReplaceHyperlink(std::move(pLink));
            CVelmoraDoc* pDoc = GetDocument();
            if (pDoc != nullptr)
                pShape->SetHyperlinkTarget(pDoc->GetDrawing()->GetPageID(m_nCurPage));
            pShape->SetDblClickAction(DBLCLICK_FOLLOW_HYPERLINK);
        }
    }
    return pShape;
}
