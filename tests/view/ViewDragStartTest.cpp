// The first real movement of a press: the dead zone, the start of a move of
// the selection (what gets a move record, the frame of many objects, the
// attach kind, the capture given up), each press mode's drag mode with its
// handle-drag entries and interaction states, the new objects of the
// drawing tools, the delayed-action timer, and a drag completed by
// deactivation at the last point the view heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/render/UndoKinds.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "tests/support/PixelCanvas.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class ViewDragStart : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
        // Points land where the pointer is.
        View()->m_bSnap = 0;
        Context()->SetTool(TOOL_SELECT);
    }

    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        ViewFixture::TearDown();
    }

    CViewContext* Context() const { return View()->GetContext(); }
    int Mode() const { return Context()->GetInteractionMode(); }
    CDPoint PageAt(int x, int y) const
    {
        CDPoint pt(x, y);
        Context()->DeviceToPagePoint(pt);
        return pt;
    }
    CPoint ClientOf(const CDPoint& pt) const { return Context()->PageToDevicePoint(pt); }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    bool Captured() const { return m_driver.Capture() == ViewHwnd(); }
    // The view's window as it shows on the screen.
    std::vector<COLORREF> WindowPixels() const
    {
        RECT rc{};
        ::GetWindowRect(ViewHwnd(), &rc);
        pixeltest::PixelCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
        EXPECT_TRUE(CopyWindowImage(ViewHwnd(), canvas.m_hdc, 0, 0));
        return canvas.Pixels();
    }
    CShape* BoxAt(int x, int y, const char* pszText = nullptr)
    {
        const CDPoint pt = PageAt(x, y);
        CShape* pBox = AddBox(pt.x, pt.y, 60.0, 40.0, pszText);
        pBox->GetSection(0)->Filled.SetValue(1);
        pBox->UpdateBounds();
        return pBox;
    }
    CGuide* GuideAt(int x, int y)
    {
        CGroup* pRoot = View()->GetPageGroup();
        return static_cast<CGuide*>(AddShape(std::make_unique<CGuide>(pRoot, PageAt(x, y), 1)));
    }

    void Press(POINT pt)
    {
        // Past the double-click time: each press is a press of its own.
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), pt);
        m_driver.ButtonDown(ViewHwnd(), pt);
        Pump();
    }
    void MoveTo(POINT pt)
    {
        m_driver.MoveMouse(ViewHwnd(), pt);
        Pump();
    }
    void Release(POINT pt)
    {
        m_driver.ButtonUp(ViewHwnd(), pt);
        Pump();
    }
    // A press mode set up as the press's hit tests leave it, without a
    // press: the tests of the first movement alone.
    void PressState(int nMode, CPaint* pHit, int nHitPoint, int nHandle = -1, int nRow = -1)
    {
        View()->BeginGesture(0, m_ptPress);
        View()->m_pHitShape = pHit;
        View()->m_nHitHandle = nHandle;
        View()->m_nHitRow = nRow;
        View()->m_nHitPoint = nHitPoint;
        Context()->SetInteractionMode(nMode);
    }
    // Ends a gesture set up without the button, and puts every object of
    // the page out of its drag: the completions of the drags are not what
    // these tests look at.
    void EndAndIdle()
    {
        View()->FinishDragOnDeactivate();
        CGroup* pRoot = View()->GetPageGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            pRoot->GetMember(i)->SetInteractionState(INTERACT_IDLE);
        View()->DeselectAll(-1);
        EXPECT_EQ(Mode(), modeIdle);
    }
    std::vector<CPaint*> Recorded() const
    {
        std::vector<CPaint*> shapes;
        for (const CMoveRecord& record : View()->m_tempShapes)
            shapes.push_back(record.m_pShape);
        return shapes;
    }

    CDPoint m_ptPress;
};

// Moves closer than 3 pixels to the press do nothing; 3 pixels start the
// move, which selects the pressed object alone, records it and gives the
// capture up.
TEST_F(ViewDragStart, TheDeadZoneThenTheStartOfAMove)
{
    CShape* pA = BoxAt(200, 200);
    struct Case {
        int dx, dy;
        int nMode;
    };
    const Case kCases[] = {
        {2, 0, modePressObject}, {2, 2, modePressObject},  {0, -2, modePressObject},
        {3, 0, modeMoveObjects}, {0, -3, modeMoveObjects}, {-2, 3, modeMoveObjects},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Press(POINT{200, 200});
        ASSERT_EQ(Mode(), modePressObject);
        ASSERT_TRUE(Captured());
        MoveTo(POINT{200 + c.dx, 200 + c.dy});
        EXPECT_EQ(Mode(), c.nMode);
        if (c.nMode == modeMoveObjects) {
            EXPECT_EQ(Recorded(), std::vector<CPaint*>{pA});
            ASSERT_EQ(View()->GetSelectionCount(), 1);
            EXPECT_EQ(View()->GetSelectedObject(0), pA);
            EXPECT_EQ(pA->GetInteraction(), INTERACT_MOVE);
            EXPECT_FALSE(Captured()) << "the move goes on without the capture";
            EXPECT_EQ(View()->m_bTrackingLeave, 0);
            EXPECT_EQ(View()->m_nAttachKind, 2);
            EXPECT_NE(View()->m_nHoverTimer, 0u) << "the paused picture's timer runs";
        } else {
            EXPECT_TRUE(View()->m_tempShapes.empty());
            EXPECT_TRUE(Captured());
        }
        Release(POINT{200 + c.dx, 200 + c.dy});
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_TRUE(View()->m_tempShapes.empty());
        EXPECT_EQ(View()->m_nHoverTimer, 0u);
        EXPECT_FALSE(History().IsTransactionOpen());
        EndAndIdle();
    }
}

