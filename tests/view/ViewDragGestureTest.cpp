// Whole gestures through the headless driver: press, moves, release. Each
// gesture ends idle with the pointer free and one undo step whose Undo
// gives back the page as it was before and whose Redo the page as the
// gesture left it; the window after the release shows what a full repaint
// shows (no XOR figure is left behind). Events that come out of order end
// the gesture the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/Window.h"
#include "tests/support/PixelCanvas.h"
#include "tests/view/ViewDrawFixture.h"

namespace viewtest {
namespace {

class ViewDragGesture : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(600, 400); }

    void SetUp() override
    {
        ViewDrawFixture::SetUp();
        ShowPage(600.0, 400.0, 1.0, CPoint(0, 0));
        View()->m_bSnap = 0;
        m_pA = AddLaidOutBox(150.0, 200.0, 80.0, 50.0, "A");
        m_pB = AddLaidOutBox(420.0, 200.0, 80.0, 50.0, "B");
        ASSERT_NE(m_pB, nullptr);
        // Filled: a press anywhere inside takes the box.
        for (CShape* pBox : {m_pA, m_pB}) {
            pBox->GetSection(0)->Filled.SetValue(1);
            pBox->UpdateBounds();
        }
        m_pLink = AddConnector(m_pA, m_pB);
        ASSERT_NE(m_pLink, nullptr);
        Repaint();
        Pump();
    }

    CViewContext* Context() const { return View()->GetContext(); }
    int Mode() const { return Context()->GetInteractionMode(); }
    CPoint ClientOf(const CDPoint& pt) const { return Context()->PageToDevicePoint(pt); }
    CDPoint PageAt(CPoint pt) const
    {
        CDPoint page(pt.x, pt.y);
        Context()->DeviceToPagePoint(page);
        return page;
    }
    CUndoHistory& History() const { return *Doc()->GetUndoHistory(); }
    int PageCount() const { return View()->GetPageGroup()->GetMemberCount(); }

    // Every object of the page with the cells that place it.
    std::string PageState() const
    {
        std::string s;
        CGroup* pRoot = View()->GetPageGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); ++i) {
            CPaint* p = pRoot->GetMember(i);
            const CTransformCells* x = p->GetTransformCells();
            char line[256];
            // A line is placed by its ends (its box follows them).
            if (p->Is2D())
                std::snprintf(line, sizeof line, "%d pin %.3f %.3f size %.3f %.3f angle %.4f", p->GetType(),
                              x->PinX.GetValue(), x->PinY.GetValue(), x->Width.GetValue(),
                              x->Height.GetValue(), x->Angle.GetValue());
            else
                std::snprintf(line, sizeof line, "%d ends %.3f %.3f %.3f %.3f", p->GetType(),
                              p->BeginX.GetValue(), p->BeginY.GetValue(), p->EndX.GetValue(),
                              p->EndY.GetValue());
            s += line;
            s += "\n";
        }
        return s;
    }

    // Press at from, moves in steps of at most 7 pixels to to, release;
    // keys held from before the press to after the release.
    void Drag(CPoint from, CPoint to, const std::vector<UINT>& keys = {})
    {
        m_driver.Advance(1000);
        for (UINT key : keys)
            m_driver.KeyDown(key);
        m_driver.MoveMouse(ViewHwnd(), from);
        m_driver.ButtonDown(ViewHwnd(), from);
        Pump();
        const int dx = to.x - from.x;
        const int dy = to.y - from.y;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / 7.0)));
        for (int i = 1; i <= steps; ++i) {
            m_driver.MoveMouse(ViewHwnd(), CPoint(from.x + dx * i / steps, from.y + dy * i / steps));
            Pump();
        }
        m_driver.ButtonUp(ViewHwnd(), to);
        Pump();
        for (UINT key : keys)
            m_driver.KeyUp(key);
        Pump();
    }

    // The gesture ended cleanly: idle, free pointer, the transaction closed,
    // no snapshot or handle-drag entry left, and the window shows nothing
    // that a full repaint would not.
    void ExpectEndedCleanly()
    {
        EXPECT_EQ(Mode(), modeIdle);
        EXPECT_EQ(m_driver.Capture(), nullptr);
        EXPECT_FALSE(History().IsTransactionOpen());
        EXPECT_TRUE(View()->m_tempShapes.empty());
        EXPECT_TRUE(View()->m_handleDrags.empty());
        CGroup* pRoot = View()->GetPageGroup();
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            EXPECT_EQ(pRoot->GetMember(i)->GetInteraction(), INTERACT_IDLE) << "object " << i;
        pixeltest::PixelCanvas shown(600, 400);
        pixeltest::PixelCanvas repainted(600, 400);
        ReadWindow(shown);
        Repaint();
        ReadWindow(repainted);
        ExpectSameImage(shown, repainted);
    }

    // One undo step: Undo gives back before, Redo gives after.
    void ExpectOneUndoStep(const std::string& before, const std::string& after, int nStepsBefore)
    {
        ASSERT_EQ(History().GetCurrentIndex(), nStepsBefore + 1);
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
        EXPECT_EQ(PageState(), before);
        ASSERT_TRUE(Doc()->OnEditRedo());
        Pump();
        EXPECT_EQ(PageState(), after);
    }

    void Interrupt(const std::string& name)
    {
        if (name == "right press") {
            m_driver.ButtonDown(ViewHwnd(), CPoint(500, 350), platform::MouseButton::Right);
            m_driver.ButtonUp(ViewHwnd(), CPoint(500, 350), platform::MouseButton::Right);
        } else if (name == "capture lost") {
            ::SetCapture(Frame()->GetSafeHwnd());
            ::ReleaseCapture();
        } else {
            View()->FinishDragOnDeactivate();
        }
        Pump();
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
    CSmartConnector* m_pLink = nullptr;
};

