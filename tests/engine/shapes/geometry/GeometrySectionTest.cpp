// A geometry section on its own: its initial state, and the rows it holds,
// tied to it and indexed from zero.
#include "engine/shapes/geometry/Geometry.h"

#include <gtest/gtest.h>

#include "engine/shapes/geometry/GeometryRow.h"

namespace {

TEST(GeometrySection, NewSectionIsVisibleUnfilledAndUncut)
{
    CGeometry section;
    EXPECT_EQ(section.Visible.GetValue(), 1);
    EXPECT_EQ(section.Filled.GetValue(), 0);
    // Sample indexes count from 0, so -1 can mark an end that is not cut.
    EXPECT_EQ(section.m_nBeginCutSample, -1);
    EXPECT_EQ(section.m_nEndCutSample, -1);
    EXPECT_FALSE(section.IsClosed());
    EXPECT_EQ(section.GetRowCount(), 0);
    // With no rows even index 0 is out of range, and the answer is null.
    EXPECT_EQ(section.GetRow(0), nullptr);
}

TEST(GeometrySection, RowsAreTiedToTheirSectionAndIndexedFromZero)
{
    CGeometry section;
    auto pStart = std::make_unique<CGeometryRow>();
    // Taken before the move, which leaves pStart empty; the pointer stays good because the section
    // holds the row until the test ends.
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
    // A plain CGeometryRow answers only for X and Y; an index for A or D, or a negative one, gives
    // null.
    const Row rows[] = {
        {"x", ROW_CELL_X, &pRaw->X}, {"y", ROW_CELL_Y, &pRaw->Y}, {"a", ROW_CELL_A, nullptr},
        {"d", ROW_CELL_D, nullptr},  {"neg", -1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(pRaw->GetCell(row.nIndex), row.pWant);
    }
    EXPECT_EQ(pRaw->GetKind(), ROW_KIND_START);
    // The section was made without a shape, so joining it gives the row a section but no owner.
    EXPECT_EQ(pRaw->GetOwner(), nullptr);
}

}  // namespace
