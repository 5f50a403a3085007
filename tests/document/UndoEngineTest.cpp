// The Edit menu's Undo and Redo on the real drawing: the order in which
// records and their inverses are applied, round trips of the kinds that
// store what a shape holds, a pending text edit committed first, a cancelled
// transaction, an exception in the middle of an Undo, the undo depth setting
// and shapes destroyed without undo.
#include <sstream>

#include <gtest/gtest.h>

#include "document/Drawing.h"
#include "document/Page.h"
#include "engine/cells/FormulaHandles.h"
#include "engine/render/ViewContext.h"
#include "tests/document/UndoEngineFixture.h"

namespace {

using UndoEngine = UndoEngineFixture;

// Tests the undo engine from three sides: the calls that Undo and Redo make on a recording shape,
// the state of real shapes read as text around each step, and single records handed straight to
// ApplyUndoRecord. A test fills a transaction through Commit, or through Transaction and Add, then
// steps with OnEditUndo and OnEditRedo and looks at the history, the views and the shapes. The
// drawing and its history last for a whole test, so the table loops reset what they compare
// themselves.
std::unique_ptr<CUndoRecord> Flip(CPaint* pShape, double dAxis)
{
    return std::make_unique<CUndoRecord>(UNDO_KIND_FLIP_X, pShape, std::make_unique<CUndoAxis>(dAxis));
}

TEST_F(UndoEngine, RecordsNewestFirstInversesOldestFirst)
{
    std::vector<std::unique_ptr<CUndoRecord>> records;
    for (double dAxis : {1.0, 2.0, 3.0})
        records.push_back(Flip(m_pR, dAxis));
    Commit(std::move(records));
    ASSERT_TRUE(History().CanUndo());

    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(Calls(), "flip-x 3, flip-x 2, flip-x 1");
    m_pR->m_Calls.clear();
    ASSERT_TRUE(m_Document.OnEditRedo());
    // Undo met the records as 3, 2, 1 and left an inverse for each. Redo plays these the other way
    // round, which repeats the order of the edit. A flip about the same axis is its own inverse,
    // so the numbers stay the same.
    EXPECT_EQ(Calls(), "flip-x 1, flip-x 2, flip-x 3");
    m_pR->m_Calls.clear();
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(Calls(), "flip-x 3, flip-x 2, flip-x 1");

    EXPECT_EQ(m_Document.m_nWaitDepth, 0) << "the wait cursor ends";
    EXPECT_TRUE(m_Document.m_bModified);
    EXPECT_FALSE(m_Document.OnEditUndo()) << "nothing more to undo";
}

TEST_F(UndoEngine, StepDeselectsRedrawsAndBatchesTheFirstViewOverAllPages)
{
    m_pView1->SelectShape(m_pA);
    // B belongs to page 1 while this view shows page 2. It is put straight into the list so that
    // the view has something to deselect.
    m_pView2->m_Selection.push_back(m_pB);
    // The vector is built in a lambda called on the spot, because an initializer list copies its
    // elements and unique pointers cannot be copied.
    Commit([&] {
        std::vector<std::unique_ptr<CUndoRecord>> r;
        r.push_back(Flip(m_pR, 1.0));
        return r;
    }());
    const int nMenu = m_Document.m_nMenuUpdates;
    // The active view shows page 2 while the flipped shape is on page 1. This separates the view
    // that gets the selection, the one showing the shape's parent, from the view that happens to
    // be active.
    m_Document.m_pActive = m_pView2;
    ASSERT_TRUE(m_Document.OnEditUndo());
    // Everything was deselected; the applied record selected its object in
    // the view that shows its parent.
    EXPECT_EQ(m_pView1->m_Selection, std::vector<CPaint*>{m_pR});
    EXPECT_TRUE(m_pView2->m_Selection.empty());
    EXPECT_GT(m_pView1->m_nInvalidated, 0);
    EXPECT_GT(m_pView2->m_nScrollBars, 0);
    // One update for the whole step, however many records it applies.
    EXPECT_EQ(m_Document.m_nMenuUpdates, nMenu + 1);
    EXPECT_EQ(m_Context.GetAllPagesMode(), 0) << "the batch is over";
    EXPECT_EQ(m_pPage1->GetAllPagesPending(), 0);
    EXPECT_EQ(m_pPage2->GetAllPagesPending(), 0);
    EXPECT_EQ(Root2()->GetViewContext(), &m_Context2) << "the active view's root has its context";
}

// A state that a transaction changes, read as text, and the change made the
// way an editing command makes it (recording the old state first).
struct RoundTrip {
    // Not owned: it points to a literal or into the static list of ids in RoundTrips, and has to
    // outlive the loop that traces it.
    const char* id;
    // The callbacks take the base fixture but cast it to UndoRoundTrip, so they may be called only
    // with a test of that class.
    std::function<std::string(UndoEngineFixture&)> read;
    std::function<void(UndoEngineFixture&)> change;
    std::function<void(UndoEngineFixture&)> prepare = nullptr;  // before the state is read
};

// Opens the protected parts of the fixture to the callbacks of RoundTrips, which are built in a
// free function and so have no access to them.
class UndoRoundTrip : public UndoEngineFixture {
public:
    CPaint* A() { return m_pA; }
    CPaint* B() { return m_pB; }
    CRecordingShape* R() { return m_pR; }
    CDrawing& Drawing() { return m_Drawing; }
    CPage* Page2() { return m_pPage2; }
    CDocumentContext& Context() { return m_Context; }
    std::string OrderOf1() { return Order(Root1()); }
    void Record(std::unique_ptr<CUndoRecord> pRecord) { Add(std::move(pRecord)); }
};

// Prints with the stream's default of six significant digits. A rounding error left by a move
// there and back does not show, as 12.0000001 and 12 both read "12", but neither would a real
// change that small.
std::string Number(double d)
{
    std::ostringstream out;
    out << d;
    return out.str();
}

// Ties a record kind to the setter and getter of its flag, so that one pair of callbacks can serve
// the whole table of flags below.
struct Bit {
    int nKind;
    void (CPaint::*set)(BOOL);
    BOOL (CPaint::*get)() const;
};

// Builds the table for UndoRedoUndoOnRealShapes. Each change records the old state before it
// alters the shape, unless the method it calls makes the record itself. All cases run in order on
// the same shapes, so what a prepare step adds is still there for the cases after it.
std::vector<RoundTrip> RoundTrips()
{
    std::vector<RoundTrip> cases;
    using F = UndoRoundTrip;
    cases.push_back({"118-z-order", [](auto& f) { return static_cast<F&>(f).OrderOf1(); },
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         // 0 is A's index before the move; the record carries the place to return
                         // to, not the one A is going to.
                         t.Record(std::make_unique<CUndoRecord>(UNDO_KIND_CHILD_INDEX, t.A(), 0));
                         t.A()->MoveToZIndex(2);
                     }});
    cases.push_back({"118-add-connection", [](auto& f) { return static_cast<F&>(f).OrderOf1(); },
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         // No Record call here: AddConnection makes its own record, and the
                         // runner's check for one new transaction depends on it.
                         t.Context().AddConnection(t.A(), t.R(), 1);
                     }});
    cases.push_back({"120-layer", [](auto& f) { return Number(static_cast<F&>(f).A()->GetLayer()); },
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         t.Record(std::make_unique<CUndoRecord>(UNDO_KIND_LAYER, t.A(), t.A()->GetLayer()));
                         t.A()->SetLayer(4);
                     }});
    cases.push_back({"134-role", [](auto& f) { return Number(static_cast<F&>(f).B()->GetRole()); },
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         t.Record(std::make_unique<CUndoRecord>(UNDO_KIND_ROLE, t.B(), t.B()->GetRole()));
                         t.B()->SetRole(1);
                     }});
    cases.push_back({"125-name-and-note",
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         return std::string(t.A()->GetName()) + "|" + std::string(t.A()->GetDesc());
                     },
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         // One record holds both texts, so a single Undo gives back the name and
                         // the note together. The reader joins them with a bar to catch either one
                         // staying behind.
                         t.Record(std::make_unique<CUndoRecord>(
                             UNDO_KIND_INFO_TEXTS, t.A(),
                             std::make_unique<CUndoTextPair>(t.A()->GetName(), t.A()->GetDesc())));
                         t.A()->SetName("Topic");
                         t.A()->SetDesc("A note");
                     }});
    cases.push_back(
        {"68-double-click",
         [](auto& f) {
             F& t = static_cast<F&>(f);
             return Number(t.A()->GetDblClickAction()) + " " + Number(t.A()->GetDblClickTarget());
         },
         [](auto& f) {
             F& t = static_cast<F&>(f);
             t.Record(std::make_unique<CUndoRecord>(
                 UNDO_KIND_DBL_CLICK, t.A(),
                 std::make_unique<CUndoInts>(t.A()->GetDblClickAction(), t.A()->GetDblClickTarget())));
             t.A()->ApplyActionRecord(7, 12);
         }});
    cases.push_back(
        {"130-arrange-style", [](auto& f) { return Number(static_cast<F&>(f).Drawing().GetMapLayout()); },
         [](auto& f) {
             F& t = static_cast<F&>(f);
             // Switches to whichever of the two layouts is not set now, so the change has an
             // effect whatever the drawing starts with. SetArrangeStyle records by itself.
             t.Context().SetArrangeStyle(t.Drawing().GetMapLayout() == MAP_LAYOUT_TOP ? MAP_LAYOUT_LEFT
                                                                                      : MAP_LAYOUT_TOP);
         }});
    // The placement and the lists of a real shape, as the moves, flips and
    // list edits change them.
    auto placement = [](auto& f) {
        const CTransformCells& x = *static_cast<F&>(f).A()->GetTransformCells();
        const CCellPointList& points = static_cast<F&>(f).A()->GetConnections();
        // The first point's X is added only when there is a point, since points[0] does not exist
        // in an empty list. It shows which point is in front, which the count alone would not.
        return Number(x.PinX.GetValue()) + " " + Number(x.PinY.GetValue()) + " " + Number(x.FlipX.GetValue())
            + " n=" + Number(static_cast<double>(points.size()))
            + (points.empty() ? "" : " x0=" + Number(points[0]->X.GetValue()))
            + " c=" + Number(static_cast<double>(static_cast<F&>(f).A()->GetControls().size()));
    };
    auto twoPoints = [](auto& f) {
        CPaint* a = static_cast<F&>(f).A();
        // Two points with different X values make the order visible: with no other points in the
        // list, taking out the first turns "n=2 x0=3" into "n=1 x0=8". Undo has to put it back in
        // front, not at the end.
        for (double d : {3.0, 8.0}) {
            auto pPoint = std::make_unique<CCellPoint>();
            pPoint->X.SetValue(d);
            a->GetConnections().push_back(std::move(pPoint));
        }
        // The case 30-control-removed takes this control out later.
        a->GetControls().push_back(std::make_unique<CShapeControl>());
    };
    cases.push_back({"42-move", placement, [](auto& f) {
                         F& t = static_cast<F&>(f);
                         auto pData = std::make_unique<CUndoRotateData>();
                         // The record holds the way back. The shape moves by (12, 7), so Undo has
                         // to move it by (-12, -7).
                         pData->m_Point = CDPoint(-12, -7);
                         t.Record(std::make_unique<CUndoRecord>(UNDO_KIND_MOVE, t.A(), std::move(pData)));
                         t.A()->MoveWithGlue(CDPoint(12, 7), {});
                     }});
    cases.push_back({"38-flip-x", placement, [](auto& f) {
                         F& t = static_cast<F&>(f);
                         // The record names the same axis as the edit, since flipping twice about
                         // one line changes nothing: about 40 a pin at 10 goes to 70, and then
                         // from 70 back to 10.
                         t.Record(std::make_unique<CUndoRecord>(UNDO_KIND_FLIP_X, t.A(),
                                                                std::make_unique<CUndoAxis>(40.0)));
                         t.A()->FlipXAbout(40.0);
                     }});
    cases.push_back(
        {"28-connection-removed", placement,
         [](auto& f) {
             F& t = static_cast<F&>(f);
             // The removal happens while the record is being built, and the point it returns
             // passes into the entry. The record then owns the point together with its index 0, so
             // Undo can put the same object back in its old place.
             t.Record(std::make_unique<CUndoRecord>(
                 UNDO_KIND_CONNECTION_REMOVED, t.A(),
                 std::make_unique<CUndoConnectionEntry>(t.A()->RemoveConnectionPointAt(0, 0), 0)));
         },
         twoPoints});
    // Has no prepare step and relies on the control that twoPoints added for the case before it,
    // so it has to stay behind that case.
    cases.push_back({"30-control-removed", placement, [](auto& f) {
                         F& t = static_cast<F&>(f);
                         t.Record(std::make_unique<CUndoRecord>(
                             UNDO_KIND_CONTROL_REMOVED, t.A(),
                             std::make_unique<CUndoControlEntry>(t.A()->RemoveControlAt(0), 0)));
                     }});
    const Bit bits[] = {
        {UNDO_KIND_LOCK_BEGIN, &CPaint::SetLockBegin, &CPaint::GetLockBegin},
        {UNDO_KIND_LOCK_DELETE, &CPaint::SetLockDelete, &CPaint::GetLockDelete},
        {UNDO_KIND_LOCK_END, &CPaint::SetLockEnd, &CPaint::GetLockEnd},
        {UNDO_KIND_LOCK_HEIGHT, &CPaint::SetLockHeight, &CPaint::GetLockHeight},
        {UNDO_KIND_LOCK_ASPECT, &CPaint::SetLockAspect, &CPaint::GetLockAspect},
        {UNDO_KIND_LOCK_ROTATE, &CPaint::SetLockRotate, &CPaint::GetLockRotate},
        {UNDO_KIND_LOCK_WIDTH, &CPaint::SetLockWidth, &CPaint::GetLockWidth},
        {UNDO_KIND_LOCK_MOVE_X, &CPaint::SetLockMoveX, &CPaint::GetLockMoveX},
        {UNDO_KIND_LOCK_MOVE_Y, &CPaint::SetLockMoveY, &CPaint::GetLockMoveY},
        {UNDO_KIND_LOCK_VERTEX, &CPaint::SetLockVertex, &CPaint::IsVertexLocked},
        {UNDO_KIND_LOCK_CALC_WH, &CPaint::SetLockCalcWH, &CPaint::GetLockCalcWH},
        {UNDO_KIND_SHOW_ALIGN_BOX, &CPaint::SetShowAlignBox, &CPaint::GetShowAlignBox},
        {UNDO_KIND_SHOW_CONTROL_HANDLES, &CPaint::SetShowControlHandles, &CPaint::GetShowControlHandles},
        {UNDO_KIND_SHOW_SHAPE_HANDLES, &CPaint::SetShowShapeHandles, &CPaint::GetShowShapeHandles},
        {UNDO_KIND_NON_PRINTING, &CPaint::SetNonPrinting, &CPaint::GetNonPrinting},
    };
    // Static because the cases keep bare pointers into these strings after this function has
    // returned. A second call clears the list, which ends the ids handed out by the first.
    static std::vector<std::string> ids;
    ids.clear();
    // Needed for the pointers taken in the loop: if the vector had to grow, its strings would
    // move, and the ids already stored, short enough to lie inside the string objects, would point
    // to freed memory.
    ids.reserve(std::size(bits));
    for (const Bit& bit : bits) {
        ids.push_back("bit-" + std::to_string(bit.nKind));
        cases.push_back({ids.back().c_str(),
                         [](auto& f) {
                             F& t = static_cast<F&>(f);
                             // Both flag words are read whole, not just the one flag, so an Undo
                             // that disturbs a neighbouring flag is noticed too.
                             return Number(t.A()->GetProtection()) + " " + Number(t.A()->GetMisc());
                         },
                         [bit](auto& f) {
                             F& t = static_cast<F&>(f);
                             // bit is captured by value because this runs after RoundTrips has
                             // returned, when the local table is gone. Setting the opposite of the
                             // old value makes a change whatever the flag starts as.
                             const BOOL bOld = (t.A()->*bit.get)();
                             t.Record(std::make_unique<CUndoRecord>(bit.nKind, t.A(), bOld));
                             (t.A()->*bit.set)(!bOld);
                         }});
    }
    cases.push_back({"64-resize-behaviour",
                     [](auto& f) { return Number(static_cast<F&>(f).A()->GetResizeBehaviour()); },
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         t.Record(std::make_unique<CUndoRecord>(UNDO_KIND_RESIZE_BEHAVIOUR, t.A(),
                                                                t.A()->GetResizeBehaviour()));
                         // Works as long as A starts with a behaviour other than 0; otherwise the
                         // runner stops at its check for a visible change.
                         t.A()->SetResizeBehaviour(0);
                     }});
    cases.push_back({"123-reverse-ends",
                     [](auto& f) {
                         CPaint* p = static_cast<F&>(f).R();
                         return Number(p->BeginX.GetValue()) + "," + Number(p->BeginY.GetValue()) + " "
                             + Number(p->EndX.GetValue()) + "," + Number(p->EndY.GetValue());
                     },
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         // Needs no payload, because reversing the ends a second time restores
                         // them.
                         t.Record(std::make_unique<CUndoRecord>(UNDO_KIND_REVERSE_ENDS, t.R()));
                         t.R()->ReverseEnds();
                     },
                     [](auto& f) {
                         F& t = static_cast<F&>(f);
                         // Four different numbers make swapped ends readable: "1,2 30,40" before
                         // and "30,40 1,2" after.
                         t.R()->MakeOneDimensional();
                         t.R()->BeginX.SetValue(1);
                         t.R()->BeginY.SetValue(2);
                         t.R()->EndX.SetValue(30);
                         t.R()->EndY.SetValue(40);
                     }});
    return cases;
}