TEST_F(ViewDragGesture, MovingABoxTakesItsConnectorAlongInOneUndoStep)
{
    const std::string before = PageState();
    const int nSteps = History().GetCurrentIndex();
    const double pinX = m_pA->GetTransformCells()->PinX.GetValue();
    const double endBefore = m_pLink->BeginX.GetValue();
    const CPoint from = ClientOf(CDPoint(pinX, m_pA->GetTransformCells()->PinY.GetValue()));
    const CPoint to(from.x + 70, from.y + 28);
    const double dx = PageAt(to).x - PageAt(from).x;
    Drag(from, to);
    ExpectEndedCleanly();
    EXPECT_NEAR(m_pA->GetTransformCells()->PinX.GetValue() - pinX, dx, 0.5);
    EXPECT_NEAR(m_pLink->BeginX.GetValue() - endBefore, dx, 0.5) << "the glued end follows";
    ASSERT_EQ(View()->m_selection.size(), 1u);
    EXPECT_EQ(View()->m_selection.front()->m_pShape, m_pA);
    ExpectOneUndoStep(before, PageState(), nSteps);
}

// Brought back exactly onto the press point, the moved outline is off the
// window; the release leaves nothing on it and makes no change.
TEST_F(ViewDragGesture, AMoveBroughtBackToItsPressPointLeavesNothing)
{
    const std::string before = PageState();
    const CPoint from = ClientOf(
        CDPoint(m_pA->GetTransformCells()->PinX.GetValue(), m_pA->GetTransformCells()->PinY.GetValue()));
    m_driver.Advance(1000);
    m_driver.MoveMouse(ViewHwnd(), from);
    m_driver.ButtonDown(ViewHwnd(), from);
    for (const CPoint pt : {CPoint(from.x + 14, from.y), CPoint(from.x + 28, from.y + 7), from}) {
        m_driver.MoveMouse(ViewHwnd(), pt);
        Pump();
    }
    m_driver.ButtonUp(ViewHwnd(), from);
    Pump();
    ExpectEndedCleanly();
    EXPECT_EQ(PageState(), before);
}

TEST_F(ViewDragGesture, CtrlDragCopiesAndLeavesTheOriginalWhereItWas)
{
    const std::string before = PageState();
    const int nSteps = History().GetCurrentIndex();
    const int nCount = PageCount();
    const double pinX = m_pB->GetTransformCells()->PinX.GetValue();
    const CPoint from = ClientOf(CDPoint(pinX, m_pB->GetTransformCells()->PinY.GetValue()));
    Drag(from, CPoint(from.x, from.y + 84), {VK_CONTROL});
    ExpectEndedCleanly();
    ASSERT_EQ(PageCount(), nCount + 1);
    EXPECT_DOUBLE_EQ(m_pB->GetTransformCells()->PinX.GetValue(), pinX);
    CPaint* pCopy = View()->GetPageGroup()->GetMember(nCount);
    ASSERT_EQ(View()->m_selection.size(), 1u);
    EXPECT_EQ(View()->m_selection.front()->m_pShape, pCopy);
    EXPECT_NE(pCopy->GetMaxID(), m_pB->GetMaxID());
    ExpectOneUndoStep(before, PageState(), nSteps);
}

