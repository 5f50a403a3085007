// The kinds whose shape operations later shape work builds, through the
// recording shape: each record reaches its operation with the record's
// values, the text kinds have the recording view's editor follow, and the
// inverses are built from the present state (or by negating an amount).
#include <gtest/gtest.h>

#include "engine/shapes/ShapeUndoData.h"
#include "tests/document/UndoEngineFixture.h"

namespace {

class UndoWaitingKinds : public UndoEngineFixture {
public:
    // The case builders are lambdas made in a free function and cannot reach the fixture's
    // protected members, so these accessors hand them out.
    CPaint* A() { return m_pA; }
    CPaint* B() { return m_pB; }
    CPaint* R() { return m_pR; }
    CTestMapView* View1() { return m_pView1; }

protected:
    // Gives R one connection point and one control, so index 0 exists in both lists and 3, 4 or 5
    // do not. The values set here, (4, 5) and 2, are what inverses read as the present state.
    UndoWaitingKinds()
    {
        m_pR->GetConnections().push_back(std::make_unique<CCellPoint>());
        m_pR->GetConnections()[0]->X.SetValue(4.0);
        m_pR->GetConnections()[0]->Y.SetValue(5.0);
        m_pR->GetControls().push_back(std::make_unique<CShapeControl>());
        m_pR->GetControls()[0]->XBehaviour.SetValue(2);
    }
};

struct KindCase {
    const char* id;
    // Called only inside the test: the table is built without a fixture, so the shapes a record
    // needs are not known until then.
    std::function<std::unique_ptr<CUndoRecord>(UndoWaitingKinds&)> make;
    // An empty text means that the shape must not be asked at all.
    const char* pszCalls;  // what the shape was asked, in order
    // What ApplyUndoRecord must return. It is independent of the calls: the shape-record rows
    // reach the shape and still expect 0.
    int nResult;
    int nInverseKind;  // 0: no inverse
};

using Access = UndoWaitingKinds;

// Lets a row pass the payload with its own type; it turns into a pointer to the base only when the
// record is built.
template <class TPayload>
std::unique_ptr<CUndoRecord> Make(int nKind, CPaint* pObject, std::unique_ptr<TPayload> pPayload)
{
    return std::make_unique<CUndoRecord>(nKind, pObject, std::move(pPayload));
}

// The helpers cover the common shapes of a record and return builders, while rows with a payload
// of their own write the lambda out. All records but the targets they list are for R, whose log
// the test compares.
std::vector<KindCase> Cases()
{
    // Rotations and moves share one payload. The point is the centre for a rotation and the
    // distance for a move, whose angle is 0.
    auto rotate = [](int nKind, CDPoint point, double dAngle) {
        // Captured by value, because the builder runs long after this helper has returned and its
        // parameters are gone.
        return [=](UndoWaitingKinds& f) {
            Access& t = static_cast<Access&>(f);
            auto p = std::make_unique<CUndoRotateData>();
            p->m_Point = point;
            p->m_dAngle = dAngle;
            // Two objects, which the shape's log shows as n=2.
            p->m_Objects = {t.A(), t.B()};
            return Make(nKind, t.R(), std::move(p));
        };
    };
    auto point = [](int nKind, CDPoint pt, int nIndex) {
        return [=](UndoWaitingKinds& f) {
            return Make(nKind, static_cast<Access&>(f).R(), std::make_unique<CUndoPointIndex>(pt, nIndex));
        };
    };
    // The number sits in the record itself, so the payload is null. For the frame kind that means
    // there is no frame to apply: the shape is not called, yet the result is 1 and there is still
    // an inverse.
    auto value = [](int nKind, int nValue) {
        return [=](UndoWaitingKinds& f) {
            return std::make_unique<CUndoRecord>(nKind, static_cast<Access&>(f).R(), nValue);
        };
    };
    // The first number is the control's index and the second its behaviour. The log adds a third,
    // 0 for the X kind and 1 for the Y kind.
    auto ints = [](int nKind, int n1, int n2) {
        return [=](UndoWaitingKinds& f) {
            return Make(nKind, static_cast<Access&>(f).R(), std::make_unique<CUndoInts>(n1, n2));
        };
    };
    // Rows with a missing index differ by kind. Connection 5 and control 3 are still passed on to
    // the shape and give 1, but have no inverse, as there is no present position to read. A
    // behaviour for control 4 stops before the shape and gives 0.
    return {
        {"11-rotate", rotate(UNDO_KIND_ROTATE, CDPoint(5, 6), 0.5), "rotate 5 6 0.5 n=2", 1,
         UNDO_KIND_ROTATE},
        {"42-move", rotate(UNDO_KIND_MOVE, CDPoint(3, -4), 0), "move 3 -4 n=2", 1, UNDO_KIND_MOVE},
        {"13-frame",
         [](UndoWaitingKinds& f) {
             // The log lists the pin, the size and the offset in this order, so a swap of two
             // points would show.
             auto p = std::make_unique<CDPointTriple>();
             p->m_Pin = CDPoint(1, 2);
             p->m_Size = CDPoint(3, 4);
             p->m_Offset = CDPoint(5, 6);
             return Make(UNDO_KIND_FRAME, static_cast<Access&>(f).R(), std::move(p));
         },
         "frame 1 2 3 4 5 6", 1, UNDO_KIND_FRAME},
        {"13-no-frame", value(UNDO_KIND_FRAME, 0), "", 1, UNDO_KIND_FRAME},
        {"18-end", point(UNDO_KIND_END_POINT, CDPoint(7, 8), 1), "end 7 8 1", 1, UNDO_KIND_END_POINT},
        {"19-connection", point(UNDO_KIND_CONNECTION_MOVED, CDPoint(1, 2), 0), "connection 1 2 0", 1,
         UNDO_KIND_CONNECTION_MOVED},
        {"19-no-such-point", point(UNDO_KIND_CONNECTION_MOVED, CDPoint(1, 2), 5), "connection 1 2 5", 1, 0},
        {"37-pin", point(UNDO_KIND_PIN, CDPoint(9, 10), 0), "pin 9 10", 1, UNDO_KIND_PIN},
        {"112-control", point(UNDO_KIND_CONTROL_MOVED, CDPoint(1, 2), 0), "control 1 2 0", 1,
         UNDO_KIND_CONTROL_MOVED},
        {"112-no-such-control", point(UNDO_KIND_CONTROL_MOVED, CDPoint(1, 2), 3), "control 1 2 3", 1, 0},
        {"38-flip-x",
         [](UndoWaitingKinds& f) {
             return Make(UNDO_KIND_FLIP_X, static_cast<Access&>(f).R(), std::make_unique<CUndoAxis>(4.0));
         },
         "flip-x 4", 1, UNDO_KIND_FLIP_X},
        {"39-flip-y",
         [](UndoWaitingKinds& f) {
             return Make(UNDO_KIND_FLIP_Y, static_cast<Access&>(f).R(), std::make_unique<CUndoAxis>(-2.0));
         },
         "flip-y -2", 1, UNDO_KIND_FLIP_Y},
        {"65-2d", value(UNDO_KIND_2D, 0), "2d 0", 1, UNDO_KIND_2D},
        {"108-x-behaviour", ints(UNDO_KIND_CONTROL_X_BEHAVIOUR, 0, 3), "behaviour 0 3 0", 1,
         UNDO_KIND_CONTROL_X_BEHAVIOUR},
        {"109-y-behaviour", ints(UNDO_KIND_CONTROL_Y_BEHAVIOUR, 0, 1), "behaviour 0 1 1", 1,
         UNDO_KIND_CONTROL_Y_BEHAVIOUR},
        {"108-no-such-control", ints(UNDO_KIND_CONTROL_X_BEHAVIOUR, 4, 3), "", 0, 0},
        {"7-shape-record", value(UNDO_KIND_SHAPE_SPECIFIC, 0), "shape-record", 0, UNDO_KIND_SHAPE_SPECIFIC},
        {"8-shape-record", value(UNDO_KIND_SHAPE_RECORD_8, 0), "shape-record", 0, 0},
        {"40-shape-record", value(UNDO_KIND_SHAPE_RECORD_40, 0), "shape-record", 0, 0},
        {"132-attach-again",
         [](UndoWaitingKinds& f) {
             // The paired kinds invert into each other: this detached record attaches R to A, and
             // its inverse is of the attached kind, like the next row the other way round.
             Access& t = static_cast<Access&>(f);
             return Make(UNDO_KIND_OWNER_DETACHED, t.R(), std::make_unique<CUndoShapeRef>(t.A()));
         },
         "owner 1 0", 1, UNDO_KIND_OWNER_ATTACHED},
        {"133-detach", value(UNDO_KIND_OWNER_ATTACHED, 0), "owner -1 0", 1, UNDO_KIND_OWNER_DETACHED},
        {"81-char-format",
         [](UndoWaitingKinds& f) {
             // The log gives the value 1, the mask 0x0F as 15, then a 0 that is not set here, then
             // the last position 4.
             Access& t = static_cast<Access&>(f);
             auto p = std::make_unique<CUndoCharFormatData>();
             p->m_nValue = 1;
             p->m_nMask = 0x0F;
             p->m_nLast = 4;
             p->m_pView = t.View1();
             return Make(UNDO_KIND_CHAR_FORMAT, t.R(), std::move(p));
         },
         "text-format 1 15 0 4", 1, UNDO_KIND_CHAR_FORMAT},
        {"93-first-indent",
         [](UndoWaitingKinds& f) {
             auto p = std::make_unique<CUndoParaFormatData>();
             p->m_dValue = 2.5;
             p->m_nLast = 4;
             return Make(93, static_cast<Access&>(f).R(), std::move(p));
         },
         "paragraph 93 2.5 0 4", 1, 93},
        {"100-top-margin",
         [](UndoWaitingKinds& f) {
             // Unlike the two format rows above, this one expects no inverse.
             auto p = std::make_unique<CUndoValueData>();
             p->m_dValue = 3;
             return Make(100, static_cast<Access&>(f).R(), std::move(p));
         },
         "block 100 3", 1, 0},
        {"28-connection-back",
         [](UndoWaitingKinds& f) {
             // The record owns a new point and the index 1 to put it at. Applying it inserts the
             // point, so its inverse is of the kind that takes one out.
             return Make(UNDO_KIND_CONNECTION_REMOVED, static_cast<Access&>(f).R(),
                         std::make_unique<CUndoConnectionEntry>(std::make_unique<CCellPoint>(), 1));
         },
         "insert-connection 1", 1, UNDO_KIND_CONNECTION_ADDED},
        {"29-connection-gone", value(UNDO_KIND_CONNECTION_ADDED, 0), "remove-connection 0 1", 1,
         UNDO_KIND_CONNECTION_REMOVED},
        {"30-control-back",
         [](UndoWaitingKinds& f) {
             return Make(UNDO_KIND_CONTROL_REMOVED, static_cast<Access&>(f).R(),
                         std::make_unique<CUndoControlEntry>(std::make_unique<CShapeControl>(), 0));
         },
         "insert-control 0", 1, UNDO_KIND_CONTROL_ADDED},
        {"31-control-gone", value(UNDO_KIND_CONTROL_ADDED, 0), "remove-control 0", 1,
         UNDO_KIND_CONTROL_REMOVED},
        {"69-line-pattern", value(UNDO_KIND_LINE_PATTERN, 3), "line-pattern 3", 1, UNDO_KIND_LINE_PATTERN},
        {"80-fill-colour", value(UNDO_KIND_FILL_COLOR, 9), "fill-color 9", 1, UNDO_KIND_FILL_COLOR},
    };
}

TEST_F(UndoWaitingKinds, EachKindReachesItsShapeOperation)
{
    for (const KindCase& c : Cases()) {
        SCOPED_TRACE(c.id);
        UndoWaitingKinds& self = *this;
        std::unique_ptr<CUndoRecord> pRecord = c.make(self);
        // The inverse is made before the record is applied, because it reads the present state
        // that applying would change.
        std::unique_ptr<CUndoRecord> pInverse = m_Document.MakeInverseRecord(*pRecord);
        // A null inverse counts as kind 0, as in the table.
        EXPECT_EQ(pInverse != nullptr ? pInverse->GetKind() : 0, c.nInverseKind);
        // All rows use the same R, so what earlier rows left in its log has to go before this one
        // is compared.
        m_pR->m_Calls.clear();
        EXPECT_EQ(m_Document.ApplyUndoRecord(*pRecord, 0), c.nResult);
        EXPECT_EQ(Calls(), c.pszCalls);
    }
}

// Rotations and moves can be inverted from the record alone, by changing signs. Points and
// behaviours cannot: their inverse has to look at the shape.
TEST_F(UndoWaitingKinds, AmountsAreNegatedAndStatesRead)
{
    // A rotation turns back about the same centre, a move goes back.
    for (int nKind : {UNDO_KIND_ROTATE, UNDO_KIND_MOVE}) {
        SCOPED_TRACE(nKind);
        auto pData = std::make_unique<CUndoRotateData>();
        // For the rotation the centre (3, 4) stays and 0.5 becomes -0.5; for the move (3, 4)
        // becomes (-3, -4) and the angle stays 0.
        pData->m_Point = CDPoint(3, 4);
        pData->m_dAngle = nKind == UNDO_KIND_ROTATE ? 0.5 : 0.0;
        pData->m_Objects = {m_pA};
        CUndoRecord record(nKind, m_pR, std::move(pData));
        std::unique_ptr<CUndoRecord> pInverse = m_Document.MakeInverseRecord(record);
        const CUndoRotateData* pBack = pInverse->GetPayloadAs<CUndoRotateData>();
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->m_Point.x, nKind == UNDO_KIND_ROTATE ? 3 : -3);
        EXPECT_EQ(pBack->m_Point.y, nKind == UNDO_KIND_ROTATE ? 4 : -4);
        EXPECT_EQ(pBack->m_dAngle, nKind == UNDO_KIND_ROTATE ? -0.5 : 0.0);
        EXPECT_EQ(pBack->m_Objects, std::vector<CPaint*>{m_pA});
    }
    // A moved connection point's inverse holds where it is now, on the page.
    m_pR->GetTransformCells()->PinX.SetValue(100);
    // The record asks for (0, 0), so an inverse that copied the record would be told apart from
    // one that reads the point.
    CUndoRecord moved(UNDO_KIND_CONNECTION_MOVED, m_pR, std::make_unique<CUndoPointIndex>(CDPoint(0, 0), 0));
    std::unique_ptr<CUndoRecord> pInverse = m_Document.MakeInverseRecord(moved);
    const CUndoPointIndex* pNow = pInverse->GetPayloadAs<CUndoPointIndex>();
    ASSERT_NE(pNow, nullptr);
    // The point's cells hold (4, 5) in R's own coordinates, while the record's points are on the
    // page; with the pin moved to 100 the two cannot be confused.
    const CDPoint expected = m_pR->LocalToPage(CDPoint(4, 5));
    EXPECT_EQ(pNow->m_Point.x, expected.x);
    EXPECT_EQ(pNow->m_Point.y, expected.y);
    // A control's behaviour inverse holds the present behaviour.
    CUndoRecord behaviour(UNDO_KIND_CONTROL_X_BEHAVIOUR, m_pR, std::make_unique<CUndoInts>(0, 7));
    // The record asks for 7 and the fixture's constructor set 2, so 2 can only come from the
    // control.
    EXPECT_EQ(m_Document.MakeInverseRecord(behaviour)->GetPayloadAs<CUndoInts>()->m_n2, 2);
}