TEST_F(UndoRoundTrip, UndoRedoUndoOnRealShapes)
{
    for (const RoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.id);
        // Removes the last case's transaction, so a count of 1 below proves that this change
        // recorded exactly one.
        History().RemoveAll();
        // Runs outside a transaction, so Undo does not take the prepared state away.
        if (c.prepare)
            c.prepare(*this);
        const std::string strBefore = c.read(*this);
        Transaction([&] { c.change(*this); });
        ASSERT_EQ(History().GetCount(), 1) << "the change recorded";
        const std::string strAfter = c.read(*this);
        // A change that the reader cannot see would make the checks after Undo and Redo pass
        // without proving anything.
        ASSERT_NE(strAfter, strBefore);
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(c.read(*this), strBefore) << "undo";
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(c.read(*this), strAfter) << "redo";
        ASSERT_TRUE(m_Document.OnEditUndo());
        EXPECT_EQ(c.read(*this), strBefore) << "undo again";
        // The next case starts from the state before this one.
        ASSERT_TRUE(m_Document.OnEditRedo());
        ASSERT_TRUE(m_Document.OnEditUndo());
    }
}

TEST_F(UndoEngine, LocksThatLimitHandlesHaveTheViewsRecheckThem)
{
    // The begin, width and vertex locks expect the views to recheck their handles; the delete,
    // horizontal move and calculation locks expect the count to stand still.
    const struct {
        int nKind;
        bool bRecheck;
    } cases[] = {{UNDO_KIND_LOCK_BEGIN, true},  {UNDO_KIND_LOCK_DELETE, false},
                 {UNDO_KIND_LOCK_WIDTH, true},  {UNDO_KIND_LOCK_MOVE_X, false},
                 {UNDO_KIND_LOCK_VERTEX, true}, {UNDO_KIND_LOCK_CALC_WH, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKind);
        // The count grows over the whole loop, so each case compares with the value just before
        // its own record.
        const int nBefore = m_pView1->m_nRechecked;
        CUndoRecord record(c.nKind, m_pA, 1);
        EXPECT_EQ(m_Document.ApplyUndoRecord(record, 1), 1);
        EXPECT_EQ(m_pView1->m_nRechecked > nBefore, c.bRecheck);
        EXPECT_TRUE(m_pView1->m_Selection.empty()) << "protection kinds do not select";
    }
}

