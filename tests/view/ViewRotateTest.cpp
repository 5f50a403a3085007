// Rotating a list of objects about a point and the undo records of
// rotations, moves and sizes of glued lines: what turns and what is left
// alone, the guides hidden during a keyboard rotation's recalculation, and
// kinds 11, 42 and 18 done, undone and redone on real shapes.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoHistory.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "tests/view/ViewSelectionFixture.h"

namespace {

// The value is a quarter turn, 90 degrees in radians. The cut-off digits of pi put it about
// 4.5e-11 out, which over arms of a few hundred units stays far below kTol.
constexpr double kHalfTurn = 3.1415926535 / 2;
// An absolute tolerance, used both for page coordinates and for angles in radians.
constexpr double kTol = 1e-6;

::testing::AssertionResult Near(const CDPoint& actual, const CDPoint& expected)
{
    // Each coordinate is compared by itself, not the distance between the points. A NaN in either
    // one fails the comparison and so ends in the failure below.
    if (std::fabs(actual.x - expected.x) < kTol && std::fabs(actual.y - expected.y) < kTol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x << ", " << expected.y << ")";
}

// A box that notes the drawing's Show Guides switch whenever its glue is
// brought up to date in a recalculation.
class CGuideWatcher : public CShape {
public:
    // Adds one character per call, "1" or "0", before the base class does its work, so the string
    // keeps the order in which the recalculations saw the switch. Without a view context or a
    // drawing nothing is added.
    int RecalcGlue() override
    {
        if (const CDrawingBase* pDrawing = GetViewContext() != nullptr ? GetViewContext()->GetDrawing()
                                                                       : nullptr)
            m_Seen += std::to_string(pDrawing->GetShowGuides());
        return CShape::RecalcGlue();
    }
    std::string m_Seen;
};

// Adds guides, access to the undo records and page positions of connection points to the selection
// fixture. The pointers its helpers return do not own what they point to.
class ViewRotate : public ViewSelectionFixture {
protected:
    // Puts a guide at the given x into the root group, which owns it from then on. The raw pointer
    // is taken before the move, because pGuide is empty afterwards.
    CGuide* AddGuide(double x)
    {
        auto pGuide = std::make_unique<CGuide>(m_pRoot, CDPoint(x, 0.0), 0);
        CGuide* pRaw = pGuide.get();
        pRaw->SetViewContext(&Context());
        m_pRoot->AddChild(std::move(pGuide));
        pRaw->EndHandleDrag(0);
        return pRaw;
    }
    static double Angle(const CPaint* pShape) { return pShape->GetTransformCells()->Angle.GetValue(); }
    CUndoHistory& History() { return *m_Doc.GetUndoHistory(); }
    // The records of the current transaction, oldest first.
    std::vector<CUndoRecord*> Records()
    {
        std::vector<CUndoRecord*> records;
        const CUndoTransaction* pTransaction = History().GetCurrent();
        // The transaction's highest index holds the oldest record, so counting down gives
        // recording order. With no current transaction i starts at -1 and the list stays empty.
        for (int i = pTransaction != nullptr ? pTransaction->GetCount() - 1 : -1; i >= 0; --i)
            records.push_back(pTransaction->GetAt(i));
        return records;
    }
    // The connection point n of the box on the page.
    static CDPoint PointOf(const CPaint* pBox, int n)
    {
        // n is not checked: it must be an index of an existing connection point. The cells hold
        // the box's own coordinates, so the result follows the box when it moves or turns.
        const CCellPoint& point = *pBox->GetConnections()[static_cast<size_t>(n)];
        return pBox->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
    }
};

// Selects one object of each sort and rotates them all at once, so that what is left alone is
// shown beside what turns, including lines whose boxes turn in the same call.
TEST_F(ViewRotate, OnlyObjectsFreeToTurnAreTurned)
{
    // Layer 2 is hidden first; pHidden is put on it further down.
    m_Doc.GetDrawing()->GetLayer(2)->Visible = 0;
    CShape* pPlain = AddBox(100.0, 100.0);
    CShape* pOther = AddBox(300.0, 100.0);
    CGroup* pBranch = AddGroup(500.0, 100.0, 60.0, 30.0);
    CShape* pLocked = AddBox(700.0, 100.0);
    CShape* pHidden = AddBox(900.0, 100.0);
    CGuide* pGuide = AddGuide(400.0);
    CTestLine* pLine = AddLine(CDPoint(120.0, 100.0), CDPoint(280.0, 100.0));
    CTestLine* pHalfGlued = AddLine(CDPoint(120.0, 100.0), CDPoint(150.0, 300.0));
    // Index 0 glues a line's begin and 1 its end; the last argument is the box's connection point,
    // the same n that PointOf takes.
    pLine->Glue(0, pPlain, 2);
    pLine->Glue(1, pOther, 0);
    pHalfGlued->Glue(0, pPlain, 2);
    pBranch->SetRole(ROLE_MAIN_CURVED);
    pLocked->SetLockRotate(TRUE);
    pHidden->SetLayer(2);
    for (CPaint* pObject :
         std::vector<CPaint*>{pPlain, pOther, pBranch, pLocked, pHidden, pGuide, pLine, pHalfGlued})
        m_pView->SelectShape(pObject, FALSE);
    // Read before the rotation, so that the guide is compared with where it really stood.
    const CDPoint guidePin = Pin(pGuide);
    const CDPoint centre(200.0, 100.0);
    // A null list makes the call work on the selection. The result is 1 although three objects
    // turn, so it is no count of them.
    EXPECT_EQ(m_pView->RotateShapes(kHalfTurn, centre, nullptr), 1);
    struct Case {
        const char* id;
        CPaint* pObject;
        double dAngle;
        CDPoint pin;
    };
    // About (200, 100) a quarter turn takes an offset (x, y) to (-y, x). The plain box lies at
    // (-100, 0) from the centre, which becomes (0, -100) and puts its pin at (200, 0); the other
    // goes from (100, 0) to (0, 100), so to (200, 200).
    const Case kCases[] = {
        {"plain", pPlain, kHalfTurn, {200.0, 0.0}},     {"other", pOther, kHalfTurn, {200.0, 200.0}},
        {"branch", pBranch, 0.0, {500.0, 100.0}},       {"rotation-locked", pLocked, 0.0, {700.0, 100.0}},
        {"hidden-layer", pHidden, 0.0, {900.0, 100.0}}, {"guide", pGuide, 0.0, guidePin},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_NEAR(Angle(c.pObject), c.dAngle, kTol);
        EXPECT_TRUE(Near(Pin(c.pObject), c.pin));
    }
    // The line is not turned with them: it stays glued and its ends follow
    // the two boxes' connection points.
    EXPECT_EQ(pLine->m_nTurns, 0);
    EXPECT_EQ(pHalfGlued->m_nTurns, 1) << "a line with a free end turns with the others";
    // The free end starts at (150, 300), which is (-50, 200) from the centre; turned, that is
    // (-200, -50), so the end lands at (0, 50).
    EXPECT_TRUE(Near(End(pHalfGlued), {0.0, 50.0}));
    EXPECT_EQ(pLine->GetConnectBegin(), pPlain);
    EXPECT_EQ(pLine->GetConnectEnd(), pOther);
    EXPECT_TRUE(Near(Begin(pLine), PointOf(pPlain, 2)));
    EXPECT_TRUE(Near(End(pLine), PointOf(pOther, 0)));
    m_pView->DeselectAll(-1);
}

// Runs the same rotation under three key states; only state 2 may hide the guides, and the switch
// must be back at 1 after each call.
TEST_F(ViewRotate, KeyboardRotationHidesTheGuidesDuringItsRecalculation)
{
    // Built by hand because the box has to be a CGuideWatcher. It must have its parent, context
    // and ID before the root group takes it over.
    auto pWatcher = std::make_unique<CGuideWatcher>();
    CGuideWatcher* pRaw = pWatcher.get();
    pRaw->GetTransformCells()->Width.SetValue(40.0);
    pRaw->GetTransformCells()->Height.SetValue(20.0);
    pRaw->GetTransformCells()->PinX.SetValue(100.0);
    pRaw->GetTransformCells()->PinY.SetValue(100.0);
    pRaw->SetParent(m_pRoot);
    pRaw->SetViewContext(&Context());
    pRaw->AllocateID();
    m_pRoot->AddChild(std::move(pWatcher));
    Layout();
    struct Case {
        const char* id;
        BYTE nKeyState;
        const char* pszSeen;
    };
    const Case kCases[] = {
        {"mouse-or-command", 0, "1"},
        {"keyboard-rotation", 2, "0"},
        {"keyboard-move", 1, "1"},
    };
    // The watcher is not selected: the explicit list is what gets it rotated. The turns add up
    // over the cases, which does no harm, as no position is checked.
    const std::vector<CPaint*> list = {pRaw};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        // Drops what the layout or the case before has noted, so that the first character belongs
        // to this rotation.
        pRaw->m_Seen.clear();
        m_pView->m_nKeyState = c.nKeyState;
        m_pView->RotateShapes(0.1, CDPoint(0.0, 0.0), &list);
        // Only the first note counts, since the glue may be brought up to date more than once. If
        // it never was, the string is empty and matches neither "0" nor "1".
        EXPECT_EQ(pRaw->m_Seen.substr(0, 1), c.pszSeen);
        EXPECT_EQ(m_Doc.GetDrawing()->GetShowGuides(), 1) << "restored";
    }
    // Back to the first case's state, so that the teardown does not meet a keyboard gesture that
    // was never begun.
    m_pView->m_nKeyState = 0;
}

// Five objects are handed in and two get a record: the locked box, the guide and the group with an
// active member are passed over, while being unselected does not keep an object out.
TEST_F(ViewRotate, RotateRecordsForObjectsTurnedWhole)
{
    CShape* pPlain = AddBox(100.0, 100.0);
    CShape* pLocked = AddBox(300.0, 100.0);
    CGuide* pGuide = AddGuide(400.0);
    CGroup* pGroup = AddGroup(600.0, 100.0, 100.0, 100.0);
    CShape* pMember = AddBox(20.0, 20.0, pGroup);
    CShape* pUnselected = AddBox(900.0, 100.0);
    pLocked->SetLockRotate(TRUE);
    m_pView->SelectShape(pGroup, FALSE);
    // The group has to be in the selection before one of its members can be made active.
    ASSERT_TRUE(m_pView->SetSelectedSubShape(pGroup, pMember));
    const std::vector<CPaint*> list = {pPlain, pLocked, pGuide, pGroup, pUnselected};
    const CDPoint centre(10.0, 20.0);
    ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pView->AddRotateUndo(0.25, centre, &list), 1); }));
    const std::vector<CUndoRecord*> records = Records();
    ASSERT_EQ(records.size(), 2u) << "the plain box and the object outside the selection";
    const CPaint* kTurned[] = {pPlain, pUnselected};
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i]->GetKind(), UNDO_KIND_ROTATE);
        EXPECT_EQ(records[i]->GetObject(), kTurned[i]);
        const auto* pData = records[i]->GetPayloadAs<CUndoRotateData>();
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(pData->m_Point, centre);
        // The record holds the turn back, the negated angle about the same centre. An exact
        // comparison works because 0.25 has an exact binary form.
        EXPECT_EQ(pData->m_dAngle, -0.25);
        // Each record carries the whole list as passed, with the objects that got no record of
        // their own.
        EXPECT_EQ(pData->m_Objects, list);
    }
    CString strUndo;
    History().GetUndoText(strUndo);
    EXPECT_EQ(std::string(strUndo), "&Undo Rotate Object\tCtrl+Z");
    m_pView->DeselectAll(-1);

    // Without an open transaction nothing is recorded.
    const int nTransactions = History().GetCount();
    // The result is 1 here too, so it does not tell whether a record was made; the unchanged count
    // does.
    EXPECT_EQ(m_pView->AddRotateUndo(0.25, centre, &list), 1);
    EXPECT_EQ(History().GetCount(), nTransactions);
}

