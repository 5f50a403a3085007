// The click steps of the map view: with the Insert Vertex tool, or with Ctrl
// and a path tool, a click on a selected path or connector inserts a vertex
// into the segment under the point (one undo step) or, with Ctrl and the
// Insert Vertex tool, splits the path there; Undo and Redo take it back and
// do it again. And the selection a click on an object prepares, with and
// without Shift.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/ViewContext.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/view/ViewPickFixture.h"

namespace {

using ViewPickClick = ViewPickFixture;

// The vertices of every section, page units, section by section.
std::vector<std::vector<CDPoint>> Outline(const CShape* pShape)
{
    std::vector<std::vector<CDPoint>> outline;
    for (int s = 0; s < pShape->GetGeometryCount(); ++s) {
        const CGeometry* pSection = pShape->GetSection(s);
        std::vector<CDPoint>& vertices = outline.emplace_back();
        for (int r = 0; r < pSection->GetRowCount(); ++r) {
            const CGeometryRow* pRow = pSection->GetRow(r);
            vertices.push_back(pShape->LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue())));
        }
    }
    return outline;
}

std::vector<int> RowCounts(const CShape* pShape)
{
    std::vector<int> counts;
    for (int s = 0; s < pShape->GetGeometryCount(); ++s)
        counts.push_back(pShape->GetSection(s)->GetRowCount());
    return counts;
}

// A point on the middle of a row's drawn segment: the middle sample of a
// curve (samples are page points), the middle of a straight row between
// its vertex and the one before.
CDPoint OnSegment(const CShape* pShape, int nSection, int nRow)
{
    const std::vector<CDPoint> samples = pShape->GetSection(nSection)->GetRow(nRow)->GetSamples();
    if (samples.size() >= 3)
        return samples[samples.size() / 2];
    const std::vector<CDPoint> vertices = Outline(pShape)[static_cast<size_t>(nSection)];
    const CDPoint a = vertices[static_cast<size_t>(nRow - 1)];
    const CDPoint b = vertices[static_cast<size_t>(nRow)];
    return CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

TEST_F(ViewPickClick, AClickInsertsOrSplitsByToolAndCtrl)
{
    enum Effect { kNone, kInsert, kSplit };
    struct Case {
        const char* id;
        int nTool;
        bool bCtrl;
        int nSection;
        int nRow;
        Effect effect;
    };
    const Case kCases[] = {
        {"insert vertex tool on a line", TOOL_INSERT_VERTEX, false, 0, 1, kInsert},
        {"insert vertex tool on an arc", TOOL_INSERT_VERTEX, false, 0, 2, kInsert},
        {"line tool with ctrl on a spline", TOOL_LINE, true, 1, 2, kInsert},
        {"sector tool with ctrl", TOOL_SECTOR, true, 0, 3, kInsert},
        {"arc tool with ctrl", TOOL_ARC, true, 0, 1, kInsert},
        {"spline tool with ctrl", TOOL_SPLINE, true, 0, 1, kInsert},
        {"ellipse tool with ctrl", TOOL_ELLIPSE, true, 0, 1, kInsert},
        {"insert vertex tool with ctrl splits", TOOL_INSERT_VERTEX, true, 0, 2, kSplit},
        {"line tool without ctrl", TOOL_LINE, false, 0, 1, kNone},
        {"select tool with ctrl", TOOL_SELECT, true, 0, 1, kNone},
        {"rectangle tool with ctrl", TOOL_RECTANGLE, true, 0, 1, kNone},
    };
    double y = 100.0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().DeselectAll(-1);
        CShape* pPath = AddPath(200, y);
        y += 150.0;
        CShape* pBox = AddBox(500, y);
        Select(pPath);
        Select(pBox);
        // Picks name rows by number: an insertion leaves none.
        View().PickPoint(0, 1, 0, pPath, 0);
        View().PickPoint(-1, -1, 1, pBox, 8);
        const auto before = Outline(pPath);
        const std::vector<int> countsBefore = RowCounts(pPath);
        Context().SetTool(c.nTool);
        SetCtrl(c.bCtrl);
        View().m_ptCurRaw = View().m_ptCur = OnSegment(pPath, c.nSection, c.nRow);

        BOOL bHandled = FALSE;
        const bool bRecorded = Transaction([&] { bHandled = View().ClickInsertVertex(); });
        EXPECT_EQ(bHandled != FALSE, c.effect != kNone);
        EXPECT_EQ(bRecorded, c.effect != kNone);
        std::vector<int> countsDone = countsBefore;
        if (c.effect == kInsert)
            ++countsDone[static_cast<size_t>(c.nSection)];
        if (c.effect == kSplit)
            countsDone = RowCounts(pPath);
        EXPECT_EQ(RowCounts(pPath), countsDone);
        if (c.effect == kNone) {
            EXPECT_EQ(Picks(pPath).size(), 1u);
            continue;
        }
        if (c.effect == kSplit) {
            EXPECT_EQ(pPath->GetGeometryCount(), 3) << "the open section became two";
        } else {
            // The new vertex is the row clicked; the old row follows it.
            const CDPoint vertex =
                Outline(pPath)[static_cast<size_t>(c.nSection)][static_cast<size_t>(c.nRow)];
            EXPECT_NEAR(vertex.x, View().m_ptCur.x, 2.0);
            EXPECT_NEAR(vertex.y, View().m_ptCur.y, 2.0);
        }
        EXPECT_TRUE(Picks(pPath).empty());
        EXPECT_TRUE(Picks(pBox).empty());
        EXPECT_EQ(View().m_bPointSelection, 0);
        const auto done = Outline(pPath);

        ASSERT_TRUE(m_Doc.OnEditUndo());
        EXPECT_EQ(RowCounts(pPath), countsBefore);
        EXPECT_EQ(Outline(pPath), before);
        ASSERT_TRUE(m_Doc.OnEditRedo());
        EXPECT_EQ(RowCounts(pPath), countsDone);
        EXPECT_EQ(Outline(pPath), done);
    }
    SetCtrl(false);
}