TEST_F(UndoEngine, RemovedVariablesAndActionsComeBackAsTheSameObjects)
{
    m_pA->GetVariables().push_back(std::make_unique<CShapeVariable>());
    m_pA->GetVariables().push_back(std::make_unique<CShapeVariable>());
    m_pA->GetActions().push_back(std::make_unique<CShapeAction>());
    CShapeVariable* pVariable = m_pA->GetVariables()[0].get();
    CShapeAction* pAction = m_pA->GetActions()[0].get();
    // A handle tells later whether the variable still exists without reaching through a pointer
    // that may be dead.
    const FormulaHandle hVariable = CFormulaHandles::GetCellHandle(&pVariable->X);
    Transaction([&] {
        // The variable is removed while the record's arguments are built, and its ownership goes
        // straight into the entry.
        Add(std::make_unique<CUndoRecord>(
            UNDO_KIND_VARIABLE_REMOVED, m_pA,
            std::make_unique<CUndoVariableEntry>(m_pA->RemoveVariableAt(0), 0)));
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_ACTION_REMOVED, m_pA,
                                          std::make_unique<CUndoActionEntry>(m_pA->RemoveActionAt(0), 0)));
    });
    ASSERT_EQ(m_pA->GetVariables().size(), 1u);
    ASSERT_TRUE(m_pA->GetActions().empty());
    // The second round shows that the objects survive being handed from the shape to a record and
    // back more than once, with their addresses unchanged.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(m_Document.OnEditUndo());
        ASSERT_EQ(m_pA->GetVariables().size(), 2u);
        EXPECT_EQ(m_pA->GetVariables()[0].get(), pVariable);
        ASSERT_EQ(m_pA->GetActions().size(), 1u);
        EXPECT_EQ(m_pA->GetActions()[0].get(), pAction);
        ASSERT_TRUE(m_Document.OnEditRedo());
        EXPECT_EQ(m_pA->GetVariables().size(), 1u);
        EXPECT_TRUE(m_pA->GetActions().empty());
        EXPECT_TRUE(CFormulaHandles::IsLive(hVariable)) << "the inverse holds the removed variable";
    }
    // The last step was a Redo, so the variable is out of the shape and the history is its only
    // owner. Emptying the history therefore destroys it.
    History().RemoveAll();
    EXPECT_FALSE(CFormulaHandles::IsLive(hVariable)) << "and frees it with the history";
}

