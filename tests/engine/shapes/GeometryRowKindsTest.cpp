// The start row and the segment row on a real path shape in a real view
// context: sampling, the handles and their hit codes, the glyphs drawn,
// moving a vertex with the rows that depend on it, the segment test with and
// without a marquee, the line-end walk, reparenting and copying a closed
// section, and outlines drawn on pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/cells/EngineMath.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "tests/support/PixelCanvas.h"
#include "tests/support/shapes/ShapeFixture.h"

namespace {

// A path shape that records the handle glyphs it is asked to draw.
class CGlyphShape : public CShape {
public:
    // The defaulted equality compares all four fields, so whole vectors of glyphs can be checked
    // with one EXPECT_EQ that is strict about order as well as content.
    struct Glyph {
        int nRow;
        int x;
        int y;
        int nColumn;
        bool operator==(const Glyph&) const = default;
    };

    // Replaces the real drawing, so a test sees the glyph row, position and column that a row's
    // DrawHandles chose. The order of the calls is kept.
    void DrawHandleGlyph(int nGlyphRow, POINT pt, int nColumn) override
    {
        m_Glyphs.push_back(Glyph{nGlyphRow, pt.x, pt.y, nColumn});
    }

    // Grows over the shape's whole life; a test that checks several cases clears it before each
    // one.
    std::vector<Glyph> m_Glyphs;
};

// Turns recorded glyphs into text for a failure message, such as "(48 @40,0 col 2)", since the
// struct has no printer of its own.
std::string Describe(const std::vector<CGlyphShape::Glyph>& glyphs)
{
    std::string s;
    for (const CGlyphShape::Glyph& g : glyphs)
        s += "(" + std::to_string(g.nRow) + " @" + std::to_string(g.x) + "," + std::to_string(g.y) + " col "
            + std::to_string(g.nColumn) + ")";
    return s;
}

// A stand-in for the spline rows: their class code and kind, and a record of
// the calls that a moved start vertex makes on them.
class CSplineStandIn : public CGeometryRow {
public:
    CSplineStandIn(int nKind, int nClass)
        : m_nClass(nClass)
    {
        SetKind(nKind);
    }
    int GetFileType() const override { return m_nClass; }
    void SmoothControlPoints() override { m_nSmoothed++; }
    // Stores the request without moving any cell, so the recorded offsets are exactly what the
    // caller passed.
    void MoveCell(CDPoint offset, int nWhich) override { m_Moves.push_back({nWhich, offset}); }

    int m_nClass = 0;
    int m_nSmoothed = 0;
    // Pairs of the cell number asked for and its offset, in call order.
    std::vector<std::pair<int, CDPoint>> m_Moves;
};

using pixeltest::kWhite;
using pixeltest::LinePixels;
using pixeltest::PixelSet;
using pixeltest::Union;

// One wanted row for AddSection. The kind of the first entry is ignored, because row 0 is built as
// a start row whatever it says.
struct RowSpec {
    int nKind;
    double x;
    double y;
};

// A page with one path shape (recording its glyphs) in a real view context
// at one device pixel per page unit. The shape is 100 x 50 with its local
// pin at the pin, so local, page and device coordinates coincide.
class RowKinds : public ::testing::Test {
protected:
    RowKinds()
    {
        m_Context.SetDocument(&m_Page.m_Drawing);
        m_Context.SetPage(&m_Page.m_Page);
        m_Context.SetResolutionX(1.0);
        m_Context.SetResolutionY(1.0);
        // The scale is worked out from the resolutions set just above, so it has to be updated
        // after them and before a test uses device coordinates or handle sizes.
        m_Context.UpdateScale();
        m_pShape = AddShape(100.0, 50.0, 50.0, 25.0);
    }

    // The local pin is put at half the size, so the shape turns about its centre. With the
    // defaults of the fixture, size 100 x 50 and pin (50, 25), the local pin is also (50, 25) and
    // a local point equals its page point.
    CGlyphShape* AddShape(double dWidth, double dHeight, double dPinX, double dPinY, double dAngle = 0.0)
    {
        auto pOwned = std::make_unique<CGlyphShape>();
        CTransformCells* pCells = pOwned->GetTransformCells();
        pCells->Width.SetValue(dWidth);
        pCells->Height.SetValue(dHeight);
        pCells->PinX.SetValue(dPinX);
        pCells->PinY.SetValue(dPinY);
        pCells->Angle.SetValue(dAngle);
        pCells->LocPinX.SetValue(dWidth / 2);
        pCells->LocPinY.SetValue(dHeight / 2);
        // The local pin cells were just written directly, so their cached copy is renewed before
        // anything converts coordinates with it.
        pOwned->UpdateLocPinCache();
        // The page takes ownership; the returned pointer is only borrowed and stays usable as long
        // as the page keeps the shape. The cast holds because the object handed over was made as a
        // CGlyphShape.
        auto* pShape = static_cast<CGlyphShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pOwned)));
        pShape->SetViewContext(&m_Context);
        return pShape;
    }

    // A section of the shape: a start row, then segment rows of the given
    // kinds, with plain vertex cells; the rows are brought up to date.
    CGeometry* AddSection(std::initializer_list<RowSpec> rows, CShape* pShape = nullptr)
    {
        if (pShape == nullptr)
            pShape = m_pShape;
        auto pOwned = std::make_unique<CGeometry>(pShape);
        CGeometry* pSection = pOwned.get();
        // The section is appended before its rows are made, because each row's constructor needs
        // the index that the shape gives the section.
        const int nIndex = pShape->AppendSection(std::move(pOwned));
        int nRow = 0;
        for (const RowSpec& wanted : rows) {
            std::unique_ptr<CGeometryRow> pRow;
            if (nRow == 0)
                pRow = std::make_unique<CStartRow>(pShape, 0, pSection, nIndex);
            else
                pRow = std::make_unique<CSegmentRow>(pShape, nRow, pSection, nIndex, wanted.nKind);
            // A new start row has a relative X cell. Clearing first leaves a plain cell, so the
            // value set next stands on its own and does not follow the shape's size.
            pRow->X.Clear();
            pRow->Y.Clear();
            pRow->X.SetValue(wanted.x);
            pRow->Y.SetValue(wanted.y);
            pSection->AddRow(std::move(pRow));
            nRow++;
        }
        // Refreshed once all rows are in place, because a segment's midpoint handle is derived
        // from the row before it as well as from its own vertex.
        Refresh(pSection);
        return pSection;
    }

    static void Refresh(CGeometry* pSection)
    {
        // Goes up from row 0 so that each row finds its predecessor already current. Within a row
        // the geometry comes before the samples. Tests that change cells directly call this again
        // before they check derived values.
        for (int n = 0; n < pSection->GetRowCount(); n++) {
            pSection->GetRow(n)->UpdateGeometry();
            pSection->GetRow(n)->RecomputeSamples();
        }
    }

    // Gives the section's last row the closing formulas and recalculates them.
    void Close(CGeometry* pSection)
    {
        CGeometryRow* pLast = pSection->GetLastRow();
        // Section indexes count from zero but names in formulas count from one, so section 0 gets
        // "Geometry1.X1" and "Geometry1.Y1", the vertex of its start row.
        const int n = pLast->GetSectionIndex() + 1;
        CString strX;
        strX.Format("Geometry%d.X1", n);
        CString strY;
        strY.Format("Geometry%d.Y1", n);
        pLast->X.SetFormulaText(strX);
        pLast->Y.SetFormulaText(strY);
        // Each formula has to be compiled against the owning shape before Recalculate can evaluate
        // it. A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(pLast->X.CompileFormula(pSection->GetOwner()));
        ASSERT_TRUE(pLast->Y.CompileFormula(pSection->GetOwner()));
        pLast->X.Recalculate();
        pLast->Y.Recalculate();
        pSection->SetClosed(TRUE);
        // The last vertex has just jumped to the start, so its midpoint handle and samples are
        // renewed too.
        Refresh(pSection);
    }

    static CSegmentRow* Segment(CGeometry* pSection, int n)
    {
        return static_cast<CSegmentRow*>(pSection->GetRow(n));
    }

    CViewContext m_Context;  // outlives the page's shapes
    CShapePage m_Page;
    CGlyphShape* m_pShape = nullptr;
};

