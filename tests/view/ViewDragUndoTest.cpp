// The undo records of handle drags and the release's completions of the
// drags that end on one object or on picked handles, on the windowless
// view: each writes the records one Undo needs to give back the state the
// press found, and Redo gives the result again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "document/UndoHistory.h"
#include "document/UndoPayloads.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/ShapeUndoData.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/view/ViewPickFixture.h"
#include "view/ReleaseCompletions.h"

namespace {

// Fixture for the tests below. They share the view's selection, handle drags and press point, so a
// test with several cases clears or refills what a case depends on before the next release.
class ViewDragUndo : public ViewPickFixture {
protected:
    CUndoHistory& History() { return *m_Doc.GetUndoHistory(); }
    // The records of the current transaction, oldest first.
    std::vector<CUndoRecord*> Records()
    {
        // GetAt(0) is the newest record, so the loop counts down to put the oldest first. With no
        // current transaction it starts at -1, does not run, and the result is empty.
        std::vector<CUndoRecord*> records;
        const CUndoTransaction* pTransaction = History().GetCurrent();
        for (int i = pTransaction != nullptr ? pTransaction->GetCount() - 1 : -1; i >= 0; --i)
            records.push_back(pTransaction->GetAt(i));
        return records;
    }
    // The kinds in the order of Records(), so that a test can compare them with a literal list in
    // writing order.
    std::vector<int> Kinds()
    {
        std::vector<int> kinds;
        for (const CUndoRecord* pRecord : Records())
            kinds.push_back(pRecord->GetKind());
        return kinds;
    }
    // The row's cells hold local coordinates. Mapping them to the page gives positions that can be
    // compared before and after an edit, even if the shape's own frame has changed in between. The
    // section and the row must exist, as neither is checked.
    static CDPoint VertexOnPage(const CShape* pShape, int nSection, int nRow)
    {
        const CGeometryRow* pRow = pShape->GetSection(nSection)->GetRow(nRow);
        return pShape->LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()));
    }
    // A handle drag of the entries as the drag start leaves it.
    void Drag(std::vector<CHandleDrag> drags) { View().m_handleDrags = std::move(drags); }
    // The release of the mode at the point, in one transaction with what
    // the drag did before.
    bool Release(int nMode, const CDPoint& ptCur, const std::function<void()>& fBefore = {})
    {
        // The result is Transaction's own: the tests expect true when the release left something
        // to undo and false when it changed nothing.
        return Transaction([&] {
            // Runs inside the transaction, so records written here and records written by the
            // release belong to the same Undo step. An empty function is skipped.
            if (fBefore)
                fBefore();
            Context().SetInteractionMode(nMode);
            // The current point and the raw one get the same value, so a completion sees the same
            // pointer whichever of the two it reads.
            View().m_ptCur = View().m_ptCurRaw = ptCur;
            // The step is measured from m_ptDown, so a test must set the press point before it
            // calls Release: a press at (100, 100) and a release at (112, 95) give (12, -5).
            m_nChanged = CompleteHandleDrag(View(), nMode, ptCur - View().m_ptDown);
            FinishNewObject(View(), nMode);
            View().EndGesture();
        });
    }
    // Compares each axis on its own with a tolerance of 1e-6, since page positions go through a
    // transform and back. The text names the failing value in the output.
    void ExpectNear(const CDPoint& a, const CDPoint& b, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, 1e-6) << what;
        EXPECT_NEAR(a.y, b.y, 1e-6) << what;
    }

    // What CompleteHandleDrag returned in the latest Release; each release overwrites it.
    // FinishNewObject runs later and does not add to it.
    int m_nChanged = 0;
};

