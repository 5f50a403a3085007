// Points picked inside selected objects: clicks and drags pick vertices and
// connection points alone or, with Shift, together; kinds that hold one
// element replace it; the picks of a point that went are dropped and those
// behind it renumbered; and the picks the object no longer has or allows
// are dropped when it is checked again, also after an Undo took a point.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/UndoRecord.h"
#include "engine/render/UndoKinds.h"
#include "tests/view/ViewPickFixture.h"

namespace {

using PickList = std::vector<CSelPoint>;

class ViewPick : public ViewPickFixture {
protected:
    ViewPick()
    {
        m_pPath = AddPath(200, 200);
        m_pBox = AddBox(400, 200);
        Select(m_pPath);
        Select(m_pBox);
    }

public:
    CShape* m_pPath = nullptr;
    CShape* m_pBox = nullptr;
};

// A release on a vertex or a connection point without a move: a plain click
// picks the point alone (in every entry), Shift adds or toggles it.
TEST_F(ViewPick, ClickedPointsArePickedAloneOrWithShiftTogether)
{
    struct Step {
        const char* id;
        CShape* ViewPick::*pObject;
        int nKind;
        CSelPoint point;
        bool bShift;
        PickList pathPicks;
        int nPathKind;
        PickList boxPicks;
        int nBoxKind;
    };
    const CSelPoint v1{0, 1, 0};
    const CSelPoint v2{0, 2, 0};
    const CSelPoint arcHandle{0, 2, 1};
    const CSelPoint c0{-1, -1, 0};
    const CSelPoint c3{-1, -1, 3};
    CShape* ViewPick::*path = &ViewPick::m_pPath;
    CShape* ViewPick::*box = &ViewPick::m_pBox;
    const Step kSteps[] = {
        {"click picks a vertex", path, 0, v1, false, {v1}, 0, {}, -1},
        {"shift-click adds a second", path, 0, v2, true, {v1, v2}, 0, {}, -1},
        {"shift-click adds an arc's handle", path, 0, arcHandle, true, {v1, v2, arcHandle}, 0, {}, -1},
        {"shift-click on a picked one unpicks it", path, 0, v1, true, {v2, arcHandle}, 0, {}, -1},
        {"shift-click on another object's point adds it there",
         box,
         8,
         c3,
         true,
         {v2, arcHandle},
         0,
         {c3},
         8},
        {"shift-click adds a second connection point", box, 8, c0, true, {v2, arcHandle}, 0, {c3, c0}, 8},
        {"plain click picks one alone everywhere", path, 0, v2, false, {v2}, 0, {}, -1},
        {"plain click on the picked one keeps it alone", path, 0, v2, false, {v2}, 0, {}, -1},
        {"kinds other than vertices and connection points are ignored", path, 1, c0, false, {v2}, 0, {}, -1},
        {"shift-click on the last one empties the entry", path, 0, v2, true, {}, -1, {}, -1},
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.id);
        SetShift(s.bShift);
        View().PickHandlePoint(s.point.nHandle, s.point.nRow, s.point.nPoint, this->*s.pObject, s.nKind);
        EXPECT_EQ(Picks(m_pPath), s.pathPicks);
        EXPECT_EQ(Entry(m_pPath).m_nPointKind, s.nPathKind);
        EXPECT_EQ(Picks(m_pBox), s.boxPicks);
        EXPECT_EQ(Entry(m_pBox).m_nPointKind, s.nBoxKind);
        const bool bAny = s.nPathKind != -1 || s.nBoxKind != -1;
        EXPECT_EQ(View().m_bPointSelection, bAny ? 1 : 0);
    }
}