TEST_F(UndoEngine, PendingTextEditIsCommittedAsItsOwnTransactionFirst)
{
    // View 2 is made to look as if the user had typed into A without finishing the edit.
    m_pView2->m_bEditing = TRUE;
    m_pView2->m_bModified = TRUE;
    m_pView2->m_pEditedObject = m_pA;
    m_pView2->m_strEdited = "typed";
    Transaction([&] {
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_LAYER, m_pB, m_pB->GetLayer()));
        m_pB->SetLayer(2);
    });
    // One call of Transaction leaves two entries: the typed text was committed first, then the
    // layer change. The menu therefore offers the layer change for the first Undo.
    ASSERT_EQ(History().GetCount(), 2);
    CString strUndo;
    History().GetUndoText(strUndo);
    EXPECT_EQ(strUndo, "&Undo Set Layer\tCtrl+Z");
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pB->GetLayer(), -1);
    // The first Undo gives B its old layer back and leaves the typed text alone, which proves that
    // the two edits did not share a transaction.
    EXPECT_EQ(m_pA->GetDesc(), "typed");
    ASSERT_TRUE(m_Document.OnEditUndo());
    EXPECT_EQ(m_pA->GetDesc(), "") << "one more Undo takes back the text edit";
    EXPECT_EQ(m_Document.CommitTextEdit(), 0) << "nothing left to commit";
}