// No drag runs between writing the records and checking them, so the objects' live cells still
// hold the values each payload must have captured.
TEST_F(ViewDragUndo, SizeRecordsHoldEachObjectsFrameBeforeTheDrag)
{
    CShape* pA = AddBox(100, 100);
    // An empty group has no text block.
    CGroup* pB = AddGroup(200, 100, 60, 30);
    CShape* pC = AddBox(300, 100, nullptr, 50, 30);
    for (CPaint* p : std::vector<CPaint*>{pA, pB, pC})
        Select(p);
    // The first number of a drag entry is the object's index in the selection, the second its
    // handle. The objects are listed in the order their records are expected, oldest first.
    struct Case {
        const char* id;
        std::vector<CHandleDrag> drags;
        std::function<int()> record;
        int nKind;
        std::vector<CPaint*> objects;
    };
    const Case kCases[] = {
        {"sizes of three",
         {{0, 4, {}}, {1, 4, {}}, {2, 4, {}}},
         [&] { return View().AddSizeUndo(); },
         UNDO_KIND_FRAME,
         {pA, pB, pC}},
        {"text blocks: only those that have one",
         {{0, 1, {}}, {1, 1, {}}, {2, 1, {}}},
         [&] { return View().AddTextBlockSizeUndo(); },
         UNDO_KIND_TEXT_FRAME,
         {pA, pC}},
        {"no entries", {}, [&] { return View().AddSizeUndo(); }, UNDO_KIND_FRAME, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Drag(c.drags);
        // Starts at a value neither outcome gives, so a recorder that was not called would fail
        // the check.
        int nResult = -1;
        Transaction([&] { nResult = c.record(); });
        // The result tells whether anything was recorded and is not a count: three records still
        // give 1.
        EXPECT_EQ(nResult, c.objects.empty() ? 0 : 1);
        if (c.objects.empty())
            continue;
        const std::vector<CUndoRecord*> records = Records();
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(records.size(), c.objects.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i]->GetKind(), c.nKind);
            EXPECT_EQ(records[i]->GetObject(), c.objects[i]);
            const auto* pFrame = records[i]->GetPayloadAs<CDPointTriple>();
            ASSERT_NE(pFrame, nullptr);
            // A frame record is checked for pin, size and local pin; for a text block's record the
            // check covers the size.
            if (c.nKind == UNDO_KIND_FRAME) {
                ExpectNear(pFrame->m_Pin, Pin(c.objects[i]), "pin");
                const CTransformCells& t = *c.objects[i]->GetTransformCells();
                ExpectNear(pFrame->m_Size, CDPoint(t.Width.GetValue(), t.Height.GetValue()), "size");
                ExpectNear(pFrame->m_Offset, c.objects[i]->GetLocPinCache(), "local pin");
            } else {
                const CTextBlock& text = *c.objects[i]->GetTextBlock(0);
                ExpectNear(pFrame->m_Size, CDPoint(text.TextWidth.GetValue(), text.TextHeight.GetValue()),
                           "text size");
            }
        }
    }
}

