// The geometry row base and the section on test shapes that need no shape
// class: the row record's bytes, the nearest point of a segment, the circle
// cut of a line end, device points, the walk back for an end sample,
// relative and control-driven vertex cells, moving, crossings, the section's
// copy into another shape, and the exchange format's names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/EngineMath.h"
#include "engine/cells/FormulaEngine.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/geometry/GeometryNames.h"
#include "engine/shapes/geometry/RowGeometry.h"
#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MemFile.h"
#include "tests/engine/shapes/geometry/RowRecords.h"
#include "tests/engine/shapes/geometry/RowShape.h"
#include "tests/support/render/PageDoubles.h"

using formula_test::CTestContext;
using formula_test::CTestPage;
using row_test::CKindRow;
using row_test::CRowShape;

namespace {

using bytetest::Bytes;
using row_test::Double;
using row_test::Int32;
using row_test::PlainCell;
using row_test::ReadAll;

// A row with plain vertex cells.
std::unique_ptr<CKindRow> PlainRow(double x, double y)
{
    auto pRow = std::make_unique<CKindRow>(ROW_KIND_LINETO);
    pRow->X.SetValue(x);
    pRow->Y.SetValue(y);
    return pRow;
}

TEST(GeometryRowRecord, StoresXAndYOnBothArchives)
{
    auto pRow = PlainRow(12.5, -3.0);
    const std::string want = PlainCell(12.5) + PlainCell(-3.0);
    {
        CMemFile file;
        CArchiveEx ar(&file, CArchiveEx::store);
        pRow->SerializeEx(ar, 35);
        ar.Close();
        EXPECT_EQ(ReadAll(file), want);
    }
    {
        // An old version writes the same: the indexes are never written.
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        pRow->Serialize(ar, 20);
        ar.Close();
        EXPECT_EQ(ReadAll(file), want);
    }
}

TEST(GeometryRowRecord, OldFilesCarryTheIndexesAfterTheCells)
{
    struct Case {
        const char* id;
        int nVersion;
        bool bIndexes;
    };
    const Case cases[] = {{"v34", 34, true}, {"v13", 13, true}, {"v35", 35, false}, {"v40", 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string bytes = PlainCell(7.0) + PlainCell(8.0);
        if (c.bIndexes)
            bytes += Int32(3) + Int32(4);
        bytes += "tail";
        for (int nArchive = 0; nArchive < 2; ++nArchive) {
            CMemFile file;
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            file.SeekToBegin();
            CKindRow row(ROW_KIND_LINETO);
            char tail[4] = {};
            if (nArchive == 0) {
                CArchiveEx ar(&file, CArchiveEx::load);
                row.SerializeEx(ar, c.nVersion);
                ar.Read(tail, 4);
            } else {
                CArchive ar(&file, CArchive::load);
                row.Serialize(ar, c.nVersion);
                ar.Read(tail, 4);
            }
            EXPECT_EQ(row.X.GetValue(), 7.0);
            EXPECT_EQ(row.Y.GetValue(), 8.0);
            // What follows the record is read where it belongs.
            EXPECT_EQ(std::string(tail, 4), "tail");
            if (c.bIndexes) {
                EXPECT_EQ(row.GetSectionIndex(), 3);
                EXPECT_EQ(row.GetRowIndex(), 4);
            }
        }
    }
}

TEST(GeometryRowRecord, ShortIndexesThrowEndOfFile)
{
    const std::string bytes = PlainCell(7.0) + PlainCell(8.0) + Int32(3);
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchiveEx ar(&file, CArchiveEx::load);
    CKindRow row(ROW_KIND_LINETO);
    EXPECT_THROW(row.SerializeEx(ar, 34), CArchiveException);
}

TEST(GeometryRowGeometry, NearestPointOnSegment)
{
    struct Case {
        const char* id;
        CDPoint p1, p2, q, want;
    };
    const Case cases[] = {
        {"vertical-foot", {10, 0}, {10, 100}, {40, 30}, {10, 30}},
        {"vertical-beyond-p2", {10, 0}, {10, 100}, {40, 130}, {10, 100}},
        {"vertical-beyond-p1", {10, 0}, {10, 100}, {-5, -20}, {10, 0}},
        {"almost-vertical", {10, 0}, {10.00005, 100}, {40, 30}, {10, 30}},
        {"horizontal-foot", {0, 5}, {100, 5}, {60, -40}, {60, 5}},
        {"diagonal-foot", {0, 0}, {100, 100}, {100, 0}, {50, 50}},
        {"diagonal-beyond", {0, 0}, {100, 100}, {300, 200}, {100, 100}},
        {"tie-goes-to-p1", {0, 0}, {10, 0}, {5, 0}, {5, 0}},
    };
    CKindRow row(ROW_KIND_LINETO);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDPoint result;
        row.NearestPointOnSegment(&result, c.p1, c.p2, c.q);
        EXPECT_NEAR(result.x, c.want.x, 1e-9);
        EXPECT_NEAR(result.y, c.want.y, 1e-9);
    }
}

TEST(GeometryRowGeometry, IntersectSegmentCircle)
{
    struct Case {
        const char* id;
        CDPoint p1, p2, centre;
        double r;
        CDPoint want;
    };
    const Case cases[] = {
        // The circle around the tip cuts the segment r away from it.
        {"cut-along-x", {0, 0}, {100, 0}, {100, 0}, 30, {70, 0}},
        {"cut-from-start", {0, 0}, {0, 100}, {0, 0}, 25, {0, 25}},
        {"off-centre", {0, 0}, {100, 0}, {30, 0}, 10, {40, 0}},
        // Shorter than 1e-7: the middle.
        {"tiny", {5, 5}, {5, 5.00000001}, {0, 0}, 3, {5, 5.000000005}},
        // The line misses the circle: a point of the segment, r minus the
        // near end's distance along it from the near end.
        {"miss", {0, 50}, {100, 50}, {0, 0}, 10, {-40, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CDPoint got = IntersectSegmentCircle(c.p1, c.p2, c.centre, c.r);
        EXPECT_NEAR(got.x, c.want.x, 1e-9);
        EXPECT_NEAR(got.y, c.want.y, 1e-9);
    }
}

TEST(GeometryRowGeometry, DevicePointsAreClampedAndNotRepeated)
{
    CKindRow row(ROW_KIND_LINETO);
    row.GetSamples() = {{10.2, 20.9}, {10.4, 20.1}, {-1e9, 1e9}, {std::nan(""), 3}};
    DevicePointList list;
    POINT last{10, 20};  // the first sample maps here: not appended
    const CDPoint origin(0, 0);
    const double scale[2] = {1.0, 1.0};
    row.AppendDevicePoints(&list, &last, &origin, scale);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0).x, -32000);
    EXPECT_EQ(list.GetAt(0).y, 32000);
    EXPECT_EQ(list.GetAt(1).x, 0);
    EXPECT_EQ(list.GetAt(1).y, 3);
    EXPECT_EQ(last.x, 0);

    // Origin and scale apply per axis, truncating toward zero.
    DevicePointList scaled;
    POINT none{-1, -1};
    const CDPoint shift(10, 20);
    const double factors[2] = {2.0, -0.5};
    CKindRow one(ROW_KIND_LINETO);
    one.GetSamples() = {{13.9, 25}};
    one.AppendDevicePoints(&scaled, &none, &shift, factors);
    ASSERT_EQ(scaled.GetSize(), 1);
    EXPECT_EQ(scaled.GetAt(0).x, 7);
    EXPECT_EQ(scaled.GetAt(0).y, -2);
}

TEST(GeometryRowGeometry, EndSampleWalksBackOverEmptyRows)
{
    CRowShape shape;
    CGeometry* pSection =
        shape.AddSection({ROW_KIND_START, ROW_KIND_LINETO, ROW_KIND_LINETO, ROW_KIND_LINETO});
    for (int i = 0; i < 4; ++i)
        pSection->GetRow(i)->SetRowIndex(i);
    pSection->GetRow(0)->GetSamples() = {{1, 2}};
    pSection->GetRow(1)->GetSamples() = {{3, 4}, {5, 6}};
    EXPECT_EQ(pSection->GetRow(3)->GetEndSample(), CDPoint(5, 6));
    EXPECT_EQ(pSection->GetRow(1)->GetEndSample(), CDPoint(5, 6));
    pSection->GetRow(0)->GetSamples().clear();
    pSection->GetRow(1)->GetSamples().clear();
    EXPECT_EQ(pSection->GetRow(3)->GetEndSample(), CDPoint(0, 0));
}

TEST(GeometryRowGeometry, BaseAnswerOfTheLineEndWalk)
{
    struct Case {
        const char* id;
        CDPoint sample;
        double want;
    };
    const Case cases[] = {
        {"above", {50, -10}, kEngineHalfPi},
        {"below", {50, 90}, kEngineHalfPi},  // pi/2 also below the centre
        {"right", {80, 40}, 0.0},
        {"left", {20, 40}, std::atan2(0.0, -30.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CKindRow row(ROW_KIND_LINETO);
        row.SetRowIndex(3);
        row.GetSamples() = {{0, 0}, c.sample};
        double dAngle = -1;
        int nRow = -1;
        int nSample = -1;
        CDPoint point;
        row.FindPointAtDistance(DistanceQuery{CDPoint(50, 40), 5.0, 1, &dAngle, &nRow, &nSample, &point});
        EXPECT_DOUBLE_EQ(dAngle, c.want);
        EXPECT_EQ(nRow, 3);
        EXPECT_EQ(nSample, 0);
        EXPECT_EQ(point, c.sample);
    }
}

// A page that records the cells queued on it.
class CQueuePage : public CTestPage {
public:
    int QueueRecalc(CCell* pCell, CCellOwner*) override
    {
        m_Queued.push_back(pCell);
        return 1;
    }
    std::vector<CCell*> m_Queued;
};

// A test shape 1000 x 500 with a context on a page, and the doubles' name
// resolver, so that formulas compile.
class RowCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Page.m_pRoot = &m_Shape;
        m_Context.SetPage(&m_Page);
        m_Shape.SetViewContext(&m_Context);
        m_Shape.GetTransformCells()->Width.SetValue(1000.0);
        m_Shape.GetTransformCells()->Height.SetValue(500.0);
    }

    CRowShape m_Shape;
    CQueuePage m_Page;
    CTestContext m_Context;
};

TEST_F(RowCells, ControlFormulasExactText)
{
    CKindRow row(ROW_KIND_LINETO);
    row.SetOwner(&m_Shape);
    row.X.SetValue(250.0);
    row.Y.SetValue(125.0);
    row.WriteControlFormulas(2);
    EXPECT_EQ(row.X.GetFormulaText(), "=(Width-2*Controls.X2)*0.250000+Controls.X2");
    EXPECT_EQ(row.Y.GetFormulaText(), "=(Height-2*Controls.X2)*0.250000+Controls.X2");
    EXPECT_TRUE(row.X.IsFormula());
}

TEST_F(RowCells, ControlFormulasOnAZeroSizeKeepPlainValues)
{
    m_Shape.GetTransformCells()->Height.SetValue(0.0);
    CKindRow row(ROW_KIND_LINETO);
    row.SetOwner(&m_Shape);
    row.X.SetValue(250.0);
    row.Y.SetValue(40.0);
    row.WriteControlFormulas(1);
    EXPECT_EQ(row.X.GetFormulaText(), "=(Width-2*Controls.X1)*0.250000+Controls.X1");
    // No "inf" or "nan" in a formula: a plain value that keeps its number.
    EXPECT_TRUE(row.Y.IsPlainValue());
    EXPECT_EQ(row.Y.GetFormulaText(), "");
    EXPECT_EQ(row.Y.GetValue(), 40.0);
}

TEST_F(RowCells, RelativizeAndUpdateFactors)
{
    CKindRow row(ROW_KIND_LINETO);
    row.SetOwner(&m_Shape);
    row.X.SetRelative(&m_Shape.GetTransformCells()->Width, 0.0);
    row.Y.SetRelative(&m_Shape.GetTransformCells()->Height, 0.0);
    row.X.SetValue(250.0);
    row.Y.SetValue(100.0);
    row.RelativizeXY();
    EXPECT_TRUE(row.X.IsRelative());
    EXPECT_EQ(row.X.GetRelativeText("Width*"), "Width*0.250000");
    EXPECT_EQ(row.Y.GetRelativeText("Height*"), "Height*0.200000");

    // The shape grows; the factors follow the values.
    row.X.SetValue(500.0);
    row.UpdateRelativeFactors();
    EXPECT_EQ(row.X.GetRelativeText("Width*"), "Width*0.500000");

    // A zero Height makes the relative Y a plain value that keeps its number.
    m_Shape.GetTransformCells()->Height.SetValue(0.0);
    row.RelativizeXY();
    EXPECT_TRUE(row.Y.IsPlainValue());
    EXPECT_EQ(row.Y.GetValue(), 100.0);
    EXPECT_TRUE(row.X.IsRelative());
}

// A value that the product of its size and factor does not give back to
// the last bit (31 of 60) is made what the product gives: evaluating the
// cell later, for whatever reason, does not change it.
TEST_F(RowCells, RelativizedValuesAreWhatTheirProductGives)
{
    CTransformCells& cells = *m_Shape.GetTransformCells();
    cells.Width.SetValue(60.0);
    cells.Height.SetValue(60.0);
    const double kValues[] = {31.0, 0.1, 29.0, 1.0 / 3.0};
    for (const double dValue : kValues) {
        SCOPED_TRACE(dValue);
        CKindRow row(ROW_KIND_LINETO);
        row.SetOwner(&m_Shape);
        row.X.SetRelative(&cells.Width, 0.0);
        row.Y.SetRelative(&cells.Height, 0.0);
        row.X.SetValue(dValue);
        row.Y.SetValue(dValue);
        row.RelativizeXY();
        for (CDoubleCell* pCell : {&row.X, &row.Y}) {
            const double dHeld = pCell->GetValue();
            EXPECT_NEAR(dHeld, dValue, 1e-12);
            pCell->SetUpToDate(FALSE);
            pCell->Evaluate();
            EXPECT_EQ(pCell->GetValue(), dHeld);
        }
    }
}

TEST_F(RowCells, RelativizeClearsAFormulaThatNoLongerCompiles)
{
    CKindRow row(ROW_KIND_LINETO);
    row.SetOwner(&m_Shape);
    row.X.SetValue(12.0);
    row.X.SetFormulaText("Width/2");
    row.Y.SetValue(7.0);
    row.Y.SetFormulaText("NoSuchCell*3");
    row.RelativizeXY();
    EXPECT_TRUE(row.X.IsFormula());
    EXPECT_FALSE(row.X.IsUncompiled());
    EXPECT_TRUE(row.Y.IsPlainValue());
    EXPECT_EQ(row.Y.GetValue(), 7.0);
}

TEST_F(RowCells, SetCellValueChangesTheFactorOfTheChosenCell)
{
    CKindRow row(ROW_KIND_ARCTO);
    row.SetOwner(&m_Shape);
    row.X.SetRelative(&m_Shape.GetTransformCells()->Width, 0.1);
    row.C.SetRelative(&m_Shape.GetTransformCells()->Width, 0.1);
    row.SetCellValue(1, 0.5);
    row.SetCellValue(5, 0.75);  // GetCell(4): C
    row.SetCellValue(7, 9.0);   // outside 1..6: nothing
    row.SetCellValue(0, 9.0);
    EXPECT_EQ(row.X.GetRelativeText("Width*"), "Width*0.500000");
    EXPECT_EQ(row.C.GetRelativeText("Width*"), "Width*0.750000");
}

TEST_F(RowCells, MoveByKeepsALockedCellAndQueuesBoth)
{
    CKindRow row(ROW_KIND_LINETO);
    row.SetOwner(&m_Shape);
    row.X.SetValue(10.0);
    row.Y.SetValue(20.0);
    row.X.SetLocked(TRUE);
    const CDPoint offset(5.0, -2.0);
    row.MoveBy(&offset);
    EXPECT_EQ(row.X.GetValue(), 10.0);
    EXPECT_EQ(row.Y.GetValue(), 18.0);
    EXPECT_EQ(m_Page.m_Queued, (std::vector<CCell*>{&row.X, &row.Y}));
}

// Two sections whose rows carry hand-made samples: a horizontal run and a
// vertical one that crosses it twice.
class RowCrossings : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pPath = m_Shape.AddSection({ROW_KIND_START, ROW_KIND_LINETO, ROW_KIND_LINETO});
        m_pPath->GetRow(0)->GetSamples() = {{0, 0}};
        m_pPath->GetRow(1)->GetSamples() = {{50, 0}, {100, 0}};
        m_pPath->GetRow(2)->GetSamples() = {{100, 100}};
        m_pCutter = m_Shape.AddSection({ROW_KIND_START, ROW_KIND_LINETO, ROW_KIND_LINETO});
        m_pCutter->GetRow(0)->GetSamples() = {{75, -10}};
        m_pCutter->GetRow(1)->GetSamples() = {{75, 10}};
        m_pCutter->GetRow(2)->GetSamples() = {{25, 10}, {25, -10}};
        for (CGeometry* pSection : {m_pPath, m_pCutter}) {
            for (int i = 0; i < pSection->GetRowCount(); ++i)
                pSection->GetRow(i)->SetRowIndex(i);
        }
    }

    CRowShape m_Shape;
    CGeometry* m_pPath = nullptr;
    CGeometry* m_pCutter = nullptr;
};