// The start of a drag: a picked point keeps every pick and lets the drag
// move them all (hit numbers -1); another point is picked alone, or with
// Shift beside the others for vertices and connection points; a handle
// replaces every pick.
TEST_F(ViewPick, DraggedPointsKeepOrReplaceThePicks)
{
    struct Case {
        const char* id;
        int nKind;
        CSelPoint point;
        bool bShift;
        PickList expected;
        int nExpectedKind;
        bool bHitCleared;
    };
    const CSelPoint v1{0, 1, 0};
    const CSelPoint v3{0, 3, 0};
    const CSelPoint v4{1, 2, 0};
    const Case kCases[] = {
        {"a picked vertex", 0, v3, false, {v1, v3}, 0, true},
        {"a picked vertex with Shift", 0, v3, true, {v1, v3}, 0, true},
        {"another vertex", 0, v4, false, {v4}, 0, true},
        {"another vertex with Shift", 0, v4, true, {v1, v3, v4}, 0, true},
        {"a size handle", 1, {-1, -1, 4}, true, {{-1, -1, 4}}, 1, false},
        {"a control", 9, {-1, -1, 2}, false, {{-1, -1, 2}}, 9, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().ClearAllPicks();
        SetShift(false);
        View().PickPoint(v1.nHandle, v1.nRow, v1.nPoint, m_pPath, 0);
        View().PickPoint(v3.nHandle, v3.nRow, v3.nPoint, m_pPath, 0);
        View().PickPoint(-1, -1, 1, m_pBox, 8);
        View().m_nHitHandle = c.point.nHandle;
        View().m_nHitRow = c.point.nRow;
        View().m_nHitPoint = c.point.nPoint;
        SetShift(c.bShift);
        View().PickDragPoint(c.point.nHandle, c.point.nRow, c.point.nPoint, m_pPath, c.nKind);
        EXPECT_EQ(Picks(m_pPath), c.expected);
        EXPECT_EQ(Entry(m_pPath).m_nPointKind, c.nExpectedKind);
        // The other entry keeps its picks only when the dragged point was
        // picked already or joined them with Shift.
        const bool bOthersKept = c.expected.size() > 1;
        EXPECT_EQ(Picks(m_pBox).size(), bOthersKept ? 1u : 0u);
        EXPECT_EQ(View().m_nHitPoint, c.bHitCleared ? -1 : c.point.nPoint);
        EXPECT_EQ(View().m_nHitRow, c.bHitCleared ? -1 : c.point.nRow);
        EXPECT_EQ(View().m_bPointSelection, 1);
    }
}

TEST_F(ViewPick, PickTestUnpickAndClearWorkOnTheObjectsEntryOnly)
{
    CShape* pLoose = AddBox(600, 200);
    // Nothing happens to an object that is not selected.
    View().PickPoint(-1, -1, 0, pLoose, 8);
    View().PickHandlePoint(-1, -1, 0, pLoose, 8);
    View().PickDragPoint(-1, -1, 0, pLoose, 8);
    EXPECT_FALSE(View().IsPointPicked(-1, -1, 0, pLoose, 8));
    EXPECT_FALSE(View().UnpickPoint(-1, -1, 0, pLoose, 8));
    EXPECT_FALSE(View().ClearPickedPoints(pLoose));
    EXPECT_EQ(View().m_bPointSelection, 0);

    // A pick of another kind empties the entry; kinds other than vertices
    // and connection points hold one element.
    View().PickPoint(-1, -1, 0, m_pBox, 8);
    View().PickPoint(-1, -1, 2, m_pBox, 8);
    EXPECT_EQ(Picks(m_pBox), (PickList{{-1, -1, 0}, {-1, -1, 2}}));
    View().PickPoint(-1, -1, 4, m_pBox, 1);
    View().PickPoint(-1, -1, 6, m_pBox, 1);
    EXPECT_EQ(Picks(m_pBox), (PickList{{-1, -1, 6}}));
    EXPECT_EQ(Entry(m_pBox).m_nPointKind, 1);
    EXPECT_TRUE(View().IsPointPicked(-1, -1, 6, m_pBox, 1));
    EXPECT_FALSE(View().IsPointPicked(-1, -1, 6, m_pBox, 8)) << "another kind";
    EXPECT_FALSE(View().IsPointPicked(0, -1, 6, m_pBox, 1)) << "all three numbers count";
    EXPECT_FALSE(View().UnpickPoint(-1, -1, 6, m_pBox, 8));
    EXPECT_FALSE(View().UnpickPoint(-1, -1, 4, m_pBox, 1));

    View().PickPoint(0, 1, 0, m_pPath, 0);
    EXPECT_TRUE(View().UnpickPoint(-1, -1, 6, m_pBox, 1));
    EXPECT_EQ(Entry(m_pBox).m_nPointKind, -1);
    EXPECT_EQ(View().m_bPointSelection, 1) << "the path still has a pick";
    EXPECT_TRUE(View().ClearPickedPoints(m_pPath));
    EXPECT_EQ(Entry(m_pPath).m_nPointKind, -1);
    EXPECT_EQ(View().m_bPointSelection, 0);
    // Clearing an entry without picks still answers that it is selected.
    EXPECT_TRUE(View().ClearPickedPoints(m_pPath));
}

// After a point of a row went, picks of it go and those of later points
// move down by one; picks of another kind stay as they are.
TEST_F(ViewPick, PicksBehindADeletedPointAreRenumbered)
{
    struct Case {
        const char* id;
        int nKind;  // the entry's
        PickList before;
        int nRemovedKind;
        int nRemoved;
        PickList after;
        int nKindAfter;
    };
    const Case kCases[] = {
        {"behind and at the point",
         8,
         {{-1, -1, 3}, {-1, -1, 1}, {-1, -1, 2}, {-1, -1, 0}},
         8,
         1,
         {{-1, -1, 2}, {-1, -1, 1}, {-1, -1, 0}},
         8},
        {"only the point", 9, {{-1, -1, 5}}, 9, 5, {}, -1},
        {"before the point", 8, {{-1, -1, 0}, {-1, -1, 1}}, 8, 4, {{-1, -1, 0}, {-1, -1, 1}}, 8},
        {"another kind", 8, {{-1, -1, 3}}, 9, 1, {{-1, -1, 3}}, 8},
        {"nothing picked", -1, {}, 8, 0, {}, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CSelItem& item = Entry(m_pBox);
        item.m_points = c.before;
        item.m_nPointKind = c.nKind;
        View().UpdatePointSelectionFlag();
        View().RemovePickedPoint(c.nRemoved, m_pBox, c.nRemovedKind);
        EXPECT_EQ(item.m_points, c.after);
        EXPECT_EQ(item.m_nPointKind, c.nKindAfter);
        EXPECT_EQ(View().m_bPointSelection, c.nKindAfter != -1 ? 1 : 0);
    }
}

// Thousands of picked points on one object: every pick visited once.
TEST_F(ViewPick, ThousandsOfPicksAreRenumberedAndUnpicked)
{
    constexpr int kCount = 5000;
    for (int n = 0; n < kCount; ++n)
        View().PickPoint(-1, -1, n, m_pBox, 8);
    View().RemovePickedPoint(kCount / 2, m_pBox, 8);
    const PickList& picks = Entry(m_pBox).m_points;
    ASSERT_EQ(picks.size(), static_cast<size_t>(kCount - 1));
    for (int n = 0; n < kCount - 1; ++n)
        ASSERT_EQ(picks[static_cast<size_t>(n)].nPoint, n) << n;
    SetShift(true);
    for (int n = kCount - 2; n >= 0; --n)
        View().PickHandlePoint(-1, -1, n, m_pBox, 8);
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(Entry(m_pBox).m_nPointKind, -1);
    EXPECT_EQ(View().m_bPointSelection, 0);
}

// Checked again after the document changed the object: picks of points it
// no longer has, of controls the mouse may no longer take, and of kinds
// its locks or the drawing no longer allow are dropped.
TEST_F(ViewPick, ValidationDropsWhatTheObjectNoLongerHasOrAllows)
{
    // A branch with controls of every behaviour.
    AddControls(m_pBox);
    m_pBox->SetRole(ROLE_SUB_CURVED);
    struct Case {
        const char* id;
        CShape* ViewPick::*pObject;
        int nKind;
        PickList before;
        PickList after;
    };
    const Case kCases[] = {
        {"vertices that exist",
         &ViewPick::m_pPath,
         0,
         {{0, 0, 0}, {0, 3, 0}, {1, 3, 0}, {0, 2, 3}},
         {{0, 0, 0}, {0, 3, 0}, {1, 3, 0}, {0, 2, 3}}},
        {"vertices of rows, sections and handles that do not exist",
         &ViewPick::m_pPath,
         0,
         {{0, 4, 0}, {2, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 4}, {0, 1, -1}, {1, 1, 0}},
         {{1, 1, 0}}},
        {"controls the mouse takes", &ViewPick::m_pBox, 9, {{-1, -1, 0}}, {{-1, -1, 0}}},
        {"a control whose behaviour is 4", &ViewPick::m_pBox, 9, {{-1, -1, 4}}, {{-1, -1, 4}}},
        {"a control whose behaviour is 5", &ViewPick::m_pBox, 9, {{-1, -1, 5}}, {}},
        {"a control whose behaviour is 9", &ViewPick::m_pBox, 9, {{-1, -1, 9}}, {}},
        {"a control past the list", &ViewPick::m_pBox, 9, {{-1, -1, 10}}, {}},
        {"connection points past the list",
         &ViewPick::m_pBox,
         8,
         {{-1, -1, 4}, {-1, -1, 3}, {-1, -1, -1}},
         {{-1, -1, 3}}},
        {"a size handle the box allows", &ViewPick::m_pBox, 1, {{-1, -1, 0}}, {{-1, -1, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CShape* pObject = this->*c.pObject;
        CSelItem& item = Entry(pObject);
        item.m_points = c.before;
        item.m_nPointKind = c.nKind;
        View().m_bPointSelection = 1;
        View().ValidatePickedPoints(pObject);
        EXPECT_EQ(item.m_points, c.after);
        EXPECT_EQ(item.m_nPointKind, c.after.empty() ? -1 : c.nKind);
        EXPECT_EQ(View().m_bPointSelection, c.after.empty() ? 0 : 1);
        View().ClearAllPicks();
    }

    // Control 3's row made inactive drops its pick.
    CSelItem& box = Entry(m_pBox);
    box.m_points = {{-1, -1, 3}, {-1, -1, 1}};
    box.m_nPointKind = 9;
    m_pBox->GetControls()[3]->m_bActive = 0;
    View().ValidatePickedPoints(nullptr);
    EXPECT_EQ(box.m_points, (PickList{{-1, -1, 1}}));
}

TEST_F(ViewPick, ValidationDropsKindsTheObjectNoLongerAllows)
{
    struct Case {
        const char* id;
        int nKind;
        CSelPoint point;
        void (*forbid)(CShape&, CDrawing&);
    };
    const Case kCases[] = {
        {"vertices of a locked outline", 0, {0, 1, 0}, [](CShape& s, CDrawing&) { s.SetLockVertex(TRUE); }},
        {"connection points hidden",
         8,
         {-1, -1, 1},
         [](CShape&, CDrawing& d) { d.SetShowConnectionPoints(FALSE); }},
        {"controls hidden", 9, {-1, -1, 1}, [](CShape& s, CDrawing&) { s.SetShowControlHandles(FALSE); }},
        {"a size handle with its width and height locked",
         1,
         {-1, -1, 0},
         [](CShape& s, CDrawing&) {
             s.SetLockWidth(TRUE);
             s.SetLockHeight(TRUE);
         }},
        {"the rotation handle with rotation locked",
         2,
         {-1, -1, 0},
         [](CShape& s, CDrawing&) { s.SetLockRotate(TRUE); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CShape* pPath = AddBox(200, 400);
        AddControls(pPath);
        Select(pPath);
        m_Doc.GetDrawing()->SetShowConnectionPoints(TRUE);
        View().PickPoint(c.point.nHandle, c.point.nRow, c.point.nPoint, pPath, c.nKind);
        // The unchanged object keeps the pick; the lock drops it when the
        // undo engine asks the views to check the object again.
        View().RecheckHandles(pPath);
        ASSERT_EQ(Picks(pPath).size(), 1u);
        c.forbid(*pPath, *m_Doc.GetDrawing());
        m_Doc.RecheckHandlesInViews(pPath);
        EXPECT_TRUE(Picks(pPath).empty());
        EXPECT_EQ(Entry(pPath).m_nPointKind, -1);
        EXPECT_EQ(View().m_bPointSelection, 0);
        View().DeselectAll(-1);
    }
}

// An entry whose object left the page keeps no picks; a group's member
// checked again reaches the picks of the group's entry.
TEST_F(ViewPick, ValidationDropsPicksOfObjectsOffThePageAndReachesGroups)
{
    CGroup* pGroup = AddGroup(300, 500, 200, 100);
    CShape* pMember = AddBox(280, 500, pGroup);
    m_pView->m_selection.push_back(std::make_unique<CSelItem>(pGroup, pMember));
    View().PickPoint(-1, -1, 0, pGroup, 1);
    pMember->SetLockWidth(TRUE);
    pMember->SetLockHeight(TRUE);
    View().RecheckHandles(pMember);
    EXPECT_EQ(Picks(pGroup).size(), 1u) << "the group's own handles are not locked";
    pGroup->SetLockWidth(TRUE);
    pGroup->SetLockHeight(TRUE);
    View().RecheckHandles(pMember);
    EXPECT_TRUE(Picks(pGroup).empty());

    std::unique_ptr<CPaint> pTaken = m_pRoot->RemoveMember(m_pRoot->IndexOfMember(m_pBox));
    ASSERT_EQ(pTaken.get(), m_pBox);
    View().PickPoint(-1, -1, 1, m_pBox, 8);
    View().PickPoint(0, 1, 0, m_pPath, 0);
    View().ValidatePickedPoints(nullptr);
    EXPECT_TRUE(Picks(m_pBox).empty());
    EXPECT_EQ(Picks(m_pPath).size(), 1u);
    m_pView->m_selection.clear();
}

// The undo engine takes a connection point or a control away: the views
// drop its picks and renumber the later ones. An Undo that takes the
// point added last leaves no pick naming it.
TEST_F(ViewPick, PointsTheUndoEngineTakesAwayLeaveThePicks)
{
    AddControls(m_pBox);
    struct Case {
        const char* id;
        int nUndoKind;
        int nPickKind;
        PickList before;
        int nRemoved;
        PickList after;
        size_t nLeft;
    };
    const Case kCases[] = {
        {"a connection point",
         UNDO_KIND_CONNECTION_ADDED,
         8,
         {{-1, -1, 3}, {-1, -1, 1}, {-1, -1, 0}},
         1,
         {{-1, -1, 2}, {-1, -1, 0}},
         3},
        {"a control", UNDO_KIND_CONTROL_ADDED, 9, {{-1, -1, 2}}, 0, {{-1, -1, 1}}, 9},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        CSelItem& item = Entry(m_pBox);
        item.m_points = c.before;
        item.m_nPointKind = c.nPickKind;
        CUndoRecord record(c.nUndoKind, m_pBox, c.nRemoved);
        EXPECT_EQ(m_Doc.ApplyUndoRecord(record, 0), 1);
        EXPECT_EQ(item.m_points, c.after);
        EXPECT_EQ(c.nPickKind == 8 ? m_pBox->GetConnections().size() : m_pBox->GetControls().size(), c.nLeft);
    }

    // A point added in a transaction and picked: the Undo takes it away.
    ASSERT_TRUE(Transaction([&] { m_pBox->AddConnectionPoint(CDPoint(400, 200)); }));
    ASSERT_EQ(m_pBox->GetConnections().size(), 4u);
    ASSERT_TRUE(m_Doc.OnEditUndo());
    ASSERT_EQ(m_pBox->GetConnections().size(), 3u);
    // Whatever selection the Undo left, no pick names the point.
    CSelItem& box = View().FindPickEntry(m_pBox) != nullptr ? Entry(m_pBox) : Select(m_pBox);
    box.m_points = {{-1, -1, 3}, {-1, -1, 2}};
    box.m_nPointKind = 8;
    View().ValidatePickedPoints(m_pBox);
    EXPECT_EQ(box.m_points, (PickList{{-1, -1, 2}}));
}

}  // namespace