// The path's width is made a formula to show that recording a vertex drag turns it into a plain
// value, which costs an extra cell record. The line needs no such step, so its section record
// stands alone.
TEST_F(ViewDragUndo, AVertexDragFreesATwoDimensionalFrameAndRecordsTheSection)
{
    CShape* pPath = AddPath(200, 200);
    CTestLine* pLine = AddLine(CDPoint(10, 10), CDPoint(90, 40));
    pLine->AddSectionAt(CDPoint(20, 20));
    CTransformCells& t = *pPath->GetTransformCells();
    // The text is set first and then compiled against the shape; the assertion after the layout
    // makes sure the cell really counts as a formula before the test relies on it losing one.
    t.Width.SetFormulaText("Height*1");
    t.Width.CompileFormula(pPath);
    Layout();
    ASSERT_TRUE(t.Width.IsFormula());
    const double dWidth = t.Width.GetValue();

    struct Case {
        const char* id;
        CShape* pShape;
        int nSection;
        int nRow;
        std::vector<int> kinds;
    };
    // The order matters for the end of the test: the path's step is written first and the line's
    // second, so the first Undo takes back the line's and the second the path's.
    const Case kCases[] = {
        {"path, last row of the first section", pPath, 0, 3, {UNDO_KIND_CELL, UNDO_KIND_SECTION_CLOSED}},
        {"line: the section alone", pLine, 0, 0, {UNDO_KIND_SECTION_CLOSED}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        // AddVertexDragUndo takes its target from the view's hit shape and from that shape's
        // current section and row, so all three are set before the call.
        View().m_pHitShape = c.pShape;
        c.pShape->m_CurSection = c.nSection;
        c.pShape->m_pCurRow = c.pShape->GetSection(c.nSection)->GetRow(c.nRow);
        Transaction([&] { EXPECT_EQ(View().AddVertexDragUndo(), 1); });
        std::vector<int> kinds = Kinds();
        EXPECT_EQ(kinds, c.kinds);
        // The section's record is the last one written, after a possible cell record, so it is
        // found at the back in both cases.
        const auto* pTrim = Records().back()->GetPayloadAs<CUndoInts>();
        ASSERT_NE(pTrim, nullptr);
        EXPECT_EQ(pTrim->m_n1, c.nSection);
        // The second number is the row's index plus one: row 3 of the path gives 4, row 0 of the
        // line gives 1.
        EXPECT_EQ(pTrim->m_n2, c.nRow + 1);
        EXPECT_EQ(pTrim->m_n3, c.pShape->GetSection(c.nSection)->GetRowCount());
    }
    // Losing the formula must not change the size: the cell keeps the value the formula had given.
    EXPECT_FALSE(t.Width.IsFormula());
    EXPECT_DOUBLE_EQ(t.Width.GetValue(), dWidth);
    ASSERT_TRUE(m_Doc.OnEditUndo());  // the line's step
    ASSERT_TRUE(m_Doc.OnEditUndo());
    EXPECT_TRUE(t.Width.IsFormula());
    View().m_pHitShape = nullptr;
    // Without a hit shape there is nothing to record and the result is 0.
    EXPECT_EQ(View().AddVertexDragUndo(), 0);
}

// All three objects are selected, the group between the other two. It must leave no record and no
// gap, so the connector's record follows the path's directly.
TEST_F(ViewDragUndo, GeometryHandleRecordsOnlyPathsAndConnectors)
{
    CShape* pPath = AddPath(200, 200);
    CGroup* pGroup = AddGroup(400, 400, 50, 50);
    CSmartConnector* pConnector = AddConnector(CDPoint(10, 300), CDPoint(80, 320));
    Select(pPath).m_points = {{0, 1, 0}, {1, 2, 0}};
    Select(pGroup);
    Select(pConnector).m_points = {{0, 1, 0}};
    View().m_ptDown = CDPoint(10, 10);
    View().m_ptCur = CDPoint(13, 6);
    Transaction([&] { EXPECT_EQ(View().AddGeometryHandleUndo(), 1); });
    const std::vector<CUndoRecord*> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->GetObject(), pPath);
    EXPECT_EQ(records[1]->GetObject(), pConnector);
    const auto* pData = records[0]->GetPayloadAs<CUndoHandleData>();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(records[0]->GetKind(), UNDO_KIND_HANDLES);
    // The offset is the way back, press point minus current point: (10 - 13, 10 - 6) = (-3, 4).
    ExpectNear(pData->m_Offset, CDPoint(-3, 4), "offset");
    ASSERT_EQ(pData->m_Handles.size(), 2u);
    // The handles keep the order of the picked points, so the second one is {1, 2, 0}: section 1,
    // row 2.
    EXPECT_EQ(pData->m_Handles[1].a, 1);
    EXPECT_EQ(pData->m_Handles[1].b, 2);
    EXPECT_EQ(pData->m_SectionClosed, (std::vector<int32_t>{0, 0}));
    View().m_selection.clear();
    // An empty selection gives 0, even though the press and current points still differ.
    EXPECT_EQ(View().AddGeometryHandleUndo(), 0);
}

