// A path shape on a page in a real view context for the row and section
// editing tests: Width 100, Height 50, pin (200, 100), local pin at the box
// centre, so that local (x, y) lies at page (x + 150, y + 75). Sections are
// built row by row from plain values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/SplineKnotRow.h"
#include "engine/shapes/geometry/SplineStartRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "tests/engine/shapes/NearPoints.h"
#include "tests/support/shapes/ShapeFixture.h"

// One row: its kind, vertex and cells A to D (those the kind has).
struct RowSpec {
    int nKind = ROW_KIND_LINETO;
    double x = 0.0;
    double y = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

class PathEditFixture : public ::testing::Test {
public:
    // The vertices of a section in row order, local units.
    static std::vector<CDPoint> Vertices(const CGeometry* pSection)
    {
        std::vector<CDPoint> points;
        for (int r = 0; r < pSection->GetRowCount(); ++r)
            points.push_back(Vertex(pSection->GetRow(r)));
        return points;
    }
    static CDPoint Vertex(const CGeometryRow* pRow)
    {
        return CDPoint(pRow->X.GetValue(), pRow->Y.GetValue());
    }

protected:
    static constexpr double kOffsetX = 150.0;
    static constexpr double kOffsetY = 75.0;
    // Row kinds in the short form of the tests' tables of rows.
    static constexpr int L = ROW_KIND_LINETO;
    static constexpr int K = ROW_KIND_SPLINEKNOT;
    static constexpr int S = ROW_KIND_SPLINESTART;

    PathEditFixture()
    {
        m_Context.SetDocument(&m_Page.m_Drawing);
        m_Context.SetPage(&m_Page.m_Page);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        m_Context.UpdateScale();
        auto pOwned = std::make_unique<CShape>();
        CTransformCells* pCells = pOwned->GetTransformCells();
        pCells->Width.SetValue(100.0);
        pCells->Height.SetValue(50.0);
        pCells->PinX.SetValue(200.0);
        pCells->PinY.SetValue(100.0);
        pCells->LocPinX.SetValue(50.0);
        pCells->LocPinY.SetValue(25.0);
        pOwned->UpdateLocPinCache();
        m_pShape = static_cast<CShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        m_pShape->SetViewContext(&m_Context);
    }

    static CDPoint Page(double x, double y) { return CDPoint(x + kOffsetX, y + kOffsetY); }

    // Appends a section of the rows (the first is the start row) with plain
    // cells; a closed section's last row gets its closing formulas.
    CGeometry* AddRows(std::initializer_list<RowSpec> rows, bool bClosed = false)
    {
        return AddRows(m_pShape, rows, bClosed);
    }
    static CGeometry* AddRows(CShape* pShape, const std::vector<RowSpec>& rows, bool bClosed = false)
    {
        auto pOwned = std::make_unique<CGeometry>(pShape);
        CGeometry* pSection = pOwned.get();
        const int nIndex = pShape->AppendSection(std::move(pOwned));
        int nRow = 0;
        for (const RowSpec& wanted : rows) {
            const int nKind = nRow == 0 ? ROW_KIND_START : wanted.nKind;
            std::unique_ptr<CGeometryRow> pRow = CreateRowOfKind(pShape, nKind, pSection, nIndex, nRow);
            const double values[6] = {wanted.x, wanted.y, wanted.a, wanted.b, wanted.c, wanted.d};
            for (int n = 0; n < 6; ++n) {
                if (auto* pCell = dynamic_cast<CDoubleCell*>(pRow->GetCell(n))) {
                    pCell->Clear();
                    pCell->SetValue(values[n]);
                }
            }
            pSection->AddRow(std::move(pRow));
            ++nRow;
        }
        if (bClosed) {
            pSection->SetClosed(TRUE);
            pSection->Filled.SetValue(1);
            pSection->WriteClosingFormulas(nIndex, pShape);
            pSection->GetLastRow()->X.Recalculate();
            pSection->GetLastRow()->Y.Recalculate();
        }
        Refresh(pSection);
        return pSection;
    }

    static void Refresh(CGeometry* pSection)
    {
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            pSection->GetRow(r)->UpdateGeometry();
            pSection->GetRow(r)->RecomputeSamples();
        }
    }

    // Every row knows its section, its section's index and its place.
    void ExpectLinked() const
    {
        for (int i = 0; i < m_pShape->GetGeometryCount(); ++i) {
            CGeometry* pSection = m_pShape->GetSection(i);
            for (int r = 0; r < pSection->GetRowCount(); ++r) {
                SCOPED_TRACE(testing::Message() << "section " << i << " row " << r);
                EXPECT_EQ(pSection->GetRow(r)->GetSection(), pSection);
                EXPECT_EQ(pSection->GetRow(r)->GetSectionIndex(), i);
                EXPECT_EQ(pSection->GetRow(r)->GetRowIndex(), r);
                EXPECT_EQ(pSection->GetRow(r)->GetOwner(), m_pShape);
            }
        }
    }

    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
    CShape* m_pShape = nullptr;
};

// The cell's formula text.
inline std::string Formula(const CCell& cell)
{
    return static_cast<LPCTSTR>(cell.GetFormulaText());
}
