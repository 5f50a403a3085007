// The segment and start rows where no shape class is needed: their records
// byte for byte on both archives (current files and files that still carry
// the indexes), construction by kind, the generated formula texts, the
// relative cells, the turn of an ellipse by its shape's rotation, the drag of
// the aspect handles, reversing and copying.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/EngineMath.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "tests/engine/shapes/geometry/RowRecords.h"
#include "tests/engine/shapes/geometry/RowShape.h"
#include "tests/support/render/PageDoubles.h"

using row_test::CRowShape;

namespace {

using row_test::Double;
using row_test::Int32;
using row_test::PlainCell;
using row_test::ReadAll;

// A segment row that lets the tests set and read the cached arc members.
class CProbeRow : public CSegmentRow {
public:
    using CSegmentRow::CSegmentRow;
    // The three members are set on their own, so a test can hold a middle angle that is not half
    // the sweep. The copy test uses a sweep of 0.2 with a middle of 0.3: a copy that worked the
    // middle out again would give 0.1 and fail.
    void SetArc(double dStart, double dSweep, double dMid)
    {
        m_dStartAngle = dStart;
        m_dSweep = dSweep;
        m_dMidAngle = dMid;
    }
    // The values need not describe a real arc; they only have to differ from each other so that a
    // mixed-up copy shows. The degenerate value has no parameter: it becomes -1.0 on each call,
    // and the copy test expects exactly that number back.
    void SetPairs(const CDPoint& reference, const CDPoint& second, const CDPoint& centre, double dRadius)
    {
        m_ReferencePair = reference;
        m_SecondPair = second;
        m_Centre = centre;
        m_dRadius = dRadius;
        m_dDegenerate = -1.0;
    }
};

// Plain values in every cell of a row, 1, 2, 3... in GetCell order.
void FillPlain(CGeometryRow& row)
{
    // GetCell counts X, Y, A, B, C, D, so a segment row ends up with 1 to 6, and tests below rely
    // on A = 3, B = 4, C = 5 and D = 6 unless they set their own. An index answered with null is
    // skipped, so rows with fewer cells can be filled too.
    for (int n = 0; n < 6; n++) {
        if (CCell* pCell = row.GetCell(n)) {
            pCell->Clear();
            // The cast is unchecked, so the first six cells of a row must be CDoubleCell objects.
            // The Clear before it takes away the relative form that a constructed row's cells
            // start with; what remains is a plain value.
            static_cast<CDoubleCell*>(pCell)->SetValue(n + 1.0);
        }
    }
}

// A shape of the given size with one section: a start row at (0, 0) and a
// segment row of the kind at (40, 0). Local and page coordinates coincide.
class SegmentOnShape : public ::testing::Test {
protected:
    // Each call adds another section to the same shape and points m_pSection and m_pRow at the new
    // one. A loop over cases therefore starts each case with fresh cells, plain and unlocked,
    // while the earlier sections stay in the shape.
    void Build(int nKind, double dWidth = 100.0, double dHeight = 50.0)
    {
        m_Shape.GetTransformCells()->Width.SetValue(dWidth);
        m_Shape.GetTransformCells()->Height.SetValue(dHeight);
        m_pSection = m_Shape.AddSection({});
        auto pStart = std::make_unique<CStartRow>(&m_Shape, 0, m_pSection, 0);
        // Clearing makes the start point plain at (0, 0), whatever size the shape is given. The
        // chord in the aspect drag test begins here.
        pStart->X.Clear();
        pStart->Y.Clear();
        m_pSection->AddRow(std::move(pStart));
        auto pRow = std::make_unique<CProbeRow>(&m_Shape, 1, m_pSection, 0, nKind);
        // The pointer is taken before the move: from the next line on the section owns the row,
        // and pRow is empty.
        m_pRow = pRow.get();
        m_pSection->AddRow(std::move(pRow));
        FillPlain(*m_pRow);
        // FillPlain left 1 and 2 here. With (40, 0) the chord from the start row lies on the x
        // axis with its middle at (20, 0), which keeps the expected values of the ellipse tests
        // simple.
        m_pRow->X.SetValue(40.0);
        m_pRow->Y.SetValue(0.0);
    }