TEST_F(RowKinds, SamplesAreTheVertexInPageUnits)
{
    // A turned and offset shape: local (x, y) lies at pin + R(angle) (p - locpin).
    CGlyphShape* pTurned = AddShape(40.0, 20.0, 300.0, 200.0, kEngineHalfPi);
    CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {1, 40.0, 0.0}, {1, 40.0, 20.0}}, pTurned);
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const CGeometryRow* pRow = pSection->GetRow(n);
        ASSERT_EQ(pRow->GetSampleCount(), 1);
        // The expected point comes from the shape's own transform. The literal checks after the
        // loop tie that transform to numbers worked by hand: a quarter turn takes (20, -10) to
        // (10, 20), which gives (310, 220) on the page.
        const CDPoint want = pTurned->LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()));
        EXPECT_NEAR(pRow->GetSamplePoint(0).x, want.x, 1e-9);
        EXPECT_NEAR(pRow->GetSamplePoint(0).y, want.y, 1e-9);
    }
    // Row 1 ends a quarter turn away from the pin: (40 - 20, 0 - 10) turned.
    EXPECT_NEAR(pSection->GetRow(1)->GetSamplePoint(0).x, 300.0 + 10.0, 1e-6);
    EXPECT_NEAR(pSection->GetRow(1)->GetSamplePoint(0).y, 200.0 + 20.0, 1e-6);
}

TEST_F(RowKinds, StartRowIsAlwaysRowZeroWithOneSample)
{
    // Index 3 is passed on purpose: the row must ignore it and report 0. The null section shows
    // that these answers need no section behind them.
    CStartRow row(m_pShape, 3, nullptr, 0);
    EXPECT_EQ(row.GetRowIndex(), 0);
    EXPECT_EQ(row.GetKind(), ROW_KIND_START);
    EXPECT_EQ(row.GetSampleCount(), 1);
    EXPECT_TRUE(row.X.IsRelative());
    EXPECT_EQ(row.GetFileType(), ROW_CLASS_START);
    // A start row has a vertex but no control cells, so asking for one yields null, not an empty
    // cell.
    EXPECT_EQ(row.GetCell(ROW_CELL_A), nullptr);
}

TEST_F(RowKinds, MidpointHandleFollowsAResizeUnlessDetached)
{
    CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {1, 40.0, 0.0}, {1, 40.0, 30.0}});
    CSegmentRow* pRow1 = Segment(pSection, 1);
    CSegmentRow* pRow2 = Segment(pSection, 2);
    // Midpoints of the two segments: (0 + 40) / 2 = 20 for row 1's A, and (0 + 30) / 2 = 15 for
    // row 2's B.
    EXPECT_DOUBLE_EQ(pRow1->A.GetValue(), 20.0);
    EXPECT_DOUBLE_EQ(pRow2->B.GetValue(), 15.0);
    // The factor is the value over the size, so the handle would follow it.
    EXPECT_EQ(pRow1->A.GetRelativeText("Width*"), CString("Width*0.200000"));

    // Row 2's handle is detached; the vertices follow the width.
    pRow2->A.Clear();
    pRow2->A.SetValue(33.0);
    for (int n = 0; n < 3; n++) {
        CGeometryRow* pRow = pSection->GetRow(n);
        // Binds each X to the width with its present share, 0, 0.4 and 0.4 of 100. This has to
        // happen before the width changes, or the shares would be taken against the wrong size.
        pRow->X.SetRelative(&m_pShape->GetTransformCells()->Width, pRow->X.GetValue() / 100.0);
    }
    m_pShape->GetTransformCells()->Width.SetValue(200.0);
    for (int n = 0; n < 3; n++)
        pSection->GetRow(n)->X.Recalculate();
    // At width 200 the vertices sit at 0, 80 and 80, so row 1's handle is expected at (0 + 80) / 2
    // = 40, while row 2's would be 80 if it were still attached.
    Refresh(pSection);
    EXPECT_DOUBLE_EQ(pRow1->X.GetValue(), 80.0);
    EXPECT_DOUBLE_EQ(pRow1->A.GetValue(), 40.0);
    EXPECT_DOUBLE_EQ(pRow2->A.GetValue(), 33.0);
}