// The line is selected with its boxes but left out of the recorded list. Undo and redo must still
// bring its ends along through the glue alone.
TEST_F(ViewRotate, RotationIsUndoneAndRedone)
{
    CShape* pLeft = AddBox(100.0, 100.0);
    CShape* pRight = AddBox(300.0, 100.0);
    CTestLine* pLine = AddLine(CDPoint(120.0, 100.0), CDPoint(280.0, 100.0));
    pLine->Glue(0, pLeft, 2);
    pLine->Glue(1, pRight, 0);
    for (CPaint* pObject : std::vector<CPaint*>{pLeft, pRight, pLine})
        m_pView->SelectShape(pObject, FALSE);
    const CDPoint centre(200.0, 100.0);
    // What the keyboard and mouse rotations record: the objects that do
    // not follow their glue.
    const std::vector<CPaint*> turned = {pLeft, pRight};
    ASSERT_TRUE(Transaction([&] {
        // The rotation comes first and its record second, within one transaction, so that a single
        // undo takes back both boxes.
        m_pView->RotateShapes(kHalfTurn, centre, nullptr);
        m_pView->AddRotateUndo(kHalfTurn, centre, &turned);
    }));
    struct State {
        const char* id;
        double dAngle;
        CDPoint left;
        CDPoint right;
    };
    const State kDone = {"done", kHalfTurn, {200.0, 0.0}, {200.0, 200.0}};
    const State kUndone = {"undone", 0.0, {100.0, 100.0}, {300.0, 100.0}};
    auto check = [&](const State& s) {
        SCOPED_TRACE(s.id);
        EXPECT_NEAR(Angle(pLeft), s.dAngle, kTol);
        EXPECT_NEAR(Angle(pRight), s.dAngle, kTol);
        EXPECT_TRUE(Near(Pin(pLeft), s.left));
        EXPECT_TRUE(Near(Pin(pRight), s.right));
        // The ends are compared with where the connection points are now, not with fixed numbers,
        // so the same check serves the done and the undone state.
        EXPECT_TRUE(Near(Begin(pLine), PointOf(pLeft, 2)));
        EXPECT_TRUE(Near(End(pLine), PointOf(pRight, 0)));
    };
    check(kDone);
    ASSERT_TRUE(m_Doc.OnEditUndo());
    check(kUndone);
    ASSERT_TRUE(m_Doc.OnEditRedo());
    check(kDone);
    // A second undo shows that the redo left the records fit for use again.
    ASSERT_TRUE(m_Doc.OnEditUndo());
    check(kUndone);
    m_pView->DeselectAll(-1);
}