TEST_F(ViewDragGesture, ASizeHandleDragResizesAndUndoesInOneStep)
{
    m_driver.Click(ViewHwnd(),
                   ClientOf(CDPoint(m_pB->GetTransformCells()->PinX.GetValue(),
                                    m_pB->GetTransformCells()->PinY.GetValue())));
    Pump();
    const std::string before = PageState();
    const int nSteps = History().GetCurrentIndex();
    const double width = m_pB->GetTransformCells()->Width.GetValue();
    const CPoint from = ClientOf(m_pB->GetHandlePagePoint(4));
    Drag(from, CPoint(from.x + 40, from.y + 10));
    ExpectEndedCleanly();
    EXPECT_GT(std::fabs(m_pB->GetTransformCells()->Width.GetValue() - width), 20.0);
    ExpectOneUndoStep(before, PageState(), nSteps);
}

TEST_F(ViewDragGesture, TurningByACornerHandleTurnsAndUndoesInOneStep)
{
    m_driver.Click(ViewHwnd(),
                   ClientOf(CDPoint(m_pB->GetTransformCells()->PinX.GetValue(),
                                    m_pB->GetTransformCells()->PinY.GetValue())));
    Pump();
    Context()->SetTool(TOOL_ROTATE);
    Pump();
    const std::string before = PageState();
    const int nSteps = History().GetCurrentIndex();
    const CPoint pin = ClientOf(
        CDPoint(m_pB->GetTransformCells()->PinX.GetValue(), m_pB->GetTransformCells()->PinY.GetValue()));
    const CPoint from = ClientOf(m_pB->GetHandlePagePoint(4));
    // A quarter turn about the pin, in short steps along the way.
    const CPoint to(pin.x - (from.y - pin.y), pin.y + (from.x - pin.x));
    Drag(from, to);
    ExpectEndedCleanly();
    EXPECT_GT(std::fabs(m_pB->GetTransformCells()->Angle.GetValue()), 0.5);
    ExpectOneUndoStep(before, PageState(), nSteps);
}

TEST_F(ViewDragGesture, DraggingAConnectorsEndOffItsBoxLetsItGoInOneStep)
{
    const CPoint end = ClientOf(CDPoint(m_pLink->EndX.GetValue(), m_pLink->EndY.GetValue()));
    CPaint* pGlued = m_pLink->GetConnectEnd();
    ASSERT_NE(pGlued, nullptr);
    View()->SelectShape(m_pLink, TRUE);
    Repaint();
    Pump();
    const std::string before = PageState();
    const int nSteps = History().GetCurrentIndex();
    Drag(end, CPoint(end.x - 20, end.y + 90));
    ExpectEndedCleanly();
    EXPECT_EQ(m_pLink->GetConnectEnd(), nullptr) << "the end let go of the box";
    EXPECT_NEAR(m_pLink->EndY.GetValue(), PageAt(CPoint(end.x - 20, end.y + 90)).y, 0.5);
    ExpectOneUndoStep(before, PageState(), nSteps);
    ASSERT_TRUE(Doc()->OnEditUndo());
    Pump();
    EXPECT_EQ(m_pLink->GetConnectEnd(), pGlued) << "Undo glues the end back";
}

// A freehand stroke of thousands of moves keeps at most a hundred points
// buffered and ends as one new path.
TEST_F(ViewDragGesture, AFreehandStrokeOfThousandsOfMovesIsOneStep)
{
    Context()->SetTool(TOOL_SPLINE);
    const int nSteps = History().GetCurrentIndex();
    const int nCount = PageCount();
    m_driver.Advance(1000);
    m_driver.MoveMouse(ViewHwnd(), CPoint(100, 320));
    m_driver.ButtonDown(ViewHwnd(), CPoint(100, 320));
    for (int i = 1; i <= 3000; ++i) {
        m_driver.MoveMouse(ViewHwnd(),
                           CPoint(100 + (i % 400), 320 + static_cast<int>(30 * std::sin(i / 50.0))));
        if (i % 500 == 0) {
            Pump();
            EXPECT_LE(View()->m_nPolyPoints, CVelmoraView::kPolyPoints);
        }
    }
    Pump();
    m_driver.ButtonUp(ViewHwnd(), CPoint(120, 320));
    Pump();
    EXPECT_EQ(Mode(), modeIdle);
    EXPECT_FALSE(History().IsTransactionOpen());
    EXPECT_EQ(PageCount(), nCount + 1);
    EXPECT_EQ(History().GetCurrentIndex(), nSteps + 1);
}