TEST_F(UndoEngine, CancelledTransactionLeavesHistoryFlagAndMenu)
{
    Commit([&] {
        std::vector<std::unique_ptr<CUndoRecord>> r;
        r.push_back(Flip(m_pR, 1.0));
        return r;
    }());
    // Cleared after the committed flip, so that a flag set by the cancelled or the empty
    // transaction would show.
    m_Document.m_bModified = FALSE;
    const int nMenu = m_Document.m_nMenuUpdates;
    m_Document.BeginUndoTransaction();
    Add(std::make_unique<CUndoRecord>(UNDO_KIND_LAYER, m_pA, m_pA->GetLayer()));
    m_pA->SetLayer(5);
    // Cancelling throws the open records away without applying them, which is why A keeps layer 5
    // while the history still holds just the flip.
    m_Document.CancelUndoTransaction();
    EXPECT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetCurrentIndex(), 0);
    EXPECT_FALSE(m_Document.m_bModified);
    EXPECT_EQ(m_Document.m_nMenuUpdates, nMenu);
    EXPECT_EQ(m_pA->GetLayer(), 5) << "changes already made stay";

    m_Document.BeginUndoTransaction();
    EXPECT_EQ(m_Document.EndUndoTransaction(), 0) << "an empty transaction";
    EXPECT_FALSE(m_Document.m_bModified);
    EXPECT_EQ(m_Document.m_nMenuUpdates, nMenu);
}