// A line glued at just one end gets a record of its free end; a box, a free line and a line glued
// at both ends get a plain move.
TEST_F(ViewRotate, MoveRecordsByHowALineIsGlued)
{
    CShape* pLeft = AddBox(100.0, 100.0);
    CShape* pRight = AddBox(300.0, 100.0);
    CTestLine* pFree = AddLine(CDPoint(100.0, 300.0), CDPoint(200.0, 350.0));
    CTestLine* pBoth = AddLine(CDPoint(120.0, 100.0), CDPoint(280.0, 100.0));
    CTestLine* pAtBegin = AddLine(CDPoint(120.0, 100.0), CDPoint(150.0, 250.0));
    CTestLine* pAtEnd = AddLine(CDPoint(50.0, 250.0), CDPoint(280.0, 100.0));
    pBoth->Glue(0, pLeft, 2);
    pBoth->Glue(1, pRight, 0);
    pAtBegin->Glue(0, pLeft, 2);
    pAtEnd->Glue(1, pRight, 0);
    const CDPoint offset(50.0, 30.0);
    struct Case {
        const char* id;
        CPaint* pObject;
        int nKind;
        int nEnd;       // kind 18: the free end recorded
        CDPoint point;  // kind 42: the move back; kind 18: the free end before the move
        const char* pszName;
    };
    // The objects are taken as already moved by (50, 30), so the offset is subtracted. The free
    // end of pAtBegin is at (150, 250) and is recorded as (100, 220); that of pAtEnd is at (50,
    // 250) and gives (0, 220).
    const Case kCases[] = {
        {"box", pLeft, UNDO_KIND_MOVE, -1, {-50.0, -30.0}, "&Undo Move Object\tCtrl+Z"},
        {"free-line", pFree, UNDO_KIND_MOVE, -1, {-50.0, -30.0}, "&Undo Move Object\tCtrl+Z"},
        {"glued-both-ends", pBoth, UNDO_KIND_MOVE, -1, {-50.0, -30.0}, "&Undo Move Object\tCtrl+Z"},
        {"glued-at-begin", pAtBegin, UNDO_KIND_END_POINT, 1, {100.0, 220.0}, "&Undo Size Object\tCtrl+Z"},
        {"glued-at-end", pAtEnd, UNDO_KIND_END_POINT, 0, {0.0, 220.0}, "&Undo Size Object\tCtrl+Z"},
    };
    // No object is really moved, so the cases do not disturb each other. Each has a transaction of
    // its own, and Records() reads the latest.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const std::vector<CPaint*> list = {c.pObject};
        ASSERT_TRUE(Transaction([&] { EXPECT_EQ(m_pView->AddMoveSizeUndo(offset, list), 1); }));
        const std::vector<CUndoRecord*> records = Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]->GetKind(), c.nKind);
        EXPECT_EQ(records[0]->GetObject(), c.pObject);
        if (c.nKind == UNDO_KIND_MOVE) {
            const auto* pData = records[0]->GetPayloadAs<CUndoRotateData>();
            ASSERT_NE(pData, nullptr);
            EXPECT_EQ(pData->m_Point, c.point);
            // A move shares its payload type with the rotation: the point holds the offset back
            // and the angle stays 0.
            EXPECT_EQ(pData->m_dAngle, 0.0);
            EXPECT_EQ(pData->m_Objects, list);
        } else {
            const auto* pData = records[0]->GetPayloadAs<CUndoPointIndex>();
            ASSERT_NE(pData, nullptr);
            EXPECT_EQ(pData->m_nIndex, c.nEnd);
            EXPECT_TRUE(Near(pData->m_Point, c.point));
        }
        CString strUndo;
        History().GetUndoText(strUndo);
        EXPECT_EQ(std::string(strUndo), c.pszName);
    }
    EXPECT_EQ(m_pView->AddMoveSizeUndo(offset, {}), 0) << "an empty list";
}