// The pointer far outside the window: the move ends where it was let go,
// within the numbers a page holds, and Undo gives the box back.
TEST_F(ViewDragGesture, AFarDragStaysFiniteAndUndoes)
{
    const std::string before = PageState();
    const CPoint from = ClientOf(
        CDPoint(m_pA->GetTransformCells()->PinX.GetValue(), m_pA->GetTransformCells()->PinY.GetValue()));
    m_driver.Advance(1000);
    m_driver.MoveMouse(ViewHwnd(), from);
    m_driver.ButtonDown(ViewHwnd(), from);
    // Leaving the window hands the move to a drag and drop, which goes on
    // to the far points and is released over nothing there.
    m_driver.AnswerModal(platform::ModalKind::Capture, [this](HWND) {
        m_driver.MoveMouse(ViewHwnd(), CPoint(32767, 32767));
        m_driver.RunUntilIdle();
    });
    m_driver.AnswerModal(platform::ModalKind::Drag, [this](HWND) {
        m_driver.MoveMouse(ViewHwnd(), CPoint(-32767, -32767));
        m_driver.ButtonUp(ViewHwnd(), CPoint(-32767, -32767));
        m_driver.RunUntilIdle();
    });
    for (const CPoint pt : {CPoint(from.x + 10, from.y), CPoint(32767, 32767), CPoint(-32767, -32767)}) {
        m_driver.MoveMouse(ViewHwnd(), pt);
        Pump();
    }
    EXPECT_EQ(m_driver.PendingAnswers(), 0u) << "the drag ran";
    if (::GetAsyncKeyState(VK_LBUTTON) < 0)
        m_driver.ButtonUp(ViewHwnd(), CPoint(-32767, -32767));
    Pump();
    EXPECT_EQ(Mode(), modeIdle);
    EXPECT_EQ(m_driver.Capture(), nullptr);
    EXPECT_TRUE(std::isfinite(m_pA->GetTransformCells()->PinX.GetValue()));
    EXPECT_TRUE(std::isfinite(m_pA->GetTransformCells()->PinY.GetValue()));
    if (PageState() != before) {
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
        EXPECT_EQ(PageState(), before);
    }
}