TEST_F(UndoWaitingKinds, EditorFollowsOnlyWhileTheRecordingViewExists)
{
    // The payload keeps the view as a bare pointer, so applying the record has to find out whether
    // that view is still open before using it.
    auto make = [&](CMapViewBase* pView) {
        auto p = std::make_unique<CUndoCharFormatData>();
        p->m_nValue = 1;
        p->m_nMask = 0x0F;
        p->m_nLast = 4;
        p->m_pView = pView;
        return CUndoRecord(UNDO_KIND_CHAR_FORMAT, m_pR, std::move(p));
    };
    CUndoRecord open = make(m_pView1);
    m_Document.ApplyUndoRecord(open, 1);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(m_pView1->m_Log.size(), 1u);
    EXPECT_EQ(m_pView1->m_Log[0], "char 1 15 0 4");
    EXPECT_TRUE(m_pView1->IsSelected(m_pR));

    // A view that was closed since is never reached.
    CTestMapView* pGone = m_Document.AddView(Root1(), &m_Context);
    // From here on pGone serves only as a value to store in the record; the test does not use it
    // to reach the view.
    pGone->CloseWindow();
    CUndoRecord closed = make(pGone);
    // The result is still 1: the missing view takes away only the editor's part.
    EXPECT_EQ(m_Document.ApplyUndoRecord(closed, 0), 1);
    // The log did not grow, so the closed view's share is not passed to another open view either.
    EXPECT_EQ(m_pView1->m_Log.size(), 1u);

    // The editor's marks swap on inversion and reach the view.
    auto pState = std::make_unique<CUndoEditorState>();
    pState->m_n1 = 3;
    pState->m_n2 = 9;
    pState->m_pView = m_pView1;
    CUndoRecord mark(UNDO_KIND_EDITOR_UNDO_MARK, m_pR, std::move(pState));
    // Undo and redo marks are a pair: the inverse of one is of the other kind.
    EXPECT_EQ(m_Document.MakeInverseRecord(mark)->GetKind(), UNDO_KIND_EDITOR_REDO_MARK);
    EXPECT_EQ(m_Document.ApplyUndoRecord(mark, 1), 1);
    EXPECT_EQ(m_pView1->m_Log.back(), "undo-mark 3 9");
}

// Inverting a text format reads the present format from the shape's text. R has none here, so
// there is nothing to put in the inverse.
TEST_F(UndoWaitingKinds, TextInversesReadTheRunHoldingTheRangesStart)
{
    // Without a text block the inverse has no payload and changes nothing.
    auto pData = std::make_unique<CUndoCharFormatData>();
    pData->m_nMask = 0x80000000u;
    CUndoRecord record(UNDO_KIND_CHAR_FORMAT, m_pR, std::move(pData));
    std::unique_ptr<CUndoRecord> pInverse = m_Document.MakeInverseRecord(record);
    // An inverse does exist, only without a payload, so the transaction keeps a record in this
    // place.
    ASSERT_NE(pInverse, nullptr);
    EXPECT_EQ(pInverse->GetPayload(), nullptr);
    m_pR->m_Calls.clear();
    // Applying such a record counts as done, with 1, and must not reach the shape with made-up
    // values.
    EXPECT_EQ(m_Document.ApplyUndoRecord(*pInverse, 0), 1);
    EXPECT_TRUE(m_pR->m_Calls.empty());
}

}  // namespace