TEST_F(RowCrossings, IntersectLineForwardAndFromTheEnd)
{
    CGeometryRow* pRow = m_pPath->GetRow(1);
    CDPoint p(75, -10);
    CDPoint q(75, 10);
    CDPoint point;
    int out[2] = {-1, -1};
    ASSERT_EQ(pRow->IntersectLine(&p, &q, &point, out), 1);
    EXPECT_EQ(point, CDPoint(75, 0));
    EXPECT_EQ(out[1], 1);  // the segment ending at sample 1

    CDPoint p2(25, -10);
    CDPoint q2(25, 10);
    ASSERT_EQ(pRow->IntersectLine(&p2, &q2, &point, out), 1);
    EXPECT_EQ(out[1], 0);  // the segment from the previous row's end

    // From the end, the crossing already held does not count again.
    CDPoint held(75, 0);
    EXPECT_EQ(pRow->IntersectLineFromEnd(&p, &q, &held, out), 0);
    CDPoint fresh(-1, -1);
    ASSERT_EQ(pRow->IntersectLineFromEnd(&p, &q, &fresh, out), 1);
    EXPECT_EQ(fresh, CDPoint(75, 0));
}

TEST_F(RowCrossings, FirstAndLastCrossingWithAnotherSection)
{
    CGeometryRow* pRow = m_pPath->GetRow(1);
    CDPoint point;
    int out[2] = {-1, -1};
    // Forward: this row's first segment (0..50) meets the cutter's row 2.
    EXPECT_EQ(pRow->FindFirstCrossing(m_pCutter, &point, out), 2);
    EXPECT_EQ(point, CDPoint(25, 0));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 1);

    // Backwards: the last segment (50..100) meets the cutter's row 1.
    CDPoint from(-1, -1);
    EXPECT_EQ(pRow->FindLastCrossing(m_pCutter, &from, out), 1);
    EXPECT_EQ(from, CDPoint(75, 0));
    EXPECT_EQ(out[0], 1);

    // The last row runs (100,0)-(100,100): nothing of the cutter there.
    EXPECT_EQ(m_pPath->GetRow(2)->FindFirstCrossing(m_pCutter, &point, out), -1);
}