// A press on an unselected object with Shift adds it to the selection and
// the whole selection moves; without Shift it moves alone. Records follow
// the page's drawing order, whatever the selection's.
TEST_F(ViewDragStart, ShiftAddsThePressedObjectToTheMove)
{
    CShape* pA = BoxAt(200, 200);
    CShape* pB = BoxAt(400, 200);
    struct Case {
        const char* id;
        bool bShift;
        std::vector<CPaint*> records;
    };
    const Case kCases[] = {
        {"plain", false, {pA}},
        {"shift", true, {pA, pB}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const int nSteps = History().GetCurrentIndex();
        View()->SelectShape(pB, TRUE);
        if (c.bShift)
            m_driver.KeyDown(VK_SHIFT);
        Press(POINT{200, 200});
        MoveTo(POINT{220, 210});
        if (c.bShift)
            m_driver.KeyUp(VK_SHIFT);
        ASSERT_EQ(Mode(), modeMoveObjects);
        EXPECT_EQ(Recorded(), c.records);
        EXPECT_EQ(View()->GetSelectionCount(), static_cast<int>(c.records.size()));
        Release(POINT{220, 210});
        EndAndIdle();
        // The move goes again, so the next case presses on the same place.
        if (History().GetCurrentIndex() > nSteps) {
            EXPECT_TRUE(Doc()->OnEditUndo());
        }
    }
}

// Up to twelve moved objects show outlines; beyond, a frame round the
// non-guides. Guides count for the list but not for the frame.
TEST_F(ViewDragStart, TwelveOutlinesThenOneFrame)
{
    struct Case {
        int nBoxes, nGuides;
        int nTracked;
    };
    const Case kCases[] = {{12, 0, 0}, {13, 0, 13}, {11, 2, 11}, {14, 1, 14}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nBoxes << " boxes, " << c.nGuides << " guides");
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        Pump();
        View()->m_bSnap = 0;
        std::vector<CShape*> boxes;
        for (int i = 0; i < c.nBoxes; ++i)
            boxes.push_back(BoxAt(60 + (i % 7) * 70, 80 + (i / 7) * 90));
        for (int i = 0; i < c.nGuides; ++i)
            View()->SelectShape(GuideAt(30, 300 + 20 * i), TRUE);
        for (CShape* pBox : boxes)
            View()->SelectShape(pBox, TRUE);
        ASSERT_EQ(View()->GetSelectionCount(), c.nBoxes + c.nGuides);

        PressState(modePressObject, nullptr, -1);
        View()->m_pClickedShape = boxes.front();
        EXPECT_TRUE(View()->StartDragFromPress(CDPoint(5.0, 0.0)));
        EXPECT_EQ(Mode(), modeMoveObjects);
        EXPECT_EQ(static_cast<int>(View()->m_tempShapes.size()), c.nBoxes + c.nGuides);
        EXPECT_EQ(View()->m_nTrackCount, c.nTracked);
        if (c.nTracked > 0) {
            CDRect expected(1e300, 1e300, -1e300, -1e300);
            for (CShape* pBox : boxes) {
                for (int n = 0; n < 8; n += 2) {
                    const CDPoint pt = pBox->GetHandlePagePoint(n);
                    expected.left = std::min(expected.left, pt.x);
                    expected.right = std::max(expected.right, pt.x);
                    expected.top = std::min(expected.top, pt.y);
                    expected.bottom = std::max(expected.bottom, pt.y);
                }
            }
            const CDRect& rc = View()->m_rcRubberBand;
            EXPECT_NEAR(rc.left, expected.left, 1e-9);
            EXPECT_NEAR(rc.right, expected.right, 1e-9);
            EXPECT_NEAR(rc.top, expected.top, 1e-9);
            EXPECT_NEAR(rc.bottom, expected.bottom, 1e-9);
        }
        EndAndIdle();
    }
}