TEST_F(RowKinds, HandleHitCodes)
{
    // Row 1 runs from (0, 0) to its vertex (40, 0); its midpoint handle is
    // at (20, 0). At zoom 1 the handle box reaches 10 units each way.
    CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {1, 40.0, 0.0}});
    struct Row {
        const char* id;
        int nRow;
        int nTool;
        double dZoom;
        bool bLocked;
        CDPoint point;
        int nWant;
        int nHandle;
        int nCode;
        CDPoint page;
    };
    // The box includes its edges: (50, -10) is exactly 10 away both ways and hits, 50.001 misses.
    // At zoom 2 a point 7 units away already misses. The midpoint handle answers with tools 5 and
    // 7 but not with 0 or 3, and a vertex lock turns off both kinds of handle.
    const Row rows[] = {
        {"vertex", 1, 0, 1.0, false, CDPoint(40, 0), 1, 0, INTERACT_VERTEX, CDPoint(40, 0)},
        {"vertexBoxCorner", 1, 0, 1.0, false, CDPoint(50, -10), 1, 0, INTERACT_VERTEX, CDPoint(40, 0)},
        {"outsideTheBox", 1, 0, 1.0, false, CDPoint(50.001, 0), 0, 0, 0, CDPoint()},
        {"zoomedInBoxIsSmaller", 1, 0, 2.0, false, CDPoint(47, 0), 0, 0, 0, CDPoint()},
        {"controlWithSelectTool", 1, 0, 1.0, false, CDPoint(20, 0), 0, 0, 0, CDPoint()},
        {"controlWithSectorTool", 1, 5, 1.0, false, CDPoint(20, 0), 1, 1, INTERACT_HANDLE, CDPoint(20, 0)},
        {"controlBoxEdgeArcTool", 1, 7, 1.0, false, CDPoint(20, 10), 1, 1, INTERACT_HANDLE, CDPoint(20, 0)},
        {"controlWithOtherTool", 1, 3, 1.0, false, CDPoint(20, 0), 0, 0, 0, CDPoint()},
        {"lockedVertex", 1, 0, 1.0, true, CDPoint(40, 0), 0, 0, 0, CDPoint()},
        {"lockedControl", 1, 5, 1.0, true, CDPoint(20, 0), 0, 0, 0, CDPoint()},
        {"startVertex", 0, 5, 1.0, false, CDPoint(-10, 10), 1, 0, INTERACT_VERTEX, CDPoint(0, 0)},
        {"startOutside", 0, 5, 1.0, false, CDPoint(-10.5, 0), 0, 0, 0, CDPoint()},
        {"startLocked", 0, 0, 1.0, true, CDPoint(0, 0), 0, 0, 0, CDPoint()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Context.SetTool(row.nTool);
        m_Context.SetZoom(row.dZoom);
        // Zoom is one of the inputs of the scale, so the scale is renewed for each case; otherwise
        // the box size of the case before would still apply.
        m_Context.UpdateScale();
        m_pShape->SetProtection(row.bLocked ? LOCK_VERTEX : 0);
        HandleHit hit;
        EXPECT_EQ(pSection->GetRow(row.nRow)->HitTestHandles(row.point, &hit, 0), row.nWant);
        // The hit record is checked only after a hit. Its point is the handle's own page position,
        // not the probed one: a probe at (50, -10) reports (40, 0).
        if (row.nWant == 1) {
            EXPECT_EQ(hit.nHandle, row.nHandle);
            EXPECT_EQ(hit.nHitCode, row.nCode);
            EXPECT_NEAR(hit.point.x, row.page.x, 1e-9);
            EXPECT_NEAR(hit.point.y, row.page.y, 1e-9);
        }
    }
}

