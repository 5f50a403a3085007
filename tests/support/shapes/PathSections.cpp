// The section builders of PathSections.h.
#include "tests/support/shapes/PathSections.h"

#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"

CShape* AddPlacedPathShape(CShapePage& page, CGroup* pGroup, double w, double h, double x, double y)
{
    auto* pShape = static_cast<CShape*>(page.AddShape(pGroup, std::make_unique<CShape>()));
    CTransformCells& xf = *pShape->GetTransformCells();
    xf.Width.SetValue(w);
    xf.Height.SetValue(h);
    xf.PinX.SetValue(x);
    xf.PinY.SetValue(y);
    xf.LocPinX.SetValue(w / 2);
    xf.LocPinY.SetValue(h / 2);
    pShape->UpdateLocPinCache();
    return pShape;
}

CGeometry* AddPolyline(CShape& shape, std::initializer_list<CDPoint> points)
{
    const int nSection = shape.GetGeometryCount();
    shape.AppendSection(std::make_unique<CGeometry>(&shape));
    CGeometry* pSection = shape.GetSection(nSection);
    int nRow = 0;
    for (const CDPoint& p : points) {
        std::unique_ptr<CGeometryRow> pRow;
        if (nRow == 0)
            pRow = std::make_unique<CStartRow>(&shape, 0, pSection, nSection);
        else
            pRow = std::make_unique<CSegmentRow>(&shape, nRow, pSection, nSection, ROW_KIND_LINETO);
        pRow->X.Clear();
        pRow->Y.Clear();
        pRow->X.SetValue(p.x);
        pRow->Y.SetValue(p.y);
        pSection->AddRow(std::move(pRow));
        ++nRow;
    }
    for (int i = 0; i < pSection->GetRowCount(); ++i) {
        pSection->GetRow(i)->UpdateGeometry();
        pSection->GetRow(i)->RecomputeSamples();
    }
    return pSection;
}

void CloseSection(CGeometry& section)
{
    CGeometryRow* pLast = section.GetLastRow();
    if (pLast == nullptr)
        return;
    CString strX;
    CString strY;
    strX.Format("Geometry%d.X1", pLast->GetSectionIndex() + 1);
    strY.Format("Geometry%d.Y1", pLast->GetSectionIndex() + 1);
    pLast->X.SetFormulaText(strX);
    pLast->Y.SetFormulaText(strY);
    section.SetClosed(TRUE);
}