// A rectangle or a line drawn on the empty page: one new object, one step.
TEST_F(ViewDragGesture, DrawingARectangleOrALineAddsOneObjectAsOneStep)
{
    struct Case {
        const char* name;
        int nTool;
        CPoint to;
    };
    const Case cases[] = {
        {"rectangle", TOOL_RECTANGLE, CPoint(330, 360)},
        {"line", TOOL_LINE, CPoint(330, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context()->SetTool(c.nTool);
        const std::string before = PageState();
        const int nSteps = History().GetCurrentIndex();
        const int nCount = PageCount();
        Drag(CPoint(250, 300), c.to);
        ExpectEndedCleanly();
        ASSERT_EQ(PageCount(), nCount + 1);
        ExpectOneUndoStep(before, PageState(), nSteps);
        // The drawing goes again, so the next case draws on the empty page.
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
        EXPECT_EQ(PageState(), before);
    }
}

TEST_F(ViewDragGesture, DrawingAConnectorBetweenTwoBoxesGluesBothEnds)
{
    Context()->SetTool(TOOL_CONNECTOR);
    const std::string before = PageState();
    const int nSteps = History().GetCurrentIndex();
    const int nCount = PageCount();
    const CPoint from = ClientOf(
        CDPoint(m_pA->GetTransformCells()->PinX.GetValue(), m_pA->GetTransformCells()->PinY.GetValue()));
    const CPoint to = ClientOf(
        CDPoint(m_pB->GetTransformCells()->PinX.GetValue(), m_pB->GetTransformCells()->PinY.GetValue()));
    // The pointer rests over the first box, so that the hover finds it.
    m_driver.MoveMouse(ViewHwnd(), from);
    Pump();
    Drag(from, to);
    ExpectEndedCleanly();
    ASSERT_EQ(PageCount(), nCount + 1);
    CPaint* pNew = View()->GetPageGroup()->GetMember(nCount);
    EXPECT_EQ(pNew->GetConnectBegin(), m_pA);
    EXPECT_EQ(pNew->GetConnectEnd(), m_pB);
    ExpectOneUndoStep(before, PageState(), nSteps);
}

TEST_F(ViewDragGesture, ARubberBandIsNeverAnUndoStep)
{
    const int nSteps = History().GetCurrentIndex();
    Drag(CPoint(20, 20), CPoint(560, 380));
    ExpectEndedCleanly();
    EXPECT_EQ(History().GetCurrentIndex(), nSteps);
    EXPECT_EQ(View()->m_selection.size(), 3u);
}

// A release without a press, a right press during a move, a lost capture
// and the view's deactivation: each leaves the view idle with at most one
// step, which Undo takes back.
TEST_F(ViewDragGesture, EventsOutOfOrderEndTheMoveCleanly)
{
    const char* const cases[] = {"right press", "capture lost", "deactivated"};
    for (const std::string name : cases) {
        SCOPED_TRACE(name);
        const std::string before = PageState();
        const int nSteps = History().GetCurrentIndex();
        const CPoint from = ClientOf(
            CDPoint(m_pA->GetTransformCells()->PinX.GetValue(), m_pA->GetTransformCells()->PinY.GetValue()));
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), from);
        m_driver.ButtonDown(ViewHwnd(), from);
        for (int i = 1; i <= 4; ++i)
            m_driver.MoveMouse(ViewHwnd(), CPoint(from.x + 7 * i, from.y));
        Pump();
        Interrupt(name);
        if (Mode() != modeIdle) {
            m_driver.ButtonUp(ViewHwnd(), CPoint(from.x + 28, from.y));
            Pump();
        }
        ExpectEndedCleanly();
        ASSERT_LE(History().GetCurrentIndex(), nSteps + 1);
        if (History().GetCurrentIndex() == nSteps + 1) {
            ASSERT_TRUE(Doc()->OnEditUndo());
            Pump();
            EXPECT_EQ(PageState(), before);
        }
        // A release that comes without a press does nothing.
        m_driver.ButtonUp(ViewHwnd(), CPoint(10, 10));
        Pump();
        EXPECT_EQ(Mode(), modeIdle);
    }
}

// A move that holds the pointer (guides only) ends when another window
// takes it; the move of boxes that gave the pointer up goes on. (Boxes
// that leave the window go to a drag and drop: ViewDragOutTest.cpp.)
TEST_F(ViewDragGesture, AMoveThatHoldsThePointerEndsWhenItIsTaken)
{
    CGroup* pRoot = View()->GetPageGroup();
    CPaint* pGuide = AddShape(std::make_unique<CGuide>(pRoot, PageAt(CPoint(300, 330)), 1));
    ASSERT_NE(pGuide, nullptr);
    Repaint();
    struct Case {
        const char* name;
        CPaint* pPressed;
        bool bHeld;  // the view holds the pointer when it is taken
    };
    const Case cases[] = {
        {"guide", pGuide, true},
        {"box", m_pA, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = PageState();
        const CPoint from = c.pPressed == pGuide
            ? CPoint(300, 330)
            : ClientOf(CDPoint(m_pA->GetTransformCells()->PinX.GetValue(),
                               m_pA->GetTransformCells()->PinY.GetValue()));
        m_driver.Advance(1000);
        m_driver.MoveMouse(ViewHwnd(), from);
        m_driver.ButtonDown(ViewHwnd(), from);
        for (int i = 1; i <= 4; ++i)
            m_driver.MoveMouse(ViewHwnd(), CPoint(from.x + 7 * i, from.y + 7 * i));
        Pump();
        ASSERT_EQ(Mode(), modeMoveObjects);
        EXPECT_EQ(m_driver.Capture() == ViewHwnd(), c.bHeld);
        ::SetCapture(Frame()->GetSafeHwnd());
        ::ReleaseCapture();
        Pump();
        EXPECT_EQ(Mode(), c.bHeld ? modeIdle : modeMoveObjects);
        m_driver.ButtonUp(ViewHwnd(), CPoint(from.x + 28, from.y + 28));
        Pump();
        ExpectEndedCleanly();
        if (PageState() != before) {
            ASSERT_TRUE(Doc()->OnEditUndo());
            Pump();
        }
        EXPECT_EQ(PageState(), before);
        View()->DeselectAll(-1);
        Pump();
    }
}

}  // namespace
}  // namespace viewtest
