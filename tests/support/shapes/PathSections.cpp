// The section builders of PathSections.h.
#include "tests/support/shapes/PathSections.h"

#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"

// Builds geometry sections on a shape from lists of local points and closes them by formula.
// AddPolyline appends a section, fills it with a start row and LineTo rows, then computes the
// samples; CloseSection works on the last row, so it comes after the rows are in, and does nothing
// to a section without any.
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
    // A second pass, so that each row is updated with the whole section in place.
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
    // Formula names count sections from 1, the row's index from 0: index 0 gives "Geometry1.X1".
    strX.Format("Geometry%d.X1", pLast->GetSectionIndex() + 1);
    strY.Format("Geometry%d.Y1", pLast->GetSectionIndex() + 1);
    pLast->X.SetFormulaText(strX);
    pLast->Y.SetFormulaText(strY);
    section.SetClosed(TRUE);
}