// A line glued at both ends with a target in the move follows its glue:
// no record. Otherwise it moves by itself. The attach kind: plain objects
// attach to any branch, attached ones only with Ctrl, guides and other
// roles not at all.
TEST_F(ViewDragStart, MoveRecordsAndTheAttachKind)
{
    CShape* pA = BoxAt(150, 200);
    CShape* pB = BoxAt(450, 200);
    CSmartConnector* pLine = AddConnector(pA, pB);
    ASSERT_NE(pLine, nullptr);
    CShape* pC = BoxAt(300, 320);
    CGuide* pGuide = GuideAt(30, 60);
    struct Case {
        const char* id;
        std::vector<CPaint*> selected;
        std::vector<int> roles;  // given to the selected objects in order
        std::vector<CPaint*> records;
        int nAttach;
    };
    const Case kCases[] = {
        {"line with a target", {pLine, pA}, {0, 0}, {pA}, 2},
        {"line with both targets", {pA, pLine, pB}, {0, 0, 0}, {pA, pB}, 2},
        {"line alone", {pLine}, {0}, {pLine}, 2},
        {"attached", {pC}, {24}, {pC}, 1},
        {"attached and plain", {pC, pA}, {24, 0}, {pA, pC}, 2},
        {"plain then attached", {pA, pC}, {0, 24}, {pA, pC}, 2},
        {"guide only", {pGuide}, {0}, {pGuide}, 0},
        {"central theme", {pC}, {1}, {pC}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        for (size_t i = 0; i < c.selected.size(); ++i) {
            c.selected[i]->SetRole(c.roles[i]);
            View()->SelectShape(c.selected[i], TRUE);
        }
        PressState(modePressObject, nullptr, -1);
        View()->m_pClickedShape = c.selected.front();
        View()->StartDragFromPress(CDPoint(5.0, 0.0));
        EXPECT_EQ(Recorded(), c.records);
        EXPECT_EQ(View()->m_nAttachKind, c.nAttach);
        EXPECT_EQ(View()->m_nTrackCount, 0);
        for (CPaint* pShape : c.records)
            EXPECT_EQ(pShape->GetInteraction(), INTERACT_MOVE);
        EndAndIdle();
        for (CPaint* pShape : c.selected)
            pShape->SetRole(0);
    }
}

// The capture is given up only when something that is not a guide moves:
// a move of guides never leaves the view.
TEST_F(ViewDragStart, OnlyAMoveOfNonGuidesGivesTheCaptureUp)
{
    CShape* pA = BoxAt(200, 200);
    CGuide* pGuide = GuideAt(30, 60);
    struct Case {
        const char* id;
        std::vector<CPaint*> selected;
        bool bCaptured;
    };
    const Case kCases[] = {
        {"guide", {pGuide}, true},
        {"box", {pA}, false},
        {"guide and box", {pGuide, pA}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        for (CPaint* pShape : c.selected)
            View()->SelectShape(pShape, TRUE);
        PressState(modePressObject, nullptr, -1);
        View()->m_pClickedShape = c.selected.front();
        View()->m_bTrackingLeave = 1;
        View()->SetCapture();
        View()->StartDragFromPress(CDPoint(5.0, 0.0));
        EXPECT_EQ(Mode(), modeMoveObjects) << "losing the capture does not end the move";
        EXPECT_EQ(Captured(), c.bCaptured);
        EXPECT_EQ(View()->m_bTrackingLeave, c.bCaptured ? 1 : 0);
        EndAndIdle();
    }
}

// Each press mode's first movement: its drag mode, whether the step runs
// in the same move, the handle-drag entries and the states of the objects.
TEST_F(ViewDragStart, FirstMovementOfEachPressMode)
{
    CShape* pA = BoxAt(200, 200, "Text");
    CShape* pB = BoxAt(400, 200);
    CSmartConnector* pLine = AddConnector(pA, pB);
    ASSERT_NE(pLine, nullptr);
    ASSERT_FALSE(pLine->GetControls().empty());
    struct Case {
        const char* id;
        int nPressMode;
        std::vector<CPaint*> selected;
        CPaint* pHit;
        int nHitPoint;
        int nDragMode;
        BOOL bStep;
        int nEntries;   // handle-drag entries
        int nState;     // of the hit object afterwards
        bool bTimer;    // the delayed-action timer runs
        int nPickKind;  // of the hit object's entry; -1 none
    };
    const Case kCases[] = {
        {"size handle",
         modePressSizeHandle,
         {pA},
         pA,
         4,
         modeResizeObjects,
         TRUE,
         1,
         INTERACT_RESIZE,
         true,
         pointSizeHandle},
        {"text block side",
         modePressTextBlockSide,
         {pA},
         pA,
         3,
         modeResizeTextBlock,
         TRUE,
         1,
         CTextBlock::kDragResize,
         false,
         pointTextBlockSide},
        {"rotation handle",
         modePressRotateHandle,
         {pA},
         pA,
         0,
         modeRotateObjects,
         TRUE,
         1,
         INTERACT_ROTATE,
         true,
         pointRotateHandle},
        {"text block corner",
         modePressTextBlockCorner,
         {pA},
         pA,
         0,
         modeRotateTextBlock,
         TRUE,
         1,
         CTextBlock::kDragRotate,
         false,
         pointTextBlockCorner},
        {"end point",
         modePressEndPoint,
         {pLine},
         pLine,
         1,
         modeDragEndPoint,
         TRUE,
         1,
         INTERACT_END_POINT,
         false,
         pointEndPoint},
        {"connection point",
         modePressConnectionPoint,
         {pA},
         pA,
         2,
         modeMoveConnectionPoint,
         FALSE,
         1,
         INTERACT_IDLE,
         false,
         pointConnection},
        {"new connection point",
         modeAddConnectionPoint,
         {pA},
         pA,
         1,
         modeDragNewConnectionPoint,
         FALSE,
         0,
         INTERACT_IDLE,
         false,
         pointConnection},
        {"control",
         modePressControlHandle,
         {pLine},
         pLine,
         0,
         modeDragControlHandle,
         TRUE,
         1,
         INTERACT_IDLE,
         false,
         pointControl},
        {"pin", modePressPin, {pA}, pA, 0, modeMovePin, FALSE, 1, INTERACT_IDLE, false, pointPin},
        {"text block",
         modePressTextBlock,
         {pA},
         pA,
         -1,
         modeMoveTextBlock,
         TRUE,
         0,
         CTextBlock::kDragMove,
         true,
         -1},
        {"a drag already",
         modeResizeObjects,
         {pA},
         pA,
         -1,
         modeResizeObjects,
         TRUE,
         0,
         INTERACT_IDLE,
         false,
         -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        for (CPaint* pShape : c.selected)
            View()->SelectShape(pShape, TRUE);
        m_ptPress = PageAt(230, 215);
        PressState(c.nPressMode, c.pHit, c.nHitPoint);
        EXPECT_EQ(View()->StartDragFromPress(CDPoint(5.0, 0.0)), c.bStep);
        EXPECT_EQ(Mode(), c.nDragMode);
        ASSERT_EQ(static_cast<int>(View()->m_handleDrags.size()), c.nEntries);
        if (c.nEntries > 0) {
            EXPECT_EQ(View()->m_handleDrags.front().nSelection, 0);
            EXPECT_EQ(View()->m_handleDrags.front().nHandle, c.nHitPoint);
        }
        EXPECT_EQ(c.pHit->GetInteraction(), c.nState);
        EXPECT_EQ(View()->m_nHoverTimer != 0, c.bTimer);
        const CSelItem* pEntry = View()->FindPickEntry(c.pHit);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->m_nPointKind, c.nPickKind);
        if (c.nState == INTERACT_RESIZE || c.nState == INTERACT_END_POINT) {
            EXPECT_EQ(c.pHit->GetHotHandle(), c.nHitPoint);
        }
        View()->m_handleDrags.clear();
        EndAndIdle();
        View()->ClearAllPicks();
    }
}

// A turn's entries start with the object's angle correction, measured on
// the angle the press chose: a text block's corner measures the text
// block, not the turned object.
TEST_F(ViewDragStart, TurnsStartWithTheAngleCorrectionOfThePressedAngle)
{
    CShape* pA = BoxAt(200, 200, "Text");
    pA->GetTransformCells()->Angle.SetValue(0.25);
    struct Case {
        const char* id;
        int nPressMode;
        int nState;
    };
    const Case kCases[] = {
        {"object", modePressRotateHandle, INTERACT_ROTATE},
        {"text block", modePressTextBlockCorner, CTextBlock::kDragRotate},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->SelectShape(pA, TRUE);
        m_ptPress = PageAt(260, 230);
        PressState(c.nPressMode, pA, 0);
        View()->m_dragAngles = {9.0, 9.0};
        View()->StartDragFromPress(CDPoint(5.0, 0.0));
        ASSERT_EQ(View()->m_handleDrags.size(), 1u);
        // The correction as the press mode measures it, about the entry's
        // pivot.
        const int nDragMode = Mode();
        Context()->SetInteractionMode(c.nPressMode);
        const double dExpected =
            View()->GetAngleSnapCorrection(pA, View()->m_handleDrags.front().pt, View()->m_ptCur);
        Context()->SetInteractionMode(nDragMode);
        ASSERT_EQ(View()->m_dragAngles.size(), 1u) << "emptied first";
        ASSERT_EQ(View()->m_dragStartAngles.size(), 1u);
        EXPECT_DOUBLE_EQ(View()->m_dragAngles[0], dExpected);
        EXPECT_DOUBLE_EQ(View()->m_dragStartAngles[0], dExpected);
        EXPECT_EQ(pA->GetInteraction(), c.nState);
        EndAndIdle();
        View()->ClearAllPicks();
    }
    // The object's own angle off the steps gives a correction the text
    // block's upright angle does not.
    View()->SelectShape(pA, TRUE);
    PressState(modePressRotateHandle, pA, 0);
    const double dObject = View()->GetAngleSnapCorrection(pA, PageAt(200, 200), PageAt(260, 230));
    Context()->SetInteractionMode(modePressTextBlockCorner);
    const double dText = View()->GetAngleSnapCorrection(pA, PageAt(200, 200), PageAt(260, 230));
    EXPECT_NE(dObject, dText);
    EndAndIdle();
}

// Turning the selection: every selected object turns about one pivot,
// none is the hit object, the angle starts at 0.
TEST_F(ViewDragStart, TurningTheSelectionBeginsEveryObject)
{
    CShape* pA = BoxAt(200, 200);
    CShape* pB = BoxAt(400, 200);
    View()->SelectShape(pA, TRUE);
    View()->SelectShape(pB, TRUE);
    PressState(modePressRotateSelection, pA, 0);
    View()->m_dRotateAngle = 1.0;
    EXPECT_TRUE(View()->StartDragFromPress(CDPoint(5.0, 0.0)));
    EXPECT_EQ(Mode(), modeRotateSelection);
    EXPECT_EQ(View()->m_pHitShape, nullptr);
    EXPECT_EQ(View()->m_dRotateAngle, 0.0);
    EXPECT_EQ(pA->GetInteraction(), INTERACT_ROTATE);
    EXPECT_EQ(pB->GetInteraction(), INTERACT_ROTATE);
    EXPECT_EQ(View()->m_nHoverTimer, 0u) << "the turned frame has no paused picture";
    EndAndIdle();
}

// A pressed vertex of a box (picked) and the other picked vertices of the
// selection all move: every path with picks is begun on its picks.
TEST_F(ViewDragStart, GeometryHandlesBeginEveryPathWithPicks)
{
    CShape* pA = BoxAt(200, 200);
    CShape* pB = BoxAt(400, 200);
    CShape* pC = BoxAt(300, 320);
    for (CShape* pBox : {pA, pB, pC})
        View()->SelectShape(pBox, TRUE);
    View()->PickPoint(0, 1, 0, pB, pointVertex);
    // With Shift the pressed vertex joins the picks of the other paths.
    PressState(modePressGeometryHandle, pA, 0, 0, 2);
    View()->m_nMouseFlags = MK_SHIFT;
    pA->SetInteractionState(INTERACT_VERTEX);
    EXPECT_TRUE(View()->StartDragFromPress(CDPoint(5.0, 0.0)));
    EXPECT_EQ(Mode(), modeDragGeometryHandle);
    EXPECT_EQ(pA->GetInteraction(), INTERACT_VERTEX);
    EXPECT_EQ(pB->GetInteraction(), INTERACT_VERTEX);
    EXPECT_EQ(pC->GetInteraction(), INTERACT_IDLE) << "nothing picked";
    const CSelItem* pEntry = View()->FindPickEntry(pA);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_EQ(pEntry->m_points.size(), 1u);
    EXPECT_EQ(pEntry->m_points.front().nRow, 2);
    EndAndIdle();
}

// A press on the end vertex of an open path (or a connector, which stops
// routing) drags a new row on from it: the picks go, the tool's rows are
// appended, the object draws in its creation state; a spline's stroke is
// measured from the point the pointer came from.
TEST_F(ViewDragStart, AnEndVertexDragsNewRowsOn)
{
    CShape* pA = BoxAt(150, 200);
    CShape* pB = BoxAt(450, 200);
    CGroup* pRoot = View()->GetPageGroup();
    auto pOwned = std::make_unique<CShape>(pRoot, PageAt(100, 300));
    pOwned->InsertRow(PageAt(200, 320), ROW_KIND_LINETO, PageAt(200, 320));
    pOwned->SetInteractionState(INTERACT_IDLE);
    auto* pPath = static_cast<CShape*>(AddShape(std::move(pOwned)));
    CSmartConnector* pLine = AddConnector(pA, pB);
    ASSERT_NE(pLine, nullptr);
    ASSERT_FALSE(pLine->IsManual());
    struct Case {
        const char* id;
        CShape* pShape;
        int nTool;
        std::vector<int> added;
    };
    const Case kCases[] = {
        {"path, line", pPath, TOOL_LINE, {ROW_KIND_LINETO}},
        {"path, spline", pPath, TOOL_SPLINE, {ROW_KIND_SPLINESTART, ROW_KIND_SPLINEKNOT}},
        {"connector, line", pLine, TOOL_LINE, {ROW_KIND_LINETO}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Context()->SetTool(c.nTool);
        View()->SelectShape(c.pShape, TRUE);
        View()->PickPoint(0, 0, 0, c.pShape, pointVertex);
        CGeometry* pSection = c.pShape->GetSection(0);
        const int nRows = pSection->GetRowCount();
        c.pShape->m_CurSection = 0;
        c.pShape->m_pCurRow = pSection->GetLastRow();
        m_ptPress = PageAt(200, 320);
        PressState(modePressVertex, c.pShape, 0, 0, nRows - 1);
        c.pShape->SetInteractionState(INTERACT_EXTEND);
        View()->m_ptCur = PageAt(240, 340);
        EXPECT_TRUE(View()->StartDragFromPress(CDPoint(5.0, 0.0)));
        EXPECT_EQ(Mode(), modeDragVertex);
        EXPECT_EQ(c.pShape->GetInteraction(), INTERACT_CREATE);
        if (c.pShape == pLine) {
            EXPECT_TRUE(pLine->IsManual()) << "routing stopped";
        }
        std::vector<int> added;
        for (int r = nRows; r < pSection->GetRowCount(); ++r)
            added.push_back(pSection->GetRow(r)->GetKind());
        EXPECT_EQ(added, c.added);
        const CSelItem* pEntry = View()->FindPickEntry(c.pShape);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_TRUE(pEntry->m_points.empty()) << "the picks were reset";
        if (c.nTool == TOOL_SPLINE) {
            ASSERT_EQ(View()->m_nPolyPoints, 2);
            EXPECT_EQ(View()->m_pPolyPoints[0], View()->m_ptPrev);
            EXPECT_EQ(View()->m_pPolyPoints[1], View()->m_ptCur);
        }
        EndAndIdle();
    }
    Context()->SetTool(TOOL_SELECT);
}

// The drawing tools' first movement: a path tool makes a path with the
// tool's rows and selects it (Shift keeps the selection), with Ctrl and a
// selected path a new section of it (recorded as added), a connector tool
// its connector; the box tools wait for the release.
TEST_F(ViewDragStart, NewObjectsByTool)
{
    CShape* pA = BoxAt(200, 200);
    struct Case {
        const char* id;
        int nTool;
        std::vector<UINT> keys;
        int nMode;
        int nNewType;           // the type of the object made; -1 none
        std::vector<int> rows;  // of the new path's section 0 (or of the new section)
        int nSelected;
    };
    const Case kCases[] = {
        {"line", TOOL_LINE, {}, modeDrawPath, SHAPE_PATH, {ROW_KIND_START, ROW_KIND_LINETO}, 1},
        {"arc", TOOL_ARC, {}, modeDrawPath, SHAPE_PATH, {ROW_KIND_START, ROW_KIND_ELLIPSETO}, 1},
        {"sector", TOOL_SECTOR, {}, modeDrawPath, SHAPE_PATH, {ROW_KIND_START, ROW_KIND_ARCTO}, 1},
        {"spline",
         TOOL_SPLINE,
         {},
         modeDrawPath,
         SHAPE_PATH,
         {ROW_KIND_START, ROW_KIND_SPLINESTART, ROW_KIND_SPLINEKNOT},
         1},
        {"line with Shift",
         TOOL_LINE,
         {VK_SHIFT},
         modeDrawPath,
         SHAPE_PATH,
         {ROW_KIND_START, ROW_KIND_LINETO},
         2},
        {"line with Ctrl", TOOL_LINE, {VK_CONTROL}, modeDragVertex, -1, {ROW_KIND_START, ROW_KIND_LINETO}, 1},
        {"connector", TOOL_CONNECTOR, {}, modeDrawConnector, SHAPE_CONNECTOR, {}, 1},
        {"direct connector", TOOL_DIRECT_CONNECTOR, {}, modeDrawConnector, SHAPE_PATH, {}, 1},
        {"rectangle", TOOL_RECTANGLE, {}, modeDrawRectangle, -1, {}, 1},
        {"ellipse", TOOL_ELLIPSE, {}, modeDrawEllipse, -1, {}, 1},
        {"text box", TOOL_TEXT_BOX, {}, modeDrawTextBox, -1, {}, 1},
        {"zoom box", TOOL_ZOOM_BOX, {}, modeRubberBand, -1, {}, 1},
    };
    CGroup* pRoot = View()->GetPageGroup();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->SelectShape(pA, TRUE);
        Context()->SetTool(c.nTool);
        const int nSteps = History().GetCurrentIndex();
        const int nMembers = pRoot->GetMemberCount();
        const int nSections = pA->GetSectionCount();
        for (UINT nKey : c.keys)
            m_driver.KeyDown(nKey);
        Press(POINT{60, 320});
        MoveTo(POINT{100, 350});
        for (UINT nKey : c.keys)
            m_driver.KeyUp(nKey);
        EXPECT_EQ(Mode(), c.nMode);
        EXPECT_EQ(View()->GetSelectionCount(), c.nSelected);
        if (c.nNewType >= 0) {
            ASSERT_EQ(pRoot->GetMemberCount(), nMembers + 1);
            CPaint* pNew = pRoot->GetMember(pRoot->GetMemberCount() - 1);
            EXPECT_EQ(pNew->GetType(), c.nNewType);
            EXPECT_EQ(View()->m_pHitShape, pNew);
            EXPECT_GE(View()->FindInSelection(pNew), 0);
            if (!c.rows.empty()) {
                const CGeometry* pSection = pNew->GetSection(0);
                ASSERT_NE(pSection, nullptr);
                std::vector<int> rows;
                for (int r = 0; r < pSection->GetRowCount(); ++r)
                    rows.push_back(pSection->GetRow(r)->GetKind());
                EXPECT_EQ(rows, c.rows);
                EXPECT_EQ(pNew->GetInteraction(), INTERACT_CREATE);
            } else {
                EXPECT_EQ(pNew->GetInteraction(), INTERACT_DRAW_1D);
            }
        } else if (c.nMode == modeDragVertex) {
            EXPECT_EQ(pRoot->GetMemberCount(), nMembers);
            ASSERT_EQ(pA->GetSectionCount(), nSections + 1);
            EXPECT_EQ(View()->m_pHitShape, pA);
            const CGeometry* pSection = pA->GetSection(nSections);
            std::vector<int> rows;
            for (int r = 0; r < pSection->GetRowCount(); ++r)
                rows.push_back(pSection->GetRow(r)->GetKind());
            EXPECT_EQ(rows, c.rows);
            const CUndoTransaction* pOpen = History().GetOpenTransaction();
            ASSERT_NE(pOpen, nullptr);
            bool bRecorded = false;
            for (int i = 0; i < pOpen->GetCount(); ++i) {
                const CUndoRecord* pRecord = pOpen->GetAt(i);
                bRecorded = bRecorded
                    || (pRecord->GetKind() == UNDO_KIND_SECTION_ADDED && pRecord->GetObject() == pA
                        && pRecord->GetValue() == nSections);
            }
            EXPECT_TRUE(bRecorded);
        } else {
            EXPECT_EQ(pRoot->GetMemberCount(), nMembers);
        }
        if (c.nTool == TOOL_SPLINE) {
            ASSERT_EQ(View()->m_nPolyPoints, 2);
            EXPECT_EQ(View()->m_pPolyPoints[0], View()->m_ptDown);
            EXPECT_EQ(View()->m_pPolyPoints[1], View()->m_ptCur);
        }
        Release(POINT{100, 350});
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(History().IsTransactionOpen());
        EndAndIdle();
        // What the case drew goes again, so the next case presses on the
        // empty page.
        if (History().GetCurrentIndex() > nSteps) {
            EXPECT_TRUE(Doc()->OnEditUndo());
        }
        Context()->SetTool(TOOL_SELECT);
    }
}

// The delayed-action timer runs in the modes with a paused picture: a move,
// a resize, a turn of objects, and a text block's move when it has text and
// is not a line's.
TEST_F(ViewDragStart, TheDelayTimerRunsInTheModesWithAPicture)
{
    CShape* pText = BoxAt(200, 200, "Text");
    CShape* pEmpty = BoxAt(400, 200);
    struct Case {
        const char* id;
        int nMode;
        CPaint* pHit;
        bool bRuns;
    };
    const Case kCases[] = {
        {"move", modeMoveObjects, nullptr, true},
        {"resize", modeResizeObjects, pText, true},
        {"turn", modeRotateObjects, pText, true},
        {"text block with text", modeMoveTextBlock, pText, true},
        {"text block without text", modeMoveTextBlock, pEmpty, false},
        {"text block resize", modeResizeTextBlock, pText, false},
        {"turn of the selection", modeRotateSelection, nullptr, false},
        {"vertices", modeDragGeometryHandle, pText, false},
        {"end point", modeDragEndPoint, pText, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        if (c.pHit != nullptr)
            View()->SelectShape(c.pHit, TRUE);
        PressState(c.nMode, c.pHit, -1);
        View()->m_bMoved = 1;
        View()->StartDelayTimer();
        EXPECT_EQ(View()->m_nHoverTimer != 0, c.bRuns);
        if (c.bRuns) {
            EXPECT_EQ(View()->m_bMoved, 0);
        }
        View()->StopDelayTimer();
        EXPECT_EQ(View()->m_nHoverTimer, 0u);
        EndAndIdle();
    }
}

// The timer's ticks: a tick after a move only clears the move's flag, a
// tick with the pointer at rest shows the picture once, and stopping the
// timer takes it off the window again. (An ellipse: its path is not the
// outline the picture replaces.)
TEST_F(ViewDragStart, TicksShowThePausedPictureAndTheStopErasesIt)
{
    CPaint* pA = AddShape(View()->BuildEllipseShape(PageAt(160, 170), PageAt(260, 240)));
    ASSERT_NE(pA, nullptr);
    View()->SelectShape(pA, TRUE);
    Pump();
    View()->UpdateWindow();
    const std::vector<COLORREF> before = WindowPixels();
    PressState(modePressObject, nullptr, -1);
    View()->m_pClickedShape = pA;
    View()->StartDragFromPress(CDPoint(5.0, 0.0));
    ASSERT_NE(View()->m_nHoverTimer, 0u);

    View()->m_bMoved = 1;
    m_driver.Advance(500);
    Pump();
    EXPECT_EQ(View()->m_bMoved, 0);
    EXPECT_EQ(View()->m_bFeedbackShown, 0) << "the pointer was moving";
    EXPECT_EQ(WindowPixels(), before);

    m_driver.Advance(500);
    Pump();
    EXPECT_EQ(View()->m_bFeedbackShown, 1);
    EXPECT_NE(WindowPixels(), before) << "the paused picture";

    View()->StopDelayTimer();
    EXPECT_EQ(View()->m_bFeedbackShown, 0);
    EXPECT_EQ(View()->m_nHoverTimer, 0u);
    EXPECT_EQ(WindowPixels(), before) << "the picture is erased";
    EndAndIdle();
}

// A gesture ended by deactivation completes at the last point the view
// heard, or at the press while the pointer stayed within the dead zone:
// the rubber band selects what lies between.
TEST_F(ViewDragStart, DeactivationCompletesAtTheLastPointHeard)
{
    CShape* pA = BoxAt(200, 200);
    struct Case {
        const char* id;
        std::vector<POINT> moves;
        bool bSelected;
    };
    const Case kCases[] = {
        {"moved over the box", {POINT{200, 180}, POINT{250, 250}}, true},
        {"within the dead zone", {POINT{141, 141}}, false},
        {"out and back into the dead zone", {POINT{250, 250}, POINT{141, 141}}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        View()->DeselectAll(-1);
        Press(POINT{140, 140});
        ASSERT_EQ(Mode(), modeRubberBand);
        for (POINT pt : c.moves)
            MoveTo(pt);
        View()->FinishDragOnDeactivate();
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(View()->FindInSelection(pA) >= 0, c.bSelected);
        Release(c.moves.back());
        EXPECT_EQ(Mode(), modeIdle);
    }
}

// After the paused picture's tick the dead zone drops small moves again;
// a pointer back beside the press was still heard, and deactivation
// completes there, at the press point, as its release would.
TEST_F(ViewDragStart, DeactivationAfterAPauseCompletesWhereThePointerCameBack)
{
    CShape* pA = BoxAt(200, 200);
    View()->SelectShape(pA, TRUE);
    const CPoint corner = ClientOf(pA->GetHandlePagePoint(4));
    struct Case {
        const char* id;
        POINT back;
        bool bAtPress;
    };
    const Case kCases[] = {
        {"back beside the press", POINT{corner.x + 1, corner.y + 1}, true},
        {"left far away", POINT{corner.x + 40, corner.y + 30}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Press(POINT{corner.x, corner.y});
        ASSERT_EQ(Mode(), modePressSizeHandle);
        const CPoint ptDown = ClientOf(View()->m_ptDown);
        MoveTo(POINT{corner.x + 40, corner.y + 30});
        ASSERT_EQ(Mode(), modeResizeObjects);
        ASSERT_NE(View()->m_nHoverTimer, 0u);
        m_driver.Advance(500);
        Pump();
        ASSERT_EQ(View()->m_bMoved, 0) << "the tick";
        MoveTo(c.back);
        View()->FinishDragOnDeactivate();
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        const CPoint ptEnd = ClientOf(View()->m_ptCur);
        if (c.bAtPress) {
            EXPECT_EQ(ptEnd, ptDown);
        } else {
            EXPECT_EQ(ptEnd, CPoint(c.back));
        }
        Release(c.back);
        EndAndIdle();
        View()->SelectShape(pA, TRUE);
    }
}

// Whatever drag runs, deactivation leaves no drag state behind: no move
// record or handle-drag entry, no timer, the pointer free and the
// transaction closed.
TEST_F(ViewDragStart, DeactivationEndsEveryDrag)
{
    CShape* pA = BoxAt(200, 200);
    struct Case {
        const char* id;
        int nTool;
        POINT press;
        bool bSelectFirst;
        int nMode;
    };
    const CPoint corner = ClientOf(pA->GetHandlePagePoint(4));
    const Case kCases[] = {
        {"move", TOOL_SELECT, POINT{200, 200}, false, modeMoveObjects},
        {"resize", TOOL_SELECT, POINT{corner.x, corner.y}, true, modeResizeObjects},
        {"rubber band", TOOL_SELECT, POINT{60, 330}, false, modeRubberBand},
        {"pan", TOOL_SCROLL_HAND, POINT{60, 330}, false, modePan},
        {"path", TOOL_LINE, POINT{60, 330}, false, modeDrawPath},
        {"connector", TOOL_CONNECTOR, POINT{60, 330}, false, modeDrawConnector},
        {"rectangle", TOOL_RECTANGLE, POINT{60, 330}, false, modeDrawRectangle},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Context()->SetTool(c.nTool);
        if (c.bSelectFirst)
            View()->SelectShape(pA, TRUE);
        Press(c.press);
        MoveTo(POINT{c.press.x + 20, c.press.y + 15});
        EXPECT_EQ(Mode(), c.nMode);
        View()->FinishDragOnDeactivate();
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_TRUE(View()->m_tempShapes.empty());
        EXPECT_TRUE(View()->m_handleDrags.empty());
        EXPECT_EQ(View()->m_nHoverTimer, 0u);
        EXPECT_EQ(View()->m_nAutoScrollTimer, 0u);
        EXPECT_FALSE(Captured());
        EXPECT_FALSE(History().IsTransactionOpen());
        Release(POINT{c.press.x + 20, c.press.y + 15});
        EndAndIdle();
        Context()->SetTool(TOOL_SELECT);
    }
}

// Held in an edge band, the drag scrolls the view a line at each tick of
// the auto-scroll timer until the pointer comes back inside.
TEST_F(ViewDragStart, TheAutoScrollTimerScrollsUntilThePointerComesBack)
{
    // Objects far beyond the page on every side: there is room to scroll.
    AddBox(-3000.0, -3000.0);
    AddBox(6000.0, 6000.0);
    View()->UpdateScrollSizes();
    Pump();
    Press(POINT{300, 200});
    ASSERT_EQ(Mode(), modeRubberBand);
    MoveTo(POINT{5, 200});
    ASSERT_NE(View()->m_nAutoScrollTimer, 0u);
    double x = Context()->GetOrigin()->x;
    for (int nTick = 0; nTick < 3; ++nTick) {
        SCOPED_TRACE(nTick);
        m_driver.Advance(150);
        Pump();
        EXPECT_GT(Context()->GetOrigin()->x, x) << "a line towards the left edge";
        x = Context()->GetOrigin()->x;
    }
    MoveTo(POINT{300, 200});
    EXPECT_EQ(View()->m_nAutoScrollTimer, 0u);
    m_driver.Advance(450);
    Pump();
    EXPECT_EQ(Context()->GetOrigin()->x, x);
    Release(POINT{300, 200});
    EXPECT_EQ(Mode(), modeIdle);
}

}  // namespace
}  // namespace viewtest