TEST_F(UndoEngine, ExceptionDuringUndoEmptiesTheHistoryAndOwnsEverythingOnce)
{
    struct Case {
        const char* id;
        bool bDeleteNewest;  // the deletion is applied before the throwing flip
        bool bObjectInDocument;
    };
    // Undo applies the newest record first. With the deletion newest, the shape is back in the
    // document before the flip throws. With the flip newest, the throw comes first, the shape
    // still belongs to its record, and it has to go when the history is emptied.
    const Case cases[] = {
        {"deletion-applied-first", true, true},
        {"deletion-never-applied", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pShape = std::make_unique<CGroup>();
        CGroup* pRaw = pShape.get();
        pRaw->SetParent(Root1());
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        Root1()->AddChild(std::move(pShape));
        const FormulaHandle h = CFormulaHandles::GetShapeHandle(pRaw);
        auto deletion = [&] {
            auto pPlacement = std::make_unique<CUndoPlacement>();
            // The index has to be read while the shape is still a member; after RemoveObject below
            // there is no place left to record.
            pPlacement->m_nIndex = Root1()->IndexOfMember(pRaw);
            pPlacement->m_pParent = Root1();
            auto pRecord =
                std::make_unique<CUndoRecord>(UNDO_KIND_OBJECT_DELETED, pRaw, std::move(pPlacement));
            // The record becomes the owner of the removed shape. From here the shape lives as long
            // as the record does, or until an Undo returns it to the document.
            pRecord->TakeObject(m_Document.RemoveObject(pRaw, Root1()));
            return pRecord;
        };
        std::vector<std::unique_ptr<CUndoRecord>> records;
        // Commit takes the records oldest first, so the one pushed last is the first that Undo
        // applies.
        if (c.bDeleteNewest) {
            records.push_back(Flip(m_pR, 1.0));
            records.push_back(deletion());
        } else {
            records.push_back(deletion());
            records.push_back(Flip(m_pR, 1.0));
        }
        Commit(std::move(records));
        // Makes the recording shape throw when the flip reaches it.
        m_pR->m_bThrow = true;
        EXPECT_THROW(m_Document.OnEditUndo(), std::runtime_error);
        m_pR->m_bThrow = false;
        // Nothing of the half-done step stays available, neither for another Undo nor for Redo.
        // The page batch and the wait cursor are ended as well, although the exception left
        // OnEditUndo early.
        EXPECT_EQ(History().GetCount(), 0);
        EXPECT_FALSE(History().CanUndo());
        EXPECT_FALSE(History().CanRedo());
        EXPECT_EQ(m_Context.GetAllPagesMode(), 0);
        EXPECT_EQ(m_pPage1->GetAllPagesPending(), 0);
        EXPECT_EQ(m_Document.m_nWaitDepth, 0);
        EXPECT_EQ(CFormulaHandles::IsLive(h) != FALSE, c.bObjectInDocument);
        // The shape may be gone: compare addresses only, never reach through it.
        int nIndex = -1;
        for (int i = 0; i < Root1()->GetMemberCount(); ++i)
            if (Root1()->GetMember(i) == pRaw)
                nIndex = i;
        EXPECT_EQ(nIndex >= 0, c.bObjectInDocument);
        // Takes the returned shape out and destroys it, so the next case finds the page's members
        // as this one did.
        if (c.bObjectInDocument)
            delete Root1()->RemoveMember(nIndex).release();
    }
}

TEST_F(UndoEngine, DepthSettingAsDocumentPropertiesDoesIt)
{
    const struct {
        const char* id;
        int nDepth;
        BOOL bTaken;
        int nKeptTransactions;
    } cases[] = {
        {"zero-ignored", 0, FALSE, 3}, {"too-deep-ignored", 1001, FALSE, 3}, {"deeper-keeps", 50, TRUE, 3},
        {"same-keeps", 30, TRUE, 3},   {"lower-empties", 2, TRUE, 0},        {"one", 1, TRUE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        History().RemoveAll();
        // Every case starts from a limit of 30 with three transactions, so "lower" and "deeper"
        // are measured against 30.
        History().SetMaxDepth(30);
        for (int i = 0; i < 3; ++i)
            Transaction([&] { Add(Flip(m_pR, i)); });
        EXPECT_EQ(m_Document.SetUndoDepth(c.nDepth), c.bTaken);
        // Lowering the limit to 2 does not trim the three transactions to the newest two but drops
        // them all. A refused value, or one that is not lower, keeps all three.
        EXPECT_EQ(History().GetCount(), c.nKeptTransactions);
        EXPECT_EQ(History().GetMaxDepth(), c.bTaken ? c.nDepth : 30);
    }
}

TEST_F(UndoEngine, ShapeDestroyedWithoutUndoEmptiesTheHistory)
{
    Transaction([&] {
        Add(std::make_unique<CUndoRecord>(UNDO_KIND_LAYER, m_pA, m_pA->GetLayer()));
        m_pA->SetLayer(3);
    });
    // Left open on purpose: there is now one finished transaction and one still recording, and
    // both name A.
    m_Document.BeginUndoTransaction();
    Add(std::make_unique<CUndoRecord>(UNDO_KIND_LAYER, m_pA, 3));
    // The view deletes A without a record.
    std::unique_ptr<CPaint> pGone = m_Document.RemoveObject(m_pA, Root1());
    pGone.reset();
    // A is already destroyed, so the records hold an address that must not be used again. The
    // history is emptied without applying them, and the open transaction goes with it.
    m_Document.OnShapesDestroyedWithoutUndo();
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().IsTransactionOpen());
    EXPECT_EQ(History().GetOpenTransaction(), nullptr);
    EXPECT_FALSE(m_Document.OnEditUndo());
}

TEST_F(UndoEngine, PreparedRecordAppliedOutsideUndo)
{
    // A line-weight dialog applies its value through a record on the stack
    // inside its own transaction.
    const struct {
        const char* id;
        int nKind;
        int nValue;
        // 1 when the value was applied, 0 when it was refused. The rows test both sides of the
        // limits, such as pattern 16 against 17 and colour 255 against 256. The fill patterns have
        // a gap: 38 and 52 are taken, while 45 between them is not.
        int nResult;
        const char* pszCall;  // null: no call
    } cases[] = {
        {"weight-600-refused", UNDO_KIND_LINE_WEIGHT, 600, 0, nullptr},
        {"weight-500", UNDO_KIND_LINE_WEIGHT, 500, 1, "line-weight 500"},
        {"weight-negative", UNDO_KIND_LINE_WEIGHT, -1, 0, nullptr},
        {"pattern-16", UNDO_KIND_LINE_PATTERN, 16, 1, "line-pattern 16"},
        {"pattern-17", UNDO_KIND_LINE_PATTERN, 17, 0, nullptr},
        {"line-colour-255", UNDO_KIND_LINE_COLOR, 255, 1, "line-color 255"},
        {"line-colour-256", UNDO_KIND_LINE_COLOR, 256, 0, nullptr},
        {"line-begin-60", UNDO_KIND_LINE_BEGIN, 60, 1, "line-begin 60"},
        {"line-end-61", UNDO_KIND_LINE_END, 61, 0, nullptr},
        {"end-size-4", UNDO_KIND_LINE_END_SIZE, 4, 1, "line-end-size 4"},
        {"end-size-5", UNDO_KIND_LINE_END_SIZE, 5, 0, nullptr},
        {"fill-pattern-38", UNDO_KIND_FILL_PATTERN, 38, 1, "fill-pattern 38"},
        {"fill-pattern-45", UNDO_KIND_FILL_PATTERN, 45, 0, nullptr},
        {"fill-pattern-52", UNDO_KIND_FILL_PATTERN, 52, 1, "fill-pattern 52"},
        {"fill-pattern-55", UNDO_KIND_FILL_PATTERN, 55, 0, nullptr},
        {"shadow-pattern-39", UNDO_KIND_SHADOW_PATTERN, 39, 0, nullptr},
        {"shadow-pattern-50", UNDO_KIND_SHADOW_PATTERN, 50, 1, "shadow-pattern 50"},
        {"shadow-colour-0", UNDO_KIND_SHADOW_COLOR, 0, 1, "shadow-color 0"},
        {"shadow-pat-colour-256", UNDO_KIND_SHADOW_PAT_COLOR, 256, 0, nullptr},
        {"fill-pat-colour-7", UNDO_KIND_FILL_PAT_COLOR, 7, 1, "fill-pat-color 7"},
        {"fill-colour-300", UNDO_KIND_FILL_COLOR, 300, 0, nullptr},
        {"kind-1", 1, 0, 0, nullptr},
        {"kind-135", 135, 0, 0, nullptr},
        {"kind-41-none", UNDO_KIND_NONE_41, 0, 0, nullptr},
        {"kind-107-none", UNDO_KIND_NONE_107, 0, 0, nullptr},
        {"kind-129-name", UNDO_KIND_NAME, 33305, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_pR->m_Calls.clear();
        // The record lives on the stack and never enters the history; it only carries the kind,
        // the shape and the value to ApplyUndoRecord.
        CUndoRecord record(c.nKind, m_pR, c.nValue);
        // A result of 1 does not have to mean a call on the shape: the name kind succeeds and logs
        // nothing.
        EXPECT_EQ(m_Document.ApplyUndoRecord(record, 0), c.nResult);
        // Null is turned into an empty string first, because a std::string cannot be compared with
        // a null pointer.
        EXPECT_EQ(Calls(), c.pszCall != nullptr ? c.pszCall : "");
    }
}

TEST_F(UndoEngine, PageIndexOfObject)
{
    auto pInner = std::make_unique<CGroup>();
    CGroup* pRaw = pInner.get();
    // The inner group's parent is A and not the page's root, so its page has to be found through
    // more than one level.
    pRaw->SetParent(m_pA);
    m_pA->AddChild(std::move(pInner));
    EXPECT_EQ(m_Document.GetPageIndexOfObject(pRaw), 0);
    EXPECT_EQ(m_Document.GetPageIndexOfObject(m_pB), 0);
    // Page indexes count from 0, and a root group belongs to its own page. A group without a
    // parent and a null pointer both give -1.
    EXPECT_EQ(m_Document.GetPageIndexOfObject(Root2()), 1);
    CGroup loose;
    EXPECT_EQ(m_Document.GetPageIndexOfObject(&loose), -1);
    EXPECT_EQ(m_Document.GetPageIndexOfObject(nullptr), -1);
}

}  // namespace
