// The cell-level records that the shapes are built from: geometry sections
// and rows, the shape records' defaults and copies.
#include <gtest/gtest.h>

#include "engine/cells/Geometry.h"
#include "engine/cells/GeometryRow.h"
#include "engine/cells/ShapeRecords.h"

namespace {

TEST(GeometrySection, NewSectionIsVisibleUnfilledAndUncut)
{
    CGeometry section;
    EXPECT_EQ(section.Visible.GetValue(), 1);
    EXPECT_EQ(section.Filled.GetValue(), 0);
    EXPECT_EQ(section.m_nBeginCutSample, -1);
    EXPECT_EQ(section.m_nEndCutSample, -1);
    EXPECT_FALSE(section.IsClosed());
    EXPECT_EQ(section.GetRowCount(), 0);
    EXPECT_EQ(section.GetRow(0), nullptr);
}

TEST(GeometrySection, RowsAreTiedToTheirSectionAndIndexedFromZero)
{
    CGeometry section;
    auto pStart = std::make_unique<CGeometryRow>();
    CGeometryRow* pRaw = pStart.get();
    EXPECT_EQ(section.AddRow(std::move(pStart)), 0);
    EXPECT_EQ(section.AddRow(std::make_unique<CGeometryRow>()), 1);
    EXPECT_EQ(section.GetRow(0), pRaw);
    EXPECT_EQ(pRaw->GetSection(), &section);
    EXPECT_EQ(section.GetRow(-1), nullptr);
    EXPECT_EQ(section.GetRow(2), nullptr);

    struct Row {
        const char* id;
        int nIndex;
        CCell* pWant;
    };
    const Row rows[] = {
        {"x", ROW_CELL_X, &pRaw->X}, {"y", ROW_CELL_Y, &pRaw->Y}, {"a", ROW_CELL_A, nullptr},
        {"d", ROW_CELL_D, nullptr},  {"neg", -1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(pRaw->GetCell(row.nIndex), row.pWant);
    }
    EXPECT_EQ(pRaw->GetKind(), ROW_KIND_START);
    EXPECT_EQ(pRaw->GetOwner(), nullptr);
}

TEST(ShapeRecords, DefaultsAndCopies)
{
    CFillRecord fill;
    EXPECT_EQ(fill.FillColor.GetValue(), 15);
    EXPECT_EQ(fill.ShadowPatColor, 15);
    CFillRecord other;
    other.FillColor.SetFormulaText("3");
    other.FillPattern = 40;
    fill.Copy(other);
    EXPECT_TRUE(fill.FillColor.IsFormula());
    EXPECT_EQ(fill.FillPattern, 40);

    CTransformCells a;
    CTransformCells b;
    b.Width.SetValue(10.0);
    b.FlipY.SetValue(1);
    b.PinY.SetValue(-4.0);
    a.Copy(b);
    EXPECT_EQ(a.Width.GetValue(), 10.0);
    EXPECT_EQ(a.FlipY.GetValue(), 1);
    EXPECT_EQ(a.PinY.GetValue(), -4.0);

    CHandleRecord handle;
    EXPECT_EQ(handle.m_bPresent, 1);
    EXPECT_EQ(handle.m_bGlued, 0);
}

}  // namespace