// A dragged end vertex dropped next to the other end closes its section,
// laid exactly onto it: Undo puts every handle back where the press found
// it, the snapped one too, and Redo closes the section again.
TEST_F(ViewDragUndo, AGeometryHandleDropThatClosesASectionIsUndoneExactly)
{
    // Each step stops just short of the other end, so that the release has to close the gap: (230,
    // 200) plus (-79.6, -49.7) is (150.4, 150.3), which is 0.4 and 0.3 away from the start. The
    // other case lands at (229.7, 199.6), 0.3 and 0.4 away from the last vertex.
    struct Case {
        const char* id;
        CSelPoint dragged;  // as picked at the press
        CDPoint step;       // the pointer's way, page units
    };
    // Section 0: start (150, 150), ..., last vertex (230, 200).
    const Case kCases[] = {
        {"the last vertex onto the start", {0, 3, 0}, {-79.6, -49.7}},
        {"the start onto the last vertex", {0, 0, 0}, {79.7, 49.6}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().m_selection.clear();
        // Each case gets a new path, since the one before it ends up closed.
        CShape* pPath = AddPath(200, 200);
        // The three positions are read before the drag; they are what Undo has to give back.
        const CDPoint start = VertexOnPage(pPath, 0, 0);
        const CDPoint last = VertexOnPage(pPath, 0, 3);
        const CDPoint second = VertexOnPage(pPath, 0, 1);
        CSelItem& entry = Select(pPath);
        entry.m_points = {c.dragged};
        entry.m_nPointKind = pointVertex;
        View().m_pHitShape = pPath;
        View().m_nHitPoint = -1;
        // The press point need not lie on the vertex: the drag and the release are given the step,
        // not the place.
        View().m_ptDown = CDPoint(300, 300);
        const CDPoint ptCur = View().m_ptDown + c.step;
        ASSERT_TRUE(Release(modeDragGeometryHandle, ptCur, [&] {
            // The mark repeats the three numbers of the picked point, so the drag moves the same
            // vertex that the selection names.
            std::vector<CVertexRef> marks = {{c.dragged.nHandle, c.dragged.nRow, c.dragged.nPoint}};
            pPath->SetInteractionState(INTERACT_VERTEX);
            pPath->BeginHandleDrag(nullptr, &marks);
            // A copy, so that the call works on its own point and the case's step stays as
            // written.
            CDPoint step = c.step;
            pPath->TrackHandleDrag(step, 0, &marks);
        }));
        Layout();
        EXPECT_EQ(m_nChanged, 1);
        EXPECT_TRUE(CShape::IsSectionClosed(pPath->GetSection(0)));
        EXPECT_EQ(pPath->GetInteraction(), INTERACT_IDLE);
        // The handles' record, then the dropped vertex's own step beside it.
        const std::vector<CUndoRecord*> records = Records();
        // Further records may follow; the test looks at the first two.
        ASSERT_GE(records.size(), 2u);
        // Both records must name the row as it was picked and hold the section as open. If the
        // second one used a row or a state from after the closing, Undo could not put the snapped
        // vertex back.
        for (size_t i = 0; i < 2; ++i) {
            ASSERT_EQ(records[i]->GetKind(), UNDO_KIND_HANDLES);
            const auto* pData = records[i]->GetPayloadAs<CUndoHandleData>();
            ASSERT_NE(pData, nullptr);
            ASSERT_EQ(pData->m_Handles.size(), 1u);
            EXPECT_EQ(pData->m_Handles[0].b, c.dragged.nRow) << "named as at the press";
            EXPECT_EQ(pData->m_SectionClosed[0], 0);
        }
        // The second record's offset is the short way of the snap. The gap left is 0.4 on one axis
        // and 0.3 on the other, so a sum above 0.1 shows that the snap was recorded and not left
        // at zero.
        const CDPoint snap = records[1]->GetPayloadAs<CUndoHandleData>()->m_Offset;
        EXPECT_GT(std::fabs(snap.x) + std::fabs(snap.y), 0.1);

        ASSERT_TRUE(m_Doc.OnEditUndo());
        Layout();
        EXPECT_FALSE(CShape::IsSectionClosed(pPath->GetSection(0)));
        ExpectNear(VertexOnPage(pPath, 0, 0), start, "start after Undo");
        ExpectNear(VertexOnPage(pPath, 0, 3), last, "last after Undo");
        // Moving an end can change the frame that the other vertices are measured in, so a vertex
        // that was not dragged is checked as well.
        ExpectNear(VertexOnPage(pPath, 0, 1), second, "a vertex not dragged");

        ASSERT_TRUE(m_Doc.OnEditRedo());
        Layout();
        EXPECT_TRUE(CShape::IsSectionClosed(pPath->GetSection(0)));
        ExpectNear(VertexOnPage(pPath, 0, 3), VertexOnPage(pPath, 0, 0), "closed after Redo");
        // The closed section lies on the end that was not dragged: on the old last vertex if the
        // start was moved, otherwise on the start.
        const CDPoint stayed = c.dragged.nRow == 0 ? last : start;
        ExpectNear(VertexOnPage(pPath, 0, 0), stayed, "onto the end that stayed");
    }
}

// The three lines differ in their glue: one is glued to a selected box, one is also glued to a box
// outside the selection, and one is free. The second must keep its control where it is.
TEST_F(ViewDragUndo, CopiedConnectorsGetTheirControlsBackUnlessGluedOutside)
{
    CShape* pA = AddBox(100, 100);
    CShape* pOutside = AddBox(400, 100);
    CTestLine* pInside = AddLine(CDPoint(120, 100), CDPoint(200, 150));
    CTestLine* pLeaving = AddLine(CDPoint(120, 100), CDPoint(380, 100));
    CTestLine* pFree = AddLine(CDPoint(10, 10), CDPoint(50, 50));
    for (CTestLine* pLine : {pInside, pLeaving, pFree})
        AddControls(pLine);
    pInside->Glue(0, pA, 2);
    pLeaving->Glue(0, pA, 2);
    pLeaving->Glue(1, pOutside, 0);
    Select(pA);
    Select(pInside);
    Select(pLeaving);
    Select(pFree);
    const std::vector<CPaint*> objects = {pInside, pLeaving, pFree};
    // Each entry gives an index into the objects, a control's index and its new local point. The
    // last two name an object and a control that do not exist, and must be passed over without a
    // record.
    const std::vector<CGluedControl> controls = {{0, 0, {30, -20}},
                                                 {1, 0, {30, -20}},
                                                 {2, 0, {25, -30}},
                                                 {7, 0, {0, 0}},
                                                 {2, 12, {0, 0}}};
    // The controls start at local (0, 1); the page position is kept to compare with after Undo.
    const CDPoint before = pInside->LocalToPage(CDPoint(0, 1));
    Transaction([&] { View().UpdateGluedConnectors(controls, objects); });
    Layout();
    std::vector<const CPaint*> recorded;
    // Other kinds may be written along with the move, so the control records are picked out.
    for (const CUndoRecord* pRecord : Records())
        if (pRecord->GetKind() == UNDO_KIND_CONTROL_MOVED)
            recorded.push_back(pRecord->GetObject());
    EXPECT_EQ(recorded, (std::vector<const CPaint*>{pInside, pFree}));
    // A reference, so the check after Undo reads the cell's restored value and not the one seen
    // here.
    const CShapeControl& moved = *pInside->GetControls()[0];
    EXPECT_NEAR(moved.X.GetValue(), 30.0, 1e-9);
    EXPECT_NEAR(moved.Y.GetValue(), -20.0, 1e-9);
    EXPECT_NEAR(pLeaving->GetControls()[0]->X.GetValue(), 0.0, 1e-9) << "left where its glue holds it";
    ASSERT_TRUE(m_Doc.OnEditUndo());
    Layout();
    ExpectNear(pInside->LocalToPage(CDPoint(moved.X.GetValue(), moved.Y.GetValue())), before, "back");
}

// The release of the modes that end on one object: what each records, and
// Undo and Redo giving back the state before and after.
TEST_F(ViewDragUndo, OneObjectReleasesRecordAndUndo)
{
    CShape* pBox = AddBox(100, 100);
    pBox->GetTextBlock(1);
    const CDPoint down(100, 100);
    // Reads a connection point's place on the page; the index must exist.
    auto connection = [](const CPaint* p, int n) {
        const CCellPoint& point = *p->GetConnections()[static_cast<size_t>(n)];
        return p->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
    };
    auto pinOnPage = [](const CPaint* p) {
        return p->LocalToPage(CDPoint(p->GetLocPinX(), p->GetLocPinY()));
    };
    // An empty list of kinds means that the release is expected to keep no transaction. The read
    // function is called before the release, after it, after Undo and after Redo.
    struct Case {
        const char* id;
        int nMode;
        CDPoint cur;
        std::function<void()> before;
        std::vector<int> kinds;
        std::function<CDPoint()> read;  // what the release changed
        CDPoint after;
    };
    // The cases share one box and build on each other. The third ends with a Redo that leaves the
    // pin at (105, 104), which is why the fourth expects that place although it moves nothing.
    const Case kCases[] = {
        {"a new connection point placed",
         modeDragNewConnectionPoint,
         {90, 95},
         [&] {
             View().m_pHitShape = pBox;
             // The hot handle says which connection point the release places, here number 0.
             pBox->SetHotHandle(0);
         },
         {UNDO_KIND_CONNECTION_MOVED},
         [&] { return connection(pBox, 0); },
         {90, 95}},
        {"a connection point moved",
         modeMoveConnectionPoint,
         {150, 130},
         [&] {
             Select(pBox);
             // The last pair is added to the pointer: a release at (150, 130) with (1, 1) puts the
             // point at (151, 131).
             Drag({{0, 2, {1, 1}}});
         },
         {UNDO_KIND_CONNECTION_MOVED},
         [&] { return connection(pBox, 2); },
         {151, 131}},
        {"the pin moved",
         modeMovePin,
         {105, 104},
         [&] {
             Select(pBox);
             Drag({{0, -1, {0, 0}}});
         },
         {UNDO_KIND_PIN},
         [&] { return pinOnPage(pBox); },
         {105, 104}},
        {"the pin let go where it was pressed",
         modeMovePin,
         down,
         [&] {
             Select(pBox);
             // The offset of (7, 7) must have no effect here: a release at the press point is no
             // move, so the pin does not go to (107, 107).
             Drag({{0, -1, {7, 7}}});
         },
         {},
         [&] { return pinOnPage(pBox); },
         {105, 104}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().m_selection.clear();
        View().m_ptDown = down;
        // Must be read before the release, as it is what Undo is compared with.
        const CDPoint was = c.read();
        const bool bKept = Release(c.nMode, c.cur, c.before);
        Layout();
        EXPECT_EQ(bKept, !c.kinds.empty());
        EXPECT_EQ(m_nChanged, c.kinds.empty() ? 0 : 1);
        ExpectNear(c.read(), c.after, "after the release");
        EXPECT_TRUE(View().m_handleDrags.empty());
        EXPECT_EQ(pBox->GetInteraction(), INTERACT_IDLE);
        // Nothing was kept, so an Undo here would take back the step of an earlier case.
        if (c.kinds.empty())
            continue;
        EXPECT_EQ(Kinds(), c.kinds);
        ASSERT_TRUE(m_Doc.OnEditUndo());
        Layout();
        ExpectNear(c.read(), was, "after Undo");
        ASSERT_TRUE(m_Doc.OnEditRedo());
        Layout();
        ExpectNear(c.read(), c.after, "after Redo");
    }
}

// A moved text block's record moves it back by the whole move.
TEST_F(ViewDragUndo, ATextBlockMoveRecordsTheWayBack)
{
    CShape* pBox = AddBox(100, 100);
    pBox->GetTextBlock(1);
    View().m_pHitShape = pBox;
    View().m_ptDown = CDPoint(100, 100);
    ASSERT_TRUE(Release(modeMoveTextBlock, CDPoint(112, 95)));
    ASSERT_EQ(Kinds(), std::vector<int>{UNDO_KIND_MOVE_TEXT});
    const auto* pMove = Records().front()->GetPayloadAs<CUndoRotateData>();
    ASSERT_NE(pMove, nullptr);
    // The text moved by (12, -5), so the record holds the opposite, (-12, 5).
    ExpectNear(pMove->m_Point, CDPoint(-12, 5), "the way back");
}

// New objects: made from the drag, recorded as added to the page's root,
// selected alone, joined to the first object in a connect mode by a new
// connector glued to both (a straight line in the direct mode); Undo takes
// them away, Redo brings them back.
TEST_F(ViewDragUndo, NewObjectsAreRecordedAndJoinedInAConnectMode)
{
    CShape* pFirst = AddBox(400, 400);
    struct Case {
        const char* id;
        int nMode;
        CDPoint cur;
        int nConnect;
        bool bMade;
    };
    // The ellipse is dragged up and to the left of the press point, so a negative drag must make
    // an object too. The last case releases at the press point and must add neither a shape nor a
    // connector, even in a connect mode.
    const Case kCases[] = {
        {"rectangle", modeDrawRectangle, {160, 140}, CViewContext::kConnectNone, true},
        {"ellipse joined by a connector", modeDrawEllipse, {40, 60}, CViewContext::kConnectSmart, true},
        {"text box joined by a line", modeDrawTextBox, {180, 120}, CViewContext::kConnectDirect, true},
        {"a click makes nothing", modeDrawRectangle, {100, 100}, CViewContext::kConnectSmart, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().m_selection.clear();
        Select(pFirst);
        Context().SetConnectMode(c.nConnect);
        // The object to join from is taken from here; it is also selected, to show that the new
        // object replaces it in the selection.
        View().m_pFirstUnlocked = pFirst;
        View().m_ptDown = CDPoint(100, 100);
        const int nMembers = m_pRoot->GetMemberCount();
        const bool bJoined = c.bMade && c.nConnect != CViewContext::kConnectNone;
        // The plain rectangle adds one member, a joined shape adds two and the click adds none.
        const int nAdded = (c.bMade ? 1 : 0) + (bJoined ? 1 : 0);
        const bool bKept = Release(c.nMode, c.cur, [&] {});
        EXPECT_EQ(bKept, c.bMade);
        // Stays 1 for a joined shape too, although two members were added.
        EXPECT_EQ(m_nChanged, c.bMade ? 1 : 0);
        ASSERT_EQ(m_pRoot->GetMemberCount(), nMembers + nAdded);
        if (!c.bMade)
            continue;
        // New members go to the end, so the old count is the index of the new shape, and the
        // connector follows it.
        CPaint* pMade = m_pRoot->GetMember(nMembers);
        EXPECT_EQ(pMade->GetInteraction(), INTERACT_IDLE);
        ASSERT_EQ(View().GetSelectionCount(), 1);
        EXPECT_EQ(View().GetSelectedObject(0), pMade);
        std::vector<CPaint*> added;
        for (CUndoRecord* pRecord : Records())
            if (pRecord->GetKind() == UNDO_KIND_OBJECT_ADDED)
                added.push_back(pRecord->GetObject());
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added.front(), pMade);
        if (bJoined) {
            CPaint* pLine = m_pRoot->GetMember(nMembers + 1);
            // The shape is recorded before the connector that is glued to it.
            EXPECT_EQ(added, (std::vector<CPaint*>{pMade, pLine}));
            EXPECT_EQ(pLine->GetConnectBegin(), pFirst);
            EXPECT_EQ(pLine->GetConnectEnd(), pMade);
            EXPECT_EQ(dynamic_cast<CSmartConnector*>(pLine) != nullptr,
                      c.nConnect == CViewContext::kConnectSmart);
        } else {
            EXPECT_EQ(added.size(), 1u);
        }
        ASSERT_TRUE(m_Doc.OnEditUndo());
        EXPECT_EQ(m_pRoot->GetMemberCount(), nMembers);
        ASSERT_TRUE(m_Doc.OnEditRedo());
        EXPECT_EQ(m_pRoot->GetMemberCount(), nMembers + nAdded);
    }
    // The last case leaves the smart mode on, so it is switched off again.
    Context().SetConnectMode(CViewContext::kConnectNone);
}

// A new guide and a new connector glued at its begin are recorded as added
// (and the glue as made); Undo takes each away.
TEST_F(ViewDragUndo, NewGuidesAndConnectorsAreRecordedAsAdded)
{
    CShape* pBox = AddBox(100, 100);
    CPaint* pGuide = AddGuide(CDPoint(300, 300));
    CTestLine* pLine = AddLine(CDPoint(120, 100), CDPoint(200, 160));
    pLine->Glue(0, pBox, 2);
    struct Case {
        const char* id;
        int nMode;
        CPaint* pShape;
        int nState;
        std::vector<int> kinds;
    };
    const Case kCases[] = {
        {"guide", modeDragNewGuide, pGuide, INTERACT_MOVE, {UNDO_KIND_OBJECT_ADDED}},
        {"connector glued at its begin",
         modeDrawConnector,
         pLine,
         INTERACT_DRAW_1D,
         {UNDO_KIND_OBJECT_ADDED, UNDO_KIND_BEGIN_GLUE_RELEASED}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        // The guide and the line are on the page before their release, so the count already
        // includes them: Undo leaves one fewer and Redo gives the same count again.
        const int nMembers = m_pRoot->GetMemberCount();
        View().m_ptDown = CDPoint(300, 300);
        ASSERT_TRUE(Release(c.nMode, CDPoint(310, 320), [&] {
            View().m_pHitShape = c.pShape;
            // The state is set before the drag begins, as if the press had just made the object
            // and started to drag it.
            c.pShape->SetInteractionState(c.nState);
            c.pShape->BeginHandleDrag(nullptr);
        }));
        std::vector<int> kinds;
        // Cell records may come along in any number; they are left out so that the test holds just
        // the adding and the glue.
        for (int nKind : Kinds())
            if (nKind != UNDO_KIND_CELL)
                kinds.push_back(nKind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(c.pShape->GetInteraction(), INTERACT_IDLE);
        EXPECT_EQ(c.pShape->GetHotHandle(), -1);
        ASSERT_TRUE(m_Doc.OnEditUndo());
        EXPECT_EQ(m_pRoot->GetMemberCount(), nMembers - 1);
        ASSERT_TRUE(m_Doc.OnEditRedo());
        EXPECT_EQ(m_pRoot->GetMemberCount(), nMembers);
    }
}

// A resize's release drags every entry to its last point and ends the
// drag; with its size records one Undo gives the frames back.
TEST_F(ViewDragUndo, AResizeEndsEveryEntryAndIsOneUndoStep)
{
    CShape* pA = AddBox(100, 100);
    CShape* pB = AddBox(200, 100);
    Select(pA);
    Select(pB);
    // The four cell values of the frame, read as they are, so that two frames can be compared
    // exactly.
    auto frame = [](const CPaint* p) {
        const CTransformCells& t = *p->GetTransformCells();
        return std::vector<double>{t.PinX.GetValue(), t.PinY.GetValue(), t.Width.GetValue(),
                                   t.Height.GetValue()};
    };
    const std::vector<double> wasA = frame(pA);
    const std::vector<double> wasB = frame(pB);
    View().m_ptDown = CDPoint(120, 110);
    ASSERT_TRUE(Release(modeResizeObjects, CDPoint(150, 130), [&] {
        // The second box lies 100 to the right of the first, so its offset is (100, 0): the
        // release at (150, 130) drags its handle to (250, 130).
        Drag({{0, 4, {0, 0}}, {1, 4, {100, 0}}});
        for (CShape* p : {pA, pB}) {
            p->SetHotHandle(4);
            p->SetInteractionState(INTERACT_RESIZE);
        }
        // The sizes are recorded before either drag begins, so the records hold the old frames. No
        // tracking step follows, so the whole change comes from the release.
        View().AddSizeUndo();
        for (CShape* p : {pA, pB})
            p->BeginHandleDrag(nullptr);
    }));
    Layout();
    EXPECT_TRUE(View().m_handleDrags.empty());
    for (CShape* p : {pA, pB}) {
        EXPECT_EQ(p->GetInteraction(), INTERACT_IDLE);
        EXPECT_EQ(p->GetHotHandle(), -1);
    }
    EXPECT_NE(frame(pA), wasA);
    EXPECT_NE(frame(pB), wasB);
    const std::vector<double> nowA = frame(pA);
    ASSERT_TRUE(m_Doc.OnEditUndo());
    Layout();
    // Compared without a tolerance: Undo has to bring back the very same values, not a frame
    // computed anew.
    EXPECT_EQ(frame(pA), wasA);
    EXPECT_EQ(frame(pB), wasB);
    ASSERT_TRUE(m_Doc.OnEditRedo());
    Layout();
    EXPECT_EQ(frame(pA), nowA);
}

}  // namespace

namespace {

// A point the press picked only for its drag (m_nHitPoint set) is dropped
// by the release; points picked before the press stay picked.
TEST_F(ViewDragUndo, PicksMadeForTheDragAloneAreDroppedAtTheRelease)
{
    struct Case {
        const char* id;
        int nMode;
        int nHitPoint;
        bool bKept;
    };
    // What decides is whether m_nHitPoint is -1. Any index counts as set, 0 included, as the pin's
    // case shows, and the rule is the same in all the modes listed.
    const Case kCases[] = {
        {"geometry handle picked by the press", modeDragGeometryHandle, 1, false},
        {"geometry handles picked before", modeDragGeometryHandle, -1, true},
        {"connection point picked by the press", modeMoveConnectionPoint, 2, false},
        {"size handle picked before", modeResizeObjects, -1, true},
        {"pin picked by the press", modeMovePin, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View().m_selection.clear();
        CShape* pPath = AddPath(200, 200);
        CSelItem& entry = Select(pPath);
        // Every case starts with the same picked vertex, whatever its mode, so the outcome depends
        // on the hit point and not on the kind of pick.
        entry.m_points = {{0, 1, 0}};
        entry.m_nPointKind = pointVertex;
        View().m_pHitShape = pPath;
        View().m_nHitPoint = c.nHitPoint;
        View().m_ptDown = CDPoint(300, 300);
        // The result is not checked, because this test is about the picks that remain and not
        // about what was recorded.
        Release(c.nMode, CDPoint(301, 302));
        EXPECT_EQ(Picks(pPath).empty(), !c.bKept);
        EXPECT_EQ(pPath->GetInteraction(), INTERACT_IDLE);
    }
}

}  // namespace