TEST_F(RowKinds, HandleGlyphs)
{
    // Vertex of row 1 at (40, 0), its midpoint handle at (20, 0); the arc
    // rows' control points are set to (60, 10) and (80, 10).
    CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {1, 40.0, 0.0}, {2, 60.0, 0.0}, {3, 80.0, 0.0}});
    // Set after AddSection, because the row list gives only the vertex of each row.
    Segment(pSection, 2)->A.SetValue(60.0);
    Segment(pSection, 2)->B.SetValue(10.0);
    Segment(pSection, 3)->A.SetValue(80.0);
    Segment(pSection, 3)->B.SetValue(10.0);
    Segment(pSection, 3)->C.SetValue(1.0);  // aspect 1: handles 2 and 3 lie on handle 1
    Refresh(pSection);                      // the elliptical arc gets its sweep
    using G = CGlyphShape::Glyph;
    const G cross1{GLYPH_ROW_CROSS, 40, 0, 1};
    struct Row {
        const char* id;
        int nRow;
        int nTool;
        bool bLocked;
        int nHighlight;
        std::vector<G> want;
    };
    // Control handles are expected before the vertex, in that order. Plain glyphs come in column
    // 2, highlighted ones in 5 and lock crosses in 1. Highlight 10 marks the vertex, 1 and 2 mark
    // single control handles, and 11 marks both glyphs of a line row. A highlighted vertex of a
    // segment row keeps its normal glyph even when locked, but a start row shows the cross
    // regardless.
    const Row rows[] = {
        {"selectToolShowsOnlyTheVertex", 1, 0, false, 0, {{48, 40, 0, 2}}},
        {"sectorToolShowsTheMidpoint", 1, 5, false, 0, {{96, 20, 0, 2}, {48, 40, 0, 2}}},
        {"highlight11", 1, 5, false, 11, {{96, 20, 0, 5}, {48, 40, 0, 5}}},
        {"locked", 1, 7, true, 0, {{GLYPH_ROW_CROSS, 20, 0, 1}, cross1}},
        {"lockedHighlightedVertex", 1, 0, true, 10, {{48, 40, 0, 5}}},
        {"arcControlPoint", 2, 5, false, 1, {{80, 60, 10, 5}, {48, 60, 0, 2}}},
        {"ellipseHandlesOnTheControlPoint",
         3,
         5,
         false,
         2,
         {{80, 80, 10, 2}, {96, 80, 10, 5}, {96, 80, 10, 2}, {48, 80, 0, 2}}},
        {"startPlain", 0, 5, false, 0, {{48, 0, 0, 2}}},
        {"startHighlighted", 0, 5, false, 10, {{48, 0, 0, 5}}},
        {"startLockedEvenWhenHighlighted", 0, 5, true, 10, {{GLYPH_ROW_CROSS, 0, 0, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_Context.SetTool(row.nTool);
        m_pShape->SetProtection(row.bLocked ? LOCK_VERTEX : 0);
        // Without this the glyphs of the case before would be counted again.
        m_pShape->m_Glyphs.clear();
        pSection->GetRow(row.nRow)->DrawHandles(row.nHighlight, 2);
        EXPECT_EQ(m_pShape->m_Glyphs, row.want) << Describe(m_pShape->m_Glyphs);
    }
}

TEST_F(RowKinds, MovingAVertexRefreshesTheNextRowWhileDragged)
{
    struct Row {
        const char* id;
        int nState;
        double dWantNextA;
    };
    // Row 1's vertex moves from x 40 to 60. While a vertex is dragged, row 2's midpoint is renewed
    // at once to (60 + 40) / 2 = 50. In the idle state it keeps the old (40 + 40) / 2 = 40 until
    // something else refreshes it. Row 1's own midpoint becomes 30 either way.
    const Row rows[] = {{"dragged", INTERACT_VERTEX, 50.0}, {"idle", INTERACT_IDLE, 40.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Each case gets a fresh section on the same shape, so the move in one case cannot shift
        // the starting vertices of the next.
        CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {1, 40.0, 0.0}, {1, 40.0, 30.0}});
        m_pShape->SetInteractionState(row.nState);
        pSection->GetRow(1)->MoveVertexTo(CDPoint(60.0, 0.0));
        EXPECT_DOUBLE_EQ(pSection->GetRow(1)->X.GetValue(), 60.0);
        EXPECT_DOUBLE_EQ(pSection->GetRow(1)->GetSamplePoint(0).x, 60.0);
        EXPECT_DOUBLE_EQ(Segment(pSection, 1)->A.GetValue(), 30.0);
        EXPECT_DOUBLE_EQ(Segment(pSection, 2)->A.GetValue(), row.dWantNextA);
    }
}

TEST_F(RowKinds, MovingTheStartOfAClosedSectionMovesTheClosingRow)
{
    CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {1, 40.0, 0.0}, {1, 40.0, 30.0}, {1, 0.0, 0.0}});
    Close(pSection);
    CSegmentRow* pClosing = Segment(pSection, 3);

    // MoveVertexTo takes the absolute target in page units, while MoveCell further down takes an
    // offset. The closing vertex has to follow through its formulas.
    pSection->GetRow(0)->MoveVertexTo(CDPoint(10.0, 5.0));
    EXPECT_DOUBLE_EQ(pClosing->X.GetValue(), 10.0);
    EXPECT_DOUBLE_EQ(pClosing->Y.GetValue(), 5.0);
    EXPECT_EQ(pClosing->GetSamplePoint(0), CDPoint(10.0, 5.0));
    // The last segment now runs from (40, 30) to (10, 5), so the middle is at x (40 + 10) / 2 =
    // 25. Row 1 runs from (10, 5) to (40, 0) and gets the same x.
    EXPECT_DOUBLE_EQ(pClosing->A.GetValue(), 25.0);  // its midpoint handle came along
    // Row 1's segment starts at the new start.
    EXPECT_DOUBLE_EQ(Segment(pSection, 1)->A.GetValue(), 25.0);

    // An offset of (5, 5) from (10, 5) takes the start, and with it the closing row, to (15, 10).
    pSection->GetRow(0)->MoveCell(CDPoint(5.0, 5.0), 0);
    EXPECT_DOUBLE_EQ(pClosing->X.GetValue(), 15.0);
    EXPECT_DOUBLE_EQ(pClosing->Y.GetValue(), 10.0);
    // Only the vertex (0) moves a start row.
    pSection->GetRow(0)->MoveCell(CDPoint(5.0, 5.0), 1);
    EXPECT_DOUBLE_EQ(pSection->GetRow(0)->X.GetValue(), 15.0);
}

TEST_F(RowKinds, AClosingSplineKnotTakesItsControlPointsAlong)
{
    CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {1, 40.0, 0.0}, {1, 40.0, 30.0}});
    auto pOwnedKnot = std::make_unique<CSplineStandIn>(ROW_KIND_SPLINEKNOT, ROW_CLASS_SPLINE_KNOT);
    CSplineStandIn* pKnot = pOwnedKnot.get();
    pKnot->SetOwner(m_pShape);
    pKnot->SetRowIndex(3);
    pKnot->SetSectionIndex(0);
    pSection->AddRow(std::move(pOwnedKnot));
    Close(pSection);

    pSection->GetRow(0)->MoveCell(CDPoint(3.0, -2.0), 0);
    // Exactly two moves are expected, for cells 1 and 2 with the start's own offset. There is none
    // for cell 0, since the knot's vertex is already tied to the start by its formulas.
    ASSERT_EQ(pKnot->m_Moves.size(), 2u);
    EXPECT_EQ(pKnot->m_Moves[0].first, 1);
    EXPECT_EQ(pKnot->m_Moves[1].first, 2);
    EXPECT_EQ(pKnot->m_Moves[0].second, CDPoint(3.0, -2.0));
    EXPECT_EQ(pKnot->m_Moves[1].second, CDPoint(3.0, -2.0));
}