TEST_F(ViewRotate, MoveOfABoxWithALineGluedAtItsBeginIsUndoneAndRedone)
{
    CShape* pBox = AddBox(100.0, 100.0);
    CShape* pStill = AddBox(400.0, 100.0);
    CTestLine* pLine = AddLine(CDPoint(120.0, 100.0), CDPoint(200.0, 250.0));
    CTestLine* pTied = AddLine(CDPoint(120.0, 100.0), CDPoint(380.0, 100.0));
    pLine->Glue(0, pBox, 2);
    pTied->Glue(0, pBox, 2);
    pTied->Glue(1, pStill, 0);
    const CDPoint offset(50.0, 30.0);
    // As the moves leave out a line glued at both ends to a moved object:
    // it follows its glue.
    const std::vector<CPaint*> moved = {pBox, pLine};
    ASSERT_TRUE(Transaction([&] {
        Context().BeginRecalc();
        // Runs from the last object to the first, so the line moves before its box. Testing i
        // before lowering it keeps the unsigned index from wrapping, also for an empty list.
        for (size_t i = moved.size(); i-- > 0;)
            moved[i]->MoveWithGlue(offset, moved);
        Context().EndRecalc();
        // Must follow the move, because the line's old free end is worked out from its present
        // place: (250, 280) less (50, 30) is (200, 250).
        EXPECT_EQ(m_pView->AddMoveSizeUndo(offset, moved), 1);
    }));
    struct State {
        const char* id;
        CDPoint box;
        CDPoint lineEnd;
    };
    const State kDone = {"done", {150.0, 130.0}, {250.0, 280.0}};
    const State kUndone = {"undone", {100.0, 100.0}, {200.0, 250.0}};
    // pTied is neither moved nor recorded. Its begin has to follow the box through the glue while
    // its end stays on pStill, which must not move at all.
    auto check = [&](const State& s) {
        SCOPED_TRACE(s.id);
        EXPECT_TRUE(Near(Pin(pBox), s.box));
        EXPECT_TRUE(Near(Begin(pLine), PointOf(pBox, 2))) << "the glued begin follows the box";
        EXPECT_TRUE(Near(End(pLine), s.lineEnd));
        EXPECT_EQ(pLine->GetConnectBegin(), pBox);
        EXPECT_TRUE(Near(Begin(pTied), PointOf(pBox, 2)));
        EXPECT_TRUE(Near(End(pTied), PointOf(pStill, 0)));
        EXPECT_TRUE(Near(Pin(pStill), {400.0, 100.0}));
    };
    check(kDone);
    ASSERT_TRUE(m_Doc.OnEditUndo());
    check(kUndone);
    ASSERT_TRUE(m_Doc.OnEditRedo());
    check(kDone);
    ASSERT_TRUE(m_Doc.OnEditUndo());
    check(kUndone);
}

}  // namespace