// A row class that can be cloned, as the real row classes are: the copy, and
// a reparent that keeps the local values as relative cells of the target.
class CCloneRow : public CKindRow {
public:
    CCloneRow()
        : CKindRow(ROW_KIND_LINETO)
    {
    }
    std::unique_ptr<CGeometryRow> Clone(CPaint* pOwner) const override
    {
        auto pRow = std::make_unique<CCloneRow>();
        pRow->CopyFrom(this, pOwner);
        return pRow;
    }
    void Reparent(CPaint* pNewOwner) override
    {
        X.Clear();
        Y.Clear();
        m_pOwner = pNewOwner;
        X.SetRelative(&pNewOwner->GetTransformCells()->Width, 0.0);
        Y.SetRelative(&pNewOwner->GetTransformCells()->Height, 0.0);
        ++m_nReparented;
    }
    int m_nReparented = 0;
};

TEST(GeometrySectionClone, ClosedSectionGetsClosingFormulasOfItsNewNumber)
{
    CRowShape target;
    CTestPage page;
    CTestContext context;
    page.m_pRoot = &target;
    context.SetPage(&page);
    target.SetViewContext(&context);
    target.GetTransformCells()->Width.SetValue(200.0);
    target.GetTransformCells()->Height.SetValue(100.0);
    target.AppendSection(std::make_unique<CGeometry>(&target));
    target.AppendSection(std::make_unique<CGeometry>(&target));

    CGeometry source;
    source.Filled.SetValue(1);
    source.Visible.SetValue(0);
    source.SetClosed(TRUE);
    for (int i = 0; i < 3; ++i) {
        auto pRow = std::make_unique<CCloneRow>();
        pRow->SetRowIndex(i);
        pRow->X.SetValue(10.0 * (i + 1));
        pRow->Y.SetValue(5.0 * (i + 1));
        if (i == 1)
            pRow->X.SetFormulaText("Width/4");
        source.AddRow(std::move(pRow));
    }

    int nIndex = -1;
    CGeometry* pClone = source.CloneInto(&target, &nIndex);
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(nIndex, 2);
    EXPECT_EQ(target.GetSection(2), pClone);
    EXPECT_EQ(pClone->Filled.GetValue(), 1);
    EXPECT_EQ(pClone->Visible.GetValue(), 1);  // always visible
    EXPECT_TRUE(pClone->IsClosed());
    EXPECT_EQ(pClone->m_nBeginCutSample, -1);
    EXPECT_EQ(pClone->m_nEndCutSample, -1);
    ASSERT_EQ(pClone->GetRowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* pRow = static_cast<CCloneRow*>(pClone->GetRow(i));
        EXPECT_EQ(pRow->GetOwner(), &target);
        EXPECT_EQ(pRow->GetSection(), pClone);
        EXPECT_EQ(pRow->GetSectionIndex(), 2);
        EXPECT_EQ(pRow->GetRowIndex(), i);
        EXPECT_EQ(pRow->m_nReparented, 1);
    }
    // The cloned formula is gone; the closing row follows the start row.
    EXPECT_TRUE(pClone->GetRow(1)->X.IsRelative());
    EXPECT_EQ(pClone->GetRow(2)->X.GetFormulaText(), "Geometry3.X1");
    EXPECT_EQ(pClone->GetRow(2)->Y.GetFormulaText(), "Geometry3.Y1");
    EXPECT_FALSE(pClone->GetRow(2)->X.IsUncompiled());
    pClone->GetRow(0)->X.SetValue(42.0);
    pClone->GetRow(2)->X.Recalculate();
    EXPECT_EQ(pClone->GetRow(2)->X.GetValue(), 42.0);
}