TEST_F(RowKinds, WhileDrawingOnlyTheKnotAfterASplineStartIsSmoothed)
{
    struct Row {
        const char* id;
        bool bKnotAt2;
        int nWant2;
        int nWant3;
    };
    // Row 1 is a spline start in both cases and row 3 is a knot in both. Only row 2 changes, which
    // shows that smoothing stops at the row right after the spline start and does not search for a
    // later knot.
    const Row rows[] = {{"knotAfterStart", true, 1, 0}, {"lineAfterStart", false, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CGeometry* pSection = AddSection({{0, 0.0, 0.0}});
        std::vector<CGeometryRow*> added;
        const int kinds[3][2] = {{ROW_KIND_SPLINESTART, ROW_CLASS_SPLINE_START},
                                 {row.bKnotAt2 ? ROW_KIND_SPLINEKNOT : ROW_KIND_LINETO,
                                  row.bKnotAt2 ? ROW_CLASS_SPLINE_KNOT : ROW_CLASS_SEGMENT},
                                 {ROW_KIND_SPLINEKNOT, ROW_CLASS_SPLINE_KNOT}};
        for (int n = 0; n < 3; n++) {
            auto pRow = std::make_unique<CSplineStandIn>(kinds[n][0], kinds[n][1]);
            pRow->SetOwner(m_pShape);
            pRow->SetRowIndex(n + 1);
            // The raw pointer is kept before ownership passes to the section, so the call counts
            // can be read afterwards.
            added.push_back(pRow.get());
            pSection->AddRow(std::move(pRow));
        }
        // The create state is set after the rows are in place, just before the move that it should
        // affect.
        m_pShape->SetInteractionState(INTERACT_CREATE);
        pSection->GetRow(0)->MoveVertexTo(CDPoint(5.0, 5.0));
        EXPECT_EQ(static_cast<CSplineStandIn*>(added[1])->m_nSmoothed, row.nWant2);
        EXPECT_EQ(static_cast<CSplineStandIn*>(added[2])->m_nSmoothed, row.nWant3);
        // Back to idle so that the next case builds its section in the same state as this one did.
        m_pShape->SetInteractionState(INTERACT_IDLE);
    }
}

TEST_F(RowKinds, SegmentHitTest)
{
    // Row 1 from (10, 10) to (60, 10); row 2 has length zero at (60, 10).
    // The tolerance is 1 (half the line weight, at least 1, times scale 1)
    // plus ten pixels at zoom 1.
    CGeometry* pSection = AddSection({{0, 10.0, 10.0}, {1, 60.0, 10.0}, {1, 60.0, 10.0}});
    struct Row {
        const char* id;
        int nRow;
        CDRect marquee;
        CDPoint point;
        int nWant;
    };
    // With the reach of 11, a point 5 units off the line hits and one 30 units off misses; (65,
    // 10) lies 5 past the end and still hits. With a marquee, holding the vertex is enough, even
    // for a zero-length row, and so is crossing the segment with no vertex inside. Swapped corners
    // must give the same answer.
    const Row rows[] = {
        {"onTheLine", 1, CDRect(), CDPoint(30, 15), 1},
        {"tooFar", 1, CDRect(), CDPoint(30, 40), 0},
        {"nearTheEnd", 1, CDRect(), CDPoint(65, 10), 1},
        {"zeroLengthNeverHit", 2, CDRect(), CDPoint(60, 10), 0},
        {"startNeverHit", 0, CDRect(), CDPoint(10, 10), 0},
        {"marqueeHoldsTheVertex", 2, CDRect(55, 5, 65, 15), CDPoint(), 1},
        {"marqueeUpsideDown", 2, CDRect(65, 15, 55, 5), CDPoint(), 1},
        {"marqueeCrossesTheSegment", 1, CDRect(20, 0, 30, 20), CDPoint(), 1},
        {"marqueeMisses", 1, CDRect(20, 20, 30, 40), CDPoint(), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        *m_Context.GetMarqueeRect() = row.marquee;
        // A null list asks for the hit test. The marquee is written afresh for each case, and the
        // default rectangle puts the call back to testing the point.
        EXPECT_EQ(pSection->GetRow(row.nRow)->HitTestSegment(nullptr, &row.point), row.nWant);
    }
}

TEST_F(RowKinds, DevicePointListGetsOnePointPerRowClamped)
{
    CGeometry* pSection = AddSection({{0, 10.0, 10.0}, {1, 60.0, 10.0}, {1, 1.0e6, -1.0e6}});
    DevicePointList list;
    const CDPoint unused;
    // Given a list, the same method collects points instead: it returns 0 for each row and the
    // test point plays no part.
    for (int n = 0; n < pSection->GetRowCount(); n++)
        EXPECT_EQ(pSection->GetRow(n)->HitTestSegment(&list, &unused), 0);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.GetAt(0).x, 10);
    EXPECT_EQ(list.GetAt(1).x, 60);
    // One million is far beyond the range allowed for device points, so each coordinate is held at
    // 32000 or -32000, keeping its sign.
    EXPECT_EQ(list.GetAt(2).x, 32000);
    EXPECT_EQ(list.GetAt(2).y, -32000);

    // The start row appends its point even when it repeats the last one.
    DevicePointList polygon;
    // Equal to the start vertex in device units, so a row that skipped repeated points would leave
    // the list empty.
    POINT last{10, 10};
    const CDPoint origin;
    const double scale[2] = {1.0, 1.0};
    pSection->GetRow(0)->AppendDevicePoints(&polygon, &last, &origin, scale);
    EXPECT_EQ(polygon.GetSize(), 1);
}

TEST_F(RowKinds, NearestPointBoundsAndLineBox)
{
    CGeometry* pSection = AddSection({{0, 10.0, 10.0}, {1, 60.0, 30.0}});
    CSegmentRow* pRow = Segment(pSection, 1);
    struct Row {
        const char* id;
        CDPoint point;
        CDPoint want;
    };
    // The segment's direction is (50, 20). The probe (33, 25) is (-2, 5) away from the middle (35,
    // 20), and -2 * 50 + 5 * 20 = 0, so the middle is its foot. Probes beyond either end are held
    // to that end.
    const Row rows[] = {
        {"beyondTheVertex", CDPoint(100, 50), CDPoint(60, 30)},
        {"beforeTheStart", CDPoint(0, 0), CDPoint(10, 10)},
        {"foot", CDPoint(35 - 2, 20 + 5), CDPoint(35, 20)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        CDPoint result;
        EXPECT_EQ(pRow->NearestPoint(row.point, &result), 1);
        EXPECT_NEAR(result.x, row.want.x, 1e-9);
        EXPECT_NEAR(result.y, row.want.y, 1e-9);
    }

    // The bounds start inside out, so the first point added replaces both corners.
    CDPoint minPoint(1e9, 1e9);
    CDPoint maxPoint(-1e9, -1e9);
    pRow->ExtendBounds(CTransform(), &minPoint, &maxPoint, 0);
    EXPECT_EQ(minPoint, CDPoint(60, 30));  // the sample only
    EXPECT_EQ(maxPoint, CDPoint(60, 30));
    // Extends the bounds left by the call before, without a reset: the minimum moves from (60, 30)
    // to (10, 10) and the maximum stays.
    pRow->ExtendBounds(CTransform(), &minPoint, &maxPoint, 1);
    EXPECT_EQ(minPoint, CDPoint(10, 10));  // both ends of the true segment
    EXPECT_EQ(maxPoint, CDPoint(60, 30));

    CDPoint boxMin;
    CDPoint boxMax;
    pRow->GetLineBox(&boxMin, &boxMax);
    EXPECT_EQ(boxMin, CDPoint(10, 10));
    EXPECT_EQ(boxMax, CDPoint(60, 30));
}

// The line-end walk on a polyline. The page points equal the local ones.
TEST_F(RowKinds, LineEndCutsOfStraightSegments)
{
    const double kUnset = -99.0;
    struct Row {
        const char* id;
        std::vector<CDPoint> points;
        bool bEnd;
        double dLength;
        int nCut;
        int nWantRow;
        int nWantSample;
        double dWantAngle;  // kUnset: left alone
        CDPoint wantCut;    // (kUnset, kUnset): left alone
    };
    const CDPoint unset(kUnset, kUnset);
    // With nCut 1 the cut lies where a circle of the given length around the end crosses the path:
    // radius 10 around (0, 0) gives (10, 0). If the first non-empty segment is too short, the
    // sample is -1 and only the angle is set. For "endShorterThanTheLength" that angle looks from
    // (40, 1) back to (0, 0). With nCut 0 the row asked is reported even if its length is zero,
    // and the angle comes from its neighbour.
    const Row rows[] = {
        {"beginCut", {{0, 0}, {40, 0}, {40, 30}}, false, 10, 1, 1, 0, 0.0, CDPoint(10, 0)},
        {"beginLongerThanTheFirstSegment", {{0, 0}, {40, 0}, {40, 30}}, false, 50, 1, 1, -1, 0.0, unset},
        {"beginPastAZeroLengthRow",
         {{0, 0}, {0, 0}, {0, 40}},
         false,
         10,
         1,
         2,
         0,
         kEngineHalfPi,
         CDPoint(0, 10)},
        {"beginWithoutCut", {{0, 0}, {0, 0}, {0, 40}}, false, 10, 0, 1, -1, kEngineHalfPi, unset},
        {"beginZeroLength", {{0, 0}, {40, 0}}, false, 0, 1, 1, -1, kUnset, unset},
        {"endCut", {{0, 0}, {40, 0}, {40, 30}}, true, 10, 1, 2, 0, -kEngineHalfPi, CDPoint(40, 20)},
        {"endShorterThanTheLength",
         {{0, 0}, {40, 0}, {40, 1}},
         true,
         10,
         1,
         2,
         -1,
         std::atan2(-1.0, -40.0),
         unset},
        {"endWithoutCut", {{0, 0}, {40, 0}, {40, 30}, {40, 30}}, true, 10, 0, 3, -1, -kEngineHalfPi, unset},
        {"endZeroLength", {{0, 0}, {40, 0}}, true, 0, 1, 1, -1, kUnset, unset},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        auto pOwned = std::make_unique<CGeometry>(m_pShape);
        CGeometry* pSection = pOwned.get();
        m_pShape->AppendSection(std::move(pOwned));
        for (size_t n = 0; n < row.points.size(); n++) {
            std::unique_ptr<CGeometryRow> pRow;
            if (n == 0)
                pRow = std::make_unique<CStartRow>(m_pShape, 0, pSection, 0);
            else
                pRow = std::make_unique<CSegmentRow>(m_pShape, static_cast<int>(n), pSection, 0,
                                                     ROW_KIND_LINETO);
            pRow->X.Clear();
            pRow->Y.Clear();
            pRow->X.SetValue(row.points[n].x);
            pRow->Y.SetValue(row.points[n].y);
            pSection->AddRow(std::move(pRow));
        }
        Refresh(pSection);
        // All outputs start at values the walk could not produce, so a result that was left alone
        // can be told apart from one that was written.
        CDPoint endPoint(kUnset, kUnset);
        CDPoint cut = unset;
        double dAngle = kUnset;
        int nRow = -99;
        int nSample = -99;
        // The begin walk is asked of row 1, the first row that has a segment, and the end walk of
        // the last row.
        if (row.bEnd)
            pSection->GetLastRow()->CutAtEnd(row.dLength, &endPoint, &dAngle, &nRow, &nSample, &cut,
                                             row.nCut);
        else
            pSection->GetRow(1)->CutAtBegin(row.dLength, &endPoint, &dAngle, &nRow, &nSample, &cut, row.nCut);
        EXPECT_EQ(nRow, row.nWantRow);
        EXPECT_EQ(nSample, row.nWantSample);
        EXPECT_NEAR(dAngle, row.dWantAngle, 1e-9);
        EXPECT_NEAR(cut.x, row.wantCut.x, 1e-9);
        EXPECT_NEAR(cut.y, row.wantCut.y, 1e-9);
        // A line end of length zero leaves even the end point untouched; in the other cases it is
        // the outer vertex, whether or not a cut was found.
        if (row.dLength == 0.0)
            EXPECT_EQ(endPoint, CDPoint(kUnset, kUnset));
        else
            EXPECT_EQ(endPoint, row.bEnd ? row.points.back() : row.points.front());
    }
}

// The walk over sampled rows (arcs), with samples set by hand: row 1 is
// sampled at (10, 0), (20, 0), (30, 0), (40, 0), then a straight row goes
// down to (40, 60).
TEST_F(RowKinds, LineEndWalkOverSampledRows)
{
    CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {2, 40.0, 0.0}, {1, 40.0, 60.0}});
    // The samples are replaced after AddSection has refreshed the rows; another Refresh would
    // compute them anew and lose these.
    Segment(pSection, 1)->GetSamples() = {CDPoint(10, 0), CDPoint(20, 0), CDPoint(30, 0), CDPoint(40, 0)};
    struct Row {
        const char* id;
        int nRow;
        CDPoint centre;
        double dDistance;
        int nDirection;
        int nWantRow;
        int nWantSample;
        CDPoint wantPoint;
    };
    // Radius 15 around (0, 0) crosses between samples 0 and 1, and going forward the sample before
    // the crossing is reported. Radius 50 passes row 1 and meets row 2 at (40, 30), since 40² +
    // 30² = 50². Going backward from (40, 0), the crossing at x 25 lies between samples 1 and 2,
    // and 2 is reported. Radius 45 is never reached, so the start vertex is the answer.
    const Row rows[] = {
        {"forwardInsideTheArc", 1, CDPoint(0, 0), 15, 1, 1, 0, CDPoint(15, 0)},
        {"forwardOnToTheNextRow", 1, CDPoint(0, 0), 50, 1, 2, 0, CDPoint(40, 30)},
        {"backwardInsideTheArc", 1, CDPoint(40, 0), 15, -1, 1, 2, CDPoint(25, 0)},
        {"backwardToTheStart", 1, CDPoint(40, 0), 45, -1, 0, 0, CDPoint(0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        double dAngle = 0;
        int nRow = -5;
        int nSample = -5;
        CDPoint point;
        pSection->GetRow(row.nRow)->FindPointAtDistance(
            DistanceQuery{row.centre, row.dDistance, row.nDirection, &dAngle, &nRow, &nSample, &point});
        EXPECT_EQ(nRow, row.nWantRow);
        EXPECT_EQ(nSample, row.nWantSample);
        EXPECT_NEAR(point.x, row.wantPoint.x, 1e-9);
        EXPECT_NEAR(point.y, row.wantPoint.y, 1e-9);
        // The angle always looks from the circle's centre to the point found, so it is checked
        // against the returned point.
        EXPECT_NEAR(dAngle, std::atan2(point.y - row.centre.y, point.x - row.centre.x), 1e-12);
    }

    // A last sampled row that never leaves the circle answers with its last
    // sample.
    CGeometry* pShort = AddSection({{0, 0.0, 0.0}, {2, 40.0, 0.0}});
    Segment(pShort, 1)->GetSamples() = {CDPoint(10, 0), CDPoint(20, 0)};
    int nRow = -5;
    int nSample = -5;
    CDPoint point;
    double dAngle = 0;
    // Both samples are within 50 of the centre and no row follows. The answer is the last sample,
    // (20, 0), and not the row's vertex at (40, 0).
    pShort->GetRow(1)->FindPointAtDistance(
        DistanceQuery{CDPoint(0, 0), 50, 1, &dAngle, &nRow, &nSample, &point});
    EXPECT_EQ(nRow, 1);
    EXPECT_EQ(nSample, 1);
    EXPECT_EQ(point, CDPoint(20, 0));
}

TEST_F(RowKinds, ReparentKeepsThePagePositionAndFollowsTheNewSize)
{
    CGeometry* pSection = AddSection({{0, 10.0, 20.0}, {3, 40.0, 30.0}});
    CSegmentRow* pRow = Segment(pSection, 1);
    pRow->A.SetValue(25.0);
    pRow->B.SetValue(5.0);
    pRow->C.SetValue(2.0);
    pRow->D.SetValue(0.5);
    // The new owner differs in size, pin and angle, so local values carried over unchanged would
    // land somewhere else on the page.
    CGlyphShape* pOther = AddShape(200.0, 80.0, 500.0, 300.0, 0.3);

    for (int n = 0; n < 2; n++) {
        SCOPED_TRACE(n);
        CGeometryRow* pSource = pSection->GetRow(n);
        const CDPoint vertexPage =
            m_pShape->LocalToPage(CDPoint(pSource->X.GetValue(), pSource->Y.GetValue()));
        // Works on a clone, so the source row keeps its owner and its values for comparison.
        std::unique_ptr<CGeometryRow> pMoved = pSource->Clone(m_pShape);
        ASSERT_TRUE(pMoved);
        pMoved->Reparent(pOther);
        EXPECT_EQ(pMoved->GetOwner(), pOther);
        const CDPoint after = pOther->LocalToPage(CDPoint(pMoved->X.GetValue(), pMoved->Y.GetValue()));
        EXPECT_NEAR(after.x, vertexPage.x, 1e-9);
        EXPECT_NEAR(after.y, vertexPage.y, 1e-9);
        EXPECT_TRUE(pMoved->X.IsRelative());
        EXPECT_TRUE(pMoved->Y.IsRelative());
        if (n == 1) {
            auto* pSegment = static_cast<CSegmentRow*>(pMoved.get());
            const CDPoint controlPage = m_pShape->LocalToPage(CDPoint(25.0, 5.0));
            const CDPoint controlAfter =
                pOther->LocalToPage(CDPoint(pSegment->A.GetValue(), pSegment->B.GetValue()));
            EXPECT_NEAR(controlAfter.x, controlPage.x, 1e-9);
            EXPECT_NEAR(controlAfter.y, controlPage.y, 1e-9);
            // C and D are not positions, so their values must come through the change of owner as
            // they were, while A and B are converted.
            EXPECT_DOUBLE_EQ(pSegment->C.GetValue(), 2.0);
            EXPECT_DOUBLE_EQ(pSegment->D.GetValue(), 0.5);
            for (CCell* pCell : {&pSegment->A, &pSegment->B, &pSegment->C, &pSegment->D})
                EXPECT_TRUE(pCell->IsRelative());
            // The factors follow the new size once they are brought up to date.
            pSegment->UpdateRelativeFactors();
            pSegment->A.Recalculate();
            EXPECT_NEAR(pSegment->A.GetValue(), pOther->PageToLocal(controlPage).x, 1e-9);
        }
    }
}

TEST_F(RowKinds, ClonedClosedSectionFollowsItsNewStart)
{
    CGeometry* pSection = AddSection({{0, 0.0, 0.0}, {1, 40.0, 0.0}, {1, 40.0, 30.0}, {1, 0.0, 0.0}});
    Close(pSection);
    CGlyphShape* pOther = AddShape(100.0, 50.0, 300.0, 200.0);
    // Two sections go in first, so the copy gets index 2 and its formulas must be rewritten from
    // "Geometry1" to "Geometry3". Unchanged, they would follow the start of another section of the
    // new shape.
    AddSection({{0, 0.0, 0.0}, {1, 10.0, 0.0}}, pOther);
    AddSection({{0, 0.0, 0.0}, {1, 10.0, 10.0}}, pOther);

    int nIndex = -1;
    CGeometry* pCopy = pSection->CloneInto(pOther, &nIndex);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(nIndex, 2);
    ASSERT_EQ(pCopy->GetRowCount(), 4);
    CGeometryRow* pClosing = pCopy->GetLastRow();
    EXPECT_EQ(pClosing->X.GetFormulaText(), CString("Geometry3.X1"));
    EXPECT_EQ(pClosing->Y.GetFormulaText(), CString("Geometry3.Y1"));
    EXPECT_TRUE(pCopy->GetRow(1)->X.IsRelative());
    EXPECT_EQ(pCopy->GetRow(2)->GetOwner(), pOther);

    // The copied rows work in their new shape: moving its start moves the
    // closing vertex there.
    for (int n = 0; n < 4; n++)
        pCopy->GetRow(n)->UpdateRelativeFactors();
    // The target has to be in page units. With pin (300, 200) and local pin (50, 25), local (7, 8)
    // is page (257, 183).
    pCopy->GetRow(0)->MoveVertexTo(pOther->LocalToPage(CDPoint(7.0, 8.0)));
    EXPECT_NEAR(pClosing->X.GetValue(), 7.0, 1e-9);
    EXPECT_NEAR(pClosing->Y.GetValue(), 8.0, 1e-9);
}

// Adds a real bitmap as the drawing target of the fixture's context, so the tests compare the
// pixels that DrawPath leaves.
class RowPixels : public RowKinds {
protected:
    RowPixels()
        : m_Canvas(120, 80)
    {
        m_Context.SetDC(&m_Canvas.m_dc);
    }
    // The canvas belongs to this class and is destroyed before the context in the base class, so
    // the context lets go of the device context while it still exists.
    ~RowPixels() override { m_Context.SetDC(nullptr); }

    // Draws without cuts: a null point with sample -1 stands for no cut at that end. The rows go
    // in order because each segment carries on from where the row before it stopped.
    void Draw(CGeometry* pSection)
    {
        for (int n = 0; n < pSection->GetRowCount(); n++)
            pSection->GetRow(n)->DrawPath(nullptr, -1, nullptr, -1);
    }

    pixeltest::PixelCanvas m_Canvas;
};

TEST_F(RowPixels, OpenAndClosedPaths)
{
    struct Row {
        const char* id;
        bool bClosed;
        PixelSet want;
    };
    const PixelSet top = LinePixels(10, 10, 60, 10);
    const PixelSet right = LinePixels(60, 10, 60, 40);
    const PixelSet bottom = LinePixels(60, 40, 10, 40);
    const PixelSet left = LinePixels(10, 40, 10, 10);
    // A closed section is expected to show its left edge only because a row draws it. Corners
    // shared by two edges count once in the union.
    const Row rows[] = {
        {"open", false, Union({top, right, bottom})},
        {"closed", true, Union({top, right, bottom, left})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Both cases share one canvas, so the outline of the case before is wiped first.
        m_Canvas.m_dc.FillSolidRect(0, 0, 120, 80, RGB(255, 255, 255));
        CGeometry* pSection =
            AddSection({{0, 10.0, 10.0}, {1, 60.0, 10.0}, {1, 60.0, 40.0}, {1, 10.0, 40.0}});
        if (row.bClosed) {
            // The extra row is given no coordinates; Close supplies them by formula, here (10,
            // 10). Its section index is read from the start row because each case appends another
            // section, so the index is not the same for both.
            pSection->AddRow(std::make_unique<CSegmentRow>(
                m_pShape, 4, pSection, pSection->GetRow(0)->GetSectionIndex(), ROW_KIND_LINETO));
            Close(pSection);
        }
        Draw(pSection);
        EXPECT_EQ(m_Canvas.PixelsNot(kWhite), row.want);
    }
}

TEST_F(RowPixels, DrawingBetweenLineEndCuts)
{
    // The path is drawn from the begin cut (15, 10) to the end cut
    // (60, 30): the first row moves there, the last ends there.
    CGeometry* pSection = AddSection({{0, 10.0, 10.0}, {1, 60.0, 10.0}, {1, 60.0, 40.0}});
    // Each cut is passed with sample 0 to the row it lies on: the begin cut to row 1, the end cut
    // to row 2.
    CDPoint from(15.0, 10.0);
    CDPoint to(60.0, 30.0);
    // The start row is drawn uncut and puts the pen at (10, 10). The pixels from there up to x 14
    // must still stay white, so row 1 has to begin afresh at its cut.
    pSection->GetRow(0)->DrawPath(nullptr, -1, nullptr, -1);
    pSection->GetRow(1)->DrawPath(&from, 0, nullptr, -1);
    pSection->GetRow(2)->DrawPath(nullptr, -1, &to, 0);
    EXPECT_EQ(m_Canvas.PixelsNot(kWhite), Union({LinePixels(15, 10, 60, 10), LinePixels(60, 10, 60, 30)}));
}

}  // namespace