TEST_F(ViewPickClick, AClickOffTheSelectedPathsIsNotTaken)
{
    Context().SetTool(TOOL_INSERT_VERTEX);
    CShape* pPath = AddPath(200, 200);
    CShape* pOther = AddPath(500, 200);
    Select(pOther);
    // On the path's outline, but the path is not selected.
    View().m_ptCurRaw = View().m_ptCur = OnSegment(pPath, 0, 1);
    EXPECT_FALSE(View().ClickInsertVertex());
    // On the selected path's box, off its outline.
    Select(pPath);
    View().m_ptCurRaw = View().m_ptCur = CDPoint(240, 240);
    EXPECT_FALSE(View().ClickInsertVertex());
    EXPECT_EQ(RowCounts(pPath), (std::vector<int>{4, 4}));
    // A guide or a plain group is no path.
    View().DeselectAll(-1);
    Select(AddGuide(CDPoint(0, 300)));
    View().m_ptCurRaw = View().m_ptCur = CDPoint(200, 300);
    EXPECT_FALSE(View().ClickInsertVertex());
}

TEST_F(ViewPickClick, AClickOnAConnectorInsertsAVertex)
{
    CShape* pConnector = AddPath(200, 200, true);
    ASSERT_EQ(pConnector->GetType(), SHAPE_CONNECTOR);
    Select(pConnector);
    Context().SetTool(TOOL_INSERT_VERTEX);
    View().m_ptCurRaw = View().m_ptCur = OnSegment(pConnector, 0, 1);
    EXPECT_TRUE(Transaction([&] { EXPECT_TRUE(View().ClickInsertVertex()); }));
    EXPECT_EQ(RowCounts(pConnector), (std::vector<int>{5, 4}));
    ASSERT_TRUE(m_Doc.OnEditUndo());
    EXPECT_EQ(RowCounts(pConnector), (std::vector<int>{4, 4}));
}

// The selection step of a click: without Shift an unselected object clears
// the selection first; with Shift a selected object is deselected and the
// click ends there.
TEST_F(ViewPickClick, TheClickPreparesTheSelectionByShift)
{
    struct Case {
        const char* id;
        bool bSelected;
        bool bShift;
        BOOL bResult;
        bool bOtherKept;
        bool bSelectedAfter;
    };
    const Case kCases[] = {
        {"unselected, plain", false, false, TRUE, false, false},
        {"selected, plain", true, false, TRUE, true, true},
        {"unselected, shift", false, true, TRUE, true, false},
        {"selected, shift", true, true, FALSE, true, false},
    };
    CShape* pObject = AddBox(100, 100);
    CShape* pOther = AddBox(300, 100);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().DeselectAll(-1);
        View().m_pClickedShape = nullptr;
        Select(pOther);
        if (c.bSelected)
            Select(pObject);
        SetShift(c.bShift);
        EXPECT_EQ(View().PrepareClickSelection(pObject), c.bResult);
        EXPECT_EQ(View().m_pClickedShape, c.bResult ? pObject : nullptr);
        EXPECT_EQ(View().FindInSelection(pOther) >= 0, c.bOtherKept);
        EXPECT_EQ(View().FindInSelection(pObject) >= 0, c.bSelectedAfter);
    }
    SetShift(false);
}

}  // namespace