TEST(GeometrySectionClone, ARowThatCannotBeClonedLeavesTheTargetUnchanged)
{
    CRowShape target;
    CGeometry source;
    source.AddRow(std::make_unique<CCloneRow>());
    source.AddRow(std::make_unique<CKindRow>(ROW_KIND_LINETO));  // no Clone
    int nIndex = -7;
    EXPECT_EQ(source.CloneInto(&target, &nIndex), nullptr);
    EXPECT_EQ(nIndex, -7);
    EXPECT_EQ(target.GetSectionCount(), 0);

    // A shape that keeps no sections (a group) refuses the copy as well.
    CGroup plain;
    CGeometry good;
    good.AddRow(std::make_unique<CCloneRow>());
    EXPECT_EQ(good.CloneInto(&plain, &nIndex), nullptr);
}

TEST(GeometryNamesTable, RowElementsAndCells)
{
    struct Case {
        int nKind;
        const char* pszName;
        int nCells;
    };
    const Case cases[] = {{0, "Start", 2},     {1, "LineTo", 2},     {2, "ArcTo", 4},
                          {3, "EllipseTo", 6}, {4, "SplineKnot", 6}, {5, "SplineStart", 4},
                          {6, "SplineKnot", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        ASSERT_NE(GetRowElementName(c.nKind), nullptr);
        EXPECT_STREQ(GetRowElementName(c.nKind), c.pszName);
        EXPECT_EQ(GetRowElementCellCount(c.nKind), c.nCells);
    }
    EXPECT_EQ(GetRowElementName(7), nullptr);
    EXPECT_EQ(GetRowElementCellCount(7), 0);
    EXPECT_EQ(GetRowElementName(-1), nullptr);
    EXPECT_STREQ(GetRowCellName(0), "X");
    EXPECT_STREQ(GetRowCellName(5), "D");
    EXPECT_EQ(GetRowCellName(6), nullptr);
}

}  // namespace
