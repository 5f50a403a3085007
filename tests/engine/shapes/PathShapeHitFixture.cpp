// The page, shapes and sections of the path shape hit and bounds tests.
#include "tests/engine/shapes/PathShapeHitFixture.h"

#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/StartRow.h"

namespace pathhit {

PathShapeHitFixture::PathShapeHitFixture()
{
    m_Context.SetDocument(&m_Page.m_Drawing);
    m_Context.SetPage(&m_Page.m_Page);
    m_Context.SetResolutionX(1.0);
    m_Context.SetResolutionY(1.0);
    // Comes last so that the scale is worked out with the drawing, the page and both resolutions
    // in place.
    m_Context.UpdateScale();
}

void PathShapeHitFixture::SetScale(double dScale)
{
    m_Page.m_Drawing.m_Scale.SetValue(dScale);
    // The scale lives in a cell of the drawing, and the context has to be told to work out its own
    // scale again after the cell changes.
    m_Context.UpdateScale();
}

CShape* PathShapeHitFixture::AddShape(double w, double h, double x, double y, double dAngle,
                                      std::unique_ptr<CShape> pOwned)
{
    if (!pOwned)
        pOwned = std::make_unique<CShape>();
    CTransformCells* pCells = pOwned->GetTransformCells();
    pCells->Width.SetValue(w);
    pCells->Height.SetValue(h);
    pCells->PinX.SetValue(x);
    pCells->PinY.SetValue(y);
    pCells->Angle.SetValue(dAngle);
    // Puts the local pin at the box centre, so that the shape turns about its middle. Unrotated, a
    // 100 by 50 shape at (200, 100) has its local origin at page (150, 75).
    pCells->LocPinX.SetValue(w / 2);
    pCells->LocPinY.SetValue(h / 2);
    pOwned->UpdateLocPinCache();
    // Ownership passes to the page here. The returned pointer only refers to the shape and must
    // not be deleted by the test.
    auto* pShape = static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
    pShape->SetViewContext(&m_Context);
    return pShape;
}

CGeometry* PathShapeHitFixture::AddSection(CShape* pShape, std::initializer_list<RowSpec> rows, bool bFilled,
                                           bool bClosed)
{
    auto pOwned = std::make_unique<CGeometry>(pShape);
    CGeometry* pSection = pOwned.get();
    pSection->Filled.SetValue(bFilled ? 1 : 0);
    // The section is appended before its rows exist because each row is built with the section's
    // index. The raw pointer taken above stays usable after the move.
    const int nIndex = pShape->AppendSection(std::move(pOwned));
    int nRow = 0;
    for (const RowSpec& wanted : rows) {
        std::unique_ptr<CGeometryRow> pRow;
        // The first row becomes a start row whatever kind its spec names.
        if (nRow == 0)
            pRow = std::make_unique<CStartRow>(pShape, 0, pSection, nIndex);
        else if (wanted.nKind == ROW_KIND_SPLINEKNOT)
            pRow = std::make_unique<CSplineKnotRow>(pShape, nRow, pSection, nIndex);
        else
            pRow = std::make_unique<CSegmentRow>(pShape, nRow, pSection, nIndex, wanted.nKind);
        for (int n = ROW_CELL_X; n <= ROW_CELL_D; n++) {
            CCell* pCell = pRow->GetCell(n);
            // Empties what the row's constructor left in the cells, so X and Y below hold plain
            // values. A kind may lack some cells, hence the null test.
            if (pCell != nullptr)
                pCell->Clear();
        }
        pRow->X.SetValue(wanted.x);
        pRow->Y.SetValue(wanted.y);
        pSection->AddRow(std::move(pRow));
        nRow++;
    }
    if (bClosed) {
        CGeometryRow* pLast = pSection->GetLastRow();
        CString strX;
        // Formula names count from 1 while the index counts from 0: section 0 is bound to
        // Geometry1.X1 and Geometry1.Y1.
        strX.Format("Geometry%d.X1", nIndex + 1);
        CString strY;
        strY.Format("Geometry%d.Y1", nIndex + 1);
        pLast->X.SetFormulaText(strX);
        pLast->Y.SetFormulaText(strY);
        EXPECT_TRUE(pLast->X.CompileFormula(pShape));
        EXPECT_TRUE(pLast->Y.CompileFormula(pShape));
        // Compiling only prepares the formula; recalculating makes the last vertex take the first
        // one's position before the samples are built.
        pLast->X.Recalculate();
        pLast->Y.Recalculate();
        pSection->SetClosed(TRUE);
    }
    Refresh(pShape);
    return pSection;
}

CGeometry* PathShapeHitFixture::AddRect(CShape* pShape, double x0, double y0, double x1, double y1)
{
    // Five rows make four sides: the last one repeats the first corner and is then bound to it by
    // the closing formulas.
    return AddSection(pShape,
                      {{ROW_KIND_START, x0, y0},
                       {ROW_KIND_LINETO, x1, y0},
                       {ROW_KIND_LINETO, x1, y1},
                       {ROW_KIND_LINETO, x0, y1},
                       {ROW_KIND_LINETO, x0, y0}},
                      true, true);
}

void PathShapeHitFixture::Refresh(CShape* pShape)
{
    for (int s = 0; s < pShape->GetGeometryCount(); s++) {
        CGeometry* pSection = pShape->GetSection(s);
        for (int n = 0; n < pSection->GetRowCount(); n++) {
            // Geometry comes before the samples for each row, and the bounds follow once the rows
            // of all sections are up to date.
            pSection->GetRow(n)->UpdateGeometry();
            pSection->GetRow(n)->RecomputeSamples();
        }
    }
    pShape->UpdateBounds();
}

void PathShapeHitFixture::Format(CShape* pShape, int nLinePattern, int nLineWeight, int nFillPattern)
{
    // Does not update the bounds, unlike SetText, so call Refresh afterwards if they should follow
    // the new format.
    pShape->GetLineFormat()->LinePattern = nLinePattern;
    pShape->GetLineFormat()->LineWeight = nLineWeight;
    pShape->GetFillRecord()->FillPattern = nFillPattern;
}

void PathShapeHitFixture::SetText(CShape* pShape, const char* pszText, CDPoint extentMin, CDPoint extentMax)
{
    CTextBlock* pText = pShape->GetTextBlock(0);
    const CTransformCells& x = *pShape->GetTransformCells();
    const double w = x.Width.GetValue();
    const double h = x.Height.GetValue();
    pText->TextWidth.SetValue(w);
    pText->TextHeight.SetValue(h);
    // Pin and origin are both at the centre, so they cancel out and the text box covers the
    // shape's own box.
    pText->TextPinX.SetValue(w / 2);
    pText->TextPinY.SetValue(h / 2);
    pText->TextOriginX.SetValue(w / 2);
    pText->TextOriginY.SetValue(h / 2);
    pText->SetText(CString(pszText), nullptr);
    // Set after the text so that the extent given by the test is the one in force when the bounds
    // are updated.
    pText->SetTextExtent(extentMin, extentMax);
    pShape->UpdateBounds();
}

}  // namespace pathhit