    CRowShape m_Shape{7};
    CGeometry* m_pSection = nullptr;
    // Not owned: the row belongs to its section. It is null until Build has run, so a test calls
    // Build before it touches the row.
    CProbeRow* m_pRow = nullptr;
};

// The expected record is made of cells and nothing else: no kind, no count, no indexes. A LineTo
// row stores two cells, an ArcTo row four and an EllipseTo row six, although all three hold six
// filled cells in memory.
TEST(SegmentRowRecord, CellsStoredByKindOnBothArchives)
{
    struct Row {
        const char* id;
        bool bStart;
        int nKind;
        int nCells;  // cells after X and Y in the record
    };
    const Row rows[] = {
        {"start", true, ROW_KIND_START, 0},
        {"lineTo", false, ROW_KIND_LINETO, 0},
        {"arcTo", false, ROW_KIND_ARCTO, 2},
        {"ellipseTo", false, ROW_KIND_ELLIPSETO, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::unique_ptr<CGeometryRow> pRow;
        if (row.bStart)
            pRow = std::make_unique<CStartRow>();
        else
            pRow = std::make_unique<CSegmentRow>();
        pRow->SetKind(row.nKind);
        // Both indexes get values that are not zero. A version 35 record must not contain them; if
        // one were written, the stored bytes would be longer than the expected ones.
        pRow->SetSectionIndex(3);
        pRow->SetRowIndex(4);
        FillPlain(*pRow);
        // For the ArcTo row nCells is 2, so the loop runs over 0 to 3 and expects the cells with
        // 1, 2, 3 and 4. Its C and D hold 5 and 6, and the comparison fails if they are stored.
        std::string want;
        for (int n = 0; n < 2 + row.nCells; n++)
            want += PlainCell(n + 1.0);
        for (int nArchive = 0; nArchive < 2; nArchive++) {
            SCOPED_TRACE(nArchive == 0 ? "engine stream" : "class library archive");
            CMemFile file;
            if (nArchive == 0) {
                CArchiveEx ar(&file, CArchiveEx::store);
                pRow->SerializeEx(ar, 35);
                // The archive is closed before ReadAll looks at the file, so that bytes it still
                // buffers have been written out by then.
                ar.Close();
            } else {
                CArchive ar(&file, CArchive::store);
                pRow->Serialize(ar, 35);
                ar.Close();
            }
            EXPECT_EQ(ReadAll(file), want);
        }
    }
}

TEST(SegmentRowRecord, LoadingCurrentAndVersion34Files)
{
    struct Row {
        const char* id;
        int nKind;
        int nVersion;
        int nCells;
    };
    const Row rows[] = {
        {"lineToV35", ROW_KIND_LINETO, 35, 0},     {"lineToV34", ROW_KIND_LINETO, 34, 0},
        {"arcToV35", ROW_KIND_ARCTO, 35, 2},       {"arcToV34", ROW_KIND_ARCTO, 34, 2},
        {"ellipseV35", ROW_KIND_ELLIPSETO, 35, 4}, {"ellipseV34", ROW_KIND_ELLIPSETO, 34, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // X and Y, the two indexes of an old file, the kind's cells, then
        // what follows the record.
        std::string bytes = PlainCell(11.0) + PlainCell(12.0);
        if (row.nVersion <= 34)
            bytes += Int32(2) + Int32(5);
        for (int n = 0; n < row.nCells; n++)
            bytes += PlainCell(21.0 + n);
        // Four known bytes behind the record show where the loader stopped. Skipping two indexes
        // at version 35, not skipping them at version 34 or reading one cell too many would all
        // make the next read return something other than this word.
        bytes += "tail";
        for (int nArchive = 0; nArchive < 2; nArchive++) {
            CMemFile file;
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            file.SeekToBegin();
            CSegmentRow loaded;
            // The record does not carry the kind, yet the kind decides how many cells are read. It
            // has to be set before the load; a row left at its default would read a LineTo record
            // and stop after Y.
            loaded.SetKind(row.nKind);
            char tail[4] = {};
            if (nArchive == 0) {
                CArchiveEx ar(&file, CArchiveEx::load);
                loaded.SerializeEx(ar, row.nVersion);
                ar.Read(tail, 4);
            } else {
                CArchive ar(&file, CArchive::load);
                loaded.Serialize(ar, row.nVersion);
                ar.Read(tail, 4);
            }
            EXPECT_EQ(std::string(tail, 4), "tail");
            EXPECT_EQ(loaded.X.GetValue(), 11.0);
            EXPECT_EQ(loaded.Y.GetValue(), 12.0);
            // A LineTo row's midpoint handle is not restored from a file.
            for (int n = 0; n < 4; n++) {
                // Cells beyond those of the kind keep the zero of a default-constructed row. For
                // ArcTo that means A = 21, B = 22 and C = D = 0; for LineTo all four are 0.
                const double dWant = n < row.nCells ? 21.0 + n : 0.0;
                EXPECT_EQ(loaded.GetCell(ROW_CELL_A + n)->GetNumber(), dWant) << "cell " << n;
            }
        }
    }
}

// The record is put together by hand: four plain cells, then C as value, flag byte, text length
// and text, and D in the same form. The flag 0x09 is the formula bit 0x01 together with 0x08,
// while D has 0x01 alone. The length must be the exact byte count, as the text has no terminator.
TEST(SegmentRowRecord, GeneratedEllipseParametersComeBackAsGeneratedFormulas)
{
    const std::string strText = "_ELLIPSE_ASPECT(1.000000;2.000000;1;2)";
    // C carries a formula with the mark 0x08; D a user formula.
    const std::string bytes = PlainCell(1.0) + PlainCell(2.0) + PlainCell(3.0) + PlainCell(4.0) + Double(5.0)
        + std::string(1, '\x09') + Int32(static_cast<int32_t>(strText.size())) + strText + Double(6.0)
        + std::string(1, '\x01') + Int32(3) + "1+2";
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CSegmentRow loaded;
    loaded.SetKind(ROW_KIND_ELLIPSETO);
    CArchiveEx ar(&file, CArchiveEx::load);
    loaded.SerializeEx(ar, 35);
    // The mark has to survive loading. WriteParameterFormulas rewrites a formula that carries it
    // and keeps one that does not, so losing it here would turn a generated formula into one that
    // is no longer updated.
    EXPECT_EQ(loaded.C.GetKindBits(), CELL_KIND_FORMULA | CELL_KIND_ROW_PARAMETER);
    EXPECT_EQ(loaded.C.GetFormulaText(), CString(strText.c_str()));
    EXPECT_EQ(loaded.D.GetKindBits(), CELL_KIND_FORMULA);
}

// A row built as LineTo, ArcTo or EllipseTo starts with a sweep of a quarter turn and its middle
// at half of that. The kind 7 stands for one the constructor has no case for: A to D are not
// relative and both angles are zero.
TEST(SegmentRowConstruction, KindsAndTheirCells)
{
    CRowShape shape;
    struct Row {
        const char* id;
        int nKind;
        bool bAB;
        bool bCD;
        double dSweep;
    };
    const Row rows[] = {
        {"lineTo", ROW_KIND_LINETO, true, false, kEngineHalfPi},
        {"arcTo", ROW_KIND_ARCTO, true, true, kEngineHalfPi},
        {"ellipseTo", ROW_KIND_ELLIPSETO, true, true, kEngineHalfPi},
        {"otherKind", 7, false, false, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The section is null here: construction by kind needs the shape for the relative cells,
        // but no section.
        CSegmentRow segment(&shape, 2, nullptr, 0, row.nKind);
        EXPECT_EQ(segment.GetKind(), row.nKind);
        EXPECT_EQ(segment.GetRowIndex(), 2);
        EXPECT_TRUE(segment.X.IsRelative());
        EXPECT_EQ(segment.A.IsRelative() == TRUE, row.bAB);
        EXPECT_EQ(segment.B.IsRelative() == TRUE, row.bAB);
        EXPECT_EQ(segment.C.IsRelative() == TRUE, row.bCD);
        EXPECT_EQ(segment.D.IsRelative() == TRUE, row.bCD);
        // The angles are those of the ten-decimal pi.
        EXPECT_EQ(segment.GetArcAngle(), row.dSweep);
        EXPECT_EQ(segment.GetMidAngle(), row.dSweep / 2.0);
    }
    // The default constructor gives a LineTo row too, but with a sweep of zero instead of the
    // quarter turn above. The two ways of making a row are not interchangeable where the cached
    // angles are read before they are computed.
    CSegmentRow loaderRow;
    EXPECT_EQ(loaderRow.GetKind(), ROW_KIND_LINETO);
    EXPECT_EQ(loaderRow.GetArcAngle(), 0.0);
    EXPECT_EQ(loaderRow.GetFileType(), ROW_CLASS_SEGMENT);
    const CCell* cells[] = {&loaderRow.X, &loaderRow.Y, &loaderRow.A,
                            &loaderRow.B, &loaderRow.C, &loaderRow.D};
    // Addresses are compared, not values: all the cells of this row hold the same default value,
    // so two swapped cells would pass a comparison by value.
    for (int n = 0; n < 6; n++)
        EXPECT_EQ(loaderRow.GetCell(n), cells[n]) << n;
    EXPECT_EQ(loaderRow.GetCell(6), nullptr);
    EXPECT_EQ(loaderRow.GetCell(-1), nullptr);

    CStartRow start;
    EXPECT_EQ(start.GetKind(), ROW_KIND_START);
    EXPECT_EQ(start.GetSampleCount(), 1);
}

// With no flip or both flips the result is D + rotation; with exactly one flip it is rotation - D.
// The case 0.25 with rotation 1.0 settles the order: it gives 0.75, whereas D - rotation would be
// -0.75 and wrap to about 5.53. The result is then brought into one turn: 0.5 - 1.0 = -0.5 becomes
// two pi - 0.5, and 1.0 + 6.0 = 7.0 becomes about 0.717.
TEST(SegmentRowRotation, EllipseAngleFollowsTheSourceRotation)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* id;
        double dAngle;
        double dRotation;
        int nFlipX;
        int nFlipY;
        double dWant;
    };
    // Two cases guard the edges. The sum 6.2831850 is less than one millionth below a full turn
    // and counts as zero, so rounding does not leave an angle of almost a whole turn. A rotation
    // that is not a number leaves D as it was instead of spreading into the cell.
    const Row rows[] = {
        {"fullTurnLeavesD", 0.5, kEngineTwoPi, 0, 0, 0.5},
        {"bothFlipsAdd", 0.5, 1.0, 1, 1, 1.5},
        {"oneFlipSubtracts", 0.5, 1.0, 1, 0, 0.5},
        {"otherFlipSubtracts", 0.25, 1.0, 0, 1, 0.75},
        {"negativeWrapsUp", 0.5, -1.0, 0, 0, kEngineTwoPi - 0.5},
        {"zeroStaysZero", 0.0, 0.0, 0, 0, 0.0},
        {"justBelowATurnIsZero", 6.2831850, 0.0, 0, 0, 0.0},
        {"aboveATurnWrapsDown", 1.0, 6.0, 0, 0, 7.0 - kEngineTwoPi},
        {"nanLeavesD", 0.5, kNaN, 0, 0, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CRowShape source;
        source.GetTransformCells()->Angle.SetValue(row.dRotation);
        source.GetTransformCells()->FlipX.SetValue(static_cast<BYTE>(row.nFlipX));
        source.GetTransformCells()->FlipY.SetValue(static_cast<BYTE>(row.nFlipY));
        CSegmentRow segment;
        segment.SetKind(ROW_KIND_ELLIPSETO);
        segment.D.SetValue(row.dAngle);
        // The rotation and the flips are read from the shape passed in. The segment itself has no
        // owner here, so the call must not need one.
        segment.AddShapeRotation(&source);
        EXPECT_NEAR(segment.D.GetValue(), row.dWant, 1e-12);
    }
    // A huge rotation still ends inside one turn.
    CRowShape source;
    source.GetTransformCells()->Angle.SetValue(1e15);
    CSegmentRow segment;
    segment.AddShapeRotation(&source);
    // Only the range is checked. Near 1e15 neighbouring doubles are 0.125 apart, so no particular
    // angle could be expected. The rotation also holds more than 1e14 turns, which rules out
    // taking them off one at a time.
    EXPECT_GE(segment.D.GetValue(), 0.0);
    EXPECT_LT(segment.D.GetValue(), kEngineTwoPi);
}

// With h the distance from m to the control point and d that from the control point to the dragged
// point, C becomes 1 + (d / h) squared. For h = 10, d = 10 gives 2.0 and d = 15 gives 3.25.
// GetEllipseHandle goes the other way, placing a handle h * sqrt(|C| - 1) from the control point.
TEST_F(SegmentOnShape, AspectHandleDrag)
{
    // The chord runs from (0, 0) to (40, 0), its middle m = (20, 0); the
    // control point (20, 10) lies 10 from it.
    struct Row {
        const char* id;
        CDPoint control;
        CDPoint dragged;  // drag reference + offset
        int nWhich;
        double dWantC;
        double dWantD;
    };
    // D is the direction from the control point to the dragged point, and half a turn more for
    // handle 3, which lies on the other side. Straight up that is 3/2 pi, brought back to -pi/2.
    // With d = 0 there is no direction, so D keeps 0.4 while C becomes 1. With h = 0 the ratio has
    // no value, so C keeps 7.0 while D is still set.
    const Row rows[] = {
        {"handle2Right", CDPoint(20, 10), CDPoint(30, 10), 2, 2.0, 0.0},
        {"handle3Right", CDPoint(20, 10), CDPoint(30, 10), 3, 2.0, kEnginePi},
        {"handle2Above", CDPoint(20, 10), CDPoint(20, 25), 2, 3.25, kEngineHalfPi},
        {"handle3AboveWraps", CDPoint(20, 10), CDPoint(20, 25), 3, 3.25, -kEngineHalfPi},
        {"onTheControlPointKeepsD", CDPoint(20, 10), CDPoint(20, 10), 2, 1.0, 0.4},
        {"controlOnTheChordKeepsC", CDPoint(20, 0), CDPoint(30, 0), 2, 7.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ELLIPSETO);
        m_pRow->A.SetValue(row.control.x);
        m_pRow->B.SetValue(row.control.y);
        m_pRow->C.SetValue(7.0);
        m_pRow->D.SetValue(0.4);
        // The drag reference plus the offset gives the dragged point.
        m_pRow->SetDragReference(CDPoint(row.dragged.x - 3.0, row.dragged.y + 4.0));
        // For the dragged point (30, 10) the reference is (27, 14), and adding (3, -4) leads back
        // to it. Splitting the point this way makes the case fail if only one of the two parts is
        // used.
        m_pRow->MoveCell(CDPoint(3.0, -4.0), row.nWhich);
        // The angles from atan2 and asin differ from the ten-decimal pi in
        // the eleventh decimal.
        EXPECT_NEAR(m_pRow->C.GetValue(), row.dWantC, 1e-12);
        EXPECT_NEAR(m_pRow->D.GetValue(), row.dWantD, 1e-9);
    }
}

// Part 0 moves X and Y, (40, 0) to (41, 2), and part 1 moves A and B, (3, 4) to (4, 6). Part
// numbers outside 0 to 3 change nothing. C and D hold a ratio and an angle, not a position, so
// neither of these moves may add the offset to them.
TEST_F(SegmentOnShape, MoveCellOfVertexControlAndOthers)
{
    struct Row {
        const char* id;
        int nWhich;
        CDPoint wantXY;
        CDPoint wantAB;
    };
    const Row rows[] = {
        {"vertex", 0, CDPoint(41, 2), CDPoint(3, 4)},
        {"control", 1, CDPoint(40, 0), CDPoint(4, 6)},
        {"beyond", 4, CDPoint(40, 0), CDPoint(3, 4)},
        {"negative", -1, CDPoint(40, 0), CDPoint(3, 4)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(ROW_KIND_ELLIPSETO);
        m_pRow->MoveCell(CDPoint(1.0, 2.0), row.nWhich);
        EXPECT_EQ(CDPoint(m_pRow->X.GetValue(), m_pRow->Y.GetValue()), row.wantXY);
        EXPECT_EQ(CDPoint(m_pRow->A.GetValue(), m_pRow->B.GetValue()), row.wantAB);
        EXPECT_EQ(m_pRow->C.GetValue(), 5.0);
        EXPECT_EQ(m_pRow->D.GetValue(), 6.0);
    }
}

TEST_F(SegmentOnShape, EllipseHandlesLieOnTheAxisThroughTheControlPoint)
{
    Build(ROW_KIND_ELLIPSETO);
    m_pRow->A.SetValue(20.0);
    m_pRow->B.SetValue(10.0);
    m_pRow->D.SetValue(0.0);
    struct Row {
        const char* id;
        double dAspect;
        CDPoint want2;
        CDPoint want3;
    };
    const Row rows[] = {
        {"aspectOneOnTheControlPoint", 1.0, CDPoint(20, 10), CDPoint(20, 10)},
        {"aspectFive", 5.0, CDPoint(40, 10), CDPoint(0, 10)},
        {"negativeAspectCountsItsSize", -5.0, CDPoint(40, 10), CDPoint(0, 10)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_pRow->C.SetValue(row.dAspect);
        const CDPoint handle2 = m_pRow->GetEllipseHandle(2);
        // An index other than 2 gives the opposite handle, here with 7. For aspect 5 and a control
        // point 10 above the chord the distance is 10 * sqrt(5 - 1) = 20, so the handles lie at x
        // = 40 and x = 0. At aspect 1 the root is zero and both fall on the control point.
        const CDPoint handle3 = m_pRow->GetEllipseHandle(7);
        EXPECT_NEAR(handle2.x, row.want2.x, 1e-12);
        EXPECT_NEAR(handle2.y, row.want2.y, 1e-12);
        EXPECT_NEAR(handle3.x, row.want3.x, 1e-12);
        EXPECT_NEAR(handle3.y, row.want3.y, 1e-12);
    }
}

// Each factor is the cell's value divided by the shape's size, printed with six decimals: X = 40
// over a width of 1000 gives 0.040000, A = 3 gives 0.003000, and B = 4 over a height of 50 gives
// 0.080000. The number passed in selects the Controls cell named in the text.
TEST_F(SegmentOnShape, ControlFormulasExactText)
{
    struct Row {
        const char* id;
        int nKind;
        double dWidth;
        double dAngle;
        double dAspect;
        int nControl;
        const char* pszX;
        const char* pszA;
        const char* pszB;
        const char* pszC;  // null: C keeps its plain value
        const char* pszD;
    };
    // The aspect formula divides the larger inner size by the smaller one, so it does not fall
    // below 1, and the angle formula turns the axis by a quarter turn when the shape is taller
    // than wide. With 100 x 50 and Controls.X1 = 10 the inner sizes are 80 and 30: aspect 80 / 30,
    // angle 0.
    const char* kAspect1 = "=_IF(Width-2*Controls.X1>=Height-2*Controls.X1;(Width-2*Controls.X1)/"
                           "(Height-2*Controls.X1);(Height-2*Controls.X1)/(Width-2*Controls.X1))";
    const char* kAngle1 = "=_IF(Width-2*Controls.X1>=Height-2*Controls.X1;0;_pi()/2)";
    // C and D get formulas only if the ellipse lies along an axis of the shape and its aspect is
    // at least 1. An angle of 0.00009 still counts as along x, 0.7 does not, and an aspect of 0.5
    // keeps both cells plain. Along x and along y the text is the same, because the formula itself
    // chooses.
    const Row rows[] = {
        {"lineTo", ROW_KIND_LINETO, 1000, 0.0, 2.0, 2, "=(Width-2*Controls.X2)*0.040000+Controls.X2",
         "=(Width-2*Controls.X2)*0.003000+Controls.X2", "=(Height-2*Controls.X2)*0.080000+Controls.X2",
         nullptr, nullptr},
        {"ellipseTurnedKeepsCD", ROW_KIND_ELLIPSETO, 100, 0.7, 2.0, 1,
         "=(Width-2*Controls.X1)*0.400000+Controls.X1", "=(Width-2*Controls.X1)*0.030000+Controls.X1",
         "=(Height-2*Controls.X1)*0.080000+Controls.X1", nullptr, nullptr},
        {"ellipseAlongX", ROW_KIND_ELLIPSETO, 100, 0.00009, 2.0, 1,
         "=(Width-2*Controls.X1)*0.400000+Controls.X1", "=(Width-2*Controls.X1)*0.030000+Controls.X1",
         "=(Height-2*Controls.X1)*0.080000+Controls.X1", kAspect1, kAngle1},
        {"ellipseAlongY", ROW_KIND_ELLIPSETO, 100, kEngineHalfPi, 1.0, 1,
         "=(Width-2*Controls.X1)*0.400000+Controls.X1", "=(Width-2*Controls.X1)*0.030000+Controls.X1",
         "=(Height-2*Controls.X1)*0.080000+Controls.X1", kAspect1, kAngle1},
        {"ellipseFlatAspectKeepsCD", ROW_KIND_ELLIPSETO, 100, 0.0, 0.5, 1,
         "=(Width-2*Controls.X1)*0.400000+Controls.X1", "=(Width-2*Controls.X1)*0.030000+Controls.X1",
         "=(Height-2*Controls.X1)*0.080000+Controls.X1", nullptr, nullptr},
        // No width to divide by: the x cells keep plain values.
        {"zeroWidth", ROW_KIND_LINETO, 0, 0.0, 2.0, 1, "", "", "=(Height-2*Controls.X1)*0.080000+Controls.X1",
         nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(row.nKind, row.dWidth, 50.0);
        m_pRow->C.SetValue(row.dAspect);
        m_pRow->D.SetValue(row.dAngle);
        m_pRow->WriteControlFormulas(row.nControl);
        EXPECT_EQ(m_pRow->X.GetFormulaText(), CString(row.pszX));
        EXPECT_EQ(m_pRow->A.GetFormulaText(), CString(row.pszA));
        EXPECT_EQ(m_pRow->B.GetFormulaText(), CString(row.pszB));
        // Without a width X and A must lose neither value nor plain form: X still reads 40. B
        // depends on the height and gets its formula all the same.
        if (row.dWidth == 0.0) {
            EXPECT_TRUE(m_pRow->X.IsPlainValue());
            EXPECT_EQ(m_pRow->X.GetValue(), 40.0);
            EXPECT_TRUE(m_pRow->A.IsPlainValue());
        }
        if (row.pszC == nullptr) {
            EXPECT_TRUE(m_pRow->C.IsPlainValue());
            EXPECT_TRUE(m_pRow->D.IsPlainValue());
        } else {
            EXPECT_EQ(m_pRow->C.GetFormulaText(), CString(row.pszC));
            EXPECT_EQ(m_pRow->D.GetFormulaText(), CString(row.pszD));
        }
    }
}

// The first two arguments are the reference pair set by SetPairs, printed with six decimals.
// Whether C and D are written depends on what they hold: relative cells and generated formulas are
// replaced, while a user's formula or a plain value stays. Rows other than EllipseTo are left
// alone.
TEST_F(SegmentOnShape, ParameterFormulasOfAnEllipse)
{
    struct Row {
        const char* id;
        int nKind;
        int nCellKind;  // how C and D start: 0 relative, 1 user formula, 2 plain, 3 generated
        const char* pszC;
        const char* pszD;
    };
    const Row rows[] = {
        {"relativeCellsGetFormulas", ROW_KIND_ELLIPSETO, 0, "_ELLIPSE_ASPECT(0.250000;-0.500000;1;2)",
         "_ELLIPSE_ANGLE(0.250000;-0.500000;1;2)"},
        {"generatedAreRewritten", ROW_KIND_ELLIPSETO, 3, "_ELLIPSE_ASPECT(0.250000;-0.500000;1;2)",
         "_ELLIPSE_ANGLE(0.250000;-0.500000;1;2)"},
        {"userFormulaKept", ROW_KIND_ELLIPSETO, 1, "1+1", "2+2"},
        {"plainKept", ROW_KIND_ELLIPSETO, 2, "", ""},
        {"arcToUntouched", ROW_KIND_ARCTO, 0, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(row.nKind);
        m_pRow->SetPairs(CDPoint(0.25, -0.5), CDPoint(), CDPoint(), 0.0);
        for (CDoubleCell* pCell : {&m_pRow->C, &m_pRow->D}) {
            const bool bC = pCell == &m_pRow->C;
            switch (row.nCellKind) {
            case 0:
                pCell->SetRelative(&m_Shape.GetTransformCells()->Width, 0.0);
                break;
            case 1:
                pCell->SetFormulaText(bC ? "1+1" : "2+2");
                // Marked as out of date so that the check below has something to show: the row
                // keeps the user's text but has to leave the cell up to date.
                pCell->SetUpToDate(FALSE);
                break;
            case 3:
                // Both cells begin with the same outdated text. D must end up with the angle
                // function, so a rewrite that only exchanged the arguments would fail.
                pCell->SetFormulaText("_ELLIPSE_ASPECT(9;9;9;9)");
                pCell->SetKind(CELL_KIND_ROW_PARAMETER);
                break;
            default:
                break;
            }
        }
        m_pRow->WriteParameterFormulas();
        EXPECT_EQ(m_pRow->C.GetFormulaText(), CString(row.pszC));
        EXPECT_EQ(m_pRow->D.GetFormulaText(), CString(row.pszD));
        if (row.nCellKind == 1) {
            EXPECT_TRUE(m_pRow->C.IsUpToDate());
            EXPECT_TRUE(m_pRow->D.IsUpToDate());
        }
        // Finding the prefix at position 0 means the text starts with it. Only the cases that end
        // with a generated formula are checked for the mark that lets the next call rewrite it.
        if (std::string(row.pszC).rfind("_ELLIPSE", 0) == 0) {
            EXPECT_EQ(m_pRow->C.GetKindBits(), CELL_KIND_FORMULA | CELL_KIND_ROW_PARAMETER);
            EXPECT_EQ(m_pRow->D.GetKindBits(), CELL_KIND_FORMULA | CELL_KIND_ROW_PARAMETER);
        }
    }
}

// RelativizeXY leaves A and B alone but makes C and D of an ArcTo row relative, as those are a
// point there: 5 / 100 gives the factor 0.050000. An EllipseTo row keeps them plain, because an
// aspect and an angle must not scale with the width. A width of zero leaves nothing to divide by.
TEST_F(SegmentOnShape, RelativeCellsByKind)
{
    struct Row {
        const char* id;
        int nKind;
        double dWidth;
        bool bRelativize;  // Relativize instead of RelativizeXY
        const char* pszA;  // relative text of A, "" when plain
        const char* pszC;
    };
    const Row rows[] = {
        {"arcToForcesCD", ROW_KIND_ARCTO, 100, false, "", "Width*0.050000"},
        {"ellipseKeepsPlainCD", ROW_KIND_ELLIPSETO, 100, false, "", ""},
        {"lineToRelativizeMakesAB", ROW_KIND_LINETO, 100, true, "Width*0.030000", ""},
        {"lineToXYOnlyKeepsPlainAB", ROW_KIND_LINETO, 100, false, "", ""},
        {"zeroWidthStaysPlain", ROW_KIND_ARCTO, 0, false, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Build(row.nKind, row.dWidth, 50.0);
        if (row.bRelativize)
            m_pRow->Relativize();
        else
            m_pRow->RelativizeXY();
        // A cell that is not relative gives an empty text, so one comparison covers both the
        // factor and the plain form.
        const auto relativeText = [](const CCell& cell) {
            return cell.IsRelative() ? cell.GetRelativeText("Width*") : CString();
        };
        EXPECT_EQ(relativeText(m_pRow->A), CString(row.pszA));
        EXPECT_EQ(relativeText(m_pRow->C), CString(row.pszC));
        // Relativizing keeps every value.
        EXPECT_EQ(m_pRow->A.GetValue(), 3.0);
        EXPECT_EQ(m_pRow->C.GetValue(), 5.0);
    }
}

TEST_F(SegmentOnShape, ControlFromPageMoveByAndReverse)
{
    Build(ROW_KIND_LINETO);
    const CDPoint page(12.0, 34.0);
    // Local and page coordinates coincide on this shape, so the page point arrives in A and B
    // unchanged.
    EXPECT_EQ(m_pRow->SetControlFromPage(&page), 0);
    EXPECT_EQ(CDPoint(m_pRow->A.GetValue(), m_pRow->B.GetValue()), page);

    // A locked cell keeps its value; the others move.
    m_pRow->X.SetLocked(TRUE);
    const CDPoint offset(1.0, 2.0);
    m_pRow->MoveBy(&offset);
    EXPECT_EQ(m_pRow->X.GetValue(), 40.0);
    EXPECT_EQ(m_pRow->Y.GetValue(), 2.0);
    EXPECT_EQ(CDPoint(m_pRow->A.GetValue(), m_pRow->B.GetValue()), CDPoint(13.0, 36.0));
    EXPECT_EQ(m_pRow->C.GetValue(), 5.0);

    struct Row {
        const char* id;
        int nKind;
        double dWantStart;
        double dWantSweep;
    };
    const Row rows[] = {{"lineTo", ROW_KIND_LINETO, 1.0, 0.5},
                        {"arcTo", ROW_KIND_ARCTO, 1.5, -0.5},
                        {"ellipseTo", ROW_KIND_ELLIPSETO, 1.5, -0.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Built again for each kind: reversing changes the cached angles, and the lock on X from
        // the part above must not carry over.
        Build(row.nKind);
        m_pRow->SetArc(1.0, 0.5, 0.25);
        m_pRow->Reverse();
        // An arc from 1.0 over 0.5 ends at 1.5; reversed it starts there and sweeps by -0.5, with
        // its middle angle at -0.25. A LineTo row keeps start and sweep. The numbers are exact in
        // binary, so they can be compared without a tolerance.
        EXPECT_EQ(m_pRow->GetStartAngle(), row.dWantStart);
        EXPECT_EQ(m_pRow->GetSweep(), row.dWantSweep);
        EXPECT_EQ(m_pRow->GetMidAngle(), row.dWantSweep / 2.0);
    }
    // An ArcTo row takes no control point from the page.
    Build(ROW_KIND_ARCTO);
    m_pRow->SetControlFromPage(&page);
    EXPECT_EQ(CDPoint(m_pRow->A.GetValue(), m_pRow->B.GetValue()), CDPoint(3.0, 4.0));
}

TEST_F(SegmentOnShape, CloneCopiesCellsAndArcButNotTheDragReference)
{
    Build(ROW_KIND_ELLIPSETO);
    m_pRow->C.SetFormulaText("_ELLIPSE_ASPECT(1;2;1;2)");
    // The middle 0.3 is not half of the sweep 0.2, so the copy has to take over all three values
    // as they are.
    m_pRow->SetArc(0.1, 0.2, 0.3);
    m_pRow->SetPairs(CDPoint(1, 2), CDPoint(3, 4), CDPoint(5, 6), 7.0);
    m_pRow->SetDragReference(CDPoint(8, 9));
    CRowShape other(9);
    std::unique_ptr<CGeometryRow> pClone = m_pRow->Clone(&other);
    ASSERT_TRUE(pClone);
    // Asserted before the downcast below, which is unchecked: a clone of another row class must
    // stop the test here.
    ASSERT_EQ(pClone->GetFileType(), ROW_CLASS_SEGMENT);
    auto* pCopy = static_cast<CSegmentRow*>(pClone.get());
    EXPECT_EQ(pCopy->GetOwner(), &other);
    EXPECT_EQ(pCopy->GetKind(), ROW_KIND_ELLIPSETO);
    EXPECT_EQ(pCopy->GetRowIndex(), 1);
    EXPECT_EQ(pCopy->X.GetValue(), 40.0);
    EXPECT_EQ(pCopy->B.GetValue(), 4.0);
    EXPECT_EQ(pCopy->C.GetFormulaText(), CString("_ELLIPSE_ASPECT(1;2;1;2)"));
    EXPECT_EQ(pCopy->D.GetValue(), 6.0);
    EXPECT_EQ(pCopy->GetStartAngle(), 0.1);
    EXPECT_EQ(pCopy->GetArcAngle(), 0.2);
    EXPECT_EQ(pCopy->GetMidAngle(), 0.3);
    EXPECT_EQ(pCopy->GetReferencePair(), CDPoint(1, 2));
    EXPECT_EQ(pCopy->GetSecondPair(), CDPoint(3, 4));
    EXPECT_EQ(pCopy->GetCentre(), CDPoint(5, 6));
    EXPECT_EQ(pCopy->GetRadius(), 7.0);
    EXPECT_EQ(pCopy->GetDegenerate(), -1.0);
    // The drag reference belongs to a drag under way on the original row, so the copy starts with
    // the default point, although (8, 9) was set.
    EXPECT_EQ(pCopy->GetDragReference(), CDPoint());
    EXPECT_EQ(pCopy->GetSampleCount(), 0);

    CStartRow start;
    start.X.SetValue(3.0);
    std::unique_ptr<CGeometryRow> pStartClone = start.Clone(&other);
    ASSERT_TRUE(pStartClone);
    EXPECT_EQ(pStartClone->GetFileType(), ROW_CLASS_START);
    EXPECT_EQ(pStartClone->X.GetValue(), 3.0);
}

}  // namespace
